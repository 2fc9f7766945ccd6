// The application object's reactions to the SDK side: the bridge to the core owner, restart, global state,
// credentials, single sign-on countdown, remote provisioning, update checks, counts and created calls.
#include <QDebug>
#include <QJSEngine>
#include <QQuickWindow>
#include <QUrl>
#include <optional>

#include "App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountList.hpp"
#include "core/call/CallCore.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call/CallGui.hpp"
#include "core/call/CallList.hpp"
#include "core/chat/ChatList.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/event-count/EventCountNotifier.hpp"
#include "core/notifier/Notifier.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/cli/CliModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendsManager.hpp"
#include "tool/Utils.hpp"
#include "tool/request/CallbackHelper.hpp"
#include "tool/request/RequestDialog.hpp"
#include "tool/thread/Thread.hpp"

using namespace kestrova;

// Builds the bridge between the application object and the core model, then registers each
// reaction on it. Where a relay takes two functions, the first reads SDK objects on the SDK thread
// and its result is handed to the second on the main thread. A result such as an empty pointer or
// std::nullopt means there is nothing to do there. The bridge comes first because all that
// follows, here and in the other methods, posts through mCoreModelConnection.
void App::setSelf(QSharedPointer<App> me) {
	mCoreModelConnection = SafeConnection<App, CoreModel>::create(me, CoreModel::instance());
	auto &bridge = mCoreModelConnection;

	// Outgoing calls open the calls window; incoming ones are presented by their notification.
	bridge->relayToCore(
	    &CoreModel::callCreated,
	    [](CoreModel *, const std::shared_ptr<Call> &call) {
		    // The CallCore is made on the SDK side, while the call is at hand. A null call and an
		    // incoming one both give an empty pointer, which the second function drops.
		    return call && call->getDir() != Call::Dir::Incoming ? CallCore::create(call) : QSharedPointer<CallCore>();
	    },
	    [](App *app, const QSharedPointer<CallCore> &call) {
		    if (call) app->onOutgoingCallCreated(call);
	    });
	bridge->relayToCore(&CoreModel::requestRestart, [](App *app) {
		qInfo().noquote() << app->log().arg(QStringLiteral("Restarting"));
		app->restart();
	});
	// Every address is confirmed by the user, whatever the request says.
	bridge->relayToCore(&CoreModel::requestFetchConfig, [](App *app, const QString &path, bool) {
		// Without a window there is nowhere to ask, so the question waits for the next
		// mainWindowChanged. The connection is single shot: a later change of window does not ask
		// the same question again.
		if (app->mMainWindow) app->confirmFetchConfig(path);
		else
			connect(
			    app, &App::mainWindowChanged, app, [app, path]() { app->confirmFetchConfig(path); },
			    Qt::SingleShotConnection);
	});
	// The state crosses as an int, so that this relay and the first reading of the state further
	// down share onGlobalState.
	bridge->relayToCore(&CoreModel::globalStateChanged, [](App *app, const auto &, GlobalState state, const auto &) {
		app->onGlobalState(int(state));
	});
	// A direct connection, not a relay: the slot runs in the thread that emits the signal, where
	// it can go through the core's accounts before anything is posted to the UI.
	connect(CoreModel::instance().get(), &CoreModel::authenticationRequested, this, &App::onAuthenticationRequested,
	        Qt::DirectConnection);
	// A failed remote configuration during a restart is told; the state is read where it is kept.
	bridge->relayToCore(
	    &CoreModel::configuringStatus,
	    [this](CoreModel *, const auto &, ConfiguringState status, const std::string &message) {
		    Thread::checkSdkThread(log().arg(QStringLiteral("App::configuringStatus")));
		    // restart() raises mIsRestarting before it calls initCore, so a failure while the new
		    // core starts is seen here. The optional keeps two cases apart: std::nullopt means
		    // nothing to tell, while an empty message is still a failure and still opens the
		    // popup.
		    const bool failed = mIsRestarting.load() && status == ConfiguringState::Failed;
		    return failed ? std::optional<QString>(Utils::fromSdkString(message)) : std::nullopt;
	    },
	    [](App *app, const std::optional<QString> &failure) {
		    if (!failure) return;
		    Thread::checkMainThread(app->log().arg(QStringLiteral("App::configuringStatus")));
		    Utils::showInformationPopup(QCoreApplication::translate("App", "info_popup_error_title"),
		                                QCoreApplication::translate("App", "info_popup_configuration_failed_message")
		                                    .arg(failure->toHtmlEscaped()),
		                                false);
	    });
	// An account from a remote configuration: the mirror takes what it brought, then the main page opens.
	bridge->relayToCore(
	    &CoreModel::accountAdded,
	    [this](CoreModel *model, const auto &, const std::shared_ptr<Account> &account) -> std::optional<bool> {
		    Thread::checkSdkThread(log().arg(QStringLiteral("App::accountAdded")));
		    // Accounts added while the last configuration status is anything but Successful stop
		    // here: neither the settings nor the main page are touched for them.
		    if (model->mConfigStatus.load() != ConfiguringState::Successful) return std::nullopt;
		    if (auto settings = getSettings()) settings->reloadFromModel();
		    // Three outcomes travel on: std::nullopt for an account that does not concern this
		    // step, true for one already registered, false for a null account or one in any other
		    // registration state. Both true and false open the main page, which receives the
		    // value.
		    return account && account->getState() == RegistrationState::Ok;
	    },
	    [](App *app, std::optional<bool> connectionSucceed) {
		    if (!connectionSucceed) return;
		    Thread::checkMainThread(app->log().arg(QStringLiteral("App::accountAdded")));
		    if (app->mOpenMainPagePending && app->mMainWindow)
			    QMetaObject::invokeMethod(app->mMainWindow, "openMainPage", Qt::DirectConnection,
			                              Q_ARG(QVariant, QVariant(*connectionSucceed)));
		    // Cleared even when no window was there to open the page. If one configuration brings
		    // two accounts, the first uses up the flag and the second no longer opens the page,
		    // unless the flag was raised again in between.
		    app->mOpenMainPagePending = false;
	    });

	// Storage problems: those reported while the core started, before this bridge, and any later one.
	auto tellStorageProblems = [](App *app, const QList<QPair<int, QString>> &problems) {
		if (!problems.isEmpty()) app->tellStorageProblems(problems);
	};
	bridge->relayToCore(&CoreModel::storageProblemReported, &CoreModel::takeStorageProblems, tellStorageProblems);
	// Asked after the relay above is in place, so a problem reported between the two steps is not
	// missed. Should both routes bring the same problem, tellStorageProblems shows it once.
	bridge->postToModelAndBack(&CoreModel::takeStorageProblems, tellStorageProblems);

	// The core may be on already: nothing would report it again.
	bridge->postToModelAndBack(
	    [](CoreModel *model) {
		    // Without a core the answer is Off, which onGlobalState takes as not started.
		    auto core = model->getCore();
		    return core ? int(core->getGlobalState()) : int(GlobalState::Off);
	    },
	    [](App *app, int state) { app->onGlobalState(state); });

	// The badge: counted on the SDK thread, shown on the UI thread.
	bridge->relayToCore(
	    &CoreModel::unreadNotificationsChanged,
	    [this](CoreModel *) { return mEventCountNotifier->getCurrentEventCount(); },
	    [](App *app, int count) { app->mEventCountNotifier->notifyEventCount(count); });
	// Another default account has the badge counted again. The application's own signal goes out
	// after the badge has its new number.
	bridge->relayToCore(
	    &CoreModel::defaultAccountChanged,
	    [this](CoreModel *, const auto &, const auto &) { return mEventCountNotifier->getCurrentEventCount(); },
	    [](App *app, int count) {
		    app->mEventCountNotifier->notifyEventCount(count);
		    emit app->defaultAccountChanged();
	    });
	bridge->relayToCore(&CoreModel::versionUpdateCheckResultReceived,
	                    [](App *app, const auto &, VersionUpdateCheckResult result, const std::string &version,
	                       const std::string &url, bool requestedByUser) {
		                    app->showUpdateCheckResult(int(result), Utils::fromSdkString(version),
		                                               Utils::fromSdkString(url), requestedByUser);
	                    });

	// Calls: the notification of an incoming one is asked for on the SDK thread, as it rings; the automatic
	// presence follows whether a call goes on.
	bridge->listenToModel(&CoreModel::callStateChanged,
	                      [this](const auto &, const std::shared_ptr<Call> &call, Call::State state, const auto &) {
		                      if (state != Call::State::IncomingReceived) return;
		                      // The function given to withNotifier holds a reference to this
		                      // handler's argument, so it must not be kept beyond the handler. The
		                      // same holds for the two message handlers below.
		                      withNotifier([&call](Notifier *notifier) { notifier->notifyReceivedCall(call); });
	                      });
	// Sent at every state change, whichever call it concerns, since only the total matters. With
	// two calls going on and one gone, the count is 1 and the value stays true; at 0 it becomes
	// false.
	bridge->relayToCore(
	    &CoreModel::callStateChanged,
	    [](CoreModel *, const std::shared_ptr<Core> &core, const auto &, auto, const auto &) {
		    return core->getCallsNb() > 0;
	    },
	    &App::setAutomaticPresence);
	// Messages: their notification too.
	bridge->listenToModel(&CoreModel::messageReceived, [this](const auto &, const std::shared_ptr<ChatRoom> &room,
	                                                          const std::shared_ptr<ChatMessage> &message) {
		// The single message is wrapped in a list of one, so both message signals end in the same
		// notifier method.
		withNotifier([&](Notifier *notifier) { notifier->notifyReceivedMessages(room, {message}); });
	});
	bridge->listenToModel(
	    &CoreModel::messagesReceived, [this](const auto &, const std::shared_ptr<ChatRoom> &room,
	                                         const std::list<std::shared_ptr<ChatMessage>> &messages) {
		    withNotifier([&](Notifier *notifier) { notifier->notifyReceivedMessages(room, messages); });
	    });

	// Single sign-on countdown.
	bridge->relayToCore(&CoreModel::oidcRemainingTimeBeforeTimeoutChanged, [](App *app, int remainingTime) {
		app->mRemainingTimeBeforeOidcTimeout = remainingTime;
		emit app->remainingTimeBeforeOidcTimeoutChanged();
	});
	// The opposite direction: a signal of the application is passed on as a signal of the model,
	// on the SDK thread.
	bridge->relayToModel(&App::lForceOidcTimeout, [](CoreModel *model) {
		qDebug() << "App: force oidc timeout";
		emit model->forceOidcTimeout();
	});
	// A QTimer may only be started and stopped from its own thread, so the model asks for it by
	// signal instead of touching the timer.
	bridge->relayToCore(&CoreModel::timeoutTimerStarted, [](App *app) {
		qDebug() << "App: oidc timer started";
		app->mOidcRefreshTimer.start();
	});
	bridge->relayToCore(&CoreModel::timeoutTimerStopped, [](App *app) {
		qDebug() << "App: oidc timer stopped";
		app->mOidcRefreshTimer.stop();
	});
	// A tick sets no value itself. It asks the model to refresh, and a new remaining time reaches
	// the application through the oidcRemainingTimeBeforeTimeoutChanged relay above. The model is
	// fetched again inside the posted function because it may be gone when that runs.
	connect(&mOidcRefreshTimer, &QTimer::timeout, this, [this]() {
		mCoreModelConnection->postToModel([]() {
			if (auto model = CoreModel::instance()) model->refreshOidcRemainingTime();
		});
	});

	connectCommands(me);
}

