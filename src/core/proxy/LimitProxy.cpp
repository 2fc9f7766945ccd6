/*
 * Pages its source by row position: the filter accepts the rows below mMaxDisplayItems, after the
 * inner list has done its own sorting and filtering. Filter text and type are passed on to that
 * inner list, or kept as pending values until setSourceModels installs one. Insertions and
 * removals in the list underneath are watched as well, since they shift rows across the edge of
 * the page. Changes of the rows shown end in countChanged, which in turn emits haveMoreChanged.
 */
#include "LimitProxy.hpp"

LimitProxy::LimitProxy(QObject *parent) : QSortFilterProxyModel(parent) {
	connect(this, &LimitProxy::rowsInserted, this, &LimitProxy::countChanged);
	connect(this, &LimitProxy::rowsRemoved, this, &LimitProxy::countChanged);
	connect(this, &LimitProxy::modelReset, this, &LimitProxy::countChanged);
	// invalidate() reports through a layout change, which can change the number of rows too.
	connect(this, &LimitProxy::layoutChanged, this, &LimitProxy::countChanged);
	connect(this, &LimitProxy::countChanged, this, &LimitProxy::haveMoreChanged);
}

SortFilterProxy *LimitProxy::innerList() const {
	// Null without a source, and also when the source is some other kind of model.
	return dynamic_cast<SortFilterProxy *>(sourceModel());
}

int LimitProxy::sourceCount() const {
	return sourceModel() ? sourceModel()->rowCount() : 0;
}

bool LimitProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	// sourceRow is the position in the inner list after its sort and filter; -1 means no limit.
	return mMaxDisplayItems == -1 || sourceRow < mMaxDisplayItems;
}

int LimitProxy::getDisplayCount(int listCount, int maxCount) {
	// For 12 rows, a limit of 5 gives 5 and a negative limit gives 12; for 3 rows, a limit of 5
	// gives 3.
	return (maxCount < 0 || listCount < maxCount) ? listCount : maxCount;
}

int LimitProxy::getDisplayCount(int listCount) const {
	return getDisplayCount(listCount, mMaxDisplayItems);
}

void LimitProxy::displayMore() {
	if (mMaxDisplayItems == -1) return;
	// With 12 source rows, a limit of 5 and a step of 5, successive calls give 10 and then 12; a
	// further call changes nothing.
	int newLimit = getDisplayCount(sourceCount(), mMaxDisplayItems + mDisplayItemsStep);
	if (newLimit != rowCount()) setMaxDisplayItems(newLimit);
}

int LimitProxy::getCount() const {
	return rowCount();
}

bool LimitProxy::getHaveMore() const {
	return getCount() < sourceCount();
}

int LimitProxy::getInitialDisplayItems() const {
	return mInitialDisplayItems;
}

void LimitProxy::setInitialDisplayItems(int value) {
	if (value == mInitialDisplayItems) return;
	// Stored before the other setter is called, because the two call each other: the nested call
	// then meets an equal value and returns.
	mInitialDisplayItems = value;
	// Keeps the initial count from exceeding the maximum. With both at -1, setting 10 here makes
	// both 10.
	if (value >= mMaxDisplayItems) setMaxDisplayItems(value);
	emit initialDisplayItemsChanged();
}

int LimitProxy::getMaxDisplayItems() const {
	return mMaxDisplayItems;
}

void LimitProxy::setMaxDisplayItems(int value) {
	if (value == mMaxDisplayItems) return;
	const int total = sourceCount();
	// Taken before the limit changes, to tell whether the page really differs: with 4 rows, going
	// from 5 to 10 shows 4 either way and needs no new filtering.
	const int before = getDisplayCount(total);
	mMaxDisplayItems = value;
	if (value < mInitialDisplayItems) setInitialDisplayItems(value);
	emit maxDisplayItemsChanged();
	// Only the filter depends on the limit; re-filtering reports the rows that come and go.
	if (sourceModel() && getDisplayCount(total) != before) invalidateFilter();
}

int LimitProxy::getDisplayItemsStep() const {
	return mDisplayItemsStep;
}

void LimitProxy::setDisplayItemsStep(int value) {
	if (value <= 0 || value == mDisplayItemsStep) return;
	mDisplayItemsStep = value;
	emit displayItemsStepChanged();
}

