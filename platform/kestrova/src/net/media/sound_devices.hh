// The machine's sound devices for network calls, over Qt Multimedia: the lists of capture and playback devices,
// and streams that capture from one and play to another at a codec's rate, with gains, mute and levels. The
// devices live on a thread of their own ("audio"), made at first use and ended at exit; what is asked of them
// from other threads crosses through each stream's shared state.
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

class SoundStream {
public:
	struct State;
	explicit SoundStream(std::shared_ptr<State> state);
	~SoundStream();
	SoundStream(const SoundStream &) = delete;
	SoundStream &operator=(const SoundStream &) = delete;

	// Any thread. One frame of what was captured, at the stream's rate, the oldest first; false when not that
	// much is there yet (the caller sends silence). capturedAt: when the device handed over its first sample.
	bool takeCapture(std::span<int16_t> frame, std::chrono::steady_clock::time_point *capturedAt = nullptr);
	// Linear factors.
	void setMicrophoneGain(float gain);
	void setSpeakerGain(float gain);
	// Muted: silence is captured (the level still reads the microphone), or played.
	void setMicrophoneMuted(bool muted);
	void setSpeakerMuted(bool muted);
	// Of the last 50 ms or so, in dB below full scale; FloorDb when nothing flows.
	float captureLevelDb() const;
	float playbackLevelDb() const;
	// Whether each side's device opened and delivers.
	bool capturing() const;
	bool playing() const;
	// Stops both sides and waits (bounded) until the audio thread let the devices go; playout is not called
	// any more once this returns. Also done by the destructor.
	void close();

private:
	std::shared_ptr<State> mState;
};

class SoundDevices {
public:
	// The process's one. Its thread starts with the first list or stream, once a sound server answers.
	static SoundDevices &instance();
	// The devices there are now (none without a sound server); the first call waits a little for the system's
	// first answer.
	std::vector<SoundDevice> list();
	// Moves each time the system's list changes; cheap.
	uint64_t generation() const;
	// A stream on the devices (opened on the audio thread, right after).
	std::unique_ptr<SoundStream> open(StreamSetup setup);
	// Ends the thread (at exit; also when the process's application object goes).
	void shutDown();

	struct Impl;

private:
	friend class SoundStream;
	bool ensureStarted();
	SoundDevices();
	~SoundDevices();
	std::unique_ptr<Impl> d;
};

} // namespace kestrova::detail::net::media
