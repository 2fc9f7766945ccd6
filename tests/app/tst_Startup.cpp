// Start-up, restart and shut-down: the program itself, and the application object driven step by step.
#include <functional>

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <kestrova/kestrova.hh>
#include <memory>
#include <private/qqmlengine_p.h>
#include <private/qqmltypeloader_p.h>

#include "AppFixture.hpp"
#include "MessageCapture.hpp"
#include "Program.hpp"
#include "RunOn.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/account/AccountList.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatList.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

static const QUrl MainWindowUrl(QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Window/Main/MainWindow.qml"));

// Positions of the lines, in the order given; -1 for a missing one.
static QList<int> positionsOf(const QString &output, const QStringList &lines) {
	QList<int> positions;
	for (const QString &line : lines)
		positions << output.indexOf(line);
	return positions;
}

// Everything under a folder, relative to it.
static QStringList entriesUnder(const QString &folder) {
	QStringList entries;
	QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
	                QDirIterator::Subdirectories);
	while (it.hasNext())
		entries << QDir(folder).relativeFilePath(it.next());
	return entries;
}

// The TCP ports something listens on, as `ss -ltn` lists them; false when ss cannot tell.
static bool listeningPorts(QList<int> &ports) {
	QProcess ss;
	ss.start(QStringLiteral("ss"), {QStringLiteral("-ltnH")});
	if (!ss.waitForFinished(10000) || ss.exitStatus() != QProcess::NormalExit || ss.exitCode() != 0) return false;
	for (const QString &line : QString::fromLocal8Bit(ss.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
		const QStringList columns = line.simplified().split(' ');
		if (columns.size() >= 4) ports << columns[3].section(':', -1).toInt();
	}
	return true;
}

class ProgramStartTest : public QObject {
	Q_OBJECT
	static kvtest::ProgramRun run(const QStringList &arguments, const QString &until = {}, bool terminate = false) {
		return kvtest::runProgram(QStringLiteral(KV_PROGRAM), arguments, until, 0, terminate);
	}
	// A run whose home is a new, empty folder, without the folders' own variables: every file the program writes
	// lands in mHome; the single instance's lock file and socket land in mRuntime.
	kvtest::ProgramRun runInEmptyHome(const QStringList &arguments, bool withDisplay = true) {
		mHome.reset(new QTemporaryDir());
		mRuntime.reset(new QTemporaryDir());
		const QString home = mHome->path(), runtime = mRuntime->path();
		return kvtest::runProgram(QStringLiteral(KV_PROGRAM), arguments, {}, 0, false, kvtest::ProgramTimeoutMs, {},
		                          [home, runtime, withDisplay](QProcessEnvironment &environment) {
			                          if (!withDisplay)
				                          for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
					                          environment.remove(QString::fromLatin1(name));
			                          environment.insert(QStringLiteral("HOME"), home);
			                          environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
			                          for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
			                                                   "XDG_STATE_HOME"})
				                          environment.remove(QString::fromLatin1(name));
		                          });
	}
	std::unique_ptr<QTemporaryDir> mHome, mRuntime;
	// A verbose run in the given home until a line, without the folders' own variables; `more` changes the
	// environment further.
	static kvtest::ProgramRun runInHome(const QString &home,
	                                    const QString &runtime,
	                                    const QString &until,
	                                    const std::function<void(QProcessEnvironment &)> &more = {}) {
		return kvtest::runProgram(
		    QStringLiteral(KV_PROGRAM), {"-V"}, until, 0, true, kvtest::ProgramTimeoutMs, {},
		    [home, runtime, more](QProcessEnvironment &environment) {
			    environment.insert(QStringLiteral("HOME"), home);
			    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
			    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
				    environment.remove(QString::fromLatin1(name));
			    if (more) more(environment);
		    });
	}

