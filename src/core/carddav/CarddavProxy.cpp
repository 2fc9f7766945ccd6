/*
 * Shows the address books of its own CarddavList sorted by display name, with no row filtered out.
 * Reads pass from the list through the inner sorting model to this proxy. Removals go the other
 * way, from a shown row back to the list's row and its book.
 */
#include "CarddavProxy.hpp"

#include "CarddavCore.hpp"
#include "CarddavList.hpp"

DEFINE_ABSTRACT_OBJECT(CarddavProxy)

CarddavProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool CarddavProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

bool CarddavProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	auto l = getItemAtSource<CarddavList, CarddavCore>(left.row());
	auto r = getItemAtSource<CarddavList, CarddavCore>(right.row());
	if (!l || !r) return false;
	return l->getDisplayName().compare(r->getDisplayName(), Qt::CaseSensitive) < 0;
}

// Ascending order makes lessThan decide directly which book comes first.
CarddavProxy::CarddavProxy(QObject *parent) : LimitProxy(parent) {
	mList = CarddavList::create();
	setSourceModels(new SortFilterList(mList.get(), Qt::AscendingOrder));
}

CarddavProxy::~CarddavProxy() {
	// Detached before the list is released, so that no model above still reads its rows.
	setSourceModel(nullptr);
	mList.reset();
}

void CarddavProxy::removeAllEntries() {
	if (mList) mList->removeAllEntries();
}

void CarddavProxy::removeEntriesWithFilter() {
	auto inner = qobject_cast<QSortFilterProxyModel *>(sourceModel());
	if (!mList || !inner) return;
	// The books are all collected before the first removal, since each removal shifts the rows
	// that the indexes name.
	const int shown = rowCount();
	QList<QSharedPointer<CarddavCore>> books(shown);
	for (int i = shown - 1; i >= 0; --i) {
		const auto source = inner->mapToSource(inner->index(i, 0));
		books[i] = mList->getAt<CarddavCore>(source.row());
	}
	for (const auto &book : books) {
		mList->ListProxy::remove(book.get());
		if (book) book->remove();
	}
}

void CarddavProxy::updateView() {
	if (mList) emit mList->lUpdate();
}
