#include "ChatMessageContentCore.hpp"

#include "model/chat/message/ChatMessageContentModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageContentCore)
DEFINE_ABSTRACT_OBJECT(ChatMessageContentGui)

QSharedPointer<ChatMessageContentCore> ChatMessageContentCore::create(const std::shared_ptr<kestrova::Content> &content) {
	QSharedPointer<ChatMessageContentCore> core(new ChatMessageContentCore(content), &::deleteLater);
	Thread::moveToUiThread(core.get());
	return core;
}

ChatMessageContentCore::ChatMessageContentCore(const std::shared_ptr<kestrova::Content> &content) {
	if (!content) return;
	mName = Utils::fromSdkString(content->getName());
	mFilePath = Utils::fromSdkString(content->getFilePath());
	mContentModel = Utils::makeQObject_ptr<ChatMessageContentModel>(content);
}

ChatMessageContentGui::ChatMessageContentGui(QSharedPointer<ChatMessageContentCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