private slots:
	void helpAndVersionEndBeforeTheSdkThread_data() {
		QTest::addColumn<QString>("option");
		QTest::addColumn<QString>("expected");
		QTest::addColumn<bool>("withDisplay");
		QTest::newRow("--version") << "--version" << "kestrova-varno 6.1.1-pre.25+" << true;
		QTest::newRow("-v") << "-v" << "kestrova-varno 6.1.1-pre.25+" << true;
		QTest::newRow("--help") << "--help" << "--fetch-config <URL, path or file>" << true;
		QTest::newRow("-h") << "-h" << "--qt-logs-only" << true;
		// From a terminal with no desktop (a remote shell): the texts need no window.
		QTest::newRow("--help, no display") << "--help" << "--fetch-config <URL, path or file>" << false;
		QTest::newRow("--version, no display") << "--version" << "kestrova-varno 6.1.1-pre.25+" << false;
	}
	// Nothing is written and no crash handler starts: the home stays as empty as it was.
	void helpAndVersionEndBeforeTheSdkThread() {
		QFETCH(QString, option);
		QFETCH(QString, expected);
		QFETCH(bool, withDisplay);
		const auto result = runInEmptyHome({option}, withDisplay);
		QVERIFY(!result.crashed);
		QCOMPARE(result.exitCode, 0);
		QVERIFY2(result.output.contains(expected), qPrintable(result.output));
		// Their text and nothing else: no start-up line before it.
		if (option.startsWith("-v") || option == "--version")
			QCOMPARE(result.output.trimmed().split('\n').size(), 1);
		QVERIFY2(!result.output.contains("DEBUG"), qPrintable(result.output));
		QVERIFY(!result.output.contains("Starting Thread"));
		QVERIFY(!result.output.contains("Thread is running"));
		QVERIFY(!result.output.contains("Crashpad"));
		QCOMPARE(entriesUnder(mHome->path()), QStringList());
		QCOMPARE(entriesUnder(mRuntime->path()), QStringList()); // no lock file, no socket
	}

	// Started from a folder that holds a file named like one of its libraries, it loads its own libraries still:
	// the folder it is started from is not one it looks in.
	void librariesAreNotLookedForInTheCurrentFolder() {
		QTemporaryDir folder;
		QVERIFY(folder.isValid());
		for (const char *name : {"libQt6Core.so.6", "libkestrova.so.5"}) {
			QFile planted(folder.filePath(QString::fromLatin1(name)));
			QVERIFY(planted.open(QIODevice::WriteOnly));
			planted.write("not a library");
		}
		QProcess program;
		program.setWorkingDirectory(folder.path());
		program.setProcessChannelMode(QProcess::MergedChannels);
		program.start(QStringLiteral(KV_PROGRAM), {QStringLiteral("--version")});
		QVERIFY(program.waitForFinished(kvtest::ProgramTimeoutMs));
		const QString output = QString::fromLocal8Bit(program.readAll());
		QCOMPARE(program.exitStatus(), QProcess::NormalExit);
		QVERIFY2(program.exitCode() == 0, qPrintable(output));
		QVERIFY2(output.contains(QStringLiteral("kestrova-varno 6.1.1-pre.25+")), qPrintable(output));
	}

	void unknownOptionEndsWithQtsText() {
		const auto result = runInEmptyHome({"--bogus"});
		QVERIFY(!result.crashed);
		QVERIFY(result.exitCode != 0);
		QVERIFY2(result.output.contains("Unknown option 'bogus'."), qPrintable(result.output));
		QVERIFY(!result.output.contains("Starting Thread"));
		QVERIFY(!result.output.contains("Crashpad"));
		QCOMPARE(entriesUnder(mHome->path()), QStringList());
		QCOMPARE(entriesUnder(mRuntime->path()), QStringList());
	}

	// The program users run takes no QML debugger: the option is ignored and nothing listens on its port.
	void qmlDebuggerIsRefused() {
#ifdef QT_QML_DEBUG
		QSKIP("Built with KV_QML_DEBUG: this build accepts a QML debugger on purpose");
#endif
		QTcpServer probe; // a port that is free now
		QVERIFY(probe.listen(QHostAddress::LocalHost));
		const int port = probe.serverPort();
		probe.close();
		QElapsedTimer timer;
		timer.start();
		QProcess program;
		QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
		environment.insert(QStringLiteral("KV_SINGLE_INSTANCE_KEY"), kvtest::newInstanceKey());
		program.setProcessEnvironment(environment);
		program.setProcessChannelMode(QProcess::MergedChannels);
		program.start(QStringLiteral(KV_PROGRAM), {"-V", QStringLiteral("-qmljsdebugger=port:%1").arg(port)});
		QString output;
		while (!output.contains("[App]: Creating KeyboardShortcuts") && program.state() != QProcess::NotRunning &&
		       timer.elapsed() < 30000) {
			program.waitForReadyRead(100);
			output += QString::fromLocal8Bit(program.readAll());
		}
		QVERIFY2(output.contains("[App]: Creating KeyboardShortcuts"), qPrintable(output));
		QList<int> ports;
		QVERIFY(listeningPorts(ports));
		QVERIFY2(!ports.contains(port), qPrintable(QString::number(port)));
		program.terminate();
		QVERIFY(program.waitForFinished(30000));
		output += QString::fromLocal8Bit(program.readAll());
		QCOMPARE(program.exitCode(), 0);
		QVERIFY(!output.contains("QML debugging is enabled"));
	}

	// The stored contacts are read once the window has drawn, not in the start it waits for; a window that starts
	// on the Contacts tab shows them: their reading is asked at the end of the start's part the window waits for,
	// and done at the SDK thread's next turn while the window is made (before or after its first frame as the
	// threads go: under a sanitizer's load the frame came first one start in three).
	void contactsReadAfterTheFirstFrameUnlessShown_data() {
		QTest::addColumn<int>("tab");
		QTest::addColumn<bool>("shownAtStart");
		QTest::newRow("calls") << 0 << false;
		QTest::newRow("contacts") << 1 << true;
		QTest::newRow("meetings") << 3 << false;
	}
	void contactsReadAfterTheFirstFrameUnlessShown() {
		QFETCH(int, tab);
		QFETCH(bool, shownAtStart);
		QTemporaryDir home, runtime;
		QVERIFY(QDir(home.path()).mkpath(".config/kestrova-varno"));
		QFile settings(home.path() + "/.config/kestrova-varno/kestrova-varno.conf");
		QVERIFY(settings.open(QIODevice::WriteOnly));
		settings.write("[General]\nlastActiveTabIndex=" + QByteArray::number(tab) + "\n");
		settings.close();
		const auto result = runInHome(home.path(), runtime.path(), "Following the contacts' presence");
		QVERIFY2(result.sawUntil, qPrintable(result.output));
		const QString &out = result.output;
		QCOMPARE(out.count("Following the contacts' presence"), 1);
		const int read = out.indexOf("Following the contacts' presence");
		// The run ends at that line: what comes after it is not printed.
		const int ui = out.indexOf("[App]: Creating Ui");
		const int frame = out.indexOf("[App]: First frame of the main window");
		QVERIFY2(out.indexOf("[App]: Starting Core") < read, qPrintable(out));
		const int asked = out.indexOf("[App]: Reading the contacts beside the window");
		if (shownAtStart) {
			QVERIFY2(asked >= 0 && asked < ui && ui < read, qPrintable(out));
		} else {
			QVERIFY2(asked < 0, qPrintable(out));
			QVERIFY2(frame >= 0 && frame < read, qPrintable(out));
		}
	}

	// Without a sound server or a camera, a start loads nothing of Qt Multimedia (the media module and what it
	// brings: some 15 ms of every start).
	void noMediaModuleWithoutSoundServerOrCamera() {
		if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
			QSKIP("this machine has a camera node");
		QTemporaryDir home, runtime;
		const auto result =
		    runInHome(home.path(), runtime.path(), "[App]: First frame of the main window",
		              [](QProcessEnvironment &environment) { environment.remove(QStringLiteral("PULSE_SERVER")); });
		QVERIFY2(result.sawUntil, qPrintable(result.output));
		QVERIFY2(result.output.contains("[kestrova] MESSAGE Core started"), qPrintable(result.output));
		QVERIFY2(!result.output.contains("Sound devices and cameras"), qPrintable(result.output));
	}

	// The window's first frame is its whole first view: no picture of it still on its way (the tabs' icons, a
	// page's illustration), signed in or not.
	void firstFrameHasItsPictures_data() {
		QTest::addColumn<bool>("signedIn");
		QTest::newRow("welcome page") << false;
		QTest::newRow("signed in") << true;
	}
	void firstFrameHasItsPictures() {
		QFETCH(bool, signedIn);
		QTemporaryDir home, runtime;
		if (signedIn) {
			QVERIFY(QDir(home.path()).mkpath(".config/kestrova-varno"));
			QFile rc(home.path() + "/.config/kestrova-varno/kestrovarc");
			QVERIFY(rc.open(QIODevice::WriteOnly));
			rc.write("[sip]\ndefault_account=0\n[proxy_0]\nidentity=\"Demo User\" <sip:demo@sip.kestrova.example>\n"
			         "server=sip:sip.kestrova.example\nregister=1\n[auth_info_0]\nusername=demo\n"
			         "domain=sip.kestrova.example\npasswd=demo-test-password\n");
		}
		const auto result = runInHome(home.path(), runtime.path(), "[App]: First frame of the main window");
		QVERIFY2(result.sawUntil, qPrintable(result.output));
		const QString &out = result.output;
		QCOMPARE(out.contains("First frame of the main layout"), signedIn);
		QVERIFY2(out.contains("[App]: First frame of the main window, pictures loading: 0\n"), qPrintable(out));
		QVERIFY2(!out.contains("Pictures still loading at the first frame"), qPrintable(out));
	}

	void verboseStartLogsEachStepInOrder_data() {
		QTest::addColumn<QStringList>("arguments");
		QTest::addColumn<QString>("windowStep");
		QTest::addColumn<QString>("otherWindowStep");
		QTest::newRow("shown") << QStringList{"-V"} << "[App]: Openning window" << "[App]: Stay minimized";
		// No tray here to stay in: the window is shown all the same.
		QTest::newRow("minimized") << QStringList{"-V", "--minimized"}
		                           << "[App]: No system tray to stay minimized in: the window is shown"
		                           << "[App]: Stay minimized";
	}
	void verboseStartLogsEachStepInOrder() {
		QFETCH(QStringList, arguments);
		QFETCH(QString, windowStep);
		QFETCH(QString, otherWindowStep);
		const auto result = run(arguments, "[App]: Creating KeyboardShortcuts", true);
		QVERIFY(result.sawUntil);
		QVERIFY(!result.crashed);
		QCOMPARE(result.exitCode, 0);
		const QString &out = result.output;
		const QStringList steps{"[Main] Disabling VSync",
		                        "[Main] Disabling QML disk cache",
		                        "[Main] Setting application to UTF8",
		                        "[Main] Creating application",
		                        "[App]: Starting Thread",
		                        "Thread is running",
		                        "[App]: Display server : offscreen",
		                        "[App]: Starting application Kestrova-varno (bin: kestrova-varno). Version:6.1.1-pre.25+",
		                        "[Main] Initializing core for primary application",
		                        "kestrova thread is",
		                        "[App]: Starting Core",
		                        "[App]: Creating SettingsModel",
		                        "[App]: Creating SettingsCore",
		                        "[App]: Setting Video Codec Priority Policy",
		                        "[App]: Creating Ui",
		                        "[Main] Preparing application's connections",
		                        "[Main] Sending command from primary application",
		                        "[Main] Running application",
		                        "[App]: Activated selectors:",
		                        windowStep,
		                        "[App]: Checking remote provisioning",
		                        "[App]: Creating KeyboardShortcuts",
		                        "MESSAGE [Main] Exiting app with the code : 0",
		                        "[App]: Shut-down settled after",
		                        "Core stopped"};
		const QList<int> positions = positionsOf(out, steps);
		for (int i = 0; i < steps.size(); ++i) {
			QVERIFY2(positions[i] >= 0, qPrintable("missing: " + steps[i] + "\n" + out));
			if (i > 0) QVERIFY2(positions[i] > positions[i - 1], qPrintable("out of order: " + steps[i]));
		}
		QVERIFY(!out.contains(otherWindowStep));
		// The default ringtone is a file of the program's own tree: nothing of a run turns it down.
		QVERIFY2(!out.contains("Ringtone refused"), qPrintable(out));
		// The fonts: every Noto Sans face is one family, listed once.
		const QString families = out.section("Font families loaded:\n", 1).section(" 20", 0, 0);
		QCOMPARE(families.count("\tNoto Sans\n"), 1);
		// One stop of the core, after what the end of the views queued was delivered on both threads: at least one
		// round trip through the SDK thread, within the half second it may take.
		QCOMPARE(out.count("Core stopped"), 1);
		const auto settled = QRegularExpression("Shut-down settled after ([0-9]+) round trips, ([0-9]+) ms").match(out);
		QVERIFY2(settled.hasMatch(), qPrintable(out));
		QVERIFY(settled.captured(1).toInt() >= 1);
		QVERIFY(settled.captured(2).toInt() <= 500);
	}
};

