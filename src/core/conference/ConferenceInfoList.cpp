#include "ConferenceInfoList.hpp"

#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceInfoList)

QSharedPointer<ConferenceInfoList> ConferenceInfoList::create() {
	QSharedPointer<ConferenceInfoList> list(new ConferenceInfoList(), &::deleteLater);
	Thread::moveToUiThread(list.get());
	return list;
}

ConferenceInfoList::ConferenceInfoList(QObject *parent) : ListProxy(parent) {
}
