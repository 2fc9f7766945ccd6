/*
 * Runs account creation, code checks and code resends as separate requests, each with its own
 * account manager on the SDK thread. A public call posts a step that makes the manager, connects
 * its outcomes to UI-thread handlers and starts the work; a handler that ends the request emits
 * the page's signal and calls release(), which posts the manager's deletion back. Only a
 * registration is remembered in mRegistration, so only it can be cancelled. The address and token
 * of the last conversion stay on the page between registrations.
 */
#include "RegisterPage.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <kestrova/dial_plan.hh>

#include "model/account/AccountManager.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(RegisterPage)

// One request to the account service, shared by the page's two threads.
struct RegisterPage::Request {
	// Null until the posted step has made it, and again once its deletion is scheduled. Each field
	// belongs to one thread, so the struct needs no lock.
	AccountManager *manager = nullptr; // SDK thread only
	bool released = false;             // UI thread only
	bool cancelled = false;            // UI thread only: its outcomes are no longer the page's
};

RegisterPage::RegisterPage(QObject *parent)
    : QObject(parent), mValidationPollInterval(AccountManager::ValidationPollIntervalMs) {
	Thread::checkMainThread(getClassName());
}

RegisterPage::~RegisterPage() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

// Can be called again for the same request: the flag lets only the first call post the deletion.
// Callers pass their own copy of the pointer, not mRegistration, which is reset here before the
// request is captured.
void RegisterPage::release(const std::shared_ptr<Request> &request) {
	if (request->released) return;
	request->released = true;
	// A code check or resend that ends while a registration is running must not forget that
	// registration, hence the comparison.
	if (mRegistration == request) mRegistration.reset();
	qDebug().noquote() << log().arg(QStringLiteral("Request over: its manager is released"));
	Thread::postToSdk(CoreModel::instance().get(), [request]() {
		// Still null when the registration stopped at the country check, before a manager was
		// made.
		if (!request->manager) return;
		request->manager->deleteLater();
		request->manager = nullptr;
	});
}

void RegisterPage::cancelRegistration() {
	// The move leaves mRegistration empty, so a second cancel finds nothing to do.
	auto request = std::move(mRegistration);
	if (!request || request->released) return;
	qInfo().noquote() << log().arg(QStringLiteral("Registration cancelled"));
	// An outcome may already be queued for the UI thread: its handler sees this flag and returns
	// without a signal. Setting released as well makes a later release() of this request do
	// nothing.
	request->cancelled = true;
	request->released = true;
	qDebug().noquote() << log().arg(QStringLiteral("Request over: its manager is released"));
	// Behind the registration's own step on the SDK thread: its manager exists by then.
	Thread::postToSdk(CoreModel::instance().get(), [request]() {
		if (!request->manager) return;
		request->manager->cancelRegistration();
		request->manager->deleteLater();
		request->manager = nullptr;
	});
}

void RegisterPage::setValidationPollInterval(int ms) {
	if (mValidationPollInterval == ms) return;
	mValidationPollInterval = ms;
	emit validationPollIntervalChanged();
}

