#pragma once

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QSharedPointer>
#include <QTimer>
#include <atomic>
#include <kestrova/auth_info.hh>
#include <kestrova/core.hh>
#include <memory>
#include <mutex>
#include <singleinstance/SingleApplication.hpp>

#include "core/chat/ChatGui.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class AccountCore;
class QQmlComponent;
class AccountGui;
class CallCore;
class AccountList;
class CallHistoryList;
class CallList;
class ChatList;
class ConferenceInfoList;
class CliModel;
class CoreModel;
class DefaultTranslatorCore;
class EventCountNotifier;
class Notifier;
class QQuickWindow;
class QAction;
class QSystemTrayIcon;
class QTranslator;
class SettingsCore;
class Thread;

// The application object: owns the SDK thread, the QML engine and its windows, the settings mirror, the
// lists the views share, the translators and the tray icon, and bridges the UI thread to the SDK thread.
class WindowGeometry;

class App : public SingleApplication, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/account/AccountGui.hpp")
	Q_MOC_INCLUDE("core/call/CallCore.hpp")
	Q_MOC_INCLUDE("core/account/AccountList.hpp")
	Q_MOC_INCLUDE("core/call/CallList.hpp")
	Q_MOC_INCLUDE("core/chat/ChatList.hpp")
	Q_PROPERTY(bool coreStarted READ getCoreStarted WRITE setCoreStarted NOTIFY coreStartedChanged)
	Q_PROPERTY(AccountList *accounts READ getAccounts NOTIFY accountsChanged)
	Q_PROPERTY(AccountGui *currentAccount READ getCurrentAccount NOTIFY currentAccountChanged)
	Q_PROPERTY(CallList *calls READ getCalls NOTIFY callsChanged)
	Q_PROPERTY(ChatList *chats READ getChats NOTIFY chatsChanged)
	Q_PROPERTY(QString shortApplicationVersion READ getShortApplicationVersion CONSTANT)
	Q_PROPERTY(QString qtVersion READ getQtVersion CONSTANT)
	Q_PROPERTY(QString gitBranchName READ getGitBranchName CONSTANT)
	Q_PROPERTY(QString sdkVersion READ getSdkVersion CONSTANT)
	Q_PROPERTY(ChatGui *currentChat READ getCurrentChat WRITE setCurrentChat NOTIFY currentChatChanged)
	Q_PROPERTY(QString localeAsString READ getLocaleAsString CONSTANT)
	Q_PROPERTY(int remainingTimeBeforeOidcTimeout MEMBER mRemainingTimeBeforeOidcTimeout WRITE
	               setRemainingTimeBeforeOidcTimeout NOTIFY remainingTimeBeforeOidcTimeoutChanged)

