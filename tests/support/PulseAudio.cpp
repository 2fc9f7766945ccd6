/*
 * Runs a private PulseAudio server as a child process and moves sound in and out of it through the
 * command line tools pactl, parec and pacat. start() points PULSE_SERVER at a socket in the
 * temporary folder, and stop() gives the variable its former value back. Recordings and played
 * samples pass through raw files in that same folder. The tools are given no server address, so
 * start() must have succeeded before anything is recorded, played or added.
 */
#include "PulseAudio.hpp"
#include "Spawn.hpp"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <cstring>
#include <sys/wait.h>

namespace kvtest {

namespace {

QString readAll(const QString &path) {
	QFile file(path);
	return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

PulseAudio::PulseAudio() = default;

PulseAudio::~PulseAudio() {
	stop();
}

bool PulseAudio::runTool(const QStringList &arguments, QString *output) {
	const QString out = mDir.path() + "/tool.log";
	QFile::remove(out);
	const pid_t pid = spawnProgram(arguments.front(), arguments.mid(1), out);
	// 127 stands for a tool that was not started and keeps it out of the negative branch below,
	// which needs a real process id.
	const int status = pid > 0 ? waitForExit(pid, 20000) : 127;
	if (status < 0) stopProgram(pid, 2000);
	if (output) *output = readAll(out);
	return status == 0;
}

bool PulseAudio::start(QString *why) {
	// A second start() keeps the running server, its sinks and the saved PULSE_SERVER.
	if (mPid > 0) return true;
	if (!mDir.isValid() || !QFileInfo::exists("/usr/bin/pulseaudio") || !QFileInfo::exists("/usr/bin/pactl")) {
		if (why) *why = "pulseaudio and pulseaudio-utils are needed";
		return false;
	}
	const QString dir = mDir.path();
	const QString socket = dir + "/native";
	// The server keeps its state under HOME and XDG_RUNTIME_DIR: this process's private ones, and this folder.
	qputenv("XDG_RUNTIME_DIR", dir.toUtf8());
	mPreviousServer = qgetenv("PULSE_SERVER");
	qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
	// The order of the modules matters: each remap source names the monitor of the null sink
	// loaded just before it, which must exist by then. With -n no default script is read, so these
	// are the only modules asked for.
	const QStringList arguments{
	    "-n",
	    "--daemonize=no",
	    "--system=false",
	    "--exit-idle-time=-1",
	    "--disallow-exit",
	    "--use-pid-file=no",
	    "--disable-shm=yes",
	    "--log-target=stderr",
	    "-L",
	    "module-native-protocol-unix socket=" + socket + " auth-anonymous=1",
	    "-L",
	    QString("module-null-sink sink_name=%1 rate=48000").arg(Speaker),
	    "-L",
	    QString("module-remap-source master=%1.monitor source_name=%2").arg(Speaker, SpeakerProbe),
	    "-L",
	    QString("module-null-sink sink_name=%1 rate=48000").arg(MicrophoneFeed),
	    "-L",
	    QString("module-remap-source master=%1.monitor source_name=%2").arg(MicrophoneFeed, Microphone)};
	mPid = spawnProgram("/usr/bin/pulseaudio", arguments, dir + "/pulseaudio.log");
	if (mPid <= 0) {
		if (why) *why = "pulseaudio did not start";
		return false;
	}
	// Ready once it answers a client.
	const QDeadlineTimer deadline(20000);
	while (!deadline.hasExpired()) {
		// Anything but 0 means that the child is no longer running, so the wait ends at once
		// instead of after 20 s.
		if (::waitpid(mPid, nullptr, WNOHANG) != 0) break;
		// The socket is looked for first, which spares a pactl process on each round before the
		// server has made it.
		if (QFileInfo::exists(socket) && runTool({"/usr/bin/pactl", "info"})) return true;
		QThread::msleep(20);
	}
	if (why) *why = "pulseaudio did not answer: " + readAll(dir + "/pulseaudio.log");
	stop();
	return false;
}

// The player goes before the server it plays to. Both ids are reset, so the destructor may call
// this again after a test did.
void PulseAudio::stop() {
	if (mPlayer > 0) stopProgram(mPlayer, 5000);
	mPlayer = -1;
	if (mPid <= 0) return;
	stopProgram(mPid, 5000);
	mPid = -1;
	// qgetenv() gives an empty value for an unset variable too, so an empty one ends up unset.
	if (mPreviousServer.isEmpty()) qunsetenv("PULSE_SERVER");
	else qputenv("PULSE_SERVER", mPreviousServer);
}

bool PulseAudio::addSink(const QString &name) {
	return runTool({"/usr/bin/pactl", "load-module", "module-null-sink", "sink_name=" + name});
}

std::vector<int16_t> PulseAudio::record(const QString &source, uint32_t rate, size_t samples, int boundMs) {
	// A new number for each recording, so the size checked below is never that of an earlier one.
	const QString file = mDir.path() + QString("/recording-%1.raw").arg(++mRecordings);
	const pid_t pid = spawnProgram("/usr/bin/parec",
	                               {"--raw", "--format=s16le", "--channels=1", QString("--rate=%1").arg(rate),
	                                "--latency-msec=20", "-d", source, file},
	                               mDir.path() + "/parec.log");
	if (pid <= 0) return {};
	const QDeadlineTimer deadline(boundMs);
	// Two bytes a sample: 48000 samples are 96000 bytes, one second at a rate of 48000.
	while (!deadline.hasExpired() && QFileInfo(file).size() < qint64(samples * 2))
		QThread::msleep(20);
	stopProgram(pid, 5000);
	QFile in(file);
	if (!in.open(QIODevice::ReadOnly)) return {};
	const QByteArray bytes = in.readAll();
	// parec may have written more than was asked before it stopped, or less when the time ran out:
	// the smaller count wins, and an odd last byte is dropped.
	std::vector<int16_t> out(std::min(samples, size_t(bytes.size() / 2)));
	std::memcpy(out.data(), bytes.constData(), out.size() * 2);
	return out;
}

bool PulseAudio::play(const QString &sink, uint32_t rate, const std::vector<int16_t> &samples) {
	// The file below is reused, so the earlier player must be gone before it is overwritten.
	if (mPlayer > 0) stopProgram(mPlayer, 5000);
	const QString file = mDir.path() + "/play.raw";
	QFile out(file);
	if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
	out.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size() * 2));
	out.close();
	mPlayer = spawnProgram("/usr/bin/pacat",
	                       {"--playback", "--raw", "--format=s16le", "--channels=1", QString("--rate=%1").arg(rate),
	                        "--latency-msec=20", "-d", sink, file},
	                       mDir.path() + "/pacat.log");
	// True says that pacat was started, not that the samples have been heard.
	return mPlayer > 0;
}

} // namespace kvtest