// Works in two steps: the SDK thread forgets the contacts and stops the core, then the main thread
// takes down what showed the old data and starts again. The order matters, as the lists, windows
// and engine are cleared only once the old core has been told to stop.
void App::restart() {
	mCoreModelConnection->postToModelAndBack(
	    [](CoreModel *model) {
		    // The contacts found so far belong to the configuration that is being replaced.
		    FriendsManager::instance()->clearMaps();
		    if (auto core = model->getCore()) core->stop();
	    },
	    [](App *app) {
		    // Must precede initCore: the configuringStatus relay tells of a failed configuration
		    // only while this flag is set.
		    app->setIsRestarting(true);
		    // The lists are emptied, not destroyed, and each is tested because it may not have
		    // been created yet.
		    if (app->mAccountList) app->mAccountList->resetData();
		    if (app->mCallList) app->mCallList->resetData();
		    if (app->mCallHistoryList) app->mCallHistoryList->resetData();
		    if (app->mChatList) app->mChatList->resetData();
		    if (app->mConferenceInfoList) app->mConferenceInfoList->resetData();
		    app->closeCallsWindow();
		    // The window is forgotten before the engine is deleted. From here on, the methods that
		    // test mMainWindow wait for the next window instead of calling into one that is going
		    // away.
		    app->setMainWindow(nullptr);
		    app->setCoreStarted(false);
		    app->deleteEngine();
		    app->initCore();
		    // Leaves the event loop, with 1000 as the value that exec() returns to its caller. It
		    // comes last, when the new start has already been asked for.
		    QCoreApplication::exit(1000);
	    });
}

