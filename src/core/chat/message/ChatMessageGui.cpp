/*
 * Hands the new handle to the views and checks that it dies on the main thread.
 */
#include "ChatMessageGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageGui)

ChatMessageGui::ChatMessageGui(QSharedPointer<ChatMessageCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ChatMessageGui::~ChatMessageGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
