// Internals shared by the media library's sources.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sonaframe/sonaframe.h"
#include "sonaframe/sonaframe_device.h"
#include "sonaframe/sonaframe_sim.h"

namespace sonaframe {

// Two library-wide locks, always taken in this order:
// - tick: held by a ticker for one tick and the delivery of its events, so that detaching or destroying waits
//   for a tick in progress;
// - graph: links, attachments, filter and card state, events and method logs.
struct Locks {
	std::mutex tick;
	std::mutex graph;
};
Locks &locks();

// True on a ticker thread while it runs notify callbacks (which must not wait for the tick lock).
bool inCallback();

struct Format {
	int rate;
	int channels;
};

bool validFormat(int rate, int channels);

// A block of interleaved samples in [-1, 1].
struct Block {
	Format format{0, 0};
	std::vector<float> samples;
};

enum class Kind { Reader, Writer, Volume, Resampler };

struct Callback {
	SfFilterNotifyFunc function;
	void *userData;
	bool synchronous;
};

// The machine's devices as plugged in (sf_set_device_backend); a copy, taken under its own lock.
SfDeviceBackend deviceBackend();

// Raises an event: synchronous callbacks now, on this thread; asynchronous ones from the next tick reaching it.
void raise(SfFilter *filter, unsigned int event);

} // namespace sonaframe

struct SfSndCard : std::enable_shared_from_this<SfSndCard> {
	std::string id, name;
	unsigned int capabilities = 0;
	float captureLevelDb = SF_SIM_DEFAULT_CAPTURE_LEVEL_DB;
	sonaframe::Format captureFormat{SF_SIM_DEFAULT_CAPTURE_RATE, SF_SIM_DEFAULT_CAPTURE_CHANNELS};
	sonaframe::Format playbackFormat{SF_SIM_DEFAULT_PLAYBACK_RATE, SF_SIM_DEFAULT_PLAYBACK_CHANNELS};
	std::vector<SfFilter *> filters; // the readers and writers it made that still exist, oldest first
};

struct SfSndCardManager {
	std::vector<std::shared_ptr<SfSndCard>> cards;
	std::vector<std::shared_ptr<SfSndCard>> retired; // gone from the list, handles still valid
};

struct SfFactory {
	SfSndCardManager manager;
};

struct SfFilter {
	sonaframe::Kind kind;
	std::shared_ptr<SfSndCard> card;             // readers and writers: keeps the card alive as long as the filter
	sonaframe::Format format{0, 0};              // readers and writers
	float gain = 1.0f;                           // readers, writers and volume filters
	float levelDb = SF_VOLUME_MIN_DB;            // volume filters: last input; writers: last block played
	sonaframe::Format input{0, 0}, output{0, 0}; // resamplers
	double phase = 0.0;                          // readers: the tone's phase
	void *device = nullptr;                      // readers on a machine's device: its capture
	SfDeviceBackend backend{};                   // what opened it
	unsigned long blocks = 0;
	SfFilter *next = nullptr, *previous = nullptr; // links on pin 0
	SfTicker *ticker = nullptr;                    // attached to
	std::vector<sonaframe::Callback> callbacks;
	std::deque<unsigned int> pendingEvents; // for asynchronous callbacks
	std::deque<SfSimMethodCall> methodLog;
};

struct SfTicker {
	std::vector<SfFilter *> roots; // under the graph lock
	std::mutex mutex;              // guards stopping
	std::condition_variable wake;
	bool stopping = false;
	std::thread thread;
};