void RegisterPage::registerNewAccount(const QString &username,
                                      const QString &password,
                                      const QString &email,
                                      const QString &countryCallingCode,
                                      const QString &phoneNumber) {
	cancelRegistration();
	auto request = std::make_shared<Request>();
	mRegistration = request;
	RegisterPage *page = this; // the views' page lives as long as the program
	// Copied here because the page's members belong to the UI thread, while the step below runs on
	// the SDK thread.
	const QString lastAddress = mLastRegisterAddress;
	const QString lastToken = mLastConvertedToken;
	const int pollInterval = mValidationPollInterval;
	const bool posted = Thread::postToSdk(CoreModel::instance().get(), [page, request, username, password, email,
	                                                                    countryCallingCode, phoneNumber, lastAddress,
	                                                                    lastToken, pollInterval]() {
		using RegisterType = AccountManager::RegisterType;
		// The e-mail address wins when both are given; the phone number is read only when the
		// e-mail is empty.
		RegisterType type = RegisterType::Email;
		QString address = email;
		if (email.isEmpty()) {
			type = RegisterType::PhoneNumber;
			auto plan = kestrova::DialPlan::byCcc(Utils::toSdkString(countryCallingCode));
			if (!plan || plan->getCountryCallingCode().empty()) {
				// No country: the number cannot be written for the service.
				Thread::postToUi(page, [page, request]() {
					if (request->cancelled) return;
					page->release(request);
					emit page->errorInField(
					    QStringLiteral("phone"),
					    QCoreApplication::translate("RegisterPage", "assistant_account_creation_country_error"));
				});
				return;
			}
			address = Utils::fromSdkString(plan->formatPhoneNumber(Utils::toSdkString(phoneNumber), false));
		}
		auto manager = new AccountManager();
		manager->setValidationPollInterval(pollInterval);
		// Stored before the manager starts work, so that a release or cancel step queued behind
		// this one finds it.
		request->manager = manager;
		const bool withEmail = type == RegisterType::Email;
		connectHandingOver(manager, &AccountManager::newAccountCreationSucceed, page,
		                   [page, request, withEmail, address](QString sipAddress, RegisterType, QString) {
			                   if (request->cancelled) return;
			                   // A slot called directly by this signal may start another
			                   // registration, which cancels this request first; the release()
			                   // below then returns at once and leaves the new registration in
			                   // place.
			                   emit page->newAccountCreationSucceed(withEmail, address, sipAddress);
			                   page->release(request);
		                   });
		connectHandingOver(manager, &AccountManager::registerNewAccountFailed, page, [page, request](QString error) {
			if (request->cancelled) return;
			// After a failure the next attempt starts with an empty token. An errorInField outcome
			// keeps the token, so correcting the field and retrying with the same address can use
			// it again.
			page->mLastRegisterAddress.clear();
			page->mLastConvertedToken.clear();
			emit page->registerNewAccountFailed(error);
			page->release(request);
		});
		connectHandingOver(manager, &AccountManager::errorInField, page, [page, request](QString field, QString error) {
			if (request->cancelled) return;
			emit page->errorInField(field, error);
			page->release(request);
		});
		// An intermediate step, not an end: the request is not released, and its manager goes on
		// to report success or failure.
		connectHandingOver(manager, &AccountManager::tokenConversionSucceed, page,
		                   [page, request, address](QString token) {
			                   if (request->cancelled) return;
			                   page->mLastRegisterAddress = address;
			                   page->mLastConvertedToken = token;
			                   emit page->tokenConversionSucceed();
		                   });
		const QString token = lastAddress.compare(address, Qt::CaseSensitive) == 0 ? lastToken : QString();
		manager->registerNewAccount(username, password, type, address, token);
	});
	if (!posted) {
		qWarning().noquote() << log().arg(QStringLiteral("Registration requested before the core exists"));
		// The step was not queued, so there is no manager to delete: the request is closed here,
		// without release().
		request->released = true;
		mRegistration.reset();
		emit registerNewAccountFailed(QString());
	}
}

void RegisterPage::linkNewAccountUsingCode(const QString &code,
                                           bool registerWithEmail,
                                           const QString &sipIdentityAddress) {
	// Not stored in mRegistration: cancelRegistration() does not reach this request, and starting
	// it leaves a running registration alone. The captured pointers keep it alive until its
	// outcome.
	auto request = std::make_shared<Request>();
	RegisterPage *page = this;
	const bool posted = Thread::postToSdk(CoreModel::instance().get(), [page, request, code, registerWithEmail,
	                                                                    sipIdentityAddress]() {
		auto manager = new AccountManager();
		request->manager = manager;
		connectHandingOver(manager, &AccountManager::linkingNewAccountWithCodeSucceed, page, [page, request]() {
			// The token has served its purpose once the account is linked, so a later registration
			// with this address starts afresh. A wrong code leaves it in place.
			page->mLastRegisterAddress.clear();
			page->mLastConvertedToken.clear();
			emit page->linkingNewAccountWithCodeSucceed();
			page->release(request);
		});
		connectHandingOver(manager, &AccountManager::linkingNewAccountWithCodeFailed, page,
		                   [page, request](QString error) {
			                   emit page->linkingNewAccountWithCodeFailed(error);
			                   page->release(request);
		                   });
		manager->linkNewAccountUsingCode(code,
		                                 registerWithEmail ? AccountManager::RegisterType::Email
		                                                   : AccountManager::RegisterType::PhoneNumber,
		                                 sipIdentityAddress);
	});
	if (!posted) {
		qWarning().noquote() << log().arg(QStringLiteral("Code check requested before the core exists"));
		emit linkingNewAccountWithCodeFailed(QString());
	}
}

void RegisterPage::resendCode(bool registerWithEmail, const QString &address, const QString &sipIdentityAddress) {
	auto request = std::make_shared<Request>();
	RegisterPage *page = this;
	const bool posted =
	    Thread::postToSdk(CoreModel::instance().get(), [page, request, registerWithEmail, address, sipIdentityAddress]() {
		    auto manager = new AccountManager();
		    request->manager = manager;
		    connectHandingOver(manager, &AccountManager::codeResent, page, [page, request]() {
			    emit page->codeResent();
			    page->release(request);
		    });
		    connectHandingOver(manager, &AccountManager::codeResendFailed, page, [page, request](QString error) {
			    emit page->codeResendFailed(error);
			    page->release(request);
		    });
		    // The manager takes the SIP identity before the address, the reverse of this method's
		    // own order; both are QString, so the compiler would not notice a swap.
		    manager->resendCode(registerWithEmail ? AccountManager::RegisterType::Email
		                                          : AccountManager::RegisterType::PhoneNumber,
		                        sipIdentityAddress, address);
	    });
	if (!posted) {
		qWarning().noquote() << log().arg(QStringLiteral("Code requested before the core exists"));
		emit codeResendFailed(QString());
	}
}