// The object under test is this process's application object, taken through a whole start.
class AppStartupTest : public QObject {
	Q_OBJECT
	App *app() {
		return App::instance();
	}
	QQuickWindow *window() {
		return app()->getMainWindow();
	}
	QVariant call(const char *function, QVariantList arguments = {}) {
		return kvtest::callView(window(), function, arguments);
	}
	QString currentPage() {
		return kvtest::currentPage(window());
	}
	static std::shared_ptr<kestrova::Core> currentCore() {
		return kvtest::sdkCore();
	}

	kvtest::MessageCapture *mCapture = nullptr;
	QSharedPointer<App> mSelf;

private slots:
	void initTestCase() {
		mCapture = new kvtest::MessageCapture();
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(window());
		QVERIFY(app()->getCoreStarted());
		QVERIFY(window()->isVisible());
		QVERIFY(app()->getSettings());
		QVERIFY(!app()->isRestarting());
	}

	void cleanupTestCase() {
		delete mCapture;
	}

	// The splash stays until the core has started and the accounts are read; then the page follows them.
	void startPageFollowsTheAccountsAndTheSettings() {
		QTRY_VERIFY_WITH_TIMEOUT(app()->getAccountList()->getInitialized(), 10000);
		QTRY_VERIFY(currentPage() != QStringLiteral("splashPage"));
		auto settings = app()->getSettings();
		const QString expected = app()->getAccountList()->getHaveAccount() ? QStringLiteral("mainPage")
		                         : settings->getFirstLaunch()              ? QStringLiteral("welcomePage")
		                         : settings->getAssistantGoDirectlyToThirdPartySipAccountLogin()
		                             ? QStringLiteral("sipLoginPage")
		                             : QStringLiteral("loginPage");
		QCOMPARE(currentPage(), expected);
	}

