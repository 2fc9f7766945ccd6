#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <kestrova/chat_message.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/event_log.hh>
#include <kestrova/recorder.hh>
#include <list>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

class ChatMessageContentModel;

// One chat room on the SDK thread: carries out every request on the room and re-emits its callbacks as signals.
// It keeps no state of its own: each value is read from the room when asked for. Its owner registers it on the
// room with setSelf; it stays registered (and alive) until removeListener reaches it.
class ChatModel : public Listener<kestrova::ChatRoom, kestrova::ChatRoomListener>,
                  public kestrova::ChatRoomListener,
                  public AbstractObject {
	Q_OBJECT
public:
	using RoomP = std::shared_ptr<kestrova::ChatRoom>;
	using EventP = std::shared_ptr<const kestrova::EventLog>;
	using MessageP = std::shared_ptr<kestrova::ChatMessage>;
	using EventList = std::list<std::shared_ptr<kestrova::EventLog>>;

	// The room must not be null.
	explicit ChatModel(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	~ChatModel() override;

	// Requests.
	void compose();
	void markAsRead();
	void leave();
	// False, with a warning, while the room stays (the database kept it).
	bool deleteChatRoom();
	// historyDeleted once the database dropped it; historyDeletionFailed (and a warning) when it kept it. True when
	// the history is gone.
	bool deleteHistory();
	void deleteMessage(const std::shared_ptr<kestrova::ChatMessage> &message);
	void setMuted(bool muted);
	void enableEphemeral(bool enable);
	// A lifetime of 0 switches ephemeral messages off, any other on.
	void setEphemeralLifetime(int time);
	void setSubject(const QString &subject);
	// Brings the participants to this set of URI-only addresses (compared as texts) by single removals and
	// additions; participantAddressesChanged tells whether every addition was accepted.
	void setParticipantAddresses(const QStringList &addresses);
	// A position outside the participants touches nothing.
	void removeParticipantAtIndex(int index);
	void toggleParticipantAdminStatusAtIndex(int index);
	// The participant at that URI-only address; nothing when nobody in the room has it (any more).
	void removeParticipant(const QString &address);
	void toggleParticipantAdminStatus(const QString &address);

	// Messages for sending; none is sent. Null when the SDK makes none.
	MessageP createTextMessageFromText(const QString &text);
	// The files in order, then the text (when not empty).
	MessageP createMessage(const QString &text, const QList<std::shared_ptr<ChatMessageContentModel>> &contents);
	MessageP createForwardMessage(const std::shared_ptr<kestrova::ChatMessage> &message);
	MessageP createReplyMessage(const std::shared_ptr<kestrova::ChatMessage> &message);
	MessageP createVoiceRecordingMessage(const std::shared_ptr<kestrova::Recorder> &recorder);

	// History, search and files, in the SDK's order (oldest first).
	EventList getHistoryEvents() const;
	std::list<MessageP> getChatMessageHistory() const;
	EventList getHistoryRangeEvents(int begin, int end) const;
	EventList getHistoryRangeBetween(const std::shared_ptr<kestrova::EventLog> &first,
	                                 const std::shared_ptr<kestrova::EventLog> &last,
	                                 int filters) const;
	EventList
	getHistoryRangeNear(int before, int after, const std::shared_ptr<kestrova::EventLog> &event, int filters) const;
	int getHistoryEventsSize() const;
	std::shared_ptr<kestrova::EventLog> searchChatMessageByText(const QString &text,
	                                                            const std::shared_ptr<const kestrova::EventLog> &from,
	                                                            kestrova::SearchDirection direction) const;
	std::list<std::shared_ptr<kestrova::Content>> getDocumentContents() const;
	std::list<std::shared_ptr<kestrova::Content>> getMediaContents() const;

	// Room information.
	QString getTitle() const;
	QString getIdentifier() const;
	// Empty for a room without a peer address.
	QString getPeerAddress() const;
	MessageP getLastMessageInHistory() const;
	QDateTime getLastUpdateTime() const;
	int getUnreadMessagesCount() const;
	kestrova::ChatRoom::State getState() const;
	int getCapabilities() const;
	bool hasCapability(int capability) const;

	// kestrova::ChatRoomListener: each re-emitted as the signal of the same name.
	void onIsComposingReceived(const RoomP &chatRoom,
	                           const std::shared_ptr<const kestrova::Address> &remoteAddress,
	                           bool isComposing) override;
	void onMessageReceived(const RoomP &chatRoom, const MessageP &message) override;
	void onMessagesReceived(const RoomP &chatRoom, const std::list<MessageP> &chatMessages) override;
	void onNewEvent(const RoomP &chatRoom, const EventP &eventLog) override;
	void onNewEvents(const RoomP &chatRoom, const EventList &eventLogs) override;
	void onChatMessageReceived(const RoomP &chatRoom, const EventP &eventLog) override;
	void onChatMessagesReceived(const RoomP &chatRoom, const EventList &eventLogs) override;
	void onChatMessageSending(const RoomP &chatRoom, const EventP &eventLog) override;
	void onChatMessageSent(const RoomP &chatRoom, const EventP &eventLog) override;
	void onParticipantAdded(const RoomP &chatRoom, const EventP &eventLog) override;
	void onParticipantRemoved(const RoomP &chatRoom, const EventP &eventLog) override;
	void onParticipantAdminStatusChanged(const RoomP &chatRoom, const EventP &eventLog) override;
	void onStateChanged(const RoomP &chatRoom, kestrova::ChatRoom::State newState) override;
	void onSecurityEvent(const RoomP &chatRoom, const EventP &eventLog) override;
	void onSubjectChanged(const RoomP &chatRoom, const EventP &eventLog) override;
	void onUndecryptableMessageReceived(const RoomP &chatRoom, const MessageP &message) override;
	void onParticipantDeviceAdded(const RoomP &chatRoom, const EventP &eventLog) override;
	void onParticipantDeviceRemoved(const RoomP &chatRoom, const EventP &eventLog) override;
	void onParticipantDeviceStateChanged(const RoomP &chatRoom,
	                                     const EventP &eventLog,
	                                     kestrova::ParticipantDevice::State state) override;
	void onParticipantDeviceMediaAvailabilityChanged(const RoomP &chatRoom, const EventP &eventLog) override;
	void onConferenceJoined(const RoomP &chatRoom, const EventP &eventLog) override;
	void onConferenceLeft(const RoomP &chatRoom, const EventP &eventLog) override;
	void onEphemeralEvent(const RoomP &chatRoom, const EventP &eventLog) override;
	void onEphemeralMessageTimerStarted(const RoomP &chatRoom, const EventP &eventLog) override;
	void onEphemeralMessageDeleted(const RoomP &chatRoom, const EventP &eventLog) override;
	void onConferenceAddressGeneration(const RoomP &chatRoom) override;
	void onParticipantRegistrationSubscriptionRequested(
	    const RoomP &chatRoom,
	    const std::shared_ptr<const kestrova::Address> &participantAddress) override;
	void onParticipantRegistrationUnsubscriptionRequested(
	    const RoomP &chatRoom,
	    const std::shared_ptr<const kestrova::Address> &participantAddress) override;
	void onChatMessageShouldBeStored(const RoomP &chatRoom, const MessageP &message) override;
	void onChatMessageParticipantImdnStateChanged(
	    const RoomP &chatRoom,
	    const MessageP &message,
	    const std::shared_ptr<const kestrova::ParticipantImdnState> &state) override;
	void onChatRoomRead(const RoomP &chatRoom) override;
	// Reactions reach the views through the message's own model: nothing is re-emitted here.
	void onNewMessageReaction(const RoomP &chatRoom,
	                          const MessageP &message,
	                          const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction) override;

signals:
	void historyDeleted();
	void historyDeletionFailed();
	void messagesRead();
	void mutedChanged(bool muted);
	void ephemeralEnableChanged(bool enable);
	void ephemeralLifetimeChanged(int time);
	void participantAddressesChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom, bool success);

	void isComposingReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                         const std::shared_ptr<const kestrova::Address> &remoteAddress,
	                         bool isComposing);
	void messageReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                     const std::shared_ptr<kestrova::ChatMessage> &message);
	void messagesReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                      const std::list<std::shared_ptr<kestrova::ChatMessage>> &chatMessages);
	void newEvent(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	              const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void newEvents(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	               const std::list<std::shared_ptr<kestrova::EventLog>> &eventLogs);
	void chatMessageReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                         const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void chatMessagesReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                          const std::list<std::shared_ptr<kestrova::EventLog>> &eventLogs);
	void chatMessageSending(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                        const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void chatMessageSent(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                     const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void participantAdded(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                      const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void participantRemoved(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                        const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void participantAdminStatusChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                   const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void stateChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom, kestrova::ChatRoom::State newState);
	void securityEvent(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                   const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void subjectChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                    const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void undecryptableMessageReceived(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                  const std::shared_ptr<kestrova::ChatMessage> &message);
	void participantDeviceAdded(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                            const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void participantDeviceRemoved(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                              const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void participantDeviceStateChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                   const std::shared_ptr<const kestrova::EventLog> &eventLog,
	                                   kestrova::ParticipantDevice::State state);
	void participantDeviceMediaAvailabilityChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                               const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void conferenceJoined(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                      const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void conferenceLeft(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                    const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void ephemeralEvent(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                    const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void ephemeralMessageTimerStarted(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                  const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void ephemeralMessageDeleted(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                             const std::shared_ptr<const kestrova::EventLog> &eventLog);
	void conferenceAddressGeneration(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	void
	participantRegistrationSubscriptionRequested(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                             const std::shared_ptr<const kestrova::Address> &participantAddress);
	void
	participantRegistrationUnsubscriptionRequested(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                               const std::shared_ptr<const kestrova::Address> &participantAddress);
	void chatMessageShouldBeStored(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                               const std::shared_ptr<kestrova::ChatMessage> &message);
	void chatMessageParticipantImdnStateChanged(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                                            const std::shared_ptr<kestrova::ChatMessage> &message,
	                                            const std::shared_ptr<const kestrova::ParticipantImdnState> &state);
	void chatRoomRead(const std::shared_ptr<kestrova::ChatRoom> &chatRoom);
	// Declared for the views' reactions; nothing emits it.
	void newMessageReaction(const std::shared_ptr<kestrova::ChatRoom> &chatRoom,
	                        const std::shared_ptr<kestrova::ChatMessage> &message,
	                        const std::shared_ptr<const kestrova::ChatMessageReaction> &reaction);

private:
	// The participant at that position, or null (logged) outside the list.
	std::shared_ptr<kestrova::Participant> participantAt(int index, const char *what) const;
	std::shared_ptr<kestrova::Participant> participantOf(const QString &address, const char *what) const;
	DECLARE_ABSTRACT_OBJECT
};
