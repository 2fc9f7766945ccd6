// A chat message. The rest of the class comes with the chat message entity.
#pragma once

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
};

} // namespace kestrova
