/*
 * Keeps a shared core alive until the handle's destruction, which is expected on the main thread.
 */
#include "ChatGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatGui)

ChatGui::ChatGui(QSharedPointer<ChatCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ChatGui::~ChatGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
