#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantList>
#include <kestrova/chat_room.hh>
#include <memory>

#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatModel;
class ChatMessageGui;
class ParticipantCore;

// One conversation on the UI side: what the views show of it, copied from the SDK room when it is made.
class ChatCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
	Q_PROPERTY(QString subject READ getSubject CONSTANT)
	Q_PROPERTY(QString peerAddress READ getPeerAddress CONSTANT)
	Q_PROPERTY(QString localAddress READ getLocalAddress CONSTANT)
	Q_PROPERTY(bool isGroup READ isGroup CONSTANT)
	Q_PROPERTY(bool isEncrypted READ isEncrypted CONSTANT)
	// What a notification shows of the conversation: its title, its own address, the name its avatar is drawn from,
	// and whether it is a group.
	Q_PROPERTY(QString title READ getTitle CONSTANT)
	Q_PROPERTY(QString chatRoomAddress READ getChatRoomAddress CONSTANT)
	Q_PROPERTY(QString avatarUri READ getAvatarUri CONSTANT)
	Q_PROPERTY(bool isGroupChat READ isGroupChat CONSTANT)
	Q_PROPERTY(QVariantList participants READ getParticipantsGui NOTIFY participantsChanged)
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
	QString getTitle() const {
		return mTitle;
	}
	QString getChatRoomAddress() const {
		return mChatRoomAddress;
	}
	QString getAvatarUri() const {
		return mAvatarUri;
	}
	bool isGroupChat() const {
		return mIsGroupChat;
	}

	// SDK thread: one core per participant of the room, in its order, then one for this side (an empty core when
	// the room has none).
	static QList<QSharedPointer<ParticipantCore>> buildParticipants(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	QList<QSharedPointer<ParticipantCore>> getParticipants() const {
		return mParticipants;
	}
	// UI thread: replaces the list; signalled even when it is the same.
	void setParticipants(const QList<QSharedPointer<ParticipantCore>> &participants);
	// New handles on every read, owned by the QML engine.
	QVariantList getParticipantsGui() const;

signals:
	// The conversation is about to be shown.
	void messageOpen();
	void participantsChanged();
	// Removes one of the room's messages (sent or not) from the conversation.
	void lDeleteMessage(ChatMessageGui *message);

private:
	explicit ChatCore(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	void setSelf(QSharedPointer<ChatCore> me);

	QString mIdentifier;
	QString mSubject;
	QString mPeerAddress;
	QString mLocalAddress;
	bool mIsGroup = false;
	bool mIsEncrypted = false;
	QString mTitle;
	QString mChatRoomAddress;
	QString mAvatarUri;
	bool mIsGroupChat = false;
	std::shared_ptr<ChatModel> mChatModel;
	QList<QSharedPointer<ParticipantCore>> mParticipants;
	QSharedPointer<SafeConnection<ChatCore, ChatModel>> mChatModelConnection;
	DECLARE_ABSTRACT_OBJECT
};
