// The views' tests: Qt Quick Test inside the real application object, its core started, so that every
// singleton a view names is the one the program holds.
//
// By default every tst_*.qml under tests/view runs on the offscreen platform. With "-xvfb WIDTHxHEIGHT" the run
// gets a private X server of that screen size and the xcb platform with OpenGL: the xcb_*.qml files (effects,
// screenshots, screen sizes) each run that way under a ctest entry of their own (see tests/CMakeLists.txt).
// "-wm PROGRAM" adds a window manager on that server (frames, title bars).

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQuickTest/quicktest.h>
#include <xcb/xcb.h>

#include "CrashTrace.hpp"
#include "QmlWarningGuard.hpp"
#include "TestRegistry.hpp"
#include "ViewModules.hpp"
#include "Xvfb.hpp"
#include "app/App.hpp"
#include "app/KeepLibraries.hpp"
#include "kestrova/sim.hh"
#include "tool/provider/AvatarProvider.hpp"
#include "tool/provider/EmojiProvider.hpp"
#include "tool/provider/ImageProvider.hpp"
#include "tool/provider/ScreenProvider.hpp"
#include "tool/provider/ThumbnailProvider.hpp"
#include "tool/provider/WindowIconProvider.hpp"
#include "tool/provider/WindowProvider.hpp"
#include "view/helper/AccountTestHelper.hpp"
#include "view/helper/AppTestHelper.hpp"
#include "view/helper/CallTestHelper.hpp"
#include "view/helper/ChatPanelsTestHelper.hpp"
#include "view/helper/ChatTestHelper.hpp"
#include "view/helper/DirectoryTestHelper.hpp"
#include "view/helper/LogTestHelper.hpp"
#include "view/helper/MeetingTestHelper.hpp"
#include "view/helper/NotifierTestHelper.hpp"
#include "view/helper/RecorderTestHelper.hpp"
#include "view/helper/ScreenTestHelper.hpp"
#include "view/helper/SettingsTestHelper.hpp"
#include "view/helper/SignInTestHelper.hpp"
#include "view/helper/SipLabTestHelper.hpp"
#include "view/helper/SoundTestHelper.hpp"
#include "view/helper/VideoTestHelper.hpp"
#include "view/helper/WebTestHelper.hpp"

// The helpers the cases reach by name, one per concern (tests/view/helper/).
class ViewTestSetup : public QObject {
	Q_OBJECT
public slots:
	void qmlEngineAvailable(QQmlEngine *engine) {
		kvtest::startQmlWarningGuard();
		engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
		engine->addImportPath(QStringLiteral(QUICK_TEST_SOURCE_DIR "/support")); // ViewTestCase
		const std::pair<const char *, QObject *> helpers[] = {{"accountHelper", &mAccounts},
		                                                      {"appHelper", &mApp},
		                                                      {"callHelper", &mCalls},
		                                                      {"chatHelper", &mChat},
		                                                      {"logHelper", &mLogs},
		                                                      {"notifierHelper", &mNotifier},
		                                                      {"screenHelper", &mScreen},
		                                                      {"settingsHelper", &mSettings},
		                                                      {"signInHelper", &mSignIn},
		                                                      {"videoHelper", &mVideo},
		                                                      {"webHelper", &mWeb},
		                                                      {"meetingHelper", &mMeetings},
		                                                      {"directoryHelper", &mDirectories},
		                                                      {"recorderHelper", &mRecorders},
		                                                      {"soundHelper", &mSound},
		                                                      {"sipLabHelper", &mSipLab}};
		for (const auto &[name, helper] : helpers)
			engine->rootContext()->setContextProperty(QString::fromLatin1(name), helper);
		engine->rootContext()->setContextProperty(QStringLiteral("panelsHelper"), &mPanels);
		App::setViewContext(engine->rootContext()); // the names the program's engine gives its views
		// The icons of the views ("image://internal/..."); the engine owns it.
		engine->addImageProvider(ImageProvider::ProviderId, new ImageProvider());
		// The emoji picker's pictures ("image://emoji/...").
		engine->addImageProvider(EmojiProvider::ProviderId, new EmojiProvider());
		// The contacts' pictures ("image://avatar/...").
		engine->addImageProvider(AvatarProvider::ProviderId, new AvatarProvider());
		// The thumbnails of chat files ("image://thumbnail/...").
		engine->addImageProvider(ThumbnailProvider::ProviderId, new ThumbnailProvider());
		// The screen-sharing page's snapshots, as the program has them.
		engine->addImageProvider(ScreenProvider::ProviderId, new ScreenProvider());
		engine->addImageProvider(WindowProvider::ProviderId, new WindowProvider());
		engine->addImageProvider(WindowIconProvider::ProviderId, new WindowIconProvider());
	}

