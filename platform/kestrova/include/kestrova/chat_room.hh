// A chat room.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "kestrova/conference.hh"
#include "kestrova/types.hh"

namespace kestrova {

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

	class Private;
	explicit ChatRoom(std::unique_ptr<Private> d);
	~ChatRoom();

	std::shared_ptr<const Address> getPeerAddress() const;
	std::shared_ptr<Core> getCore() const;
	int getUnreadMessagesCount() const;
	// Every message is read: the core hears of it (onChatRoomRead) from iterate.
	void markAsRead();

	// What the room was created with; kept across restarts.
	std::string getIdentifier() const;
	State getState() const;
	std::shared_ptr<const Address> getLocalAddress() const;
	std::shared_ptr<Account> getAccount() const;
	std::string getSubject() const;
	void setSubject(const std::string &subject);
	Backend getBackend() const;
	Conference::SecurityLevel getSecurityLevel() const;
	bool isGroup() const;
	long getEphemeralLifetime() const;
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
	// The events of those messages, in the same order; the same object for a message each time.
	std::list<std::shared_ptr<EventLog>> getHistoryEvents(int nbEvents = 0) const;
	int getHistorySize() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