QString LimitProxy::getFilterText() const {
	auto inner = innerList();
	return inner ? inner->getFilterText() : mPendingFilterText;
}

void LimitProxy::setFilterText(const QString &filterText) {
	// No signal is emitted here in this case: the inner list emits its own, which setSourceModels
	// has connected to this proxy's.
	if (auto inner = innerList()) inner->setFilterText(filterText);
	else if (filterText != mPendingFilterText) {
		mPendingFilterText = filterText;
		emit filterTextChanged();
	}
}

int LimitProxy::getFilterType() const {
	auto inner = innerList();
	return inner ? inner->getFilterType() : mPendingFilterType;
}

void LimitProxy::setFilterType(int filterType) {
	if (auto inner = innerList()) inner->setFilterType(filterType);
	else if (filterType != mPendingFilterType) {
		mPendingFilterType = filterType;
		emit filterTypeChanged(filterType);
	}
}

void LimitProxy::setSourceModels(SortFilterProxy *firstList) {
	// Without this, a replaced list would go on changing the page limit and reporting its filter.
	for (const auto &c : mSourceConnections)
		disconnect(c);
	mSourceConnections.clear();
	// Listens to the list underneath, not to firstList, whose rows also come and go with its
	// filter: rows that a filter change brings back must not widen the page. firstList connected
	// to that list earlier, so it is up to date when these slots run.
	if (auto list = firstList->sourceModel()) {
		mSourceConnections << connect(list, &QAbstractItemModel::rowsInserted, this, &LimitProxy::onSourceRowsInserted);
		mSourceConnections << connect(list, &QAbstractItemModel::rowsRemoved, this, &LimitProxy::onSourceRowsRemoved);
		// The inner list has reset this proxy already: invalidate() would report a layout change on top, and a
		// view answers one with no hint by making every row again.
		mSourceConnections << connect(list, &QAbstractItemModel::modelReset, this, &LimitProxy::invalidateFilter);
	}
	mSourceConnections << connect(firstList, &SortFilterProxy::filterTextChanged, this,
	                              &LimitProxy::filterTextChanged);
	mSourceConnections << connect(firstList, &SortFilterProxy::filterTypeChanged, this,
	                              &LimitProxy::filterTypeChanged);
	// The filter in force moves on to the new inner list, and does so before that list becomes the
	// source, so that its rows arrive already filtered.
	if (auto previous = innerList()) {
		firstList->setFilterType(previous->getFilterType());
		firstList->setFilterText(previous->getFilterText());
	} else {
		firstList->setFilterType(mPendingFilterType);
		firstList->setFilterText(mPendingFilterText);
	}
	// The inner list is this proxy's alone and goes with it, whoever its source belongs to: made as a child of a
	// list that outlives proxies (shared, held by the application), it would stay behind with every proxy.
	firstList->setParent(this);
	QSortFilterProxyModel::setSourceModel(firstList);
}

void LimitProxy::onSourceRowsInserted() {
	auto inner = innerList();
	// With a limit of 5 and 6 rows in the inner list after one was inserted, the limit becomes 6.
	if (mMaxDisplayItems > 0 && inner && inner->rowCount() >= mMaxDisplayItems) setMaxDisplayItems(mMaxDisplayItems + 1);
}

void LimitProxy::onSourceRowsRemoved() {
	auto inner = innerList();
	// A removal moves rows from beyond the page into it, and they were rejected at their old
	// position. With a limit of 5 and 8 rows, removing row 2 turns row 5 into row 4, which has to
	// be tested again.
	if (mMaxDisplayItems > 0 && inner && inner->rowCount() >= mMaxDisplayItems) invalidateFilter();
}

QVariant LimitProxy::getAt(int row) const {
	if (!sourceModel()) return QVariant();
	// A row outside the current page has no valid index and gives an empty QVariant.
	QModelIndex proxyIndex = index(row, 0);
	if (!proxyIndex.isValid()) return QVariant();
	return sourceModel()->data(mapToSource(proxyIndex), Qt::DisplayRole);
}

QVariantList LimitProxy::getAll() const {
	QVariantList out;
	for (int row = 0; row < getCount(); ++row)
		out.append(getAt(row));
	return out;
}
