#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "singleinstance/SingleApplication.hpp"

namespace {

// What the program passes: User | ExcludeAppVersion | ExcludeAppPath.
constexpr int kProgramOptions = 25;
// Ceiling for anything a child process does; sanitizer builds start slowly.
constexpr int kWait = 15000;
constexpr quint32 kRawId = 77;

// QApplication keeps references to these.
int gArgc = 1;
char gName[] = "tst_platform";
char *gArgv[] = {gName, nullptr};

QByteArray bigEndian(qint64 value, int size) {
	QByteArray bytes(8, Qt::Uninitialized);
	qToBigEndian<qint64>(value, bytes.data());
	return bytes.right(size);
}

QByteArray lengthPrefixed(const QByteArray &frame) {
	return bigEndian(frame.size(), 8) + frame;
}

// Written out field by field rather than with QDataStream, so a shared mistake cannot hide.
QByteArray connectionFrame(const QByteArray &name, int type, quint32 id, quint16 checksumFlip = 0,
                           qint64 nameLength = -1) {
	const QByteArray body = bigEndian(nameLength < 0 ? name.size() : nameLength, 4) + name + char(type) +
	                        bigEndian(id, 4);
	return lengthPrefixed(body + bigEndian(quint16(qChecksum(body) ^ checksumFlip), 2));
}

QString sendEnv(const QByteArrayList &messages) {
	QStringList items;
	for (const QByteArray &message : messages)
		items << "x" + QString::fromLatin1(message.toHex());
	return "KV_SI_SEND=" + items.join(',');
}

void print(const QByteArray &line) {
	std::fputs(line.constData(), stdout);
	std::fputc('\n', stdout);
	std::fflush(stdout);
}

// "key=value" out of a line of space-separated words.
QString value(const QString &line, const QString &key) {
	for (const QString &word : line.split(' '))
		if (word.startsWith(key + '=')) return word.mid(key.size() + 1);
	return {};
}

QString word(const QString &line, int index) {
	return line.section(' ', index, index);
}

// The test executable started as ChildSingleInstance.
class Start {
public:
	explicit Start(const QStringList &env) {
		QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
		environment.insert("KV_TEST_CHILD", "1");
		environment.insert("QT_QPA_PLATFORM", "offscreen");
		for (const QString &entry : env)
			environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
		mProcess.setProcessEnvironment(environment);
		// Sanitizer reports and warnings of the child belong in the test's log.
		mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
		mProcess.start(QCoreApplication::applicationFilePath(), {"ChildSingleInstance", "-silent"});
		if (mProcess.waitForStarted(kWait)) mPid = mProcess.processId();
	}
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
	QStringList lines(const QString &first) {
		mOut += QString::fromUtf8(mProcess.readAllStandardOutput());
		QStringList found;
		for (const QString &line : mOut.split('\n'))
			if (word(line, 0) == first) found << line;
		return found;
	}
	QString line(const QString &first) {
		return lines(first).value(0);
	}
	bool has(const QString &first) {
		return !lines(first).isEmpty();
	}
	bool finished() const {
		return mProcess.state() == QProcess::NotRunning;
	}
	int exitCode() const {
		return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
	}
	// Closes its standard input (which ends a holding child) and waits for a clean end.
	bool ends() {
		mProcess.closeWriteChannel();
		return QTest::qWaitFor([this]() { return finished(); }, kWait) && exitCode() == 0;
	}
	void kill() {
		mProcess.kill();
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
//   KV_SI_HOLD              keep running until standard input closes
class ChildSingleInstance : public QObject {
	Q_OBJECT
private slots:
	void run() {
		const bool allow = qEnvironmentVariable("KV_SI_ALLOW", "1") == "1";
		bool set = false;
		int options = qEnvironmentVariableIntValue("KV_SI_OPTIONS", &set);
		if (!set) options = kProgramOptions;
		SingleApplication app(gArgc, gArgv, allow, SingleApplication::Options::fromInt(options), 1000);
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
		if (qEnvironmentVariableIsSet("KV_SI_SEND")) {
			for (const QByteArray &item : qgetenv("KV_SI_SEND").split(',')) {
				QElapsedTimer clock;
				clock.start();
				const bool sent = app.sendMessage(QByteArray::fromHex(item.mid(1)), timeout,
				                                  qEnvironmentVariableIsSet("KV_SI_BLOCK")
				                                      ? SingleApplication::BlockUntilPrimaryExit
				                                      : SingleApplication::NonBlocking);
				print("sent " + QByteArray::number(sent) + " ms=" + QByteArray::number(clock.elapsed()));
			}
		}

		if (qEnvironmentVariableIsSet("KV_SI_HOLD")) {
			QSocketNotifier input(0, QSocketNotifier::Read);
			connect(&input, &QSocketNotifier::activated, &app, [&app]() {
				char buffer[64];
				if (::read(0, buffer, sizeof buffer) <= 0) app.quit();
			});
			print("ready");
			app.exec();
		}
	}
};

class SingleInstanceTest : public QObject {
	Q_OBJECT
	QTemporaryDir mRuntime;
	std::unique_ptr<SingleApplication> mApp; // the primary of this process's own group
	int mGroups = 0;

	QString newGroup() {
		return QStringLiteral("KV_SINGLE_INSTANCE_KEY=test-%1-%2").arg(::getpid()).arg(++mGroups);
	}

	// A primary of that group that takes the lock and the socket, answering as asked.
	struct FakePrimary {
		QString server;
		QLockFile lock;
		QLocalServer listener;
		explicit FakePrimary(const QString &role)
		    : server(value(role, "server")), lock(value(role, "lock")) {
		}
	};
	std::unique_ptr<FakePrimary> fakePrimary(const QString &group) {
		// A real primary that ends at once tells where the group lives.
		Start scout({group});
		if (!scout.ends()) return nullptr;
		const QString role = scout.line("role");
		if (word(role, 1) != "primary") return nullptr;
		auto fake = std::make_unique<FakePrimary>(role);
		if (!fake->lock.tryLock(0) || !fake->listener.listen(value(role, "socket"))) return nullptr;
		return fake;
	}

	static std::unique_ptr<QLocalSocket> accepted(QLocalServer &listener) {
		if (!QTest::qWaitFor([&]() { return listener.hasPendingConnections(); }, kWait)) return nullptr;
		return std::unique_ptr<QLocalSocket>(listener.nextPendingConnection());
	}

private slots:
	void initTestCase() {
		QVERIFY(mRuntime.isValid());
		qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mRuntime.path()));
		qputenv("KV_SINGLE_INSTANCE_KEY", "test-" + QByteArray::number(::getpid()));
		mApp = std::make_unique<SingleApplication>(gArgc, gArgv, true,
		                                           SingleApplication::Options::fromInt(kProgramOptions), 1000);
		QVERIFY(mApp->isPrimary());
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

		Start second({group});
		QVERIFY(second.ends());
		const QString secondRole = second.line("role");
		QCOMPARE(word(secondRole, 1), QString("secondary"));
		QCOMPARE(value(secondRole, "id"), QString::number(second.pid()));
		QCOMPARE(value(secondRole, "primary"), QString::number(first.pid()));
		QCOMPARE(value(secondRole, "server"), value(role, "server"));

		Start elsewhere({newGroup()});
		QVERIFY(elsewhere.ends());
		QCOMPARE(word(elsewhere.line("role"), 1), QString("primary"));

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
		QTest::qWait(200);
		QVERIFY(!sender.finished());
		QVERIFY(primary.ends());
		QVERIFY(sender.ends());
		QCOMPARE(word(sender.line("sent"), 1), QString("1"));
	}

