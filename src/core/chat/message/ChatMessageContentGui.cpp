/*
 * Builds the views' handle around a shared core and checks that it is destroyed on the main
 * thread.
 */
#include "ChatMessageContentGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentGui)

ChatMessageContentGui::ChatMessageContentGui(QSharedPointer<ChatMessageContentCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

ChatMessageContentGui::~ChatMessageContentGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
