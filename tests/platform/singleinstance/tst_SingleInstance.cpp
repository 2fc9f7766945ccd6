/*
 * Checks how several starts of one program find each other, elect a primary and pass messages to
 * it over a local socket. The test executable starts itself again as ChildSingleInstance, which
 * takes its orders from environment variables and prints one line per event; Start keeps that
 * output and the tests poll it. Other tests stay in this process and write raw bytes to mApp, a
 * primary of its own group, or play the primary themselves against a child. Groups are told apart
 * by KV_SINGLE_INSTANCE_KEY. initTestCase has to run first, since children inherit the temporary
 * runtime folder and the default group it puts into the environment.
 */
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "singleinstance/SingleApplication.hpp"

namespace {

// What the program passes: User | ExcludeAppVersion | ExcludeAppPath.
constexpr int kProgramOptions = 25;
// Ceiling for anything a child process does; sanitizer builds start slowly.
constexpr int kWait = 15000;
// The id that hand-written connection frames claim; rawClients checks that the primary reports it
// unchanged with every message.
constexpr quint32 kRawId = 77;
// A sanitized build runs several times slower, and its allocator keeps freed memory aside: its peaks say nothing.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSlowDown = 5;
// False leaves out the two peak memory checks; the rest of those tests still runs.
constexpr bool kPeaksTell = false;
#else
// Multiplies the time allowed for a hand-over in crowdOfIdleConnections: 3000 ms here, 15000 ms in
// a sanitized build.
constexpr int kSlowDown = 1;
constexpr bool kPeaksTell = true;
#endif

// QApplication keeps references to these.
int gArgc = 1;
// A writable array, because argv is made of char * and a string literal may not be written to.
char gName[] = "tst_platform";
char *gArgv[] = {gName, nullptr};

// Writes all eight bytes, then keeps the last size of them: 3 in four bytes is 00 00 00 03, and -1
// in eight is eight times ff. A value too large for size loses its high bytes without notice.
QByteArray bigEndian(qint64 value, int size) {
	QByteArray bytes(8, Qt::Uninitialized);
	qToBigEndian<qint64>(value, bytes.data());
	return bytes.right(size);
}

// The length counts the frame alone, not its own eight bytes, so an empty message travels as eight
// zero bytes.
QByteArray lengthPrefixed(const QByteArray &frame) {
	return bigEndian(frame.size(), 8) + frame;
}

// Written out field by field rather than with QDataStream, so a shared mistake cannot hide.
QByteArray connectionFrame(const QByteArray &name, int type, quint32 id, quint16 checksumFlip = 0,
                           qint64 nameLength = -1) {
	// Four bytes of name length, the name, one byte of type, four of id. With a name of 10 bytes
	// the body has 19; the checksum makes 21 and the outer length 29. A nameLength of 0 or more
	// replaces the stated length only, and the checksum is taken afterwards, so such a frame is
	// wrong in that one field.
	const QByteArray body = bigEndian(nameLength < 0 ? name.size() : nameLength, 4) + name + char(type) +
	                        bigEndian(id, 4);
	// Any bit set in checksumFlip makes the checksum disagree with the body; 0 leaves it right.
	return lengthPrefixed(body + bigEndian(quint16(qChecksum(body) ^ checksumFlip), 2));
}

// Hex holds no comma, so the child can split the list again. The leading x marks a message that is
// empty: {"a", ""} becomes "x61,x", and the child cuts off the first character of each item.
QString sendEnv(const QByteArrayList &messages) {
	QStringList items;
	for (const QByteArray &message : messages)
		items << "x" + QString::fromLatin1(message.toHex());
	return "KV_SI_SEND=" + items.join(',');
}

// Standard output is a pipe here and would be buffered in blocks. Without the flush a line could
// stay in the child while the test waits for it.
void print(const QByteArray &line) {
	std::fputs(line.constData(), stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);
}

// A connection made without Qt, so that thousands of them cost only their descriptors; -1 when refused.
int rawConnect(const QString &path, bool blocking = true) {
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	const QByteArray name = QFile::encodeName(path);
	// The name must leave at least one byte free: the zero that ends it comes from the cleared
	// structure, as the copy brings none.
	if (size_t(name.size()) >= sizeof address.sun_path) return -1;
	std::copy(name.begin(), name.end(), address.sun_path);
	const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
	if (fd < 0) return -1;
	// A blocking socket waits here while the listener's queue is full; a non-blocking one fails at
	// once and counts as refused.
	if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
		::close(fd);
		return -1;
	}
	return fd;
}

// What the kernel tells of a process: "VmRSS", "VmHWM" (the peak) ..., in kB.
qint64 statusKb(qint64 pid, const QByteArray &field) {
	// Gives -1 when the process is gone or has no such field.
	QFile status(QStringLiteral("/proc/%1/status").arg(pid));
	if (!status.open(QIODevice::ReadOnly)) return -1;
	// A line such as "VmHWM:    1234 kB" is cut after the colon and trimmed, and its first word
	// gives 1234.
	for (const QByteArray &line : status.readAll().split('\n'))
		if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
	return -1;
}

// "key=value" out of a line of space-separated words.
QString value(const QString &line, const QString &key) {
	// The '=' is part of the match: in "role primary id=0 primary=42" the key "primary" skips the
	// bare word and gives 42. A value ends at the first space, so the paths in the role line must
	// not contain one.
	for (const QString &word : line.split(' '))
		if (word.startsWith(key + '=')) return word.mid(key.size() + 1);
	return {};
}

// Counts from 0; an index past the end gives an empty string, so a comparison with it fails in the
// ordinary way.
QString word(const QString &line, int index) {
	return line.section(' ', index, index);
}

// The test executable started as ChildSingleInstance.
class Start {
public:
	explicit Start(const QStringList &env) {
		// Taken when the child starts, so it includes what initTestCase has set. A child that is
		// given no group therefore joins the group of mApp.
		QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
		environment.insert("KV_TEST_CHILD", "1");
		environment.insert("QT_QPA_PLATFORM", "offscreen");
		// Cuts at the first '=' only, so a value may contain more of them. An entry replaces an
		// inherited variable of the same name.
		for (const QString &entry : env)
			environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
		mProcess.setProcessEnvironment(environment);
		// Sanitizer reports and warnings of the child belong in the test's log.
		mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
		// applicationFilePath needs an application object, so mApp must exist before any child is
		// started.
		mProcess.start(QCoreApplication::applicationFilePath(), {"ChildSingleInstance", "-silent"});
		// Kept aside because QProcess reports 0 once the process has ended, while tests still
		// compare the id after ends(). It stays 0 when the start failed.
		if (mProcess.waitForStarted(kWait)) mPid = mProcess.processId();
	}
	// A test that fails halfway leaves its children to this: closing their input lets a holding
	// child quit, and one that does not end within 5 seconds, for instance because it is stopped,
	// is killed.
	~Start() {
		if (mProcess.state() == QProcess::NotRunning) return;
		mProcess.closeWriteChannel();
		if (!mProcess.waitForFinished(5000)) {
			mProcess.kill();
			mProcess.waitForFinished();
		}
	}

