#include "ChatList.hpp"

#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatList)

QSharedPointer<ChatList> ChatList::create() {
	QSharedPointer<ChatList> list(new ChatList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

ChatList::ChatList(QObject *parent) : ListProxy(parent) {
}