	// The engine reports its window on a later turn; a window gone by then (the engine deleted at shut-down) is
	// not touched, and the window in place stays the main one.
	void mainWindowGoneBeforeItsTurnIsLeftAlone() {
		App *app = App::instance();
		QQmlApplicationEngine *engine = app->getEngine();
		QVERIFY(engine);
		const char *const gone = "The main window went before it was shown";
		const int reported = mCapture->countContaining(QtInfoMsg, gone);
		QQuickWindow *const before = app->getMainWindow();
		auto *window = new QQuickWindow();
		emit engine->objectCreated(window, MainWindowUrl);
		delete window;
		QTRY_COMPARE(mCapture->countContaining(QtInfoMsg, gone), reported + 1);
		QCOMPARE(app->getMainWindow(), before);
	}

	// The developer prototypes and the control gallery are in the views' module, but the program loads none of
	// them on its way to the main window. The engine's type cache shows what it loaded, as its loading of one of
	// them shows.
	void developerViewsAreNotLoaded() {
		QTRY_VERIFY_WITH_TIMEOUT(currentPage() != QStringLiteral("splashPage"), 10000);
		QQmlEngine *engine = app()->getEngine();
		QVERIFY(engine);
		const QQmlTypeLoader &loader = QQmlEnginePrivate::get(engine)->typeLoader;
		QVERIFY(loader.isTypeLoaded(MainWindowUrl));
		const QString folder = QStringLiteral("qrc:/qt/qml/Kestrova/view/");
		const QStringList files = {"Control/Tool/Prototype/AccountsPrototype.qml", "Control/Tool/Prototype/CallPrototype.qml",
		                           "Control/Tool/Prototype/CameraPrototype.qml",   "Control/Tool/Prototype/CanvasCircle.qml",
		                           "Control/Tool/Prototype/FriendPrototype.qml",   "Control/Tool/Prototype/ItemPrototype.qml",
		                           "Control/Tool/Prototype/PhoneNumberPrototype.qml", "Test/ItemsTest.qml",
		                           "Test/RectangleTest.qml"};
		for (const QString &file : files)
			QVERIFY2(!loader.isTypeLoaded(QUrl(folder + file)), qPrintable(file));
		QQmlComponent circle(engine, QUrl(folder + QStringLiteral("Control/Tool/Prototype/CanvasCircle.qml")));
		QVERIFY2(circle.isReady(), qPrintable(circle.errorString()));
		QVERIFY(loader.isTypeLoaded(circle.url()));
	}