// Called on the main thread, by the relay and by the first reading in setSelf. Any state but On
// clears the started mark: Configuring, for instance, first sets it to false and then goes on to
// the sign-in page.
void App::onGlobalState(int state) {
	setCoreStarted(state == int(GlobalState::On));
	if (state != int(GlobalState::Configuring)) return;
	if (mMainWindow) {
		QMetaObject::invokeMethod(mMainWindow, "openSSOPage", Qt::DirectConnection);
		return;
	}
	// The page opens with the window, if the core is still signing in by then.
	connect(
	    this, &App::mainWindowChanged, this,
	    [this]() {
		    // The Configuring state may have passed by the time the window appears, so it is read
		    // anew on the SDK thread. The window is tested again on the way back, as it may have
		    // gone in the meantime.
		    mCoreModelConnection->postToModelAndBack(
		        [](CoreModel *model) {
			        auto core = model->getCore();
			        return core && core->getGlobalState() == GlobalState::Configuring;
		        },
		        [](App *app, bool configuring) {
			        if (configuring && app->mMainWindow)
				        QMetaObject::invokeMethod(app->mMainWindow, "openSSOPage", Qt::DirectConnection);
		        });
	    },
	    Qt::SingleShotConnection);
}

// Whether the request concerns one of the configured accounts: by its credentials when it has some, else
// by its identity's user and domain (exact).
static bool concernsAnAccount(const std::shared_ptr<Core> &core, const std::shared_ptr<AuthInfo> &authInfo) {
	for (const auto &account : core->getAccountList()) {
		if (!account) continue;
		if (auto record = account->findAuthInfo()) {
			// Two records that differ only in their algorithms count as the same credentials.
			if (authInfo->isEqualButAlgorithms(record)) return true;
			// An account with credentials of its own is judged by them alone. If they do not
			// match, it is passed over even when its identity has the same user and domain as the
			// request.
			continue;
		}
		auto params = account->getParams();
		auto identity = params ? params->getIdentityAddress() : nullptr;
		if (!identity) continue;
		// Plain string equality: "Alice" and "alice" are different users here, and a subdomain
		// does not match its parent domain.
		if (identity->getUsername() == authInfo->getUsername() && identity->getDomain() == authInfo->getDomain())
			return true;
	}
	return false;
}

