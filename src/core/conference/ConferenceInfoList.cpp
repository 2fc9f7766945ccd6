#include "ConferenceInfoList.hpp"

#include <QCoreApplication>

#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoList)

QSharedPointer<ConferenceInfoList> ConferenceInfoList::create() {
	QSharedPointer<ConferenceInfoList> list(new ConferenceInfoList(), &::deleteLater);
	list->moveToThread(QCoreApplication::instance()->thread());
	return list;
}

ConferenceInfoList::ConferenceInfoList(QObject *parent) : ListProxy(parent) {
}
