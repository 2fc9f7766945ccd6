// The application's reactions to the SDK side, end to end through the simulated service and the real views.
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "AppFixture.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/call-history/CallHistoryList.hpp"
#include "core/call-history/CallHistoryProxy.hpp"
#include "core/call/CallGui.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/tool/ToolModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"

using namespace kestrova;

static const std::string Domain = "sip.example.org";

// Every line the SDK writes to its log, for tests that look for what must never be logged.
class SdkLogRecorder : public LoggingServiceListener {
public:
	// May be called on another thread than the one where a test reads the text, hence the lock.
	// The line break after each message keeps two neighbours from joining into a match that was
	// never logged.
	void onLogMessageWritten(const std::shared_ptr<LoggingService> &, const std::string &, LogLevel,
	                         const std::string &message) override {
		std::lock_guard<std::mutex> lock(mMutex);
		mText += message + "\n";
	}
	std::string text() {
		std::lock_guard<std::mutex> lock(mMutex);
		return mText;
	}

private:
	std::mutex mMutex;
	std::string mText;
};

// SDK thread.
static std::shared_ptr<Account> addSdkAccount(const std::string &user) {
	auto core = CoreModel::instance()->getCore();
	auto params = core->createAccountParams();
	params->setIdentityAddress(Address::parse("sip:" + user + "@" + Domain));
	auto account = core->createAccount(params);
	core->addAccount(account);
	return account;
}

static std::shared_ptr<Account> addAccount(const std::string &user) {
	return kvtest::onSdkThread([user] { return addSdkAccount(user); });
}

// Null when no dialog is open, so the cases use it both to wait for the dialog and to see that it
// is gone. The window itself must not be null.
static QObject *authenticationDialog(QQuickWindow *window) {
	return window->property("authenticationDialog").value<QObject *>();
}

