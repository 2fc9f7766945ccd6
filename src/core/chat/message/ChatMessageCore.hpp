#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <kestrova/chat_message.hh>
#include <memory>

#include "core/chat/message/ChatMessageContentCore.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"

#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/thread/SafeConnection.hpp"

class ChatMessageModel;
class ChatMessageContentCore;
class ChatMessageContentGui;

// Where a message stands for one participant, and since when.
class ImdnStatus {
	Q_GADGET
	Q_PROPERTY(QString address MEMBER address)
	Q_PROPERTY(KestrovaEnums::ChatMessageState state MEMBER state)
	Q_PROPERTY(QDateTime lastUpdatedTime MEMBER lastUpdatedTime)
public:
	ImdnStatus() = default;
	ImdnStatus(QString address, KestrovaEnums::ChatMessageState state, QDateTime lastUpdatedTime)
	    : address(std::move(address)), state(state), lastUpdatedTime(std::move(lastUpdatedTime)) {
	}
	bool operator==(const ImdnStatus &other) const = default;

	QString address;
	// A state without a participant is counted nowhere.
	KestrovaEnums::ChatMessageState state = KestrovaEnums::ChatMessageState::StateIdle;
	QDateTime lastUpdatedTime;
};

// One emoji from one sender.
class Reaction {
	Q_GADGET
	Q_PROPERTY(QString body MEMBER body)
	Q_PROPERTY(QString address MEMBER address)
public:
	Reaction() = default;
	Reaction(QString body, QString address) : body(std::move(body)), address(std::move(address)) {
	}
	bool operator==(const Reaction &other) const = default;

	QString body;
	QString address;
};

// One chat message on the UI side: what it shows is copied from the SDK message when it is made, and its model's
// reports change it afterwards (ChatMessageCoreLinks.cpp). The l* signals are the views' requests.
class ChatMessageCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QDateTime timestamp READ getTimestamp CONSTANT FINAL)
	Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
	Q_PROPERTY(QString utf8Text READ getUtf8Text CONSTANT)
	Q_PROPERTY(bool hasTextContent READ hasTextContent CONSTANT)
	Q_PROPERTY(QString peerAddress READ getPeerAddress CONSTANT)
	Q_PROPERTY(QString fromAddress READ getFromAddress CONSTANT FINAL)
	Q_PROPERTY(QString toAddress READ getToAddress CONSTANT)
	Q_PROPERTY(QString peerName READ getPeerName CONSTANT)
	Q_PROPERTY(QString fromName READ getFromName CONSTANT)
	Q_PROPERTY(QString totalReactionsLabel READ getTotalReactionsLabel CONSTANT)
	Q_PROPERTY(KestrovaEnums::ChatMessageState messageState READ getMessageState WRITE setMessageState NOTIFY
	               messageStateChanged)
	// Why one's own message is not delivered (empty otherwise, and after a restart: that is not kept).
	Q_PROPERTY(QString deliveryFailure READ getDeliveryFailure NOTIFY deliveryFailureChanged)
	Q_PROPERTY(bool isRemoteMessage READ isRemoteMessage CONSTANT)
	Q_PROPERTY(bool isFromChatGroup READ isFromChatGroup CONSTANT)
	Q_PROPERTY(bool isEphemeral READ isEphemeral CONSTANT)
	Q_PROPERTY(
	    int ephemeralDuration READ getEphemeralDuration WRITE setEphemeralDuration NOTIFY ephemeralDurationChanged)
	Q_PROPERTY(bool isRead READ isRead WRITE setIsRead NOTIFY isReadChanged)
	Q_PROPERTY(QString ownReaction READ getOwnReaction WRITE setOwnReaction NOTIFY messageReactionChanged)
	Q_PROPERTY(QStringList imdnStatusListAsString READ getImdnStatusListAsString NOTIFY imdnStatusListChanged)
	Q_PROPERTY(QList<ImdnStatus> imdnStatusList READ getImdnStatusList NOTIFY imdnStatusListChanged)
	Q_PROPERTY(QVariantList imdnStatusAsSingletons READ getImdnStatusAsSingletons NOTIFY imdnStatusListChanged)
	Q_PROPERTY(QList<Reaction> reactions READ getReactions WRITE setReactions NOTIFY messageReactionChanged)
	Q_PROPERTY(QList<QVariant> reactionsSingleton READ getReactionsSingleton NOTIFY singletonReactionMapChanged)
	Q_PROPERTY(
	    QStringList reactionsSingletonAsStrings READ getReactionsSingletonAsStrings NOTIFY singletonReactionMapChanged)
	Q_PROPERTY(bool isForward READ isForward CONSTANT)
	Q_PROPERTY(bool isReply READ isReply CONSTANT)
	Q_PROPERTY(QString replyText READ getReplyText CONSTANT)
	Q_PROPERTY(QString repliedToName READ getRepliedToName CONSTANT)
	Q_PROPERTY(bool hasFileContent READ hasFileContent CONSTANT)
	Q_PROPERTY(bool isVoiceRecording READ isVoiceRecording CONSTANT)
	Q_PROPERTY(bool isCalendarInvite READ isCalendarInvite CONSTANT)
	Q_PROPERTY(QVariantList textContents READ getTextContents CONSTANT)
