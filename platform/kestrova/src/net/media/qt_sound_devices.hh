// The media module's sound devices, over Qt Multimedia: the lists of capture and playback devices, and streams
// that capture from one and play to another at a codec's rate, with gains, mute and levels. The devices live on a
// thread of their own ("audio"), made at first use and ended at exit; what is asked of them from other threads
// crosses through each stream's shared state.
#pragma once

#include <memory>
#include <vector>

#include "sound_devices.hh"

namespace kestrova::detail::net::media {

class QtSoundStream final : public SoundStream {
public:
	struct State;
	explicit QtSoundStream(std::shared_ptr<State> state);
	~QtSoundStream() override;
	QtSoundStream(const QtSoundStream &) = delete;
	QtSoundStream &operator=(const QtSoundStream &) = delete;

	bool takeCapture(std::span<int16_t> frame, std::chrono::steady_clock::time_point *capturedAt) override;
	void setMicrophoneGain(float gain) override;
	void setSpeakerGain(float gain) override;
	void setMicrophoneMuted(bool muted) override;
	void setSpeakerMuted(bool muted) override;
	float captureLevelDb() const override;
	float playbackLevelDb() const override;
	bool capturing() const override;
	bool playing() const override;
	void close() override;

private:
	std::shared_ptr<State> mState;
};

class QtSoundDevices {
public:
	static QtSoundDevices &instance();
	std::vector<SoundDevice> list();
	uint64_t generation() const;
	std::unique_ptr<SoundStream> open(StreamSetup setup);
	void shutDown();

	struct Impl;

private:
	friend class QtSoundStream;
	bool ensureStarted();
	QtSoundDevices();
	~QtSoundDevices();
	std::unique_ptr<Impl> d;
};

} // namespace kestrova::detail::net::media
