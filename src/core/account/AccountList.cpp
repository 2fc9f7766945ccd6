#include "AccountList.hpp"

#include <QCoreApplication>

#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(AccountList)

QSharedPointer<AccountList> AccountList::create() {
	QSharedPointer<AccountList> list(new AccountList(), &::deleteLater);
	list->moveToThread(QCoreApplication::instance()->thread());
	return list;
}

AccountList::AccountList(QObject *parent) : ListProxy(parent) {
	// Until accounts exist on the UI side, an update only marks the list as initialised.
	connect(this, &AccountList::lUpdate, this, [this](bool) { setInitialized(true); });
}

void AccountList::setInitialized(bool initialized) {
	if (mInitialized == initialized) return;
	mInitialized = initialized;
	emit initializedChanged(initialized);
}

AccountGui *AccountList::getDefaultAccount() const {
	return nullptr;
}

QSharedPointer<AccountCore> AccountList::getDefaultAccountCore() const {
	return nullptr;
}

void AccountList::resetAllMissedCalls() {
}

void AccountList::resetAllUnreadMessages() {
}