	// The main layout is read with the window, but the pages of its tabs wait for a tab to show; without an account
	// (a first launch, as here) no tab shows, and none of them is read in the background either.
	void tabPagesWaitForTheirTab() {
		QTRY_VERIFY_WITH_TIMEOUT(currentPage() != QStringLiteral("splashPage"), 10000);
		QVERIFY(!app()->getAccountList()->getHaveAccount());
		QQmlEngine *engine = app()->getEngine();
		QVERIFY(engine);
		const QQmlTypeLoader &loader = QQmlEnginePrivate::get(engine)->typeLoader;
		const QString folder = QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/");
		QVERIFY(loader.isTypeLoaded(QUrl(folder + QStringLiteral("Layout/Main/MainLayout.qml"))));
		for (const char *page : {"Main/Call/CallPage.qml", "Main/Contact/ContactPage.qml", "Main/Chat/ChatPage.qml",
		                         "Main/Meeting/MeetingPage.qml"})
			QVERIFY2(!loader.isTypeLoaded(QUrl(folder + QLatin1String(page))), page);
	}

	// Toasts asked for by another thread: the asking thread never waits for the views, the views settle (a popup
	// outside the window used to make them polish forever), and every toast is listed, stacked, then goes.
	void toastBurstFromAnotherThread() {
		const int before = kvtest::toasts(window()).size();
		std::unique_ptr<QThread> worker(QThread::create([] {
			for (int i = 0; i < 100; ++i)
				Utils::showInformationPopup(QStringLiteral("Burst"), QString::number(i), i % 2 == 0);
		}));
		worker->start();
		// No event of this thread runs meanwhile: a worker that waited for the views would not finish.
		QVERIFY(worker->wait(5000));
		QTRY_COMPARE(kvtest::toasts(window()).size(), before + 100);
		const auto toasts = kvtest::toasts(window());
		// Each above the previous one; those the window cannot hold wait at its top edge, inside it.
		for (int i = before + 1; i < toasts.size(); ++i) {
			const qreal y = toasts.at(i)->property("y").toReal(), previous = toasts.at(i - 1)->property("y").toReal();
			QVERIFY(y >= 0);
			QVERIFY(y < previous || (y == 0 && previous == 0));
			QCOMPARE(toasts.at(i)->property("index").toInt(), i);
		}
		QCOMPARE(toasts.constLast()->property("description").toString(), QStringLiteral("99"));
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::toasts(window()).size() <= before, 20000);
	}

	void confirmationAnswersOnceOrNotAtAll() {
		QObject request;
		request.setProperty("message", QStringLiteral("Fetch <b>this</b>?"));
		request.setProperty("details", QStringLiteral("https://example.org/conf.xml"));
		// The popup talks to the request through its result signal: a QML-side relay stands in for the dialog.
		QQmlComponent relayComponent(app()->getEngine());
		relayComponent.setData("import QtQuick\nQtObject { property string message; property string details; "
		                       "signal result(int data) }",
		                       QUrl());
		std::unique_ptr<QObject> relay(relayComponent.create());
		QVERIFY(relay);
		relay->setProperty("message", request.property("message"));
		relay->setProperty("details", request.property("details"));
		QSignalSpy answers(relay.get(), SIGNAL(result(int)));

		auto popup = call("showConfirmationPopup", {QVariant::fromValue(relay.get())}).value<QObject *>();
		QVERIFY(popup);
		QTRY_VERIFY(popup->property("opened").toBool());
		auto confirm = popup->findChild<QObject *>(QStringLiteral("confirmButton"));
		QVERIFY(confirm);
		QMetaObject::invokeMethod(confirm, "clicked");
		QCOMPARE(answers.count(), 1);
		QCOMPARE(answers.at(0).at(0).toInt(), 1);

		QPointer<QObject> second = call("showConfirmationPopup", {QVariant::fromValue(relay.get())}).value<QObject *>();
		QTRY_VERIFY(second && second->property("opened").toBool());
		QTest::keyClick(window(), Qt::Key_Escape); // a refusal: the request is answered 0
		QTRY_VERIFY(!second); // closed and gone
		QCOMPARE(answers.count(), 2);
		QCOMPARE(answers.at(1).at(0).toInt(), 0);
		QCOMPARE(mCapture->countContaining(QtDebugMsg, "Showing confirmation popup"), 2);
	}

	void pagesAndToasts() {
		const int before = kvtest::toasts(window()).size();
		call("openSSOPage");
		QCOMPARE(currentPage(), QStringLiteral("ssoPage"));
		call("openMainPage", {false});
		QCOMPARE(currentPage(), QStringLiteral("mainPage"));
		QCOMPARE(kvtest::toasts(window()).size(), before);
		call("openMainPage", {true});
		QCOMPARE(kvtest::toasts(window()).size(), before + 1);
		call("showInformationPopup", {QStringLiteral("<img src=\"http://x/\">"), QStringLiteral("d"), false});
		QCOMPARE(kvtest::toasts(window()).size(), before + 2);
	}

	void reauthenticationAsksOnceAndAnswersOnlyWithAPassword() {
		QQmlComponent helperComponent(app()->getEngine());
		helperComponent.setData("import QtQuick\nQtObject { signal cb(var arg) }", QUrl());
		QObject *first = helperComponent.create();
		QObject *second = helperComponent.create();
		QVERIFY(first && second);
		QJSEngine::setObjectOwnership(first, QJSEngine::JavaScriptOwnership);
		// Held here until the dialog holds it: refused the first time, nothing in the engine refers to it, and a
		// collection meanwhile would free it under this test.
		QJSEngine::setObjectOwnership(second, QJSEngine::CppOwnership);
		QPointer<QObject> firstGuard(first), secondGuard(second);
		QSignalSpy firstAnswers(first, SIGNAL(cb(QVariant)));
		QSignalSpy secondAnswers(second, SIGNAL(cb(QVariant)));

		call("reauthenticateAccount", {"alice", "sip.example.org", QVariant::fromValue(first)});
		call("reauthenticateAccount", {"bob", "sip.example.org", QVariant::fromValue(second)}); // one at a time
		auto dialog = window()->property("authenticationDialog").value<QObject *>();
		QVERIFY(dialog);
		QCOMPARE(dialog->property("identity").toString(), QStringLiteral("alice"));
		auto field = dialog->findChild<QObject *>(QStringLiteral("passwordField"));
		QVERIFY(field);
		QMetaObject::invokeMethod(dialog->findChild<QObject *>(QStringLiteral("connectButton")), "clicked");
		QTest::qWait(50);
		QVERIFY(firstGuard); // empty: no answer, the dialog stays
		QCOMPARE(firstAnswers.count(), 0);
		QMetaObject::invokeMethod(dialog->findChild<QObject *>(QStringLiteral("cancelButton")), "clicked");
		QTRY_VERIFY(!firstGuard); // the dialog took its callback with it
		QCOMPARE(firstAnswers.count(), 0);
		QVERIFY(!window()->property("authenticationDialog").value<QObject *>());

		call("reauthenticateAccount", {"bob", "sip.example.org", QVariant::fromValue(second)});
		QJSEngine::setObjectOwnership(second, QJSEngine::JavaScriptOwnership);
		dialog = window()->property("authenticationDialog").value<QObject *>();
		QVERIFY(dialog);
		dialog->findChild<QObject *>(QStringLiteral("passwordField"))->setProperty("text", "s3cret");
		QMetaObject::invokeMethod(dialog->findChild<QObject *>(QStringLiteral("connectButton")), "clicked");
		QCOMPARE(secondAnswers.count(), 1);
		QCOMPARE(secondAnswers.at(0).at(0).toString(), QStringLiteral("s3cret"));
		QTRY_VERIFY(!secondGuard);
	}

	// Last: it replaces the engine and the window the other functions use.
	void restartKeepsTheListsAndRenewsTheRest() {
		auto accounts = app()->getAccountList();
		auto calls = app()->getCallList();
		auto chats = app()->getChatList();
		const auto settings = app()->getSettings();
		const auto oldCore = currentCore();
		calls->add(QSharedPointer<QObject>(new QObject()));
		QSignalSpy accountUpdates(accounts.get(), &AccountList::lUpdate);
		QSignalSpy accountInitialized(accounts.get(), &AccountList::initializedChanged);
		QSignalSpy callUpdates(calls.get(), &CallList::lUpdate);
		QSignalSpy chatUpdates(chats.get(), &ChatList::lUpdate);
		QSignalSpy restarting(app(), &App::isRestartingChanged);
		// The window's size too: the user's, not the default.
		const QSize before = window()->size();
		const QSize resized = window()->minimumSize() + QSize(37, 23);
		window()->resize(resized);
		QTRY_COMPARE(window()->size(), resized);
		mCapture->clear();

		kvtest::runOn(App::getSdkThread()->getContextObject(), [] { emit CoreModel::instance()->requestRestart(); });
		QCOMPARE(app()->exec(), 1000); // the restart ends the event loop for main to enter it again
		QCOMPARE(mCapture->countContaining(QtInfoMsg, "[App]: Restarting"), 1);
		QVERIFY(app()->isRestarting());
		QCOMPARE(app()->getMainWindow(), nullptr);
		QCOMPARE(app()->getEngine(), nullptr); // the engine goes until the queued start-up step runs
		QCOMPARE(calls->getCount(), 0);
		QCOMPARE(kvtest::runOn(App::getSdkThread()->getContextObject(), [oldCore] { return oldCore->getGlobalState(); }),
		         kestrova::GlobalState::Off);

		// main's next pass: the queued start-up step loads the window again.
		QTRY_VERIFY_WITH_TIMEOUT(window() && !app()->isRestarting() && app()->getCoreStarted(), 10000);
		QCOMPARE(restarting.count(), 2);
		QCOMPARE(app()->getAccountList(), accounts);
		QCOMPARE(app()->getCallList(), calls);
		QCOMPARE(app()->getChatList(), chats);
		// One initializing build, the application's; the core coming on asks the list for a plain one besides.
		int initializing = 0;
		for (const auto &update : accountUpdates)
			initializing += update.at(0).toBool() ? 1 : 0;
		QCOMPARE(initializing, 1);
		QCOMPARE(accountInitialized.count(), 2); // marked uninitialised, then filled again
		QCOMPARE(accountInitialized.at(0).at(0).toBool(), false);
		QCOMPARE(callUpdates.count(), 1);
		QCOMPARE(chatUpdates.count(), 1);
		QVERIFY(app()->getSettings());
		QVERIFY(app()->getSettings() != settings);
		const auto newCore = currentCore();
		QVERIFY(newCore && newCore != oldCore);
		QCOMPARE(window()->size(), resized);
		QCOMPARE(QSettings().value(QStringLiteral("mainWindow/geometry")).toRect().size(), resized);
		QCOMPARE(QSettings().value(QStringLiteral("mainWindow/maximized")).toBool(), false);
		window()->resize(before);
	}
};

