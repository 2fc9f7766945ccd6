/*
 * Gives the views a sorted, filtered window on the application's shared account list, creating
 * that list if the application has none. The inner SortFilterList orders and filters rows, while
 * the outer proxy mirrors the list's initialized flag and caches its default account. Signals from
 * the list clear that cache, and the next read fills it again.
 */
#include "AccountProxy.hpp"

#include <QDebug>

#include "AccountCore.hpp"
#include "AccountGui.hpp"
#include "AccountList.hpp"
#include "app/App.hpp"

// Inner list ---------------------------------------------------------------------------------------------------

AccountProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

QString AccountProxy::SortFilterList::identityAddress(int sourceRow) const {
	auto account = getItemAtSource<AccountList, AccountCore>(sourceRow);
	// A row without an account counts as an empty address, which sorts before the others.
	return account ? account->getIdentityAddress() : QString();
}

bool AccountProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	return filterShowsAll() || containsFilterText(identityAddress(sourceRow));
}

bool AccountProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// Case-sensitive comparison goes by character code, so "sip:Bob" comes before "sip:alice": B
	// is 66, a is 97.
	return QString::compare(identityAddress(left.row()), identityAddress(right.row()), Qt::CaseSensitive) < 0;
}

// Proxy --------------------------------------------------------------------------------------------------------

AccountProxy::AccountProxy(QObject *parent) : LimitProxy(parent) {
	App *app = App::instance();
	if (app && !app->getAccountList()) app->setAccountList(AccountList::create());
	mAccountList = app ? app->getAccountList() : nullptr;
	setSourceModel(mAccountList.get());
	connect(this, &AccountProxy::initializedChanged, this, &AccountProxy::resetDefaultAccount);
	connect(this, &AccountProxy::initializedChanged, this, &AccountProxy::haveAccountChanged);
}

AccountProxy::~AccountProxy() {
	// The inner list is a child of the shared account list: it would outlive this proxy and keep sorting.
	if (auto inner = innerList()) inner->deleteLater();
}

void AccountProxy::setSourceModel(QAbstractItemModel *model) {
	// Links to the previous list are cut first, or a replaced list would go on changing this
	// proxy's state and a list set twice would signal twice.
	for (const auto &connection : mListConnections)
		disconnect(connection);
	mListConnections.clear();
	// Fetched before setSourceModels replaces it; it is deleted only after the new inner list is
	// in place.
	auto previous = innerList();

	auto list = qobject_cast<AccountList *>(model);
	if (list) {
		mListConnections << connect(list, &AccountList::initializedChanged, this, [this](bool init) {
			qDebug() << "AccountProxy initialized";
			setInitialized(init);
		});
		// Queued, so the default is read again after control returns to the event loop. The list
		// replaces its rows before it sets its default, and a direct call could cache the old one
		// in between.
		mListConnections << connect(list, &AccountList::countChanged, this, &AccountProxy::resetDefaultAccount,
		                            Qt::QueuedConnection);
		mListConnections << connect(list, &AccountList::defaultAccountChanged, this,
		                            &AccountProxy::resetDefaultAccount, Qt::QueuedConnection);
		mListConnections << connect(list, &AccountList::haveAccountChanged, this, &AccountProxy::haveAccountChanged,
		                            Qt::QueuedConnection);
	}
	if (model) setSourceModels(new SortFilterList(model, Qt::AscendingOrder));
	if (previous) previous->deleteLater();
	// A list that was initialized before this proxy was attached will not announce it again, so
	// its current state is copied.
	if (list) setInitialized(list->getInitialized());
}

AccountGui *AccountProxy::getDefaultAccount() {
	// The list is asked only while the cache is empty, so a new default shows here once
	// resetDefaultAccount has cleared the old one.
	if (!mDefaultAccount && mAccountList) mDefaultAccount = mAccountList->getDefaultAccountCore();
	return new AccountGui(mDefaultAccount);
}

bool AccountProxy::getHaveAccount() const {
	return mAccountList ? mAccountList->getHaveAccount() : false;
}

bool AccountProxy::getZrtpOnEveryAccount() const {
	// No list or an empty one answers true; a single account without ZRTP is enough for false.
	if (!mAccountList) return true;
	for (const auto &account : mAccountList->getSharedList<AccountCore>())
		if (account && !account->getZrtpAvailable()) return false;
	return true;
}

bool AccountProxy::getIsInitialized() const {
	return mIsInitialized;
}

void AccountProxy::setInitialized(bool init) {
	if (mIsInitialized == init) return;
	mIsInitialized = init;
	emit initializedChanged();
}

void AccountProxy::resetDefaultAccount() {
	// Nothing is fetched here: the signal makes the views read the property again, and
	// getDefaultAccount then takes the list's current default.
	mDefaultAccount.reset();
	emit defaultAccountChanged();
}

AccountGui *AccountProxy::firstAccount() const {
	return mAccountList ? mAccountList->getFirstAccount() : nullptr;
}
