#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/account.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One account on the UI side.
class AccountCore : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit AccountCore(QObject *parent = nullptr);
	// Reads the account on the calling thread (the SDK thread) and hands the result to the UI thread.
	static QSharedPointer<AccountCore> create(const std::shared_ptr<kestrova::Account> &account);
	QString getIdentityAddress() const {
		return mIdentityAddress;
	}
	int getUnreadCallNotifications() const {
		return mUnreadCallNotifications;
	}
	KestrovaEnums::RegistrationState getRegistrationState() const {
		return mRegistrationState;
	}
	bool isDefaultAccount() const {
		return mIsDefaultAccount;
	}
	KestrovaEnums::Presence getPresence() const {
		return mPresence;
	}

signals:
	void lResetMissedCalls();
	void lResetUnreadMessages();
	void lSetPresence(KestrovaEnums::Presence presence, bool userInitiated, bool resetToAuto);

protected:
	int mUnreadCallNotifications = 0;
	KestrovaEnums::RegistrationState mRegistrationState = KestrovaEnums::RegistrationState::None;
	bool mIsDefaultAccount = false;
	KestrovaEnums::Presence mPresence = KestrovaEnums::Presence::Undefined;
	QString mIdentityAddress;

private:
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one account.
class AccountGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(AccountCore *core READ getCore CONSTANT)
public:
	explicit AccountGui(QSharedPointer<AccountCore> core);
	AccountCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<AccountCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
