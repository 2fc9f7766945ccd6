// The program on the desktop: a second start, the command runner, the tray, presence by activity, start at log-in.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QDataStream>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <csignal>
#include <kestrova/sim.hh>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppFixture.hpp"
#include "MessageCapture.hpp"
#include "Program.hpp"
#include "TestRegistry.hpp"
#include "core/account/AccountCore.hpp"
#include "core/event-count/EventCountNotifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/cli/CliModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "platform/desktop/XServer.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kestrova;

// The default account of the core, listed in the application's account list as the account views list it.
// The account list builds its rows from the core: the default account's row once the builds have settled (the
// same row across a turn of both threads).
static QSharedPointer<AccountCore> listDefaultAccount(const std::string &identity) {
	kvtest::onSdkThread([identity] { kvtest::useDefaultAccount(identity); });
	auto list = App::instance()->getAccountList();
	const QString address = QString::fromStdString(identity);
	QSharedPointer<AccountCore> core;
	const bool settled = QTest::qWaitFor(
	    [&] {
		    kvtest::onSdkThread([] {});
		    QCoreApplication::processEvents();
		    auto current = list->getDefaultAccountCore();
		    const bool same = current && current == core && current->getIdentityAddress() == address;
		    core = current;
		    return same;
	    },
	    10000);
	return settled ? core : nullptr;
}

// A running program whose output the test reads while other processes come and go.
class RunningProgram {
public:
	RunningProgram(const QStringList &arguments, const QString &key, const QStringList &variables = {}) {
		QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("KV_SINGLE_INSTANCE_KEY"), key);
		for (const QString &variable : variables)
			environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
		mProcess.setProcessEnvironment(environment);
		mProcess.setProcessChannelMode(QProcess::MergedChannels);
		mProcess.start(QStringLiteral(KV_PROGRAM), arguments);
	}
	~RunningProgram() {
		if (mProcess.state() == QProcess::NotRunning) return;
		mProcess.terminate();
		if (!mProcess.waitForFinished(10000)) mProcess.kill();
	}
	// Generous: a sanitized program on a busy machine takes seconds to start; success returns at once.
	bool waitFor(const QString &text, int timeoutMs = kvtest::ProgramTimeoutMs) {
		QElapsedTimer timer;
		timer.start();
		while (!output().contains(text) && timer.elapsed() < timeoutMs)
			mProcess.waitForReadyRead(100);
		if (output().contains(text)) return true;
		// What the program said last tells why (a sanitizer's report, a crash, a wait).
		qWarning().noquote() << "The program never printed" << text << "; its last output:\n" << mOutput.right(16000);
		return false;
	}
	QString output() {
		mOutput += QString::fromLocal8Bit(mProcess.readAll());
		return mOutput;
	}
	bool waitForEnd(int timeoutMs) {
		return mProcess.state() == QProcess::NotRunning || mProcess.waitForFinished(timeoutMs);
	}
	bool isRunning() const {
		return mProcess.state() != QProcess::NotRunning;
	}
	int exitCode() const {
		return mProcess.exitStatus() == QProcess::NormalExit ? mProcess.exitCode() : -1;
	}
	qint64 pid() const {
		return mProcess.processId();
	}

private:
	QProcess mProcess;
	QString mOutput;
};

