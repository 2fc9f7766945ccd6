/*
 * Holds a message's reactions in a list model and shows through a filter the ones with a given
 * emoji. setReactions() replaces the whole list, and the reset this causes comes back as
 * reactionsChanged. setFilter() emits filterChanged, which invalidates the proxy and has its rows
 * judged again by filterAcceptsRow().
 */
#include "EmojiProxy.hpp"

#include <QJSEngine>

#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EmojiList)
DEFINE_ABSTRACT_OBJECT(EmojiProxy)

QSharedPointer<EmojiList> EmojiList::create() {
	QSharedPointer<EmojiList> list(new EmojiList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

EmojiList::EmojiList(QObject *parent) : AbstractListProxy<Reaction>(parent) {
	Thread::checkMainThread(getClassName());
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

EmojiList::~EmojiList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

void EmojiList::setReactions(QList<Reaction> reactions) {
	resetData(std::move(reactions));
}

EmojiProxy::EmojiProxy(QObject *parent) : OwnFilterProxy(parent) {
	mList = EmojiList::create();
	QSortFilterProxyModel::setSourceModel(mList.get());
	// Connected after the source is set, so the proxy has already taken in the reset when
	// reactionsChanged goes out.
	connect(mList.get(), &QAbstractItemModel::modelReset, this, &EmojiProxy::reactionsChanged);
	connect(this, &EmojiProxy::filterChanged, this, [this]() { invalidate(); });
}

EmojiProxy::~EmojiProxy() {
	mList.reset();
}

QList<Reaction> EmojiProxy::getReactions() const {
	return mList->getReactions();
}

void EmojiProxy::setReactions(const QList<Reaction> &reactions) {
	mList->setReactions(reactions);
}

void EmojiProxy::setFilter(const QString &filter) {
	// An equal filter returns here and spares the views a new filtering.
	if (filter == mFilter) return;
	mFilter = filter;
	emit filterChanged();
}

// A tab lists exactly what its count counts: the emoji as sent, a skin tone being another emoji.
bool EmojiProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	return mFilter.isEmpty() || mList->getAt(sourceRow).body == mFilter;
}
