/*
 * Mixes a conference in 20 ms steps on the loop thread. Decoded audio enters through put, is
 * resampled to 48 kHz and waits in mIn. Each step takes up to 960 samples from every member, sums
 * them, queues the sum for the speaker and leaves each member its own mix in mOut for take.
 * Members own the mix while the mix holds them weakly, so no cycle keeps either alive. The speaker
 * queue has its own lock because the audio device empties it from another thread.
 */
#include "rtp_common.hh"
#include "mixer.hh"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "../re.hh"
#include "audio_stream.hh"
#include "sound_devices.hh"

namespace kestrova::detail::net::media {
namespace {

// What a party sent waits at most this long for the mix, and what the mix made for it this long for its stream:
// beyond, the oldest goes (a stalled stream, a clock running ahead).
constexpr size_t InMaxSamples = ConferenceMix::Rate * 200 / 1000;
constexpr uint32_t OutMaxMs = 100;
constexpr size_t SpeakerMaxSamples = ConferenceMix::Rate * 200 / 1000;

int16_t clip(int32_t v) {
	return int16_t(std::clamp(v, -32768, 32767));
}

// Drops from the front, so the newest samples survive and the delay stays bounded: 10000 held with
// a limit of 9600 loses the oldest 400.
template <class Deque>
void bound(Deque &queue, size_t most) {
	if (queue.size() > most) queue.erase(queue.begin(), queue.begin() + long(queue.size() - most));
}

} // namespace

// The mix for the playback device: filled each frame on the loop thread, emptied by the device's pulls.
struct ConferenceMix::Speaker {
	std::mutex mutex;
	std::deque<int16_t> samples;

