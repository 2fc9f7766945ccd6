/*
 * Keeps a call core alive for the views, through a shared reference dropped on destruction.
 */
#include "CallGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallGui)

CallGui::CallGui(QSharedPointer<CallCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

CallGui::~CallGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCore.reset();
}
