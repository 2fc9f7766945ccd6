/*
 * Signs in to existing SIP accounts and creates new ones through the account service, on the SDK
 * thread. A sign-in builds an account from an assistant file, adds it to the core and waits for
 * its registration state, which decides whether it is kept. A creation is a chain of requests in
 * which each answer starts the next: request token, validation in the browser, creation token,
 * account, then a code by email or SMS. Linking with that code and sending it again are separate
 * calls on the same services model, so handlers tell answers apart by request type.
 */
#include "AccountManager.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <kestrova/auth_info.hh>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/ui/AccessibilityHelper.hpp"

DEFINE_ABSTRACT_OBJECT(AccountManager)

namespace {

const QString AppAssistantFile = QStringLiteral("use-app-sip-account.rc");
const QString OtherAssistantFile = QStringLiteral("use-other-sip-account.rc");
// Used both in the creation request and on the new account's credentials, which have to agree for
// the digest to match.
const std::string CreationAlgorithm = "SHA-256";

// The service's own domain: the setting, else its built-in default.
QString serviceDomain() {
	auto settings = SettingsModel::instance();
	return settings ? settings->getDefaultDomain() : CoreModel::ServiceDomain;
}

// The service's account site: the validation pages of new accounts are opened there only.
QString accountSiteHost() {
	auto settings = SettingsModel::instance();
	return settings ? settings->getAccountSiteHost() : QStringLiteral(KV_ACCOUNT_SITE_HOST);
}

} // namespace

AccountManager::AccountManager(QObject *parent) : QObject(parent) {
	// The core and its accounts are used from the SDK thread, so this object is made and destroyed
	// there.
	Thread::checkSdkThread(getClassName());
}

AccountManager::~AccountManager() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

// Loads the assistant file into the core's configuration, then makes an account from it. The order
// matters: the parameters are created after the load so that they follow the file. The account is
// not yet in the core, which is left to login. Null means that the file could not be read or
// loaded.
std::shared_ptr<kestrova::Account> AccountManager::createAccount(const QString &assistantFile) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto core = CoreModel::instance()->getCore();
	const QString path = QStringLiteral("://data/assistant/") + assistantFile;
	qInfo().noquote() << log().arg(QStringLiteral("Set config on assistant: `%1`.").arg(path));
	// Read here and handed over as text: no copy on disk to write and read back.
	QFile resource(path);
	if (!resource.open(QIODevice::ReadOnly)) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to read the assistant file `%1`.").arg(path));
		return nullptr;
	}
	// The call returns the error as text; an empty text means success.
	const std::string error = core->getConfig()->loadFromXmlString(resource.readAll().toStdString());
	if (!error.empty()) {
		// An account made on the defaults instead would sign in to no server and fail far from here.
		qWarning().noquote() << log().arg(
		    QStringLiteral("The assistant file `%1` was not loaded: %2").arg(path, Utils::fromSdkString(error)));
		return nullptr;
	}
	return core->createAccount(core->createAccountParams());
}