void App::onAuthenticationRequested(const std::shared_ptr<Core> &core,
                                    const std::shared_ptr<AuthInfo> &authInfo,
                                    AuthMethod method) {
	// The null tests come first because concernsAnAccount dereferences both objects. The shared
	// pointers are then captured by value, which keeps them alive until the prompt is handled on
	// the main thread.
	if (!authInfo || !core || !concernsAnAccount(core, authInfo)) return;
	mCoreModelConnection->postToCore(
	    [core, authInfo, method](App *app) { app->promptAuthentication(core, authInfo, method); });
}

void App::promptAuthentication(std::shared_ptr<Core> core, std::shared_ptr<AuthInfo> authInfo, AuthMethod method) {
	if (!mMainWindow) {
		// Asked again, from the start, once the window exists.
		connect(
		    this, &App::mainWindowChanged, this,
		    [this, core, authInfo, method]() {
			    // Accounts may have changed while the request waited, so the check is repeated on
			    // the SDK thread. A request that no longer concerns an account is dropped without
			    // a word. If the window has gone again, the method simply waits once more.
			    mCoreModelConnection->postToModelAndBack(
			        [core, authInfo](CoreModel *) { return concernsAnAccount(core, authInfo); },
			        [core, authInfo, method](App *app, bool concerned) {
				        if (concerned) app->promptAuthentication(core, authInfo, method);
			        });
		    },
		    Qt::SingleShotConnection);
		return;
	}
	if (method != AuthMethod::HttpDigest) return; // bearer requests are answered by the single sign-on
	qInfo().noquote() << log().arg(QStringLiteral("Received HttpDigest"));
	const QString username = Utils::fromSdkString(authInfo->getUsername());
	const QString domain = Utils::fromSdkString(authInfo->getDomain());
	// The helper has no parent and belongs to the JavaScript engine, whose garbage collector
	// destroys it, so it must not be deleted here. It is also the context of its own connection,
	// which therefore ends with it.
	auto callback = new CallbackHelper();
	QJSEngine::setObjectOwnership(callback, QJSEngine::JavaScriptOwnership);
	connect(
	    callback, &CallbackHelper::cb, callback,
	    [this, core, authInfo](QVariant answer) {
		    // The password travels as a value and is never written to a log.
		    mCoreModelConnection->postToModel([tag = log(), core, authInfo, answer]() {
			    Thread::checkSdkThread(QStringLiteral("[App] reauthenticate"));
			    const QString password = answer.toString();
			    // An answer that holds no text converts to an empty string as well. The stored
			    // credentials are then left as they were and no new registration is tried.
			    if (password.isEmpty()) {
				    qDebug().noquote() << tag.arg(QStringLiteral("ERROR : empty password"));
				    return;
			    }
			    qDebug().noquote() << tag.arg(
			        QStringLiteral("Reset password for %1").arg(Utils::fromSdkString(authInfo->getUsername())));
			    // The order counts: the password goes into the record, the record into the core,
			    // and only then are the registrations refreshed, so that they find the new
			    // password.
			    authInfo->setPassword(Utils::toSdkString(password));
			    core->addAuthInfo(authInfo);
			    core->refreshRegisters();
		    });
	    },
	    Qt::DirectConnection);
	QMetaObject::invokeMethod(mMainWindow, "reauthenticateAccount", Qt::DirectConnection, Q_ARG(QVariant, username),
	                          Q_ARG(QVariant, domain), Q_ARG(QVariant, QVariant::fromValue<QObject *>(callback)));
}