// Starts the application once and runs its cases on it in order of declaration. Most cases make
// something happen in the simulated core on the SDK thread, then wait on the UI thread for what
// the application and its window show. State carries over: accounts that registered stay for later
// cases, and cleanup() removes the others.
class SignInEventsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}
	QQuickWindow *window() {
		return app()->getMainWindow();
	}
	void setConfiguring(bool configuring) {
		// Configuring and started are opposites: setConfiguring(true) is done when
		// getCoreStarted() reads false. Waiting here lets the cases check pages right after the
		// call.
		kvtest::onSdkThread([configuring] { sim::setConfiguring(CoreModel::instance()->getCore(), configuring); });
		QTRY_COMPARE(app()->getCoreStarted(), !configuring); // the state has reached the UI thread
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(window());
	}
	// An account left without its password asks again at its next registration attempt: its dialog must not
	// open in the middle of the next case.
	void cleanup() {
		// Only accounts in state Ok survive, such as alice after the digest case. The iterate() at
		// the end lets the core do its pending work in this same turn, before the dialog is
		// closed.
		kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			for (const auto &account : core->getAccountList())
				if (account->getState() != RegistrationState::Ok) core->removeAccount(account);
			core->iterate();
		});
		if (QObject *dialog = authenticationDialog(window())) QMetaObject::invokeMethod(dialog, "close");
		QTRY_VERIFY(!authenticationDialog(window()));
	}

	void signInPageOpensNowOrWithTheWindow() {
		// Kept apart from window(), which returns null once the case has called
		// setMainWindow(nullptr); the window itself goes on living and can still be asked for its
		// page.
		QPointer<QQuickWindow> mainWindow = window();
		setConfiguring(true);
		QCOMPARE(kvtest::currentPage(mainWindow), QStringLiteral("ssoPage"));
		setConfiguring(false);
		kvtest::callView(mainWindow, "openMainPage", {false});

		// No window while the core signs in: the page opens with the window.
		app()->setMainWindow(nullptr);
		setConfiguring(true);
		// No waiting: setConfiguring() returned only after the application saw the state, and the
		// page is still the old one. Giving the window back is what opens the sign-in page.
		QCOMPARE(kvtest::currentPage(mainWindow), QStringLiteral("mainPage"));
		app()->setMainWindow(mainWindow);
		QTRY_COMPARE(kvtest::currentPage(mainWindow), QStringLiteral("ssoPage"));
		setConfiguring(false);
		kvtest::callView(mainWindow, "openMainPage", {false});

		// Signed in before the window came back: nothing to show.
		app()->setMainWindow(nullptr);
		setConfiguring(true);
		setConfiguring(false);
		app()->setMainWindow(mainWindow);
		// That nothing opens cannot be waited for as a condition, so the case gives a wrong page
		// 200 ms to appear.
		QTest::qWait(200);
		QCOMPARE(kvtest::currentPage(mainWindow), QStringLiteral("mainPage"));
	}

	void digestChallengeIsAnsweredOnceAndNeverLogged() {
		const QString password = QStringLiteral("pw-Zq81!secret");
		// Both recorders start before the account exists, so they cover the exchange from its
		// beginning. The capture takes the messages of Qt, the recorder those of the SDK; the
		// password is looked for in both.
		kvtest::MessageCapture capture;
		auto recorder = std::make_shared<SdkLogRecorder>();
		LoggingService::get()->addListener(recorder);
		sim::setRegistrarAccount(Domain, "alice", password.toStdString());
		// Added and registered in one turn of the SDK thread: an iterate in between would send a second
		// registration, and with it a second challenge.
		auto account = kvtest::onSdkThread([] {
			auto added = addSdkAccount("alice");
			CoreModel::instance()->getCore()->refreshRegisters();
			return added;
		});

		QTRY_VERIFY(authenticationDialog(window()));
		QObject *dialog = authenticationDialog(window());
		QCOMPARE(dialog->property("identity").toString(), QStringLiteral("alice"));
		QCOMPARE(dialog->property("domain").toString(), QString::fromStdString(Domain));
		QPointer<QObject> callback = dialog->property("callback").value<QObject *>();
		QVERIFY(callback);
		// The callback is known here only as a QObject, so its signal is connected by text. The
		// spy counts answers: 0 after the attempt with nothing typed, 1 after the password.
		QSignalSpy answers(callback.data(), SIGNAL(cb(QVariant)));
		auto connectButton = dialog->findChild<QObject *>(QStringLiteral("connectButton"));
		QVERIFY(connectButton);
		// Nothing typed: the dialog asks for a password and sends nothing.
		QMetaObject::invokeMethod(connectButton, "clicked");
		QCOMPARE(dialog->findChild<QObject *>(QStringLiteral("errorText"))->property("text").toString(),
		         QStringLiteral("Please enter a password"));
		QCOMPARE(answers.count(), 0);
		dialog->findChild<QObject *>(QStringLiteral("passwordField"))->setProperty("text", password);
		QMetaObject::invokeMethod(connectButton, "clicked");
		QCOMPARE(answers.count(), 1);
		QTRY_VERIFY(!authenticationDialog(window()));
		QTRY_VERIFY(!callback); // gone with the dialog

		QTRY_COMPARE(kvtest::onSdkThread([account] { return account->getState(); }), RegistrationState::Ok);
		const bool stored = kvtest::onSdkThread([password] {
			for (const auto &info : CoreModel::instance()->getCore()->getAuthInfoList())
				if (info->getUsername() == "alice" && info->getPassword() == password.toStdString()) return true;
			return false;
		});
		QVERIFY(stored);
		// One request and one answer: a second challenge would raise the first count to 2, which
		// is why account and registration share one turn above.
		QCOMPARE(capture.countContaining(QtInfoMsg, "[App]: Received HttpDigest"), 1);
		QCOMPARE(capture.countContaining(QtDebugMsg, "Reset password for alice"), 1);
		for (const auto &[type, text] : capture.messages())
			QVERIFY2(!text.contains(password), qPrintable(text));
		QVERIFY(recorder->text().find(password.toStdString()) == std::string::npos);
		LoggingService::get()->removeListener(recorder);
	}

	// Emits the callback's signal directly, since the dialog's own button sends nothing when
	// nothing is typed. That tests the application's side: it logs the empty password, stores no
	// credentials for bob and leaves his registration failed. The dialog's buttons took no part in
	// the answer, so the case closes it itself.
	void emptyAnswerChangesNothing() {
		kvtest::MessageCapture capture;
		sim::setRegistrarAccount(Domain, "bob", "right");
		// Added and registered in one turn of the SDK thread, for one challenge only (see above).
		auto account = kvtest::onSdkThread([] {
			auto added = addSdkAccount("bob");
			CoreModel::instance()->getCore()->refreshRegisters();
			return added;
		});
		QTRY_VERIFY(authenticationDialog(window()));
		QObject *dialog = authenticationDialog(window());
		auto callback = dialog->property("callback").value<QObject *>();
		QVERIFY(callback);
		QMetaObject::invokeMethod(callback, "cb", Q_ARG(QVariant, QVariant(QString())));
		QTRY_COMPARE(capture.countContaining(QtDebugMsg, "[App]: ERROR : empty password"), 1);
		const bool any = kvtest::onSdkThread([] {
			for (const auto &info : CoreModel::instance()->getCore()->getAuthInfoList())
				if (info->getUsername() == "bob") return true;
			return false;
		});
		QVERIFY(!any);
		QCOMPARE(kvtest::onSdkThread([account] { return account->getState(); }), RegistrationState::Failed);
		QMetaObject::invokeMethod(dialog, "close");
		QTRY_VERIFY(!authenticationDialog(window()));
	}

	void refusalsSendNothing_data() {
		QTest::addColumn<bool>("escape");
		QTest::newRow("cancel") << false;
		QTest::newRow("escape") << true;
	}
	// Both ways out of the dialog have to act alike: the password typed beforehand is dropped, the
	// callback is deleted without a signal, and the core gets no credentials. Each row has a user
	// of its own, dora or erin, so one row's account cannot answer for the other's.
	void refusalsSendNothing() {
		QFETCH(bool, escape);
		const std::string user = escape ? "erin" : "dora";
		sim::setRegistrarAccount(Domain, user, "right");
		// Added and registered in one turn of the SDK thread: a second challenge would open the dialog again once
		// this one is refused.
		kvtest::onSdkThread([user] {
			addSdkAccount(user);
			CoreModel::instance()->getCore()->refreshRegisters();
		});
		QTRY_VERIFY(authenticationDialog(window()));
		QObject *dialog = authenticationDialog(window());
		QTRY_VERIFY(dialog->property("opened").toBool());
		QPointer<QObject> callback = dialog->property("callback").value<QObject *>();
		QVERIFY(callback);
		QSignalSpy answers(callback.data(), SIGNAL(cb(QVariant)));
		dialog->findChild<QObject *>(QStringLiteral("passwordField"))->setProperty("text", "typed");
		if (escape)
			QTest::keyClick(window(), Qt::Key_Escape);
		else
			QMetaObject::invokeMethod(dialog->findChild<QObject *>(QStringLiteral("cancelButton")), "clicked");
		QTRY_VERIFY(!authenticationDialog(window()));
		QTRY_VERIFY(!callback);
		QCOMPARE(answers.count(), 0);
		const bool any = kvtest::onSdkThread([user] {
			for (const auto &info : CoreModel::instance()->getCore()->getAuthInfoList())
				if (info->getUsername() == user) return true;
			return false;
		});
		QVERIFY(!any);
	}

	void requestsThatAskNothing_data() {
		QTest::addColumn<QString>("user");
		QTest::addColumn<int>("method");
		// The Alice and bearer rows lean on the alice account that the digest case left
		// registered: the first differs from it only in case, the second asks by another method
		// than digest. Run alone, this case would meet no such account. The method travels as an
		// int and is cast back on the SDK thread.
		QTest::newRow("user differs in case") << "Alice" << int(AuthMethod::HttpDigest);
		QTest::newRow("no such account") << "mallory" << int(AuthMethod::HttpDigest);
		QTest::newRow("bearer") << "alice" << int(AuthMethod::Bearer);
	}
	void requestsThatAskNothing() {
		QFETCH(QString, user);
		QFETCH(int, method);
		kvtest::MessageCapture capture;
		kvtest::onSdkThread([user, method] {
			sim::requestAuthentication(CoreModel::instance()->getCore(), user.toStdString(), Domain, AuthMethod(method));
		});
		QTest::qWait(300);
		QVERIFY(!authenticationDialog(window()));
		QCOMPARE(capture.countContaining(QtInfoMsg, "Received HttpDigest"), 0);
	}

	void countdownFallsEachSecondUntilCancelled() {
		// An identity provider that takes the connection and never answers: the sign-in waits.
		QTcpServer silent;
		// Listens on the loopback address at a port the system picks, which is read back for the
		// address below. The case never answers on the connection, so the request stays open.
		QVERIFY(silent.listen(QHostAddress::LocalHost));
		const std::string server = "http://127.0.0.1:" + std::to_string(silent.serverPort());
		QSignalSpy remaining(app(), &App::remainingTimeBeforeOidcTimeoutChanged);
		kvtest::onSdkThread([server] {
			sim::requestAuthentication(CoreModel::instance()->getCore(), "carol", Domain, AuthMethod::Bearer, server);
		});
		QTRY_VERIFY_WITH_TIMEOUT(remaining.count() >= 3, 5000);
		const int first = app()->property("remainingTimeBeforeOidcTimeout").toInt();
		QTRY_VERIFY_WITH_TIMEOUT(remaining.count() >= 4, 3000);
		const int next = app()->property("remainingTimeBeforeOidcTimeout").toInt();
		// A tick is about a second and the value is in milliseconds, so the drop may lie between
		// 600 and 1400: 117000 then 116000 gives 1000 and passes. The margin allows for a late
		// timer.
		QVERIFY2(first - next > 600 && first - next < 1400, qPrintable(QString("%1 -> %2").arg(first).arg(next)));
		QVERIFY(next > 100000 && next < 120000);

		kvtest::MessageCapture capture;
		emit app()->lForceOidcTimeout();
		QTRY_COMPARE(capture.countContaining(QtDebugMsg, "App: oidc timer stopped"), 1);
		// A tick already under way may still arrive after the log line, so the count is taken 100
		// ms later. The 1500 ms that follow are longer than a tick and would show a timer still
		// running.
		QTest::qWait(100);
		const int ticks = remaining.count();
		QTest::qWait(1500);
		QCOMPARE(remaining.count(), ticks);
	}

	void outgoingCallOpensTheCallsWindowIncomingDoesNot() {
		QSignalSpy created(window(), SIGNAL(callCreated()));
		kvtest::onSdkThread([] { sim::receiveCall(CoreModel::instance()->getCore(), "sip:dave@" + Domain); });
		QTest::qWait(300);
		// No calls window may exist yet, so this case has to stay ahead of any other that places a
		// call; slots run in the order they are declared.
		QCOMPARE(app()->getCallsWindow(), nullptr);
		QCOMPARE(created.count(), 0);

		kvtest::onSdkThread([] { sim::startOutgoingCall(CoreModel::instance()->getCore(), "sip:erin@" + Domain); });
		QTRY_VERIFY(app()->getCallsWindow());
		QQuickWindow *calls = app()->getCallsWindow();
		QTRY_VERIFY(calls->isVisible());
		auto call = calls->property("call").value<CallGui *>();
		QVERIFY(call);
		QCOMPARE(call->getCore()->getRemoteAddress(), QStringLiteral("sip:erin@sip.example.org"));
		QCOMPARE(created.count(), 1);
		QCOMPARE(app()->getLastActiveWindow(), calls);
	}

	// A group call is the conference's own call: outgoing, to the conference's address, with its conference; the
	// calls window opens on it as on any call placed here.
	void groupCallOpensTheCallsWindowOnItsConference() {
		// The account is given a conference factory address and made the default before the group
		// call is placed. Its registration is set to Ok by hand, so the case does not have to wait
		// for an exchange with the registrar.
		kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(Address::parse("sip:grace@" + Domain));
			params->setConferenceFactoryAddress(Address::parse("sip:conference-factory@" + Domain));
			auto account = core->createAccount(params);
			core->addAccount(account);
			core->setDefaultAccount(account);
			sim::setRegistrationState(account, RegistrationState::Ok);
		});
		QSignalSpy created(window(), SIGNAL(callCreated()));
		Utils::createGroupCall(QStringLiteral("Weekly"),
		                       {QStringLiteral("sip:echo@") + QString::fromStdString(Domain)});
		QTRY_COMPARE(created.count(), 1);
		QQuickWindow *calls = app()->getCallsWindow();
		QVERIFY(calls);
		QTRY_VERIFY(calls->isVisible());
		auto call = calls->property("call").value<CallGui *>();
		QVERIFY(call);
		QTRY_VERIFY(call->getCore()->isConference());
		// Plain values carried out of the SDK thread, so that no call or conference object of the
		// SDK is touched from the UI thread.
		struct Seen {
			bool outgoing = false;
			std::string remote, conferenceAddress, subject;
		};
		const Seen seen = kvtest::onSdkThread([] {
			Seen found;
			// Calls without a conference are passed over, so other calls in the core do not
			// disturb the result. If none has one, the fields stay as initialised and the checks
			// below fail.
			for (const auto &c : CoreModel::instance()->getCore()->getCalls())
				if (auto conference = c->getConference()) {
					found.outgoing = c->getDir() == Call::Dir::Outgoing;
					found.remote = c->getRemoteAddress()->asStringUriOnly();
					found.conferenceAddress = conference->getConferenceAddress()->asStringUriOnly();
					found.subject = conference->getSubject();
				}
			return found;
		});
		QVERIFY(seen.outgoing);
		// Checked before the comparison, since two empty addresses would also compare equal.
		QVERIFY(!seen.remote.empty());
		QCOMPARE(seen.remote, seen.conferenceAddress);
		QCOMPARE(seen.subject, std::string("Weekly"));
		QCOMPARE(call->getCore()->getRemoteAddress(), QString::fromStdString(seen.remote));
	}
};

