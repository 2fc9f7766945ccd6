#include "AccountList.hpp"

#include "AccountCore.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountList)

QSharedPointer<AccountList> AccountList::create() {
	QSharedPointer<AccountList> list(new AccountList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	emit list->lUpdate(true);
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
	auto account = getDefaultAccountCore();
	return account ? new AccountGui(account) : nullptr;
}

QSharedPointer<AccountCore> AccountList::getDefaultAccountCore() const {
	for (const auto &account : getSharedList<AccountCore>())
		if (account && account->getIsDefaultAccount()) return account;
	return nullptr;
}

void AccountList::resetAllMissedCalls() {
	for (const auto &account : getSharedList<AccountCore>())
		if (account) emit account->lResetMissedCalls();
}

void AccountList::resetAllUnreadMessages() {
	for (const auto &account : getSharedList<AccountCore>())
		if (account) emit account->lResetUnreadMessages();
}