	void messagesArriveInOrder() {
		const QByteArrayList messages{"first", "second", "Grüße von Zoë, ☎ 📞", QByteArray()};
		QVERIFY(QString::fromUtf8(messages[2]).size() < messages[2].size());
		QSignalSpy spy(mApp.get(), &SingleApplication::receivedMessage);
		QList<QThread *> threads;
		QObject context;
		connect(mApp.get(), &SingleApplication::receivedMessage, &context,
		        [&threads]() { threads << QThread::currentThread(); });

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

		QByteArrayList frames{connectionFrame(fake->server.toLatin1(), 3, quint32(sender.pid()))};
		for (const QByteArray &message : messages)
			frames << lengthPrefixed(message);
		for (const QByteArray &frame : frames) {
			QTRY_VERIFY_WITH_TIMEOUT(received.size() >= frame.size(), kWait);
			// Nothing more comes before the acknowledgement.
			QTest::qWait(100);
			QCOMPARE(received, frame);
			received.clear();
			peer->write("\n");
		}
		QVERIFY(sender.ends());
		QCOMPARE(sender.lines("sent").size(), messages.size());
		for (const QString &line : sender.lines("sent"))
			QCOMPARE(word(line, 1), QString("1"));
		QVERIFY(!fake->listener.hasPendingConnections());
	}

