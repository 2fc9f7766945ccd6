// Controls and inspection of the simulated media.
#include <algorithm>

#include "internal.hh"

using namespace sonaframe;

namespace {

// Stores the format on the card for later filters, copies it to those already made, then raises
// the event on each. A null card, a missing capability or a value out of range gives -1 with
// nothing changed.
int setFormat(SfSndCard *card, unsigned int capability, int rate, int channels) {
	if (!card || !validFormat(rate, channels)) return -1;
	std::vector<SfFilter *> changed;
	{
		std::lock_guard<std::mutex> lock(locks().graph);
		if (!(card->capabilities & capability)) return -1;
		const bool capture = capability == SF_SND_CARD_CAP_CAPTURE;
		(capture ? card->captureFormat : card->playbackFormat) = {rate, channels};
		// The list holds readers and writers only, so comparing the two tests picks the right
		// ones: for a playback change capture is false, and the filters that are not readers
		// match.
		for (SfFilter *f : card->filters)
			if ((f->kind == Kind::Reader) == capture) {
				f->format = {rate, channels};
				changed.push_back(f);
			}
	}
	// raise takes the graph lock itself, and std::mutex is not recursive, so this must run after
	// the block above has released it.
	for (SfFilter *f : changed)
		raise(f, SF_EVENT_FORMAT_CHANGED);
	return 0;
}

SfFilter *lastMade(SfSndCard *card, Kind kind) {
	if (!card) return nullptr;
	std::lock_guard<std::mutex> lock(locks().graph);
	// Filters are appended as they are made, so searching from the back meets the newest of that
	// kind first.
	auto it =
	    std::find_if(card->filters.rbegin(), card->filters.rend(), [kind](SfFilter *f) { return f->kind == kind; });
	return it == card->filters.rend() ? nullptr : *it;
}

} // namespace

extern "C" {

void sf_sim_set_capture_level_db(SfSndCard *card, float levelDb) {
	if (!card) return;
	std::lock_guard<std::mutex> lock(locks().graph);
	card->captureLevelDb = levelDb;
}

float sf_sim_get_capture_level_db(const SfSndCard *card) {
	if (!card) return SF_VOLUME_MIN_DB;
	std::lock_guard<std::mutex> lock(locks().graph);
	return card->captureLevelDb;
}

int sf_sim_set_capture_format(SfSndCard *card, int rate, int channels) {
	return setFormat(card, SF_SND_CARD_CAP_CAPTURE, rate, channels);
}

int sf_sim_set_playback_format(SfSndCard *card, int rate, int channels) {
	return setFormat(card, SF_SND_CARD_CAP_PLAYBACK, rate, channels);
}

void sf_sim_notify_format_change(SfFilter *filter) {
	if (filter) raise(filter, SF_EVENT_FORMAT_CHANGED);
}

SfFilter *sf_sim_card_get_reader(SfSndCard *card) {
	return lastMade(card, Kind::Reader);
}

SfFilter *sf_sim_card_get_writer(SfSndCard *card) {
	return lastMade(card, Kind::Writer);
}

int sf_sim_filter_get_number(SfFilter *filter) {
	if (!filter) return 0;
	switch (filter->kind) {
		case Kind::Reader: return SF_SIM_FILTER_READER;
		case Kind::Writer: return SF_SIM_FILTER_WRITER;
		case Kind::Volume: return SF_FILTER_VOLUME;
		case Kind::Resampler: return SF_FILTER_RESAMPLER;
	}
	return 0;
}

SfFilter *sf_sim_filter_get_next(SfFilter *filter) {
	if (!filter) return nullptr;
	std::lock_guard<std::mutex> lock(locks().graph);
	return filter->next;
}

int sf_sim_filter_is_attached(SfFilter *filter) {
	if (!filter) return 0;
	std::lock_guard<std::mutex> lock(locks().graph);
	return filter->ticker != nullptr;
}

unsigned long sf_sim_filter_get_block_count(SfFilter *filter) {
	if (!filter) return 0;
	std::lock_guard<std::mutex> lock(locks().graph);
	return filter->blocks;
}

float sf_sim_get_playback_level_db(SfFilter *writer) {
	// Volume filters use levelDb too, for their input, so the kind is checked before the value is
	// given as a playback level.
	if (!writer || writer->kind != Kind::Writer) return SF_VOLUME_MIN_DB;
	std::lock_guard<std::mutex> lock(locks().graph);
	return writer->levelDb;
}

size_t sf_sim_get_method_calls(SfFilter *filter, SfSimMethodCall *calls, size_t capacity) {
	if (!filter) return 0;
	std::lock_guard<std::mutex> lock(locks().graph);
	// With 10 calls logged and a capacity of 4, the 4 oldest are copied and 10 is returned; null
	// calls just asks for the count.
	if (calls) std::copy_n(filter->methodLog.begin(), std::min(capacity, filter->methodLog.size()), calls);
	return filter->methodLog.size();
}

void sf_sim_clear_method_calls(SfFilter *filter) {
	if (!filter) return;
	std::lock_guard<std::mutex> lock(locks().graph);
	filter->methodLog.clear();
}

} // extern "C"
