// A chat room.
#pragma once
#include <ctime>
#include <list>
#include <memory>
#include <string>

#include "kestrova/conference.hh"
#include "kestrova/participant_device.hh"
#include "kestrova/types.hh"

namespace kestrova {

class ChatRoomListener;
class ParticipantImdnState;

// Which way a history search goes from its starting event: towards older events, or newer ones.
enum class SearchDirection {
	Up = 0,
	Down = 1,
};

class ChatRoom : public std::enable_shared_from_this<ChatRoom> {
public:
	enum class State {
		None = 0,
		Instantiated = 1,
		CreationPending = 2,
		Created = 3,
		CreationFailed = 4,
		TerminationPending = 5,
		Terminated = 6,
		TerminationFailed = 7,
		Deleted = 8,
	};

	// Where the room lives: between the two parties only, or on the service's conference server (needed for
	// groups and for end-to-end encryption).
	enum class Backend {
		Basic = 1,
		ConferenceServer = 2,
	};

	// Bits of what the room is, asked with hasCapability.
	enum class Capabilities {
		None = 0,
		Basic = 1 << 0,      // between the two parties only
		Conference = 1 << 2, // on the conference server
		OneToOne = 1 << 5,   // one other party
		Encrypted = 1 << 6,  // end-to-end encrypted
	};

	// Bits of a history request's filter mask; 0 asks for every kind.
	enum class HistoryFilter {
		None = 0,
		Call = 1 << 0,        // calls with the peer
		ChatMessage = 1 << 1, // messages
		Info = 1 << 4,        // notices: creation, leaving, participants, admins, subject, ephemeral, security
	};

	class Private;
	explicit ChatRoom(std::unique_ptr<Private> d);
	~ChatRoom();

	std::shared_ptr<const Address> getPeerAddress() const;
	std::shared_ptr<Core> getCore() const;
	int getUnreadMessagesCount() const;
	// Every message is read: the core and the room's listeners hear of it (onChatRoomRead) from iterate.
	void markAsRead();

	// Callbacks come from Core::iterate, to the listeners registered when they are delivered.
	void addListener(const std::shared_ptr<ChatRoomListener> &listener);
	void removeListener(const std::shared_ptr<ChatRoomListener> &listener);

	// Tells the others that this side writes; it stops by itself when no message follows.
	void compose();
	// Leaves a group: the room ends (Terminated) and stays in the history, read only. Nothing for other rooms.
	void leave();
	// Messages and notices go from the database, then from the room; false when the database kept them (the
	// room then keeps them too).
	bool deleteHistory();
	void setMuted(bool muted);
	bool ephemeralEnabled() const;
	// New messages are ephemeral (with the lifetime) or no longer; the room's listeners hear onEphemeralEvent.
	void enableEphemeral(bool enable);
	void setEphemeralLifetime(long seconds);
	// One addition; false when the service refuses it (or it is no group). The listeners hear onParticipantAdded.
	bool addParticipant(const std::shared_ptr<Address> &address);
	// True when every addition was accepted.
	bool addParticipants(const std::list<std::shared_ptr<Address>> &addresses);
	void removeParticipant(const std::shared_ptr<Participant> &participant);
	void removeParticipants(const std::list<std::shared_ptr<Participant>> &participants);
	void setParticipantAdminStatus(const std::shared_ptr<Participant> &participant, bool admin);
	// The newest message of the history; null when it holds none.
	std::shared_ptr<ChatMessage> getLastMessageInHistory() const;
	// Seconds since the epoch of the newest event, or of the room's creation.
	time_t getLastUpdateTime() const;
	// No message can be sent: the room ended, or this side is no longer in it.
	bool isReadOnly() const;

