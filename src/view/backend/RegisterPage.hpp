#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "tool/AbstractObject.hpp"

// Back end of the account-creation views (the views' RegisterPageCpp): one account creation, or one code check,
// per call, each carried out by a fresh account manager on the SDK thread, whose outcomes come back as this
// page's signals. The converted token of the last registration is kept, so that a new attempt with the same
// address does not ask the user to validate again in the browser.
class RegisterPage : public QObject, public AbstractObject {
	Q_OBJECT
	// Between two asks whether the browser validated a new account, for the registrations started from now on.
	Q_PROPERTY(int validationPollInterval READ getValidationPollInterval WRITE setValidationPollInterval NOTIFY
	               validationPollIntervalChanged)
public:
	explicit RegisterPage(QObject *parent = nullptr);
	~RegisterPage() override;

	int getValidationPollInterval() const {
		return mValidationPollInterval;
	}
	void setValidationPollInterval(int ms);

	// With an e-mail address the code goes by e-mail; without one, to the phone number written in the plan of the
	// country calling code, by SMS. A registration still in progress is stopped first.
	Q_INVOKABLE void registerNewAccount(const QString &username,
	                                    const QString &password,
	                                    const QString &email = QString(),
	                                    const QString &countryCallingCode = QString(),
	                                    const QString &phoneNumber = QString());
	Q_INVOKABLE void linkNewAccountUsingCode(const QString &code, bool registerWithEmail, const QString &sipIdentityAddress);
	// A new code to the address the first one went to (the e-mail address, or the phone number as written then).
	Q_INVOKABLE void resendCode(bool registerWithEmail, const QString &address, const QString &sipIdentityAddress);
	// Stops the registration in progress: no later answer of the service leads to an account or a signal.
	Q_INVOKABLE void cancelRegistration();

signals:
	void validationPollIntervalChanged();
	void tokenConversionSucceed();
	void newAccountCreationSucceed(bool withEmail, QString address, QString sipIdentityAddress);
	void registerNewAccountFailed(QString error);
	void errorInField(QString field, QString error);
	void linkingNewAccountWithCodeSucceed();
	void linkingNewAccountWithCodeFailed(QString error);
	void codeResent();
	void codeResendFailed(QString error);

private:
	struct Request;
	// The request's manager goes, once.
	void release(const std::shared_ptr<Request> &request);

	QString mLastRegisterAddress;
	QString mLastConvertedToken;
	int mValidationPollInterval; // the account manager's own unless set
	std::shared_ptr<Request> mRegistration; // in progress; UI thread

	DECLARE_ABSTRACT_OBJECT
};
