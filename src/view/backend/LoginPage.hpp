#pragma once

#include <QObject>
#include <QString>
#include <kestrova/enums.hh>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// Back end of the sign-in forms (the views' LoginPageCpp). Each login() is an attempt of its own, carried out by
// a fresh account manager on the SDK thread; its registration reports come back here and become the state, the
// error text and the bad-credentials flag that the forms show.
class LoginPage : public QObject, public AbstractObject {
	Q_OBJECT
	// The views read the state as its mirror enumeration: the same numbers as the SDK's, in a type that the QML
	// compiler knows.
	Q_PROPERTY(KestrovaEnums::RegistrationState registrationState READ getViewRegistrationState NOTIFY
	               registrationStateChanged)
	Q_PROPERTY(QString errorMessage READ getErrorMessage NOTIFY errorMessageChanged)
	Q_PROPERTY(bool badIds READ getBadIds WRITE setBadIds NOTIFY reasonChanged)

public:
	explicit LoginPage(QObject *parent = nullptr);
	~LoginPage() override;

	kestrova::RegistrationState getRegistrationState() const {
		return mRegistrationState;
	}
	KestrovaEnums::RegistrationState getViewRegistrationState() const {
		return KestrovaEnums::fromSdk(mRegistrationState);
	}
	QString getErrorMessage() const {
		return mErrorMessage;
	}
	bool getBadIds() const {
		return mBadIds;
	}
	void setBadIds(bool badIds);
	void setRegistrationState(kestrova::RegistrationState state);
	void setErrorMessage(const QString &message);

	Q_INVOKABLE void login(const QString &username,
	                       const QString &password,
	                       const QString &displayName = QString(),
	                       const QString &domain = QString(),
	                       KestrovaEnums::TransportType transportType = KestrovaEnums::TransportType::Tls,
	                       const QString &registrarUri = QString(),
	                       const QString &outboundProxyAddress = QString(),
	                       const QString &connectionId = QString());

	// One registration report of an attempt, on the UI thread; true when it ends the attempt.
	bool handleReport(kestrova::RegistrationState state, kestrova::Reason reason, const QString &message);

signals:
	void registrationStateChanged();
	void errorMessageChanged(QString error);
	void reasonChanged();

private:
	kestrova::RegistrationState mRegistrationState = kestrova::RegistrationState::None;
	QString mErrorMessage;
	bool mBadIds = false;

	DECLARE_ABSTRACT_OBJECT
};