// The dialog object carries the question and has two ways to end: an answer through result, or
// destruction without one. Each way tells CliModel what becomes of the queued commands, so they
// are not left waiting for a question that no longer exists.
void App::confirmFetchConfig(const QString &path) {
	auto dialog = new RequestDialog(QCoreApplication::translate("App", "remote_provisioning_dialog"), path);
	// The commands queued behind this request run after the restart of a configuration that is applied, and never
	// when it is refused, cannot be applied, or its question goes unanswered.
	connect(dialog, &RequestDialog::result, this, [this, dialog, path](int answer) {
		if (answer == 1) {
			mCoreModelConnection->postToModel([path]() {
				auto model = CoreModel::instance();
				// Accepting is not enough: when the model is missing or setFetchConfig returns
				// false, the queued commands are dropped just as after a refusal.
				if (model && model->setFetchConfig(path)) CliModel::instance()->confirmConfiguration();
				else CliModel::instance()->resetProcesses();
			});
		} else {
			mCoreModelConnection->postToModel([]() { CliModel::instance()->resetProcesses(); });
		}
		// Must come before the deletion. Otherwise the destroyed handler below would reset the
		// very commands that an accepted configuration has just confirmed.
		disconnect(dialog, &QObject::destroyed, this, nullptr);
		dialog->deleteLater();
	});
	// Reached only when no answer was given. It does not use the dialog, which is already being
	// destroyed, and tests the bridge because the dialog may outlast it.
	connect(dialog, &QObject::destroyed, this, [this]() {
		if (mCoreModelConnection) mCoreModelConnection->postToModel([]() { CliModel::instance()->resetProcesses(); });
	});
	// With a popup, the dialog is deleted when the popup is. With no window at all it is deleted
	// straight away, which runs the destroyed handler and drops the queued commands. After an
	// answer deleteLater may be called twice, which Qt allows: the object is deleted once.
	QVariant popup;
	if (mMainWindow)
		QMetaObject::invokeMethod(mMainWindow, "showConfirmationPopup", Q_RETURN_ARG(QVariant, popup),
		                          Q_ARG(QVariant, QVariant::fromValue<QObject *>(dialog)));
	// Closed without an answer (Escape): the question goes with its popup.
	if (auto popupObject = popup.value<QObject *>())
		connect(popupObject, &QObject::destroyed, dialog, &QObject::deleteLater);
	else if (!mMainWindow)
		dialog->deleteLater();
}

// By kestrova::Core::StorageProblem: set aside, read only, unavailable, a write failed.
static const char *const StorageProblemTexts[] = {
    QT_TRANSLATE_NOOP("App", "info_popup_storage_set_aside_message"),
    QT_TRANSLATE_NOOP("App", "info_popup_storage_read_only_message"),
    QT_TRANSLATE_NOOP("App", "info_popup_storage_unavailable_message"),
    QT_TRANSLATE_NOOP("App", "info_popup_storage_write_failed_message"),
};

