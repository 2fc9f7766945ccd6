// Start-up, restart and shut-down of the application object, across the UI thread and the SDK thread.
#include <mutex>
#include <QDebug>
#include <atomic>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFileSelector>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlFileSelector>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <malloc.h>
#endif

#include "App.hpp"
#include "AppFonts.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountList.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatList.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/notifier/Notifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "core/translator/DefaultTranslatorCore.hpp"
#include "model/core/CoreModel.hpp"
#include "model/logger/QtLogger.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Tsan.hpp"
#include "tool/DesktopTools.hpp"
#include "tool/Utils.hpp"
#include "tool/Version.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/provider/AvatarProvider.hpp"
#include "tool/provider/EmojiProvider.hpp"
#include "tool/provider/ImageProvider.hpp"
#include "tool/provider/ScreenProvider.hpp"
#include "tool/provider/ThumbnailProvider.hpp"
#include "tool/provider/WindowIconProvider.hpp"
#include "tool/provider/WindowProvider.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/ui/FirstView.hpp"
#include "tool/ui/KeyboardShortcuts.hpp"
#include "tool/ui/MapExposures.hpp"
#include "tool/ui/WindowGeometry.hpp"

static const QUrl MainWindowUrl(QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Window/Main/MainWindow.qml"));
// Only the first main window of the process honours "--minimized".
static bool gFirstWindow = true;
// The main layout's tab of the contacts (its tab bar's order, as TabPages below).
static constexpr int ContactsTab = 1;

static QString translated(const char *id) {
	return QCoreApplication::translate("App", id);
}

// The options and their texts; the parser of the running program and the one that answers without a window.
static void describeCommandLine(QCommandLineParser &parser) {
	parser.setApplicationDescription(translated(QT_TRANSLATE_NOOP("App", "application_description")));
	parser.addPositionalArgument(
	    QStringLiteral("command"),
	    translated(QT_TRANSLATE_NOOP("App", "command_line_arg_order"))
	        .replace(QStringLiteral("%1"), QStringLiteral("Kestrova-varno")),
	    QStringLiteral("[command]"));
	parser.addOptions({
	    {{QStringLiteral("h"), QStringLiteral("help")}, translated(QT_TRANSLATE_NOOP("App", "command_line_option_show_help"))},
	    {{QStringLiteral("v"), QStringLiteral("version")},
	     translated(QT_TRANSLATE_NOOP("App", "command_line_option_show_app_version"))},
	    {QStringLiteral("fetch-config"),
	     translated(QT_TRANSLATE_NOOP("App", "command_line_option_config_to_fetch"))
	         .replace(QStringLiteral("%1"), QStringLiteral("kestrova-varno")),
	     translated(QT_TRANSLATE_NOOP("App", "command_line_option_config_to_fetch_arg"))},
	    {QStringLiteral("minimized"), translated(QT_TRANSLATE_NOOP("App", "command_line_option_minimized"))},
	    {{QStringLiteral("V"), QStringLiteral("verbose")},
	     translated(QT_TRANSLATE_NOOP("App", "command_line_option_log_to_stdout"))},
	    {QStringLiteral("qt-logs-only"),
	     translated(QT_TRANSLATE_NOOP("App", "command_line_option_print_app_logs_only"))},
	});
}

void App::createParser() {
	delete mParser;
	mParser = new QCommandLineParser();
	describeCommandLine(*mParser);
}

void App::answerWithoutWindow(int &argc, char *argv[]) {
	QStringList arguments;
	for (int i = 0; i < argc; ++i)
		arguments << QString::fromLocal8Bit(argv[i]);
	QCommandLineParser parser;
	describeCommandLine(parser);
	// Anything else, Qt's own options among them, is for the application object to read.
	if (!parser.parse(arguments) || !(parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))))
		return;
	QCoreApplication application(argc, argv);
	setApplicationName(QStringLiteral("kestrova-varno"));
	setOrganizationDomain(QStringLiteral("kestrova-varno"));
	setApplicationVersion(QString::fromLatin1(Version::Full));
	QTranslator english, chosen;
	installTranslators(english, chosen);
	QCommandLineParser translatedParser;
	describeCommandLine(translatedParser);
	translatedParser.process(application);
	if (translatedParser.isSet(QStringLiteral("help"))) translatedParser.showHelp(0);
	translatedParser.showVersion();
}

