#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <kestrova/chat_room.hh>
#include <memory>

#include "core/chat/message/ChatMessageGui.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatModel;
class CoreModel;
namespace kestrova {
class Friend;
}
class ParticipantCore;
class ParticipantGui;

// One conversation on the UI side: what the views show of it, copied from the SDK room when it is made on the SDK
// thread, and the requests (l-signals) through which the views ask for changes. A write of muted,
// ephemeralEnabled, ephemeralLifetime or participantsAddresses stores nothing: it asks the room, and the value
// changes when the room reports back.
class ChatCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString title READ getTitle WRITE setTitle NOTIFY titleChanged)
	Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
	Q_PROPERTY(QString peerAddress READ getPeerAddress NOTIFY peerAddressChanged)
	Q_PROPERTY(QString chatRoomAddress READ getChatRoomAddress CONSTANT)
	Q_PROPERTY(QString avatarUri READ getAvatarUri WRITE setAvatarUri NOTIFY avatarUriChanged)
	Q_PROPERTY(QDateTime lastUpdatedTime READ getLastUpdatedTime WRITE setLastUpdatedTime NOTIFY lastUpdatedTimeChanged)
	Q_PROPERTY(QString lastMessageText READ getLastMessageText NOTIFY lastMessageChanged)
	Q_PROPERTY(ChatMessageGui *lastMessage READ getLastMessageGui NOTIFY lastMessageChanged)
	Q_PROPERTY(KestrovaEnums::ChatMessageState lastMessageState READ getLastMessageState NOTIFY lastMessageChanged)
	Q_PROPERTY(KestrovaEnums::ChatRoomState state READ getState NOTIFY chatRoomStateChanged)
	Q_PROPERTY(int unreadMessagesCount READ getUnreadMessagesCount WRITE setUnreadMessagesCount NOTIFY
	               unreadMessagesCountChanged)
	Q_PROPERTY(QString composingName READ getComposingName WRITE setComposingName NOTIFY composingUserChanged)
	Q_PROPERTY(QString composingAddress READ getComposingAddress WRITE setComposingAddress NOTIFY composingUserChanged)
	Q_PROPERTY(bool isGroupChat READ isGroupChat CONSTANT)
	Q_PROPERTY(bool isEncrypted READ isEncrypted CONSTANT)
	Q_PROPERTY(bool isReadOnly READ isReadOnly WRITE setIsReadOnly NOTIFY readOnlyChanged)
	Q_PROPERTY(bool isSecured READ isSecured WRITE setIsSecured NOTIFY isSecuredChanged)
	Q_PROPERTY(bool isBasic READ isBasic CONSTANT)
	// Only text goes through it (an account of another SIP server): no files, voice messages, reactions nor
	// ephemeral messages, which need the demo service's chat server.
	Q_PROPERTY(bool textOnly READ isTextOnly CONSTANT)
	Q_PROPERTY(QString sendingText READ getSendingText WRITE setSendingText NOTIFY sendingTextChanged)
	Q_PROPERTY(bool ephemeralEnabled READ isEphemeralEnabled WRITE lEnableEphemeral NOTIFY ephemeralEnabledChanged)
	Q_PROPERTY(
	    int ephemeralLifetime READ getEphemeralLifetime WRITE lSetEphemeralLifetime NOTIFY ephemeralLifetimeChanged)
	Q_PROPERTY(bool muted READ isMuted WRITE lSetMuted NOTIFY mutedChanged)
	Q_PROPERTY(bool meAdmin READ isMeAdmin WRITE setMeAdmin NOTIFY meAdminChanged)
	Q_PROPERTY(QVariantList participants READ getParticipantsGui NOTIFY participantsChanged)
	Q_PROPERTY(QStringList participantsAddresses READ getParticipantsAddresses WRITE lSetParticipantsAddresses NOTIFY
	               participantsChanged)
