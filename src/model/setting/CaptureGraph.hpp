#pragma once

#include <string>

struct SfFactory;
struct SfFilter;
struct SfSndCard;
struct SfTicker;

// The microphone test: the capture card feeds a level meter, a resampler and a muted volume stage into the
// playback card, driven by a ticker of its own. Built and used on the SDK thread only.
class CaptureGraph {
public:
	CaptureGraph(const std::string &captureCardId, const std::string &playbackCardId);
	~CaptureGraph();
	CaptureGraph(const CaptureGraph &) = delete;
	CaptureGraph &operator=(const CaptureGraph &) = delete;

	void init();
	void uninit();
	void start();
	void stop();
	bool isRunning() const;

	float getCaptureGain();
	void setCaptureGain(float gain);
	float getPlaybackGain();
	void setPlaybackGain(float gain);
	// The meter's level as a linear power ratio (0 dB -> 1.0).
	float getCaptureVolume();

	static void onFilterEvent(void *userData, SfFilter *filter, unsigned int event, void *argument);

private:
	void configureResampler();

	bool mRunning = false;
	std::string mCaptureCardId;
	std::string mPlaybackCardId;
	SfFilter *mWriter = nullptr;
	SfFilter *mReader = nullptr;
	SfFilter *mMeter = nullptr;
	SfFilter *mMuteStage = nullptr;
	SfFilter *mResampler = nullptr;
	SfTicker *mTicker = nullptr;
	SfSndCard *mPlaybackCard = nullptr;
	SfSndCard *mCaptureCard = nullptr;
	SfFactory *mFactory = nullptr;
};
