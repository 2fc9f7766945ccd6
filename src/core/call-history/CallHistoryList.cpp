#include "CallHistoryList.hpp"

#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryList)

QSharedPointer<CallHistoryList> CallHistoryList::create() {
	QSharedPointer<CallHistoryList> list(new CallHistoryList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

CallHistoryList::CallHistoryList(QObject *parent) : ListProxy(parent) {
}
