#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/chat_room.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class ChatModel;

// One conversation on the UI side: what the views show of it, copied from the SDK room when it is made.
class ChatCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
	Q_PROPERTY(QString subject READ getSubject CONSTANT)
	Q_PROPERTY(QString peerAddress READ getPeerAddress CONSTANT)
	Q_PROPERTY(QString localAddress READ getLocalAddress CONSTANT)
	Q_PROPERTY(bool isGroup READ isGroup CONSTANT)
	Q_PROPERTY(bool isEncrypted READ isEncrypted CONSTANT)
public:
	// SDK thread: the object is moved to the application's thread.
	static QSharedPointer<ChatCore> create(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	~ChatCore() override;

	QString getIdentifier() const {
		return mIdentifier;
	}
	QString getSubject() const {
		return mSubject;
	}
	QString getPeerAddress() const {
		return mPeerAddress;
	}
	QString getLocalAddress() const {
		return mLocalAddress;
	}
	bool isGroup() const {
		return mIsGroup;
	}
	bool isEncrypted() const {
		return mIsEncrypted;
	}
	std::shared_ptr<ChatModel> getModel() const {
		return mChatModel;
	}

signals:
	// The conversation is about to be shown.
	void messageOpen();

private:
	explicit ChatCore(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);

	QString mIdentifier;
	QString mSubject;
	QString mPeerAddress;
	QString mLocalAddress;
	bool mIsGroup = false;
	bool mIsEncrypted = false;
	std::shared_ptr<ChatModel> mChatModel;
	DECLARE_ABSTRACT_OBJECT
};
