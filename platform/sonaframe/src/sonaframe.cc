// Factory, sound cards, filters, their methods and links.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "internal.hh"

namespace sonaframe {

Locks &locks() {
	// Never destroyed: a ticker thread may still take them while the process exits.
	static Locks *instance = new Locks;
	return *instance;
}

// Both bounds are inclusive. The setters below that change one value alone pass a fixed valid one
// for the other.
bool validFormat(int rate, int channels) {
	return rate >= 1000 && rate <= 192000 && channels >= 1 && channels <= 8;
}

namespace {
std::mutex gBackendMutex;
// Empty until a backend is set; a null open is what createCardFilter takes as no backend.
SfDeviceBackend gBackend{};
} // namespace

SfDeviceBackend deviceBackend() {
	std::lock_guard<std::mutex> lock(gBackendMutex);
	return gBackend;
}

// Splits the callbacks in two: the synchronous ones are copied under the lock and run here, the
// others are served through the filter's event queue.
void raise(SfFilter *filter, unsigned int event) {
	std::vector<Callback> synchronous;
	{
		std::lock_guard<std::mutex> lock(locks().graph);
		bool asynchronous = false;
		for (const auto &callback : filter->callbacks) {
			if (callback.synchronous) synchronous.push_back(callback);
			else asynchronous = true;
		}
		// One entry per event, however many asynchronous callbacks there are; with none, nothing
		// is queued.
		if (asynchronous) filter->pendingEvents.push_back(event);
	}
	// Unlocked: the callback may call the filter's methods.
	for (const auto &callback : synchronous)
		callback.function(callback.userData, filter, event, nullptr);
}

namespace {

bool validGain(float gain) {
	// The finite test keeps NaN and infinity out of the samples a gain multiplies. 0 is allowed
	// and silences the signal.
	return std::isfinite(gain) && gain >= 0.0f;
}

int readInt(int value, void *argument, double &logged) {
	*static_cast<int *>(argument) = value;
	logged = value;
	return 0;
}

int readFloat(float value, void *argument, double &logged) {
	*static_cast<float *>(argument) = value;
	logged = value;
	return 0;
}

// The value is logged before it is checked, so the method log shows refused ones too: a gain of -1
// is logged as -1, returns -1 and leaves the old gain in place.
int writeGain(float &gain, void *argument, double &logged) {
	const float value = *static_cast<float *>(argument);
	logged = value;
	if (!validGain(value)) return -1;
	gain = value;
	return 0;
}

int writeRate(int &rate, void *argument, double &logged) {
	const int value = *static_cast<int *>(argument);
	logged = value;
	// One channel is always valid, so this tests the rate alone: 500 is refused, 8000 is stored.
	if (!validFormat(value, 1)) return -1;
	rate = value;
	return 0;
}

int writeChannels(int &channels, void *argument, double &logged) {
	const int value = *static_cast<int *>(argument);
	logged = value;
	// The default rate is valid, so only the channel count decides.
	if (!validFormat(SF_SIM_DEFAULT_CAPTURE_RATE, value)) return -1;
	channels = value;
	return 0;
}

// Under the graph lock.
int dispatch(SfFilter *f, unsigned int method, void *argument, double &logged) {
	// The method code is matched within the filter's kind, so the same SF_GET_RATE works on
	// readers and writers but fails on a resampler. The helpers cast the argument to int or float,
	// so the caller must point it at the type that the method code documents.
	switch (f->kind) {
		case Kind::Reader:
			switch (method) {
				case SF_GET_RATE: return readInt(f->format.rate, argument, logged);
				case SF_GET_CHANNELS: return readInt(f->format.channels, argument, logged);
				case SF_CAPTURE_GET_GAIN: return readFloat(f->gain, argument, logged);
				case SF_CAPTURE_SET_GAIN: return writeGain(f->gain, argument, logged);
			}
			break;
		case Kind::Writer:
			switch (method) {
				case SF_GET_RATE: return readInt(f->format.rate, argument, logged);
				case SF_GET_CHANNELS: return readInt(f->format.channels, argument, logged);
				case SF_PLAYBACK_GET_GAIN: return readFloat(f->gain, argument, logged);
				case SF_PLAYBACK_SET_GAIN: return writeGain(f->gain, argument, logged);
			}
			break;
		case Kind::Volume:
			switch (method) {
				case SF_VOLUME_GET_LEVEL_DB: return readFloat(f->levelDb, argument, logged);
				case SF_VOLUME_SET_GAIN: return writeGain(f->gain, argument, logged);
			}
			break;
		case Kind::Resampler:
			switch (method) {
				case SF_SET_INPUT_RATE: return writeRate(f->input.rate, argument, logged);
				case SF_SET_OUTPUT_RATE: return writeRate(f->output.rate, argument, logged);
				case SF_SET_INPUT_CHANNELS: return writeChannels(f->input.channels, argument, logged);
				case SF_SET_OUTPUT_CHANNELS: return writeChannels(f->output.channels, argument, logged);
			}
			break;
	}
	// Reached when the kind does not have the method; logged then keeps the caller's 0.
	return -1;
}

bool hasInput(const SfFilter *f) {
	return f->kind != Kind::Reader;
}

bool hasOutput(const SfFilter *f) {
	return f->kind != Kind::Writer;
}

SfFilter *newFilter(Kind kind) {
	auto *filter = new SfFilter;
	filter->kind = kind;
	return filter;
}

// Makes a reader or writer in the card's current format and lists it on the card, so that later
// format changes reach it. Readers then try to open a device; without one they are still returned,
// with device left null.
SfFilter *createCardFilter(SfSndCard *card, Kind kind) {
	if (!card) return nullptr;
	SfFilter *filter = nullptr;
	std::string id;
	{
		std::lock_guard<std::mutex> lock(locks().graph);
		const bool reader = kind == Kind::Reader;
		if (!(card->capabilities & (reader ? SF_SND_CARD_CAP_CAPTURE : SF_SND_CARD_CAP_PLAYBACK))) return nullptr;
		filter = newFilter(kind);
		// Shares ownership, so the card outlives its removal from the list and even the factory
		// while this filter holds it. This needs a card already owned by a shared_ptr, as
		// set_cards makes them.
		filter->card = card->shared_from_this();
		filter->format = reader ? card->captureFormat : card->playbackFormat;
		card->filters.push_back(filter);
		if (!reader) return filter;
		id = card->id;
	}
	// Outside the lock: opening a device may wait for the sound server.
	const SfDeviceBackend backend = deviceBackend();
	if (!backend.open) return filter;
	void *device = backend.open(backend.userData, id.c_str(), filter->format.rate, filter->format.channels);
	if (!device) return filter;
	std::lock_guard<std::mutex> lock(locks().graph);
	filter->device = device;
	// Kept beside the device, because the global backend may be replaced while this reader still
	// needs the functions that match its capture.
	filter->backend = backend;
	return filter;
}

} // namespace
} // namespace sonaframe

