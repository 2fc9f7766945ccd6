/*
 * Exposes the participants of the conversation a view sets, by passing the conversation's core to
 * an inner list and sorting that list by its own row order. The list does the following of later
 * changes; this proxy acts when the handle changes.
 */
#include "ParticipantInfoProxy.hpp"

#include <QDebug>

#include "ParticipantInfoList.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatGui.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantInfoProxy)

ParticipantInfoProxy::SortFilterList::SortFilterList(QAbstractItemModel *list, Qt::SortOrder order)
    : SortFilterProxy(list, order) {
}

bool ParticipantInfoProxy::SortFilterList::filterAcceptsRow(int, const QModelIndex &) const {
	return true;
}

bool ParticipantInfoProxy::SortFilterList::lessThan(const QModelIndex &left, const QModelIndex &right) const {
	// Source order is kept as it is: row 0 before row 1, whatever the participants hold.
	return left.row() < right.row();
}

ParticipantInfoProxy::ParticipantInfoProxy(QObject *parent) : LimitProxy(parent) {
	mList = ParticipantInfoList::create();
	setSourceModels(new SortFilterList(mList.get(), Qt::AscendingOrder));
}

ParticipantInfoProxy::~ParticipantInfoProxy() = default;

ChatGui *ParticipantInfoProxy::getChat() const {
	return mChat;
}

void ParticipantInfoProxy::setChat(ChatGui *chat) {
	ChatCore *core = chat ? chat->getCore() : nullptr;
	qDebug().noquote() << "[ParticipantInfoProxy] set current chat " << chat
	                   << (core ? core->getTitle() : QStringLiteral("NULL"));
	// A stored handle the views destroyed reads as null; its conversation is still let go.
	if (chat == mChat && (chat || !mList->getChatCore())) return;
	mChat = chat;
	// The list takes a shared pointer, so the conversation's core outlives the view's handle for
	// as long as it is set here.
	mList->setChatCore(core ? chat->getSharedCore() : nullptr);
	emit chatChanged();
}
