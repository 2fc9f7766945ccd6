#pragma once

#include <QSharedPointer>

#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"

class AccountCore;
class AccountGui;

// Every account, for the views. Filled from the core once accounts exist on the UI side.
class AccountList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<AccountList> create();
	explicit AccountList(QObject *parent = nullptr);

	void setInitialized(bool initialized);
	bool isInitialized() const {
		return mInitialized;
	}
	AccountGui *getDefaultAccount() const;
	QSharedPointer<AccountCore> getDefaultAccountCore() const;
	void resetAllMissedCalls();
	void resetAllUnreadMessages();

signals:
	void lUpdate(bool isInitialization);
	void initializedChanged(bool initialized);
	void defaultAccountChanged();
	void unreadNotificationsChanged();

private:
	bool mInitialized = false;
	DECLARE_ABSTRACT_OBJECT
};