// Remote provisioning: every request waits for the user; a confirmed one restarts the program.
class ProvisioningFlowTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}
	// Has the SDK side ask for the address, then waits up to five seconds for an open popup with a
	// requestDialog property. Returns null if none came, so callers verify the result before using
	// it. The lambda fills popups anew on each try, and the first popup of the last try is
	// returned.
	QObject *askFor(const QString &uri) {
		kvtest::onSdkThread([uri] { CoreModel::instance()->useFetchConfig(uri, false); });
		QList<QObject *> popups;
		const bool asked = QTest::qWaitFor(
		    [&] { return !(popups = kvtest::popupsWith(app()->getMainWindow(), "requestDialog")).isEmpty(); }, 5000);
		return asked ? popups.constFirst() : nullptr;
	}
	static std::string provisioningUri() {
		return kvtest::onSdkThread([] { return CoreModel::instance()->getCore()->getProvisioningUri(); });
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(app()->getMainWindow());
	}

	void cancelOrEscapeSetNothing_data() {
		QTest::addColumn<bool>("escape");
		QTest::newRow("cancel") << false;
		QTest::newRow("escape") << true;
	}
	void cancelOrEscapeSetNothing() {
		QFETCH(bool, escape);
		const QString uri = QStringLiteral("https://prov.example.org/not-this.xml");
		QObject *popup = askFor(uri);
		QVERIFY(popup);
		auto dialog = popup->property("requestDialog").value<QObject *>();
		QCOMPARE(dialog->property("details").toString(), uri);
		QVERIFY(dialog->property("message").toString().contains(QStringLiteral("remote provisioning")));
		QPointer<QObject> dialogGuard(dialog);
		if (escape) QTest::keyClick(app()->getMainWindow(), Qt::Key_Escape);
		else QMetaObject::invokeMethod(popup->findChild<QObject *>(QStringLiteral("cancelButton")), "clicked");
		QTRY_VERIFY(!dialogGuard); // answered or not, the question does not outlive its popup
		QTest::qWait(200);
		QCOMPARE(provisioningUri(), std::string());
		QVERIFY(!app()->isRestarting());
	}

	void confirmedFailureIsReportedAfterTheRestart_data() {
		QTest::addColumn<QString>("error");
		QTest::addColumn<QString>("reason");
		// The server's text is expected escaped: the angle brackets around its last word come back
		// as entities and show as characters in the toast.
		QTest::newRow("with the server's reason") << "server said <no>" << "server said &lt;no&gt;";
		QTest::newRow("without a reason") << "" << "not reachable";
	}
	void confirmedFailureIsReportedAfterTheRestart() {
		QFETCH(QString, error);
		QFETCH(QString, reason);
		const QString uri = QStringLiteral("https://prov.example.org/%1.xml").arg(QTest::currentDataTag()[0] == 'w' ? 1 : 2);
		sim::failProvisioning(uri.toStdString(), error.toStdString());
		QObject *popup = askFor(uri);
		QVERIFY(popup);
		kvtest::MessageCapture capture;
		QMetaObject::invokeMethod(popup->findChild<QObject *>(QStringLiteral("confirmButton")), "clicked");
		// Runs the event loop until the confirmed request ends it with the code checked here. The
		// program then comes up again in this same process, while the wait below keeps events
		// running.
		QCOMPARE(app()->exec(), 1000);
		QTRY_VERIFY_WITH_TIMEOUT(app()->getMainWindow() && !app()->isRestarting(), 10000);
		QCOMPARE(capture.countContaining(QtWarningMsg, "[App]: Configuration failed (reason: "), 1);
		bool shown = false;
		// The lambda is called at once inside the macro, so each try looks at the toasts afresh;
		// the toast may come after the window does.
		QTRY_VERIFY([&] {
			for (auto *toast : kvtest::toasts(app()->getMainWindow()))
				if (toast->property("description").toString() == QStringLiteral("Remote provisioning failed : ") + reason)
					shown = true;
			return shown;
		}());
		// The address stays registered: it is fetched at every start until it is replaced.
		QCOMPARE(QString::fromStdString(provisioningUri()), uri);
	}

	void confirmedSuccessOpensTheMainPageWithTheFirstAccount() {
		const QString uri = QStringLiteral("https://prov.example.org/good.xml");
		sim::setProvisioning(uri.toStdString(), "[sip]\nguess_hostname=1\n");
		// Contacts the old configuration knows, and an address it found nowhere: the contacts cache holds them.
		const QString known = QStringLiteral("sip:old@sip.example.org"), unknown = QStringLiteral("sip:found@example.net"),
		              nowhere = QStringLiteral("sip:nobody@sip.example.org");
		// Fills the three parts of the contacts cache: a contact in the application's friend list,
		// one appended as unknown, and an address whose search fails. That search is made for its
		// effect on the cache, which is why its result is dropped. The value returned shows that
		// the known address finds the very contact added.
		const bool found = kvtest::onSdkThread([known, unknown, nowhere] {
			auto contact = sim::createFriend("Old Contact", known.toStdString());
			ToolModel::getAppFriendList()->addFriend(contact);
			FriendsManager::instance()->appendUnknownFriend(Address::parse(unknown.toStdString()),
			                                                sim::createFriend("Found", unknown.toStdString()));
			ToolModel::findFriendByAddress(nowhere);
			return ToolModel::findFriendByAddress(known) == contact;
		});
		QVERIFY(found);
		auto cached = [known, unknown, nowhere] {
			return kvtest::onSdkThread([known, unknown, nowhere] {
				auto cache = FriendsManager::instance();
				return QList<bool>{cache->isInKnownFriends(known), cache->isInUnknownFriends(unknown),
				                   cache->isInOtherAddresses(nowhere)};
			});
		};
		QCOMPARE(cached(), (QList<bool>{true, true, true}));
		QObject *popup = askFor(uri);
		QVERIFY(popup);
		kvtest::MessageCapture capture;
		QMetaObject::invokeMethod(popup->findChild<QObject *>(QStringLiteral("confirmButton")), "clicked");
		QCOMPARE(app()->exec(), 1000);
		QCOMPARE(cached(), (QList<bool>{false, false, false})); // emptied before the old core stopped
		QTRY_VERIFY_WITH_TIMEOUT(app()->getMainWindow() && !app()->isRestarting(), 10000);
		QCOMPARE(capture.countContaining(QtInfoMsg, "[App]: Configuration succeed"), 1);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Configuration failed"), 0);
		QVERIFY(app()->isOpenMainPagePending()); // no account yet
		// Moves the view off the main page, so that finding the main page afterwards proves that
		// the new account opened it.
		kvtest::callView(app()->getMainWindow(), "openSSOPage");

		addAccount("zed");
		QTRY_VERIFY(!app()->isOpenMainPagePending());
		QCOMPARE(kvtest::currentPage(app()->getMainWindow()), QStringLiteral("mainPage"));
	}
};

