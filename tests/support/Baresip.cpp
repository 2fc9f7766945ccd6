/*
 * Writes a configuration folder for a baresip process, runs it, and talks to it over a control
 * socket. A start counts as done only once the socket is connected and "reginfo" answers with
 * "OK"; otherwise the process is stopped and the end of its log becomes the reason. Whatever
 * arrives on the socket passes through pump(), which sorts it into events and answers, so an event
 * that comes while a command waits is kept for hasEvent(). Audio, snapshots and printed messages
 * are read from files instead.
 */
#include "Baresip.hpp"
#include "SipLab.hpp"
#include "Spawn.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

namespace {

// A short write counts as a failure too, since the written count must equal the whole size.
bool writeFile(const QString &path, const QByteArray &data) {
	QFile file(path);
	return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

// The lab is held by reference and asked for its port at each start, so it must outlive this
// object.
Baresip::Baresip(const SipLab &lab, Options options) : mLab(lab), mOptions(std::move(options)) {
}

Baresip::~Baresip() {
	stop();
}

QString Baresip::aor() const {
	return QStringLiteral("sip:%1@%2").arg(mOptions.user, SipLab::Domain);
}

bool Baresip::start(QString *why) {
	// Its ports are found free here and bound by baresip a moment later: another program of the run may take one
	// in between ("Address already in use"); it is started again on other ports.
	for (int attempt = 0; attempt < 3; ++attempt) {
		if (startOnce(why)) return true;
		// The reason is read back here, so why must point to a string. It ends with the log's last
		// 3000 characters, where the bind error is looked for; other failures are not retried.
		if (!why->contains(QLatin1String("Address already in use"))) return false;
		// With the old log gone, the next attempt is not judged by this one's error.
		QFile::remove(mDir.path() + "/baresip.log");
	}
	return false;
}

bool Baresip::startOnce(QString *why) {
	if (mPid > 0) return true;
	if (!QFileInfo("/usr/bin/baresip").isExecutable()) {
		*why = "baresip is missing (package baresip-core)";
		return false;
	}
	mSipPort = freeLoopbackPort(true);
	mControlPort = freeLoopbackPort(true, mSipPort);
	const QString dir = mDir.path();
	QDir().mkpath(dir + "/sound");
	// Its sine is made at 48 kHz in stereo only.
	const QString source = mOptions.sourceFile.isEmpty()
	                           ? QStringLiteral("audio_source ausine,%1\nausrc_srate 48000\nausrc_channels 2\n")
	                                 .arg(mOptions.toneHz)
	                           : QStringLiteral("audio_source aufile,%1\n").arg(mOptions.sourceFile);
	QString modules;
	for (const auto &module : mOptions.modules)
		modules += "module " + module + "\n";
	// Its fake camera sends a moving picture; its fake display takes what it decodes, the snapshot filter keeps it.
	const QString camera = mOptions.videoEcho
	                           ? QStringLiteral("video_source vidbridge,echo\nvideo_display vidbridge,echo\n"
	                                            "module vidbridge.so\n")
	                           : QStringLiteral("video_source fakevideo,nil\nvideo_display fakevideo,nil\n"
	                                            "module fakevideo.so\n");
	// The rate option is in kilobits and the configuration line in bits: 300 becomes 300000.
	const QString video = mOptions.video ? camera + QStringLiteral("video_size %1\nvideo_fps %2\nvideo_bitrate %3\n"
	                                                               "module vp8.so\nmodule snapshot.so\n")
	                                           .arg(mOptions.videoSize)
	                                           .arg(mOptions.videoFps)
	                                           .arg(mOptions.videoKbps * 1000)
	                                     : QString();
	// Each arg() chain fills only the literal right before it, so %1 is the SIP port in the first
	// block and the folder in the second. The caller's extra configuration is appended after the
	// substitutions, so a percent sign in it stays as it is.
	const QByteArray config = (QStringLiteral("module_path /usr/lib/baresip/modules\n"
	                                          "sip_listen 127.0.0.1:%1\n"
	                                          "net_interface 127.0.0.1\n"
	                                          "dns_server 127.0.0.1:53\n"
	                                          "audio_player aubridge,nil\n")
	                               .arg(mSipPort) +
	                           source +
	                           QStringLiteral("snd_path %1/sound\n"
	                                          "ctrl_tcp_listen 127.0.0.1:%2\n"
	                                          "module stdio.so\nmodule g711.so\nmodule opus.so\nmodule aubridge.so\n"
	                                          "module ausine.so\nmodule aufile.so\nmodule sndfile.so\n"
	                                          "module menu.so\n")
	                               .arg(dir)
	                               .arg(mControlPort) +
	                           modules + video + "module_app account.so\nmodule_app contact.so\nmodule_app ctrl_tcp.so\n" +
	                           // It publishes once registered (pubint); the module comes after the accounts.
	                           (mOptions.publishPresence ? "module_app presence.so\n" : "") + mOptions.config + "\n")
	                              .toUtf8();
	// The arg() calls take the lowest markers left: %1 to %3, then the port as %4, then %5 to %8.
	// %7 and %8 follow the codec list directly, so extra account parameters must bring their own
	// leading semicolon.
	const QByteArray account =
	    QStringLiteral("<sip:%1@%2>;auth_user=%1;auth_pass=%3;outbound=\"sip:127.0.0.1:%4;transport=udp\";"
	                   "answermode=%5;regint=600;audio_codecs=%6%7%8\n")
	        .arg(mOptions.user, SipLab::Domain, mOptions.password)
	        .arg(mLab.port())
	        .arg(mOptions.autoAnswer ? "auto" : "manual", mOptions.codecs,
	             mOptions.accountParams + (mOptions.publishPresence ? ";pubint=600" : ""),
	             mOptions.video ? ";video_codecs=vp8" : "")
	        .toUtf8();
	QByteArray contacts;
	for (const auto &contact : mOptions.contacts)
		contacts += "<" + contact.toUtf8() + ">\n";
	if (!writeFile(dir + "/config", config) || !writeFile(dir + "/accounts", account) ||
	    !writeFile(dir + "/contacts", contacts)) {
		*why = "baresip's files cannot be written";
		return false;
	}
	// Its console (which prints the messages) watches its input: a pipe, as a terminal would be.
	int console[2];
	// Close-on-exec keeps these descriptors out of other programs the test runs; a stray copy of
	// the writing end would hold the console open after stop().
	if (::pipe2(console, O_CLOEXEC) != 0) {
		*why = "no pipe for baresip's console";
		return false;
	}
	// It ends with the thread that starts it (the test's): a test that dies would leave it spinning on its console's
	// closed pipe, a whole core each.
	mPid = spawnProgram("/usr/bin/setpriv", {"--pdeathsig", "TERM", "--", "/usr/bin/baresip", "-f", dir},
	                    dir + "/baresip.log", console[0]);
	::close(console[0]);
	// Stored before the pid is checked, so that stop() closes it even when the spawn failed.
	mConsole = console[1];
	if (mPid <= 0) {
		*why = "baresip cannot be started";
		return false;
	}
	// Its control port first, then its registration: polled, the event often comes before anyone listens.
	const QDeadlineTimer deadline(60000);
	while (!deadline.hasExpired() && mControl.state() != QAbstractSocket::ConnectedState) {
		// Zero means the child still runs. Anything else ends the wait at once instead of using up
		// the 60 seconds, which both loops share.
		if (::waitpid(mPid, nullptr, WNOHANG) != 0) break;
		mControl.connectToHost(QHostAddress::LocalHost, mControlPort);
		if (!mControl.waitForConnected(200)) {
			// Puts the socket back to unconnected, so that the next pass can call connectToHost()
			// again.
			mControl.abort();
			QThread::msleep(20);
		}
	}
	while (!deadline.hasExpired() && mControl.state() == QAbstractSocket::ConnectedState) {
		if (command("reginfo").contains("OK")) return true;
		QThread::msleep(50);
	}
	*why = "baresip did not register: " + log().right(3000);
	// Comes after the log is read. It also resets mPid, without which the next startOnce() would
	// return true at its first line.
	stop();
	return false;
}

// Can be called repeatedly, and before any start: the socket and the pipe are released first, then
// it returns if there is no process. Events already parsed stay readable.
void Baresip::stop() {
	mControl.abort();
	if (mConsole >= 0) ::close(mConsole);
	mConsole = -1;
	if (mPid <= 0) return;
	// It may not end on SIGTERM with something pending: SIGKILL after a bound.
	stopProgram(mPid, 3000);
	mPid = -1;
}

// Takes what the socket has at hand without waiting; an incomplete frame stays in mBuffer for the
// next call.
void Baresip::pump() {
	if (mControl.state() != QAbstractSocket::ConnectedState) return;
	mBuffer += mControl.readAll();
	for (;;) {
		const int colon = int(mBuffer.indexOf(':'));
		if (colon <= 0) return;
		bool number = false;
		const int length = mBuffer.left(colon).toInt(&number);
		// Without a valid length the next frame's start cannot be found, so everything buffered is
		// dropped.
		if (!number || length < 0) {
			mBuffer.clear();
			return;
		}
		// A frame is length, colon, body, comma. For "5:hello," the colon is at 1, so 1 + 1 + 5 +
		// 1 = 8 bytes must be there.
		if (mBuffer.size() < colon + 1 + length + 1) return;
		// A body that is not a JSON object gives an empty one; it lands among the answers, where
		// its missing token matches no command.
		const QJsonObject message = QJsonDocument::fromJson(mBuffer.mid(colon + 1, length)).object();
		mBuffer.remove(0, colon + 1 + length + 1);
		if (message.value("event").toBool()) mEvents << message;
		else mResponses << message;
	}
}

// Blocks for up to 20 seconds. An empty result may be a timeout, a refusal or an answer without
// data; ok is true only if the answer says so.
QString Baresip::command(const QString &name, const QString &params, bool *ok) {
	if (ok) *ok = false;
	// A fresh token per command: a late answer to one that timed out is never taken for the answer
	// to a later one.
	const QString token = QString::number(++mToken);
	const QByteArray body = QJsonDocument(QJsonObject{{"command", name}, {"params", params}, {"token", token}})
	                            .toJson(QJsonDocument::Compact);
	mControl.write(QByteArray::number(body.size()) + ":" + body + ",");
	mControl.flush();
	const QDeadlineTimer deadline(20000);
	while (!deadline.hasExpired()) {
		pump();
		for (int i = 0; i < mResponses.size(); ++i)
			if (mResponses[i].value("token").toString() == token) {
				const QJsonObject answer = mResponses.takeAt(i);
				if (ok) *ok = answer.value("ok").toBool();
				return answer.value("data").toString();
			}
		// Lets the socket send and receive without a running event loop.
		mControl.waitForReadyRead(50);
	}
	return {};
}

// Gives the oldest match and leaves it in the list, so the same event is found again until
// clearEvents().
bool Baresip::hasEvent(const QString &type, QJsonObject *event) {
	mControl.waitForReadyRead(10);
	pump();
	for (const auto &e : mEvents)
		if (e.value("type").toString() == type) {
			if (event) *event = e;
			return true;
		}
	return false;
}

void Baresip::clearEvents() {
	// Events already waiting in the socket are parsed first, so that they are cleared too.
	pump();
	mEvents.clear();
}

QList<QJsonObject> Baresip::events() {
	pump();
	return mEvents;
}

void Baresip::forgetReceived() {
	QDirIterator it(mDir.path() + "/sound", {"*.wav"}, QDir::Files);
	while (it.hasNext())
		QFile::remove(it.next());
}

std::vector<int16_t> Baresip::received(int *rate) const {
	// The newest file of what it decoded.
	QFileInfo newest;
	QDirIterator it(mDir.path() + "/sound", {"*.wav"}, QDir::Files);
	while (it.hasNext()) {
		const QFileInfo info(it.next());
		if (!info.fileName().contains("dec")) continue;
		// The default QFileInfo does not exist, so the first match is always taken.
		if (!newest.exists() || info.lastModified() > newest.lastModified()) newest = info;
	}
	QFile file(newest.filePath());
	// With no recording the path is empty and the open fails: no samples, and *rate is left
	// untouched.
	if (!file.open(QIODevice::ReadOnly)) return {};
	const QByteArray data = file.readAll();
	// RIFF: the "fmt " chunk's rate and channels, then the "data" chunk (baresip may not have closed it).
	qsizetype pos = 12;
	int channels = 1;
	std::vector<int16_t> samples;
	while (pos + 8 <= data.size()) {
		const QByteArray id = data.mid(pos, 4);
		uint32_t size = 0;
		std::memcpy(&size, data.constData() + pos + 4, 4);
		pos += 8;
		if (id == "fmt " && pos + 16 <= data.size()) {
			uint16_t ch = 1;
			uint32_t sampleRate = 0;
			std::memcpy(&ch, data.constData() + pos + 2, 2);
			std::memcpy(&sampleRate, data.constData() + pos + 4, 4);
			// At least 1, as it is the step of the sample loop below.
			channels = std::max<int>(1, ch);
			if (rate) *rate = int(sampleRate);
		} else if (id == "data") {
			const qsizetype bytes = std::min<qsizetype>(data.size() - pos, size ? qsizetype(size) : data.size());
			// A size of 0 or 0xffffffff is taken as not filled in yet, and the rest of the file is
			// used; other sizes are capped at what is there. Halving turns bytes into 16-bit
			// samples.
			const qsizetype count = (size == 0 || size == 0xffffffffu ? data.size() - pos : bytes) / 2;
			// Keeps the first channel of each whole frame: with 2 channels and 7 samples it takes
			// 0, 2 and 4, and leaves the incomplete frame at 6.
			for (qsizetype i = 0; i + channels - 1 < count; i += channels) {
				int16_t s;
				std::memcpy(&s, data.constData() + pos + i * 2, 2);
				samples.push_back(s);
			}
			return samples;
		}
		// Chunks are padded to an even length: a size of 5 moves on by 6.
		pos += size + (size & 1);
	}
	return samples;
}

bool Baresip::snapshotReceived(const QString &path) {
	// An older picture at that path would otherwise pass for the new one.
	QFile::remove(path);
	bool ok = false;
	command("snapshot_recv", path, &ok);
	// Written by its display's next frame.
	const QDeadlineTimer deadline(5000);
	// The QFileInfo is made anew on each pass, so the size is not a cached one. A refused command
	// skips the wait.
	while (ok && !deadline.hasExpired() && !QFileInfo(path).size())
		QThread::msleep(50);
	return ok && QFileInfo(path).size() > 0;
}

bool Baresip::printedMessage(const QString &from, const QString &text) const {
	// Searches the whole log, so a message printed earlier in the same run matches as well.
	return log().contains(QStringLiteral("%1: \"%2\"").arg(from, text));
}

QString Baresip::log() const {
	QFile file(mDir.path() + "/baresip.log");
	return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace kvtest
