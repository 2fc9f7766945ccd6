/*
 * Runs a live path from microphone to playback card so that the input level can be measured
 * without the user hearing themselves. The constructor looks up both cards and calls init(), which
 * creates and links the filters; start() and stop() attach and detach the reader from the ticker,
 * and uninit() takes everything apart. Gains act on the cards' own filters and only while the
 * graph runs, whereas the level comes from the meter.
 */
#include "CaptureGraph.hpp"

#include <QString>
#include <QtGlobal>
#include <cmath>
#include <kestrova/kestrova_c.h>
#include <sonaframe/sonaframe.h>

#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

static void checkSdkThread(const char *function) {
	Thread::checkSdkThread(QStringLiteral("[CaptureGraph]: %1").arg(QString::fromUtf8(function)));
}

CaptureGraph::CaptureGraph(const std::string &captureCardId, const std::string &playbackCardId)
    : mCaptureCardId(captureCardId), mPlaybackCardId(playbackCardId) {
	checkSdkThread(Q_FUNC_INFO);
	auto core = CoreModel::sdkCore();
	mFactory = core ? kestrova_core_get_sf_factory(core->getCPtr()) : nullptr;
	SfSndCardManager *manager = sf_factory_get_snd_card_manager(mFactory);
	mPlaybackCard = sf_snd_card_manager_get_card(manager, mPlaybackCardId.c_str());
	if (!mPlaybackCard) qWarning("Cannot get playback card from SFFactory with : %s", mPlaybackCardId.c_str());
	mCaptureCard = sf_snd_card_manager_get_card(manager, mCaptureCardId.c_str());
	if (!mCaptureCard) qWarning("Cannot get capture card from SFFactory with : %s", mCaptureCardId.c_str());
	// With either card missing no filter is made: mReader stays null, start() does nothing and
	// isRunning() remains false.
	if (mPlaybackCard && mCaptureCard) init();
}

CaptureGraph::~CaptureGraph() {
	uninit();
}

void CaptureGraph::init() {
	checkSdkThread(Q_FUNC_INFO);
	if (!mReader) {
		mReader = sf_snd_card_create_reader(mCaptureCard);
		// The callback receives this object as user data, so the filter must not outlive it; the
		// destructor ensures that through uninit().
		sf_filter_add_notify_callback(mReader, &CaptureGraph::onFilterEvent, this, 0);
	}
	if (!mWriter) {
		mWriter = sf_snd_card_create_writer(mPlaybackCard);
		sf_filter_add_notify_callback(mWriter, &CaptureGraph::onFilterEvent, this, 0);
	}
	if (!mMeter) mMeter = sf_factory_create_filter(mFactory, SF_FILTER_VOLUME);
	if (!mMuteStage) mMuteStage = sf_factory_create_filter(mFactory, SF_FILTER_VOLUME);
	if (!mResampler) mResampler = sf_factory_create_filter(mFactory, SF_FILTER_RESAMPLER);
	configureResampler();
	// The meter sits ahead of the mute stage, so it sees the microphone's signal although the
	// output is silent.
	sf_filter_link(mReader, 0, mMeter, 0);
	sf_filter_link(mMeter, 0, mResampler, 0);
	sf_filter_link(mResampler, 0, mMuteStage, 0);
	sf_filter_link(mMuteStage, 0, mWriter, 0);
	// The gain is a linear factor, so 0 silences the sound while the writer stays in the chain.
	float mute = 0.0f;
	sf_filter_call_method(mMuteStage, SF_VOLUME_SET_GAIN, &mute);
	// A second init keeps the ticker: replacing it would leave the reader attached to a lost one.
	if (!mTicker) {
		mTicker = sf_ticker_new();
		mRunning = false;
	}
}

// Also runs on the ticker's thread (onFilterEvent): it reads the handles, which only change while the reader is
// detached, and the media library serialises the method calls.
void CaptureGraph::configureResampler() {
	// The reader describes the resampler's input and the writer its output: a 16000 Hz mono
	// microphone and a 48000 Hz stereo card give 16000 and 1 in, 48000 and 2 out.
	int captureRate = 0, playbackRate = 0, captureChannels = 0, playbackChannels = 0;
	sf_filter_call_method(mReader, SF_GET_RATE, &captureRate);
	sf_filter_call_method(mWriter, SF_GET_RATE, &playbackRate);
	sf_filter_call_method(mReader, SF_GET_CHANNELS, &captureChannels);
	sf_filter_call_method(mWriter, SF_GET_CHANNELS, &playbackChannels);
	sf_filter_call_method(mResampler, SF_SET_INPUT_RATE, &captureRate);
	sf_filter_call_method(mResampler, SF_SET_OUTPUT_RATE, &playbackRate);
	sf_filter_call_method(mResampler, SF_SET_INPUT_CHANNELS, &captureChannels);
	sf_filter_call_method(mResampler, SF_SET_OUTPUT_CHANNELS, &playbackChannels);
}

