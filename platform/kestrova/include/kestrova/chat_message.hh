// A chat message.
#pragma once
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class ChatMessage {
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
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
