/*
 * Copies an SDK chat room into a record that the views can read without touching the SDK. The
 * constructor fills the fields on the SDK thread; create then moves the record to the UI thread
 * and links it to its model, after which the setters take in the room's reports. Signals tie the
 * fields together: an unread count falling to 0 asks for a read mark, inserted events ask for the
 * last message, and a new participant list recomputes the secured flag. The record also owns the
 * participant handles given to the views.
 */
#include "ChatCore.hpp"

#include <QDebug>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/participant.hh>

#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "model/chat/ChatModel.hpp"
#include "model/chat/message/ChatMessageModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatCore)

QSharedPointer<ChatCore> ChatCore::create(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	QSharedPointer<ChatCore> core(new ChatCore(chatRoom), &::deleteLater);
	Thread::moveToUiThread(core.get());
	// Last, and outside the constructor: the links need the shared pointer, which exists only once
	// the record is built, and the model the constructor made.
	core->setSelf(core);
	return core;
}

ChatCore::ChatCore(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	qDebug().noquote() << "[ChatCore] new" << this;
	Thread::checkSdkThread(getClassName());
	// Shared pointers decide the record's lifetime; without this the QML engine could take
	// ownership and free it under them.
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	mLastUpdatedTime = QDateTime::fromSecsSinceEpoch(qint64(chatRoom->getLastUpdateTime()));
	// A room may lack either address (one the service gave no address yet): its texts stay empty.
	const auto peer = chatRoom->getPeerAddress();
	mChatRoomAddress = ToolModel::addressText(peer);

	// A basic room is named after its peer, a one-to-one room after its participant, a group after its subject.
	if (chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::Basic))) {
		// The avatar takes the same text as the title in each kind of room, and both stay empty
		// when there is nobody to name it after.
		mTitle = peer ? ToolModel::getDisplayName(peer) : QString();
		mAvatarUri = mTitle;
		mPeerAddress = mChatRoomAddress;
		mIsBasic = true;
	} else {
		const auto participants = chatRoom->getParticipants();
		if (chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::OneToOne))) {
			if (!participants.empty() && participants.front()) {
				mTitle = ToolModel::getDisplayName(participants.front()->getAddress());
				mAvatarUri = mTitle;
			}
			// Stricter than the title above: the peer is known only when there is exactly one
			// other participant and they have an address. With two participants the first still
			// gives the title, but the peer address stays empty.
			if (participants.size() == 1 && participants.front() && participants.front()->getAddress())
				mPeerAddress = ToolModel::addressText(participants.front()->getAddress());
		} else if (chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::Conference))) {
			mTitle = Utils::fromSdkName(chatRoom->getSubject());
			mAvatarUri = mTitle;
			mIsGroupChat = true;
			const auto me = chatRoom->getMe();
			mMeAdmin = me && me->isAdmin();
		}
	}
	// Stored directly, before the connection below exists, so that a record built with nothing
	// unread asks for no mark.
	mUnreadMessagesCount = chatRoom->getUnreadMessagesCount();
	// Every change of the count to 0, from the views or from the room, asks the room to mark itself read.
	connect(this, &ChatCore::unreadMessagesCountChanged, this, [this] {
		if (mUnreadMessagesCount == 0) emit lMarkAsRead();
	});

	mChatModel = Utils::makeQObject_ptr<ChatModel>(chatRoom);
	mChatModel->setSelf(mChatModel);
	if (auto last = chatRoom->getLastMessageInHistory()) {
		mLastMessage = ChatMessageCore::create(last);
		connect(mLastMessage.get(), &ChatMessageCore::messageStateChanged, this, &ChatCore::lastMessageChanged);
	}
	mIdentifier = Utils::fromSdkString(chatRoom->getIdentifier());
	mState = KestrovaEnums::fromSdk(chatRoom->getState());
	mIsEncrypted = chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::Encrypted));

	mLocalAddress = ToolModel::addressText(chatRoom->getLocalAddress());
	mIsReadOnly = computeIsReadOnly(chatRoom);
	// Every insertion of history events asks for the last message again.
	connect(this, &ChatCore::eventsInserted, this, &ChatCore::lUpdateLastMessage);

	mEphemeralEnabled = chatRoom->ephemeralEnabled();
	// Reads 0 while ephemeral messages are off, whatever lifetime the room holds: a room set to
	// 3600 but switched off gives 0.
	mEphemeralLifetime = mEphemeralEnabled ? int(chatRoom->getEphemeralLifetime()) : 0;
	mMuted = chatRoom->getMuted();
	mParticipants = buildParticipants(chatRoom);
	connect(this, &ChatCore::participantsChanged, this, [this] { setIsSecured(computeIsSecured()); });
	// The first value is stored without a signal. Later ones come through participantsChanged and
	// setIsSecured, which notifies only when the answer changes.
	mIsSecured = computeIsSecured();
}