class SecondInstanceTest : public QObject {
	Q_OBJECT
	static kvtest::ProgramRun second(const QStringList &arguments, const QString &key) {
		return kvtest::runProgram(QStringLiteral(KV_PROGRAM), arguments, {}, 0, false, kvtest::ProgramTimeoutMs, key);
	}

private slots:
	void secondStartHandsItsCommandsOver() {
		const QString key = kvtest::newInstanceKey();
		RunningProgram primary({"-V"}, key);
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));

		QElapsedTimer timer;
		timer.start();
		auto run = second({}, key);
		QVERIFY(timer.elapsed() < 5000);
		QCOMPARE(run.exitCode, 0);
		QVERIFY2(run.output.contains("[Main] Running secondary app success. Kill it now."), qPrintable(run.output));
		QVERIFY(!run.output.contains("Starting Core"));
		QVERIFY(primary.waitFor("Received command from other application: `show`."));
		QVERIFY(primary.waitFor("[Utils] : show window"));

		// The words after a command's name are its arguments: one command, as the README writes it.
		run = second({"bye", "Zoë=été"}, key);
		QCOMPARE(run.exitCode, 0);
		QVERIFY(primary.waitFor("other application: `bye Zoë=été`."));

		run = second({"--help"}, key);
		QCOMPARE(run.exitCode, 0);
		QTest::qWait(300);
		QCOMPARE(primary.output().count("Received command from other application"), 1 + 1 + 0);
	}

	// A command and its arguments given as separate words reach the primary as that one command; a mistyped
	// command word is refused by the second start with the usage line, and the primary hears nothing of it.
	void commandWordsAndMistypedCommands() {
		const QString key = kvtest::newInstanceKey();
		RunningProgram primary({"-V"}, key);
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
		auto run = second({"call", "sip-address=sip:bob@sip.example.org"}, key);
		QCOMPARE(run.exitCode, 0);
		QVERIFY(primary.waitFor("other application: `call sip-address=sip:bob@sip.example.org`."));
		// Without an account it is not placed, but it was read as the call to that address.
		QVERIFY(primary.waitFor("the call to `sip:bob@sip.example.org` is not placed"));
		QCOMPARE(second({"bye", "sip-address=*"}, key).exitCode, 0);
		QVERIFY(primary.waitFor("other application: `bye sip-address=*`."));

		run = second({"bogus-command"}, key);
		QCOMPARE(run.exitCode, 1);
		QVERIFY2(run.output.contains("Unknown command: bogus-command. Usage: kestrova-varno [show | call "
		                             "sip-address=<address>"),
		         qPrintable(run.output));
		// The next start's command arrives after anything the refused one could have sent.
		QCOMPARE(second({"bye", "sip-address=*"}, key).exitCode, 0);
		QTRY_COMPARE_WITH_TIMEOUT(primary.output().count("Received command from other application"), 3,
		                          kvtest::ProgramTimeoutMs);
		QVERIFY(!primary.output().contains("bogus"));
	}

	// Whatever a left-over lock file holds, the program starts as the primary and a second start reaches it.
	void leftOverLockFile_data() {
		QTest::addColumn<QByteArray>("content"); // "<live>" and "<dead>" stand for process ids
		QTest::newRow("empty") << QByteArray();
		QTest::newRow("junk") << QByteArray("junk");
		QTest::newRow("live other program") << QByteArray("<live>\nkestrova-varno\n");
		QTest::newRow("dead process") << QByteArray("<dead>\nkestrova-varno\n");
	}
	void leftOverLockFile() {
		QFETCH(QByteArray, content);
		QProcess live;
		live.start("sleep", {"60"});
		QVERIFY(live.waitForStarted());
		QProcess dead;
		dead.start("true", {});
		QVERIFY(dead.waitForStarted());
		const qint64 deadPid = dead.processId();
		QVERIFY(dead.waitForFinished());
		content.replace("<live>", QByteArray::number(live.processId()));
		content.replace("<dead>", QByteArray::number(deadPid));

		const QString key = kvtest::newInstanceKey();
		const QByteArray ownKey = qgetenv("KV_SINGLE_INSTANCE_KEY");
		qputenv("KV_SINGLE_INSTANCE_KEY", key.toUtf8());
		const QString lockPath = SingleApplication::locate(SingleApplication::Options::fromInt(25)).lockPath;
		qputenv("KV_SINGLE_INSTANCE_KEY", ownKey);
		QFile lock(lockPath);
		QVERIFY(lock.open(QIODevice::WriteOnly));
		lock.write(content);
		lock.close();

		{
			RunningProgram primary({"-V"}, key);
			QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
			QVERIFY(primary.output().contains("[SingleApplication] took over the lock file " + lockPath));
			const auto run = second({}, key);
			QCOMPARE(run.exitCode, 0);
			QVERIFY(primary.waitFor("Received command from other application: `show`."));
		}
		live.kill();
		live.waitForFinished();
	}

	// A primary that does not answer: the second start says so and fails, within its wait; the command does not
	// run later when the primary wakes up.
	void frozenPrimary() {
		const QString key = kvtest::newInstanceKey();
		RunningProgram primary({"-V"}, key);
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
		QCOMPARE(::kill(pid_t(primary.pid()), SIGSTOP), 0);
		QElapsedTimer timer;
		timer.start();
		const auto run = second({"show"}, key);
		const qint64 elapsed = timer.elapsed();
		::kill(pid_t(primary.pid()), SIGCONT);
		QCOMPARE(run.exitCode, 1);
		QVERIFY2(run.output.contains("Kestrova-varno is already running but does not answer: the command was not "
		                             "delivered."),
		         qPrintable(run.output));
		QVERIFY(!run.output.contains("Running secondary app success"));
		// Connecting, then the acknowledgement, each bounded; the rest is the start and end of a process.
		QVERIFY2(elapsed < 1000 + SingleApplication::DefaultTimeout + 6000, qPrintable(QString::number(elapsed)));
		QTest::qWait(500);
		QVERIFY(!primary.output().contains("Received command from other application"));
		QCOMPARE(second({"bye"}, key).exitCode, 0);
		QVERIFY(primary.waitFor("Received command from other application: `bye`."));
	}

	// Each command handed over is logged once, shortened, with no query of an address; one too long for the
	// channel is refused by the second start itself.
	void commandsAreLoggedOnce() {
		const QString key = kvtest::newInstanceKey();
		RunningProgram primary({"-V"}, key);
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
		const QString longCommand = "show note=" + QString(500, 'a');
		auto run = second({"call sip-address=sip:bob@sip.example.org?X-Token=s3cret",
		                   "--fetch-config", "https://user:pa55@prov.example.org/c.xml?token=s3cret", longCommand},
		                  key);
		QCOMPARE(run.exitCode, 0);
		QVERIFY(primary.waitFor("Received command from other application: `fetch-config="));
		QTest::qWait(500);
		const QString out = primary.output();
		QCOMPARE(out.count("Received command from other application"), 3);
		QCOMPARE(out.count("`call sip-address=sip:bob@sip.example.org`"), 1);
		QCOMPARE(out.count("`fetch-config=https://user@prov.example.org/c.xml`"), 1);
		QCOMPARE(out.count("`show note=" + QString(200 - 10, 'a') + "… (510 characters)`."), 1);
		// The call itself may name its address; the command runner's and the channel's lines may not.
		for (const QString &line : out.split(u'\n'))
			if (line.contains("[App]") || line.contains("[CliModel]"))
				QVERIFY2(!line.contains("s3cret") && !line.contains("pa55"), qPrintable(line));
		QVERIFY(!out.contains(QString(201, 'a')));

		run = second({"call sip-address=sip:" + QString(70 * 1024, 'b') + "@sip.example.org"}, key);
		QCOMPARE(run.exitCode, 1);
		QVERIFY2(run.output.contains("the command is too long to hand over (at most 64 KiB)"), qPrintable(run.output));
		QTest::qWait(300);
		QCOMPARE(primary.output().count("Received command from other application"), 3);
	}

	// A process of another user that reaches the primary's socket (opened to others here) is closed before a byte
	// of it is read: its command never runs, and the user's own starts still get through.
	void anotherUsersProcessIsSentAway() {
		if (::geteuid() != 0) QSKIP("acting as another user needs root");
		constexpr uid_t other = 65534;
		QTemporaryDir runtime;
		QVERIFY(runtime.isValid());
		const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
		qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
		const auto restore = qScopeGuard([&] {
			if (ownRuntime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
			else qputenv("XDG_RUNTIME_DIR", ownRuntime);
		});
		const QString key = kvtest::newInstanceKey();
		RunningProgram primary({"-V"}, key);
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
		qputenv("KV_SINGLE_INSTANCE_KEY", key.toUtf8());
		const auto where = SingleApplication::locate(SingleApplication::Options::fromInt(25));
		qunsetenv("KV_SINGLE_INSTANCE_KEY");
		QVERIFY(where.socketPath.startsWith(runtime.path()));
		QCOMPARE(::chmod(QFile::encodeName(runtime.path()), 0711), 0);
		QCOMPARE(::chmod(QFile::encodeName(where.socketPath), 0777), 0);

		// A connection frame and one message, as a second start writes them.
		QByteArray frame;
		{
			QDataStream out(&frame, QIODevice::WriteOnly);
			out.setVersion(QDataStream::Qt_5_6);
			out << where.serverName.toLatin1() << qint8(3) << quint32(4242);
			out << qChecksum(frame);
		}
		QByteArray bytes;
		{
			QDataStream out(&bytes, QIODevice::WriteOnly);
			const QByteArray message = "call sip-address=sip:bob@sip.example.org";
			out << qint64(frame.size());
			out.writeRawData(frame.constData(), int(frame.size()));
			out << qint64(message.size());
			out.writeRawData(message.constData(), int(message.size()));
		}
		sockaddr_un address{};
		address.sun_family = AF_UNIX;
		const QByteArray path = QFile::encodeName(where.socketPath);
		QVERIFY(size_t(path.size()) < sizeof address.sun_path);
		std::copy(path.begin(), path.end(), address.sun_path);

		// The child makes system calls only: it comes from a process with threads.
		const pid_t child = ::fork();
		QVERIFY(child >= 0);
		if (child == 0) {
			if (::setgid(other) != 0 || ::setuid(other) != 0) ::_exit(3);
			const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
			if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) ::_exit(2);
			(void)::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
			char answer = 0;
			// Closed without an acknowledgement: 0.
			::_exit(::recv(fd, &answer, 1, 0) == 1 ? 1 : 0);
		}
		int status = -1;
		QVERIFY(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 15000));
		QVERIFY(WIFEXITED(status));
		QCOMPARE(WEXITSTATUS(status), 0);
		const QString refusal = QStringLiteral("[SingleApplication] rejected a connection: process %1 runs as another "
		                                       "user (uid %2)")
		                            .arg(child)
		                            .arg(other);
		QVERIFY(primary.waitFor(refusal));

		// Closed again: Qt takes a runtime folder open to others for none.
		QCOMPARE(::chmod(QFile::encodeName(runtime.path()), 0700), 0);
		QCOMPARE(second({"show"}, key).exitCode, 0);
		QVERIFY(primary.waitFor("Received command from other application: `show`."));
		const QString out = primary.output();
		QCOMPARE(out.count("Received command from other application"), 1);
		QCOMPARE(out.count("rejected a connection"), 1);
		QVERIFY(!out.contains("sip:bob@sip.example.org"));
	}

	void firstStartRunsItsOwnCommandsThroughTheSamePath() {
		RunningProgram primary({"-V", "show"}, kvtest::newInstanceKey());
		QVERIFY(primary.waitFor("[App]: Creating KeyboardShortcuts"));
		QVERIFY(primary.waitFor("[App]: Executing show"));
		QVERIFY(primary.waitFor("Received command from other application: `show`."));
	}
};

class CommandRunnerTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	static void run(const QString &command) {
		kvtest::onSdkThread([command] { CliModel::instance()->runCommand(command); });
	}
	static QStringList callTargets() {
		return kvtest::onSdkThread([] {
			QStringList targets;
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				targets << QString::fromStdString(call->getRemoteAddress()->asStringUriOnly());
			return targets;
		});
	}
	static void endCalls() {
		kvtest::onSdkThread([] {
			for (const auto &call : CoreModel::instance()->getCore()->getCalls())
				call->terminate();
		});
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@sip.example.org"); });
	}
	void cleanup() {
		endCalls();
	}

	void commandsAndAddressesPlaceCalls_data() {
		QTest::addColumn<QString>("command");
		QTest::addColumn<QString>("target");
		QTest::newRow("call command") << "call sip-address=sip:bob@sip.example.org" << "sip:bob@sip.example.org";
		QTest::newRow("upper case") << "CALL sip-address=sip:bob@sip.example.org" << "sip:bob@sip.example.org";
		QTest::newRow("sip address") << "sip:carl@sip.example.org" << "sip:carl@sip.example.org";
		QTest::newRow("own scheme") << "sip-kestrova-varno:dan@sip.example.org"
		                            << "sip:dan@sip.example.org";
		QTest::newRow("callto") << "callto://eve@sip.example.org" << "sip:eve@sip.example.org";
		QTest::newRow("number") << "tel:123"
		                        << "sip:123@sip.example.org";
	}
	void commandsAndAddressesPlaceCalls() {
		QFETCH(QString, command);
		QFETCH(QString, target);
		run(command);
		QTRY_COMPARE(callTargets(), QStringList{target});
		QCOMPARE(kvtest::onSdkThread([] { return CliModel::instance()->pendingCount(); }), 0);
	}

	// Wherever a call starts (a command given in words on the command line, a link), it is encrypted as the
	// settings say.
	void callsTakeTheSettingsEncryption_data() {
		QTest::addColumn<QStringList>("words");
		QTest::newRow("call command in two words") << QStringList{"call", "sip-address=sip:bob@sip.example.org"};
		QTest::newRow("sip link") << QStringList{"sip:bob@sip.example.org"};
	}
	void callsTakeTheSettingsEncryption() {
		QFETCH(QStringList, words);
		const QStringList commands = CliModel::commandTexts(words);
		QCOMPARE(commands.size(), 1);
		kvtest::onSdkThread([] { CoreModel::instance()->getCore()->setMediaEncryption(MediaEncryption::Zrtp); });
		const auto restore = qScopeGuard([] {
			kvtest::onSdkThread([] { CoreModel::instance()->getCore()->setMediaEncryption(MediaEncryption::None); });
		});
		run(commands.front());
		QTRY_COMPARE(callTargets(), QStringList{"sip:bob@sip.example.org"});
		QCOMPARE(kvtest::onSdkThread([] {
			         return CoreModel::instance()->getCore()->getCalls().front()->getParams()->getMediaEncryption();
		         }),
		         MediaEncryption::Zrtp);
	}

	void refusedInput_data() {
		QTest::addColumn<QString>("command");
		QTest::addColumn<QStringList>("warned");
		const QString noMethod = "[CliModel]: There is no method set in `%1`.";
		const QString unknown = "[CliModel]: Unknown command `%1`: nothing is done. Usage: " + CliModel::Usage;
		QTest::newRow("unknown command") << "dance now"
		                                 << QStringList{"This command doesn't exist: `dance`.", unknown.arg("dance")};
		QTest::newRow("mistyped command word")
		    << "bogus-command" << QStringList{"This command doesn't exist: `bogus-command`.", unknown.arg("bogus-command")};
		QTest::newRow("unknown scheme") << "https://example.org"
		                                << QStringList{
		                                       "This command doesn't exist: `https`.",
		                                       "Not a valid URI: `https://example.org` Unsupported scheme: `https`."};
		QTest::newRow("call without address")
		    << "call" << QStringList{"Missing argument for command: 'call' (sip-address)."};
		QTest::newRow("empty address") << "sip:"
		                               << QStringList{"This command doesn't exist: `sip`.", noMethod.arg("sip:")};
		QTest::newRow("quotes") << "\""
		                        << QStringList{"Unable to parse function name of command: `\"`.", noMethod.arg("\"")};
	}
	void refusedInput() {
		QFETCH(QString, command);
		QFETCH(QStringList, warned);
		kvtest::MessageCapture capture;
		run(command);
		QStringList warnings;
		for (const auto &message : capture.messages())
			if (message.first == QtWarningMsg) warnings << message.second;
		QCOMPARE(warnings, warned);
		QCOMPARE(callTargets(), QStringList());
	}

	void acceptDeclineAndHangUp() {
		auto ring = [] {
			return kvtest::onSdkThread(
			    [] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:fay@sip.example.org"); });
		};
		auto call = ring();
		run("accept");
		QCOMPARE(kvtest::onSdkThread([call] { return call->getState(); }), Call::State::StreamsRunning);
		run("bye");
		QCOMPARE(callTargets(), QStringList());
		call = ring();
		run("decline");
		QCOMPARE(kvtest::onSdkThread([call] { return call->getCallLog()->getStatus(); }), Call::Status::Declined);
	}

	// A configuration link brings the window up and asks about the address; what comes after it waits for the
	// answer, and a refusal drops it.
	void configurationLinkAsksFirst() {
		auto window = App::instance()->getMainWindow();
		window->hide();
		QSignalSpy requests(CoreModel::instance().get(), &CoreModel::requestFetchConfig);
		run("kestrova-varno-config://prov.example.org/a.xml");
		QTRY_VERIFY(window->isVisible());
		QList<QObject *> popups;
		QTRY_COMPARE((popups = kvtest::popupsWith(window, "requestDialog")).size(), 1);
		auto dialog = popups.constFirst()->property("requestDialog").value<QObject *>();
		QCOMPARE(dialog->property("details").toString(), QStringLiteral("https://prov.example.org/a.xml"));
		run("call sip-address=sip:bob@sip.example.org");
		run("fetch-config=https://prov.example.org/b.xml");
		run("show");
		QCOMPARE(kvtest::onSdkThread([] { return CliModel::instance()->pendingCount(); }), 3);
		QMetaObject::invokeMethod(popups.constFirst()->findChild<QObject *>(QStringLiteral("cancelButton")), "clicked");
		QTRY_COMPARE(kvtest::onSdkThread([] { return CliModel::instance()->pendingCount(); }), 0);
		kvtest::MessageCapture capture;
		emit App::instance()->receivedMessage(0, QByteArray());
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Queue is empty. Nothing to do."), 1);
		QCOMPARE(requests.count(), 1);
		QCOMPARE(callTargets(), QStringList());
		QCOMPARE(capture.countContaining(QtDebugMsg, "Execute "), 0);
		QTRY_COMPARE(kvtest::popupsWith(window, "requestDialog").size(), 0);
	}

	void configurationWithoutAnAddressIsReported_data() {
		QTest::addColumn<QString>("command");
		QTest::newRow("no argument") << "fetch-config";
		QTest::newRow("empty value") << "fetch-config=";
	}
	void configurationWithoutAnAddressIsReported() {
		QFETCH(QString, command);
		kvtest::MessageCapture capture;
		QSignalSpy requests(CoreModel::instance().get(), &CoreModel::requestFetchConfig);
		const int toasts = kvtest::toasts(App::instance()->getMainWindow()).size();
		run(command);
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Remote provisioning requested without an address"), 1);
		QTRY_COMPARE(kvtest::toasts(App::instance()->getMainWindow()).size(), toasts + 1);
		QCOMPARE(kvtest::toasts(App::instance()->getMainWindow()).constLast()->property("description").toString(),
		         QStringLiteral("Remote provisioning cannot be retrieved"));
		QCOMPARE(requests.count(), 0);
	}

	void emptyMessageRunsTheQueue() {
		kvtest::MessageCapture capture;
		emit App::instance()->receivedMessage(0, QByteArray());
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Queue is empty. Nothing to do."), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, "[App]: Check with CliModel for commands"), 1);
	}

	// Confirmed: the commands that waited run after the restart that applies the configuration, each once, and the
	// queue is empty then. (Last: the program restarts.)
	void commandsBehindAConfirmedConfigurationRunAfterTheRestart() {
		const QString uri = QStringLiteral("https://prov.example.org/c.xml");
		sim::setProvisioning(uri.toStdString(), "[sip]\nguess_hostname=1\n");
		run("kestrova-varno-config:" + uri);
		QList<QObject *> popups;
		QTRY_COMPARE((popups = kvtest::popupsWith(App::instance()->getMainWindow(), "requestDialog")).size(), 1);
		run("call sip-address=sip:bob@sip.example.org");
		run("call sip-address=sip:carl@sip.example.org");
		run("show");
		kvtest::MessageCapture capture;
		QMetaObject::invokeMethod(popups.constFirst()->findChild<QObject *>(QStringLiteral("confirmButton")),
		                          "clicked");
		QCOMPARE(App::instance()->exec(), 1000);
		QCOMPARE(kvtest::onSdkThread([] { return CliModel::instance()->pendingCount(); }), 3);
		QCOMPARE(capture.countContaining(QtDebugMsg, "Execute "), 0);
		// What main does when it enters the event loop again.
		emit App::instance()->receivedMessage(0, QByteArray());
		QTRY_COMPARE(kvtest::onSdkThread([] { return CliModel::instance()->pendingCount(); }), 0);
		QTRY_VERIFY_WITH_TIMEOUT(App::instance()->getMainWindow() && App::instance()->getMainWindow()->isVisible(),
		                         10000);
		QCOMPARE(capture.countContaining(QtDebugMsg, "Execute call"), 2);
		QCOMPARE(capture.countContaining(QtDebugMsg, "Execute show"), 1);
		QCOMPARE(capture.countContaining(QtInfoMsg, "[Utils] : show window"), 1);
		capture.clear();
		emit App::instance()->receivedMessage(0, QByteArray());
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Queue is empty. Nothing to do."), 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "Execute "), 0);
	}
};

class TrayTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}
	QStringList entries() {
		QStringList texts;
		for (QAction *action : app()->getSysTrayIcon()->contextMenu()->actions())
			texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
		return texts;
	}
	static QImage imageOf(const QIcon &icon) {
		return icon.pixmap(64, 64).toImage();
	}

private slots:
	void initTestCase() {
		// The offscreen platform has no tray: this desktop has one.
		App::systemTrayAvailable = [] { return true; };
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		app()->setSysTrayIcon();
		QVERIFY(app()->getSysTrayIcon());
		QVERIFY(listDefaultAccount("sip:me@sip.example.org"));
	}
	void cleanupTestCase() {
		App::systemTrayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
	}

	void menuFollowsExitOnClose() {
		QMenu *menu = app()->getSysTrayIcon()->contextMenu();
		QCOMPARE(entries(), (QStringList{"Hide", "-", "Mark all as read", "Check for update", "Quit"}));
		app()->getMainWindow()->hide();
		QCOMPARE(entries().constFirst(), QStringLiteral("Show"));
		app()->getMainWindow()->show();
		QCOMPARE(entries().constFirst(), QStringLiteral("Hide"));

		app()->getSettings()->setExitOnClose(true);
		QTRY_COMPARE(entries(), (QStringList{"Mark all as read", "Check for update", "Quit"}));
		QCOMPARE(app()->getSysTrayIcon()->contextMenu(), menu);
		QVERIFY(QGuiApplication::quitOnLastWindowClosed());
		app()->getSettings()->setExitOnClose(false);
		QTRY_COMPARE(entries().size(), 5);
		QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
	}

	// Without a tray a closed window could not be brought back: closing the last one quits, whatever the setting.
	void withoutATrayClosingTheLastWindowQuits() {
		App::systemTrayAvailable = [] { return false; };
		app()->getSettings()->setExitOnClose(true);
		QTRY_VERIFY(QGuiApplication::quitOnLastWindowClosed());
		app()->getSettings()->setExitOnClose(false);
		QTRY_COMPARE(entries().size(), 5);
		QVERIFY(QGuiApplication::quitOnLastWindowClosed());
		App::systemTrayAvailable = [] { return true; };
		app()->getSettings()->setExitOnClose(true);
		app()->getSettings()->setExitOnClose(false);
		QTRY_VERIFY(!QGuiApplication::quitOnLastWindowClosed());
	}

	void hideEntryClosesTheWindowAndTheProgramStays() {
		QAction *hide = app()->getSysTrayIcon()->contextMenu()->actions().constFirst();
		hide->trigger();
		QVERIFY(!app()->getMainWindow()->isVisible());
		QTest::qWait(100);
		QCOMPARE(entries().constFirst(), QStringLiteral("Show"));
		app()->getSysTrayIcon()->contextMenu()->actions().constFirst()->trigger();
		QVERIFY(app()->getMainWindow()->isVisible());
	}

	void badge() {
		EventCountNotifier *notifier = app()->getEventCountNotifier();
		const QImage plain = imageOf(QIcon(notifier->getIcon()));
		QCOMPARE(imageOf(notifier->badgedLogo(150)), imageOf(notifier->badgedLogo(99)));
		QVERIFY(imageOf(notifier->badgedLogo(5)) != imageOf(notifier->badgedLogo(99)));
		notifier->notifyEventCount(150);
		QVERIFY(imageOf(app()->getSysTrayIcon()->icon()) != plain);
		QVERIFY(notifier->isBlinking());
		notifier->notifyEventCount(0);
		QCOMPARE(imageOf(app()->getSysTrayIcon()->icon()), plain);
		QVERIFY(!notifier->isBlinking());
	}

	// A missed call and an unread message reach the badge; "Mark all as read" takes both away.
	void markAllAsReadEmptiesTheBadge() {
		auto room = kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			auto call = sim::receiveCall(core, "sip:gus@sip.example.org");
			sim::endCall(core, call, Call::Status::Missed);
			auto chat = sim::createChatRoom(core, "sip:hal@sip.example.org");
			sim::createChatMessage(chat, "hello", false);
			emit CoreModel::instance()->unreadNotificationsChanged();
			return chat;
		});
		QTRY_COMPARE(app()->getEventCount(), 2);
		std::unique_ptr<QAction> markAllRead(app()->createMarkAllReadAction(nullptr));
		markAllRead->trigger();
		QTRY_COMPARE(app()->getEventCount(), 0);
		QCOMPARE(kvtest::onSdkThread([room] { return room->getUnreadMessagesCount(); }), 0);
		kvtest::onSdkThread([&room] { room.reset(); });
	}
};

