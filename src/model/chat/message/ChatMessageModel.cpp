/*
 * Turns the SDK callbacks of one message into Qt signals and runs the requests made on it, on the
 * SDK thread. Several models can stand for the same message, so a deletion is also announced
 * through CoreModel: the model that deletes emits chatMessageDeleted, and the others compare the
 * message with their own and report messageDeleted in turn. mDeleted makes each model report that
 * once. The ephemeral timer starts with a countdown already running or with the SDK's callback,
 * and stops at expiry or when another model deletes the message.
 */
#include "ChatMessageModel.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <kestrova/address.hh>
#include <kestrova/content.hh>
#include <kestrova/error_info.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatMessageModel)

ChatMessageModel::ChatMessageModel(const std::shared_ptr<kestrova::ChatMessage> &chatMessage, QObject *parent)
    : Listener(chatMessage) {
	Thread::checkSdkThread(getClassName());
	setParent(parent);
	// The countdown's tick: 60 ms, so that the seconds the views show change on time.
	mEphemeralTimer.setInterval(60);
	mEphemeralTimer.setSingleShot(false);
	// A message loaded with its countdown already under way gets no new start callback, so a
	// non-zero expire time starts the ticks here.
	if (mMonitor && mMonitor->getEphemeralExpireTime() != 0) mEphemeralTimer.start();
	// Kept as a weak pointer, so this model does not hold the room alive; onChatRoomRead locks it
	// to compare.
	if (mMonitor) mChatRoom = mMonitor->getChatRoom();
	connect(&mEphemeralTimer, &QTimer::timeout, this, [this]() {
		if (mMonitor) emit ephemeralMessageTimeUpdated(mMonitor, int(mMonitor->getEphemeralExpireTime()));
	});
	// onEphemeralMessageTimerStarted emits this signal, so the SDK's callback starts the ticks
	// through this connection. A start while the timer runs only restarts its interval.
	connect(this, &ChatMessageModel::ephemeralMessageTimerStarted, this, [this]() { mEphemeralTimer.start(); });
	if (auto coreModel = CoreModel::instance()) {
		connect(coreModel.get(), &CoreModel::chatRoomRead, this,
		        [this](const auto &, const std::shared_ptr<kestrova::ChatRoom> &room) { onChatRoomRead(room); });
		connect(coreModel.get(), &CoreModel::chatMessageDeleted, this,
		        [this](const std::shared_ptr<kestrova::ChatMessage> &message) {
			        // The broadcast also returns to the model that sent it; mDeleted, set before
			        // that emit, keeps it from reporting twice. Messages are compared as objects,
			        // by pointer.
			        if (mDeleted || !mMonitor || message != mMonitor) return;
			        mDeleted = true;
			        mEphemeralTimer.stop();
			        emit messageDeleted(false);
		        });
	}
}

ChatMessageModel::~ChatMessageModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	mChatRoom.reset();
}

void ChatMessageModel::send() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mMonitor) mMonitor->send();
}

void ChatMessageModel::sendReaction(const QString &reaction) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mMonitor) mMonitor->createReaction(Utils::toSdkString(reaction))->send();
}

void ChatMessageModel::removeReaction() {
	// Passing through sendReaction keeps its thread check and its guard against a missing message.
	sendReaction(QString());
}

void ChatMessageModel::markAsRead() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!mMonitor) return;
	// Marked first, so listeners of both signals already find the message read.
	// messageReadInChatRoom is a different signal from chatRoomRead, the one this model is
	// connected to.
	mMonitor->markAsRead();
	emit messageRead(mMonitor);
	if (auto coreModel = CoreModel::instance()) emit coreModel->messageReadInChatRoom(mMonitor->getChatRoom());
}

bool ChatMessageModel::deleteMessageFromChatRoom(bool deletedByUser) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto room = mMonitor ? mMonitor->getChatRoom() : nullptr;
	// A repeated request succeeds without a second signal, even when the room can no longer be
	// found; hence this test comes before the one on the room.
	if (mDeleted) return true;
	if (!room) return false;
	// Told deleted only once the room's database let it go: a message it kept is still there after a restart.
	if (!room->deleteMessage(mMonitor)) {
		qWarning().noquote() << log().arg(QStringLiteral("The message could not be deleted: the history keeps it"));
		return false;
	}
	// Set before both emits: a listener that asks for the deletion again gets true at once, and
	// this model's own chatMessageDeleted handler ignores the broadcast below.
	mDeleted = true;
	emit messageDeleted(deletedByUser);
	// Reaches the other models of the same message, which then stop their timers and emit
	// messageDeleted(false), whoever asked for the deletion here.
	if (auto coreModel = CoreModel::instance()) emit coreModel->chatMessageDeleted(mMonitor);
	return true;
}

void ChatMessageModel::onChatRoomRead(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) {
	if (!mMonitor) return;
	// The lock fails once the room is gone, and then nothing is emitted. The signal speaks of a
	// whole room, so the message's own flag still decides.
	auto room = mChatRoom.lock();
	if (room && room == chatRoom && mMonitor->isRead()) emit messageRead(mMonitor);
}

bool ChatMessageModel::hasTextContent() const {
	if (!mMonitor) return false;
	for (const auto &content : mMonitor->getContents())
		if (content->isText()) return true;
	return false;
}

QString ChatMessageModel::getUtf8Text() const {
	return mMonitor ? Utils::fromSdkString(mMonitor->getUtf8Text()) : QString();
}

QString ChatMessageModel::getText() const {
	return mMonitor ? ToolModel::getMessageFromContent(mMonitor->getContents()) : QString();
}

