/*
 * Holds a list of delivery statuses and shows only those whose state equals the chosen filter, in
 * their original order. Replacing the list resets the source model, which signals the change;
 * changing the filter re-evaluates the rows already held.
 */
#include "ImdnStatusProxy.hpp"

#include <QJSEngine>

#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ImdnStatusList)
DEFINE_ABSTRACT_OBJECT(ImdnStatusProxy)

QSharedPointer<ImdnStatusList> ImdnStatusList::create() {
	QSharedPointer<ImdnStatusList> list(new ImdnStatusList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

ImdnStatusList::ImdnStatusList(QObject *parent) : AbstractListProxy<ImdnStatus>(parent) {
	Thread::checkMainThread(getClassName());
	// Keeps the QML engine from deleting a list whose lifetime belongs to the shared pointer.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

ImdnStatusList::~ImdnStatusList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void ImdnStatusList::setImdnStatusList(QList<ImdnStatus> list) {
	resetData(std::move(list));
}

ImdnStatusProxy::ImdnStatusProxy(QObject *parent) : OwnFilterProxy(parent) {
	// Has to come before the source is set, since filterAcceptsRow reads its rows through mList.
	mList = ImdnStatusList::create();
	QSortFilterProxyModel::setSourceModel(mList.get());
	connect(mList.get(), &QAbstractItemModel::modelReset, this, &ImdnStatusProxy::imdnStatusListChanged);
	connect(this, &ImdnStatusProxy::filterChanged, this, [this]() { invalidate(); });
}

ImdnStatusProxy::~ImdnStatusProxy() {
	mList.reset();
}

// Returns the whole list, whatever the filter.
QList<ImdnStatus> ImdnStatusProxy::getImdnStatusList() const {
	return mList->getImdnStatusList();
}

void ImdnStatusProxy::setImdnStatusList(const QList<ImdnStatus> &list) {
	mList->setImdnStatusList(list);
}

void ImdnStatusProxy::setFilter(KestrovaEnums::ChatMessageState filter) {
	if (filter == mFilter) return;
	// Stored before the signal, whose handler invalidates the rows and so compares them with the
	// new value.
	mFilter = filter;
	emit filterChanged();
}

bool ImdnStatusProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	return mList->getAt(sourceRow).state == mFilter;
}

bool ImdnStatusProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	return left.row() < right.row();
}
