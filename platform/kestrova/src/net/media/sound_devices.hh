// The machine's sound devices for network calls: the lists of capture and playback devices, and streams that
// capture from one and play to another at a codec's rate, with gains, mute and levels. Qt Multimedia does the work
// in the media module (qt_sound_devices.hh), loaded once a sound server answers.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrova::detail::net::media {

struct SoundDevice {
	std::string id;       // the system's name of it
	std::string name;     // what it shows
	int capabilities = 0; // 1: records, 2: plays
	bool isDefault = false;
};

struct StreamSetup {
	bool capture = true, playback = true;
	std::string inputId, outputId; // empty: the system's default device
	uint32_t rate = 8000;          // of the mono PCM the stream takes and gives
	// On the audio thread: fills the block with what to play, at the stream's rate (silence where there is
	// nothing). Called until the stream is closed, never after close returns.
	std::function<void(std::span<int16_t>)> playout;
};

// A stream on a pair of devices; the media module makes them. Closed by its destructor too.
class SoundStream {
public:
	virtual ~SoundStream() = default;

	// Any thread. One frame of what was captured, at the stream's rate, the oldest first; false when not that
	// much is there yet (the caller sends silence). capturedAt: when the device handed over its first sample.
	virtual bool takeCapture(std::span<int16_t> frame, std::chrono::steady_clock::time_point *capturedAt = nullptr) = 0;
	// Linear factors.
	virtual void setMicrophoneGain(float gain) = 0;
	virtual void setSpeakerGain(float gain) = 0;
	// Muted: silence is captured (the level still reads the microphone), or played.
	virtual void setMicrophoneMuted(bool muted) = 0;
	virtual void setSpeakerMuted(bool muted) = 0;
	// Of the last 50 ms or so, in dB below full scale; FloorDb when nothing flows.
	virtual float captureLevelDb() const = 0;
	virtual float playbackLevelDb() const = 0;
	// Whether each side's device opened and delivers.
	virtual bool capturing() const = 0;
	virtual bool playing() const = 0;
	// Stops both sides and waits (bounded) until the audio thread let the devices go; playout is not called
	// any more once this returns.
	virtual void close() = 0;
};

// What the media module gives of them (qt_sound_devices.cc), through its entry of this name.
class SoundModule {
public:
	virtual std::vector<SoundDevice> list() = 0;
	virtual uint64_t generation() const = 0;
	virtual std::unique_ptr<SoundStream> open(StreamSetup setup) = 0;
	virtual void shutDown() = 0;

protected:
	~SoundModule() = default;
};
inline constexpr const char *SoundModuleEntry = "kestrova_sound_devices";
using SoundModuleEntryFunction = SoundModule *(*)();

class SoundDevices {
public:
	// The process's one. The media module and its audio thread start with the first list or stream, once a sound
	// server answers.
	static SoundDevices &instance();
	// The devices there are now (none without a sound server); the first call waits a little for the system's
	// first answer.
	std::vector<SoundDevice> list();
	// Moves each time the system's list changes; cheap, and loads nothing.
	uint64_t generation() const;
	// A stream on the devices (opened on the audio thread, right after). Never null: without a sound server, or
	// without the module, it captures nothing and plays nothing.
	std::unique_ptr<SoundStream> open(StreamSetup setup);
	// Ends the audio thread (at exit; also when the process's application object goes).
	void shutDown();
};

} // namespace kestrova::detail::net::media
