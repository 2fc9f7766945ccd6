// A chat message.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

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

	bool isOutgoing() const;
	std::string getUtf8Text() const;
	std::shared_ptr<ChatRoom> getChatRoom() const;
	// Who wrote it (this side for an outgoing message) and whom it was for.
	std::shared_ptr<const Address> getFromAddress() const;
	std::shared_ptr<const Address> getToAddress() const;
	// An outgoing message is read; a received one until its room is read.
	bool isRead() const;
	// The first content that is a file (here or still on the service), or null.
	std::shared_ptr<Content> getFileTransferInformation() const;
	// Whether a content is a meeting invitation (an iCalendar).
	bool hasConferenceInvitationContent() const;

	// Unique in the database; set when the message is made.
	std::string getMessageId() const;
	State getState() const;
	// Seconds since the epoch at which it was sent or received.
	int64_t getTime() const;
	// Contents in the order they were added.
	std::list<std::shared_ptr<Content>> getContents() const;
	void addUtf8TextContent(const std::string &text);
	void addFileContent(const std::shared_ptr<Content> &content);
	void addContent(const std::shared_ptr<Content> &content);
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
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
