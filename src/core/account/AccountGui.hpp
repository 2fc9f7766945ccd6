/*
 * Lets QML hold an account through a QObject that shares ownership of the core and exposes it as a
 * constant property.
 */
#pragma once

#include <QObject>
#include <QSharedPointer>

#include "AccountCore.hpp"
#include "tool/AbstractObject.hpp"

// The views' handle of one account.
class AccountGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(AccountCore *core READ getCore CONSTANT FINAL)
public:
	explicit AccountGui(QSharedPointer<AccountCore> core);
	~AccountGui() override;
	// The raw pointer stays valid only while a shared owner, such as this handle, remains.
	AccountCore *getCore() const {
		return mCore.get();
	}
	const QSharedPointer<AccountCore> &getSharedCore() const {
		return mCore;
	}

private:
	QSharedPointer<AccountCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
