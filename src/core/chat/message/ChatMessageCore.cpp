#include "ChatMessageCore.hpp"

#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageCore)
DEFINE_ABSTRACT_OBJECT(ChatMessageGui)

QSharedPointer<ChatMessageCore> ChatMessageCore::create(const std::shared_ptr<kestrova::ChatMessage> &message) {
	QSharedPointer<ChatMessageCore> core(new ChatMessageCore(message), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	return core;
}

ChatMessageCore::ChatMessageCore(const std::shared_ptr<kestrova::ChatMessage> &message) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!message) return;
	mMessageId = Utils::fromSdkString(message->getMessageId());
	mText = ToolModel::getMessageFromContent(message->getContents());
	mIsOutgoing = message->isOutgoing();
	mChatMessageModel = Utils::makeQObject_ptr<ChatMessageModel>(message);
	mChatMessageModel->setSelf(mChatMessageModel);
	for (const auto &content : message->getContents())
		if (content && content->isVoiceRecording()) {
			mVoiceRecordingContent = ChatMessageContentCore::create(content, mChatMessageModel);
			break;
		}
}

ChatMessageCore::~ChatMessageCore() {
	// The model leaves the message on its own thread, and lives until then.
	if (mChatMessageModel) emit mChatMessageModel->removeListener();
	mChatMessageModelConnection.reset();
}

void ChatMessageCore::setSelf(QSharedPointer<ChatMessageCore> me) {
	if (!mChatMessageModel) return;
	mChatMessageModelConnection = SafeConnection<ChatMessageCore, ChatMessageModel>::create(me, mChatMessageModel);
	mChatMessageModelConnection->relayToModel(&ChatMessageCore::lSend, &ChatMessageModel::send);
}

ChatMessageContentGui *ChatMessageCore::getVoiceRecordingContent() const {
	return mVoiceRecordingContent ? new ChatMessageContentGui(mVoiceRecordingContent) : nullptr;
}

ChatMessageGui::ChatMessageGui(QSharedPointer<ChatMessageCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}
