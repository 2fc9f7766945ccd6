// The sign-in page's back end: attempts carried out on the SDK thread by real account managers against the
// simulated service, the reports turned into the page's state, error text and bad-credentials flag.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/auth_info.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "view/backend/LoginPage.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/setting/SettingsModel.hpp"

using namespace kvtest;
using kestrova::Reason;
using kestrova::RegistrationState;

Q_DECLARE_METATYPE(kestrova::RegistrationState)
Q_DECLARE_METATYPE(kestrova::Reason)

namespace {

const QString ServiceDomain = QStringLiteral(KV_SERVICE_DOMAIN);

QString managerText(const char *id) {
	return QCoreApplication::translate("AccountManager", id);
}

size_t accountCount() {
	return onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); });
}

// What the SDK core holds of its one account: identity, display name, server, routes, authentication user id.
QStringList accountSettings() {
	return onSdk([] {
		auto core = CoreModel::instance()->getCore();
		auto params = core->getAccountList().front()->getParams();
		auto identity = params->getIdentityAddress();
		auto info = core->findAuthInfo("", identity->getUsername(), identity->getDomain());
		return QStringList{QString::fromStdString(identity->asStringUriOnly()),
		                   QString::fromStdString(identity->getDisplayName()),
		                   QString::fromStdString(params->getServerAddress()->asStringUriOnly()),
		                   params->getRoutesAddresses().empty()
		                       ? QString()
		                       : QString::fromStdString(params->getRoutesAddresses().front()->asStringUriOnly()),
		                   info ? QString::fromStdString(info->getUserid()) : QStringLiteral("<no credentials>")};
	});
}

} // namespace

// As in the program, a page lives as long as the application: an attempt it started may still answer it after a
// test's last line, from the SDK thread.
template <class Page>
Page &kept() {
	return *new Page(QCoreApplication::instance());
}

class LoginPageTest : public QObject {
	Q_OBJECT

