/*
 * Stores shared QObjects and finds them by address. Readers of the model get raw pointers while
 * the list keeps its references, and removal by object ends in the removal by row of the base
 * template, which notifies the views.
 */
#include "ListProxy.hpp"

#include <QDebug>

ListProxy::ListProxy(QObject *parent) : AbstractListProxy<QSharedPointer<QObject>>(parent) {
}

QVariant ListProxy::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	// Unlike the template's version, this gives a plain QObject pointer; it adds no reference, so
	// the list or another holder must keep the object alive.
	return QVariant::fromValue(mList.at(index.row()).get());
}

bool ListProxy::remove(QObject *itemToRemove) {
	if (!itemToRemove) return false;
	const char *className = itemToRemove->metaObject()->className();
	qInfo().nospace().noquote() << "Removing " << className << " : " << itemToRemove;
	int row = 0;
	for (; row < mList.size(); ++row) {
		if (mList.at(row).get() == itemToRemove) {
			// Goes through the overload that takes a row. Only the first match is removed if an
			// object is listed twice.
			if (remove(row)) return true;
			break;
		}
	}
	qWarning().nospace().noquote() << "Item not found. Unable to remove " << className << " : " << itemToRemove
	                               << ", Count=" << mList.size() << ", index=" << row;
	return false;
}

void ListProxy::resetData() {
	beginResetModel();
	mList.clear();
	endResetModel();
}

bool ListProxy::remove(QSharedPointer<QObject> item) {
	return remove(item.get());
}

QSharedPointer<QObject> ListProxy::get(QObject *item, int *index) const {
	for (int row = 0; row < mList.size(); ++row) {
		if (mList.at(row).get() == item) {
			if (index) *index = row;
			// Turns a raw pointer back into the shared one; an unknown item gives null and index
			// -1.
			return mList.at(row);
		}
	}
	if (index) *index = -1;
	return nullptr;
}

void ListProxy::setIsUpdating(bool updating) {
	if (mIsUpdating == updating) return;
	mIsUpdating = updating;
	emit isUpdatingChanged();
}