// Starts a sign-in. True means only that the account was added to the core: the outcome comes
// later through registrationStateChanged. The account is prepared apart from the core, so a
// refusal before addAccount leaves no account behind. Optional values are passed as empty strings
// and leave what the assistant file gave.
bool AccountManager::login(QString username,
                           QString password,
                           QString displayName,
                           QString domain,
                           kestrova::TransportType transportType,
                           QString *errorMessage,
                           QString registrarUri,
                           QString outboundProxyAddress,
                           QString connectionId) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	QString ignoredError;
	if (!errorMessage) errorMessage = &ignoredError; // the reason then goes nowhere
	auto core = CoreModel::instance()->getCore();
	auto factory = kestrova::Factory::get();
	const QString defaultDomain = serviceDomain();
	username = Utils::getUsername(username);
	// One attempt at a time: onRegistrationStateChanged lets go of the model on success, or once
	// the failed account has been removed.
	if (mAccountModel) return false;

	// Before the assistant file: a refused sign-in changes no setting.
	for (const auto &account : core->getAccountList()) {
		if (domain.isEmpty()) {
			domain = defaultDomain;
			qDebug().noquote() << log().arg(
			    QStringLiteral("The domain is empty: %1 is set by default").arg(defaultDomain));
		}
		auto params = account->getParams();
		auto identity = params ? params->getIdentityAddress() : nullptr;
		// An account without an identity cannot be the same as the one asked for.
		if (!identity) continue;
		// Both parts are compared without case, so "User1" on "Example.org" is refused when
		// "user1" on "example.org" is already there.
		if (Utils::fromSdkString(identity->getUsername()).compare(username, Qt::CaseInsensitive) == 0 &&
		    Utils::fromSdkString(params->getDomain()).compare(domain, Qt::CaseInsensitive) == 0) {
			*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_already_connected_error");
			return false;
		}
	}

	// An empty domain counts as the service's own. It can still be empty here, because the default
	// is filled in by the loop above, which does not run when the core has no account.
	const bool ownDomain = domain.isEmpty() || domain.compare(defaultDomain, Qt::CaseInsensitive) == 0;
	auto account = createAccount(ownDomain ? AppAssistantFile : OtherAssistantFile);
	if (!account || !account->getParams() || !account->getParams()->getIdentityAddress()) {
		*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_params_configuration_error");
		return false;
	}
	// The changes are made on copies and reach the account only through setParams, so a failure on
	// the way leaves no half-changed account.
	auto params = account->getParams()->clone();
	auto identity = params->getIdentityAddress()->clone();
	identity->setUsername(Utils::toSdkString(username));
	if (!displayName.isEmpty()) identity->setDisplayName(Utils::toSdkString(displayName));
	if (!domain.isEmpty()) {
		identity->setDomain(Utils::toSdkString(domain));
		if (domain != defaultDomain) {
			// Another domain does not keep the Kepa server of the assistant file, and its server
			// address is built from its name: "example.org" gives "sip:example.org". The transport
			// type is applied only here; for the service's domain the file's server address stays.
			params->setKepaServerUrl("");
			auto server = factory->createAddress(Utils::toSdkString(QStringLiteral("sip:%1").arg(domain)));
			if (!server) {
				*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_proxy_address_error");
				return false;
			}
			server->setTransport(transportType);
			params->setServerAddress(server);
		}
	}
	// A result other than 0 means that the identity was refused.
	if (params->setIdentityAddress(identity) != 0) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Unable to set identity address: `%1`.").arg(ToolModel::addressText(identity)));
		*errorMessage =
		    QCoreApplication::translate("AccountManager", "assistant_account_login_address_configuration_error")
		        .arg(ToolModel::addressText(identity));
		return false;
	}
	// Comes after the domain step, so a registrar given explicitly replaces the server address
	// derived from the domain, transport included.
	if (!registrarUri.isEmpty()) {
		auto registrar = factory->createAddress(Utils::toSdkString(registrarUri));
		if (!registrar) {
			*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_registrar_uri_error");
			return false;
		}
		params->setServerAddress(registrar);
	}
	if (!outboundProxyAddress.isEmpty()) {
		auto proxy = factory->createAddress(Utils::toSdkString(outboundProxyAddress));
		if (!proxy) {
			*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_outbound_proxy_uri_error");
			return false;
		}
		// The proxy becomes the only route, in place of those in the parameters.
		params->setRoutesAddresses({proxy});
	}
	if (account->setParams(params) != 0) {
		*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_login_params_configuration_error");
		return false;
	}
	// The domain is taken from the identity and not from the argument: with an empty argument the
	// identity still holds the one from the assistant file. The credentials go into the core
	// before the account, so they are there when it registers.
	auto authInfo = factory->createAuthInfo(Utils::toSdkString(username), Utils::toSdkString(connectionId),
	                                        Utils::toSdkString(password), "", "", identity->getDomain());
	// The digest follows the algorithm of the assistant file just loaded (SHA-256 or MD5).
	authInfo->setAlgorithm(core->getConfig()->getString("assistant", "algorithm", "MD5"));
	core->addAuthInfo(authInfo);

	mAccountModel = Utils::makeQObject_ptr<AccountModel>(account);
	mAccountModel->setSelf(mAccountModel);
	// Connected before addAccount, so that no registration state of the new account is missed.
	connect(mAccountModel.get(), &AccountModel::registrationStateChanged, this,
	        &AccountManager::onRegistrationStateChanged);
	if (core->addAccount(account) == -1) {
		*errorMessage = QCoreApplication::translate("AccountManager", "assistant_account_add_error");
		// The credentials were added for this account alone, so they are withdrawn with it.
		core->removeAuthInfo(authInfo);
		return false;
	}
	return true;
}