ChatCore::~ChatCore() {
	qDebug().noquote() << "[ChatCore] delete" << this;
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// The model lets itself go on its own thread once it is no longer the room's listener.
	if (mChatModel) emit mChatModel->removeListener();
	// The bridges go while the other members still exist, as those are destroyed only after this
	// body ends.
	mCoreModelConnection.reset();
	mChatModelConnection.reset();
	releaseParticipantsGui();
}

// The checks run from the strongest to the weakest: no room or the room's own word gives true,
// then an encrypted room gives false without a look at the account. When no local account or
// parameters are found, the room counts as writable.
bool ChatCore::computeIsReadOnly(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	if (!chatRoom) return true;
	if (chatRoom->isReadOnly()) return true;
	if (chatRoom->hasCapability(int(kestrova::ChatRoom::Capabilities::Encrypted))) return false;
	// An account that requires encrypted messages never writes into a room that is not.
	const auto local = chatRoom->getLocalAddress();
	const auto account = local ? ToolModel::findAccount(local) : nullptr;
	const auto params = account ? account->getParams() : nullptr;
	return params && params->getInstantMessagingEncryptionMandatory();
}

QList<QSharedPointer<ParticipantCore>>
ChatCore::buildParticipants(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	Thread::checkSdkThread(QStringLiteral("[ChatCore]: ") + QString::fromUtf8(Q_FUNC_INFO));
	QList<QSharedPointer<ParticipantCore>> participants;
	if (!chatRoom) return participants;
	for (const auto &participant : chatRoom->getParticipants())
		participants.append(ParticipantCore::create(participant));
	// This side always takes the last place, and the requests that name a participant by row rely
	// on it: with two others in the room the list holds three records, and row 2 is refused as
	// this side's own.
	participants.append(ParticipantCore::create(chatRoom->getMe()));
	return participants;
}

// One missing record or one lower level is enough for false, so a group of five with four verified
// is not secured.
bool ChatCore::computeIsSecured() const {
	if (mParticipants.isEmpty()) return false;
	for (const auto &participant : mParticipants)
		if (!participant ||
		    participant->getSecurityLevel() != KestrovaEnums::SecurityLevel::EndToEndEncryptedAndVerified)
			return false;
	return true;
}

// Setters: compare, store, notify once.

#define KV_CHAT_SETTER(name, member, type, ...)                                                                        \
	void ChatCore::name(type value) {                                                                                  \
		if (member == value) return;                                                                                   \
		member = value;                                                                                                \
		emit __VA_ARGS__;                                                                                              \
	}

// The comparison also stops repeats from spreading: a second 0 for the unread count emits nothing
// and so asks for no second read mark. The composing name and address share one signal, so a
// report that changes both notifies twice, the first time with the new name beside the old
// address.
KV_CHAT_SETTER(setTitle, mTitle, const QString &, titleChanged(mTitle))
KV_CHAT_SETTER(setAvatarUri, mAvatarUri, const QString &, avatarUriChanged())
KV_CHAT_SETTER(setLastUpdatedTime, mLastUpdatedTime, const QDateTime &, lastUpdatedTimeChanged(mLastUpdatedTime))
KV_CHAT_SETTER(setPeerAddress, mPeerAddress, const QString &, peerAddressChanged())
KV_CHAT_SETTER(setChatRoomState, mState, KestrovaEnums::ChatRoomState, chatRoomStateChanged())
KV_CHAT_SETTER(setUnreadMessagesCount, mUnreadMessagesCount, int, unreadMessagesCountChanged(mUnreadMessagesCount))
KV_CHAT_SETTER(setComposingName, mComposingName, const QString &, composingUserChanged())
KV_CHAT_SETTER(setComposingAddress, mComposingAddress, const QString &, composingUserChanged())
KV_CHAT_SETTER(setIsReadOnly, mIsReadOnly, bool, readOnlyChanged())
KV_CHAT_SETTER(setIsSecured, mIsSecured, bool, isSecuredChanged())
KV_CHAT_SETTER(setSendingText, mSendingText, const QString &, sendingTextChanged(mSendingText))
KV_CHAT_SETTER(setEphemeralEnabled, mEphemeralEnabled, bool, ephemeralEnabledChanged())
KV_CHAT_SETTER(setEphemeralLifetime, mEphemeralLifetime, int, ephemeralLifetimeChanged())
KV_CHAT_SETTER(setMuted, mMuted, bool, mutedChanged())
KV_CHAT_SETTER(setMeAdmin, mMeAdmin, bool, meAdminChanged())
#undef KV_CHAT_SETTER

