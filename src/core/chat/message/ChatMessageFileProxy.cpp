#include "ChatMessageFileProxy.hpp"

#include "core/chat/ChatGui.hpp"
#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageFileList.hpp"
#include "tool/Utils.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageFileProxy)

ChatMessageFileProxy::ChatMessageFileProxy(QObject *parent) : LimitProxy(parent) {
	mList = ChatMessageFileList::create();
	connect(mList.get(), &ChatMessageFileList::chatChanged, this, &ChatMessageFileProxy::chatGuiChanged);
	connect(this, &LimitProxy::filterTypeChanged, this, [this]() { invalidate(); });
	setSourceModels(new SortFilterList(mList.get()));
}

ChatMessageFileProxy::~ChatMessageFileProxy() {
	// The list is deleted later, on its thread; the inner list goes with this proxy, its parent.
	mList.reset();
}

ChatGui *ChatMessageFileProxy::getChatGui() const {
	auto chat = mList->getChatCore();
	return chat ? new ChatGui(chat) : nullptr;
}

void ChatMessageFileProxy::setChatGui(ChatGui *chat) {
	mList->setChatCore(chat ? chat->getSharedCore() : nullptr);
}

ChatMessageFileProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
}

bool ChatMessageFileProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	if (getFilterType() == int(FilterContentType::All)) return true;
	auto core = getItemAtSource<ChatMessageFileList, ChatMessageContentCore>(sourceRow);
	auto list = qobject_cast<ChatMessageFileList *>(sourceModel());
	if (!core || !list) return false;
	// By the content's type, as the list read it: a picture is a media before its download too.
	const bool media = list->isMediaAt(sourceRow);
	return getFilterType() == int(FilterContentType::Medias) ? media : !media;
}

bool ChatMessageFileProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	return left.row() < right.row();
}