	qint64 pid() const {
		return mPid;
	}
	// Reading takes the output out of QProcess, so mOut gathers everything and is searched from
	// the start on each call. Asking for one kind of line thus never loses another. The first word
	// must match whole.
	QStringList lines(const QString &first) {
		mOut += QString::fromUtf8(mProcess.readAllStandardOutput());
		QStringList found;
		for (const QString &line : mOut.split('\n'))
			if (word(line, 0) == first) found << line;
		return found;
	}
	// The first such line, or an empty string when there is none yet.
	QString line(const QString &first) {
		return lines(first).value(0);
	}
	bool has(const QString &first) {
		return !lines(first).isEmpty();
	}
	bool finished() const {
		return mProcess.state() == QProcess::NotRunning;
	}
	// A crash or a kill gives -1, so it cannot pass for a clean end with code 0.
	int exitCode() const {
		return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
	}
	// Closes its standard input (which ends a holding child) and waits for a clean end.
	bool ends() {
		// qWaitFor keeps this process's event loop running, which a plain waitForFinished would
		// not do for mApp. A child that sends to mApp needs that loop for its acknowledgement
		// before it can end.
		mProcess.closeWriteChannel();
		return QTest::qWaitFor([this]() { return finished(); }, kWait) && exitCode() == 0;
	}
	void kill() {
		mProcess.kill();
	}
	// The newline ends the command: the child acts on whole lines only.
	void write(const QByteArray &line) {
		mProcess.write(line + '\n');
		mProcess.waitForBytesWritten(kWait);
	}

private:
	QProcess mProcess;
	QString mOut;
	qint64 mPid = 0;
};

} // namespace

// A start of the program as the environment describes it, reporting one line per event on standard output:
//   KV_SINGLE_INSTANCE_KEY  the group
//   KV_SI_ALLOW             0 refuses to run as a secondary (default 1)
//   KV_SI_OPTIONS           the options (default the program's)
//   KV_SI_SEND              messages to send, "x<hex>" each, comma separated
//   KV_SI_TIMEOUT           timeout of each send (default -1)
//   KV_SI_BLOCK             send until the primary ends
//   KV_SI_HOLD              keep running until standard input closes; the lines "fill" and "free" take and give
//                           back every free descriptor
//   KV_SI_WAIT              read one line from standard input before sending
//   KV_SI_TAKEOVER          after a failed send, try to become the primary
//   KV_SI_NOFILE            the descriptor limit
//   KV_SI_FLOOD             connections to open to the primary and keep, idle, until standard input closes
// Every Qt message is printed too, as "log <text>".
class ChildSingleInstance : public QObject {
	Q_OBJECT
	std::vector<int> mTaken;

	void fill() {
		// Opens until the descriptor limit refuses one more, after which the server has none left
		// to accept a connection with. Standard output is already open, so the report still gets
		// out.
		for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
			mTaken.push_back(fd);
		print("filled n=" + QByteArray::number(qsizetype(mTaken.size())));
	}
	// Prints "freed" even when nothing was taken, as happens on the way out of a plain holding
	// child.
	void release() {
		for (int fd : mTaken)
			::close(fd);
		mTaken.clear();
		print("freed");
	}

private slots:
	void run() {
		// Installed before the application object is built, since leftOverLockIsTakenOver looks
		// for what is logged while the child becomes the primary.
		qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
			print("log " + text.toUtf8());
		});
		if (qEnvironmentVariableIsSet("KV_SI_NOFILE")) {
			const rlim_t limit = rlim_t(qEnvironmentVariableIntValue("KV_SI_NOFILE"));
			rlimit current{};
			::getrlimit(RLIMIT_NOFILE, &current);
			// Lowers the soft limit and passes the hard one back as read. It is done before the
			// server exists, so that it lives under the limit from its start.
			current.rlim_cur = limit;
			if (::setrlimit(RLIMIT_NOFILE, &current) != 0) print("nofile failed");
		}
		const bool allow = qEnvironmentVariable("KV_SI_ALLOW", "1") == "1";
		bool set = false;
		int options = qEnvironmentVariableIntValue("KV_SI_OPTIONS", &set);
		if (!set) options = kProgramOptions;
		// With KV_SI_ALLOW=0 and a primary already there, the process ends inside this
		// constructor: no role line is printed and nothing below runs.
		SingleApplication app(gArgc, gArgv, allow, SingleApplication::Options::fromInt(options), 1000);
		// Tests read the role by its position, as word 1, and the rest by key. The three strings
		// go into one arg call, so that a '%' followed by a digit inside a path is not taken for a
		// place to fill.
		print(QString("role %1 id=%2 primary=%3 server=%4 socket=%5 lock=%6")
		          .arg(app.isPrimary() ? "primary" : "secondary")
		          .arg(app.instanceId())
		          .arg(app.primaryPid())
		          .arg(app.serverName(), app.socketPath(), app.lockPath())
		          .toUtf8());
		connect(&app, &SingleApplication::receivedMessage, &app, [](quint32 id, const QByteArray &message) {
			print("received " + QByteArray::number(id) + " x" + message.toHex());
		});
		connect(&app, &SingleApplication::instanceStarted, &app, []() { print("started"); });

		int timeout = qEnvironmentVariableIntValue("KV_SI_TIMEOUT", &set);
		if (!set) timeout = -1;
		// Reads byte by byte without buffering, so lines after the first stay in the pipe for the
		// notifier below. The end of input releases it too.
		if (qEnvironmentVariableIsSet("KV_SI_WAIT")) {
			char byte = 0;
			while (::read(0, &byte, 1) == 1 && byte != '\n') {
			}
		}
		if (qEnvironmentVariableIsSet("KV_SI_SEND")) {
			bool failed = false;
			for (const QByteArray &item : qgetenv("KV_SI_SEND").split(',')) {
				QElapsedTimer clock;
				clock.start();
				// mid(1) drops the x that sendEnv put in front; what is left is empty for an empty
				// message.
				const bool sent = app.sendMessage(QByteArray::fromHex(item.mid(1)), timeout,
				                                  qEnvironmentVariableIsSet("KV_SI_BLOCK")
				                                      ? SingleApplication::BlockUntilPrimaryExit
				                                      : SingleApplication::NonBlocking);
				print("sent " + QByteArray::number(sent) + " ms=" + QByteArray::number(clock.elapsed()));
				// One failed send out of several is enough to try the take-over below.
				failed = failed || !sent;
			}
			// The result of takeOver and the role afterwards are printed separately, so that a
			// test can see whether they agree.
			if (failed && qEnvironmentVariableIsSet("KV_SI_TAKEOVER")) {
				const bool tookOver = app.takeOver();
				print("takeover " + QByteArray::number(tookOver) + " primary=" + QByteArray::number(app.isPrimary()));
			}
		}

		std::vector<int> flood;
		if (qEnvironmentVariableIsSet("KV_SI_FLOOD")) {
			const int count = qEnvironmentVariableIntValue("KV_SI_FLOOD");
			for (int i = 0; i < count; ++i) {
				const int fd = rawConnect(app.socketPath());
				// The first refusal ends the flood; the count printed below tells the test how
				// many connections are really open.
				if (fd < 0) break;
				flood.push_back(fd);
			}
			print("flooded n=" + QByteArray::number(qsizetype(flood.size())));
			char byte = 0;
			// Holds the connections without an event loop; what is read is ignored and only the
			// end of the input counts.
			while (::read(0, &byte, 1) > 0) {
			}
			for (int fd : flood)
				::close(fd);
		}

		if (qEnvironmentVariableIsSet("KV_SI_HOLD")) {
			// Reads descriptor 0 directly, so that no library buffer can hide input from the
			// notifier.
			QSocketNotifier input(0, QSocketNotifier::Read);
			QByteArray pending;
			connect(&input, &QSocketNotifier::activated, &app, [&]() {
				char buffer[64];
				const auto size = ::read(0, buffer, sizeof buffer);
				// Zero means that the test closed the pipe through ends() or the destructor: the
				// holding child quits and exits normally.
				if (size <= 0) return app.quit();
				pending.append(buffer, size);
				// A read may bring part of a line or several. After "fill\nfr" the first command
				// runs and "fr" waits for the rest.
				for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
					const QByteArray line = pending.left(end);
					if (line == "fill") fill();
					else if (line == "free") release();
				}
			});
			// Comes after the role line and after any send or take-over, so a test that has seen
			// "ready" can read those lines at once.
			print("ready");
			app.exec();
			release();
		}
	}
};

