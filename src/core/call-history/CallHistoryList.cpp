#include "CallHistoryList.hpp"

#include <QCoreApplication>

#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryList)

QSharedPointer<CallHistoryList> CallHistoryList::create() {
	QSharedPointer<CallHistoryList> list(new CallHistoryList(), &::deleteLater);
	list->moveToThread(QCoreApplication::instance()->thread());
	return list;
}

CallHistoryList::CallHistoryList(QObject *parent) : ListProxy(parent) {
}
