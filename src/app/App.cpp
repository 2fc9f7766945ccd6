// The application object: construction, event delivery, accessors and the lists the views share.
#include "App.hpp"
#include "AppFonts.hpp"
#include "tool/Version.hpp"
#include "model/logger/QtLogger.hpp"

#include <mutex>
#include <atomic>

#include <QDebug>
#include <QFile>
#include <QJSEngine>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSystemTrayIcon>
#include <QThread>
#include <exception>

#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/account/AccountList.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/ChatList.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/event-count/EventCountNotifier.hpp"
#include "core/notifier/Notifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/crash/CrashReporter.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/ui/WindowGeometry.hpp"

DEFINE_ABSTRACT_OBJECT(App)

int App::sdkThreadWaitMs = 10000;
bool (*App::systemTrayAvailable)() = &QSystemTrayIcon::isSystemTrayAvailable;
const QString App::AutoStartRegistryPath =
    QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

App::App(int &argc, char *argv[])
    // One group per user, whatever the version or the installation folder; secondaries may start to hand
    // their command over.
    : SingleApplication(Deferred{}, argc, argv, true, Options::fromInt(25), 1000, QString()),
      mLocale(QLocale::system()) {
	QThread::currentThread()->setPriority(QThread::HighPriority);
	qDebug() << "app thread is" << QThread::currentThread();
	qDebug() << "Starting app with Qt version" << qVersion();
	setApplicationName(QStringLiteral("kestrova-varno"));
	setOrganizationDomain(QStringLiteral("kestrova-varno"));
	setApplicationVersion(QString::fromLatin1(Version::Full));
	// Help, version and a wrong option end the program here, before anything is written or started: the lock
	// file and the socket of the single instance come after.
	parseCommandLine();
	QtLogger::release();
	start();
	CrashReporter::run();
	// Headless runs ask for the software renderer, which has no OpenGL to select.
	if (qEnvironmentVariable("QT_QUICK_BACKEND") != QLatin1String("software"))
		QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
	const QString logo = QStringLiteral(":/data/image/logo.svg");
	if (QFile::exists(logo)) setWindowIcon(QIcon(logo));
	initFonts();
	mOidcRefreshTimer.setInterval(1000);
	mOidcRefreshTimer.setSingleShot(false);
	mSdkThread = new Thread(this);
	init();
	qInfo().noquote() << log().arg(
	    QStringLiteral("Starting application Kestrova-varno (bin: kestrova-varno). Version:%1 Os:%2 Qt:%3")
	        .arg(applicationVersion(), Utils::getOsProduct(), QString::fromLatin1(qVersion())));
	mCurrentDate = QDate::currentDate();
	mAutoStart = isAutoStartRegistered();
	mDateTimer.setInterval(60000);
	mDateTimer.setSingleShot(false);
	connect(&mDateTimer, &QTimer::timeout, this, &App::checkDate);
	mEventCountNotifier = new EventCountNotifier(this);
	mDateTimer.start();
}

App::~App() {
	// The font thread works with Qt's font database, which goes with the application.
	AppFonts::waitForAll();
	// The SDK thread is gone: the bridge and the shared lists can go now, and their deferred deletions must run
	// before the event loop's queue is dropped with the application.
	mCliModelConnection.reset();
	mCoreModelConnection.reset();
	mCallHistoryList.reset();
	mCallList.reset();
	mChatList.reset();
	mConferenceInfoList.reset();
	mAccountList.reset();
	mSettings.reset();
	QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	delete mParser;
}

App *App::instance() {
	return dynamic_cast<App *>(QCoreApplication::instance());
}

Thread *App::getSdkThread() {
	App *app = instance();
	// Read from any thread, the SDK thread's own last steps among them, while the UI thread may be clearing it.
	return app ? std::atomic_ref<Thread *>(app->mSdkThread).load(std::memory_order_acquire) : nullptr;
}