// An account whose presence a test sets.
class PresentAccount : public AccountCore {
public:
	explicit PresentAccount(KestrovaEnums::Presence presence) {
		mPresence = presence;
	}
};

// The default account publishes its presence, as the program's own rules need it to.
static void publishPresence() {
	kvtest::onSdkThread([] {
		auto sdkAccount = CoreModel::instance()->getCore()->getDefaultAccount();
		auto params = sdkAccount->getParams()->clone();
		params->enablePublish(true);
		sdkAccount->setParams(params);
	});
}
// An automatic request for the presence among those a spy on lSetPresence recorded.
static bool askedFor(const QSignalSpy &requests, KestrovaEnums::Presence presence) {
	for (const auto &request : requests)
		if (request.at(0).value<KestrovaEnums::Presence>() == presence && !request.at(1).toBool() &&
		    !request.at(2).toBool())
			return true;
	return false;
}

class PresenceByActivityTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;

	// The main window active, the listed default account automatically Online.
	QSharedPointer<AccountCore> onlineInTheWindow() {
		auto account = listDefaultAccount("sip:me@sip.example.org");
		if (!account) return account;
		QQuickWindow *window = App::instance()->getMainWindow();
		window->show();
		window->requestActivate();
		if (!QTest::qWaitFor([window] { return window->isActive(); })) return {};
		publishPresence();
		if (account->getPresence() != KestrovaEnums::Presence::Online)
			emit account->lSetPresence(KestrovaEnums::Presence::Online, false, false);
		if (!QTest::qWaitFor([account] { return account->getPresence() == KestrovaEnums::Presence::Online; })) return {};
		return account;
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
	}

	void rules_data() {
		using P = KestrovaEnums::Presence;
		QTest::addColumn<int>("presence");
		QTest::addColumn<bool>("windowInUse");
		QTest::addColumn<int>("requested"); // -1: nothing
		QTest::newRow("online, nothing in use") << int(P::Online) << false << int(P::Away);
		QTest::newRow("away, window back") << int(P::Away) << true << int(P::Online);
		QTest::newRow("online, window in use") << int(P::Online) << true << -1;
		QTest::newRow("away, nothing in use") << int(P::Away) << false << -1;
		QTest::newRow("busy") << int(P::Busy) << false << -1;
		QTest::newRow("do not disturb") << int(P::DoNotDisturb) << false << -1;
		QTest::newRow("offline") << int(P::Offline) << true << -1;
	}
	void rules() {
		QFETCH(int, presence);
		QFETCH(bool, windowInUse);
		QFETCH(int, requested);
		App *app = App::instance();
		QQuickWindow *window = app->getMainWindow();
		if (windowInUse) {
			window->show();
			window->requestActivate();
			QTRY_VERIFY(window->isActive());
		} else {
			// Another program's window takes the focus: none of ours is in use.
			mOther.show();
			mOther.requestActivate();
			window->hide();
			QTRY_VERIFY(!window->isActive());
		}
		auto account = QSharedPointer<AccountCore>(new PresentAccount(KestrovaEnums::Presence(presence)));
		QSignalSpy requests(account.get(), &AccountCore::lSetPresence);
		app->handleAccountActivity(account);
		if (requested < 0) {
			QCOMPARE(requests.count(), 0);
		} else {
			QCOMPARE(requests.count(), 1);
			QCOMPARE(int(requests.at(0).at(0).value<KestrovaEnums::Presence>()), requested);
			QCOMPARE(requests.at(0).at(1).toBool(), false);
			QCOMPARE(requests.at(0).at(2).toBool(), false);
		}
		mOther.hide();
		window->show();
	}

	// A running call asks every account for Busy, its end for Online; the accounts' models keep a presence the
	// user chose.
	void callsAskForBusyThenOnline() {
		auto account = listDefaultAccount("sip:me@sip.example.org");
		QSignalSpy requests(account.get(), &AccountCore::lSetPresence);
		auto requested = [&requests](KestrovaEnums::Presence presence) { return askedFor(requests, presence); };
		auto call = kvtest::onSdkThread(
		    [] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:ida@sip.example.org"); });
		QTRY_VERIFY(requested(KestrovaEnums::Presence::Busy));
		QVERIFY(!requested(KestrovaEnums::Presence::Online));
		kvtest::onSdkThread([call] { sim::endCall(CoreModel::instance()->getCore(), call, Call::Status::Declined); });
		QTRY_VERIFY(requested(KestrovaEnums::Presence::Online));
	}

	// After the calls the presence is what it was before them, Away too, not Online whatever it was.
	void presenceAfterACallIsTheOneBefore_data() {
		using P = KestrovaEnums::Presence;
		QTest::addColumn<int>("before");
		QTest::newRow("online") << int(P::Online);
		QTest::newRow("away") << int(P::Away);
	}
	void presenceAfterACallIsTheOneBefore() {
		using P = KestrovaEnums::Presence;
		QFETCH(int, before);
		auto account = listDefaultAccount("sip:me@sip.example.org");
		publishPresence();
		emit account->lSetPresence(P(before), false, false);
		QTRY_COMPARE(int(account->getPresence()), before);
		auto call = kvtest::onSdkThread(
		    [] { return sim::receiveCall(CoreModel::instance()->getCore(), "sip:ida@sip.example.org"); });
		QTRY_COMPARE(int(account->getPresence()), int(P::Busy));
		QSignalSpy requests(account.get(), &AccountCore::lSetPresence);
		kvtest::onSdkThread([call] { sim::endCall(CoreModel::instance()->getCore(), call, Call::Status::Declined); });
		QTRY_COMPARE(int(account->getPresence()), before);
		QVERIFY(!requests.isEmpty());
		for (const auto &request : requests)
			QCOMPARE(int(request.at(0).value<P>()), before);
	}

	// Hiding the window and showing it again reach the automatic presence through the window's own reports: an
	// account Online is asked for Away when nothing is in use, an account Away for Online when the window is back.
	void hidingAndShowingTheWindowMoveTheAutomaticPresence() {
		using P = KestrovaEnums::Presence;
		auto account = onlineInTheWindow();
		QVERIFY(account);
		QQuickWindow *window = App::instance()->getMainWindow();
		QSignalSpy requests(account.get(), &AccountCore::lSetPresence);
		auto asked = [&requests](P presence) { return askedFor(requests, presence); };
		window->hide();
		QTRY_VERIFY(asked(P::Away));
		QTRY_COMPARE(int(account->getPresence()), int(P::Away));
		requests.clear();
		window->show();
		window->requestActivate();
		QTRY_VERIFY(window->isActive());
		QTRY_VERIFY(asked(P::Online));
	}

	// The window goes and comes back before the account hears of the Away asked for meanwhile (the calls window
	// closing hands the user back to the main window so): the Away that lands then is asked back, the user being
	// there.
	void anAwayLandingAfterTheWindowCameBackIsAskedBack() {
		using P = KestrovaEnums::Presence;
		auto account = onlineInTheWindow();
		QVERIFY(account);
		QQuickWindow *window = App::instance()->getMainWindow();
		QSignalSpy requests(account.get(), &AccountCore::lSetPresence);
		auto asked = [&requests](P presence) { return askedFor(requests, presence); };
		// The SDK thread holds the requests until the window is back.
		auto gate = std::make_shared<QSemaphore>();
		QVERIFY(Thread::postToSdk([gate] { gate->tryAcquire(1, 10000); }));
		window->hide();
		QTRY_VERIFY(asked(P::Away));
		window->show();
		window->requestActivate();
		QTRY_VERIFY(window->isActive());
		QCOMPARE(int(account->getPresence()), int(P::Online));
		QVERIFY(!asked(P::Online));
		gate->release();
		QTRY_VERIFY(asked(P::Online));
		QTRY_COMPARE(int(account->getPresence()), int(P::Online));
	}

private:
	QWindow mOther;
};

