#include "EventCountNotifier.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventCountNotifier)

EventCountNotifier::EventCountNotifier(QObject *parent) : AbstractEventCountNotifier(parent) {
}

void EventCountNotifier::notifyEventCount(int count) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (count == mShownCount) return;
	mShownCount = count;
	emit eventCountChanged(count);
}
