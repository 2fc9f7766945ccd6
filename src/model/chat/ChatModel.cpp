#include "ChatModel.hpp"

#include <QDebug>
#include <QSet>
#include <kestrova/address.hh>
#include <kestrova/chat_history.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>
#include <kestrova/participant.hh>

#include "model/chat/message/ChatMessageContentModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ChatModel)

namespace {
constexpr int CapabilityBasic = int(kestrova::ChatRoom::Capabilities::Basic);
constexpr int CapabilityConference = int(kestrova::ChatRoom::Capabilities::Conference);
constexpr int CapabilityOneToOne = int(kestrova::ChatRoom::Capabilities::OneToOne);
constexpr unsigned ChatMessagesOnly = unsigned(kestrova::ChatRoom::HistoryFilter::ChatMessage);
} // namespace

ChatModel::ChatModel(const std::shared_ptr<kestrova::ChatRoom> &chatRoom) : Listener(chatRoom) {
	Thread::checkSdkThread(getClassName());
	// The core's read notice of this very room (not of an equal one) counts as a read of ours.
	if (auto coreModel = CoreModel::instance())
		connect(coreModel.get(), &CoreModel::chatRoomRead, this,
		        [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::ChatRoom> &room) {
			        if (room == mMonitor) emit messagesRead();
		        });
}

ChatModel::~ChatModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	if (auto coreModel = CoreModel::instance()) disconnect(coreModel.get(), nullptr, this, nullptr);
}

// Requests.

void ChatModel::compose() {
	mMonitor->compose();
}

void ChatModel::markAsRead() {
	mMonitor->markAsRead();
	emit messagesRead();
}

void ChatModel::leave() {
	mMonitor->leave();
}

bool ChatModel::deleteChatRoom() {
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	if (core && core->deleteChatRoom(mMonitor)) return true;
	qWarning().noquote() << log().arg(QStringLiteral("The conversation could not be deleted"));
	return false;
}

bool ChatModel::deleteHistory() {
	if (mMonitor->deleteHistory()) {
		emit historyDeleted();
		return true;
	}
	qWarning().noquote() << log().arg(QStringLiteral("The history could not be deleted: the database kept it"));
	emit historyDeletionFailed();
	return false;
}

void ChatModel::deleteMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!message) return;
	if (!kestrova::deleteMessage(mMonitor, message)) {
		qWarning().noquote() << log().arg(QStringLiteral("A message could not be deleted"));
		return;
	}
	if (auto coreModel = CoreModel::instance()) emit coreModel->chatMessageDeleted(message);
}

void ChatModel::setMuted(bool muted) {
	mMonitor->setMuted(muted);
	emit mutedChanged(muted);
}

void ChatModel::enableEphemeral(bool enable) {
	mMonitor->enableEphemeral(enable);
	emit ephemeralEnableChanged(enable);
}

void ChatModel::setEphemeralLifetime(int time) {
	mMonitor->setEphemeralLifetime(time);
	emit ephemeralLifetimeChanged(time);
	enableEphemeral(time != 0);
}

void ChatModel::setSubject(const QString &subject) {
	mMonitor->setSubject(Utils::toSdkString(subject));
}

void ChatModel::setParticipantAddresses(const QStringList &addresses) {
	QSet<QString> wanted(addresses.begin(), addresses.end());
	bool success = true;
	for (const auto &participant : mMonitor->getParticipants()) {
		const auto address = participant ? participant->getAddress() : nullptr;
		const QString text = ToolModel::addressText(address);
		if (wanted.remove(text)) continue;
		mMonitor->removeParticipants({participant});
	}
	for (const auto &text : std::as_const(wanted)) {
		auto address = kestrova::Factory::get()->createAddress(Utils::toSdkString(text));
		if (!address) continue;
		success = mMonitor->addParticipants({address}) && success;
	}
	emit participantAddressesChanged(mMonitor, success);
}