	void push(std::span<const int32_t> sum) {
		std::lock_guard lock(mutex);
		for (int32_t v : sum)
			samples.push_back(clip(v));
		bound(samples, SpeakerMaxSamples);
	}
	// Always fills the whole block: what the queue lacks becomes silence, so the device never
	// plays stale memory.
	void fill(std::span<int16_t> block) {
		std::lock_guard lock(mutex);
		const size_t n = std::min(block.size(), samples.size());
		std::copy_n(samples.begin(), n, block.begin());
		samples.erase(samples.begin(), samples.begin() + long(n));
		std::fill(block.begin() + long(n), block.end(), int16_t(0));
	}
};

struct ConferenceMix::Timer {
	struct tmr tmr;
	Timer() {
		tmr_init(&tmr);
	}
	// The callback holds a raw pointer to the mix, so a pending timer must not outlive it.
	~Timer() {
		tmr_cancel(&tmr);
	}
};

// Members.

MixMember::MixMember(std::shared_ptr<ConferenceMix> mix, std::shared_ptr<AudioControls> controls)
    : mMix(std::move(mix)), mControls(std::move(controls)) {
}

// Leaving needs no call to the mix: its weak pointer expires, and live() drops the entry at the
// next step.
MixMember::~MixMember() = default;

// A zero or unchanged rate keeps the current setup. A real change empties both queues, as samples
// left in mOut at the old rate would play at the wrong speed.
void MixMember::setRate(uint32_t rate) {
	if (rate == mRate || !rate) return;
	mRate = rate;
	mUp.setup(rate, 1, ConferenceMix::Rate, 1);
	mDown.setup(ConferenceMix::Rate, 1, rate, 1);
	mIn.clear();
	mOut.clear();
}

void MixMember::put(std::span<const int16_t> pcm, uint32_t rate) {
	setRate(rate);
	if (!mRate || pcm.empty()) return;
	mUp.process(pcm, mScratch);
	mIn.insert(mIn.end(), mScratch.begin(), mScratch.end());
	bound(mIn, InMaxSamples);
}

// A whole frame or nothing: with 100 samples held and 160 wanted, the frame is silence and the 100
// stay for the next call.
bool MixMember::take(std::span<int16_t> frame, uint32_t rate) {
	setRate(rate);
	if (mOut.size() < frame.size()) {
		std::fill(frame.begin(), frame.end(), int16_t(0));
		return false;
	}
	std::copy_n(mOut.begin(), frame.size(), frame.begin());
	mOut.erase(mOut.begin(), mOut.begin() + long(frame.size()));
	return true;
}

// Converts from the mix's rate: 1920 samples waiting at 48 kHz are 320 at 8 kHz.
size_t MixMember::held(uint32_t rate) const {
	return size_t(uint64_t(mIn.size()) * rate / ConferenceMix::Rate);
}

float MixMember::microphoneDb() const {
	return mMix->microphoneDb();
}

// The mix.

ConferenceMix::ConferenceMix() : mTimer(std::make_unique<Timer>()), mSpeaker(std::make_shared<Speaker>()) {
	mMicrophone.resize(FrameSamples);
	mSum.resize(FrameSamples);
}

ConferenceMix::~ConferenceMix() {
	// The timer goes first, so no tick can start while the rest is torn down.
	mTimer.reset();
	if (mSound) mSound->close();
}

std::shared_ptr<ConferenceMix> ConferenceMix::make() {
	return std::shared_ptr<ConferenceMix>(new ConferenceMix);
}

std::shared_ptr<MixMember> ConferenceMix::join(std::shared_ptr<AudioControls> controls) {
	std::shared_ptr<MixMember> member(new MixMember(shared_from_this(), std::move(controls)));
	mMembers.push_back(member);
	if (!mTicking) {
		mTicking = true;
		// schedule() adds a frame to this, so the first step comes 20 ms after the first join.
		mNextTickUs = nowUs();
		schedule();
	}
	return member;
}

// Keeps the order of joining, so when the first member leaves, the next oldest takes over as lead.
// The pointers returned keep the members alive for the whole step.
std::vector<std::shared_ptr<MixMember>> ConferenceMix::live() {
	std::erase_if(mMembers, [](const std::weak_ptr<MixMember> &weak) { return weak.expired(); });
	std::vector<std::shared_ptr<MixMember>> out;
	for (const auto &weak : mMembers)
		if (auto member = weak.lock()) out.push_back(std::move(member));
	return out;
}

size_t ConferenceMix::members() const {
	return size_t(std::count_if(mMembers.begin(), mMembers.end(), [](const auto &w) { return !w.expired(); }));
}

void ConferenceMix::schedule() {
	// Deadlines advance by exactly 20 ms from the last deadline, not from now, so rounding and
	// late ticks don't add up to drift. The wait is rounded up to whole milliseconds: 19300 us
	// becomes 20 ms.
	mNextTickUs += int64_t(FrameMs) * 1000;
	const int64_t wait = std::max<int64_t>(0, mNextTickUs - nowUs());
	tmr_start(
	    &mTimer->tmr, uint64_t((wait + 999) / 1000), [](void *arg) { static_cast<ConferenceMix *>(arg)->tick(); }, this);
}

void ConferenceMix::tick() {
	// Far behind (a stall): on from now rather than a burst.
	if (nowUs() - mNextTickUs > 200000) mNextTickUs = nowUs();
	step();
	schedule();
}

void ConferenceMix::openDevices(const AudioControls &controls) {
	std::string input, output;
	uint64_t generation = 0; // a change of the same ids keeps the devices open
	controls.devices(input, output, generation);
	if (mSound && input == mInputId && output == mOutputId) return;
	if (mSound) mSound->close();
	StreamSetup setup;
	setup.inputId = input;
	setup.outputId = output;
	setup.rate = Rate;
	// Weak, so a pull that comes after the mix has gone gets silence instead of a dead queue.
	std::weak_ptr<Speaker> speaker = mSpeaker;
	setup.playout = [speaker](std::span<int16_t> block) {
		if (auto target = speaker.lock()) target->fill(block);
		else std::fill(block.begin(), block.end(), int16_t(0));
	};
	mSound = SoundDevices::instance().open(std::move(setup));
	mInputId = input;
	mOutputId = output;
}

void ConferenceMix::step() {
	const auto members = live();
	if (members.empty()) return;
	const AudioControls &lead = *members.front()->mControls;
	if (mAway) {
		if (mSound) mSound->close();
		// With no stream left, openDevices opens the devices again on the first step after the
		// user is back.
		mSound.reset();
		mInputId.clear();
		mOutputId.clear();
		std::fill(mMicrophone.begin(), mMicrophone.end(), int16_t(0));
		mMicrophoneDb = FloorDb;
	} else {
		openDevices(lead);
		// The user mutes whichever of the calls is shown: a mute of any is the conference's.
		bool microphoneMuted = false, speakerMuted = false;
		for (const auto &member : members) {
			microphoneMuted = microphoneMuted || member->mControls->microphoneMuted.load();
			speakerMuted = speakerMuted || member->mControls->speakerMuted.load();
		}
		mSound->setMicrophoneGain(lead.microphoneGain.load());
		mSound->setSpeakerGain(lead.speakerGain.load());
		mSound->setMicrophoneMuted(microphoneMuted);
		mSound->setSpeakerMuted(speakerMuted);
		// takeCapture comes first in the condition, so it is called even while muted.
		if (!mSound->takeCapture(mMicrophone) || microphoneMuted)
			std::fill(mMicrophone.begin(), mMicrophone.end(), int16_t(0));
		mMicrophoneDb = mSound->captureLevelDb();
	}
	// Each party's frame of what it sent, and the sum of them all.
	std::fill(mSum.begin(), mSum.end(), 0);
	// This pass must finish before any output is made: the sum needs every party, and mFrame is
	// kept for the subtraction below. A party with fewer than 960 samples waiting is padded with
	// silence.
	for (const auto &member : members) {
		auto &frame = member->mFrame;
		frame.assign(FrameSamples, 0);
		const size_t n = std::min(FrameSamples, member->mIn.size());
		std::copy_n(member->mIn.begin(), n, frame.begin());
		member->mIn.erase(member->mIn.begin(), member->mIn.begin() + long(n));
		member->mPeerDb = levelDb(frame);
		for (size_t i = 0; i < FrameSamples; ++i)
			mSum[i] += frame[i];
	}
	if (!mAway) mSpeaker->push(mSum);
	// Each hears the microphone and everyone but itself.
	auto &out = mOut;
	out.resize(FrameSamples);
	// The sum stays unclipped in 32 bits until here. With parties at 30000 and 10000 and a silent
	// microphone it is 40000, and the first hears 40000 - 30000 = 10000; from a sum clipped to
	// 32767 it would hear 2767.
	for (const auto &member : members) {
		// No rate is known until the member's first put or take, and mDown is not set up before
		// that.
		if (!member->mRate) continue;
		for (size_t i = 0; i < FrameSamples; ++i)
			out[i] = clip(int32_t(mMicrophone[i]) + mSum[i] - member->mFrame[i]);
		member->mDown.process(out, member->mScratch);
		member->mOut.insert(member->mOut.end(), member->mScratch.begin(), member->mScratch.end());
		bound(member->mOut, size_t(member->mRate) * OutMaxMs / 1000);
	}
}

} // namespace kestrova::detail::net::media
