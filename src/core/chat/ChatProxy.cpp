#include "ChatProxy.hpp"

#include "ChatCore.hpp"
#include "ChatGui.hpp"
#include "ChatList.hpp"

DEFINE_ABSTRACT_OBJECT(ChatProxy)

ChatProxy::ChatProxy() : SortFilterProxy() {
	// A reset changes the count as much as row changes do.
	connect(this, &QSortFilterProxyModel::modelReset, this, &SortFilterProxy::countChanged);
	connect(this, &QSortFilterProxyModel::layoutChanged, this, &SortFilterProxy::countChanged);
	mOwnList = ChatList::create();
	setSourceModel(mOwnList.get());
}

ChatProxy::~ChatProxy() {
	// The links with a shared list end with the proxy; the own list goes through its deleter, after the base let
	// go of it.
	mOwnList.reset();
}

ChatList *ChatProxy::chatList() const {
	return qobject_cast<ChatList *>(sourceModel());
}

void ChatProxy::setSourceModel(QAbstractItemModel *model) {
	// Only these three: the base's own links with the source are the base's to cut.
	for (auto &link : mListLinks)
		disconnect(link);
	mListLinks.clear();
	auto list = qobject_cast<ChatList *>(model);
	if (list) {
		mListLinks << connect(this, &SortFilterProxy::filterTextChanged, list,
		                      [this, list]() { emit list->filterChanged(getFilterText()); });
		mListLinks << connect(list, &ChatList::chatAdded, this, [this](const QSharedPointer<ChatCore> &chat) {
			if (!chat) return;
			invalidate();
			emit chatAdded(new ChatGui(chat));
		});
		mListLinks << connect(list, &ChatList::dataChanged, this, [this]() { invalidate(); });
	}
	SortFilterProxy::setSourceModel(list);
	sort(0, Qt::AscendingOrder);
	emit modelChanged();
}

bool ChatProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// A search shows the list's order.
	if (!getFilterText().isEmpty()) return false;
	auto list = chatList();
	auto l = list ? list->getAt<ChatCore>(left.row()) : nullptr;
	auto r = list ? list->getAt<ChatCore>(right.row()) : nullptr;
	if (!l || !r) return false;
	return l->getLastUpdatedTime() > r->getLastUpdatedTime();
}

int ChatProxy::findChatIndex(ChatGui *chatGui) const {
	auto list = chatList();
	if (!list) return -1;
	const int row = list->findChatIndex(chatGui);
	if (row < 0) return -1;
	return mapFromSource(list->index(row, 0)).row();
}

bool ChatProxy::addChatInList(ChatGui *chatGui) {
	auto list = chatList();
	auto chat = chatGui ? chatGui->getSharedCore() : nullptr;
	if (!list || !chat) return false;
	return list->addChatInList(chat, true);
}