bool App::notify(QObject *receiver, QEvent *event) {
	if (mSettling.load(std::memory_order_relaxed) &&
	    (event->type() == QEvent::MetaCall || event->type() == QEvent::DeferredDelete)) {
		QThread *thread = receiver->thread();
		if (thread == this->thread() || thread == getSdkThread())
			mSettleDeliveries.fetch_add(1, std::memory_order_relaxed);
	}
	bool done = true;
	try {
		done = SingleApplication::notify(receiver, event);
	} catch (const std::exception &exception) {
		qFatal("%s", qPrintable(log().arg(QStringLiteral("Exception has been catch in notify: %1")
		                                      .arg(QString::fromUtf8(exception.what())))));
	} catch (...) {
		qFatal("%s", qPrintable(log().arg(QStringLiteral("Generic exeption has been catch in notify"))));
	}
	if (event->type() == QEvent::MouseButtonPress) {
		QObject *object = receiver;
		while (object && !object->isWindowType())
			object = object->parent();
		// A click in the main window means the user has seen the missed calls.
		if (object && object == mMainWindow && mAccountList) {
			auto account = mAccountList->getDefaultAccountCore();
			if (account && account->getUnreadCallNotifications() > 0) emit account->lResetMissedCalls();
		}
	}
	return done;
}

Notifier *App::getNotifier() const {
	std::lock_guard locker(mNotifierMutex);
	return mNotifier.data();
}

QSharedPointer<SettingsCore> App::getSettings() const {
	std::lock_guard locker(mSharedMutex);
	return mSettings;
}

int App::getEventCount() const {
	return mEventCountNotifier ? mEventCountNotifier->getShownCount() : 0;
}

// The list setters: a new object replaces the old one and tells the views once.
template <class T, class Signal>
static void replaceList(App *app, QSharedPointer<T> &held, QSharedPointer<T> list, Signal changed) {
	if (held == list) return;
	held = std::move(list);
	emit(app->*changed)();
}

void App::setAccountList(QSharedPointer<AccountList> list) {
	if (mAccountList && mAccountList != list) {
		disconnect(mAccountList.get(), &QAbstractItemModel::rowsInserted, this, &App::followAccountPresences);
		disconnect(mAccountList.get(), &QAbstractItemModel::modelReset, this, &App::followAccountPresences);
	}
	if (list && mAccountList != list) {
		connect(list.get(), &QAbstractItemModel::rowsInserted, this, &App::followAccountPresences);
		connect(list.get(), &QAbstractItemModel::modelReset, this, &App::followAccountPresences);
	}
	replaceList(this, mAccountList, std::move(list), &App::accountsChanged);
	followAccountPresences();
}

void App::setConferenceInfoList(QSharedPointer<ConferenceInfoList> list) {
	replaceList(this, mConferenceInfoList, std::move(list), &App::conferenceInfosChanged);
}

void App::setChatList(QSharedPointer<ChatList> list) {
	replaceList(this, mChatList, std::move(list), &App::chatsChanged);
}

void App::setCallList(QSharedPointer<CallList> list) {
	replaceList(this, mCallList, std::move(list), &App::callsChanged);
}

void App::setCallHistoryList(QSharedPointer<CallHistoryList> list) {
	replaceList(this, mCallHistoryList, std::move(list), &App::callHistoryChanged);
}

AccountList *App::getAccounts() const {
	return mAccountList.get();
}

CallList *App::getCalls() const {
	return mCallList.get();
}

ChatList *App::getChats() const {
	return mChatList.get();
}

void App::setCoreStarted(bool started) {
	if (mCoreStarted == started) return;
	mCoreStarted = started;
	emit coreStartedChanged(started);
}

void App::setIsRestarting(bool restarting) {
	if (mIsRestarting == restarting) return;
	mIsRestarting = restarting;
	emit isRestartingChanged(restarting);
}

AccountGui *App::getCurrentAccount() const {
	AccountGui *account = mAccountList ? mAccountList->getDefaultAccount() : nullptr;
	// Each read makes a wrapper: the views' garbage collector takes the ones they read.
	if (account) QJSEngine::setObjectOwnership(account, QJSEngine::JavaScriptOwnership);
	return account;
}

void App::setCurrentChat(ChatGui *chat) {
	if (mCurrentChat == chat) return;
	mCurrentChat = chat;
	emit currentChatChanged();
}