	static bool noSecretIn(const MessageCapture &capture, const QString &secret) {
		for (const auto &message : capture.messages())
			if (message.second.contains(secret)) return false;
		return true;
	}

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}
	void cleanup() {
		onSdk([] { clearAccounts(); });
		QCoreApplication::processEvents();
	}

	// The form of the service's own domain passes a user name and a password: the other six take their defaults.
	void aUserNameAndAPasswordSignInOnTheService() {
		MessageCapture capture;
		LoginPage &page = kept<LoginPage>();
		QSignalSpy states(&page, &LoginPage::registrationStateChanged);
		QVERIFY(QMetaObject::invokeMethod(&page, "login", Q_ARG(QString, "u"), Q_ARG(QString, "pw-u-5T")));
		QTRY_COMPARE_WITH_TIMEOUT(page.getRegistrationState(), RegistrationState::Ok, 10000);
		QCOMPARE(page.getErrorMessage(), QString());
		QCOMPARE(page.getBadIds(), false);
		QVERIFY(states.count() >= 2); // Progress, then Ok
		// What the views read: the same state, in the mirror enumeration.
		QCOMPARE(page.property("registrationState").value<KestrovaEnums::RegistrationState>(),
		         KestrovaEnums::RegistrationState::Ok);
		// No display name, the service's server and route from its assistant file, no authentication user id.
		QCOMPARE(accountSettings(), (QStringList{QStringLiteral("sip:u@%1").arg(ServiceDomain), QString(),
		                                        QStringLiteral("sip:%1;transport=tls").arg(ServiceDomain),
		                                        QStringLiteral("sip:%1;transport=tls").arg(ServiceDomain), ""}));
		QVERIFY(noSecretIn(capture, "pw-u-5T"));
	}

	// Another provider's domain: the server is built from it with the transport, Tls unless told otherwise.
	void anotherProviderGetsTlsByDefault_data() {
		QTest::addColumn<int>("arguments");
		QTest::addColumn<QString>("server");
		QTest::newRow("four values") << 4 << "sip:other.example;transport=tls";
		QTest::newRow("eight values") << 8 << "sip:registrar.other.example;transport=tcp";
	}
	void anotherProviderGetsTlsByDefault() {
		QFETCH(int, arguments);
		QFETCH(QString, server);
		kestrova::sim::setRegistrarAccount("other.example", "vera", "pw-vera-8L");
		LoginPage &page = kept<LoginPage>();
		if (arguments == 4) page.login("vera", "pw-vera-8L", "", "other.example");
		else
			page.login("vera", "pw-vera-8L", "Vera V", "other.example", KestrovaEnums::TransportType::Udp,
			           "sip:registrar.other.example;transport=tcp", "sip:proxy.other.example", "vera-id");
		QTRY_COMPARE_WITH_TIMEOUT(page.getRegistrationState(), RegistrationState::Ok, 10000);
		const QStringList settings = accountSettings();
		QCOMPARE(settings.at(0), QStringLiteral("sip:vera@other.example"));
		QCOMPARE(settings.at(1), arguments == 4 ? QString() : QStringLiteral("Vera V"));
		QCOMPARE(settings.at(2), server);
		QCOMPARE(settings.at(3), arguments == 4 ? QString() : QStringLiteral("sip:proxy.other.example"));
		QCOMPARE(settings.at(4), arguments == 4 ? QString() : QStringLiteral("vera-id"));
	}

	// The manager refuses: its text, the state None (unchanged, so not announced), and no account added.
	void aDuplicateIsRefusedAndNothingIsAdded() {
		{
			LoginPage &first = kept<LoginPage>();
			first.login("dup", "pw-dup-1A");
			QTRY_COMPARE_WITH_TIMEOUT(first.getRegistrationState(), RegistrationState::Ok, 10000);
		}
		LoginPage &page = kept<LoginPage>();
		QSignalSpy states(&page, &LoginPage::registrationStateChanged);
		QSignalSpy errors(&page, &LoginPage::errorMessageChanged);
		QSignalSpy reasons(&page, &LoginPage::reasonChanged);
		page.login("DUP", "pw-dup-1A");
		QTRY_COMPARE(errors.count(), 1);
		QTRY_COMPARE(reasons.count(), 1); // the report that closes the refused attempt
		QCOMPARE(errors.at(0).at(0).toString(), managerText("assistant_account_login_already_connected_error"));
		QCOMPARE(page.getErrorMessage(), managerText("assistant_account_login_already_connected_error"));
		QCOMPARE(page.getRegistrationState(), RegistrationState::None);
		QCOMPARE(states.count(), 0);
		QCOMPARE(page.getBadIds(), false);
		QCOMPARE(accountCount(), size_t(1));
	}

	// Attempts are independent: the second one is refused while the first goes on and still reports.
	void aSecondAttemptDoesNotCancelTheFirst() {
		LoginPage &page = kept<LoginPage>();
		page.login("twice", "pw-twice-2B");
		page.login("twice", "pw-twice-2B");
		QTRY_COMPARE_WITH_TIMEOUT(page.getRegistrationState(), RegistrationState::Ok, 10000);
		// The refusal of the second and the first one's success are separate posts from the SDK thread: either
		// may come first.
		QTRY_COMPARE(page.getErrorMessage(), managerText("assistant_account_login_already_connected_error"));
		QCOMPARE(accountCount(), size_t(1));
		// A new attempt clears the text first.
		QSignalSpy errors(&page, &LoginPage::errorMessageChanged);
		page.login("twice", "pw-twice-2B");
		QCOMPARE(errors.count(), 1);
		QCOMPARE(errors.at(0).at(0).toString(), QString());
		QTRY_COMPARE(errors.count(), 2); // refused again, announced again
	}

	void aWrongPasswordMarksTheIdentifiers() {
		kestrova::sim::setRegistrarAccount("other.example", "wanda", "pw-wanda-right");
		MessageCapture capture;
		LoginPage &page = kept<LoginPage>();
		QList<RegistrationState> states;
		connect(&page, &LoginPage::registrationStateChanged, this,
		        [&] { states << page.getRegistrationState(); });
		page.login("wanda", "pw-wanda-wrong", "", "other.example");
		QTRY_COMPARE_WITH_TIMEOUT(page.getErrorMessage(), managerText("assistant_account_login_forbidden_error"), 10000);
		QVERIFY(states.contains(RegistrationState::Failed));
		QCOMPARE(page.getBadIds(), true);
		// The manager takes the failed account away; its removal may still be reported (Cleared, same reason).
		QTRY_COMPARE(accountCount(), size_t(0));
		QCOMPARE(page.getBadIds(), true);
		QCOMPARE(page.getErrorMessage(), managerText("assistant_account_login_forbidden_error"));
		QVERIFY(noSecretIn(capture, "pw-wanda-wrong"));
	}

	// The reports of an attempt, as the handler takes them.
	void reportsBecomeStateTextAndFlag() {
		LoginPage &page = kept<LoginPage>();
		QSignalSpy states(&page, &LoginPage::registrationStateChanged);
		QSignalSpy errors(&page, &LoginPage::errorMessageChanged);
		QSignalSpy reasons(&page, &LoginPage::reasonChanged);

		QCOMPARE(page.handleReport(RegistrationState::Progress, Reason::None, "in progress"), false);
		QCOMPARE(page.handleReport(RegistrationState::Progress, Reason::None, "in progress"), false);
		QCOMPARE(states.count(), 1);
		QCOMPARE(reasons.count(), 2);
		QCOMPARE(errors.count(), 0); // only a failure has a text

		QCOMPARE(page.handleReport(RegistrationState::Failed, Reason::Forbidden, QString()), true);
		QCOMPARE(page.getErrorMessage(), QCoreApplication::translate("LoginPage", "default_account_connection_state_error_toast"));
		QCOMPARE(page.getErrorMessage(), QStringLiteral("Error during connection"));
		QCOMPARE(page.getBadIds(), true);
		QCOMPARE(page.handleReport(RegistrationState::Failed, Reason::Forbidden, QString()), true);
		QCOMPARE(errors.count(), 1); // the same text twice is announced once

		QCOMPARE(page.handleReport(RegistrationState::Failed, Reason::NotFound, "Refused"), true);
		QCOMPARE(page.getBadIds(), false);
		QCOMPARE(page.getErrorMessage(), QStringLiteral("Refused"));
		QCOMPARE(page.handleReport(RegistrationState::Cleared, Reason::None, QString()), true);
		QCOMPARE(page.getErrorMessage(), QStringLiteral("Refused")); // kept until the next attempt
		QCOMPARE(page.handleReport(RegistrationState::Ok, Reason::None, QString()), true);
		QCOMPARE(page.handleReport(RegistrationState::Refreshing, Reason::None, QString()), false);
		QCOMPARE(page.handleReport(RegistrationState::None, Reason::None, QString()), false);

		// The views write the flag; only a change is told.
		reasons.clear();
		QVERIFY(page.setProperty("badIds", true));
		QVERIFY(page.setProperty("badIds", true));
		QCOMPARE(reasons.count(), 1);
		QCOMPARE(page.property("badIds").toBool(), true);
	}
};

// Before the SDK core's owner exists: the form still gets an answer.
class LoginPageWithoutCoreTest : public QObject {
	Q_OBJECT
private slots:
	void loginReportsAnError() {
		LoginPage page;
		QSignalSpy errors(&page, &LoginPage::errorMessageChanged);
		page.login("early", "pw-early-0Z");
		QCOMPARE(errors.count(), 1);
		QVERIFY(!page.getErrorMessage().isEmpty());
		QCOMPARE(page.getRegistrationState(), RegistrationState::None);
	}
};

KV_TEST(LoginPageTest)
KV_TEST_WITHOUT_APP(LoginPageWithoutCoreTest)
#include "tst_LoginPage.moc"