std::shared_ptr<kestrova::Participant> ChatModel::participantAt(int index, const char *what) const {
	const auto participants = mMonitor->getParticipants();
	if (index < 0 || index >= int(participants.size())) {
		qWarning().noquote() << log().arg(QStringLiteral("%1: no participant at position %2 (of %3)")
		                                      .arg(QLatin1String(what))
		                                      .arg(index)
		                                      .arg(participants.size()));
		return nullptr;
	}
	return *std::next(participants.begin(), index);
}

void ChatModel::removeParticipantAtIndex(int index) {
	if (auto participant = participantAt(index, "removal")) mMonitor->removeParticipant(participant);
}

void ChatModel::toggleParticipantAdminStatusAtIndex(int index) {
	if (auto participant = participantAt(index, "admin status"))
		mMonitor->setParticipantAdminStatus(participant, !participant->isAdmin());
}

std::shared_ptr<kestrova::Participant> ChatModel::participantOf(const QString &address, const char *what) const {
	if (!address.isEmpty())
		for (const auto &participant : mMonitor->getParticipants())
			if (participant && ToolModel::addressText(participant->getAddress()) == address) return participant;
	qWarning().noquote() << log().arg(
	    QStringLiteral("%1: the participant is no longer in the room").arg(QLatin1String(what)));
	return nullptr;
}

void ChatModel::removeParticipant(const QString &address) {
	if (auto participant = participantOf(address, "removal")) mMonitor->removeParticipant(participant);
}

void ChatModel::toggleParticipantAdminStatus(const QString &address) {
	if (auto participant = participantOf(address, "admin status"))
		mMonitor->setParticipantAdminStatus(participant, !participant->isAdmin());
}

// Messages for sending.

ChatModel::MessageP ChatModel::createTextMessageFromText(const QString &text) {
	return mMonitor->createMessageFromUtf8(Utils::toSdkString(text));
}

ChatModel::MessageP ChatModel::createMessage(const QString &text,
                                             const QList<std::shared_ptr<ChatMessageContentModel>> &contents) {
	auto message = mMonitor->createEmptyMessage();
	if (!message) return message;
	for (const auto &content : contents)
		if (content) message->addFileContent(content->getContent());
	if (!text.isEmpty()) message->addUtf8TextContent(Utils::toSdkString(text));
	return message;
}

ChatModel::MessageP ChatModel::createForwardMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return mMonitor->createForwardMessage(message);
}

ChatModel::MessageP ChatModel::createReplyMessage(const std::shared_ptr<kestrova::ChatMessage> &message) {
	return mMonitor->createReplyMessage(message);
}

ChatModel::MessageP ChatModel::createVoiceRecordingMessage(const std::shared_ptr<kestrova::Recorder> &recorder) {
	return mMonitor->createVoiceRecordingMessage(recorder);
}

// History, search and files.

ChatModel::EventList ChatModel::getHistoryEvents() const {
	return mMonitor->getHistoryEvents(0);
}

std::list<ChatModel::MessageP> ChatModel::getChatMessageHistory() const {
	std::list<MessageP> messages;
	for (const auto &event : mMonitor->getHistory(0, ChatMessagesOnly))
		if (auto message = event->getChatMessage()) messages.push_back(message);
	return messages;
}

ChatModel::EventList ChatModel::getHistoryRangeEvents(int begin, int end) const {
	return mMonitor->getHistoryRangeEvents(begin, end);
}

ChatModel::EventList ChatModel::getHistoryRangeBetween(const std::shared_ptr<kestrova::EventLog> &first,
                                                       const std::shared_ptr<kestrova::EventLog> &last,
                                                       int filters) const {
	return mMonitor->getHistoryRangeBetween(first, last, unsigned(filters));
}

ChatModel::EventList ChatModel::getHistoryRangeNear(int before,
                                                    int after,
                                                    const std::shared_ptr<kestrova::EventLog> &event,
                                                    int filters) const {
	return mMonitor->getHistoryRangeNear(unsigned(before), unsigned(after), event, unsigned(filters));
}