// What is installed with the program: the desktop entry (the links it takes, the program it starts for them) and
// the sounds.
class DesktopEntryTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	static QMap<QString, QString> entryKeys(const QString &path) {
		QMap<QString, QString> keys;
		QFile file(path);
		if (!file.open(QIODevice::ReadOnly)) return keys;
		for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n'))
			if (line.contains(u'=') && !line.startsWith(u'#')) keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
		return keys;
	}
	// The arguments of an Exec value, read as a desktop reads them: the string's escapes, then the quoting.
	static QStringList execArguments(const QString &value) {
		QString text;
		for (qsizetype i = 0; i < value.size(); ++i) {
			if (value[i] == u'\\' && i + 1 < value.size()) {
				const QChar next = value[++i];
				text += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
			} else {
				text += value[i];
			}
		}
		QStringList arguments;
		QString current;
		bool quoted = false, any = false;
		for (qsizetype i = 0; i < text.size(); ++i) {
			const QChar c = text[i];
			if (quoted && c == u'\\' && i + 1 < text.size()) {
				current += text[++i];
			} else if (c == u'"') {
				quoted = !quoted;
				any = true;
			} else if (c == u' ' && !quoted) {
				if (any || !current.isEmpty()) arguments << current;
				current.clear();
				any = false;
			} else {
				current += c;
			}
		}
		if (any || !current.isEmpty()) arguments << current;
		return arguments;
	}
	static int runCmake(const QStringList &arguments) {
		QProcess cmake;
		cmake.setProcessChannelMode(QProcess::ForwardedChannels);
		cmake.start(QStringLiteral(KV_CMAKE_COMMAND), arguments);
		return cmake.waitForFinished(60000) && cmake.exitStatus() == QProcess::NormalExit ? cmake.exitCode() : -1;
	}

