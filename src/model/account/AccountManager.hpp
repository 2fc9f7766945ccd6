#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <kestrova/account.hh>
#include <kestrova/enums.hh>
#include <memory>

#include "AccountManagerServicesModel.hpp"
#include "AccountModel.hpp"
#include "tool/AbstractObject.hpp"

// One sign-in, one account creation or one code check, on the SDK thread; the caller releases it afterwards.
class AccountManager : public QObject, public AbstractObject {
	Q_OBJECT
public:
	enum RegisterType { PhoneNumber = 0, Email = 1 };
	Q_ENUM(RegisterType)

	// How long the browser validation of a new account is awaited.
	static constexpr int DefaultValidationTimeoutMs = 10 * 60 * 1000;
	static constexpr int ValidationPollIntervalMs = 2000;

	explicit AccountManager(QObject *parent = nullptr);
	~AccountManager() override;

	bool login(QString username,
	           QString password,
	           QString displayName,
	           QString domain,
	           kestrova::TransportType transportType,
	           QString *errorMessage,
	           QString registrarUri = QString(),
	           QString outboundProxyAddress = QString(),
	           QString connectionId = QString());
	std::shared_ptr<kestrova::Account> createAccount(const QString &assistantFile);

	void registerNewAccount(const QString &username,
	                        const QString &password,
	                        RegisterType registerType,
	                        const QString &registerAddress,
	                        QString token);
	void linkNewAccountUsingCode(QString code, RegisterType registerType, QString sipAddress);
	// The service sends a new code to the address (e-mail, or phone number by SMS) of the account being created.
	void resendCode(RegisterType registerType, QString sipAddress, QString registerAddress);
	// Stops a creation in progress: no later answer of the service leads to an account.
	void cancelRegistration();
	void setValidationTimeout(int ms);
	// Between two asks whether the browser validated the account (ValidationPollIntervalMs unless set).
	void setValidationPollInterval(int ms);
	int getValidationPollInterval() const {
		return mValidationPollIntervalMs;
	}

	void onRegistrationStateChanged(const std::shared_ptr<kestrova::Account> &account,
	                                kestrova::RegistrationState state,
	                                const std::string &message);

signals:
	void registrationStateChanged(kestrova::RegistrationState state,
	                              kestrova::Reason reason,
	                              QString message = QString());
	void newAccountCreationSucceed(QString sipAddress, RegisterType registerType, QString registerAddress);
	void registerNewAccountFailed(QString error);
	void tokenConversionSucceed(QString convertedToken);
	void errorInField(QString field, QString error);
	void linkingNewAccountWithCodeSucceed();
	void linkingNewAccountWithCodeFailed(QString error);
	void codeResent();
	void codeResendFailed(QString error);

private:
	void ensureServicesModel();
	void onCreationResult(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                      const std::string &data,
	                      const QString &username,
	                      const QString &password,
	                      RegisterType registerType,
	                      const QString &registerAddress);
	void onCreationError(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                     int statusCode,
	                     const std::string &errorMessage,
	                     const std::shared_ptr<const kestrova::Dictionary> &parameterErrors);
	void reportFieldErrors(const QString &error, const std::shared_ptr<const kestrova::Dictionary> &parameterErrors);

	std::shared_ptr<AccountModel> mAccountModel;
	std::shared_ptr<AccountManagerServicesModel> mAccountManagerServicesModel;
	QTimer timer;
	QString mCreatedSipAddress;
	QElapsedTimer mValidationClock;
	int mValidationTimeoutMs = DefaultValidationTimeoutMs;
	int mValidationPollIntervalMs = ValidationPollIntervalMs;
	bool mCancelled = false;

	DECLARE_ABSTRACT_OBJECT
};
