/*
 * Sorts a source list on column 0 and keeps the filter type and text that subclasses test rows
 * against. A change of either filter value runs the filter again and then emits its signal, so a
 * listener already sees the new rows. The text is compiled into an expression on first use and
 * reused until it changes.
 */
#include "SortFilterProxy.hpp"

SortFilterProxy::SortFilterProxy() : QSortFilterProxyModel(nullptr) {
	connect(this, &SortFilterProxy::rowsInserted, this, &SortFilterProxy::countChanged);
	connect(this, &SortFilterProxy::rowsRemoved, this, &SortFilterProxy::countChanged);
}

// The list is both source and parent, so this proxy is deleted with it unless it is given another
// parent, as LimitProxy does.
SortFilterProxy::SortFilterProxy(QAbstractItemModel *list) : QSortFilterProxyModel(list) {
	connect(this, &SortFilterProxy::rowsInserted, this, &SortFilterProxy::countChanged);
	connect(this, &SortFilterProxy::rowsRemoved, this, &SortFilterProxy::countChanged);
	setSourceModel(list);
}

SortFilterProxy::SortFilterProxy(QAbstractItemModel *list, Qt::SortOrder order) : SortFilterProxy(list) {
	mSortingFirst = true;
	// Also fixes the sort column, so that Qt keeps rows sorted when the source later inserts or
	// resets.
	sort(0, order);
	mSortingFirst = false;
}

bool SortFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// The first sort runs here, before a subclass's own comparison exists: the default one would read every row's
	// data, which the lists make as new objects nobody deletes. The source's order stands until the next sort.
	if (mSortingFirst) return left.row() < right.row();
	return QSortFilterProxyModel::lessThan(left, right);
}

void SortFilterProxy::setSourceModel(QAbstractItemModel *model) {
	// Drops what runs from this proxy to the old model; Qt's own setSourceModel drops its
	// connections in the other direction.
	if (auto old = sourceModel()) disconnect(this, nullptr, old, nullptr);
	QSortFilterProxyModel::setSourceModel(model);
}

void SortFilterProxy::deleteSourceModel() {
	if (auto source = sourceModel()) {
		// The deletion waits for the event loop, so the source still exists while it is detached
		// on the next line.
		source->deleteLater();
		setSourceModel(nullptr);
	}
}

int SortFilterProxy::getCount() const {
	return rowCount();
}

int SortFilterProxy::getFilterType() const {
	return mFilterType;
}

void SortFilterProxy::setFilterType(int filterType) {
	// Asks the virtual getter, so a subclass that overrides it decides what counts as a change.
	if (filterType == getFilterType()) return;
	mFilterType = filterType;
	invalidateFilter();
	emit filterTypeChanged(filterType);
}

QString SortFilterProxy::getFilterText() const {
	return mFilterText;
}

void SortFilterProxy::setFilterText(const QString &filterText) {
	if (filterText == mFilterText) return;
	mFilterText = filterText;
	invalidateFilter();
	emit filterTextChanged();
}

bool SortFilterProxy::filterShowsAll() const {
	return mFilterText.isEmpty() || mFilterText == QLatin1String("*");
}

bool SortFilterProxy::containsFilterText(const QString &text) const {
	// The flag marks the first use, when the stored text has not been set and could equal the
	// filter text by chance.
	if (!mCompiled || mCompiledText != mFilterText) {
		// Escaped so that special characters match themselves: "a.b" finds "A.B" but not "axb".
		mCompiledFilter = QRegularExpression(QRegularExpression::escape(mFilterText),
		                                     QRegularExpression::CaseInsensitiveOption |
		                                         QRegularExpression::UseUnicodePropertiesOption);
		mCompiledText = mFilterText;
		mCompiled = true;
	}
	return mCompiledFilter.match(text).hasMatch();
}

QVariant SortFilterProxy::getAt(int row) const {
	if (!sourceModel()) return QVariant();
	QModelIndex proxyIndex = index(row, 0);
	if (!proxyIndex.isValid()) return QVariant();
	return sourceModel()->data(mapToSource(proxyIndex), Qt::DisplayRole);
}

void SortFilterProxy::setSortOrder(Qt::SortOrder order) {
	sort(0, order);
}

void SortFilterProxy::remove(int index, int count) {
	// Positions are those of this proxy. Qt maps them and removes the rows from the source itself,
	// where they need not be neighbours.
	removeRows(index, count, QModelIndex());
}

void SortFilterProxy::remove(int index) {
	remove(index, 1);
}
