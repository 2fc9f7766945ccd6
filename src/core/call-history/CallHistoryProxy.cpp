#include "CallHistoryProxy.hpp"

#include "CallHistoryCore.hpp"
#include "CallHistoryList.hpp"
#include "app/App.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryProxy)

CallHistoryProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
}

bool CallHistoryProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	if (mFilterType == ExactAddress) {
		if (mFilterText.isEmpty()) return false;
		auto entry = getItemAtSource<CallHistoryList, CallHistoryCore>(sourceRow);
		return entry && entry->getRemoteAddress() == mFilterText;
	}
	if (filterShowsAll()) return true;
	auto entry = getItemAtSource<CallHistoryList, CallHistoryCore>(sourceRow);
	if (!entry) return false;
	return containsFilterText(entry->getDisplayName()) || containsFilterText(entry->getRemoteAddress());
}

bool CallHistoryProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// The list keeps the newest first: its own order.
	return left.row() < right.row();
}

CallHistoryProxy::CallHistoryProxy(QObject *parent) : LimitProxy(parent) {
	App *app = App::instance();
	if (app && !app->getCallHistoryList()) app->setCallHistoryList(CallHistoryList::create());
	mHistoryList = app ? app->getCallHistoryList() : CallHistoryList::create();
	setSourceModels(new SortFilterList(mHistoryList.get()));
	setList(mHistoryList.get());
	connect(this, &LimitProxy::countChanged, this, &CallHistoryProxy::loadingChanged);
	// Queued: the list's own handlers of the same change run first, and a filter set as text then type is seen
	// once.
	connect(this, &LimitProxy::filterTextChanged, this, &CallHistoryProxy::followFilter, Qt::QueuedConnection);
	connect(this, &LimitProxy::filterTypeChanged, this, &CallHistoryProxy::followFilter, Qt::QueuedConnection);
	connect(this, &LimitProxy::maxDisplayItemsChanged, this, &CallHistoryProxy::fetchIfShort, Qt::QueuedConnection);
	if (app)
		connect(app, &App::currentDateChanged, this, [this]() { emit mHistoryList->lUpdate(); });
}

CallHistoryProxy::~CallHistoryProxy() {
	// The inner list stops listening to the shared one before the shared one can outlive it.
	if (auto inner = innerList()) inner->setSourceModel(nullptr);
	mPartyList.reset();
	mHistoryList.reset();
}

void CallHistoryProxy::setList(CallHistoryList *list) {
	for (const auto &c : mListConnections)
		disconnect(c);
	mListConnections.clear();
	mListConnections << connect(list, &CallHistoryList::listAboutToBeReset, this,
	                            &CallHistoryProxy::listAboutToBeReset);
	mListConnections << connect(list, &CallHistoryList::loadingChanged, this, &CallHistoryProxy::loadingChanged);
	mListConnections << connect(list, &CallHistoryList::loadingChanged, this, &CallHistoryProxy::fetchIfShort,
	                            Qt::QueuedConnection);
}

void CallHistoryProxy::followFilter() {
	const QString party = getFilterType() == ExactAddress ? getFilterText() : QString();
	const bool wanted = !party.isEmpty() && party != QStringLiteral("*");
	if (wanted ? (mPartyList && mPartyList->getParty() == party) : !mPartyList) {
		fetchIfShort();
		return;
	}
	auto previous = innerList();
	auto kept = mPartyList; // lives until the new inner list no longer reads it
	mPartyList = wanted ? CallHistoryList::createForParty(party) : nullptr;
	setSourceModels(new SortFilterList(list()));
	setList(list());
	if (previous) {
		previous->setSourceModel(nullptr);
		previous->deleteLater();
	}
	emit loadingChanged();
	fetchIfShort();
}

void CallHistoryProxy::removeAllEntries() {
	mHistoryList->removeAllEntries();
	// Read again after the SDK's deletion, which comes first on its thread.
	if (mPartyList) emit mPartyList->lUpdate();
}

void CallHistoryProxy::removeEntriesWithFilter(QString filter) {
	list()->removeEntriesWithFilter(filter);
}

void CallHistoryProxy::reload() {
	emit list()->lUpdate();
}

bool CallHistoryProxy::isLoading() const {
	return list()->isReloading() || (list()->isFetching() && rowCount() == 0);
}

void CallHistoryProxy::displayMore() {
	// Beyond the rows read: the limit grows all the same, and the next page fills it.
	if (mMaxDisplayItems != -1 && list()->haveMoreInSdk()) setMaxDisplayItems(mMaxDisplayItems + mDisplayItemsStep);
	else LimitProxy::displayMore();
}

void CallHistoryProxy::fetchIfShort() {
	auto *shown = list();
	if (!shown || !shown->haveMoreInSdk() || shown->isReloading() || shown->isFetching()) return;
	// One party's calls come with its own list (followFilter, queued): the shared one reads nothing for them.
	if (getFilterType() == ExactAddress && !mPartyList) return;
	// A filter looks through every row: the rest is read at once.
	if (!getFilterText().isEmpty() || mMaxDisplayItems == -1) shown->fetchMore(0);
	// Another page before the rows shown reach the end of those read.
	else if (shown->rowCount() < mMaxDisplayItems + mDisplayItemsStep) shown->fetchMore();
}
