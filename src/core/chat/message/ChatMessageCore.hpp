#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/chat_message.hh>
#include <memory>

#include "core/chat/message/ChatMessageContentCore.hpp"

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatMessageModel;
class ChatMessageContentCore;
class ChatMessageContentGui;

// One chat message on the UI side, copied from the SDK message when it is made; lSend sends it.
class ChatMessageCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString messageId READ getMessageId CONSTANT)
	Q_PROPERTY(QString text READ getText CONSTANT)
	Q_PROPERTY(bool isOutgoing READ isOutgoing CONSTANT)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<ChatMessageCore> create(const std::shared_ptr<kestrova::ChatMessage> &message);
	~ChatMessageCore() override;

	QString getMessageId() const {
		return mMessageId;
	}
	// The preview of the contents.
	QString getText() const {
		return mText;
	}
	bool isOutgoing() const {
		return mIsOutgoing;
	}
	std::shared_ptr<ChatMessageModel> getModel() const {
		return mChatMessageModel;
	}
	// A new handle of the voice-recording content, owned by the QML engine; null when there is none.
	Q_INVOKABLE ChatMessageContentGui *getVoiceRecordingContent() const;

signals:
	void lSend();

private:
	explicit ChatMessageCore(const std::shared_ptr<kestrova::ChatMessage> &message);
	void setSelf(QSharedPointer<ChatMessageCore> me);

	QString mMessageId;
	QString mText;
	bool mIsOutgoing = false;
	QSharedPointer<ChatMessageContentCore> mVoiceRecordingContent;
	std::shared_ptr<ChatMessageModel> mChatMessageModel;
	QSharedPointer<SafeConnection<ChatMessageCore, ChatMessageModel>> mChatMessageModelConnection;
	DECLARE_ABSTRACT_OBJECT
};

// The views' handle of one message; the QML engine owns it.
class ChatMessageGui : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(ChatMessageCore *core READ getCore CONSTANT FINAL)
public:
	explicit ChatMessageGui(QSharedPointer<ChatMessageCore> core = nullptr);
	ChatMessageCore *getCore() const {
		return mCore.get();
	}

private:
	QSharedPointer<ChatMessageCore> mCore;
	DECLARE_ABSTRACT_OBJECT
};