// Why a first registration failed, as the user can act on it.
static QString failureText(kestrova::Reason reason) {
	// The reasons are grouped by what the user can check: the credentials, the user name, the
	// domain, or whether the server answers. Anything else gets the general text.
	switch (reason) {
		case kestrova::Reason::Forbidden:
		case kestrova::Reason::Unauthorized:
			//: "Username and password do not match"
			return QCoreApplication::translate("AccountManager", "assistant_account_login_forbidden_error");
		case kestrova::Reason::NotFound:
			//: "The server does not know this user name"
			return QCoreApplication::translate("AccountManager", "assistant_account_login_unknown_user_error");
		case kestrova::Reason::TemporarilyUnavailable:
		case kestrova::Reason::IOError:
		case kestrova::Reason::BadGateway:
			//: "No SIP server answers for this domain"
			return QCoreApplication::translate("AccountManager", "assistant_account_login_no_registrar_error");
		case kestrova::Reason::NotAnswered:
		case kestrova::Reason::ServerTimeout:
		case kestrova::Reason::NoResponse:
			//: "The SIP server did not answer in time"
			return QCoreApplication::translate("AccountManager", "assistant_account_login_timeout_error");
		default:
			//: "Error during connection"
			return QCoreApplication::translate("AccountManager", "assistant_account_login_error");
	}
}

// Settles the sign-in. A failure is explained, announced and its account removed; a success makes
// the account the default one. States in between, such as a registration in progress, change
// nothing here and are passed on with the SDK's own message.
void AccountManager::onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
                                                kestrova::RegistrationState state,
                                                const std::string &message) {
	QString text = Utils::fromSdkString(message);
	if (mAccountModel && account == mAccountModel->getAccount()) {
		if (state == kestrova::RegistrationState::Failed) {
			// The model must live until its removal is done, so the pointer is cleared by the
			// removed signal and not here. The connection precedes removeAccount, so the signal is
			// caught even if it is emitted during that call. Until then login refuses a new
			// attempt.
			connect(
			    mAccountModel.get(), &AccountModel::removed, this, [this]() { mAccountModel = nullptr; },
			    Qt::SingleShotConnection);
			// A cause the network named (no answer, no such server, a certificate refused) first; refused
			// credentials and the simulated registrar's answers by their reason.
			const auto reason = account->getError();
			// For refused credentials the network cause is left empty on purpose, so that
			// failureText speaks of the user name and password.
			const bool refused = reason == kestrova::Reason::Forbidden || reason == kestrova::Reason::Unauthorized;
			const QString cause = refused ? QString() : AccountModel::registrationFailure(account);
			text = !cause.isEmpty() ? cause : failureText(reason);
			// Assistive technology lives on the UI thread.
			Thread::postToUi([text]() { AccessibilityHelper::announceMessage(text); });
			mAccountModel->removeAccount();
		} else if (state == kestrova::RegistrationState::Ok) {
			// The default account changes only after a successful registration, so a failed
			// sign-in leaves the previous default in place.
			CoreModel::instance()->getCore()->setDefaultAccount(account);
			// Emitted while the pointer still holds the model; the next line gives up this
			// object's share of it.
			emit mAccountModel->removeListener();
			mAccountModel = nullptr;
		}
	}
	// Sent for every state, after the model has been settled; on failure the text is the
	// explanation chosen above.
	emit registrationStateChanged(state, account->getError(), text);
}

// Account creation --------------------------------------------------------------------------------------------

void AccountManager::ensureServicesModel() {
	// Made at the first need and then kept: creation, linking and resending share it, and so
	// receive one another's answers.
	if (mAccountManagerServicesModel) return;
	auto core = CoreModel::instance()->getCore();
	mAccountManagerServicesModel =
	    Utils::makeQObject_ptr<AccountManagerServicesModel>(core->createAccountManagerServices());
}

void AccountManager::setValidationTimeout(int ms) {
	// Read at each poll, so a new limit also applies to a validation already being waited for.
	mValidationTimeoutMs = ms;
}

void AccountManager::setValidationPollInterval(int ms) {
	// Copied into the timer when a request token arrives, so a change during a wait takes effect
	// with the next creation.
	mValidationPollIntervalMs = ms;
}

void AccountManager::cancelRegistration() {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	qInfo().noquote() << log().arg(QStringLiteral("Account creation cancelled"));
	// The flag stays set until the next registerNewAccount, and makes the creation handlers and
	// the poll return at once.
	mCancelled = true;
	timer.stop();
	// Drops every connection from the services model to this object, those of linking and
	// resending included. A request already sent is not recalled; its answer finds no handler
	// here.
	if (mAccountManagerServicesModel) mAccountManagerServicesModel->disconnect(this);
}