void App::parseCommandLine() {
	// The translators come first, so that the command line's own texts are translated too.
	mTranslatorCore = new DefaultTranslatorCore(this);
	mDefaultTranslatorCore = new DefaultTranslatorCore(this);
	initLocale();
	createParser();
	mParser->process(arguments());
	if (mParser->isSet(QStringLiteral("help"))) mParser->showHelp(0);
	if (mParser->isSet(QStringLiteral("version"))) mParser->showVersion();
}

void App::init() {
	if (!mSdkThread->isRunning()) {
		qInfo().noquote() << log().arg(QStringLiteral("Starting Thread"));
		mSdkThread->start(QThread::InheritPriority);
		if (!waitForSdkThread(false)) {
			qCritical().noquote() << log().arg(
			    QStringLiteral("The SDK thread did not start within %1 ms. The app will exit").arg(sdkThreadWaitMs));
			std::_Exit(EXIT_FAILURE); // nothing else runs yet, and the thread cannot be joined
		}
	}
	qInfo().noquote() << log().arg(QStringLiteral("Display server : %1").arg(QGuiApplication::platformName()));
}

// Waits, within a bound, until the SDK thread runs (or, with toStop, has ended). Woken as soon as it is
// ready: a fixed polling step would add its length to every start.
bool App::waitForSdkThread(bool toStop) {
	if (toStop) return mSdkThread->wait(QDeadlineTimer(sdkThreadWaitMs));
	return mSdkThread->waitForContextObject(QDeadlineTimer(sdkThreadWaitMs));
}

bool App::loadTranslation(QTranslator *translator, const QLocale &locale) {
	if (!translator->load(locale.name(), QStringLiteral(":/data/languages/"))) return false;
	if (!QCoreApplication::installTranslator(translator)) return false;
	QLocale::setDefault(locale);
	return true;
}

QString App::installTranslators(QTranslator &english, QTranslator &chosen) {
	if (!loadTranslation(&english, QLocale(QLocale::English))) qFatal("Unable to install default translator.");
	// The configured language first, then the system's; English answers whatever they lack. Only read: the
	// command line (help, version) is not parsed yet, and leaves no file behind.
	const auto config = kestrova::Factory::get()->createConfig(Utils::toSdkString(AppPaths::configFile(QString(), false)));
	const QString configured = SettingsModel::readConfigLocale(config);
	QStringList candidates;
	if (!configured.isEmpty()) candidates << QLocale(configured).name();
	candidates << QLocale::system().name();
	for (const QString &name : candidates)
		if (loadTranslation(&chosen, QLocale(name))) return name;
	return {};
}

void App::initLocale() {
	mLocale = QLocale(QLocale::English);
	const QString name = installTranslators(*mDefaultTranslatorCore, *mTranslatorCore);
	if (name.isEmpty()) return;
	qDebug().noquote() << log().arg(QStringLiteral("installed sys locale %1").arg(name));
	setLocale(name);
}

void App::initFonts() {
	qInfo().noquote() << log().arg(QStringLiteral("Loading Fonts"));
	// Off the UI thread: the views wait for the first faces only when the main window loads (startUi).
	const QString prefix = log();
	AppFonts::start([prefix](const QStringList &families) {
		qInfo().noquote() << prefix.arg(QStringLiteral("Font families loaded:\n\t") + families.join(QStringLiteral("\n\t")));
	});
}

