// A chat room.
#pragma once
#include <memory>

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

	class Private;
	explicit ChatRoom(std::unique_ptr<Private> d);
	~ChatRoom();

	std::shared_ptr<const Address> getPeerAddress() const;
	std::shared_ptr<Core> getCore() const;
	int getUnreadMessagesCount() const;
	// Every message is read: the core hears of it (onChatRoomRead) from iterate.
	void markAsRead();
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
