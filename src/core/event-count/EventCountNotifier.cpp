#include "EventCountNotifier.hpp"

DEFINE_ABSTRACT_OBJECT(EventCountNotifier)

EventCountNotifier::EventCountNotifier(QObject *parent) : QObject(parent) {
}

void EventCountNotifier::notifyEventCount(int count) {
	if (count == mEventCount) return;
	mEventCount = count;
	emit eventCountChanged(count);
}