void App::initCore() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	CoreModel::create(QString(), mSdkThread);
	if (mParser->isSet(QStringLiteral("verbose"))) QtLogger::enableVerbose(true);
	if (mParser->isSet(QStringLiteral("qt-logs-only"))) QtLogger::enableQtOnly(true);
	qDebug() << "kestrova thread is" << mSdkThread;
	QSharedPointer<SettingsCore> settings = getSettings();
	// The QML engine and the main window's types need nothing of the core: the engine is made on this thread, and
	// the types begin to load on the engine's loading thread, while the SDK thread starts the core.
	invokeBlockingWhile(
	    mSdkThread->getContextObject(),
	    [this]() {
		    if (mEngine || mPreparedEngine) return;
		    mPreparedEngine = newEngine();
		    mPreparedWindow =
		        new QQmlComponent(mPreparedEngine, MainWindowUrl, QQmlComponent::Asynchronous, mPreparedEngine);
	    },
	    [this, settings]() mutable {
		    qInfo().noquote() << log().arg(QStringLiteral("Starting Core"));
		    // The window this start makes shows no contact: they are read once it has drawn (onMainWindowCreated).
		    CoreModel::instance()->holdContactsUntilShown();
		    CoreModel::instance()->start();
		    qDebug().noquote() << log().arg(QStringLiteral("Creating SettingsModel"));
		    SettingsModel::create();
		    qDebug().noquote() << log().arg(QStringLiteral("Creating SettingsCore"));
		    settings = SettingsCore::create();
		    // Unless the window starts on the contacts' own tab: its first view shows them. Read at this thread's
		    // next turn, while the UI thread makes the window (thousands of contacts take tens of milliseconds).
		    if (settings->getLastActiveTabIndex() == ContactsTab) {
			    qDebug().noquote() << log().arg(QStringLiteral("Reading the contacts beside the window"));
			    releaseContacts();
		    }
		    CoreModel::applyRuntimePaths();
		    qDebug().noquote() << log().arg(QStringLiteral("Setting Video Codec Priority Policy"));
		    auto core = CoreModel::instance()->getCore();
		    if (core) core->setVideoCodecPriorityPolicy(kestrova::CodecPriorityPolicy::Auto);
		    // Read here, where the core lives: the UI thread hears of it only once the main window has loaded.
		    const bool coreOn = core && core->getGlobalState() == kestrova::GlobalState::On;
		    const bool hasAccount = core && !core->getAccountList().empty();
		    qDebug().noquote() << log().arg(QStringLiteral("Creating Ui"));
		    // The mirror reaches mSettings on the UI thread only, where its other readers are ordered with it.
		    Thread::postToUi([settings, coreOn, hasAccount]() {
			    if (auto app = App::instance()) app->startUi(settings, coreOn, hasAccount);
		    });
	    });
}

QQmlApplicationEngine *App::newEngine() {
	auto engine = new QQmlApplicationEngine(this);
	engine->addImportPath(QStringLiteral("qrc:/qt/qml")); // where the views' module lives; not a default in Qt 6.4
	auto selector = new QQmlFileSelector(engine, engine);
	selector->setExtraSelectors({QStringLiteral("custom")});
	return engine;
}

