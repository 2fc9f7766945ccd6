/*
 * Holds plain values that are replaced as a whole: setModel swaps the list inside a model reset
 * and then emits modelChanged.
 */
#include "VariantList.hpp"

DEFINE_ABSTRACT_OBJECT(VariantList)

VariantList::VariantList(QObject *parent) : AbstractListProxy<QVariant>(parent) {
}

VariantList::VariantList(QList<QVariant> list, QObject *parent) : AbstractListProxy<QVariant>(parent) {
	setModel(std::move(list));
}

QList<QVariant> VariantList::getModel() const {
	return mList;
}

// There is no comparison with the old list, so setting an equal one resets the views again.
void VariantList::setModel(QList<QVariant> list) {
	beginResetModel();
	mList = std::move(list);
	endResetModel();
	emit modelChanged();
}

QVariant VariantList::data(const QModelIndex &index, int role) const {
	return AbstractListProxy<QVariant>::data(index, role);
}