// Tests that kill, freeze or starve a primary start one as a child in a group of its own. Tests
// that need exact bytes, signals or socket states use mApp and share it, so each sets up its own
// spy and must leave mApp able to serve the next.
class SingleInstanceTest : public QObject {
	Q_OBJECT
	QTemporaryDir mRuntime;
	std::unique_ptr<SingleApplication> mApp; // the primary of this process's own group
	int mGroups = 0;

	// Returns the whole "KEY=value" entry, ready for the environment of a Start. The process id
	// and the counter keep groups apart, within one run and between runs side by side.
	QString newGroup() {
		return QStringLiteral("KV_SINGLE_INSTANCE_KEY=test-%1-%2").arg(::getpid()).arg(++mGroups);
	}

	// A primary of that group that takes the lock and the socket, answering as asked.
	struct FakePrimary {
		// The server name that a secondary puts into its connection frame; tests need it to build
		// the bytes they expect.
		QString server;
		// Held as long as the object lives, so a start in this group finds the lock taken by a
		// running process.
		QLockFile lock;
		QLocalServer listener;
		explicit FakePrimary(const QString &role)
		    : server(value(role, "server")), lock(value(role, "lock")) {
		}
	};
	std::unique_ptr<FakePrimary> fakePrimary(const QString &group) {
		// A real primary that ends at once tells where the group lives.
		Start scout({group});
		// The scout has to be gone before the lock and the socket can be taken below; a clean end
		// removes both files.
		if (!scout.ends()) return nullptr;
		const QString role = scout.line("role");
		if (word(role, 1) != "primary") return nullptr;
		auto fake = std::make_unique<FakePrimary>(role);
		if (!fake->lock.tryLock(0) || !fake->listener.listen(value(role, "socket"))) return nullptr;
		return fake;
	}

	// Where a group lives, before anyone has started in it.
	static SingleApplication::Location where(const QString &group) {
		const QByteArray before = qgetenv("KV_SINGLE_INSTANCE_KEY");
		// The location is worked out from this process's environment, so the group is put there
		// for one call. It is put back afterwards, or mApp's group would no longer be the one
		// children inherit.
		qputenv("KV_SINGLE_INSTANCE_KEY", group.section('=', 1).toUtf8());
		const auto location = SingleApplication::locate(SingleApplication::Options::fromInt(kProgramOptions));
		qputenv("KV_SINGLE_INSTANCE_KEY", before);
		return location;
	}

	// A primary of a new group, ready; null when it did not come up as one.
	std::unique_ptr<Start> primaryOf(const QString &group, const QStringList &more = {}) {
		auto primary = std::make_unique<Start>(QStringList{group, "KV_SI_HOLD=1"} + more);
		// The role line is printed before "ready", so it can be read without another wait.
		if (!QTest::qWaitFor([&]() { return primary->has("ready"); }, kWait)) return nullptr;
		if (word(primary->line("role"), 1) != "primary") return nullptr;
		return primary;
	}

	// A second start that hands one message over; true when the primary got it.
	static bool handsOver(const QString &group, Start &primary, const QByteArray &message) {
		Start sender({group, sendEnv({message})});
		if (!sender.ends() || word(sender.line("sent"), 1) != "1") return false;
		// A secondary's id is its process id. Comparing the whole line therefore also proves that
		// the message came from this sender and not from an earlier one.
		const QString expected = QString("received %1 x%2").arg(sender.pid()).arg(QString(message.toHex()));
		return QTest::qWaitFor([&]() { return primary.lines("received").contains(expected); }, kWait);
	}

