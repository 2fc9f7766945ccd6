// Several calls' audio mixed on this machine, on the loop thread: each party hears the microphone and the other
// parties, the speaker plays every party. A frame every 20 ms at 48 kHz on one pair of devices; each call's
// stream hands in what it decoded and takes what it sends, at its own codec's rate. The speaker's side is the
// only state shared with the audio thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pcm.hh"

namespace kestrova::detail::net::media {

struct AudioControls;
class SoundStream;
class ConferenceMix;

// One call's place in a mix; the call leaves when it goes. Loop thread only.
class MixMember {
public:
	~MixMember();
	MixMember(const MixMember &) = delete;
	MixMember &operator=(const MixMember &) = delete;

	// What the peer sent, decoded, at the stream's rate.
	void put(std::span<const int16_t> pcm, uint32_t rate);
	// One frame for the peer at the stream's rate: the microphone and the other parties. False (and silence) when
	// the mix has none ready yet.
	bool take(std::span<int16_t> frame, uint32_t rate);
	// What the peer sent that waits for the mix, in samples of that rate.
	size_t held(uint32_t rate) const;
	// Of the last frame mixed, in dB below full scale: the peer's own sound, the microphone.
	float peerDb() const {
		return mPeerDb;
	}
	float microphoneDb() const;

private:
	friend class ConferenceMix;
	MixMember(std::shared_ptr<ConferenceMix> mix, std::shared_ptr<AudioControls> controls);
	void setRate(uint32_t rate);

	std::shared_ptr<ConferenceMix> mMix; // the mix lasts as long as one of its members
	std::shared_ptr<AudioControls> mControls;
	uint32_t mRate = 0;
	Resampler mUp, mDown;
	std::deque<int16_t> mIn;  // at the mix's rate
	std::deque<int16_t> mOut; // at the stream's rate
	std::vector<int16_t> mFrame, mScratch;
	float mPeerDb = FloorDb;
};

class ConferenceMix : public std::enable_shared_from_this<ConferenceMix> {
public:
	static constexpr uint32_t Rate = 48000;
	static constexpr uint32_t FrameMs = 20;
	static constexpr size_t FrameSamples = Rate * FrameMs / 1000;

	// Loop thread; its timer starts with the first member.
	static std::shared_ptr<ConferenceMix> make();
	~ConferenceMix();
	ConferenceMix(const ConferenceMix &) = delete;
	ConferenceMix &operator=(const ConferenceMix &) = delete;

	// A call joins with its controls: the first member's choose the devices and gains of the mix; any member's
	// mute mutes it.
	std::shared_ptr<MixMember> join(std::shared_ptr<AudioControls> controls);
	size_t members() const;
	float microphoneDb() const {
		return mMicrophoneDb;
	}
	// The user left the conference (another call of theirs, or the conference on hold): the parties go on hearing
	// each other, but not the microphone, and the speaker and microphone are let go for that other call.
	void setUserAway(bool away) {
		mAway = away;
	}
	// One frame of the mix, now (the timer's step; tests call it directly).
	void step();

private:
	ConferenceMix();
	void schedule();
	void tick();
	void openDevices(const AudioControls &controls);
	std::vector<std::shared_ptr<MixMember>> live();

	struct Timer;
	struct Speaker;
	std::vector<std::weak_ptr<MixMember>> mMembers;
	std::unique_ptr<Timer> mTimer;
	int64_t mNextTickUs = 0;
	bool mTicking = false;
	std::shared_ptr<Speaker> mSpeaker; // shared with the audio thread
	std::unique_ptr<SoundStream> mSound;
	std::string mInputId, mOutputId;
	float mMicrophoneDb = FloorDb;
	bool mAway = false;
	std::vector<int16_t> mMicrophone, mOut;
	std::vector<int32_t> mSum;
};

} // namespace kestrova::detail::net::media