void App::setRemainingTimeBeforeOidcTimeout(int remainingTime) {
	if (mRemainingTimeBeforeOidcTimeout == remainingTime) return;
	mRemainingTimeBeforeOidcTimeout = remainingTime;
	emit remainingTimeBeforeOidcTimeoutChanged();
}

QString App::getLocaleAsString() const {
	return mLocale.name();
}

void App::setLocale(QString configLocale) {
	mLocale = configLocale.isEmpty() ? QLocale(QLocale::system().name()) : QLocale(configLocale);
	emit localeChanged();
}

void App::setScreenRatio(float ratio) {
	mScreenRatio = ratio;
}

void App::checkDate() {
	const QDate today = QDate::currentDate();
	if (today == mCurrentDate) return;
	mCurrentDate = today;
	emit currentDateChanged();
}

QQuickWindow *App::getMainWindow() const {
	return mMainWindow;
}

void App::setMainWindow(QQuickWindow *window) {
	if (mMainWindow == window) return;
	if (mMainWindow) disconnect(mMainWindow, &QWindow::activeChanged, this, nullptr);
	mMainWindow = window;
	if (window) connect(window, &QWindow::activeChanged, this, &App::handleAppActivity);
	handleAppActivity();
	emit mainWindowChanged();
}

QQuickWindow *App::getCallsWindow() const {
	return mCallsWindow;
}

QQuickWindow *App::getOrCreateCallsWindow(QVariant callGui) {
	Thread::checkMainThread(log().arg(QStringLiteral("App")));
	if (!mCallsWindow && mEngine) {
		const QUrl url(QStringLiteral("qrc:/qt/qml/Kestrova/view/Page/Window/Call/CallsWindow.qml"));
		qInfo().noquote() << log().arg(QStringLiteral("Creating subwindow: `%1`.").arg(url.toString()));
		QQmlComponent component(mEngine, url);
		if (component.isError()) {
			qWarning() << component.errors();
			std::abort(); // only a broken build gets here
		}
		qInfo().noquote() << log().arg(QStringLiteral("Subwindow status: `%1`.").arg(int(component.status())));
		QObject *object = component.create(mEngine->rootContext());
		if (!object) {
			qCritical().noquote() << log().arg(QStringLiteral("Calls window could not be created."));
			return nullptr;
		}
		object->setParent(mEngine);
		auto window = qobject_cast<QQuickWindow *>(object);
		if (!window) {
			qCritical().noquote() << log().arg(QStringLiteral("Calls window could not be created."));
			return nullptr;
		}
		mCallsWindow = window;
		connect(window, &QWindow::activeChanged, this, &App::handleAppActivity);
		WindowGeometry::keepFrameInReach(window);
	}
	auto given = callGui.isValid() && !callGui.isNull() ? callGui.value<CallGui *>() : nullptr;
	if (mCallsWindow && given) Utils::setWindowCall(mCallsWindow, given);
	return mCallsWindow;
}

void App::setCallsWindowProperty(const char *name, QVariant value) {
	if (mCallsWindow) mCallsWindow->setProperty(name, value);
}

void App::closeCallsWindow() {
	// A listed call keeps its window.
	if (!mCallsWindow || !mCallList || mCallList->getHaveCall()) return;
	const bool wasActive = mCallsWindow->isActive();
	mCallsWindow->close();
	mCallsWindow->deleteLater();
	mCallsWindow = nullptr;
	// The user goes on in the main window: the window that went is no sign that they left.
	if (wasActive && mMainWindow && mMainWindow->isVisible()) mMainWindow->requestActivate();
}

void App::handleAppActivity() {
	if (mAccountList) {
		for (const auto &account : mAccountList->getSharedList<AccountCore>())
			handleAccountActivity(account);
		return;
	}
	connect(
	    this, &App::accountsChanged, this,
	    [this]() {
		    if (!mAccountList) return;
		    for (const auto &account : mAccountList->getSharedList<AccountCore>())
			    handleAccountActivity(account);
	    },
	    Qt::SingleShotConnection);
}

void App::followAccountPresences() {
	if (!mAccountList) return;
	for (const auto &account : mAccountList->getSharedList<AccountCore>())
		if (account)
			connect(account.get(), &AccountCore::presenceChanged, this, &App::onAccountPresenceChanged,
			        Qt::UniqueConnection);
}