using namespace sonaframe;

extern "C" {

SfFactory *sf_factory_new(void) {
	return new SfFactory;
}

void sf_factory_destroy(SfFactory *factory) {
	if (!factory) return;
	std::lock_guard<std::mutex> lock(locks().graph); // readers may still hold cards, and tick on them
	// This drops the manager's references, to listed and retired cards alike; a card that a filter
	// still holds stays alive.
	delete factory;
}

SfSndCardManager *sf_factory_get_snd_card_manager(SfFactory *factory) {
	return factory ? &factory->manager : nullptr;
}

SfFilter *sf_factory_create_filter(SfFactory *factory, int number) {
	if (!factory) return nullptr;
	switch (number) {
		case SF_FILTER_VOLUME: return newFilter(Kind::Volume);
		case SF_FILTER_RESAMPLER: return newFilter(Kind::Resampler);
	}
	return nullptr;
}

void sf_set_device_backend(const SfDeviceBackend *backend) {
	std::lock_guard<std::mutex> lock(gBackendMutex);
	// The struct is copied, so the caller's own need not outlive the call, but userData is copied
	// as a pointer only.
	gBackend = backend ? *backend : SfDeviceBackend{};
}

// Builds the new list in the order given, reusing cards by id. From a, b to b, c: b keeps its
// handle, c is made, and a is retired. Entries with a null id are skipped.
void sf_snd_card_manager_set_cards(SfSndCardManager *manager, const SfSndCardDesc *cards, size_t count) {
	if (!manager) return;
	std::lock_guard<std::mutex> lock(locks().graph);
	std::vector<std::shared_ptr<SfSndCard>> list;
	for (size_t i = 0; i < count; ++i) {
		if (!cards[i].id) continue;
		const std::string id = cards[i].id;
		auto sameId = [&](const std::shared_ptr<SfSndCard> &c) { return c->id == id; };
		if (std::any_of(list.begin(), list.end(), sameId)) continue; // the first of a repeated id wins
		auto it = std::find_if(manager->cards.begin(), manager->cards.end(), sameId);
		std::shared_ptr<SfSndCard> card;
		if (it != manager->cards.end()) {
			card = *it;
			// Taking reused cards out leaves just the ones that are gone for the retiring loop
			// below.
			manager->cards.erase(it);
		} else {
			card = std::make_shared<SfSndCard>();
			card->id = id;
		}
		card->name = cards[i].name ? cards[i].name : "";
		card->capabilities = cards[i].capabilities;
		list.push_back(std::move(card));
	}
	// Retired cards are kept so their handles stay valid, but lookups do not search them: an id
	// that comes back later gets a new card and handle.
	for (auto &gone : manager->cards)
		manager->retired.push_back(std::move(gone));
	manager->cards = std::move(list);
}

SfSndCard *sf_snd_card_manager_get_card(SfSndCardManager *manager, const char *id) {
	if (!manager || !id) return nullptr;
	std::lock_guard<std::mutex> lock(locks().graph);
	for (const auto &card : manager->cards)
		if (card->id == id) return card.get();
	return nullptr;
}

size_t sf_snd_card_manager_get_card_count(SfSndCardManager *manager) {
	if (!manager) return 0;
	std::lock_guard<std::mutex> lock(locks().graph);
	return manager->cards.size();
}

// Id and name: the card's own texts, valid until the card list changes.
const char *sf_snd_card_get_id(const SfSndCard *card) {
	// No lock, unlike the name: the id is set once, before the card enters the list, while
	// set_cards may rewrite the name.
	return card ? card->id.c_str() : nullptr;
}

const char *sf_snd_card_get_name(const SfSndCard *card) {
	if (!card) return nullptr;
	std::lock_guard<std::mutex> lock(locks().graph);
	return card->name.c_str();
}

unsigned int sf_snd_card_get_capabilities(const SfSndCard *card) {
	if (!card) return 0;
	std::lock_guard<std::mutex> lock(locks().graph);
	return card->capabilities;
}

SfFilter *sf_snd_card_create_reader(SfSndCard *card) {
	return createCardFilter(card, Kind::Reader);
}

SfFilter *sf_snd_card_create_writer(SfSndCard *card) {
	return createCardFilter(card, Kind::Writer);
}

int sf_filter_call_method(SfFilter *filter, unsigned int method, void *argument) {
	if (!filter) return -1;
	std::lock_guard<std::mutex> lock(locks().graph);
	double logged = 0.0;
	// A null argument never reaches dispatch, which would dereference it, yet the call is still
	// logged, with value 0 and result -1.
	const int result = argument ? dispatch(filter, method, argument, logged) : -1;
	filter->methodLog.push_back({method, logged, result});
	// One call is added at a time, so dropping one is enough to hold the limit: the 257th pushes
	// out the first.
	if (filter->methodLog.size() > SF_SIM_METHOD_LOG_SIZE) filter->methodLog.pop_front();
	return result;
}

int sf_filter_link(SfFilter *source, int outputPin, SfFilter *destination, int inputPin) {
	if (!source || !destination || outputPin != 0 || inputPin != 0) return -1;
	std::lock_guard<std::mutex> lock(locks().graph);
	// Each filter has at most one link per side, so graphs are plain chains; a pin in use must be
	// unlinked first.
	if (!hasOutput(source) || !hasInput(destination) || source->next || destination->previous) return -1;
	// Walks downstream from the destination. With A linked to B, linking B to A starts at A,
	// reaches B, the source, and is refused; linking a filter to itself stops at the first step.
	for (const SfFilter *f = destination; f; f = f->next)
		if (f == source) return -1; // a loop would make a tick endless
	source->next = destination;
	destination->previous = source;
	return 0;
}

int sf_filter_unlink(SfFilter *source, int outputPin, SfFilter *destination, int inputPin) {
	if (!source || !destination || outputPin != 0 || inputPin != 0) return -1;
	std::lock_guard<std::mutex> lock(locks().graph);
	// destination is not null here, so a source with no link fails this test as well. Both ends
	// are then cleared together to keep next and previous in agreement.
	if (source->next != destination) return -1;
	source->next = nullptr;
	destination->previous = nullptr;
	return 0;
}

void sf_filter_add_notify_callback(SfFilter *filter, SfFilterNotifyFunc callback, void *userData, int synchronous) {
	if (!filter || !callback) return;
	std::lock_guard<std::mutex> lock(locks().graph);
	filter->callbacks.push_back({callback, userData, synchronous != 0});
}

} // extern "C"