	// On an X server without a window manager, the program's main window, shown as the core starts, may take the
	// focus after Qt asked for it for the test's window, and Qt Quick Test then waits five seconds for that
	// window's activation before it goes on without it. Until the test's window has been active once, it is given
	// the focus again, at the server's current time.
	void activateTestWindow() {
		auto x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
		if (!x11 || !x11->connection()) return;
		mActivation.setInterval(50);
		connect(&mActivation, &QTimer::timeout, this, [this, connection = x11->connection()] {
			QQuickView *view = nullptr;
			for (QWindow *window : QGuiApplication::topLevelWindows())
				if (auto quick = qobject_cast<QQuickView *>(window); quick && quick->isExposed()) view = quick;
			if ((view && view->isActive()) || ++mActivationTries > 200) {
				mActivation.stop();
				return;
			}
			if (!view) return;
			xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, xcb_window_t(view->winId()), XCB_CURRENT_TIME);
			xcb_flush(connection);
		});
		mActivation.start();
	}

	// Before the application goes: what the helpers keep of the SDK thread goes with it.
	void finish() {
		mAccounts.forgetCounters();
		mAccounts.removeAppContacts();
		mNotifier.forget();
		mChat.forgetRooms();
		mPanels.forgetRooms();
	}

private:
	QTimer mActivation;
	int mActivationTries = 0;
	AccountTestHelper mAccounts;
	AppTestHelper mApp;
	CallTestHelper mCalls;
	ChatTestHelper mChat;
	ChatPanelsTestHelper mPanels;
	DirectoryTestHelper mDirectories;
	LogTestHelper mLogs;
	MeetingTestHelper mMeetings;
	NotifierTestHelper mNotifier;
	RecorderTestHelper mRecorders;
	ScreenTestHelper mScreen;
	SettingsTestHelper mSettings;
	SignInTestHelper mSignIn;
	SipLabTestHelper mSipLab;
	SoundTestHelper mSound;
	VideoTestHelper mVideo;
	WebTestHelper mWeb;
};

// Takes "NAME VALUE" out of the arguments: the value, empty when the option is not there.
static QByteArray takeOption(int &argc, char **argv, const char *name) {
	for (int i = 1; i + 1 < argc; ++i) {
		if (qstrcmp(argv[i], name) != 0) continue;
		const QByteArray value = argv[i + 1];
		for (int j = i; j + 2 <= argc; ++j)
			argv[j] = argv[j + 2];
		argc -= 2;
		return value;
	}
	return {};
}

int main(int argc, char **argv) {
	kvtest::printStackOnCrash();
	// "-xvfb WIDTHxHEIGHT" and "-monitors N" (its screen split into N side by side) are ours; the rest goes to
	// Qt Quick Test.
	QString error;
	if (const QByteArray screen = takeOption(argc, argv, "-xvfb");
	    !screen.isEmpty() && !kvtest::startXvfb(screen, &error)) {
		qCritical("No X server: %s", qPrintable(error));
		return 2;
	}
	if (const QByteArray monitors = takeOption(argc, argv, "-monitors");
	    !monitors.isEmpty() && !kvtest::splitIntoMonitors(monitors.toInt(), &error)) {
		qCritical("No monitors: %s", qPrintable(error));
		return 2;
	}
	// "-wm PROGRAM" (with -xvfb): a window manager on that server, started in the private home.
	QByteArray windowManager;
	for (int i = 1; i + 1 < argc; ++i) {
		if (qstrcmp(argv[i], "-wm") != 0) continue;
		windowManager = argv[i + 1];
		ScreenTestHelper::setWindowManager(QString::fromLocal8Bit(windowManager));
		for (int j = i; j + 2 <= argc; ++j)
			argv[j] = argv[j + 2];
		argc -= 2;
		break;
	}
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	qputenv("KV_SINGLE_INSTANCE_KEY", "kvview-" + QByteArray::number(QCoreApplication::applicationPid()));
	// The demo parties' calls at a tenth of their pace, as in the other tests: a ringing call still shows for 100 ms.
	// Echo's answer to a message comes 1.2 s after it, a later second than what was sent just before: the views'
	// cases count on conversations ordered by their last second.
	kestrova::sim::setDemoTimeScale(kestrova::sim::DemoActivity::Calls, 10);
	kestrova::sim::setDemoTimeScale(kestrova::sim::DemoActivity::Messages, 60);
	// Every domain is the simulated service's, unless a case starts the SIP lab.
	kestrova::sim::serveEveryDomain(true);
	QTemporaryDir home;
	kvtest::useHome(home.path());
	if (!windowManager.isEmpty()) {
		QString error;
		if (!kvtest::startWindowManager(windowManager, &error)) {
			qCritical("No window manager: %s", qPrintable(error));
			return 2;
		}
	}
	int appArgc = 1;
	char *appArgv[] = {argv[0], nullptr};
	auto app = new App(appArgc, appArgv);
	app->initCore();
	app->initCppInterfaces();
	// The settings mirror reaches the application with the first turn of the event loop.
	if (!QTest::qWaitFor([app] { return app->getSettings() != nullptr; }, 10000)) return 2;
	// The cases put a main window of their own engine in the place of the program's (ViewTestCase): the program's
	// comes first, so that it does not take that place back while they run.
	if (!QTest::qWaitFor([app] { return app->getMainWindow() != nullptr; }, 20000))
		qWarning("No main window of the program");
	ViewTestSetup setup;
	if (!QGuiApplication::platformName().compare(QLatin1String("xcb")) && windowManager.isEmpty())
		setup.activateTestWindow();
	const int result = quick_test_main_with_setup(argc, argv, "views", QUICK_TEST_SOURCE_DIR, &setup);
	setup.finish();
	app->clean();
	keepLoadedLibraries();
	delete app;
	return result;
}

#include "ViewTestMain.moc"
