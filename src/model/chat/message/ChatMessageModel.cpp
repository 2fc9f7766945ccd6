#include "ChatMessageModel.hpp"

#include <QDebug>
#include <kestrova/chat_history.hh>
#include <kestrova/chat_room.hh>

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

void ChatMessageModel::deleteFromChat() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mMessage) return;
	if (!kestrova::deleteMessage(mMessage->getChatRoom(), mMessage))
		qWarning().noquote() << log().arg(QStringLiteral("A message could not be deleted"));
}