public:
	// SDK thread: the core is joined to its model and moved to the application's thread.
	static QSharedPointer<ChatMessageCore> create(const std::shared_ptr<kestrova::ChatMessage> &message);
	~ChatMessageCore() override;

	// SDK thread: every participant's state of the message, read, received, sent and refused in that order.
	static QList<ImdnStatus> computeDeliveryStatus(const std::shared_ptr<kestrova::ChatMessage> &message);

	QDateTime getTimestamp() const {
		return mTimestamp;
	}
	QString getText() const {
		return mText;
	}
	QString getUtf8Text() const {
		return mUtf8Text;
	}
	bool hasTextContent() const {
		return mHasTextContent;
	}
	QString getPeerAddress() const {
		return mPeerAddress;
	}
	QString getFromAddress() const {
		return mFromAddress;
	}
	QString getToAddress() const {
		return mToAddress;
	}
	QString getPeerName() const {
		return mPeerName;
	}
	QString getFromName() const {
		return mFromName;
	}
	QString getTotalReactionsLabel() const {
		return mTotalReactionsLabel;
	}
	KestrovaEnums::ChatMessageState getMessageState() const {
		return mMessageState;
	}
	QString getDeliveryFailure() const {
		return mDeliveryFailure;
	}
	bool isRemoteMessage() const {
		return mIsRemoteMessage;
	}
	bool isFromChatGroup() const {
		return mIsFromChatGroup;
	}
	bool isEphemeral() const {
		return mIsEphemeral;
	}
	int getEphemeralDuration() const {
		return mEphemeralDuration;
	}
	bool isRead() const {
		return mIsRead;
	}
	QString getOwnReaction() const {
		return mOwnReaction;
	}
	bool isForward() const {
		return mIsForward;
	}
	bool isReply() const {
		return mIsReply;
	}
	QString getReplyText() const {
		return mReplyText;
	}
	QString getRepliedToName() const {
		return mRepliedToName;
	}
	bool hasFileContent() const {
		return mHasFileContent;
	}
	bool isVoiceRecording() const {
		return mIsVoiceRecording;
	}
	bool isCalendarInvite() const {
		return mIsCalendarInvite;
	}

	QList<ImdnStatus> getImdnStatusList() const {
		return mImdnStatusList;
	}
	// Four counts at least, in the order read, received, sent, error: [{"state", "count"}].
	QVariantList getImdnStatusAsSingletons() const;
	// "read 2", ... aligned with getImdnStatusAsSingletons.
	QStringList getImdnStatusListAsString() const;
	QList<Reaction> getReactions() const {
		return mReactions;
	}
	// One [{"body", "count"}] per emoji, the emoji whose latest reaction came last at the end.
	QList<QVariant> getReactionsSingleton() const {
		return mReactionsSingleton;
	}
	// The total first ("Reactions 3"), then "❤ 1", ...
	QStringList getReactionsSingletonAsStrings() const;

	std::shared_ptr<ChatMessageModel> getModel() const {
		return mChatMessageModel;
	}
	QList<QSharedPointer<ChatMessageContentCore>> getChatMessageContentList() const {
		return mContents;
	}
	// The core of one of the message's own contents (the SDK content itself); null for any other.
	QSharedPointer<ChatMessageContentCore> getContentCore(const kestrova::Content *content) const {
		const qsizetype index = mContentKeys.indexOf(content);
		return index >= 0 ? mContents.at(index) : nullptr;
	}
	// New handles on its text contents, in order (the engine owns them): a bubble shows its texts without a
	// content list of its own. The contents are those of the message when the core was made.
	QVariantList getTextContents() const;
	// A new handle of the voice-recording content, owned by the QML engine; it holds no core when there is none.
	Q_INVOKABLE ChatMessageContentGui *getVoiceRecordingContent() const;

	// UI thread. Single values signal only a change; the lists signal every time.
	void setText(const QString &text);
	void setMessageState(KestrovaEnums::ChatMessageState state);
	void setDeliveryFailure(const QString &failure);
	void setIsRead(bool read);
	void setEphemeralDuration(int seconds);
	void setOwnReaction(const QString &reaction);
	void setReactions(const QList<Reaction> &reactions);
	void setImdnStatusList(const QList<ImdnStatus> &list);
	void resetReactionsSingleton();
	// Every reaction of that sender (cleaned URI-only address) leaves the list.
	void removeReactionsOf(const QString &address);
	void removeOneReaction(const QString &body);

