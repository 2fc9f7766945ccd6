/*
 * Hands a history entry's new handle to the views; its destructor must run on the main thread.
 */
#include "EventLogGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(EventLogGui)

EventLogGui::EventLogGui(QSharedPointer<EventLogCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

EventLogGui::~EventLogGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