private slots:
	void initTestCase() {
		QVERIFY(mDir.isValid());
	}

	// The program's path is one argument of Exec: bare when it can be (the generic xdg-open reads no quotes), else
	// quoted as the program quotes it for its autostart entry.
	void execNamesTheProgram_data() {
		QTest::addColumn<QString>("program");
		QTest::addColumn<bool>("quoted");
		QTest::newRow("plain") << "/opt/kv/bin/kestrova-varno" << false;
		QTest::newRow("percent") << "/opt/100%/kestrova-varno" << false;
		QTest::newRow("spaces") << "/opt/my apps/bin/kestrova-varno" << true;
		QTest::newRow("quote, dollar, backtick") << "/opt/a\"b$c`d/kestrova-varno" << true;
		QTest::newRow("backslash and percent") << "/opt/a\\b/100%/kestrova-varno" << true;
		QTest::newRow("parenthesis") << "/opt/kv(2)/kestrova-varno" << true;
	}
	void execNamesTheProgram() {
		QFETCH(QString, program);
		QFETCH(bool, quoted);
		const QString output = mDir.filePath(QStringLiteral("%1.desktop").arg(QTest::currentDataTag()));
		QCOMPARE(runCmake({"-DPROGRAM=" + program, "-DOUTPUT=" + output, "-P",
		                   QStringLiteral(KV_SOURCE_DIR "/src/data/desktop/DesktopEntry.cmake")}),
		         0);
		const QString exec = entryKeys(output).value("Exec");
		// A percent sign stays doubled until the desktop expands the field codes.
		const QString doubled = QString(program).replace("%", "%%");
		QCOMPARE(exec, (quoted ? App::desktopExecArgument(program) : doubled) + " %u");
		QCOMPARE(execArguments(exec), (QStringList{doubled, "%u"}));
	}

	// The program's sounds are installed where it looks for them (share/sounds/kestrova of its prefix): the message
	// tone and the default ringtone.
	void installedSoundsAreWhereTheProgramLooks() {
		const QString prefix = mDir.filePath("sounds prefix");
		QCOMPARE(runCmake({"--install", KV_BUILD_DIR, "--component", "Unspecified", "--prefix", prefix}), 0);
		for (const QString &sound : {QStringLiteral("incoming_chat.wav"), QStringLiteral("rings/ring.wav")}) {
			QFile file(prefix + "/share/sounds/kestrova/" + sound);
			QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
			const QByteArray head = file.read(12);
			QVERIFY2(head.startsWith("RIFF") && head.endsWith("WAVE"), qPrintable(sound));
			QVERIFY(file.size() > 1000);
		}
		// The build tree is laid out the same way.
		QVERIFY(QFileInfo::exists(AppPaths::packageSoundsResourcesFolder() + "/rings/ring.wav"));
	}

	// Installed into a prefix, the entry declares every scheme the program reads and starts the installed program.
	void installedEntryTakesTheLinks() {
		const QString prefix = mDir.filePath("my prefix");
		QCOMPARE(runCmake({"--install", KV_BUILD_DIR, "--component", "desktop", "--prefix", prefix}), 0);
		const QString path = prefix + "/share/applications/kestrova-varno.desktop";
		const auto keys = entryKeys(path);
		QStringList schemes = CliModel::CallSchemes;
		schemes << CliModel::ConfigScheme;
		QStringList declared;
		for (const QString &type : keys.value("MimeType").split(u';', Qt::SkipEmptyParts))
			declared << type.section(u'/', 1);
		schemes.sort();
		declared.sort();
		QCOMPARE(declared, schemes);
		QCOMPARE(execArguments(keys.value("Exec")), (QStringList{prefix + "/bin/kestrova-varno", "%u"}));
		QCOMPARE(keys.value("Icon"), QStringLiteral("kestrova-varno"));
		QVERIFY(QFileInfo::exists(prefix + "/share/icons/hicolor/scalable/apps/kestrova-varno.svg"));
		QProcess validate;
		validate.setProcessChannelMode(QProcess::MergedChannels);
		validate.start(QStringLiteral("desktop-file-validate"), {path});
		QVERIFY(validate.waitForFinished(30000));
		const QString said = QString::fromUtf8(validate.readAll());
		QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), qPrintable(said));
	}
};