	void unansweredSendIsBounded_data() {
		QTest::addColumn<QString>("answer");
		QTest::addColumn<int>("timeout");
		QTest::addColumn<int>("atLeast");
		QTest::addColumn<int>("atMost");
		const int limit = SingleApplication::DefaultTimeout;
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
			const qint64 frame = connectionFrame(fake->server.toLatin1(), 3, 0).size();
			QTRY_VERIFY_WITH_TIMEOUT(peer->bytesAvailable() >= frame, kWait);
			if (answer == "wrong") peer->write("\x15");
			else peer->abort();
		}
		QVERIFY(sender.ends());
		const QString sent = sender.line("sent");
		QCOMPARE(word(sent, 1), QString("0"));
		const int ms = value(sent, "ms").toInt();
		QVERIFY2(ms >= atLeast && ms <= atMost, qPrintable(sent));
	}

	void rawClients_data() {
		QTest::addColumn<QByteArray>("bytes");
		QTest::addColumn<bool>("trickle");
		QTest::addColumn<bool>("hangUp");
		QTest::addColumn<int>("acks");
		QTest::addColumn<QByteArrayList>("messages");
		QTest::addColumn<bool>("closed");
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
		QTest::newRow("announcement") << connectionFrame(name, 2, kRawId) << false << false << 1 << none << false;

		QTest::newRow("checksum mismatch") << connectionFrame(name, 3, kRawId, 0x0100) << false << false << 0 << none
		                                   << true;
		QTest::newRow("another server") << connectionFrame("kv-someone-else", 3, kRawId) << false << false << 0
		                                << none << true;
		QTest::newRow("invalid type") << connectionFrame(name, 0, kRawId) << false << false << 0 << none << true;
		QTest::newRow("unknown type") << connectionFrame(name, 4, kRawId) << false << false << 0 << none << true;
		QTest::newRow("name longer than its frame")
		    << connectionFrame(name, 3, kRawId, 0, 0xFFFFFFF0) << false << false << 0 << none << true;
		QTest::newRow("frame too short for its fields") << lengthPrefixed("abc") << false << false << 0 << none << true;
		QTest::newRow("negative frame length") << bigEndian(-1, 8) << false << false << 0 << none << true;
		// Only the length arrives: the primary must not wait for, nor make room for, the rest.
		QTest::newRow("frame longer than allowed")
		    << bigEndian(SingleApplication::MaxConnectionFrameSize + 1, 8) << false << false << 0 << none << true;
		QTest::newRow("huge frame length") << bigEndian(qint64(1) << 62, 8) << false << false << 0 << none << true;
		QTest::newRow("negative message length") << hello + bigEndian(-5, 8) << false << false << 1 << none << true;
		QTest::newRow("message longer than allowed") << hello + bigEndian(SingleApplication::MaxMessageSize + 1, 8)
		                                             << false << false << 1 << none << true;

		QTest::newRow("truncated connection frame, hang up") << hello.chopped(3) << false << true << 0 << none
		                                                     << false;
		QTest::newRow("truncated message, hang up") << hello + lengthPrefixed("abcdef").chopped(2) << false << true
		                                            << 1 << none << false;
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
			client.disconnectFromServer();
			QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, kWait);
			QTest::qWait(100);
		} else if (closed) {
			QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, kWait);
			answers += client.readAll();
		} else {
			QTRY_VERIFY_WITH_TIMEOUT(answers.size() >= acks, kWait);
			QTest::qWait(50);
			QCOMPARE(client.state(), QLocalSocket::ConnectedState);
		}
		if (!hangUp) QCOMPARE(answers, QByteArray(acks, '\n'));
		QCOMPARE(spy.size(), messages.size());
		for (int i = 0; i < messages.size(); ++i) {
			QCOMPARE(spy.at(i).at(0).value<quint32>(), kRawId);
			QCOMPARE(spy.at(i).at(1).toByteArray(), messages[i]);
		}
		QCOMPARE(capture.countContaining(QtWarningMsg, "[SingleApplication] rejected"), closed ? 1 : 0);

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

KV_TEST_WITHOUT_APP(ChildSingleInstance)
KV_TEST_WITHOUT_APP(SingleInstanceTest)
#include "tst_SingleInstance.moc"
