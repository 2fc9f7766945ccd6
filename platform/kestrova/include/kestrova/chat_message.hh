// A chat message, its reactions, its delivery states per participant and its listener.
#pragma once
#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kestrova/types.hh"

namespace kestrova {

class ChatMessageListener;
class EventLog;
class ParticipantImdnState;

// Bytes of a file transfer step.
class Buffer {
public:
	Buffer() = default;
	explicit Buffer(std::string data) : mData(std::move(data)) {
	}
	const uint8_t *getContent() const {
		return reinterpret_cast<const uint8_t *>(mData.data());
	}
	size_t getSize() const {
		return mData.size();
	}
	const std::string &getStringContent() const {
		return mData;
	}

private:
	std::string mData;
};

class ChatMessage : public std::enable_shared_from_this<ChatMessage> {
public:
	enum class State {
		Idle = 0,
		InProgress = 1,
		Delivered = 2,
		NotDelivered = 3,
		FileTransferError = 4,
		FileTransferDone = 5,
		DeliveredToUser = 6,
		Displayed = 7,
		FileTransferInProgress = 8,
		PendingDelivery = 9,
		FileTransferCancelling = 10,
	};

	class Private;
	explicit ChatMessage(std::unique_ptr<Private> d);
	~ChatMessage();

	// Callbacks come from Core::iterate, to the listeners registered when they are delivered.
	void addListener(const std::shared_ptr<ChatMessageListener> &listener);
	void removeListener(const std::shared_ptr<ChatMessageListener> &listener);

	bool isOutgoing() const;
	std::string getUtf8Text() const;
	std::shared_ptr<ChatRoom> getChatRoom() const;
	// Who wrote it (this side for an outgoing message), to whom (the other side), and the room's peer.
	std::shared_ptr<const Address> getFromAddress() const;
	std::shared_ptr<const Address> getToAddress() const;
	std::shared_ptr<const Address> getPeerAddress() const;

	// Unique in the database; set when the message is made.
	std::string getMessageId() const;
	State getState() const;
	// Why a message sent is NotDelivered, as the network said it (SIP status and phrase, or no answer); else why
	// the last transfer of the message failed (its phrase, in English); else null.
	std::shared_ptr<const ErrorInfo> getErrorInfo() const;
	// Seconds since the epoch at which it was sent or received.
	int64_t getTime() const;
	// Contents in the order they were added.
	std::list<std::shared_ptr<Content>> getContents() const;
	void addUtf8TextContent(const std::string &text);
	void addFileContent(const std::shared_ptr<Content> &content);
	void addContent(const std::shared_ptr<Content> &content);
	// The first content that is a file on the service (downloadable), or null.
	std::shared_ptr<Content> getFileTransferInformation() const;
	// Whether a content is a meeting invitation (iCalendar), in a multipart content too.
	bool hasConferenceInvitationContent() const;
	bool isForward() const;
	// Who wrote the forwarded message first.
	std::string getForwardInfo() const;
	bool isReply() const;
	std::string getReplyMessageId() const;
	// The message answered, when the room still has it.
	std::shared_ptr<ChatMessage> getReplyMessage() const;
	// Stores the message in the room's history and delivers it (InProgress, then Delivered from iterate). A
	// message is Delivered only once the database holds it: one that cannot be kept ends NotDelivered. An empty
	// message is refused (NotDelivered); a NotDelivered one is sent again; one sent otherwise is left as it is.
	void send();

	// An outgoing message is read; a received one once marked. Marking a received message makes it Displayed,
	// counts it off the room's unread messages and starts its ephemeral countdown.
	bool isRead() const;
	void markAsRead();

	// A reaction of the user, to send: it replaces the user's own one; an empty body withdraws it.
	std::shared_ptr<ChatMessageReaction> createReaction(const std::string &body);
	// One per sender, in the order they came.
	std::list<std::shared_ptr<const ChatMessageReaction>> getReactions() const;
	// Null when the user has not reacted.
	std::shared_ptr<const ChatMessageReaction> getOwnReaction() const;

	// The room's participants whose delivery state is that one (outgoing messages), in the room's order.
	std::list<std::shared_ptr<ParticipantImdnState>> getParticipantsByImdnState(State state) const;