// With no window, the whole list is kept in the connection and told when the window changes.
// Nothing is marked as told before that, so waiting loses no problem.
void App::tellStorageProblems(const QList<QPair<int, QString>> &problems) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mMainWindow) {
		connect(
		    this, &App::mainWindowChanged, this, [this, problems]() { tellStorageProblems(problems); },
		    Qt::SingleShotConnection);
		return;
	}
	for (const auto &[problem, detail] : problems) {
		// A restart opens the storage again: the same problem is not told twice.
		const QString key = QString::number(problem) + QLatin1Char(' ') + detail;
		// The key joins number and detail: problem 1 with detail "history" becomes "1 history".
		// The same problem with another detail has another key and is told separately.
		if (mToldStorageProblems.contains(key)) continue;
		mToldStorageProblems.append(key);
		// The number is used as an index into the table above, whose order must therefore follow
		// the enum. With four texts, 0 to 3 are shown; a 4 would be remembered but not shown until
		// a text is added for it.
		if (problem < 0 || problem >= int(std::size(StorageProblemTexts))) continue;
		const QString text = QCoreApplication::translate("App", StorageProblemTexts[problem]).arg(detail.toHtmlEscaped());
		qInfo().noquote() << log().arg(QStringLiteral("Telling the user: %1").arg(text));
		Utils::showInformationPopup(QCoreApplication::translate("App", "info_popup_error_title"), text, false);
	}
}

// Shows the same popup as the configuringStatus relay, but takes the reason the model has kept
// instead of one carried by a signal. Without a model, or with an empty reason, a general text
// stands in.
void App::reportProvisioningFailure() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto model = CoreModel::instance();
	QString reason = model ? model->getConfigMessage() : QString();
	if (reason.isEmpty()) reason = QCoreApplication::translate("App", "configuration_error_detail");
	qWarning().noquote() << log().arg(QStringLiteral("Configuration failed (reason: %1)").arg(reason));
	Utils::showInformationPopup(QCoreApplication::translate("App", "info_popup_error_title"),
	                            QCoreApplication::translate("App", "info_popup_configuration_failed_message")
	                                .arg(reason.toHtmlEscaped()),
	                            false);
}

void App::showUpdateCheckResult(int result, const QString &version, const QString &url, bool requestedByUser) {
	switch (VersionUpdateCheckResult(result)) {
		case VersionUpdateCheckResult::UpToDate:
			// Only a check the user asked for is answered with "up to date"; an automatic one
			// stays silent.
			if (!requestedByUser) return;
			Utils::showInformationPopup(QCoreApplication::translate("App", "info_popup_version_up_to_date_title"),
			                            QCoreApplication::translate("App", "info_popup_version_up_to_date_message"),
			                            true);
			return;
		case VersionUpdateCheckResult::NewVersionAvailable: {
			// Feed text is outside input: escaped, and only a secure address becomes a link.
			const QUrl address(url);
			// The address is percent-encoded and then HTML-escaped, so a quote in it cannot end
			// the href attribute. Both values go into one arg call, which fills the markers in a
			// single pass: with two calls, an address containing "%1F" would have its "%1" taken
			// for a marker.
			const QString label = QCoreApplication::translate("App", "info_popup_new_version_download_label");
			const QString link =
			    address.isValid() && address.scheme() == QLatin1String("https") && !address.host().isEmpty()
			        ? QStringLiteral("<a href=\"%1\"><font color=\"#4E6074\">%2</font></a>")
			              .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), label.toHtmlEscaped())
			        : QString();
			// An address that gives no link leaves an empty string in its place, and the new
			// version is still announced.
			Utils::showInformationPopup(
			    QCoreApplication::translate("App", "info_popup_new_version_available_title"),
			    QCoreApplication::translate("App", "info_popup_new_version_available_message")
			        .arg(version.toHtmlEscaped(), link),
			    true);
			return;
		}
		case VersionUpdateCheckResult::Error:
			Utils::showInformationPopup(QCoreApplication::translate("App", "info_popup_error_title"),
			                            QCoreApplication::translate("App", "info_popup_error_checking_update"), false);
			return;
	}
}

void App::onOutgoingCallCreated(QSharedPointer<CallCore> call) {
	// The window makes a handle of its own from this one.
	CallGui gui(call);
	// The window is given the address of a local object, so it must take what it needs before this
	// call returns.
	Utils::smartShowWindow(getOrCreateCallsWindow(QVariant::fromValue(&gui)));
	// The calls window is shown even without a main window, which is merely informed.
	if (mMainWindow) QMetaObject::invokeMethod(mMainWindow, "callCreated");
	qDebug().noquote() << log().arg(QStringLiteral("App : call created")) << call.get();
}
