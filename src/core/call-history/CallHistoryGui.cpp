/*
 * Wraps one shared history entry for QML; the shared pointer keeps the entry alive meanwhile.
 */
#include "CallHistoryGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryGui)

CallHistoryGui::CallHistoryGui(QSharedPointer<CallHistoryCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

CallHistoryGui::~CallHistoryGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
