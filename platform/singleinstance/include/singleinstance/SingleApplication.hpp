#pragma once

// One running program per group; later starts hand their messages to the first one.
//
// Group and server name
//   The group is "kestrova-varno" (or $KV_SINGLE_INSTANCE_KEY, for tests), the user data, the application
//   version and the application file path (each left out with ExcludeAppVersion / ExcludeAppPath) and, in User
//   mode, the user (uid on Unix, domain\name on Windows). The server name is "kv-" followed by the first 32 hex
//   digits of the SHA-256 of that text. It never uses the application name, which is set after construction.
//   User mode keeps the lock file "<name>.lock" and the socket "<name>" in the user's runtime folder
//   (QStandardPaths::RuntimeLocation, or the temporary folder with "-<uid>" appended when there is none);
//   System mode keeps them in the temporary folder, open to every user.
//
// Primary and secondaries
//   Whoever holds the lock file is the primary and listens on the socket. A lock file that no live process of
//   this program holds (left by a process that died, empty or unreadable after a full disk, or naming a process
//   id now used by another program) is taken over by the next start, which logs it. So is one naming a live
//   process that cannot be identified (another user's, or one on another host) when nobody answers on the
//   socket. A secondary's instance id
//   is its process id, the primary's is 0.
//
// The primary's server
//   It serves at most MaxConnections connections at once: a new one pushes out the one idle the longest. A
//   connection in the middle of a frame, or that has not introduced itself, is dropped after IdleTimeout
//   without traffic; one that waits between frames after a good connection frame may stay (a secondary
//   blocking until the primary ends). Should the server stop listening, or its socket file vanish, it listens
//   again within WatchInterval. In User mode it first reads who is on the other side (the peer's credentials on
//   Unix, the pipe client's user on Windows): a connection from another user's process is closed before any of
//   its bytes is read, with one warning.
//
// Frames (big-endian, QDataStream version Qt_5_6), from a secondary to the primary:
//   qint64   length L of the connection frame, at most MaxConnectionFrameSize
//   L bytes  connection frame: QByteArray server name (Latin-1: quint32 length, bytes), qint8 type
//            (1 new instance, 2 secondary instance, 3 messages), quint32 instance id, and a quint16
//            qChecksum (ISO 3309) of everything before it in the frame
//   then for each message:
//   qint64   length N of the message, 0 to MaxMessageSize
//   N bytes  message
// The primary answers each frame with one byte 0x0A; the secondary waits for it before the next frame. The primary
// closes a connection whose frame is malformed, too long, for another server, of an unknown type or fails its
// checksum. A message whose sender hung up before its acknowledgement is not delivered: the sender has given up.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <memory>

class SingleApplication : public QApplication {
	Q_OBJECT
public:
	enum Mode {
		User = 1 << 0,
		System = 1 << 1,
		SecondaryNotification = 1 << 2,
		ExcludeAppVersion = 1 << 3,
		ExcludeAppPath = 1 << 4
	};
	Q_DECLARE_FLAGS(Options, Mode)

	enum SendMode { NonBlocking, BlockUntilPrimaryExit };

	// Longest frames the primary accepts; longer announcements close the connection before anything is read.
	// A message is one command line argument.
	static constexpr qint64 MaxConnectionFrameSize = 1024;
	static constexpr qint64 MaxMessageSize = 64 * 1024;
	static constexpr int MaxConnections = 16;
	static constexpr int IdleTimeout = 5000;
	static constexpr int WatchInterval = 1000;
	// What a negative timeout stands for: a hung primary must not hold a secondary forever.
	static constexpr int DefaultTimeout = 5000;

	// timeout bounds connecting to the primary (for messages and for the announcement). A secondary that is not
	// allowed ends the process with exit code 0, after announcing itself if SecondaryNotification is set.
	SingleApplication(int &argc, char *argv[], bool allowSecondary = false, Options options = Mode::User,
	                  int timeout = 1000, const QString &userData = {});
	~SingleApplication() override;

	bool isPrimary() const;
	bool isSecondary() const;
	// 0 for the primary, the process id for a secondary.
	quint32 instanceId() const;
	// The primary's process id as its lock file tells, 0 when unknown.
	qint64 primaryPid() const;

	QString serverName() const;
	QString socketPath() const;
	QString lockPath() const;

	// Where a group lives, as a process with these options and the current environment computes it.
	struct Location {
		QString serverName;
		QString socketPath;
		QString lockPath;
	};
	static Location locate(Options options, const QString &userData = {});

	// From a secondary whose primary did not take a message: becomes the primary when the lock file has been
	// left meanwhile (see above). Returns isPrimary().
	bool takeOver();

	// From a secondary: true once the primary acknowledged the message. The first call connects (bounded by the
	// constructor's timeout) and sends the connection frame; later calls reuse the connection. timeout bounds the
	// rest of the call; a negative one means DefaultTimeout. BlockUntilPrimaryExit then waits, without limit, for
	// the primary to close the connection.
	bool sendMessage(const QByteArray &message, int timeout = 100, SendMode sendMode = NonBlocking);

protected:
	// For a program that reads its command line first, so that help, version or a mistake end it before any
	// lock file or socket exists: the application object is made, and the role is decided at start().
	struct Deferred {};
	SingleApplication(Deferred, int &argc, char *argv[], bool allowSecondary, Options options, int timeout,
	                  const QString &userData);
	// Decides the role as the public constructor does. Once.
	void start();

signals:
	// In the primary, for secondaries that announce themselves.
	void instanceStarted();
	// In the primary, on the thread of the application object.
	void receivedMessage(quint32 instanceId, QByteArray message);

private:
	struct Private;
	std::unique_ptr<Private> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SingleApplication::Options)