void ChatCore::setLastMessage(const QSharedPointer<ChatMessageCore> &message) {
	// Compares the records, not their content: another record made for the same message counts as
	// new.
	if (message == mLastMessage) return;
	// The old record may live on elsewhere, and without this its state changes would still be
	// announced as those of the last message.
	if (mLastMessage) disconnect(mLastMessage.get(), &ChatMessageCore::messageStateChanged, this, nullptr);
	mLastMessage = message;
	// Its delivery state shows beside the conversation.
	if (mLastMessage)
		connect(mLastMessage.get(), &ChatMessageCore::messageStateChanged, this, &ChatCore::lastMessageChanged);
	emit lastMessageChanged();
}

// Entries stay in mLinks after their connection breaks, and a broken one converts to false. Ten
// entries of which two have broken give 8.
int ChatCore::getLinkCount() const {
	return int(std::count_if(mLinks.cbegin(), mLinks.cend(), [](const auto &link) { return bool(link); }));
}

QString ChatCore::getLastMessageText() const {
	return mLastMessage ? mLastMessage->getText() : QString();
}

ChatMessageGui *ChatCore::getLastMessageGui() const {
	return mLastMessage ? new ChatMessageGui(mLastMessage) : nullptr;
}

KestrovaEnums::ChatMessageState ChatCore::getLastMessageState() const {
	// StateIdle also stands for a conversation without any last message.
	return mLastMessage ? mLastMessage->getMessageState() : KestrovaEnums::ChatMessageState::StateIdle;
}

void ChatCore::setParticipants(const QList<QSharedPointer<ParticipantCore>> &participants) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mParticipants = participants;
	// Has to come before the signal: the getter compares only the sizes, so when three
	// participants replace three others, the views reading again would otherwise get the handles
	// of the old ones.
	releaseParticipantsGui();
	emit participantsChanged();
}

// The same handles at every read while the list stands, owned here: a view's list holds them as plain pointers,
// which the engine's collector would otherwise free while the rows still show them.
QVariantList ChatCore::getParticipantsGui() const {
	// An empty cache beside a filled list means that nothing was read since the last change, so
	// the handles are made now. For an empty list both sizes are 0 and the result is empty.
	if (mParticipantsGui.size() != mParticipants.size()) {
		releaseParticipantsGui();
		for (const auto &participant : mParticipants) {
			auto *gui = new ParticipantGui(participant);
			QJSEngine::setObjectOwnership(gui, QJSEngine::CppOwnership);
			mParticipantsGui.append(gui);
		}
	}
	QVariantList handles;
	for (const auto &gui : mParticipantsGui)
		handles.append(QVariant::fromValue(gui.data()));
	return handles;
}

// Later: the views that showed the old list let go of it when they hear of the new one.
void ChatCore::releaseParticipantsGui() const {
	// A handle already destroyed reads as null through its QPointer and is skipped.
	for (const auto &gui : std::as_const(mParticipantsGui))
		if (gui) gui->deleteLater();
	// Emptying the cache is what makes the next read build new handles, as the old ones are only
	// waiting for deletion.
	mParticipantsGui.clear();
}

// A missing record gives an empty string and is not skipped, so that each address keeps the index
// of its participant.
QStringList ChatCore::getParticipantsAddresses() const {
	QStringList addresses;
	for (const auto &participant : mParticipants)
		addresses.append(participant ? participant->getSipAddress() : QString());
	return addresses;
}
