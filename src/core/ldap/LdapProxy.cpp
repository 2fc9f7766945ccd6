#include "LdapProxy.hpp"

#include "LdapCore.hpp"
#include "LdapList.hpp"

DEFINE_ABSTRACT_OBJECT(LdapProxy)

LdapProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool LdapProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

bool LdapProxy::SortFilterList::lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const {
	auto left = getItemAtSource<LdapList, LdapCore>(sourceLeft.row());
	auto right = getItemAtSource<LdapList, LdapCore>(sourceRight.row());
	if (!left || !right) return false;
	return QString::compare(left->getSipDomain(), right->getSipDomain(), Qt::CaseSensitive) < 0;
}

LdapProxy::LdapProxy(QObject *parent) : LimitProxy(parent) {
	mList = LdapList::create();
	setSourceModels(new SortFilterList(mList.get(), Qt::AscendingOrder));
}

LdapProxy::~LdapProxy() {
	setSourceModel(nullptr);
	mList.reset();
}

void LdapProxy::removeAllEntries() {
	mList->removeAllEntries();
}

void LdapProxy::removeEntriesWithFilter() {
	auto inner = qobject_cast<SortFilterProxy *>(sourceModel());
	if (!inner) return;
	QList<QSharedPointer<LdapCore>> shown;
	for (int row = 0; row < rowCount(); ++row)
		shown.append(mList->getAt<LdapCore>(inner->mapToSource(inner->index(row, 0)).row()));
	for (const auto &core : shown)
		mList->ListProxy::remove(core.get());
}

void LdapProxy::updateView() {
	emit mList->lUpdate();
}