// Starts the creation chain; later steps run in onCreationResult and onCreationError as answers
// arrive. Without a token the user must first validate in the browser; with one, the account is
// created straight away.
void AccountManager::registerNewAccount(const QString &username,
                                        const QString &password,
                                        RegisterType registerType,
                                        const QString &registerAddress,
                                        QString token) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	mCancelled = false;
	ensureServicesModel();
	// The form's values are captured by copy: the answers arrive after this method has returned,
	// and the user name and password are needed again once the creation token is there. Both
	// handlers are connected before the first request goes out.
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestSuccessfull, this,
	        [this, username, password, registerType, registerAddress](
	            const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request, const std::string &data) {
		        onCreationResult(request, data, username, password, registerType, registerAddress);
	        });
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestError, this,
	        &AccountManager::onCreationError);
	if (token.isEmpty()) {
		mAccountManagerServicesModel->requestToken();
	} else {
		// Emitted on this route too, so a listener receives the token whether it was given or
		// converted.
		emit tokenConversionSucceed(token);
		mAccountManagerServicesModel->createAccountUsingToken(Utils::toSdkString(username), Utils::toSdkString(password),
		                                                      Utils::toSdkString(token), CreationAlgorithm);
	}
}

// Advances the creation by one step for each successful answer, choosing the step by request type.
// The data means something different in each: the address of the validation page, then the
// creation token, then the new SIP address.
void AccountManager::onCreationResult(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
                                      const std::string &data,
                                      const QString &username,
                                      const QString &password,
                                      RegisterType registerType,
                                      const QString &registerAddress) {
	// An answer that comes after a cancellation must not start the next request.
	if (mCancelled || !request) return;
	using Type = kestrova::AccountManagerServicesRequest::Type;
	switch (request->getType()) {
		case Type::AccountCreationRequestToken: {
			qInfo() << "[AccountManager] request token succeed";
			const QString text = Utils::fromSdkString(data);
			const QUrl url = QUrl(text, QUrl::TolerantMode);
			// Only a secure page of the service's account site is opened: anything else from the service is refused.
			if (!url.isValid() || url.scheme() != QLatin1String("https") ||
			    url.host().compare(accountSiteHost(), Qt::CaseInsensitive) != 0) {
				qWarning() << "[AccountManager] the validation address is not a page of the account site";
				emit registerNewAccountFailed(QCoreApplication::translate("AccountManager", "assistant_account_creation_validation_address_error"));
				return;
			}
			Thread::postToUi([url]() { QDesktopServices::openUrl(url); });
			const int slash = text.lastIndexOf(QLatin1Char('/'));
			// The token is what follows the last slash: a text ending in "/validate/abc123" gives
			// "abc123". The whole text is taken when there is no slash.
			const std::string requestToken = Utils::toSdkString(slash < 0 ? text : text.mid(slash + 1));
			// Removes the handler of an earlier creation, which would otherwise also fire and ask
			// again with its old token.
			timer.disconnect();
			// The timer fires once per start, and onCreationError starts it again only after an
			// answer, so conversion requests do not pile up behind a slow service.
			timer.setSingleShot(true);
			timer.setInterval(mValidationPollIntervalMs);
			connect(&timer, &QTimer::timeout, this, [this, requestToken]() {
				if (mCancelled) return;
				// The limit is looked at only when the timer fires. With 5000 ms between polls and
				// a limit of 12000 ms, the polls near 5000 and 10000 ask the service, and the one
				// near 15000 gives up. The timer is not started again after that, which ends the
				// wait.
				if (mValidationClock.elapsed() >= mValidationTimeoutMs) {
					qInfo() << "[AccountManager] the account creation was not validated in time";
					emit registerNewAccountFailed(QCoreApplication::translate("AccountManager", "assistant_account_creation_validation_timeout_error"));
					return;
				}
				mAccountManagerServicesModel->convertCreationRequestTokenIntoCreationToken(requestToken);
			});
			// Started once per request token and not at each retry, so it measures the whole wait,
			// the time taken by answers included.
			mValidationClock.start();
			timer.start();
			break;
		}
		case Type::AccountCreationTokenFromAccountCreationRequestToken:
			qInfo() << "[AccountManager] request token conversion succeed";
			emit tokenConversionSucceed(Utils::fromSdkString(data));
			timer.stop();
			// The answer's data is the creation token and is passed on as it came.
			mAccountManagerServicesModel->createAccountUsingToken(Utils::toSdkString(username),
			                                                      Utils::toSdkString(password), data, CreationAlgorithm);
			break;
		case Type::CreateAccountUsingToken: {
			auto address = ToolModel::interpretUrl(Utils::fromSdkString(data));
			// The domain is needed for the credentials, and the address for sending the code, so
			// the chain stops here without them.
			if (!address || address->getDomain().empty()) {
				qWarning() << "[AccountManager] the service gave the new account an unreadable SIP address";
				emit registerNewAccountFailed(QCoreApplication::translate("AccountManager", "assistant_account_creation_address_error"));
				return;
			}
			// Kept for the last step, since the answer to the sending of the code is not read for
			// an address.
			mCreatedSipAddress = Utils::fromSdkString(data);
			auto core = CoreModel::instance()->getCore();
			auto authInfo = kestrova::Factory::get()->createAuthInfo(Utils::toSdkString(username), "",
			                                                         Utils::toSdkString(password), "", "",
			                                                         address->getDomain());
			authInfo->setAlgorithm(CreationAlgorithm); // the algorithm the account was created with
			// From here the core knows the new account's password, but no account is added to it:
			// signing in remains the work of login.
			core->addAuthInfo(authInfo);
			// Any type other than Email is treated as a phone number, and registerAddress is read
			// accordingly.
			if (registerType == Email) {
				qInfo() << "[AccountManager] creation succeed, email verification" << registerAddress;
				mAccountManagerServicesModel->linkEmailByEmail(address, Utils::toSdkString(registerAddress));
			} else {
				qInfo() << "[AccountManager] creation succeed, sms verification" << registerAddress;
				mAccountManagerServicesModel->linkPhoneNumberBySms(address, Utils::toSdkString(registerAddress));
			}
			break;
		}
		case Type::SendEmailLinkingCodeByEmail:
		case Type::SendPhoneNumberLinkingCodeBySms:
			if (request->getType() == Type::SendEmailLinkingCodeByEmail)
				qInfo() << "[AccountManager] send email succeed, link account using code";
			else qInfo() << "[AccountManager] send phone number succeed, link account using code";
			// The chain ends with the code sent, not with the address linked:
			// linkNewAccountUsingCode does that once the user has typed the code.
			emit newAccountCreationSucceed(mCreatedSipAddress, registerType, registerAddress);
			mCreatedSipAddress.clear();
			break;
		// Answers to linking requests also arrive here through the shared model, and are left to
		// their own handlers.
		default:
			break;
	}
}