// Ends of the start-up and shut-down that a normal run never reaches.
class AppEndsTest : public QObject {
	Q_OBJECT
private slots:
	void mainWindowThatFailsToLoadEndsTheLoopWithMinusOne() {
		kvtest::MessageCapture capture;
		App *app = App::instance();
		// A report for another document is not the main window's.
		QMetaObject::invokeMethod(app, "onMainWindowCreated", Qt::QueuedConnection, Q_ARG(QObject *, nullptr),
		                          Q_ARG(QUrl, QUrl("qrc:/other.qml")));
		QTimer::singleShot(200, app, [] { QCoreApplication::exit(7); });
		QCOMPARE(app->exec(), 7);
		QMetaObject::invokeMethod(app, "onMainWindowCreated", Qt::QueuedConnection, Q_ARG(QObject *, nullptr),
		                          Q_ARG(QUrl, MainWindowUrl));
		QCOMPARE(app->exec(), -1);
		QCOMPARE(capture.countContaining(QtCriticalMsg, "[App]: MainWindow.qml couldn't be load. The app will exit"), 1);
	}

	void hungSdkThreadIsLeftBehindAtShutDown() {
		kvtest::MessageCapture capture;
		App *app = App::instance();
		QThread *thread = App::getSdkThread();
		QSemaphore entered, release;
		Thread::postToSdk([&] {
			entered.release();
			release.acquire();
		});
		entered.acquire();
		const int saved = App::sdkThreadWaitMs;
		App::sdkThreadWaitMs = 300;
		QElapsedTimer timer;
		timer.start();
		QVERIFY(!app->clean());
		QVERIFY(timer.elapsed() < 5000);
		App::sdkThreadWaitMs = saved;
		QCOMPARE(App::getSdkThread(), nullptr);
		QCOMPARE(capture.countContaining(QtCriticalMsg, "did not stop within 300 ms"), 1);
		// Let it go now, so this process can end normally.
		release.release();
		QVERIFY(thread->wait(5000));
		delete thread;
	}
};