class AutoStartTest : public QObject {
	Q_OBJECT
	static QString entryPath() {
		return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
		       QStringLiteral("/autostart/kestrova-varno.desktop");
	}

private slots:
	void execArgument_data() {
		QTest::addColumn<QString>("path");
		QTest::addColumn<QString>("expected");
		QTest::newRow("plain") << "/opt/kv/kestrova-varno" << "\"/opt/kv/kestrova-varno\"";
		QTest::newRow("spaces") << "/opt/my apps/kestrova-varno" << "\"/opt/my apps/kestrova-varno\"";
		QTest::newRow("quote and dollar") << "/opt/a\"b$c/kv" << "\"/opt/a\\\\\"b\\\\$c/kv\"";
		QTest::newRow("backslash and backtick") << "/opt/a\\b`c" << "\"/opt/a\\\\\\\\b\\\\`c\"";
		QTest::newRow("percent") << "/opt/100%/kv" << "\"/opt/100%%/kv\"";
	}
	void execArgument() {
		QFETCH(QString, path);
		QFETCH(QString, expected);
		QCOMPARE(App::desktopExecArgument(path), expected);
	}

	void entryFollowsTheSetting() {
		App *app = App::instance();
		const QStringList before = QDir::current().entryList(QDir::Files);
		app->setAutoStart(true);
		QVERIFY(app->isAutoStartRegistered());
		QFile entry(entryPath());
		QVERIFY(entry.open(QIODevice::ReadOnly));
		const QString text = QString::fromUtf8(entry.readAll());
		QVERIFY(text.startsWith("[Desktop Entry]\n"));
		QVERIFY(text.contains("\nExec=" + App::desktopExecArgument(QCoreApplication::applicationFilePath()) + "\n"));
		entry.close();
		app->setAutoStart(false);
		QVERIFY(!QFile::exists(entryPath()));
		QVERIFY(!app->isAutoStartRegistered());
		app->setAutoStart(false); // nothing to remove: harmless
		QCOMPARE(QDir::current().entryList(QDir::Files), before);
	}
};

// The program on an X desktop, with and without a system tray (the test client stands in for one: it owns the
// tray selection, which is how programs find a tray there).
class TrayOnTheDesktopTest : public QObject {
	Q_OBJECT
	kvtest::XServer mServer;
	QProcess mTray;

	// The test client on the private display; its standard output.
	QString client(const QStringList &arguments, int *exitCode = nullptr) {
		QProcess helper;
		auto environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("DISPLAY"), mServer.display());
		helper.setProcessEnvironment(environment);
		helper.start(QStringLiteral(KV_WINDOW_CLIENT), arguments);
		helper.waitForFinished(10000);
		if (exitCode) *exitCode = helper.exitCode();
		return QString::fromLatin1(helper.readAllStandardOutput()).trimmed();
	}
	QString mainWindow() {
		return client({"state", "Kestrova-varno"});
	}
	bool closeMainWindow() {
		int exitCode = -1;
		client({"close", "Kestrova-varno"}, &exitCode);
		return exitCode == 0;
	}
	bool startTray() {
		auto environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("DISPLAY"), mServer.display());
		mTray.setProcessEnvironment(environment);
		mTray.start(QStringLiteral(KV_WINDOW_CLIENT), {"tray"});
		return mTray.waitForStarted(10000) && mTray.waitForReadyRead(10000) && mTray.readLine().trimmed() == "ready";
	}
	std::unique_ptr<RunningProgram> start(const QStringList &arguments) {
		return std::make_unique<RunningProgram>(QStringList{"-V"} + arguments, kvtest::newInstanceKey(),
		                                        QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + mServer.display(),
		                                                    // no session bus: its tray would count as one
		                                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
	}

private slots:
	void initTestCase() {
		if (!kvtest::XServer::available()) QSKIP("Xvfb is not installed");
		QVERIFY(mServer.start());
	}
	void cleanup() {
		if (mTray.state() == QProcess::NotRunning) return;
		mTray.closeWriteChannel();
		if (!mTray.waitForFinished(5000)) mTray.kill(), mTray.waitForFinished(5000);
	}

	void withoutATrayClosingTheWindowEndsTheProgram() {
		auto program = start({});
		QVERIFY(program->waitFor("[App]: Creating KeyboardShortcuts"));
		QVERIFY(program->output().contains("System tray not found on this system."));
		QTRY_COMPARE_WITH_TIMEOUT(mainWindow(), QStringLiteral("viewable"), kvtest::ProgramTimeoutMs);
		QVERIFY(closeMainWindow());
		QVERIFY2(program->waitForEnd(kvtest::ProgramTimeoutMs), qPrintable(program->output()));
		QCOMPARE(program->exitCode(), 0);
		QVERIFY(program->output().contains("[Main] Exiting app with the code : 0"));
	}

	void withATrayClosingTheWindowKeepsTheProgram() {
		QVERIFY(startTray());
		auto program = start({});
		QVERIFY(program->waitFor("[App]: Creating KeyboardShortcuts"));
		QVERIFY(!program->output().contains("System tray not found"));
		QTRY_COMPARE_WITH_TIMEOUT(mainWindow(), QStringLiteral("viewable"), kvtest::ProgramTimeoutMs);
		QVERIFY(closeMainWindow());
		QTRY_VERIFY(mainWindow() != QStringLiteral("viewable"));
		QVERIFY(!program->waitForEnd(1500));
		QVERIFY(program->isRunning());
	}

	void minimizedStaysHiddenOnlyInATray_data() {
		QTest::addColumn<bool>("tray");
		QTest::addColumn<bool>("shown");
		QTest::newRow("tray") << true << false;
		QTest::newRow("no tray") << false << true;
	}
	void minimizedStaysHiddenOnlyInATray() {
		QFETCH(bool, tray);
		QFETCH(bool, shown);
		if (tray) QVERIFY(startTray());
		auto program = start({"--minimized"});
		QVERIFY(program->waitFor("[App]: Creating KeyboardShortcuts"));
		if (shown) {
			QTRY_COMPARE_WITH_TIMEOUT(mainWindow(), QStringLiteral("viewable"), kvtest::ProgramTimeoutMs);
			QVERIFY(program->output().contains("No system tray to stay minimized in: the window is shown"));
		} else {
			QVERIFY(program->output().contains("[App]: Stay minimized"));
			QTest::qWait(500);
			QVERIFY(mainWindow() != QStringLiteral("viewable"));
		}
	}
};

KV_TEST_EACH_FUNCTION(SecondInstanceTest)
KV_TEST(CommandRunnerTest)
KV_TEST(DesktopEntryTest)
KV_TEST(TrayTest)
KV_TEST(PresenceByActivityTest)
KV_TEST(AutoStartTest)
KV_TEST(TrayOnTheDesktopTest)
#include "tst_Shell.moc"