public:
	App(int &argc, char *argv[]);
	~App() override;

	static App *instance();
	// --help and --version answered before the application object, which needs a display: prints and ends the
	// process; returns when the command line is for the program to run.
	static void answerWithoutWindow(int &argc, char *argv[]);
	static Thread *getSdkThread();

	bool notify(QObject *receiver, QEvent *event) override;

	// Start-up, restart and shut-down.
	void init();
	void initCore();
	void setSelf(QSharedPointer<App> me);
	// Hands the command line to the primary instance, or runs it here in the primary. False when a secondary
	// could not hand its commands over; it is the primary afterwards when the primary had ended meanwhile.
	bool forwardCommand();
	void restart();
	// Registers the meta-types the views' signals carry, before the first view loads; the classes the views name
	// are registered by their modules (view/types).
	void initCppInterfaces();
	// The names every view reads from its engine's root context (application name, vendor, licence...).
	static void setViewContext(QQmlContext *context);
	// The licence the program is distributed under, as the About popup names it.
	static inline const QString ApplicationLicence = QStringLiteral("GNU General Public License v3.0");
	// False when the SDK thread did not stop in time and was left behind.
	bool clean();
	void onExitOnCloseChanged();

	// How long start-up and shut-down wait for the SDK thread before giving up on it.
	static int sdkThreadWaitMs;
	// Whether the desktop offers a system tray (QSystemTrayIcon's answer; a test may stand in for it).
	static bool (*systemTrayAvailable)();

	QQmlApplicationEngine *getEngine() const {
		return mEngine;
	}
	// UI thread: null before the user interface is set up and while it is rebuilt.
	Notifier *getNotifier() const;
	// SDK thread: runs f with the notifier, which cannot go meanwhile; nothing when there is none.
	template <class F>
	void withNotifier(F f) {
		std::lock_guard locker(mNotifierMutex);
		if (Notifier *notifier = mNotifier.data()) f(notifier);
	}
	EventCountNotifier *getEventCountNotifier() const {
		return mEventCountNotifier;
	}
	int getEventCount() const;
	// Readable from any thread.
	QSharedPointer<SettingsCore> getSettings() const;

	QSharedPointer<AccountList> getAccountList() const {
		return mAccountList;
	}
	void setAccountList(QSharedPointer<AccountList> list);
	QSharedPointer<ConferenceInfoList> getConferenceInfoList() const {
		return mConferenceInfoList;
	}
	void setConferenceInfoList(QSharedPointer<ConferenceInfoList> list);
	QSharedPointer<ChatList> getChatList() const {
		return mChatList;
	}
	void setChatList(QSharedPointer<ChatList> list);
	QSharedPointer<CallList> getCallList() const {
		return mCallList;
	}
	void setCallList(QSharedPointer<CallList> list);
	QSharedPointer<CallHistoryList> getCallHistoryList() const {
		return mCallHistoryList;
	}
	void setCallHistoryList(QSharedPointer<CallHistoryList> list);
	Q_INVOKABLE AccountList *getAccounts() const;
	Q_INVOKABLE CallList *getCalls() const;
	ChatList *getChats() const;

	bool getCoreStarted() const {
		return mCoreStarted;
	}
	void setCoreStarted(bool started);
	bool isRestarting() const {
		return mIsRestarting.load();
	}
	void setIsRestarting(bool restarting);
	bool isOpenMainPagePending() const {
		return mOpenMainPagePending;
	}
	AccountGui *getCurrentAccount() const;
	ChatGui *getCurrentChat() const {
		return mCurrentChat;
	}
	void setCurrentChat(ChatGui *chat);
	void setRemainingTimeBeforeOidcTimeout(int remainingTime);

	QLocale getLocale() const {
		return mLocale;
	}
	QString getLocaleAsString() const;
	void setLocale(QString configLocale);
	float getScreenRatio() const {
		return mScreenRatio;
	}
	Q_INVOKABLE void setScreenRatio(float ratio);

	// Windows.
	QQuickWindow *getMainWindow() const;
	void setMainWindow(QQuickWindow *window);
	QQuickWindow *getCallsWindow() const;
	// Made on first use and reused; never shown here. A valid, non-null call replaces the window's call.
	QQuickWindow *getOrCreateCallsWindow(QVariant callGui = QVariant());
	void setCallsWindowProperty(const char *name, QVariant value);
	void closeCallsWindow();
	QQuickWindow *getLastActiveWindow() const;
	void setLastActiveWindow(QQuickWindow *window);
	void setSysTrayIcon();
	QAction *createMarkAllReadAction(QObject *parent);
	// The badge's count again, after an account's unread counts changed.
	void recountUnread();
	QSystemTrayIcon *getSysTrayIcon() const {
		return mSystemTrayIcon;
	}
	// Busy while calls run; after them what each account was before (Online or Away), for the accounts whose
	// presence follows activity.
	void setAutomaticPresence(bool busy);
	void showInformationPopup(const QString &title, const QString &description, bool isSuccess, QQuickWindow *window);
	Q_INVOKABLE void handleAppActivity();
	void handleAccountActivity(QSharedPointer<AccountCore> account);

	// The core's requests for credentials, on the SDK thread.
	void onAuthenticationRequested(const std::shared_ptr<kestrova::Core> &core,
	                               const std::shared_ptr<kestrova::AuthInfo> &authInfo,
	                               kestrova::AuthMethod method);

	// Start at log-in.
	static const QString AutoStartRegistryPath;
	bool isAutoStartRegistered();
#ifndef Q_OS_WIN
	// The executable as the quoted Exec argument of a desktop entry.
	static QString desktopExecArgument(const QString &path);
#endif
	void setAutoStart(bool enabled);
	bool getAutoStart() const {
		return mAutoStart;
	}

	Q_INVOKABLE void checkForUpdate(bool requestedByUser = false);

	static QString getQtVersion();
	static QString getSdkVersion();
	static QString getShortApplicationVersion();
	static QString getGitBranchName();

	const QCommandLineParser *getParser() const {
		return mParser;
	}

signals:
	void mainWindowChanged();
	void coreStartedChanged(bool coreStarted);
	void isRestartingChanged(bool restarting);
	void accountsChanged();
	void defaultAccountChanged();
	void callsChanged();
	void currentDateChanged();
	void currentChatChanged();
	void conferenceInfosChanged();
	void chatsChanged();
	void callHistoryChanged();
	void localeChanged();
	void lForceOidcTimeout();
	void remainingTimeBeforeOidcTimeoutChanged();
	void currentAccountChanged();

private slots:
	// The engine's report for each loaded document; acts on the main window only.
	void onMainWindowCreated(QObject *object, const QUrl &url);
	// An account's presence changed: an Away the activity rule asked for that lands while a window is in use is
	// asked back.
	void onAccountPresenceChanged();

