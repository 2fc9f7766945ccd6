#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace kvtest {

// A sound server of a test's own, as the machine's sound devices: Debian's PulseAudio in the foreground, in a
// temporary folder, reached through a socket there (this process's PULSE_SERVER points at it while it exists, so
// it must be made before the SDK layer first lists the devices). It has no hardware:
// - Speaker, a null sink: the program plays to it; SpeakerProbe, a source fed by its monitor, hears what it
//   played (Qt Multimedia lists no monitor sources, so the probe stands for it);
// - Microphone, a source fed by the monitor of a null sink of its own (MicrophoneFeed): what a test plays there
//   is what the program captures.
class PulseAudio {
public:
	static constexpr const char *Speaker = "kv_speaker";
	static constexpr const char *SpeakerProbe = "kv_speaker_probe";
	static constexpr const char *MicrophoneFeed = "kv_microphone_feed";
	static constexpr const char *Microphone = "kv_microphone";

	PulseAudio();
	~PulseAudio();
	// False, with the reason, when the server cannot run.
	bool start(QString *why);
	void stop();

	// Records a source (mono 16-bit at the rate) until it holds that many samples, within the bound; fewer on
	// failure. Through parec, beside whatever the test runs.
	std::vector<int16_t> record(const QString &source, uint32_t rate, size_t samples, int boundMs = 20000);
	// Plays mono 16-bit samples at the rate to a sink, through pacat; returns at once (the playing program is
	// stopped with the server, or by the next play).
	bool play(const QString &sink, uint32_t rate, const std::vector<int16_t> &samples);

	// A null sink more, as a device plugged in.
	bool addSink(const QString &name);

private:
	bool runTool(const QStringList &arguments, QString *output = nullptr);
	QTemporaryDir mDir;
	pid_t mPid = -1;
	pid_t mPlayer = -1;
	QByteArray mPreviousServer;
	int mRecordings = 0;
};

} // namespace kvtest