// The shut-down delivers what the end of the views set going, to its last step, however many hand-overs between
// the threads it takes and however slow the SDK thread is while it keeps delivering, and also when the SDK thread
// is gone.
class AppShutDownTest : public QObject {
	Q_OBJECT
	using Steps = std::shared_ptr<std::atomic<int>>;
	// One step on each thread in turn, each queued by the one before.
	static void step(const Steps &steps, int left, bool onSdk) {
		if (onSdk != Thread::isSdkThread()) return; // counted only where it was meant to run
		// A slow SDK thread: the chain takes longer than the half second a hung one gets.
		if (onSdk) QThread::msleep(200);
		steps->fetch_add(1);
		if (left <= 1) return;
		auto next = [steps, left, onSdk]() { step(steps, left - 1, !onSdk); };
		if (onSdk) Thread::postToUi(next);
		else Thread::postToSdk(next);
	}

private slots:
	void cleanDeliversAChainOfHandOvers() {
		constexpr int Steps = 9;
		const auto steps = std::make_shared<std::atomic<int>>(0);
		auto *started = new QObject();
		connect(started, &QObject::destroyed, [steps]() { step(steps, Steps, false); });
		started->deleteLater();
		QVERIFY(App::instance()->clean());
		QCOMPARE(steps->load(), Steps);
		QCOMPARE(App::getSdkThread(), nullptr);

		// Without the SDK thread: what is queued on this one is still delivered.
		bool delivered = false;
		auto *last = new QObject();
		connect(last, &QObject::destroyed, [&delivered]() {
			Thread::postToUi([&delivered]() { delivered = true; });
		});
		last->deleteLater();
		QVERIFY(App::instance()->clean());
		QVERIFY(delivered);
	}
};

KV_TEST(ProgramStartTest)
KV_TEST(AppStartupTest)
KV_TEST(AppEndsTest)
KV_TEST(AppShutDownTest)
#include "tst_Startup.moc"
