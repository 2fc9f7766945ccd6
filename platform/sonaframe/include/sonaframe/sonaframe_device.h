/* Cards that are sound devices of the machine: the library's readers take what such a device captured instead of
 * their simulated tone. The SDK layer plugs its devices in here; nothing else does. */
#ifndef SONAFRAME_SONAFRAME_DEVICE_H
#define SONAFRAME_SONAFRAME_DEVICE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SfDeviceBackend {
	/* Opens the capture device of that card at the reader's format; null when the card is not one of the
	 * machine's devices (the reader then keeps its simulated tone). Called as a reader is made. */
	void *(*open)(void *userData, const char *cardId, int rate, int channels);
	/* Up to maxFrames frames of interleaved samples in [-1, 1], the oldest first; the number given, 0 when
	 * nothing more was captured since (nothing then flows from the reader on that tick). On a ticker's thread. */
	size_t (*read)(void *capture, float *samples, size_t maxFrames);
	/* Lets the device go; called as the reader is destroyed. */
	void (*close)(void *capture);
	void *userData;
} SfDeviceBackend;

/* Null: no card is a device any longer (readers made before keep theirs). */
void sf_set_device_backend(const SfDeviceBackend *backend);

#ifdef __cplusplus
}
#endif

#endif