	// A message of a room with an ephemeral lifetime lives that many seconds once read (by the peer for an
	// outgoing one). The expire time (seconds since the epoch) is 0 until the countdown starts; at expiry the
	// message leaves its room and the database, and the listeners hear onEphemeralMessageDeleted.
	bool isEphemeral() const;
	long getEphemeralLifetime() const;
	time_t getEphemeralExpireTime() const;

	// Fetches a content that is a file on the service (Content::isFileTransfer) into the content's file path,
	// which the caller sets first: the file is made there, for its owner alone, only if nothing (file or link)
	// is there when the transfer ends; it never holds part of the file. The transfer runs in steps from iterate
	// (FileTransferInProgress, progress, then FileTransferDone and onFileTransferTerminated, or
	// FileTransferError). False, and nothing started, for a content of another message, one not on the
	// service, without a path, or while a transfer of the message runs or one of the core writes that path.
	bool downloadContent(const std::shared_ptr<Content> &content);
	// Stops the message's running transfer: nothing is left of it, the content keeps its former path, and the
	// message goes back to its state before the transfer (through FileTransferCancelling).
	void cancelFileTransfer();

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// One reaction to a message: an emoji from one sender.
class ChatMessageReaction : public std::enable_shared_from_this<ChatMessageReaction> {
public:
	ChatMessageReaction(std::weak_ptr<ChatMessage> message, std::string body, std::shared_ptr<const Address> from)
	    : mMessage(std::move(message)), mBody(std::move(body)), mFrom(std::move(from)) {
	}
	const std::string &getBody() const {
		return mBody;
	}
	std::shared_ptr<const Address> getFromAddress() const {
		return mFrom;
	}
	// Sends the user's reaction (one made by ChatMessage::createReaction): the message's listeners and the
	// core's hear onNewMessageReaction, or onReactionRemoved for an empty body, from iterate.
	void send();

private:
	std::weak_ptr<ChatMessage> mMessage;
	std::string mBody;
	std::shared_ptr<const Address> mFrom;
};

// Where a message stands for one participant of its room.
class ParticipantImdnState {
public:
	ParticipantImdnState(std::shared_ptr<const Participant> participant, ChatMessage::State state, time_t time)
	    : mParticipant(std::move(participant)), mState(state), mTime(time) {
	}
	std::shared_ptr<const Participant> getParticipant() const {
		return mParticipant;
	}
	ChatMessage::State getState() const {
		return mState;
	}
	// Seconds since the epoch.
	time_t getStateChangeTime() const {
		return mTime;
	}

private:
	std::shared_ptr<const Participant> mParticipant;
	ChatMessage::State mState;
	time_t mTime;
};

// One operation per callback of a message, empty by default; the message comes first.
class ChatMessageListener {
public:
	using MessageP = std::shared_ptr<ChatMessage>;
	virtual ~ChatMessageListener() = default;

	virtual void onMsgStateChanged(const MessageP &, ChatMessage::State) {
	}
	virtual void onNewMessageReaction(const MessageP &, const std::shared_ptr<const ChatMessageReaction> &) {
	}
	virtual void onReactionRemoved(const MessageP &, const std::shared_ptr<const Address> &) {
	}
	virtual void onFileTransferTerminated(const MessageP &, const std::shared_ptr<Content> &) {
	}
	// A step of a download: the bytes received.
	virtual void
	onFileTransferRecv(const MessageP &, const std::shared_ptr<Content> &, const std::shared_ptr<const Buffer> &) {
	}
	// The data to send from offset (size bytes) of a content without a file; null: the layer reads the file.
	virtual std::shared_ptr<Buffer>
	onFileTransferSend(const MessageP &, const std::shared_ptr<Content> &, size_t, size_t) {
		return nullptr;
	}
	virtual void onFileTransferSendChunk(const MessageP &,
	                                     const std::shared_ptr<Content> &,
	                                     size_t,
	                                     size_t,
	                                     const std::shared_ptr<Buffer> &) {
	}
	// Bytes transferred so far, of total.
	virtual void onFileTransferProgressIndication(const MessageP &, const std::shared_ptr<Content> &, size_t, size_t) {
	}
	virtual void onParticipantImdnStateChanged(const MessageP &, const std::shared_ptr<const ParticipantImdnState> &) {
	}
	virtual void onEphemeralMessageTimerStarted(const MessageP &) {
	}
	virtual void onEphemeralMessageDeleted(const MessageP &) {
	}
};

} // namespace kestrova
