#include "ChatModel.hpp"

#include <QDebug>
#include <kestrova/chat_history.hh>

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatModel)

ChatModel::ChatModel(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) : mChatRoom(chatRoom) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

ChatModel::~ChatModel() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

std::shared_ptr<kestrova::ChatMessage> ChatModel::createForwardMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return mChatRoom ? mChatRoom->createForwardMessage(message) : nullptr;
}

std::shared_ptr<kestrova::ChatMessage> ChatModel::createReplyMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return mChatRoom ? mChatRoom->createReplyMessage(message) : nullptr;
}

std::shared_ptr<kestrova::ChatMessage>
ChatModel::createVoiceRecordingMessage(const std::shared_ptr<kestrova::Recorder> &recorder) {
	return mChatRoom ? mChatRoom->createVoiceRecordingMessage(recorder) : nullptr;
}

void ChatModel::deleteMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mChatRoom && message && !kestrova::deleteMessage(mChatRoom, message))
		qWarning().noquote() << log().arg(QStringLiteral("A message could not be deleted"));
}
