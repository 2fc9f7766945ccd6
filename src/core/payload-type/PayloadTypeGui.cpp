/*
 * Wraps a shared codec for the views and keeps it alive while the handle exists.
 */
#include "PayloadTypeGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeGui)

PayloadTypeGui::PayloadTypeGui(QSharedPointer<PayloadTypeCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

PayloadTypeGui::~PayloadTypeGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
