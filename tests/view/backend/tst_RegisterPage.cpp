// The registration page's back end against the scripted account service: e-mail and phone registrations, the
// kept token, the browser validation and its end, the code check, and the manager of each request.
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <type_traits>
#include <kestrova/dial_plan.hh>
#include <kestrova/factory.hh>

#include "MessageCapture.hpp"
#include "SdkLog.hpp"
#include "TestRegistry.hpp"
#include "model/account/AccountManagerServicesRequestModel.hpp"
#include "model/account/AccountModelFixture.hpp"
#include "model/account/ServiceFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "view/backend/LoginPage.hpp"
#include "view/backend/RegisterPage.hpp"

using namespace kvtest;

namespace {

const std::string ValidationPage = "https://" KV_ACCOUNT_SITE_HOST "/validate/";
const std::string NewAccount = "sip:nora@" KV_SERVICE_DOMAIN;
const QString Released = QStringLiteral("[RegisterPage]: Request over: its manager is released");

// Every outcome of the page, in order.
struct Outcomes : QObject {
	QStringList events;
	explicit Outcomes(RegisterPage &page) {
		connect(&page, &RegisterPage::tokenConversionSucceed, this, [this] { events << "token"; });
		connect(&page, &RegisterPage::newAccountCreationSucceed, this,
		        [this](bool withEmail, QString address, QString sip) {
			        events << QStringLiteral("created %1 %2 %3").arg(withEmail).arg(address, sip);
		        });
		connect(&page, &RegisterPage::registerNewAccountFailed, this,
		        [this](QString error) { events << "failed " + error; });
		connect(&page, &RegisterPage::errorInField, this,
		        [this](QString field, QString error) { events << QStringLiteral("field %1 %2").arg(field, error); });
		connect(&page, &RegisterPage::linkingNewAccountWithCodeSucceed, this, [this] { events << "linked"; });
		connect(&page, &RegisterPage::linkingNewAccountWithCodeFailed, this,
		        [this](QString error) { events << "link failed " + error; });
		connect(&page, &RegisterPage::codeResent, this, [this] { events << "resent"; });
		connect(&page, &RegisterPage::codeResendFailed, this, [this](QString error) { events << "resend failed " + error; });
	}
};

// A validation in the browser that the service confirms at the first check, then an account and a code sent.
void scriptAValidatedCreation(const std::string &requestToken,
                              const std::string &token,
                              const Answer &creation = success(NewAccount)) {
	script(RequestType::AccountCreationRequestToken, success(ValidationPage + requestToken));
	script(RequestType::AccountCreationTokenFromAccountCreationRequestToken, success(token));
	script(RequestType::CreateAccountUsingToken, creation);
	script(RequestType::SendEmailLinkingCodeByEmail, success(""));
	script(RequestType::SendPhoneNumberLinkingCodeBySms, success(""));
}

std::string formatted(const std::string &code, const std::string &number) {
	return onSdk([=] { return kestrova::DialPlan::byCcc(code)->formatPhoneNumber(number, false); });
}

// The codes the demo service sent to that address, oldest first, as its mail file in the data folder has them.
QStringList codesSentTo(const QString &address) {
	QFile mail(QString::fromStdString(onSdk([] { return kestrova::Factory::get()->getDataDir(); })) +
	           "/demo-messages.txt");
	QStringList codes;
	if (!mail.open(QIODevice::ReadOnly)) return codes;
	const QStringList lines = QString::fromUtf8(mail.readAll()).split('\n');
	for (int i = 0; i + 1 < lines.size(); ++i)
		if (lines[i].endsWith(", to " + address)) {
			const auto match = QRegularExpression(": ([0-9]{4})$").match(lines[i + 1]);
			if (match.hasMatch()) codes << match.captured(1);
		}
	return codes;
}

} // namespace

// As in the program, a page lives as long as the application: an attempt it started may still answer it after a
// test's last line, from the SDK thread.
// The browser validation is asked after this long here (2000 ms in the program).
constexpr int PollMs = 200;