void AccountManager::reportFieldErrors(const QString &error,
                                       const std::shared_ptr<const kestrova::Dictionary> &parameterErrors) {
	// When the service names parameters, each gets its own signal with the same text: the keys
	// "username" and "password" give two errorInField. Without a dictionary the error concerns the
	// creation as a whole.
	if (parameterErrors) {
		for (const auto &key : parameterErrors->getKeys())
			emit errorInField(Utils::fromSdkString(key), error);
	} else emit registerNewAccountFailed(error);
}

// Handles the failed answers of the creation chain. All but one end the attempt or report the
// fields at fault; the exception is the token conversion, whose failure is the normal answer while
// the user has not yet validated.
void AccountManager::onCreationError(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
                                     int /*statusCode*/,
                                     const std::string &errorMessage,
                                     const std::shared_ptr<const kestrova::Dictionary> &parameterErrors) {
	if (mCancelled || !request) return;
	using Type = kestrova::AccountManagerServicesRequest::Type;
	const QString error = Utils::fromSdkString(errorMessage);
	switch (request->getType()) {
		case Type::AccountCreationRequestToken:
			qInfo() << "[AccountManager] error creating request token :" << error;
			emit registerNewAccountFailed(error);
			break;
		case Type::AccountCreationTokenFromAccountCreationRequestToken:
			qInfo() << "[AccountManager] error converting token into creation token :" << error;
			// The presence of parameter errors tells a real refusal from a validation still
			// pending. Without them the single-shot timer is armed for one more interval, and the
			// time limit is checked when it fires.
			if (parameterErrors) {
				timer.stop();
				emit registerNewAccountFailed(error);
			} else timer.start(); // not validated yet: try again later
			break;
		case Type::CreateAccountUsingToken:
			qInfo() << "[AccountManager] error creating account :" << error;
			reportFieldErrors(error, parameterErrors);
			break;
		case Type::SendEmailLinkingCodeByEmail:
			qInfo() << "[AccountManager] error sending code to email" << error;
			reportFieldErrors(error, parameterErrors);
			break;
		case Type::SendPhoneNumberLinkingCodeBySms:
			qInfo() << "[AccountManager] error sending code to phone number" << error;
			reportFieldErrors(error, parameterErrors);
			break;
		default:
			break;
	}
}