void App::setViewContext(QQmlContext *context) {
	context->setContextProperty(QStringLiteral("applicationDirPath"), QCoreApplication::applicationDirPath());
	context->setContextProperty(QStringLiteral("applicationVendor"), QStringLiteral("Kestrova Communications"));
	context->setContextProperty(QStringLiteral("applicationLicence"), ApplicationLicence);
	context->setContextProperty(QStringLiteral("applicationLicenceUrl"),
	                            QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html"));
	context->setContextProperty(QStringLiteral("copyrightRangeDate"), QStringLiteral("2010-2026"));
	context->setContextProperty(QStringLiteral("applicationName"), QStringLiteral("Kestrova-varno"));
	context->setContextProperty(QStringLiteral("executableName"), QStringLiteral("kestrova-varno"));
}

void App::startUi(QSharedPointer<SettingsCore> settings, bool coreOn, bool hasAccount) {
	mEngine = std::exchange(mPreparedEngine, nullptr);
	if (!mEngine) mEngine = newEngine();
	if (auto selector = mEngine->findChild<QQmlFileSelector *>(QString(), Qt::FindDirectChildrenOnly))
		qInfo().noquote() << log().arg(QStringLiteral("Activated selectors:")) << selector->selector()->allSelectors();

	setViewContext(mEngine->rootContext());
	initCppInterfaces();
	AppFonts::waitForFirstFaces();
	// Image providers, for every engine (the types above are registered once per process). The engine owns them.
	mEngine->addImageProvider(ImageProvider::ProviderId, new ImageProvider());
	mEngine->addImageProvider(EmojiProvider::ProviderId, new EmojiProvider());
	mEngine->addImageProvider(AvatarProvider::ProviderId, new AvatarProvider());
	mEngine->addImageProvider(ScreenProvider::ProviderId, new ScreenProvider());
	mEngine->addImageProvider(WindowProvider::ProviderId, new WindowProvider());
	mEngine->addImageProvider(WindowIconProvider::ProviderId, new WindowIconProvider());
	mEngine->addImageProvider(ThumbnailProvider::ProviderId, new ThumbnailProvider());

	{
		std::lock_guard locker(mNotifierMutex);
		mNotifier = new Notifier(mEngine);
	}
	QJSEngine::setObjectOwnership(settings.get(), QJSEngine::CppOwnership);
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	connect(this, &App::coreStartedChanged, this, &App::onCoreStarted, Qt::AutoConnection);
	// After a restart the core may be on already: its report came before this step.
	if (mCoreStarted) onCoreStarted();
	// A core that is on now has its accounts listed on the SDK thread while the main window loads here: the
	// window waits for them, and its report reaches this thread only once the window has loaded.
	if (coreOn && !mAccountList) setAccountList(AccountList::create());
	{
		std::lock_guard locker(mSharedMutex);
		mSettings = settings;
	}
	if (settings) {
		setLocale(settings->getConfigLocale());
		setAutoStart(settings->getAutoStart());
		QGuiApplication::setQuitOnLastWindowClosed(settings->getExitOnClose());
		connect(settings.get(), &SettingsCore::exitOnCloseChanged, this, &App::onExitOnCloseChanged,
		        Qt::UniqueConnection);
		SettingsCore *raw = settings.get();
		connect(
		    raw, &SettingsCore::autoStartChanged, raw,
		    [this, raw]() {
			    Thread::checkMainThread(log().arg(QStringLiteral("App::autoStartChanged")));
			    setAutoStart(raw->getAutoStart());
		    },
		    Qt::DirectConnection);
		connect(
		    raw, &SettingsCore::configLocaleChanged, raw,
		    [this]() {
			    Thread::checkMainThread(log().arg(QStringLiteral("App::configLocaleChanged")));
			    if (auto current = getSettings()) setLocale(current->getConfigLocale());
		    },
		    Qt::DirectConnection);
	}
	// Handled on a later turn, once the load has returned; the window may be gone by then (the engine deleted
	// at shut-down before that turn came), so it is held by a guard rather than a bare pointer.
	connect(
	    mEngine, &QQmlApplicationEngine::objectCreated, this,
	    [this](QObject *object, const QUrl &url) {
		    Thread::postToUi([guard = QPointer<QObject>(object), created = object != nullptr, url]() {
			    auto app = App::instance();
			    if (!app) return;
			    if (created && !guard) {
				    qInfo().noquote() << app->log().arg(QStringLiteral("The main window went before it was shown"));
				    return;
			    }
			    app->onMainWindowCreated(guard.data(), url);
		    });
	    },
	    Qt::DirectConnection);
	// The window is mapped before its start page is made (onMainWindowCreated).
	mEngine->setInitialProperties({{QStringLiteral("startHeld"), true}});
	qInfo().noquote() << log().arg(QStringLiteral("Loading the main window"));
	mEngine->load(MainWindowUrl);
	delete std::exchange(mPreparedWindow, nullptr); // its types stay with the engine
	qInfo().noquote() << log().arg(QStringLiteral("Main window loaded"));
	// Without an account the window shows the onboarding pages, whose loading this would only delay.
	if (hasAccount) prefetchStartTabPage(settings.get());
}

// The pages of the main layout's tabs, in the order of its tab bar (MainLayout.qml's tabPageFiles).
static const QStringList TabPages = {
    QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Main/Call/CallPage.qml"),
    QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Main/Contact/ContactPage.qml"),
    QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Main/Chat/ChatPage.qml"),
    QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Main/Meeting/MeetingPage.qml")};

// The main layout compiles the page of its start tab when it first shows it, on this thread. Its types are read
// here on the engine's loading thread instead, while this thread builds the window; the layout's request then
// finds them. A tab that is gone or hidden starts on the first one, as the layout does.
void App::prefetchStartTabPage(const SettingsCore *settings) {
	if (!mEngine || !settings) return;
	int index = settings->getLastActiveTabIndex();
	if (index < 0 || index >= TabPages.size() || (index == 2 && settings->getDisableChatFeature()) ||
	    (index == 3 && settings->getDisableMeetingsFeature()))
		index = 0;
	// The engine's child: its types stay cached while the engine lives.
	new QQmlComponent(mEngine, QUrl(TabPages[index]), QQmlComponent::Asynchronous, mEngine);
}

void App::releaseContacts() {
	Thread::postToSdk([]() {
		if (auto model = CoreModel::instance()) model->releaseContacts();
	});
}

void App::onMainWindowCreated(QObject *object, const QUrl &url) {
	if (url != MainWindowUrl) return;
	if (!object) {
		qCritical().noquote() << log().arg(QStringLiteral("MainWindow.qml couldn't be load. The app will exit"));
		QCoreApplication::exit(-1);
		return;
	}
	auto window = qobject_cast<QQuickWindow *>(object);
	if (!window) { // the rest needs a window to act on
		qCritical().noquote() << log().arg(QStringLiteral("MainWindow.qml is not a window. The app will exit"));
		QCoreApplication::exit(-1);
		return;
	}
	setMainWindow(window);
	delete mMainWindowGeometry;
	mMainWindowGeometry = new WindowGeometry(window, QStringLiteral("mainWindow"), this);
	WindowGeometry::keepFrameInReach(window);
	const bool hasSystemTray = systemTrayAvailable();
	if (hasSystemTray) setSysTrayIcon();
	else qWarning() << "System tray not found on this system.";
	applyQuitOnLastWindowClosed(hasSystemTray);

	// A window hidden without a tray could never be brought back.
	const bool minimized = gFirstWindow && mParser->isSet(QStringLiteral("minimized"));
	const bool stayHidden = minimized && hasSystemTray;
	if (minimized && !stayHidden)
		qInfo().noquote() << log().arg(QStringLiteral("No system tray to stay minimized in: the window is shown"));
	if (stayHidden) {
		qInfo().noquote() << log().arg(QStringLiteral("Stay minimized"));
		releaseContacts();
	} else {
		qDebug().noquote() << log().arg(QStringLiteral("Openning window"));
		DesktopTools::fillBeforeFirstFrame(window, window->color());
		// One first frame, not a second one just like it for the map's own expose.
		MapExposures::watch(window);
		WindowGeometry::show(window);
	}
	// The map request has gone to the display: the start page is made now, before the window's first frame,
	// which the display's answer to the map asks for on a later turn.
	window->setProperty("startHeld", false);
	gFirstWindow = false;

	qInfo().noquote() << log().arg(QStringLiteral("Checking remote provisioning"));
	if (mIsRestarting) {
		auto model = CoreModel::instance();
		const auto status = model ? model->mConfigStatus.load() : kestrova::ConfiguringState::Skipped;
		if (status == kestrova::ConfiguringState::Failed) {
			reportProvisioningFailure();
		} else if (status == kestrova::ConfiguringState::Successful) {
			qInfo().noquote() << log().arg(QStringLiteral("Configuration succeed"));
			mOpenMainPagePending = true;
			if (mAccountList && mAccountList->getCount() > 0) {
				auto account = mAccountList->getDefaultAccountCore();
				const bool registered =
				    account && account->getRegistrationState() == KestrovaEnums::RegistrationState::Ok;
				QMetaObject::invokeMethod(window, "openMainPage", Qt::DirectConnection,
				                          Q_ARG(QVariant, QVariant(registered)));
			}
		}
	}
	checkForUpdate(false);
	setIsRestarting(false);
	if (!stayHidden) {
		WindowGeometry::show(window);
		window->requestActivate();
	}
	qDebug().noquote() << log().arg(QStringLiteral("Creating KeyboardShortcuts"));
	KeyboardShortcuts::create(window);
	// Its pictures and its lists' first answers, in the window's first frame rather than in the next ones.
	if (!stayHidden && FirstView::deliverPictures(window, std::chrono::milliseconds(100)) > 0)
		qInfo().noquote() << log().arg(QStringLiteral("Pictures still loading at the first frame"));
	// The pictures that the first frame lacks, counted on this thread just before its sync.
	auto loadingAtSync = std::make_shared<int>(-1);
	connect(
	    window, &QQuickWindow::afterAnimating, this,
	    [window, loadingAtSync]() { *loadingAtSync = FirstView::loadingPictures(window->contentItem()); },
	    Qt::SingleShotConnection);
	// The start-up benchmark reads this line.
	connect(
	    window, &QQuickWindow::frameSwapped, this,
	    [this, loadingAtSync]() {
		    qInfo().noquote() << log().arg(QStringLiteral("First frame of the main window, pictures loading: %1")
		                                       .arg(*loadingAtSync));
		    releaseContacts();
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
		    // Start-up's passing work (compiling the types, registering the fonts, the lists' first fill) leaves
		    // free pages inside malloc's heap that it keeps: handed back once what waits for the first frame ran.
		    QTimer::singleShot(1000, this, [] { malloc_trim(0); });
#endif
	    },
	    Qt::SingleShotConnection);
}

void App::onCoreStarted() {
	if (!mCoreStarted) return;
	if (!mAccountList) {
		setAccountList(AccountList::create());
	} else {
		mAccountList->setInitialized(false);
		emit mAccountList->lUpdate(true);
	}
	connect(mAccountList.get(), &AccountList::defaultAccountChanged, this, &App::currentAccountChanged,
	        Qt::UniqueConnection);
	connect(mAccountList.get(), &AccountList::unreadNotificationsChanged, this, &App::recountUnread,
	        Qt::UniqueConnection);
	if (!mCallList) setCallList(CallList::create());
	else emit mCallList->lUpdate();
	if (!mChatList) setChatList(ChatList::create());
	else emit mChatList->lUpdate();
	// The lists the views made before a restart read the new core's accounts: no default account changes then.
	if (mCallHistoryList) emit mCallHistoryList->lUpdate();
	if (mConferenceInfoList) mConferenceInfoList->reloadForCore();
	disconnect(this, &App::coreStartedChanged, this, nullptr);
}

void App::onExitOnCloseChanged() {
	setSysTrayIcon();
	if (auto settings = getSettings()) {
		applyQuitOnLastWindowClosed(systemTrayAvailable());
		setAutoStart(settings->getAutoStart());
	}
}

// With exitOnClose, or without a tray to come back from, closing the last window ends the program.
void App::applyQuitOnLastWindowClosed(bool hasSystemTray) {
	auto settings = getSettings();
	if (!settings) return;
	QGuiApplication::setQuitOnLastWindowClosed(settings->getExitOnClose() || !hasSystemTray);
}

// A list lets go of its rows with deferred deletions, and parts of a row let go of still point at the window:
// deleted after it, they would reach it. The lists drop their rows, and the rows go, while the window lives.
static void deleteWindow(QPointer<QQuickWindow> window) {
	if (!window) return;
	// The lists are found through the items' tree: the views' objects are not all the window's children.
	QList<QPointer<QQuickItem>> lists;
	QList<QQuickItem *> pending{window->contentItem()};
	while (!pending.isEmpty()) {
		QQuickItem *item = pending.takeLast();
		if (item->inherits("QQuickItemView") || item->inherits("QQuickPathView")) lists << item;
		pending << item->childItems();
	}
	for (const auto &list : lists) {
		if (!list) continue;
		// A list that reuses its rows keeps the ones it let go of until it goes: no reuse drains them now.
		list->setProperty("reuseItems", false);
		list->setProperty("model", QVariant());
	}
	// A row's own lists let go of theirs as it goes.
	for (int round = 0; round < 4; ++round)
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	// A window already on its way out (the calls window once its calls end) may have gone with them.
	delete window.data();
}

void App::deleteEngine() {
	{
		// The SDK thread stops seeing the notifier before it goes with the engine, and is done with it.
		std::lock_guard locker(mNotifierMutex);
		mNotifier = nullptr;
	}
	if (mMainWindowGeometry) {
		mMainWindowGeometry->save();
		delete mMainWindowGeometry;
	}
	if (!mEngine) return;
	// Windows the engine holds as children would otherwise outlive its JavaScript heap: objects that heap frees
	// on its way out would wake their bindings on a half-destroyed engine.
	QList<QPointer<QQuickWindow>> windows;
	for (auto *window : mEngine->findChildren<QQuickWindow *>(Qt::FindDirectChildrenOnly))
		windows << window;
	for (const auto &window : windows)
		deleteWindow(window);
	// The loaded main window is no child of the engine: it goes the same way, while the engine is whole.
	QList<QPointer<QObject>> roots;
	for (auto *object : mEngine->rootObjects())
		roots << object;
	for (const auto &object : roots) {
		if (auto *window = qobject_cast<QQuickWindow *>(object.data())) deleteWindow(window);
		else delete object.data();
	}
	mEngine->clearComponentCache();
	mEngine->clearSingletons();
	delete mEngine;
	mEngine = nullptr;
}

// Lets deferred deletions and the SDK thread's last queued calls arrive: round trips through the SDK thread (a
// call queued behind what it has, which queues one back behind what it sent) until a trip meets nothing but its
// own two calls on either thread. A hung SDK thread gets the half second it always had; a slow one that is still
// delivering gets that half second again after each trip, up to a few seconds in all.
void App::settle() {
	constexpr int QuietMs = 500;
	constexpr int CeilingMs = 3000;
	QElapsedTimer elapsed;
	elapsed.start();
	const QDeadlineTimer deadline(CeilingMs);
	// A trip still under way when this ends finds it gone.
	const auto open = std::make_shared<std::atomic<bool>>(true);
	int trips = 0;
	QTimer quiet;
	quiet.setSingleShot(true);
	connect(&quiet, &QTimer::timeout, this, []() { QCoreApplication::exit(0); });
	std::function<void()> trip;
	trip = [this, open, &trip, &trips, &quiet, deadline]() {
		++trips;
		const int before = mSettleDeliveries.load(std::memory_order_relaxed);
		auto back = [this, open, &trip, &quiet, before, deadline](int ownCalls) {
			if (!open->load()) return;
			if (mSettleDeliveries.load(std::memory_order_relaxed) - before <= ownCalls || deadline.hasExpired())
				QCoreApplication::exit(0);
			else {
				quiet.start(QuietMs);
				trip();
			}
		};
		const bool viaSdk = Thread::postToSdk([open, back]() {
			if (open->load()) Thread::postToUi([back]() { back(2); });
		});
		if (!viaSdk) Thread::postToUi([back]() { back(1); });
	};
	quiet.start(QuietMs);
	mSettling = true;
	trip();
	exec();
	mSettling = false;
	open->store(false);
	qDebug().noquote() << log().arg(
	    QStringLiteral("Shut-down settled after %1 round trips, %2 ms").arg(trips).arg(elapsed.elapsed()));
}

bool App::clean() {
	mDateTimer.stop();
	deleteEngine();
	{
		std::lock_guard locker(mSharedMutex);
		mSettings.reset();
	}
	settle();
	if (!mSdkThread) return true;
	// Qt's wait for a thread is invisible to ThreadSanitizer: the thread's last slot hands its work over.
	QObject::connect(
	    mSdkThread, &QThread::finished, mSdkThread, [thread = mSdkThread]() { KV_TSAN_RELEASE(thread); },
	    Qt::DirectConnection);
	mSdkThread->exit(0);
	if (!waitForSdkThread(true)) {
		qCritical().noquote() << log().arg(
		    QStringLiteral("The SDK thread did not stop within %1 ms; leaving it behind").arg(sdkThreadWaitMs));
		mSdkThread->setParent(nullptr); // destroying a running thread would abort
		std::atomic_ref<Thread *>(mSdkThread).store(nullptr, std::memory_order_release);
		return false;
	}
	Thread *finished = mSdkThread;
	KV_TSAN_ACQUIRE(finished);
	std::atomic_ref<Thread *>(mSdkThread).store(nullptr, std::memory_order_release);
	delete finished;
	// What the SDK thread queued while it stopped (its last log lines among them) is still delivered.
	QCoreApplication::sendPostedEvents();
	return true;
}