// An applied configuration restarts the core: the lists the views hold for the account read it again, the Calls
// tab's call history among them, though the default account stays the same one.
class ProvisioningRestartListsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
	}

	// Three calls are logged for the default account, and a proxy made before the restart has to
	// show them again after it, as does a new one. The restart is asked of the core model
	// directly, without the popup.
	void theCallHistoryHoldsTheAccountsCallsAfterTheRestart() {
		kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			auto account = addSdkAccount("keeper");
			core->setDefaultAccount(account);
			for (const char *party : {"ann", "bob", "cy"}) {
				sim::CallLogSpec log;
				log.remote = std::string("sip:") + party + "@" + Domain;
				sim::addCallLog(core, log);
			}
		});
		// The list under the Calls tab's view.
		CallHistoryProxy before;
		QTRY_COMPARE(before.getCount(), 3);
		const QString uri = QStringLiteral("https://prov.example.org/keeper.xml");
		sim::setProvisioning(uri.toStdString(), "[sip]\nguess_hostname=1\n");
		QVERIFY(kvtest::onSdkThread([uri] { return CoreModel::instance()->setFetchConfig(uri); }));
		QCOMPARE(app()->exec(), 1000);
		QTRY_VERIFY_WITH_TIMEOUT(app()->getMainWindow() && !app()->isRestarting() && app()->getCoreStarted(), 10000);
		QCOMPARE(kvtest::onSdkThread([] {
			         auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			         return account ? account->getCallLogs().size() : size_t(0);
		         }),
		         size_t(3));
		QTRY_COMPARE(app()->getCallHistoryList()->getCount(), 3);
		QCOMPARE(before.getCount(), 3);
		CallHistoryProxy after; // a view made after the restart
		QTRY_COMPARE(after.getCount(), 3);
	}
};