// A presence request comes back from the SDK thread later: an Away asked for while the user went from one of the
// program's windows to another (the calls window closing, the main window not yet active) can land after the
// main window's activation was handled, which saw the account still Online. The user is back: Online again. An
// account whose presence the user chose keeps it (its model ignores automatic requests).
void App::onAccountPresenceChanged() {
	using KestrovaEnums::Presence;
	auto account = qobject_cast<AccountCore *>(sender());
	mAwayAsked.removeAll(nullptr);
	if (!account || account->getPresence() == Presence::Online || !mAwayAsked.contains(account)) return;
	mAwayAsked.removeAll(account);
	auto inUse = [](QQuickWindow *window) { return window && window->isActive() && window->isVisible(); };
	if (account->getPresence() == Presence::Away && (inUse(mMainWindow) || inUse(mCallsWindow)))
		emit account->lSetPresence(Presence::Online, false, false);
}

void App::handleAccountActivity(QSharedPointer<AccountCore> account) {
	using KestrovaEnums::Presence;
	if (!account) return;
	const Presence presence = account->getPresence();
	auto active = [](QQuickWindow *window) { return window && window->isActive(); };
	auto inUse = [](QQuickWindow *window) { return window && window->isActive() && window->isVisible(); };
	if (presence == Presence::Away && (active(mMainWindow) || active(mCallsWindow)))
		emit account->lSetPresence(Presence::Online, false, false);
	else if (inUse(mMainWindow) || inUse(mCallsWindow)) return;
	else if (presence == Presence::Online) {
		if (!mAwayAsked.contains(account.get())) mAwayAsked.append(account.get());
		emit account->lSetPresence(Presence::Away, false, false);
	}
}

QQuickWindow *App::getLastActiveWindow() const {
	return mLastActiveWindow;
}

void App::setLastActiveWindow(QQuickWindow *window) {
	if (mLastActiveWindow != window) mLastActiveWindow = window;
}

void App::setAutomaticPresence(bool busy) {
	using KestrovaEnums::Presence;
	if (!mAccountList) return;
	const bool started = busy && !mInCall, ended = !busy && mInCall;
	mInCall = busy;
	// The states after the last call's end (Released) ask for nothing more.
	if (!busy && !ended) return;
	// An automatic request: an account whose presence the user chose keeps it (its model decides). After the
	// calls, each account is what it was before them (Online or Away, the presences set automatically).
	for (const auto &account : mAccountList->getSharedList<AccountCore>()) {
		if (!account) continue;
		const QString key = account->getIdentityAddress();
		if (started && account->getPresence() != Presence::Busy)
			mPresenceBeforeCalls.insert(key, account->getPresence());
		Presence presence = Presence::Busy;
		if (!busy) presence = mPresenceBeforeCalls.value(key) == Presence::Away ? Presence::Away : Presence::Online;
		emit account->lSetPresence(presence, false, false);
	}
	if (!busy) mPresenceBeforeCalls.clear();
}

void App::showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window) {
	QQuickWindow *target = window ? window : getMainWindow();
	if (!target) {
		qWarning().noquote() << log().arg(QStringLiteral("No window for the popup: %1 - %2").arg(title, description));
		return;
	}
	QMetaObject::invokeMethod(target, "showInformationPopup", Q_ARG(QVariant, title), Q_ARG(QVariant, description),
	                          Q_ARG(QVariant, isSuccess));
}

void App::checkForUpdate(bool requestedByUser) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!CoreModel::instance() || !mCoreModelConnection) return;
	const std::string version = Utils::toSdkString(applicationVersion());
	mCoreModelConnection->postToModel([tag = log(), version, requestedByUser](CoreModel *model) {
		Thread::checkSdkThread(tag.arg(QStringLiteral("App::checkForUpdate")));
		model->checkForUpdate(version, requestedByUser);
	});
}

QString App::getQtVersion() {
	return QString::fromLatin1(qVersion());
}

QString App::getSdkVersion() {
	return QStringLiteral("5.4.85");
}

QString App::getShortApplicationVersion() {
	return QString::fromLatin1(Version::Short);
}

QString App::getGitBranchName() {
	return QString::fromUtf8(Version::BuildPipeline);
}