template <class Page>
Page &kept() {
	auto page = new Page(QCoreApplication::instance());
	if constexpr (std::is_same_v<Page, RegisterPage>) page->setValidationPollInterval(PollMs);
	return *page;
}

class RegisterPageTest : public QObject {
	Q_OBJECT
	Browser mBrowser;
	RequestLog mRequests;

	std::vector<kestrova::sim::SubmittedAccountManagerRequest> newRequests() const {
		return mRequests.since();
	}
	QList<RequestType> newRequestTypes() const {
		QList<RequestType> types;
		for (const auto &request : newRequests())
			types << request.type;
		return types;
	}

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			if (!SettingsModel::instance()) SettingsModel::create();
		});
	}
	void init() {
		mRequests.mark();
		mBrowser.opened.clear();
	}
	void cleanup() {
		onSdk([] { clearAccounts(); });
		kestrova::sim::resetService();
	}

	// The program asks the service every 2000 ms; a page told another interval gives it to its registrations.
	void thePollIntervalIsTheManagers() {
		RegisterPage page;
		QCOMPARE(page.getValidationPollInterval(), 2000);
		QSignalSpy changed(&page, &RegisterPage::validationPollIntervalChanged);
		page.setValidationPollInterval(2000);
		QCOMPARE(changed.count(), 0);
		page.setValidationPollInterval(PollMs);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(page.property("validationPollInterval").toInt(), PollMs);
	}

	// An e-mail address wins over a phone number; no country is needed for it.
	void anEmailRegistration() {
		scriptAValidatedCreation("rt-1", "ct-1");
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org", "", "0612345678");
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 15000);
		QCOMPARE(outcomes.events,
		         (QStringList{"token", QStringLiteral("created 1 nora@example.org %1").arg(QString::fromStdString(NewAccount))}));
		QCOMPARE(mBrowser.opened, QList<QUrl>{QUrl(QString::fromStdString(ValidationPage + "rt-1"))});
		QCOMPARE(newRequests().back().type, RequestType::SendEmailLinkingCodeByEmail);
		QCOMPARE(newRequests().back().arguments, (std::vector<std::string>{NewAccount, "nora@example.org"}));
	}

	// Without an e-mail address: the number as the calling code's plan writes it, by SMS.
	void aPhoneRegistration_data() {
		QTest::addColumn<QString>("code");
		QTest::addColumn<QString>("number");
		QTest::newRow("France") << "33" << "06 12 34 56 78";
		QTest::newRow("shared code") << "1" << "(212) 555-0100";
	}
	void aPhoneRegistration() {
		QFETCH(QString, code);
		QFETCH(QString, number);
		scriptAValidatedCreation("rt-2", "ct-2");
		const std::string expected = formatted(code.toStdString(), number.toStdString());
		QVERIFY(!expected.empty());
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "", code, number);
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 15000);
		QCOMPARE(outcomes.events.last(), QStringLiteral("created 0 %1 %2")
		                                     .arg(QString::fromStdString(expected), QString::fromStdString(NewAccount)));
		QCOMPARE(newRequests().back().type, RequestType::SendPhoneNumberLinkingCodeBySms);
		QCOMPARE(newRequests().back().arguments, (std::vector<std::string>{NewAccount, expected}));
	}

	// No country, or one the SDK does not know: the phone field is wrong, and nothing reaches the service.
	void aPhoneWithoutCountryIsAFieldError_data() {
		QTest::addColumn<QString>("code");
		QTest::addColumn<QString>("number");
		QTest::newRow("no country") << "" << "0612345678";
		QTest::newRow("unknown code") << "999" << "0612345678";
		QTest::newRow("nothing at all") << "" << "";
	}
	void aPhoneWithoutCountryIsAFieldError() {
		QFETCH(QString, code);
		QFETCH(QString, number);
		MessageCapture capture;
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		if (number.isEmpty()) QVERIFY(QMetaObject::invokeMethod(&page, "registerNewAccount", Q_ARG(QString, "nora"),
		                                                        Q_ARG(QString, "pw-nora-4M")));
		else page.registerNewAccount("nora", "pw-nora-4M", "", code, number);
		QTRY_COMPARE(outcomes.events.size(), 1);
		QCOMPARE(outcomes.events.first(),
		         "field phone " + QCoreApplication::translate("RegisterPage", "assistant_account_creation_country_error"));
		QCOMPARE(newRequests().size(), size_t(0));
		QCOMPARE(capture.countContaining(QtDebugMsg, Released), 1);
	}

	// A token converted once serves a new attempt with exactly the same address: no new validation.
	void theConvertedTokenIsReused() {
		scriptAValidatedCreation("rt-3", "ct-3", failure("Taken", {{"username", "taken"}}));
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 15000);
		QCOMPARE(outcomes.events, (QStringList{"token", "field username Taken"}));
		QCOMPARE(mBrowser.opened.size(), 1);

		// Same address, another user name: straight to the creation with the kept token.
		mRequests.mark();
		page.registerNewAccount("nora2", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE(outcomes.events.size(), 4);
		QCOMPARE(outcomes.events.mid(2), (QStringList{"token", "field username Taken"}));
		QCOMPARE(mBrowser.opened.size(), 1);
		QCOMPARE(newRequests().front().type, RequestType::CreateAccountUsingToken);
		QCOMPARE(newRequests().front().arguments, (std::vector<std::string>{"nora2", "pw-nora-4M", "SHA-256", "ct-3"}));

		// The address in another case is another address: a new token and a new validation.
		mRequests.mark();
		page.registerNewAccount("nora", "pw-nora-4M", "Nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(mBrowser.opened.size(), 2, 5000);
		QCOMPARE(newRequests().front().type, RequestType::AccountCreationRequestToken);
		page.cancelRegistration();
	}

	void aFailedRegistrationDropsTheToken() {
		scriptAValidatedCreation("rt-4", "ct-4", failure("Closed"));
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 15000);
		QCOMPARE(outcomes.events, (QStringList{"token", "failed Closed"}));
		mRequests.mark();
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_VERIFY(!newRequests().empty());
		QCOMPARE(newRequests().front().type, RequestType::AccountCreationRequestToken);
		page.cancelRegistration();
	}

	// Two refused fields of one request: both told, the manager released once, the token kept.
	void twoFieldErrorsReleaseOnce() {
		scriptAValidatedCreation("rt-5", "ct-5", failure("Invalid", {{"username", "taken"}, {"password", "too short"}}));
		MessageCapture capture;
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 3, 15000);
		QCOMPARE(outcomes.events, (QStringList{"token", "field username Invalid", "field password Invalid"}));
		QTest::qWait(50);
		QCOMPARE(capture.countContaining(QtDebugMsg, Released), 1);
	}

	// Cancelled while the browser validation is awaited: no check is sent afterwards, no account is made.
	void aCancelledRegistrationStopsChecking() {
		script(RequestType::AccountCreationRequestToken, success(ValidationPage + "rt-6"));
		script(RequestType::AccountCreationTokenFromAccountCreationRequestToken, failure("Not validated yet"));
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		// The checks have begun (on a slow machine more than one may have gone out before this thread looks).
		QTRY_VERIFY_WITH_TIMEOUT(
		    newRequestTypes().count(RequestType::AccountCreationTokenFromAccountCreationRequestToken) >= 1, 5000);
		page.cancelRegistration();
		onSdk([] {}); // the cancel ran
		const size_t atCancel = newRequests().size();
		// The service now validates: nothing may follow.
		script(RequestType::AccountCreationTokenFromAccountCreationRequestToken, success("ct-6"));
		script(RequestType::CreateAccountUsingToken, success(NewAccount));
		// Longer than the poll interval and the margin of a busy machine.
		QTest::qWait(PollMs + 600);
		QCOMPARE(newRequests().size(), atCancel);
		QVERIFY(outcomes.events.isEmpty());
		QCOMPARE(onSdk([] { return CoreModel::instance()->getCore()->getAccountList().size(); }), size_t(0));
	}

	// A new registration ends the checks of the one before it.
	void aNewRegistrationEndsTheChecksOfThePrevious() {
		script(RequestType::AccountCreationRequestToken, success(ValidationPage + "rt-A"));
		script(RequestType::AccountCreationRequestToken, success(ValidationPage + "rt-B"));
		script(RequestType::AccountCreationTokenFromAccountCreationRequestToken, failure("Not validated yet"));
		RegisterPage &page = kept<RegisterPage>();
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(mBrowser.opened.size(), 1, 5000);
		page.registerNewAccount("nora", "pw-nora-4M", "other@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(mBrowser.opened.size(), 2, 5000);
		// Two poll intervals and the margin of a busy machine.
		QTest::qWait(2 * PollMs + 500);
		int checksOfA = 0, checksOfB = 0;
		for (const auto &request : newRequests())
			if (request.type == RequestType::AccountCreationTokenFromAccountCreationRequestToken) {
				checksOfA += request.arguments == std::vector<std::string>{"rt-A"} ? 1 : 0;
				checksOfB += request.arguments == std::vector<std::string>{"rt-B"} ? 1 : 0;
			}
		QVERIFY2(checksOfA <= 1, qPrintable(QString::number(checksOfA)));
		QVERIFY(checksOfB >= 2);
		page.cancelRegistration();
	}

	// Only a secure page of the service's account site is opened.
	void aValidationPageElsewhereIsRefused_data() {
		QTest::addColumn<QString>("page");
		QTest::newRow("another host") << "https://account.example.org/validate/rt-7";
		QTest::newRow("plain http") << "http://" KV_ACCOUNT_SITE_HOST "/validate/rt-7";
		QTest::newRow("a host that ends like it") << "https://evil" KV_ACCOUNT_SITE_HOST "/validate/rt-7";
	}
	void aValidationPageElsewhereIsRefused() {
		QFETCH(QString, page);
		script(RequestType::AccountCreationRequestToken, success(page.toStdString()));
		RegisterPage &registerPage = kept<RegisterPage>();
		Outcomes outcomes(registerPage);
		registerPage.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE(outcomes.events.size(), 1);
		QCOMPARE(outcomes.events.first(), "failed " + QCoreApplication::translate(
		                                                  "AccountManager", "assistant_account_creation_validation_address_error"));
		QVERIFY(mBrowser.opened.isEmpty());
	}

	void theCodeLinksTheAddress_data() {
		QTest::addColumn<bool>("withEmail");
		QTest::addColumn<Answer>("answer");
		QTest::addColumn<QString>("expected");
		QTest::newRow("e-mail, accepted") << true << success("ok") << "linked";
		QTest::newRow("phone, refused") << false << failure("Wrong code") << "link failed Wrong code";
		QTest::newRow("refused without a text") << true << failure("") << "link failed ";
	}
	void theCodeLinksTheAddress() {
		QFETCH(bool, withEmail);
		QFETCH(Answer, answer);
		QFETCH(QString, expected);
		script(withEmail ? RequestType::LinkEmailUsingCode : RequestType::LinkPhoneNumberUsingCode, answer);
		MessageCapture capture;
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.linkNewAccountUsingCode("C0DE-4410", withEmail, QString::fromStdString(NewAccount));
		QTRY_COMPARE(outcomes.events, QStringList{expected});
		QCOMPARE(newRequests().back().arguments, (std::vector<std::string>{NewAccount, "C0DE-4410"}));
		QTest::qWait(50);
		QCOMPARE(capture.countContaining(QtDebugMsg, Released), 1);
	}

	// Against the demo service itself, nothing scripted: the account is created, its code read where the service
	// "sent" it, a wrong code refused, the right one accepted, and the new account signs in from the sign-in page.
	// No manager, services model nor request model is left once it is over.
	void aDemoAccountIsCreatedAndSignsIn_data() {
		QTest::addColumn<QString>("email");
		QTest::addColumn<QString>("number");
		QTest::newRow("by e-mail") << "nora@example.org"
		                           << "";
		QTest::newRow("by SMS") << ""
		                        << "06 12 34 56 78";
	}
	void aDemoAccountIsCreatedAndSignsIn() {
		QFETCH(QString, email);
		QFETCH(QString, number);
		const QString address = email.isEmpty() ? QString::fromStdString(formatted("33", number.toStdString())) : email;
		onSdk([] {}); // what the tests before released is gone
		const int requestModels = AccountManagerServicesRequestModel::liveCount();
		MessageCapture capture;
		SdkLog sdkLog;
		const QString sipAddress = QStringLiteral("sip:nora@" KV_SERVICE_DOMAIN);
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", email, email.isEmpty() ? "33" : "", number);
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 20000);
		QCOMPARE(
		    outcomes.events,
		    (QStringList{"token", QStringLiteral("created %1 %2 %3").arg(!email.isEmpty()).arg(address, sipAddress)}));
		QCOMPARE(mBrowser.opened.size(), 1);
		QCOMPARE(mBrowser.opened.front().host(), QStringLiteral(KV_ACCOUNT_SITE_HOST));
		QCOMPARE(codesSentTo(address).size(), 1);

		// Sent again: a new code in the mail file, and the first one is no longer taken.
		page.resendCode(!email.isEmpty(), address, sipAddress);
		QTRY_COMPARE(outcomes.events.size(), 3);
		QCOMPARE(outcomes.events.last(), QStringLiteral("resent"));
		const QStringList codes = codesSentTo(address);
		QCOMPARE(codes.size(), 2);
		const QString wrong = codes.front() != codes.back() ? codes.front() : codes.back() == "0000" ? "0001" : "0000";
		page.linkNewAccountUsingCode(wrong, !email.isEmpty(), sipAddress);
		QTRY_COMPARE(outcomes.events.size(), 4);
		QCOMPARE(outcomes.events.last(), QStringLiteral("link failed The code is not valid."));
		page.linkNewAccountUsingCode(codes.back(), !email.isEmpty(), sipAddress);
		QTRY_COMPARE(outcomes.events.size(), 5);
		QCOMPARE(outcomes.events.last(), QStringLiteral("linked"));
		// Once linked, the service sends no code any more: said as it comes.
		page.resendCode(!email.isEmpty(), address, sipAddress);
		QTRY_COMPARE(outcomes.events.size(), 6);
		QCOMPARE(outcomes.events.last(), QStringLiteral("resend failed The account is activated already."));

		LoginPage &login = kept<LoginPage>();
		login.login("nora", "pw-nora-4M");
		QTRY_COMPARE_WITH_TIMEOUT(login.getRegistrationState(), kestrova::RegistrationState::Ok, 10000);
		QCOMPARE(onSdk([] {
			         auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			         return account ? account->getParams()->getIdentityAddress()->asStringUriOnly() : std::string();
		         }),
		         sipAddress.toStdString());
		QTRY_COMPARE(AccountManagerServicesRequestModel::liveCount(), requestModels);

		// Where the code is, the log says; the validation's token and the password it never holds.
		QStringList lines = sdkLog.lines();
		for (const auto &message : capture.messages())
			lines << message.second;
		QVERIFY(!lines.filter("demo-messages.txt").isEmpty());
		for (const QString &secret : {mBrowser.opened.front().path().section('/', -1), QStringLiteral("pw-nora-4M")})
			QCOMPARE(lines.filter(secret).join('\n'), QString());
	}

	// A successful code check ends the use of the kept token.
	void aLinkedAddressDropsTheToken() {
		scriptAValidatedCreation("rt-8", "ct-8");
		script(RequestType::LinkEmailUsingCode, success("ok"));
		RegisterPage &page = kept<RegisterPage>();
		Outcomes outcomes(page);
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_COMPARE_WITH_TIMEOUT(outcomes.events.size(), 2, 15000);
		page.linkNewAccountUsingCode("C0DE-4410", true, QString::fromStdString(NewAccount));
		QTRY_COMPARE(outcomes.events.size(), 3);
		mRequests.mark();
		page.registerNewAccount("nora", "pw-nora-4M", "nora@example.org");
		QTRY_VERIFY(!newRequests().empty());
		QCOMPARE(newRequests().front().type, RequestType::AccountCreationRequestToken);
		page.cancelRegistration();
	}
};

KV_TEST_EACH_FUNCTION(RegisterPageTest)
#include "tst_RegisterPage.moc"
