/* The SDK's plain-function companion (libkestrova). */
#ifndef KESTROVA_KESTROVA_C_H
#define KESTROVA_KESTROVA_C_H

#include "sonaframe/sonaframe.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The media factory of the core whose handle kestrova::Core::getCPtr gave, made on first request and destroyed
 * with the core. It has one sound card per audio device of the core (same id, name and capabilities), brought up
 * to date with the core's device list on every request. Core thread only. */
SfFactory *kestrova_core_get_sf_factory(void *core);

#ifdef __cplusplus
}
#endif

#endif