	// The socket is a child of the listener, which deletes it if it is still there. The caller has
	// to drop the pointer first; the tests do so by declaring the fake primary before the peer.
	static std::unique_ptr<QLocalSocket> accepted(QLocalServer &listener) {
		if (!QTest::qWaitFor([&]() { return listener.hasPendingConnections(); }, kWait)) return nullptr;
		return std::unique_ptr<QLocalSocket>(listener.nextPendingConnection());
	}

private slots:
	void initTestCase() {
		QVERIFY(mRuntime.isValid());
		// Set before the first SingleApplication and the first child, so that the test's sockets
		// and locks do not land in the user's real runtime folder.
		qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntime.path()));
		qputenv("KV_SINGLE_INSTANCE_KEY", "test-" + QByteArray::number(::getpid()));
		mApp = std::make_unique<SingleApplication>(gArgc, gArgv, true,
		                                           SingleApplication::Options::fromInt(kProgramOptions), 1000);
		QVERIFY(mApp->isPrimary());
		// The primary has id 0; secondaries use their process id.
		QCOMPARE(mApp->instanceId(), 0u);
		QCOMPARE(mApp->primaryPid(), QCoreApplication::applicationPid());
		QVERIFY(mApp->socketPath().startsWith(mRuntime.path()));
		QVERIFY(QFileInfo::exists(mApp->socketPath()));
		QVERIFY(QFileInfo::exists(mApp->lockPath()));
	}

	void cleanupTestCase() {
		mApp.reset();
	}

	void onePrimaryPerGroup() {
		const QString group = newGroup();
		Start first({group, "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(first.has("ready"), kWait);
		const QString role = first.line("role");
		QCOMPARE(word(role, 1), QString("primary"));
		QCOMPARE(value(role, "id"), QString("0"));
		QCOMPARE(value(role, "primary"), QString::number(first.pid()));
		const QString lock = value(role, "lock");
		const QString socket = value(role, "socket");
		QVERIFY(QFileInfo::exists(lock));
		QVERIFY(QFileInfo::exists(socket));

		// Does not hold, so it ends by itself after reporting its role.
		Start second({group});
		QVERIFY(second.ends());
		const QString secondRole = second.line("role");
		QCOMPARE(word(secondRole, 1), QString("secondary"));
		QCOMPARE(value(secondRole, "id"), QString::number(second.pid()));
		QCOMPARE(value(secondRole, "primary"), QString::number(first.pid()));
		QCOMPARE(value(secondRole, "server"), value(role, "server"));

		// Runs while the first primary is still up: another key must not see it.
		Start elsewhere({newGroup()});
		QVERIFY(elsewhere.ends());
		QCOMPARE(word(elsewhere.line("role"), 1), QString("primary"));

		// A clean end has to remove both files, unlike the kill in killedPrimaryIsReplaced.
		QVERIFY(first.ends());
		QVERIFY(!QFileInfo::exists(lock));
		QVERIFY(!QFileInfo::exists(socket));

		Start third({group});
		QVERIFY(third.ends());
		QCOMPARE(word(third.line("role"), 1), QString("primary"));
		QCOMPARE(value(third.line("role"), "primary"), QString::number(third.pid()));
	}

	void killedPrimaryIsReplaced() {
		const QString group = newGroup();
		Start killed({group, "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(killed.has("ready"), kWait);
		const QString role = killed.line("role");
		killed.kill();
		QTRY_VERIFY_WITH_TIMEOUT(killed.finished(), kWait);
		// The kill left no time to clean up. These two checks make sure that the heir really meets
		// left-over files.
		QVERIFY(QFileInfo::exists(value(role, "lock")));
		QVERIFY(QFileInfo::exists(value(role, "socket")));

		Start heir({group, "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(heir.has("ready"), kWait);
		QCOMPARE(word(heir.line("role"), 1), QString("primary"));

		// It listens where the dead one did.
		Start sender({group, sendEnv({"after the crash"})});
		QVERIFY(sender.ends());
		QCOMPARE(word(sender.line("sent"), 1), QString("1"));
		QTRY_VERIFY_WITH_TIMEOUT(heir.has("received"), kWait);
		QCOMPARE(heir.line("received"),
		         QString("received %1 x%2").arg(sender.pid()).arg(QString(QByteArray("after the crash").toHex())));
		QVERIFY(heir.ends());
	}

	void secondaryStartFollowsOptions_data() {
		QTest::addColumn<bool>("allowed");
		QTest::addColumn<int>("options");
		QTest::addColumn<bool>("announced");
		// The program's usual options plus the one that makes a secondary's start known to the
		// primary.
		const int announce = kProgramOptions | SingleApplication::SecondaryNotification;
		QTest::newRow("refused") << false << kProgramOptions << false;
		QTest::newRow("refused, announced") << false << announce << true;
		QTest::newRow("allowed, announced") << true << announce << true;
	}
	void secondaryStartFollowsOptions() {
		QFETCH(bool, allowed);
		QFETCH(int, options);
		QFETCH(bool, announced);
		const QString group = newGroup();
		Start primary({group, "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(primary.has("ready"), kWait);

		Start later({group, QString("KV_SI_ALLOW=%1").arg(int(allowed)), QString("KV_SI_OPTIONS=%1").arg(options),
		             sendEnv({"hello"})});
		QVERIFY(later.ends());
		// A refused start ends inside the constructor.
		QCOMPARE(later.has("role"), allowed);
		QCOMPARE(later.lines("sent").size(), allowed ? 1 : 0);
		if (allowed) {
			QCOMPARE(word(later.line("sent"), 1), QString("1"));
			QTRY_VERIFY_WITH_TIMEOUT(primary.has("received"), kWait);
			QCOMPARE(primary.line("received"),
			         QString("received %1 x%2").arg(later.pid()).arg(QString(QByteArray("hello").toHex())));
		}
		// Where no announcement is expected, a short pause gives a wrong one time to arrive before
		// the lines are counted.
		if (announced) QTRY_VERIFY_WITH_TIMEOUT(primary.has("started"), kWait);
		else QTest::qWait(200);
		QCOMPARE(primary.lines("started").size(), announced ? 1 : 0);
		QVERIFY(primary.ends());
	}

	void blockingSendLastsUntilThePrimaryEnds() {
		const QString group = newGroup();
		Start primary({group, "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(primary.has("ready"), kWait);
		Start sender({group, sendEnv({"wait for me"}), "KV_SI_BLOCK=1"});
		QTRY_VERIFY_WITH_TIMEOUT(primary.has("received"), kWait);
		// The message has arrived, yet the sender must still be running: its send returns only
		// after the primary has ended.
		QTest::qWait(200);
		QVERIFY(!sender.finished());
		QVERIFY(primary.ends());
		QVERIFY(sender.ends());
		QCOMPARE(word(sender.line("sent"), 1), QString("1"));
	}

	void messagesArriveInOrder() {
		const QByteArrayList messages{"first", "second", "Grüße von Zoë, ☎ 📞", QByteArray()};
		// Makes sure that the text really holds multi-byte characters: it has fewer UTF-16 units
		// than bytes.
		QVERIFY(QString::fromUtf8(messages[2]).size() < messages[2].size());
		QSignalSpy spy(mApp.get(), &SingleApplication::receivedMessage);
		QList<QThread *> threads;
		// Declared after the list, so it is destroyed first and takes the connection with it;
		// later messages cannot write to a list that is gone.
		QObject context;
		connect(mApp.get(), &SingleApplication::receivedMessage, &context,
		        [&threads]() { threads << QThread::currentThread(); });

		// No group is given, so this child becomes a secondary of mApp, which answers while ends()
		// runs the event loop.
		Start sender({sendEnv(messages)});
		QVERIFY(sender.ends());
		QCOMPARE(word(sender.line("role"), 1), QString("secondary"));
		const QStringList sent = sender.lines("sent");
		QCOMPARE(sent.size(), messages.size());
		for (const QString &line : sent)
			QCOMPARE(word(line, 1), QString("1"));

		QCOMPARE(spy.size(), messages.size());
		for (int i = 0; i < messages.size(); ++i) {
			QCOMPARE(spy.at(i).at(0).value<quint32>(), quint32(sender.pid()));
			QCOMPARE(spy.at(i).at(1).toByteArray(), messages[i]);
			QCOMPARE(threads.at(i), mApp->thread());
		}
	}

	// A secondary against a primary played by the test: exact bytes, one frame per acknowledgement, one connection.
	void secondaryWritesFramesOneAtATime() {
		const QString group = newGroup();
		const auto fake = fakePrimary(group);
		QVERIFY(fake);
		const QByteArrayList messages{"one", "two"};
		Start sender({group, sendEnv(messages), "KV_SI_TIMEOUT=3000"});
		const auto peer = accepted(fake->listener);
		QVERIFY(peer);
		QByteArray received;
		connect(peer.get(), &QLocalSocket::readyRead, this, [&]() { received += peer->readAll(); });

		// The frame that opens a connection comes first and carries the sender's process id; each
		// message then follows with nothing but its length.
		QByteArrayList frames{connectionFrame(fake->server.toLatin1(), 3, quint32(sender.pid()))};
		for (const QByteArray &message : messages)
			frames << lengthPrefixed(message);
		for (const QByteArray &frame : frames) {
			// Waits for at least the expected size, pauses, then compares exactly, so that bytes
			// sent too early show up as a surplus.
			QTRY_VERIFY_WITH_TIMEOUT(received.size() >= frame.size(), kWait);
			// Nothing more comes before the acknowledgement.
			QTest::qWait(100);
			QCOMPARE(received, frame);
			received.clear();
			// A single newline is the acknowledgement; without it the sender does not go on to the
			// next frame.
			peer->write("\n");
		}
		QVERIFY(sender.ends());
		QCOMPARE(sender.lines("sent").size(), messages.size());
		for (const QString &line : sender.lines("sent"))
			QCOMPARE(word(line, 1), QString("1"));
		// Both messages went over the connection accepted above; a second one would be waiting
		// here.
		QVERIFY(!fake->listener.hasPendingConnections());
	}

	void unansweredSendIsBounded_data() {
		QTest::addColumn<QString>("answer");
		QTest::addColumn<int>("timeout");
		QTest::addColumn<int>("atLeast");
		QTest::addColumn<int>("atMost");
		const int limit = SingleApplication::DefaultTimeout;
		// A timeout of -1 stands for DefaultTimeout. The send may end 100 ms early by the clock or
		// 2.5 seconds late on a busy machine.
		QTest::newRow("silence, no limit asked") << "none" << -1 << limit - 100 << limit + 2500;
		QTest::newRow("silence, 300 ms") << "none" << 300 << 250 << 2500;
		QTest::newRow("wrong acknowledgement") << "wrong" << -1 << 0 << 2500;
		QTest::newRow("hangs up instead") << "hang up" << -1 << 0 << 2500;
	}
	void unansweredSendIsBounded() {
		QFETCH(QString, answer);
		QFETCH(int, timeout);
		QFETCH(int, atLeast);
		QFETCH(int, atMost);
		const QString group = newGroup();
		const auto fake = fakePrimary(group);
		QVERIFY(fake);
		Start sender({group, sendEnv({"anyone there?"}), QString("KV_SI_TIMEOUT=%1").arg(timeout)});
		const auto peer = accepted(fake->listener);
		QVERIFY(peer);
		if (answer != "none") {
			// Only the size is needed. The id takes four bytes whatever its value, so 0 does in
			// place of the sender's.
			const qint64 frame = connectionFrame(fake->server.toLatin1(), 3, 0).size();
			// The answer goes out after the whole first frame has come, so that the sender is by
			// then waiting for it.
			QTRY_VERIFY_WITH_TIMEOUT(peer->bytesAvailable() >= frame, kWait);
			if (answer == "wrong") peer->write("\x15");
			else peer->abort();
		}
		// A failed send is reported in the "sent" line; the process itself still has to end
		// cleanly.
		QVERIFY(sender.ends());
		const QString sent = sender.line("sent");
		QCOMPARE(word(sent, 1), QString("0"));
		const int ms = value(sent, "ms").toInt();
		QVERIFY2(ms >= atLeast && ms <= atMost, qPrintable(sent));
	}

	// Whatever a left-over lock file holds, the next start is the primary and says why; the start after reaches it.
	void leftOverLockIsTakenOver_data() {
		// "<live>", "<dead>", "<zombie>" (live, but its program cannot be told, as another user's) and "<self>" (a
		// live process of this program) stand for process ids
		QTest::addColumn<QByteArray>("content");
		QTest::addColumn<bool>("folder");
		QTest::addColumn<QString>("logged");
		// A full record has three lines: process id, program name, host name.
		const QByteArray host = QSysInfo::machineHostName().toUtf8();
		QTest::newRow("empty") << QByteArray() << false << "it is empty";
		QTest::newRow("junk") << QByteArray("junk\n\x01\xff") << false << "it holds no process id";
		QTest::newRow("live other program") << QByteArray("<live>") << false << "is another program (sleep)";
		// The record names this program, but the id now belongs to sleep: the running process has
		// to be looked at, not only the name written down.
		QTest::newRow("live other program, reused id")
		    << QByteArray("<live>\ntst_platform\n" + host + "\n") << false << "is another program (sleep)";
		QTest::newRow("dead process") << QByteArray("<dead>\n") << false << "has ended";
		QTest::newRow("dead process, full record")
		    << QByteArray("<dead>\ntst_platform\n" + host + "\n") << false << "has ended";
		QTest::newRow("live process that cannot be identified")
		    << QByteArray("<zombie>\ntst_platform\n" + host + "\n") << false
		    << "cannot be identified, and nobody answers on the socket";
		// The id is that of a live process here, but the record comes from another machine, where
		// the same number means something else.
		QTest::newRow("live process of this program on another host")
		    << QByteArray("<self>\ntst_platform\nelsewhere.example\n") << false
		    << "runs on another host (elsewhere.example), and nobody answers on the socket";
		QTest::newRow("a folder in its place") << QByteArray() << true << "cannot use the lock file";
	}
	void leftOverLockIsTakenOver() {
		QFETCH(QByteArray, content);
		QFETCH(bool, folder);
		QFETCH(QString, logged);
		const QString group = newGroup();
		const QString lockPath = where(group).lockPath;
		QProcess live;
		live.start("sleep", {"60"});
		QVERIFY(live.waitForStarted(kWait));
		QProcess dead;
		dead.start("true", {});
		QVERIFY(dead.waitForStarted(kWait));
		// Read before the wait, because QProcess gives 0 after the end.
		const qint64 deadPid = dead.processId();
		QVERIFY(dead.waitForFinished(kWait));
		// A child that has ended but is not reaped: it exists, yet the system no longer shows its program.
		const pid_t zombie = ::fork();
		// _exit rather than exit: the copy must not run the test's exit handlers or write out its
		// buffers a second time.
		if (zombie == 0) ::_exit(0);
		QVERIFY(zombie > 0);
		siginfo_t ended{};
		QCOMPARE(::waitid(P_PID, id_t(zombie), &ended, WEXITED | WNOWAIT), 0); // ended, still unreaped
		// Collects the zombie on every way out, including a failed check.
		const auto reap = qScopeGuard([zombie] { ::waitpid(zombie, nullptr, 0); });
		content.replace("<live>", QByteArray::number(live.processId()));
		content.replace("<dead>", QByteArray::number(deadPid));
		content.replace("<zombie>", QByteArray::number(zombie));
		// This process runs the same executable as the child that will read the lock, so the two
		// are one program to it.
		content.replace("<self>", QByteArray::number(QCoreApplication::applicationPid()));
		if (folder) {
			QVERIFY(QDir().mkpath(lockPath));
		} else {
			QFile file(lockPath);
			QVERIFY(file.open(QIODevice::WriteOnly));
			file.write(content);
		}

		auto primary = primaryOf(group);
		QVERIFY(primary);
		// Only the first log line is looked at, so the reason must come before any other message.
		QVERIFY2(primary->line("log").contains(logged), qPrintable(primary->lines("log").join('\n')));
		QVERIFY(handsOver(group, *primary, "after the take-over"));
		QVERIFY(primary->ends());
		live.kill();
		live.waitForFinished();
		// rmdir works on an empty folder only, so this also shows that the primary put nothing
		// into it. A lock that was a file must be gone after the clean end.
		if (folder) QVERIFY(QDir().rmdir(lockPath));
		else QVERIFY(!QFileInfo::exists(lockPath));
	}

	// A frozen primary: the second start gives up within its wait, stays secondary, and what it sent is not run
	// once the primary wakes up.
	void frozenPrimary() {
		const QString group = newGroup();
		auto primary = primaryOf(group);
		QVERIFY(primary);
		// The kernel still takes connections for a stopped process, so the sender gets through and
		// then waits for an answer that does not come.
		QCOMPARE(::kill(pid_t(primary->pid()), SIGSTOP), 0);
		// A short wait of its own: the default one is checked against a silent primary (unansweredSendIsBounded).
		constexpr int wait = 500;
		Start sender({group, sendEnv({"are you there?"}), "KV_SI_TAKEOVER=1", QString("KV_SI_TIMEOUT=%1").arg(wait)});
		// Only stored for now: a failed check would leave the function, and the primary has to be
		// woken before that.
		const bool ended = sender.ends();
		::kill(pid_t(primary->pid()), SIGCONT);
		QVERIFY(ended);
		const QString sent = sender.line("sent");
		QCOMPARE(word(sent, 1), QString("0"));
		QVERIFY2(value(sent, "ms").toInt() <= wait + 2500, qPrintable(sent));
		// The frozen primary is still alive, so its place must not be taken, even though the send
		// failed.
		QCOMPARE(sender.line("takeover"), QString("takeover 0 primary=0"));
		QVERIFY(handsOver(group, *primary, "awake"));
		// Only "awake" may be there; the sender of the first message was told that it failed.
		QCOMPARE(primary->lines("received").size(), 1);
		QVERIFY(primary->ends());
	}

	// The primary ends between a start's decision and its message: that start takes its place.
	void secondaryTakesOverFromADeadPrimary() {
		const QString group = newGroup();
		auto primary = primaryOf(group);
		QVERIFY(primary);
		// KV_SI_WAIT stops this start after it has found itself a secondary and before it sends,
		// which leaves time to kill the primary in between.
		Start later({group, sendEnv({"late"}), "KV_SI_WAIT=1", "KV_SI_TAKEOVER=1", "KV_SI_HOLD=1"});
		QTRY_VERIFY_WITH_TIMEOUT(later.has("role"), kWait);
		QCOMPARE(word(later.line("role"), 1), QString("secondary"));
		primary->kill();
		QTRY_VERIFY_WITH_TIMEOUT(primary->finished(), kWait);
		// Releases the send, which now finds nobody.
		later.write("go");
		QTRY_VERIFY_WITH_TIMEOUT(later.has("ready"), kWait);
		QCOMPARE(later.line("takeover"), QString("takeover 1 primary=1"));
		QVERIFY(handsOver(group, later, "to the heir"));
		QVERIFY(later.ends());
	}

	// 20,000 idle connections against a primary allowed only 256 descriptors: it keeps serving, in little memory.
	void crowdOfIdleConnections() {
		const QString group = newGroup();
		auto primary = primaryOf(group, {"KV_SI_NOFILE=256"});
		QVERIFY(primary);
		QVERIFY(!primary->has("nofile"));
		// Gets the memory that a first hand-over needs out of the way before the peak is read.
		QVERIFY(handsOver(group, *primary, "warm up"));
		const qint64 peakBefore = statusKb(primary->pid(), "VmHWM");

		// Two processes: one may not hold 20,000 descriptors.
		std::vector<std::unique_ptr<Start>> crowd;
		for (int i = 0; i < 2; ++i)
			crowd.push_back(std::make_unique<Start>(QStringList{group, "KV_SI_FLOOD=10000"}));
		for (const auto &flood : crowd) {
			// Far longer than kWait, because each child opens 10000 connections to a primary that
			// can hold only a few at a time.
			QTRY_VERIFY_WITH_TIMEOUT(flood->has("flooded"), 120000);
			QCOMPARE(flood->line("flooded"), QString("flooded n=10000"));
		}

		QElapsedTimer clock;
		clock.start();
		QVERIFY(handsOver(group, *primary, "still there"));
		const qint64 handOver = clock.elapsed();
		// The time covers the start of the sending process too.
		QVERIFY2(handOver < 3000 * kSlowDown, qPrintable(QString::number(handOver)));
		const qint64 peakAfter = statusKb(primary->pid(), "VmHWM");
		qInfo("second start handed over in %lld ms; primary peak memory %lld kB before, %lld kB after", handOver,
		      peakBefore, peakAfter);
		// The peak never goes down, so one reading afterwards is enough to show that at no moment
		// more than 16 MB were added.
		if (kPeaksTell) QVERIFY(peakAfter - peakBefore < 16 * 1024);
		for (const auto &flood : crowd)
			QVERIFY(flood->ends());
		QVERIFY(primary->ends());
	}

	// Messages too long for a command line are refused at their header, before the primary holds any of them.
	void oversizedMessagesAreRefused() {
		const QString group = newGroup();
		auto primary = primaryOf(group);
		QVERIFY(primary);
		QVERIFY(handsOver(group, *primary, "warm up"));
		const QString socket = value(primary->line("role"), "socket");
		// A valid connection frame, then a header that announces 1 MiB: the refusal must come from
		// the announced length alone.
		const QByteArray prefix = connectionFrame(value(primary->line("role"), "server").toLatin1(), 3, kRawId) +
		                          bigEndian(1024 * 1024, 8);
		const QByteArray body(1024 * 1024, 'x');
		const qint64 peakBefore = statusKb(primary->pid(), "VmHWM");

		QElapsedTimer clock;
		clock.start();
		int refused = 0;
		for (int i = 0; i < 200; ++i) {
			const int fd = rawConnect(socket);
			QVERIFY(fd >= 0);
			// These are blocking calls in the test itself; the limits turn a primary that never
			// answers into a failure instead of a hang.
			const timeval limit{kWait / 1000, 0};
			::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
			::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
			const QByteArray bytes = prefix + body;
			for (qsizetype done = 0; done < bytes.size();) {
				// The primary may close the connection halfway through the body. MSG_NOSIGNAL
				// turns that into an error; otherwise SIGPIPE would end the test.
				const auto written = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
				// An early stop is expected here, so it is not a failure; the answer read below
				// decides.
				if (written <= 0) break;
				done += written;
			}
			QByteArray answer;
			char buffer[16];
			// Reads until the connection ends, either closed or reset.
			for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
				answer.append(buffer, got);
			::close(fd);
			if (answer == "\n") ++refused; // the connection frame's acknowledgement, then the end
		}
		QCOMPARE(refused, 200);
		const qint64 peakAfter = statusKb(primary->pid(), "VmHWM");
		qInfo("primary peak memory %lld kB before, %lld kB after", peakBefore, peakAfter);
		if (kPeaksTell) QVERIFY(peakAfter - peakBefore < 8 * 1024);

		QVERIFY(handsOver(group, *primary, "after"));
		// The count starts again at each round of the watch: as many rounds as whole intervals passed, plus one,
		// and the stretch before the first.
		const qint64 intervals = clock.elapsed() / SingleApplication::WatchInterval + 2;
		// "warm up" and "after": none of the 200 long messages was handed on.
		QCOMPARE(primary->lines("received").size(), 2);
		// Twenty warnings per watch interval at most, then a count: however long the flood took.
		const qsizetype warned = primary->lines("log").filter("rejected a connection").size();
		// If 2.5 intervals have passed, intervals is 2 + 2 = 4 and up to 80 warnings are allowed.
		QVERIFY2(warned <= 20 * intervals, qPrintable(QString("%1 in %2 intervals").arg(warned).arg(intervals)));
		QVERIFY(primary->ends());
	}

	// The server listens again when its socket file goes or when it ran out of descriptors.
	void serverComesBack() {
		const QString group = newGroup();
		auto primary = primaryOf(group);
		QVERIFY(primary);
		const QString socket = value(primary->line("role"), "socket");
		// The listening socket itself lives on, but no path leads to it, so the primary has to
		// notice that the file is gone and make a new one.
		QVERIFY(QFile::remove(socket));
		QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), kWait);
		QVERIFY(handsOver(group, *primary, "found again"));

		primary->write("fill");
		QTRY_VERIFY_WITH_TIMEOUT(primary->has("filled"), kWait);
		// A connection it cannot accept.
		const int fd = rawConnect(socket);
		QTRY_VERIFY_WITH_TIMEOUT(!primary->lines("log").filter("stopped listening").isEmpty(), kWait);
		// The connection may have been refused outright, which leaves no descriptor to close.
		if (fd >= 0) ::close(fd);
		primary->write("free");
		QTRY_VERIFY_WITH_TIMEOUT(primary->has("freed"), kWait);
		// Two rounds of the watch, time enough to notice the free descriptors and listen again.
		QTest::qWait(2 * SingleApplication::WatchInterval);
		QVERIFY(QFileInfo::exists(socket));
		QVERIFY(handsOver(group, *primary, "back again"));
		QVERIFY(primary->ends());
	}

	// A connection that stalls in the middle of a frame is dropped; one that waits between frames stays.
	void stalledConnectionsAreDropped() {
		QLocalSocket stalled;
		stalled.connectToServer(mApp->socketPath());
		QVERIFY(stalled.waitForConnected(1000));
		// Ten bytes are the length and the first two of the body: a frame begun and not finished.
		stalled.write(connectionFrame(mApp->serverName().toLatin1(), 3, kRawId).left(10));
		QLocalSocket waiting;
		waiting.connectToServer(mApp->socketPath());
		QVERIFY(waiting.waitForConnected(1000));
		waiting.write(connectionFrame(mApp->serverName().toLatin1(), 3, kRawId));
		// The one byte is the acknowledgement, so this connection has finished its frame and waits
		// between two.
		QTRY_COMPARE_WITH_TIMEOUT(waiting.bytesAvailable(), 1, kWait);
		QElapsedTimer clock;
		clock.start();
		QTRY_COMPARE_WITH_TIMEOUT(stalled.state(), QLocalSocket::UnconnectedState, kWait);
		// The clock starts a little after the stall began and so shows less than the full time;
		// the margin allows for that.
		QVERIFY(clock.elapsed() >= SingleApplication::IdleTimeout - SingleApplication::WatchInterval - 200);
		QCOMPARE(waiting.state(), QLocalSocket::ConnectedState);
	}

	// Past the cap, a new connection pushes out the one idle the longest, and is served.
	void connectionsAreCapped() {
		std::vector<std::unique_ptr<QLocalSocket>> idle;
		for (int i = 0; i < SingleApplication::MaxConnections; ++i) {
			idle.push_back(std::make_unique<QLocalSocket>());
			idle.back()->connectToServer(mApp->socketPath());
			QVERIFY(idle.back()->waitForConnected(1000));
			// Lets the primary's loop accept each connection before the next one comes, and gives
			// them different ages, so that the front one is clearly the oldest.
			QTest::qWait(5);
		}
		QSignalSpy spy(mApp.get(), &SingleApplication::receivedMessage);
		QLocalSocket next;
		next.connectToServer(mApp->socketPath());
		QVERIFY(next.waitForConnected(1000));
		// Both frames go out in one write, without waiting for the first acknowledgement.
		next.write(connectionFrame(mApp->serverName().toLatin1(), 3, kRawId) + lengthPrefixed("served"));
		QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kWait);
		QTRY_COMPARE_WITH_TIMEOUT(idle.front()->state(), QLocalSocket::UnconnectedState, kWait);
		for (size_t i = 1; i < idle.size(); ++i)
			QCOMPARE(idle[i]->state(), QLocalSocket::ConnectedState);
	}

	// A sender that hung up before its acknowledgement told its user that it failed: its message must not run.
	void messageOfASenderThatGaveUpIsNotRun() {
		QSignalSpy spy(mApp.get(), &SingleApplication::receivedMessage);
		QLocalSocket client;
		client.connectToServer(mApp->socketPath());
		QVERIFY(client.waitForConnected(1000));
		client.write(connectionFrame(mApp->serverName().toLatin1(), 3, kRawId));
		QTRY_COMPARE_WITH_TIMEOUT(client.bytesAvailable(), 1, kWait);
		// Written and gone before the primary's loop runs again.
		client.write(lengthPrefixed("too late"));
		// Hands the bytes to the kernel without running the event loop; abort would throw away
		// what is still in the socket's own buffer.
		QVERIFY(client.flush());
		client.abort();
		// Runs the primary's loop, which now finds the message and the hang-up together.
		QTest::qWait(300);
		QCOMPARE(spy.size(), 0);
	}

	void rawClients_data() {
		QTest::addColumn<QByteArray>("bytes");
		QTest::addColumn<bool>("trickle");
		QTest::addColumn<bool>("hangUp");
		// One newline for the connection frame and one for each message taken; a frame that is
		// rejected gets none.
		QTest::addColumn<int>("acks");
		QTest::addColumn<QByteArrayList>("messages");
		QTest::addColumn<bool>("closed");
		// QTest calls the data functions after initTestCase, so mApp is there.
		const QByteArray name = mApp->serverName().toLatin1();
		const QByteArray hello = connectionFrame(name, 3, kRawId);
		const QByteArray largest(SingleApplication::MaxMessageSize, 'x');
		const QByteArrayList none;

		QTest::newRow("a message") << hello + lengthPrefixed("hello") << false << false << 2
		                           << QByteArrayList{"hello"} << false;
		QTest::newRow("one byte at a time") << hello + lengthPrefixed("hello") << true << false << 2
		                                    << QByteArrayList{"hello"} << false;
		QTest::newRow("two messages in one write") << hello + lengthPrefixed("a") + lengthPrefixed("b") << false
		                                           << false << 3 << QByteArrayList{"a", "b"} << false;
		QTest::newRow("empty message") << hello + lengthPrefixed({}) << false << false << 2
		                               << QByteArrayList{QByteArray()} << false;
		QTest::newRow("largest message") << hello + lengthPrefixed(largest) << false << false << 2
		                                 << QByteArrayList{largest} << false;
		QTest::newRow("two largest messages in one write")
		    << hello + lengthPrefixed(largest) + lengthPrefixed(largest) << false << false << 3
		    << QByteArrayList{largest, largest} << false;
		// A connection frame that is acknowledged and brings no message.
		QTest::newRow("announcement") << connectionFrame(name, 2, kRawId) << false << false << 1 << none << false;

		QTest::newRow("checksum mismatch") << connectionFrame(name, 3, kRawId, 0x0100) << false << false << 0 << none
		                                   << true;
		QTest::newRow("another server") << connectionFrame("kv-someone-else", 3, kRawId) << false << false << 0
		                                << none << true;
		QTest::newRow("invalid type") << connectionFrame(name, 0, kRawId) << false << false << 0 << none << true;
		QTest::newRow("unknown type") << connectionFrame(name, 4, kRawId) << false << false << 0 << none << true;
		// The checksum fits the frame, so it is the length check that has to catch a name of
		// 4294967280 bytes.
		QTest::newRow("name longer than its frame")
		    << connectionFrame(name, 3, kRawId, 0, 0xFFFFFFF0) << false << false << 0 << none << true;
		QTest::newRow("frame too short for its fields") << lengthPrefixed("abc") << false << false << 0 << none << true;
		QTest::newRow("negative frame length") << bigEndian(-1, 8) << false << false << 0 << none << true;
		// Only the length arrives: the primary must not wait for, nor make room for, the rest.
		QTest::newRow("frame longer than allowed")
		    << bigEndian(SingleApplication::MaxConnectionFrameSize + 1, 8) << false << false << 0 << none << true;
		QTest::newRow("huge frame length") << bigEndian(qint64(1) << 62, 8) << false << false << 0 << none << true;
		// The connection frame is good and acknowledged; only the header after it is rejected,
		// hence one acknowledgement and a close.
		QTest::newRow("negative message length") << hello + bigEndian(-5, 8) << false << false << 1 << none << true;
		QTest::newRow("message longer than allowed") << hello + bigEndian(SingleApplication::MaxMessageSize + 1, 8)
		                                             << false << false << 1 << none << true;

		// A client that leaves in the middle of a frame is no rejection: nothing is logged, so
		// closed is false.
		QTest::newRow("truncated connection frame, hang up") << hello.chopped(3) << false << true << 0 << none
		                                                     << false;
		QTest::newRow("truncated message, hang up") << hello + lengthPrefixed("abcdef").chopped(2) << false << true
		                                            << 1 << none << false;
		// The length and four bytes of the body. The connection stays open, as the test looks long
		// before the idle limit.
		QTest::newRow("truncated connection frame, stays") << hello.left(12) << false << false << 0 << none << false;
	}
	// Whatever one client sends, the next one is served; only rejected frames are logged.
	void rawClients() {
		QFETCH(QByteArray, bytes);
		QFETCH(bool, trickle);
		QFETCH(bool, hangUp);
		QFETCH(int, acks);
		QFETCH(QByteArrayList, messages);
		QFETCH(bool, closed);
		kvtest::MessageCapture capture;
		QSignalSpy spy(mApp.get(), &SingleApplication::receivedMessage);

		QByteArray answers;
		QLocalSocket client;
		client.connectToServer(mApp->socketPath());
		QVERIFY(client.waitForConnected(1000));
		connect(&client, &QLocalSocket::readyRead, this, [&]() { answers += client.readAll(); });
		// Flushing and waiting after each byte makes the primary put the frames together from many
		// small reads.
		if (trickle) {
			for (char byte : bytes) {
				client.write(&byte, 1);
				client.flush();
				QTest::qWait(1);
			}
		} else {
			client.write(bytes);
		}
		if (hangUp) {
			// Unlike abort, this sends what is still buffered before it closes.
			client.disconnectFromServer();
			QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, kWait);
			QTest::qWait(100);
		} else if (closed) {
			QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, kWait);
			answers += client.readAll();
		} else {
			// With no acknowledgement expected this returns at once, and the pause below is the
			// whole wait; it also catches one newline too many.
			QTRY_VERIFY_WITH_TIMEOUT(answers.size() >= acks, kWait);
			QTest::qWait(50);
			QCOMPARE(client.state(), QLocalSocket::ConnectedState);
		}
		// After a hang-up the answers depend on timing, so they are not compared.
		if (!hangUp) QCOMPARE(answers, QByteArray(acks, '\n'));
		QCOMPARE(spy.size(), messages.size());
		for (int i = 0; i < messages.size(); ++i) {
			QCOMPARE(spy.at(i).at(0).value<quint32>(), kRawId);
			QCOMPARE(spy.at(i).at(1).toByteArray(), messages[i]);
		}
		QCOMPARE(capture.countContaining(QtWarningMsg, "[SingleApplication] rejected"), closed ? 1 : 0);

		// A second client with id 78 instead of 77, so that its message cannot be mistaken for one
		// left over from the first.
		spy.clear();
		QLocalSocket next;
		next.connectToServer(mApp->socketPath());
		QVERIFY(next.waitForConnected(1000));
		next.write(connectionFrame(mApp->serverName().toLatin1(), 3, kRawId + 1) + lengthPrefixed("next"));
		QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kWait);
		QCOMPARE(spy.at(0).at(0).value<quint32>(), kRawId + 1);
		QCOMPARE(spy.at(0).at(1).toByteArray(), QByteArray("next"));
	}
};

// Both classes build their own SingleApplication. A process can have only one application object,
// so none may exist before they run.
KV_TEST_WITHOUT_APP(ChildSingleInstance)
KV_TEST_EACH_FUNCTION_WITHOUT_APP(SingleInstanceTest)
#include "tst_SingleInstance.moc"
