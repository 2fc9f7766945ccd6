/* Controls and inspection of the simulated media: for tests and the demo, never for the program itself. */
#ifndef SONAFRAME_SONAFRAME_SIM_H
#define SONAFRAME_SONAFRAME_SIM_H

#include "sonaframe/sonaframe.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Numbers of the filters the cards make (sf_sim_filter_get_number). */
#define SF_SIM_FILTER_READER 1
#define SF_SIM_FILTER_WRITER 2

/* Formats a new card gives its filters. */
#define SF_SIM_DEFAULT_CAPTURE_RATE 48000
#define SF_SIM_DEFAULT_CAPTURE_CHANNELS 1
#define SF_SIM_DEFAULT_PLAYBACK_RATE 44100
#define SF_SIM_DEFAULT_PLAYBACK_CHANNELS 2
/* Level of the signal a new capture card picks up. */
#define SF_SIM_DEFAULT_CAPTURE_LEVEL_DB (-40.0f)

/* The level, in decibels of full scale, of the tone the card's readers produce before their capture gain. */
void sf_sim_set_capture_level_db(SfSndCard *card, float levelDb);
/* That level (SF_VOLUME_MIN_DB for a null card). */
float sf_sim_get_capture_level_db(const SfSndCard *card);
/* Changes the format of the card's readers (capture) or writers (playback), present and future; each present one
 * raises SF_EVENT_FORMAT_CHANGED. -1 for a card without that capability or a rate or channel count out of range. */
int sf_sim_set_capture_format(SfSndCard *card, int rate, int channels);
int sf_sim_set_playback_format(SfSndCard *card, int rate, int channels);
/* Raises SF_EVENT_FORMAT_CHANGED on the filter without changing anything. */
void sf_sim_notify_format_change(SfFilter *filter);

/* The card's most recently made reader or writer that still exists, or null. */
SfFilter *sf_sim_card_get_reader(SfSndCard *card);
SfFilter *sf_sim_card_get_writer(SfSndCard *card);

/* SF_FILTER_VOLUME, SF_FILTER_RESAMPLER, SF_SIM_FILTER_READER or SF_SIM_FILTER_WRITER. */
int sf_sim_filter_get_number(SfFilter *filter);
/* The filter linked to the output pin, or null. */
SfFilter *sf_sim_filter_get_next(SfFilter *filter);
int sf_sim_filter_is_attached(SfFilter *filter);
/* Blocks of signal the filter has made or received. */
unsigned long sf_sim_filter_get_block_count(SfFilter *filter);
/* Level of the last block a writer received (SF_VOLUME_MIN_DB for silence or before any). */
float sf_sim_get_playback_level_db(SfFilter *writer);

/* What sf_filter_call_method did: the method code, the value read or written (int or float, as a double) and the
 * result. A filter keeps its last SF_SIM_METHOD_LOG_SIZE calls, oldest first. */
#define SF_SIM_METHOD_LOG_SIZE 256
typedef struct SfSimMethodCall {
	unsigned int method;
	double value;
	int result;
} SfSimMethodCall;
/* Copies up to capacity calls and returns how many there are. */
size_t sf_sim_get_method_calls(SfFilter *filter, SfSimMethodCall *calls, size_t capacity);
void sf_sim_clear_method_calls(SfFilter *filter);

#ifdef __cplusplus
}
#endif

#endif
