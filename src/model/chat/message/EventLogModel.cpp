/*
 * Shares ownership of one read-only history event and checks that it is created and destroyed on
 * the SDK thread.
 */
#include "EventLogModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventLogModel)

EventLogModel::EventLogModel(const std::shared_ptr<const kestrova::EventLog> &eventLog, QObject *parent)
    : QObject(parent), mEventLog(eventLog) {
	Thread::checkSdkThread(getClassName());
}

EventLogModel::~EventLogModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}