// Registered on both the reader and the writer. Which of them changed does not matter, since
// configureResampler() reads both formats again.
void CaptureGraph::onFilterEvent(void *userData, SfFilter * /*filter*/, unsigned int event, void * /*argument*/) {
	if (event != SF_EVENT_FORMAT_CHANGED) return;
	static_cast<CaptureGraph *>(userData)->configureResampler();
}

void CaptureGraph::uninit() {
	checkSdkThread(Q_FUNC_INFO);
	if (mRunning) stop(); // the ticker must not process what is unlinked and destroyed below
	// Links are undone before any filter is destroyed, so that no filter is freed while a
	// neighbour is still linked to it.
	if (mMuteStage && mWriter) sf_filter_unlink(mMuteStage, 0, mWriter, 0);
	if (mMeter && mResampler) sf_filter_unlink(mMeter, 0, mResampler, 0);
	if (mResampler && mMuteStage) sf_filter_unlink(mResampler, 0, mMuteStage, 0);
	if (mReader && mMeter) sf_filter_unlink(mReader, 0, mMeter, 0);
	// The list holds the addresses of the members, so each handle itself becomes null and a later
	// init() creates the filter anew.
	for (SfFilter **filter : {&mMuteStage, &mMeter, &mResampler, &mWriter, &mReader}) {
		sf_filter_destroy(*filter);
		*filter = nullptr;
	}
	sf_ticker_destroy(mTicker);
	mTicker = nullptr;
}

void CaptureGraph::start() {
	checkSdkThread(Q_FUNC_INFO);
	// Guards against attaching the reader twice, and against a graph whose cards were not found.
	if (mRunning || !mReader) return;
	sf_ticker_attach(mTicker, mReader);
	mRunning = true;
}

void CaptureGraph::stop() {
	checkSdkThread(Q_FUNC_INFO);
	if (!mRunning || !mReader) return;
	sf_ticker_detach(mTicker, mReader);
	mRunning = false;
}

bool CaptureGraph::isRunning() const {
	return mRunning;
}

float CaptureGraph::getCaptureGain() {
	checkSdkThread(Q_FUNC_INFO);
	float gain = 0.0f;
	// A stopped graph answers 0, which is not a real gain, so callers should ask isRunning()
	// first, as SettingsModel does.
	if (mRunning && mReader) sf_filter_call_method(mReader, SF_CAPTURE_GET_GAIN, &gain);
	return gain;
}

void CaptureGraph::setCaptureGain(float gain) {
	checkSdkThread(Q_FUNC_INFO);
	// A gain set while the graph is stopped is dropped, not remembered: call start() first.
	if (mRunning && mReader) sf_filter_call_method(mReader, SF_CAPTURE_SET_GAIN, &gain);
}

float CaptureGraph::getPlaybackGain() {
	checkSdkThread(Q_FUNC_INFO);
	float gain = 0.0f;
	if (mRunning && mWriter) sf_filter_call_method(mWriter, SF_PLAYBACK_GET_GAIN, &gain);
	return gain;
}

void CaptureGraph::setPlaybackGain(float gain) {
	checkSdkThread(Q_FUNC_INFO);
	if (mRunning && mWriter) sf_filter_call_method(mWriter, SF_PLAYBACK_SET_GAIN, &gain);
}

float CaptureGraph::getCaptureVolume() {
	checkSdkThread(Q_FUNC_INFO);
	if (!mMeter) return 0.0f;
	float levelDb = 0.0f;
	// A failed read counts as silence. Otherwise -10 dB gives 0.1 and -20 dB gives 0.01; the
	// divisor is 10 because this is a power ratio, unlike the card gains in the settings, which
	// use 20.
	if (sf_filter_call_method(mMeter, SF_VOLUME_GET_LEVEL_DB, &levelDb) != 0) return 0.0f;
	return std::pow(10.0f, levelDb / 10.0f);
}
