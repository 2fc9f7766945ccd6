#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace kvtest {

class SipLab;

// A real SIP phone of a test's own: Debian's baresip in the foreground, in a temporary folder, registered at the
// lab as one of its users (through the lab as outbound proxy, no DNS), sending a sine from its source and writing
// what it receives into WAV files (its sndfile module). Driven through ctrl_tcp (netstring-framed JSON on a
// loopback port): commands, and the events it sends on that one connection. Its console prints the messages it
// receives; its contacts are the addresses given (its messages go to the first), and it publishes its presence
// when asked to.
class Baresip {
public:
	struct Options {
		const char *user = "bob";
		const char *password = "";
		bool autoAnswer = true;
		int toneHz = 1000;
		// A WAV file as its source instead of the sine (baresip's aufile).
		QString sourceFile;
		QString codecs = QStringLiteral("pcmu,pcma,opus/48000/2");
		// More for its account line (";mediaenc=srtp-mand"), its configuration and its modules ("presence.so").
		QString accountParams;
		QString config;
		QStringList modules;
		// Its contacts (its messages go to the first), and whether it publishes its presence once registered.
		QStringList contacts = {};
		bool publishPresence = false;
		// Video in VP8 from its fake camera (a moving picture of that size), what it receives kept for snapshots.
		bool video = false;
		// With video: it sends back what it decodes (its video bridge) instead of its fake camera's still picture.
		bool videoEcho = false;
		QString videoSize = QStringLiteral("320x240");
		int videoFps = 15, videoKbps = 300;
		static Options of(const char *user, const char *password) {
			Options options;
			options.user = user;
			options.password = password;
			return options;
		}
	};
	Baresip(const SipLab &lab, Options options);
	~Baresip();
	// False, with the reason, when it cannot run or does not register in time.
	bool start(QString *why);
	void stop();
	QString aor() const;
	// Its process (-1 while it does not run).
	pid_t pid() const {
		return mPid;
	}

	// A command and its answer's data ("" when it failed; ok tells).
	QString command(const QString &command, const QString &params = {}, bool *ok = nullptr);
	// Whether an event of that type came (its "type"), since the start or the last clearEvents; reads what is
	// waiting first. The event is copied to *event.
	bool hasEvent(const QString &type, QJsonObject *event = nullptr);
	void clearEvents();
	QList<QJsonObject> events();

	// The samples of the last WAV file baresip wrote of what it received (its decoder's output), mono at its rate.
	std::vector<int16_t> received(int *rate = nullptr) const;
	// The files of what it received so far go: received() then reads the next call's only.
	void forgetReceived();
	QString log() const;
	// The last picture it decoded of the call's video, written as a PNG file at that path; false when it has none.
	bool snapshotReceived(const QString &path);
	// Whether it printed the message received from that address, as it prints them: `address: "text"`.
	bool printedMessage(const QString &from, const QString &text) const;

private:
	bool startOnce(QString *why);
	void pump();
	const SipLab &mLab;
	Options mOptions;
	QTemporaryDir mDir;
	pid_t mPid = -1;
	quint16 mSipPort = 0, mControlPort = 0;
	QTcpSocket mControl;
	QByteArray mBuffer;
	QList<QJsonObject> mEvents;
	QList<QJsonObject> mResponses;
	int mToken = 0;
	int mConsole = -1; // the writing end of its console's input: kept open, never written
};

} // namespace kvtest