signals:
	void textChanged(QString text);
	void isReadChanged(bool read);
	void messageStateChanged();
	void deliveryFailureChanged();
	void imdnStatusListChanged();
	void messageReactionChanged();
	void singletonReactionMapChanged();
	void ephemeralDurationChanged(int duration);
	void lDelete();
	void deleted();
	void lMarkAsRead();
	void lSendReaction(const QString &reaction);
	void lRemoveReaction();
	void lSend();

private:
	explicit ChatMessageCore(const std::shared_ptr<kestrova::ChatMessage> &message);
	void setSelf(QSharedPointer<ChatMessageCore> me);
	void markAsReadOnceActive();
	// SDK thread. Senders and participants are compared by this text: a cleaned copy, as a bare URI.
	static QString cleanedUri(const std::shared_ptr<const kestrova::Address> &address);
	// The emoji of the user's own reaction, empty when none.
	static QString ownReactionOf(const std::shared_ptr<kestrova::ChatMessage> &message);
	static QList<Reaction> reactionsOf(const std::shared_ptr<kestrova::ChatMessage> &message);
	// Whole seconds from now to an expire time (seconds since the epoch); negative once it passed.
	static int secondsUntil(qint64 expireTime);
	// The content core of a transferred content; null when it is none of this message's.
	ChatMessageContentCore *contentCoreOf(const void *content) const;

	QDateTime mTimestamp;
	QString mText;
	QString mUtf8Text;
	bool mHasTextContent = false;
	QString mPeerAddress;
	QString mFromAddress;
	QString mToAddress;
	QString mPeerName;
	QString mFromName;
	QString mTotalReactionsLabel;
	KestrovaEnums::ChatMessageState mMessageState = KestrovaEnums::ChatMessageState::StateIdle;
	QString mDeliveryFailure;
	bool mIsRemoteMessage = false;
	bool mIsFromChatGroup = false;
	bool mIsEphemeral = false;
	int mEphemeralDuration = 0;
	bool mIsRead = false;
	QString mOwnReaction;
	QList<ImdnStatus> mImdnStatusList;
	QList<Reaction> mReactions;
	QList<QVariant> mReactionsSingleton;
	bool mIsForward = false;
	bool mIsReply = false;
	QString mReplyText;
	QString mRepliedToName;
	bool mHasFileContent = false;
	bool mIsVoiceRecording = false;
	bool mIsCalendarInvite = false;

	QList<QSharedPointer<ChatMessageContentCore>> mContents;
	// The SDK content of each content core, only compared: a transfer names its content so.
	QList<const void *> mContentKeys;
	QSharedPointer<ChatMessageContentCore> mVoiceRecordingContent;
	std::shared_ptr<ChatMessageModel> mChatMessageModel;
	QSharedPointer<SafeConnection<ChatMessageCore, ChatMessageModel>> mChatMessageModelConnection;
	DECLARE_ABSTRACT_OBJECT
};

Q_DECLARE_METATYPE(ImdnStatus)
Q_DECLARE_METATYPE(Reaction)
