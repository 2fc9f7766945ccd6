// The sign-in page's back end with another provider's account on a real registrar (the lab's Kamailio on
// loopback): the page's state, text and flag as the network answers them.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/core.hh>

#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "view/backend/LoginPage.hpp"

using namespace kvtest;
using kestrova::RegistrationState;

namespace {

size_t accountCount() {
	return onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); });
}

KestrovaEnums::TransportType transportOf(const QString &name) {
	if (name == "tcp") return KestrovaEnums::TransportType::Tcp;
	if (name == "tls") return KestrovaEnums::TransportType::Tls;
	return KestrovaEnums::TransportType::Udp;
}

// As in the program, a page lives as long as the application.
LoginPage &keptPage() {
	return *new LoginPage(QCoreApplication::instance());
}

void signIn(LoginPage &page, const SipLab &lab, const QString &transport, const QString &password) {
	page.login(SipLab::Alice.name, password, QStringLiteral("Alice"), SipLab::Domain, transportOf(transport),
	           lab.registrar(transport), QString(), QString());
}

} // namespace

class LoginPageNetworkTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}

	void signsInOverEachTransport_data() {
		QTest::addColumn<QString>("transport");
		QTest::newRow("udp") << "udp";
		QTest::newRow("tcp") << "tcp";
		QTest::newRow("tls") << "tls";
	}
	void signsInOverEachTransport() {
		QFETCH(QString, transport);
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		onSdk([authority = lab.authority().toStdString()] { CoreModel::instance()->getCore()->setRootCa(authority); });
		LoginPage &page = keptPage();
		signIn(page, lab, transport, SipLab::Alice.password);
		QTRY_COMPARE_WITH_TIMEOUT(page.getRegistrationState(), RegistrationState::Ok, 30000);
		QCOMPARE(page.getErrorMessage(), QString());
		const QStringList contacts = lab.contacts(SipLab::Alice.name);
		QCOMPARE(contacts.size(), 1);
		QCOMPARE(contacts.front().contains("transport=" + transport), transport != "udp");
		// The new account is the default one, as after any sign-in.
		QCOMPARE(onSdk([] {
			         auto core = CoreModel::instance()->getCore();
			         return core->getDefaultAccount() && core->getDefaultAccount()->getState() == RegistrationState::Ok;
		         }),
		         true);
		onSdk([] { clearAccounts(); });
		QTRY_COMPARE(lab.contacts(SipLab::Alice.name), QStringList());
	}

	// A certificate of an authority nobody trusts is refused with its reason; once the authority is configured,
	// the same sign-in goes through.
	void aSelfSignedCertificateIsRefusedUntilItsAuthorityIsConfigured() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		LoginPage &page = keptPage();
		QList<RegistrationState> states;
		connect(&page, &LoginPage::registrationStateChanged, this, [&] { states << page.getRegistrationState(); });
		signIn(page, lab, "tls", SipLab::Alice.password);
		const QString refused = QCoreApplication::translate("AccountModel", "account_registration_error_certificate");
		QTRY_COMPARE_WITH_TIMEOUT(page.getErrorMessage(), refused, 30000);
		QVERIFY(states.contains(RegistrationState::Failed));
		QCOMPARE(page.getBadIds(), false);
		QTRY_COMPARE(accountCount(), size_t(0));
		QCOMPARE(lab.received("REGISTER", SipLab::Alice.name), 0);

		onSdk([authority = lab.authority().toStdString()] { CoreModel::instance()->getCore()->setRootCa(authority); });
		signIn(page, lab, "tls", SipLab::Alice.password);
		QTRY_COMPARE_WITH_TIMEOUT(page.getRegistrationState(), RegistrationState::Ok, 30000);
		QCOMPARE(lab.contacts(SipLab::Alice.name).size(), 1);
		onSdk([] { clearAccounts(); });
	}

	// The registrar challenges again with a new nonce: the answer was wrong, and the sign-in stops there (two
	// REGISTERs, not a loop of them), with the reason and the identifiers marked.
	void aWrongPasswordFailsAfterTwoRegisters() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		LoginPage &page = keptPage();
		signIn(page, lab, "udp", QStringLiteral("not-alices-password"));
		const QString refused =
		    QCoreApplication::translate("AccountManager", "assistant_account_login_forbidden_error");
		QTRY_COMPARE_WITH_TIMEOUT(page.getErrorMessage(), refused, 30000);
		QCOMPARE(page.getBadIds(), true);
		QTRY_COMPARE(accountCount(), size_t(0));
		QCOMPARE(lab.received("REGISTER", SipLab::Alice.name), 2);
		QCOMPARE(lab.contacts(SipLab::Alice.name), QStringList());
	}
};

KV_TEST_EACH_FUNCTION(LoginPageNetworkTest)
KV_TEST_PRIVATE_NETWORK(LoginPageNetworkTest)
#include "tst_LoginPageNetwork.moc"