private:
	// Every listed account's presence changes reach onAccountPresenceChanged.
	void followAccountPresences();
	// The contacts held by the core owner's start are read (the window drew, or stays hidden).
	void releaseContacts();
	void createParser();
	void parseCommandLine();
	void applyQuitOnLastWindowClosed(bool hasSystemTray);
	void initLocale();
	static bool loadTranslation(QTranslator *translator, const QLocale &locale);
	// English, then the configured or the system's language; the name of the one installed over English.
	static QString installTranslators(QTranslator &english, QTranslator &chosen);
	void initFonts();
	void startUi(QSharedPointer<SettingsCore> settings, bool coreOn, bool hasAccount);
	void onCoreStarted();
	void deleteEngine();
	void checkDate();
	bool waitForSdkThread(bool toStop);
	// Shut-down: delivers what the engine's end set going on both threads (see AppStartup.cpp).
	void settle();
	// Core events on the UI thread.
	void onGlobalState(int state);
	void connectCommands(QSharedPointer<App> me);
	void promptAuthentication(std::shared_ptr<kestrova::Core> core,
	                          std::shared_ptr<kestrova::AuthInfo> authInfo,
	                          kestrova::AuthMethod method);
	void confirmFetchConfig(const QString &path);
	void reportProvisioningFailure();
	// Each problem of the history storage once per run, on the main window (waiting for it if needed).
	void tellStorageProblems(const QList<QPair<int, QString>> &problems);
	void showUpdateCheckResult(int result, const QString &version, const QString &url, bool requestedByUser);
	void onOutgoingCallCreated(QSharedPointer<CallCore> call);
	// An engine that finds the views' module and answers the views' file selectors.
	QQmlApplicationEngine *newEngine();
	void prefetchStartTabPage(const SettingsCore *settings);

	QQmlApplicationEngine *mEngine = nullptr;
	// Made while the SDK thread starts the core; startUi takes it.
	QQmlApplicationEngine *mPreparedEngine = nullptr;
	QQmlComponent *mPreparedWindow = nullptr; // the main window's types, loading while the core starts
	QCommandLineParser *mParser = nullptr;
	Thread *mSdkThread = nullptr;
	QPointer<Notifier> mNotifier;
	EventCountNotifier *mEventCountNotifier = nullptr;
	QSystemTrayIcon *mSystemTrayIcon = nullptr;
	QPointer<QQuickWindow> mMainWindow;
	// The main window's size and place, kept for the next start.
	QPointer<WindowGeometry> mMainWindowGeometry;
	QPointer<QQuickWindow> mCallsWindow;
	QPointer<QQuickWindow> mLastActiveWindow;
	// While calls go on: each account's presence from before them, by identity, given back when the last ends.
	bool mInCall = false;
	QHash<QString, KestrovaEnums::Presence> mPresenceBeforeCalls;
	// The accounts asked for Away by the activity rule whose presence has not moved from Online since.
	QList<QPointer<AccountCore>> mAwayAsked;
	QPointer<ChatGui> mCurrentChat;
	QSharedPointer<SettingsCore> mSettings;
	QSharedPointer<AccountList> mAccountList;
	QSharedPointer<ConferenceInfoList> mConferenceInfoList;
	QSharedPointer<ChatList> mChatList;
	QSharedPointer<CallList> mCallList;
	QSharedPointer<CallHistoryList> mCallHistoryList;
	QSharedPointer<SafeConnection<App, CoreModel>> mCoreModelConnection;
	QSharedPointer<SafeConnection<App, CliModel>> mCliModelConnection;
	bool mAutoStart = false;
	bool mCoreStarted = false;
	std::atomic<bool> mIsRestarting{false}; // also read by the SDK thread's configuring-status handler
	// While settle() runs: the queued calls and deferred deletions delivered on the UI and SDK threads (notify).
	std::atomic<bool> mSettling{false};
	std::atomic<int> mSettleDeliveries{0};
	bool mOpenMainPagePending = false;
	QStringList mToldStorageProblems;
	QLocale mLocale;
	DefaultTranslatorCore *mTranslatorCore = nullptr;
	DefaultTranslatorCore *mDefaultTranslatorCore = nullptr;
	QTimer mDateTimer;
	QDate mCurrentDate;
	float mScreenRatio = 1.0f;
	QTimer mOidcRefreshTimer;
	int mRemainingTimeBeforeOidcTimeout = 0;
	// Guards the member the SDK thread reads: the settings mirror.
	mutable std::mutex mSharedMutex;
	// Held while the SDK thread uses the notifier, and while the UI thread replaces it.
	mutable std::mutex mNotifierMutex;

	DECLARE_ABSTRACT_OBJECT
};
