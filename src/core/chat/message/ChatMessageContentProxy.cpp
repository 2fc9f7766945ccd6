/*
 * Offers the views a filtered window on a content list that each proxy makes for itself. Rows pass
 * through two layers, the inner SortFilterList that keeps the wanted kind and the outer
 * LimitProxy, while additions and removals go straight to the list.
 */
#include "ChatMessageContentProxy.hpp"

#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentList.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentProxy)

ChatMessageContentProxy::ChatMessageContentProxy(QObject *parent) : LimitProxy(parent) {
	mList = ChatMessageContentList::create();
	connect(mList.get(), &ChatMessageContentList::chatMessageChanged, this, &ChatMessageContentProxy::chatChanged);
	setSourceModel(mList.get());
}

ChatMessageContentProxy::~ChatMessageContentProxy() {
	mList.reset();
}

void ChatMessageContentProxy::setSourceModel(QAbstractItemModel *model) {
	// No sort: the rows keep the message's order.
	setSourceModels(new SortFilterList(model));
}

ChatMessageGui *ChatMessageContentProxy::getChatMessageGui() const {
	auto message = mList ? mList->getChatMessageCore() : nullptr;
	return message ? new ChatMessageGui(message) : nullptr;
}

void ChatMessageContentProxy::setChatMessageGui(ChatMessageGui *chatMessageGui) {
	if (mList) mList->setChatMessageCore(chatMessageGui ? chatMessageGui->getSharedCore() : nullptr);
}

ChatMessageContentGui *ChatMessageContentProxy::getChatMessageContentAtIndex(int i) const {
	auto inner = innerList();
	// i counts the rows shown, so a content hidden by the filter cannot be reached here.
	if (!mList || !inner || i < 0 || i >= rowCount()) return nullptr;
	const QModelIndex innerIndex = mapToSource(index(i, 0));
	// Second mapping: the first led from the outer proxy to the inner one, this one leads to the
	// list's own row.
	const int row = inner->mapToSource(innerIndex).row();
	auto core = mList->getAt<ChatMessageContentCore>(row);
	return core ? new ChatMessageContentGui(core) : nullptr;
}

void ChatMessageContentProxy::addFiles(const QStringList &paths) {
	// Emitted rather than called, so the request takes the link made in the list's setSelf().
	if (mList) emit mList->lAddFiles(paths);
}

void ChatMessageContentProxy::removeContent(ChatMessageContentGui *contentGui) {
	if (mList && contentGui) mList->remove(contentGui->getCore());
}

void ChatMessageContentProxy::clear() {
	if (mList) mList->clearData();
}

ChatMessageContentProxy::SortFilterList::SortFilterList(QAbstractItemModel *list) : SortFilterProxy(list) {
}

bool ChatMessageContentProxy::SortFilterList::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
	auto core = getItemAtSource<ChatMessageContentList, ChatMessageContentCore>(sourceRow);
	if (!core) return false;
	switch (FilterContentType(getFilterType())) {
		case FilterContentType::File:
			// A voice recording may be a file too; it is left out here so that it shows under
			// Voice.
			return !core->isVoiceRecording() && (core->isFile() || core->isFileTransfer());
		case FilterContentType::Text:
			return core->isText();
		case FilterContentType::Voice:
			return core->isVoiceRecording();
		case FilterContentType::Conference:
			return core->isCalendar();
		case FilterContentType::All:
			return true;
		// The filter type is a plain number cast to the enum: an unknown one hides every row.
		default:
			return false;
	}
}

bool ChatMessageContentProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// Compares source rows, so even a sorted inner proxy keeps the message's order: row 2 comes
	// before row 5.
	return left.row() < right.row();
}