QString ChatMessageModel::getMessageId() const {
	return mMonitor ? Utils::fromSdkString(mMonitor->getMessageId()) : QString();
}

QString ChatMessageModel::getOwnReaction() const {
	// No message, no own reaction and a reaction with an empty body all give an empty string.
	auto reaction = mMonitor ? mMonitor->getOwnReaction() : nullptr;
	return reaction ? Utils::fromSdkString(reaction->getBody()) : QString();
}

QString ChatMessageModel::getFromAddress() const {
	return mMonitor ? ToolModel::addressText(mMonitor->getFromAddress()) : QString();
}

QString ChatMessageModel::getPeerAddress() const {
	return mMonitor ? ToolModel::addressText(mMonitor->getPeerAddress()) : QString();
}

QString ChatMessageModel::getToAddress() const {
	return mMonitor ? ToolModel::addressText(mMonitor->getToAddress()) : QString();
}

// Idle stands for a missing message as well, so a caller that must tell the two apart checks
// getMonitor() first, as ChatMessageContentModel::downloadFile does.
kestrova::ChatMessage::State ChatMessageModel::getState() const {
	return mMonitor ? mMonitor->getState() : kestrova::ChatMessage::State::Idle;
}

// Static, so a caller can ask about a message for which it has no model.
QString ChatMessageModel::deliveryFailure(const std::shared_ptr<kestrova::ChatMessage> &message) {
	if (!message || message->getState() != kestrova::ChatMessage::State::NotDelivered) return QString();
	const auto info = message->getErrorInfo();
	if (!info) return QString();
	// A silent server and an unknown address in the words the program already has for them.
	switch (info->getReason()) {
		case kestrova::Reason::NoResponse:
			// The id is found only in the context of the class named here; under this class's own
			// context it would need a translation of its own.
			return QCoreApplication::translate("AccountModel", "account_registration_error_no_answer");
		case kestrova::Reason::NotFound:
			return QCoreApplication::translate("CallModel", "call_error_user_not_found_toast");
		default:
			return Utils::fromSdkString(info->getPhrase());
	}
}

QDateTime ChatMessageModel::getTimestamp() const {
	// getTime counts seconds from the epoch: 3600 gives 01:00 UTC on 1 January 1970, held as local
	// time. A missing message gives an invalid QDateTime, not the epoch.
	return mMonitor ? QDateTime::fromSecsSinceEpoch(mMonitor->getTime()) : QDateTime();
}

bool ChatMessageModel::isRead() const {
	return mMonitor && mMonitor->isRead();
}

// Callbacks.

void ChatMessageModel::onMsgStateChanged(const MessageP &message, kestrova::ChatMessage::State state) {
	// ChatMessageContentModel is connected to this signal to follow its downloads; it ignores both
	// arguments and reads getState() instead.
	emit msgStateChanged(message, state);
}

void ChatMessageModel::onNewMessageReaction(const MessageP &message,
                                            const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction) {
	emit newMessageReaction(message, reaction);
}

void ChatMessageModel::onReactionRemoved(const MessageP &message,
                                         const std::shared_ptr<const kestrova::Address> &address) {
	emit reactionRemoved(message, address);
}

void ChatMessageModel::onFileTransferTerminated(const MessageP &message,
                                                const std::shared_ptr<kestrova::Content> &content) {
	emit fileTransferTerminated(message, content);
}

void ChatMessageModel::onFileTransferRecv(const MessageP &message,
                                          const std::shared_ptr<kestrova::Content> &content,
                                          const std::shared_ptr<const kestrova::Buffer> &buffer) {
	emit fileTransferRecv(message, content, buffer);
}

// Listeners learn which range is wanted, but a signal brings no buffer back, so the answer is null
// whatever they do.
std::shared_ptr<kestrova::Buffer>
ChatMessageModel::onFileTransferSend(const MessageP &message,
                                     const std::shared_ptr<kestrova::Content> &content,
                                     size_t offset,
                                     size_t size) {
	emit fileTransferSend(message, content, offset, size);
	return nullptr;
}

void ChatMessageModel::onFileTransferSendChunk(const MessageP &message,
                                               const std::shared_ptr<kestrova::Content> &content,
                                               size_t offset,
                                               size_t size,
                                               const std::shared_ptr<kestrova::Buffer> &buffer) {
	emit fileTransferSendChunk(message, content, offset, size, buffer);
}

void ChatMessageModel::onFileTransferProgressIndication(const MessageP &message,
                                                        const std::shared_ptr<kestrova::Content> &content,
                                                        size_t offset,
                                                        size_t total) {
	emit fileTransferProgressIndication(message, content, offset, total);
}

void ChatMessageModel::onParticipantImdnStateChanged(
    const MessageP &message,
    const std::shared_ptr<const kestrova::ParticipantImdnState> &state) {
	emit participantImdnStateChanged(message, state);
}

void ChatMessageModel::onEphemeralMessageTimerStarted(const MessageP &message) {
	// Besides telling listeners, this emit starts the model's own timer, through the connection
	// made in the constructor.
	emit ephemeralMessageTimerStarted(message);
}

void ChatMessageModel::onEphemeralMessageDeleted(const MessageP &message) {
	// Every listener hears of the expiry before it hears of the deletion.
	emit ephemeralMessageDeleted(message);
	// Stopped before the deletion, so no further tick reports a time for an expired message, even
	// if the room then fails to delete it. The false passed on means that the user did not ask for
	// it.
	mEphemeralTimer.stop();
	deleteMessageFromChatRoom(false);
}
