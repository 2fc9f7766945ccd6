/* The media library: sound cards, filters linked into graphs, and tickers that process those graphs on a thread
 * of their own. Simulated: cards reach no real audio device (see sonaframe_sim.h). */
#ifndef SONAFRAME_SONAFRAME_H
#define SONAFRAME_SONAFRAME_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SfFactory SfFactory;
typedef struct SfSndCardManager SfSndCardManager;
typedef struct SfSndCard SfSndCard;
typedef struct SfFilter SfFilter;
typedef struct SfTicker SfTicker;

/* Filter numbers. Capture and playback filters are made by their cards. */
#define SF_FILTER_RESAMPLER 41
#define SF_FILTER_VOLUME 43

/* Method codes: (interface or filter number << 16) | (index << 8) | argument size. */
#define SF_METHOD(number, index, size) ((unsigned int)(((number) << 16) | ((index) << 8) | (size)))
#define SF_SET_INPUT_RATE SF_METHOD(2, 0, 4)         /* int, in */
#define SF_GET_RATE SF_METHOD(2, 1, 4)               /* int, out */
#define SF_GET_CHANNELS SF_METHOD(2, 5, 4)           /* int, out */
#define SF_SET_INPUT_CHANNELS SF_METHOD(2, 6, 4)     /* int, in */
#define SF_SET_OUTPUT_RATE SF_METHOD(2, 13, 4)       /* int, in */
#define SF_SET_OUTPUT_CHANNELS SF_METHOD(2, 28, 4)   /* int, in */
#define SF_VOLUME_GET_LEVEL_DB SF_METHOD(43, 0, 4)   /* float, out: level of what enters the filter, in decibels */
#define SF_VOLUME_SET_GAIN SF_METHOD(43, 2, 4)       /* float, in: linear factor */
#define SF_CAPTURE_SET_GAIN SF_METHOD(0x4009, 0, 4)  /* float, in: linear factor */
#define SF_CAPTURE_GET_GAIN SF_METHOD(0x4009, 1, 4)  /* float, out */
#define SF_PLAYBACK_SET_GAIN SF_METHOD(0x400A, 0, 4) /* float, in: linear factor */
#define SF_PLAYBACK_GET_GAIN SF_METHOD(0x400A, 1, 4) /* float, out */

/* Notification: a filter's output format changed (no argument). */
#define SF_EVENT_FORMAT_CHANGED SF_METHOD(2, 0, 0)

/* Level the volume filter reports for silence or before any signal. */
#define SF_VOLUME_MIN_DB (-120.0f)

/* Card capabilities (bits). */
#define SF_SND_CARD_CAP_CAPTURE 1
#define SF_SND_CARD_CAP_PLAYBACK 2

typedef struct SfSndCardDesc {
	const char *id;
	const char *name;
	unsigned int capabilities;
} SfSndCardDesc;

typedef void (*SfFilterNotifyFunc)(void *userData, SfFilter *filter, unsigned int event, void *argument);

/* Factory: owns the card manager and its cards. Filters and tickers are owned by whoever made them. */
SfFactory *sf_factory_new(void);
void sf_factory_destroy(SfFactory *factory);
SfSndCardManager *sf_factory_get_snd_card_manager(SfFactory *factory);
/* Number SF_FILTER_VOLUME or SF_FILTER_RESAMPLER; null for any other. */
SfFilter *sf_factory_create_filter(SfFactory *factory, int number);

/* Replaces the card list. A card whose id stays keeps its handle (name and capabilities updated); a card that
 * goes can no longer be found, but its handle stays valid until the factory is destroyed. */
void sf_snd_card_manager_set_cards(SfSndCardManager *manager, const SfSndCardDesc *cards, size_t count);
/* Null when no card has that id. */
SfSndCard *sf_snd_card_manager_get_card(SfSndCardManager *manager, const char *id);
size_t sf_snd_card_manager_get_card_count(SfSndCardManager *manager);

const char *sf_snd_card_get_id(const SfSndCard *card);
const char *sf_snd_card_get_name(const SfSndCard *card);
unsigned int sf_snd_card_get_capabilities(const SfSndCard *card);
/* Null when the card cannot capture (reader) or play (writer). */
SfFilter *sf_snd_card_create_reader(SfSndCard *card);
SfFilter *sf_snd_card_create_writer(SfSndCard *card);

/* 0 on success; -1 for a method the filter does not have, a null argument or a value out of range. */
int sf_filter_call_method(SfFilter *filter, unsigned int method, void *argument);
/* Pin 0 only. -1 when a pin does not exist or is already linked, or when the link would close a loop. */
int sf_filter_link(SfFilter *source, int outputPin, SfFilter *destination, int inputPin);
/* -1 when that link does not exist. */
int sf_filter_unlink(SfFilter *source, int outputPin, SfFilter *destination, int inputPin);
/* Synchronous callbacks run on the thread that raised the event. Asynchronous ones (synchronous = 0) run on the
 * thread of the ticker that processes the filter, after its tick; events of a filter no ticker reaches wait.
 * A callback may call sf_filter_call_method, link and unlink, but not detach or destroy anything. */
void sf_filter_add_notify_callback(SfFilter *filter, SfFilterNotifyFunc callback, void *userData, int synchronous);
/* Safe at any time: a filter still attached is detached (waiting for a tick in progress) and unlinked first. */
void sf_filter_destroy(SfFilter *filter);

/* A ticker processes, every 10 ms on its own thread, the graphs reachable from the filters attached to it. */
SfTicker *sf_ticker_new(void);
/* -1 when the filter is already attached (here or to another ticker). */
int sf_ticker_attach(SfTicker *ticker, SfFilter *filter);
/* Returns once no tick of this ticker is in progress: no callback of the graph runs after it. -1 when the
 * filter is not attached to this ticker. */
int sf_ticker_detach(SfTicker *ticker, SfFilter *filter);
/* Detaches what is still attached and ends the thread. */
void sf_ticker_destroy(SfTicker *ticker);

#ifdef __cplusplus
}
#endif

#endif