int ChatModel::getHistoryEventsSize() const {
	return mMonitor->getHistoryEventsSize();
}

std::shared_ptr<kestrova::EventLog>
ChatModel::searchChatMessageByText(const QString &text,
                                   const std::shared_ptr<const kestrova::EventLog> &from,
                                   kestrova::SearchDirection direction) const {
	return mMonitor->searchChatMessageByText(Utils::toSdkString(text), from, direction);
}

std::list<std::shared_ptr<kestrova::Content>> ChatModel::getDocumentContents() const {
	return mMonitor->getDocumentContents();
}

std::list<std::shared_ptr<kestrova::Content>> ChatModel::getMediaContents() const {
	return mMonitor->getMediaContents();
}

// Room information.

QString ChatModel::getTitle() const {
	if (mMonitor->hasCapability(CapabilityBasic)) return ToolModel::getDisplayName(mMonitor->getPeerAddress());
	if (mMonitor->hasCapability(CapabilityOneToOne)) {
		const auto participants = mMonitor->getParticipants();
		if (participants.empty() || !participants.front()) return QString();
		return ToolModel::getDisplayName(participants.front()->getAddress());
	}
	if (mMonitor->hasCapability(CapabilityConference)) return Utils::fromSdkName(mMonitor->getSubject());
	return QString();
}

QString ChatModel::getIdentifier() const {
	return Utils::fromSdkString(mMonitor->getIdentifier());
}

QString ChatModel::getPeerAddress() const {
	return ToolModel::addressText(mMonitor->getPeerAddress());
}

ChatModel::MessageP ChatModel::getLastMessageInHistory() const {
	return mMonitor->getLastMessageInHistory();
}

QDateTime ChatModel::getLastUpdateTime() const {
	return QDateTime::fromSecsSinceEpoch(qint64(mMonitor->getLastUpdateTime()));
}

int ChatModel::getUnreadMessagesCount() const {
	return mMonitor->getUnreadMessagesCount();
}

kestrova::ChatRoom::State ChatModel::getState() const {
	return mMonitor->getState();
}

int ChatModel::getCapabilities() const {
	return mMonitor->getCapabilities();
}

bool ChatModel::hasCapability(int capability) const {
	return mMonitor->hasCapability(capability);
}

// Callbacks.

