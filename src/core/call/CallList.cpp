#include "CallList.hpp"

#include <QCoreApplication>

#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(CallList)

QSharedPointer<CallList> CallList::create() {
	QSharedPointer<CallList> list(new CallList(), &::deleteLater);
	list->moveToThread(QCoreApplication::instance()->thread());
	return list;
}

CallList::CallList(QObject *parent) : ListProxy(parent) {
}
