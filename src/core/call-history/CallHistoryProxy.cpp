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
	connect(mHistoryList.get(), &CallHistoryList::listAboutToBeReset, this, &CallHistoryProxy::listAboutToBeReset);
	setSourceModels(new SortFilterList(mHistoryList.get()));
	if (app)
		connect(app, &App::currentDateChanged, this, [this]() { emit mHistoryList->lUpdate(); });
}

CallHistoryProxy::~CallHistoryProxy() {
	// The inner list stops listening to the shared one before the shared one can outlive it.
	if (auto inner = innerList()) inner->setSourceModel(nullptr);
	mHistoryList.reset();
}

void CallHistoryProxy::removeAllEntries() {
	mHistoryList->removeAllEntries();
}

void CallHistoryProxy::removeEntriesWithFilter(QString filter) {
	mHistoryList->removeEntriesWithFilter(filter);
}

void CallHistoryProxy::reload() {
	emit mHistoryList->lUpdate();
}
