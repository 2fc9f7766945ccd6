#include "ChatList.hpp"

#include <QCoreApplication>

#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(ChatList)

QSharedPointer<ChatList> ChatList::create() {
	QSharedPointer<ChatList> list(new ChatList(), &::deleteLater);
	list->moveToThread(QCoreApplication::instance()->thread());
	return list;
}

ChatList::ChatList(QObject *parent) : ListProxy(parent) {
}