// Linking -----------------------------------------------------------------------------------------------------

void AccountManager::linkNewAccountUsingCode(QString code, RegisterType registerType, QString sipAddress) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto address = ToolModel::interpretUrl(sipAddress);
	// Checked before anything is connected or sent, so this failure leaves no handlers behind.
	if (!address) {
		qWarning() << "[AccountManager] cannot link an account with an unreadable SIP address";
		emit linkingNewAccountWithCodeFailed(QCoreApplication::translate("AccountManager", "assistant_account_creation_address_error"));
		return;
	}
	ensureServicesModel();
	using Type = kestrova::AccountManagerServicesRequest::Type;
	// The result is reported by signal, and the filter on the two linking types keeps the answers
	// of creation and resending from being taken for it.
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestSuccessfull, this,
	        [this](const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request, const std::string &data) {
		        if (!request) return;
		        if (request->getType() == Type::LinkEmailUsingCode)
			        qInfo() << "[AccountManager] link email to account succeed" << Utils::fromSdkString(data);
		        else if (request->getType() == Type::LinkPhoneNumberUsingCode)
			        qInfo() << "[AccountManager] link phone number to account succeed" << Utils::fromSdkString(data);
		        else return;
		        emit linkingNewAccountWithCodeSucceed();
	        });
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestError, this,
	        [this](const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request, int,
	               const std::string &errorMessage, const std::shared_ptr<const kestrova::Dictionary> &) {
		        if (!request) return;
		        const QString error = Utils::fromSdkString(errorMessage);
		        if (request->getType() == Type::LinkEmailUsingCode)
			        qInfo() << "[AccountManager] error linking email to account" << error;
		        else if (request->getType() == Type::LinkPhoneNumberUsingCode)
			        qInfo() << "[AccountManager] error linking phone number to account" << error;
		        else return;
		        emit linkingNewAccountWithCodeFailed(error);
	        });
	// The code is checked against the same kind of address it was sent to, so the type must be the
	// one used at creation.
	if (registerType == Email) mAccountManagerServicesModel->linkEmailToAccountUsingCode(address, Utils::toSdkString(code));
	else mAccountManagerServicesModel->linkPhoneNumberToAccountUsingCode(address, Utils::toSdkString(code));
}

// Asks the service for another code for an account already created; the outcome comes through
// codeResent or codeResendFailed.
void AccountManager::resendCode(RegisterType registerType, QString sipAddress, QString registerAddress) {
	Thread::checkSdkThread(log().arg(Q_FUNC_INFO));
	auto address = ToolModel::interpretUrl(sipAddress);
	if (!address) {
		qWarning() << "[AccountManager] cannot send a code for an unreadable SIP address";
		emit codeResendFailed(
		    QCoreApplication::translate("AccountManager", "assistant_account_creation_address_error"));
		return;
	}
	// The address comes from the caller and not from mCreatedSipAddress, so this also works when
	// no creation was run by this object.
	ensureServicesModel();
	using Type = kestrova::AccountManagerServicesRequest::Type;
	// Captures nothing and is copied into both handlers, which run after this method has returned.
	auto sent = [](const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request) {
		return request && (request->getType() == Type::SendEmailLinkingCodeByEmail ||
		                   request->getType() == Type::SendPhoneNumberLinkingCodeBySms);
	};
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestSuccessfull, this,
	        [this, sent](const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                     const std::string &) {
		        if (!sent(request)) return;
		        qInfo() << "[AccountManager] a new code was sent";
		        emit codeResent();
	        });
	connect(mAccountManagerServicesModel.get(), &AccountManagerServicesModel::requestError, this,
	        [this, sent](const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request, int,
	                     const std::string &errorMessage, const std::shared_ptr<const kestrova::Dictionary> &) {
		        if (!sent(request)) return;
		        const QString error = Utils::fromSdkString(errorMessage);
		        qInfo() << "[AccountManager] error sending a new code" << error;
		        emit codeResendFailed(error);
	        });
	// These are the same requests that end a creation, so the new code is used in
	// linkNewAccountUsingCode like the first one.
	if (registerType == Email) mAccountManagerServicesModel->linkEmailByEmail(address, Utils::toSdkString(registerAddress));
	else mAccountManagerServicesModel->linkPhoneNumberBySms(address, Utils::toSdkString(registerAddress));
}