// The answer of an update check, as the user sees it.
class UpdateCheckPopupsTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	App *app() {
		return App::instance();
	}
	static const char *feed() {
		return "https://feed.example.org/releases";
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(app()->getMainWindow());
		kvtest::onSdkThread([] { SettingsModel::instance()->setVersionCheckUrlRoot(feed()); });
		QTest::qWait(500); // the check made at start has answered: the built-in feed has nothing newer
		QCOMPARE(kvtest::toasts(app()->getMainWindow()).size(), 0);
	}

	void popups_data() {
		QTest::addColumn<QString>("latest");
		QTest::addColumn<QString>("url");
		QTest::addColumn<bool>("error");
		QTest::addColumn<bool>("requestedByUser");
		QTest::addColumn<QString>("title");
		QTest::addColumn<QString>("description");
		// The running version is 6.1.1, so 6.1.0 counts as nothing new and 7.0.0 as an update. An
		// up-to-date answer shows a toast only if the user asked; the error row shows one unasked.
		QTest::newRow("up to date, automatic") << "6.1.0" << "" << false << false << "" << "";
		QTest::newRow("up to date, asked") << "6.1.0" << "" << false << true << "Up to date" << "Your version is up to date";
		QTest::newRow("new version") << "7.0.0" << "https://dl.example.org/kv-7.0.0" << false << false
		                             << "New version available"
		                             << "A new version (7.0.0) is available. <a href=\"https://dl.example.org/kv-7.0.0\">"
		                                "<font color=\"#4E6074\">Download it</font></a>";
		// The feed's text goes into a description that is markup. In the version the angle
		// brackets become entities; in the link the double quote, which would end the href,
		// becomes %22, while the apostrophe can stay as it is.
		QTest::newRow("markup in the feed is text") << "7.0.0<img src=x>" << "https://dl.example.org/a'b\"c" << false
		                                            << true << "New version available"
		                                            << "A new version (7.0.0&lt;img src=x&gt;) is available. <a "
		                                               "href=\"https://dl.example.org/a'b%22c\"><font "
		                                               "color=\"#4E6074\">Download it</font></a>";
		// A plain http link is left out, and the description ends where the link would have begun,
		// trailing space included.
		QTest::newRow("no secure link") << "7.0.0" << "http://dl.example.org/kv" << false << false
		                                << "New version available" << "A new version (7.0.0) is available. ";
		QTest::newRow("error, automatic") << "" << "" << true << false << "Error"
		                                  << "An error occurred while checking for updates. Try again later or contact "
		                                     "support.";
	}
	void popups() {
		QFETCH(QString, latest);
		QFETCH(QString, url);
		QFETCH(bool, error);
		QFETCH(bool, requestedByUser);
		QFETCH(QString, title);
		QFETCH(QString, description);
		if (error) sim::failReleaseFeed(feed());
		else sim::setReleaseFeed(feed(), latest.toStdString(), url.toStdString());
		// Toasts of earlier rows may still be up, so the new one is found by difference and, the
		// list being oldest first, at its end.
		const int before = kvtest::toasts(app()->getMainWindow()).size();
		kvtest::MessageCapture capture;
		app()->checkForUpdate(requestedByUser);
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Checking for update for version"), 1);
		QTest::qWait(300);
		const auto toasts = kvtest::toasts(app()->getMainWindow());
		// A row without a title expects no toast. It returns here, as constLast() must not be
		// called on an empty list.
		if (title.isEmpty()) {
			QCOMPARE(toasts.size(), before);
			return;
		}
		QCOMPARE(toasts.size(), before + 1);
		QCOMPARE(toasts.constLast()->property("title").toString(), title);
		QCOMPARE(toasts.constLast()->property("description").toString(), description);
		QCOMPARE(toasts.constLast()->property("isSuccess").toBool(), !error);
	}
};

KV_TEST(SignInEventsTest)
KV_TEST(ProvisioningFlowTest)
KV_TEST(ProvisioningRestartListsTest)
KV_TEST(UpdateCheckPopupsTest)
#include "tst_CoreEvents.moc"
