#include "ChatMessageModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageModel)

ChatMessageModel::ChatMessageModel(const std::shared_ptr<kestrova::ChatMessage> &message) : mMessage(message) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

ChatMessageModel::~ChatMessageModel() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

void ChatMessageModel::send() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mMessage) mMessage->send();
}