public:
	// SDK thread: the record is wired to its model and moved to the application's thread.
	static QSharedPointer<ChatCore> create(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	~ChatCore() override;

	QString getTitle() const {
		return mTitle;
	}
	void setTitle(const QString &title);
	QString getIdentifier() const {
		return mIdentifier;
	}
	QString getPeerAddress() const {
		return mPeerAddress;
	}
	void setPeerAddress(const QString &address);
	QString getChatRoomAddress() const {
		return mChatRoomAddress;
	}
	QString getLocalAddress() const {
		return mLocalAddress;
	}
	QString getAvatarUri() const {
		return mAvatarUri;
	}
	void setAvatarUri(const QString &avatarUri);
	QDateTime getLastUpdatedTime() const {
		return mLastUpdatedTime;
	}
	void setLastUpdatedTime(const QDateTime &time);
	QString getLastMessageText() const;
	// A new handle on every read, owned by the QML engine; null without a last message.
	ChatMessageGui *getLastMessageGui() const;
	KestrovaEnums::ChatMessageState getLastMessageState() const;
	QSharedPointer<ChatMessageCore> getLastMessage() const {
		return mLastMessage;
	}
	// Nothing for the same record; otherwise replaced and notified, and the new one's state changes notify too.
	void setLastMessage(const QSharedPointer<ChatMessageCore> &message);
	KestrovaEnums::ChatRoomState getState() const {
		return mState;
	}
	void setChatRoomState(KestrovaEnums::ChatRoomState state);
	int getUnreadMessagesCount() const {
		return mUnreadMessagesCount;
	}
	void setUnreadMessagesCount(int count);
	QString getComposingName() const {
		return mComposingName;
	}
	void setComposingName(const QString &name);
	QString getComposingAddress() const {
		return mComposingAddress;
	}
	void setComposingAddress(const QString &address);
	bool isGroupChat() const {
		return mIsGroupChat;
	}
	bool isEncrypted() const {
		return mIsEncrypted;
	}
	bool isReadOnly() const {
		return mIsReadOnly;
	}
	void setIsReadOnly(bool readOnly);
	bool isSecured() const {
		return mIsSecured;
	}
	void setIsSecured(bool secured);
	bool isBasic() const {
		return mIsBasic;
	}
	bool isTextOnly() const {
		return mTextOnly;
	}
	QString getSendingText() const {
		return mSendingText;
	}
	void setSendingText(const QString &text);
	bool isEphemeralEnabled() const {
		return mEphemeralEnabled;
	}
	void setEphemeralEnabled(bool enabled);
	int getEphemeralLifetime() const {
		return mEphemeralLifetime;
	}
	void setEphemeralLifetime(int lifetime);
	bool isMuted() const {
		return mMuted;
	}
	void setMuted(bool muted);
	bool isMeAdmin() const {
		return mMeAdmin;
	}
	void setMeAdmin(bool admin);

	// Either thread: written once, by the constructor.
	std::shared_ptr<ChatModel> getModel() const {
		return mChatModel;
	}

	// SDK thread: one record per participant of the room, in its order, then one for this side (an empty one
	// when the room has none).
	static QList<QSharedPointer<ParticipantCore>>
	buildParticipants(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	QList<QSharedPointer<ParticipantCore>> getParticipants() const {
		return mParticipants;
	}
	// UI thread: replaces the list; signalled even when it is the same.
	void setParticipants(const QList<QSharedPointer<ParticipantCore>> &participants);
	// New handles on every read, owned by the QML engine.
	QVariantList getParticipantsGui() const;
	// The participants' addresses in order, this side's last.
	QStringList getParticipantsAddresses() const;
	// Every participant, this side included, verified end to end; false for an empty list.
	bool computeIsSecured() const;

	// SDK thread: no message can be written, by the room's own word or because the account requires encryption
	// and the room has none.
	static bool computeIsReadOnly(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);

	// The links setSelf made that still hold (their sender and context live).
	int getLinkCount() const;

	// What the SDK thread's handlers read of the conversation: theirs alone, never the record's members, so that
	// they race with neither the views nor the record's release.
	struct SdkSide {
		std::weak_ptr<ChatModel> model;
		QWeakPointer<SafeConnection<ChatCore, ChatModel>> link;
		// The peer address as the handlers last knew it; conferenceJoined changes it.
		QString peerAddress;
		// Only for a signal emitted from the SDK thread, and only while the bridge holds the record locked.
		ChatCore *core = nullptr;
	};
	// SDK thread: a contact created, changed (removed false) or removed: the title and avatar name again when one
	// of its addresses is the peer's.
	static void updateInfo(SdkSide &side, const std::shared_ptr<kestrova::Friend> &contact, bool removed);

signals:
	void titleChanged(QString title);
	void peerAddressChanged();
	void avatarUriChanged();
	void lastUpdatedTimeChanged(QDateTime time);
	void lastMessageChanged();
	void chatRoomStateChanged();
	void unreadMessagesCountChanged(int count);
	void composingUserChanged();
	void readOnlyChanged();
	void isSecuredChanged();
	void sendingTextChanged(QString text);
	void ephemeralEnabledChanged();
	void ephemeralLifetimeChanged();
	void mutedChanged();
	void meAdminChanged();
	void participantsChanged();

	// The conversation is about to be shown.
	void messageOpen();
	// New entries of the history, oldest first.
	void eventsInserted(QList<QSharedPointer<EventLogCore>> eventLogs);
	void eventListCleared();
	void deleted();
	void conferenceJoined();
	void participantAddressesChanged(bool success);

	// Removes one of the room's messages (sent or not) from the conversation.
	void lDeleteMessage(ChatMessageGui *message);
	void lDelete();
	void lDeleteHistory();
	void lMarkAsRead();
	void lUpdateLastMessage();
	void lUpdateUnreadCount();
	void lUpdateLastUpdatedTime();
	void lSendTextMessage(QString message);
	void lSendMessage(QString message, QVariantList files);
	void lSendVoiceMessage();
	void lCompose();
	void lLeave();
	void lSetMuted(bool muted);
	void lEnableEphemeral(bool enable);
	void lSetEphemeralLifetime(int time);
	void lSetSubject(QString subject);
	void lRemoveParticipantAtIndex(int index);
	void lSetParticipantsAddresses(QStringList addresses);
	void lToggleParticipantAdminStatusAtIndex(int index);

private:
	void releaseParticipantsGui() const;
	explicit ChatCore(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	void setSelf(QSharedPointer<ChatCore> me);
	// The links of setSelf (ChatCoreLinks.cpp): the requests, the model's reports, the contacts.
	void linkRequests(const QSharedPointer<SdkSide> &side);
	void linkRoomReports(const QSharedPointer<SdkSide> &side);
	void linkContacts(const QSharedPointer<SdkSide> &side);
	// Posts the mark at once when the last active window is active, else at its next activation.
	void markAsReadOnceActive();

	QDateTime mLastUpdatedTime;
	QString mPeerAddress;
	QString mChatRoomAddress;
	QString mTitle;
	QString mIdentifier;
	QString mAvatarUri;
	QString mSendingText;
	int mUnreadMessagesCount = 0;
	QString mComposingName;
	QString mComposingAddress;
	QString mLocalAddress;
	bool mIsGroupChat = false;
	bool mIsEncrypted = false;
	bool mIsReadOnly = false;
	bool mEphemeralEnabled = false;
	bool mIsSecured = false;
	bool mIsBasic = false;
	bool mTextOnly = false;
	int mEphemeralLifetime = 0;
	bool mMuted = false;
	bool mMeAdmin = false;
	QList<QSharedPointer<ParticipantCore>> mParticipants;
	// The handles the views read of mParticipants, made on the first read and kept until the list changes.
	mutable QList<QPointer<ParticipantGui>> mParticipantsGui;
	KestrovaEnums::ChatRoomState mState = KestrovaEnums::ChatRoomState(0);
	std::shared_ptr<ChatModel> mChatModel;
	QSharedPointer<ChatMessageCore> mLastMessage;
	QSharedPointer<SafeConnection<ChatCore, ChatModel>> mChatModelConnection;
	QSharedPointer<SafeConnection<ChatCore, CoreModel>> mCoreModelConnection;
	QList<QMetaObject::Connection> mLinks;
	DECLARE_ABSTRACT_OBJECT
};