	// What the room was created with; kept across restarts.
	std::string getIdentifier() const;
	State getState() const;
	std::shared_ptr<const Address> getLocalAddress() const;
	std::shared_ptr<Account> getAccount() const;
	// The meeting whose conference the room was made for; null for a room of no conference.
	std::shared_ptr<ConferenceInfo> getConferenceInfo() const;
	// Only text goes through the room: a conversation of an account of another SIP server, which standard SIP
	// carries without the service's chat server (no files, voice messages, reactions, ephemeral messages).
	bool carriesTextOnly() const;
	std::string getSubject() const;
	void setSubject(const std::string &subject);
	Backend getBackend() const;
	Conference::SecurityLevel getSecurityLevel() const;
	bool isGroup() const;
	// True when the room has every bit of the mask (Capabilities, as numbers).
	bool hasCapability(int mask) const;
	// Every bit the room has.
	int getCapabilities() const;
	long getEphemeralLifetime() const;
	// The user silenced the room's notifications.
	bool getMuted() const;
	// The others in the room, in the order they were added.
	std::list<std::shared_ptr<Participant>> getParticipants() const;
	// This side in the room (its local address); the same object each time; null without a local address.
	std::shared_ptr<Participant> getMe() const;

	// New outgoing messages of this room; none is sent (nor stored) before ChatMessage::send.
	std::shared_ptr<ChatMessage> createEmptyMessage();
	std::shared_ptr<ChatMessage> createMessageFromUtf8(const std::string &text);
	// The contents of the message, marked as forwarded; null for a null message.
	std::shared_ptr<ChatMessage> createForwardMessage(const std::shared_ptr<ChatMessage> &message);
	// An empty message answering the given one; null for a null message or one never sent nor received.
	std::shared_ptr<ChatMessage> createReplyMessage(const std::shared_ptr<ChatMessage> &message);
	// One voice-recording content made of the recorder's closed file; null when it holds no recording.
	std::shared_ptr<ChatMessage> createVoiceRecordingMessage(const std::shared_ptr<Recorder> &recorder);
	// Removes a message of this room from its database and then its history (a running download of it ends); a
	// message not yet sent can then no longer be. False when the message belongs to another room or the database
	// kept it: it then stays in the room, as the next start would show it.
	bool deleteMessage(const std::shared_ptr<ChatMessage> &message);
	// Sent and received messages, oldest first; the last nbMessages when it is above 0.
	std::list<std::shared_ptr<ChatMessage>> getHistory(int nbMessages = 0) const;
	// The history's events of the kinds of the mask (HistoryFilter bits, 0: all), oldest first; the last
	// nbEvents when it is above 0.
	std::list<std::shared_ptr<EventLog>> getHistory(int nbEvents, unsigned filters) const;
	// Every event (messages, notices, calls with the peer), oldest first; the last nbEvents when above 0. An
	// event is the same object each time it is given.
	std::list<std::shared_ptr<EventLog>> getHistoryEvents(int nbEvents = 0) const;
	// Events counted from the newest (0) up to end (not included), given oldest first.
	std::list<std::shared_ptr<EventLog>> getHistoryRangeEvents(int begin, int end) const;
	// Events of the mask after first and before last (a null end: the history's end).
	std::list<std::shared_ptr<EventLog>> getHistoryRangeBetween(const std::shared_ptr<EventLog> &first,
	                                                            const std::shared_ptr<EventLog> &last,
	                                                            unsigned filters) const;
	// Up to before events of the mask older than the event, the event, then up to after newer ones.
	std::list<std::shared_ptr<EventLog>> getHistoryRangeNear(unsigned before,
	                                                         unsigned after,
	                                                         const std::shared_ptr<EventLog> &event,
	                                                         unsigned filters) const;
	int getHistoryEventsSize() const;
	int getHistorySize() const;
	// The first message from the event (not included; from the newest or oldest end when null) whose text holds
	// the text, letter case aside; null when none.
	std::shared_ptr<EventLog> searchChatMessageByText(const std::string &text,
	                                                  const std::shared_ptr<const EventLog> &from,
	                                                  SearchDirection direction) const;
	// The file contents of the history, oldest message first, each message's in its order (parts of a multipart
	// content in theirs): pictures and videos, and the others (voice recordings among them).
	std::list<std::shared_ptr<Content>> getMediaContents() const;
	std::list<std::shared_ptr<Content>> getDocumentContents() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// One operation per callback of a room, empty by default; the room comes first.
class ChatRoomListener {
public:
	using RoomP = std::shared_ptr<ChatRoom>;
	using EventP = std::shared_ptr<const EventLog>;
	using MessageP = std::shared_ptr<ChatMessage>;
	virtual ~ChatRoomListener() = default;
	virtual void onIsComposingReceived(const RoomP &, const std::shared_ptr<const Address> &, bool) {
	}
	virtual void onMessageReceived(const RoomP &, const MessageP &) {
	}
	virtual void onMessagesReceived(const RoomP &, const std::list<MessageP> &) {
	}
	virtual void onNewEvent(const RoomP &, const EventP &) {
	}
	virtual void onNewEvents(const RoomP &, const std::list<std::shared_ptr<EventLog>> &) {
	}
	virtual void onChatMessageReceived(const RoomP &, const EventP &) {
	}
	virtual void onChatMessagesReceived(const RoomP &, const std::list<std::shared_ptr<EventLog>> &) {
	}
	virtual void onChatMessageSending(const RoomP &, const EventP &) {
	}
	virtual void onChatMessageSent(const RoomP &, const EventP &) {
	}
	virtual void onParticipantAdded(const RoomP &, const EventP &) {
	}
	virtual void onParticipantRemoved(const RoomP &, const EventP &) {
	}
	virtual void onParticipantAdminStatusChanged(const RoomP &, const EventP &) {
	}
	virtual void onStateChanged(const RoomP &, ChatRoom::State) {
	}
	virtual void onSecurityEvent(const RoomP &, const EventP &) {
	}
	virtual void onSubjectChanged(const RoomP &, const EventP &) {
	}
	virtual void onUndecryptableMessageReceived(const RoomP &, const MessageP &) {
	}
	virtual void onParticipantDeviceAdded(const RoomP &, const EventP &) {
	}
	virtual void onParticipantDeviceRemoved(const RoomP &, const EventP &) {
	}
	virtual void onParticipantDeviceStateChanged(const RoomP &, const EventP &, ParticipantDevice::State) {
	}
	virtual void onParticipantDeviceMediaAvailabilityChanged(const RoomP &, const EventP &) {
	}
	virtual void onConferenceJoined(const RoomP &, const EventP &) {
	}
	virtual void onConferenceLeft(const RoomP &, const EventP &) {
	}
	virtual void onEphemeralEvent(const RoomP &, const EventP &) {
	}
	virtual void onEphemeralMessageTimerStarted(const RoomP &, const EventP &) {
	}
	virtual void onEphemeralMessageDeleted(const RoomP &, const EventP &) {
	}
	virtual void onConferenceAddressGeneration(const RoomP &) {
	}
	virtual void onParticipantRegistrationSubscriptionRequested(const RoomP &, const std::shared_ptr<const Address> &) {
	}
	virtual void onParticipantRegistrationUnsubscriptionRequested(const RoomP &,
	                                                              const std::shared_ptr<const Address> &) {
	}
	virtual void onChatMessageShouldBeStored(const RoomP &, const MessageP &) {
	}
	virtual void onChatMessageParticipantImdnStateChanged(const RoomP &,
	                                                      const MessageP &,
	                                                      const std::shared_ptr<const ParticipantImdnState> &) {
	}
	virtual void onChatRoomRead(const RoomP &) {
	}
	virtual void
	onNewMessageReaction(const RoomP &, const MessageP &, const std::shared_ptr<const ChatMessageReaction> &) {
	}
};

} // namespace kestrova