void ChatModel::onIsComposingReceived(const RoomP &chatRoom,
                                      const std::shared_ptr<const kestrova::Address> &remoteAddress,
                                      bool isComposing) {
	emit isComposingReceived(chatRoom, remoteAddress, isComposing);
}
void ChatModel::onMessageReceived(const RoomP &chatRoom, const MessageP &message) {
	emit messageReceived(chatRoom, message);
}
void ChatModel::onMessagesReceived(const RoomP &chatRoom, const std::list<MessageP> &chatMessages) {
	emit messagesReceived(chatRoom, chatMessages);
}
void ChatModel::onNewEvent(const RoomP &chatRoom, const EventP &eventLog) {
	emit newEvent(chatRoom, eventLog);
}
void ChatModel::onNewEvents(const RoomP &chatRoom, const EventList &eventLogs) {
	emit newEvents(chatRoom, eventLogs);
}
void ChatModel::onChatMessageReceived(const RoomP &chatRoom, const EventP &eventLog) {
	emit chatMessageReceived(chatRoom, eventLog);
}
void ChatModel::onChatMessagesReceived(const RoomP &chatRoom, const EventList &eventLogs) {
	emit chatMessagesReceived(chatRoom, eventLogs);
}
void ChatModel::onChatMessageSending(const RoomP &chatRoom, const EventP &eventLog) {
	emit chatMessageSending(chatRoom, eventLog);
}
void ChatModel::onChatMessageSent(const RoomP &chatRoom, const EventP &eventLog) {
	emit chatMessageSent(chatRoom, eventLog);
}
void ChatModel::onParticipantAdded(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantAdded(chatRoom, eventLog);
}
void ChatModel::onParticipantRemoved(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantRemoved(chatRoom, eventLog);
}
void ChatModel::onParticipantAdminStatusChanged(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantAdminStatusChanged(chatRoom, eventLog);
}
void ChatModel::onStateChanged(const RoomP &chatRoom, kestrova::ChatRoom::State newState) {
	emit stateChanged(chatRoom, newState);
}
void ChatModel::onSecurityEvent(const RoomP &chatRoom, const EventP &eventLog) {
	emit securityEvent(chatRoom, eventLog);
}
void ChatModel::onSubjectChanged(const RoomP &chatRoom, const EventP &eventLog) {
	emit subjectChanged(chatRoom, eventLog);
}
void ChatModel::onUndecryptableMessageReceived(const RoomP &chatRoom, const MessageP &message) {
	emit undecryptableMessageReceived(chatRoom, message);
}
void ChatModel::onParticipantDeviceAdded(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantDeviceAdded(chatRoom, eventLog);
}
void ChatModel::onParticipantDeviceRemoved(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantDeviceRemoved(chatRoom, eventLog);
}
void ChatModel::onParticipantDeviceStateChanged(const RoomP &chatRoom,
                                                const EventP &eventLog,
                                                kestrova::ParticipantDevice::State state) {
	emit participantDeviceStateChanged(chatRoom, eventLog, state);
}
void ChatModel::onParticipantDeviceMediaAvailabilityChanged(const RoomP &chatRoom, const EventP &eventLog) {
	emit participantDeviceMediaAvailabilityChanged(chatRoom, eventLog);
}
void ChatModel::onConferenceJoined(const RoomP &chatRoom, const EventP &eventLog) {
	emit conferenceJoined(chatRoom, eventLog);
}
void ChatModel::onConferenceLeft(const RoomP &chatRoom, const EventP &eventLog) {
	emit conferenceLeft(chatRoom, eventLog);
}
void ChatModel::onEphemeralEvent(const RoomP &chatRoom, const EventP &eventLog) {
	emit ephemeralEvent(chatRoom, eventLog);
}
void ChatModel::onEphemeralMessageTimerStarted(const RoomP &chatRoom, const EventP &eventLog) {
	emit ephemeralMessageTimerStarted(chatRoom, eventLog);
}
void ChatModel::onEphemeralMessageDeleted(const RoomP &chatRoom, const EventP &eventLog) {
	emit ephemeralMessageDeleted(chatRoom, eventLog);
}
void ChatModel::onConferenceAddressGeneration(const RoomP &chatRoom) {
	emit conferenceAddressGeneration(chatRoom);
}
void ChatModel::onParticipantRegistrationSubscriptionRequested(
    const RoomP &chatRoom,
    const std::shared_ptr<const kestrova::Address> &participantAddress) {
	emit participantRegistrationSubscriptionRequested(chatRoom, participantAddress);
}
void ChatModel::onParticipantRegistrationUnsubscriptionRequested(
    const RoomP &chatRoom,
    const std::shared_ptr<const kestrova::Address> &participantAddress) {
	emit participantRegistrationUnsubscriptionRequested(chatRoom, participantAddress);
}
void ChatModel::onChatMessageShouldBeStored(const RoomP &chatRoom, const MessageP &message) {
	emit chatMessageShouldBeStored(chatRoom, message);
}
void ChatModel::onChatMessageParticipantImdnStateChanged(
    const RoomP &chatRoom,
    const MessageP &message,
    const std::shared_ptr<const kestrova::ParticipantImdnState> &state) {
	emit chatMessageParticipantImdnStateChanged(chatRoom, message, state);
}
void ChatModel::onChatRoomRead(const RoomP &chatRoom) {
	emit chatRoomRead(chatRoom);
}
void ChatModel::onNewMessageReaction(const RoomP &,
                                     const MessageP &,
                                     const std::shared_ptr<const kestrova::ChatMessageReaction> &) {
}
