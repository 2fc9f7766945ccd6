// The conversations of the network's accounts, on the core's thread: what a room sends (its messages, this side
// writing, what it read) handed to the loop thread, and what comes back applied to the rooms: answers, messages
// of peers (a room of their own for each address), their writing, their delivery and display notifications.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../private.hh"
#include "events.hh"
#include "services.hh"

namespace kestrova::detail::net {

// The user messages of messages that could not go.
namespace text {
inline constexpr const char *NotConnected = "The account is not connected to its server";
inline constexpr const char *TextOnly = "Only text messages go to this address";
inline constexpr const char *Unreachable = "The server could not be reached";
inline constexpr const char *TooLong = "The message is too long";
inline constexpr const char *NotReceived = "The recipient's device did not take the message";
} // namespace text

class Conversations {
public:
	Conversations(Core::Private &core, NetworkAccounts &accounts);

	void send(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message);
	void compose(const std::shared_ptr<ChatRoom> &room);
	void read(const std::shared_ptr<ChatRoom> &room, const std::vector<std::shared_ptr<ChatMessage>> &messages);

	void apply(const MessageAnswered &answer);
	void apply(const MessageArrived &arrived);
	void apply(const ComposingArrived &composing);
	void apply(const ComposingRefused &refused);
	void apply(const NotificationArrived &notification);

private:
	// This side writing in a room: when it last typed, when it last said so, and whether it still does.
	struct Typing {
		int64_t typedMs = 0, toldMs = 0;
		bool active = false;
		bool idleCheck = false;
	};
	// A peer writing in a room, as last told.
	struct PeerTyping {
		uint64_t generation = 0;
		bool shown = false;
	};
	std::shared_ptr<ChatRoom> roomWith(const Account &account, const std::shared_ptr<Address> &peer, bool create);
	std::shared_ptr<Address> peerOf(const std::string &uri) const;
	void checkIdle(const std::weak_ptr<ChatRoom> &room, int64_t dueMs);
	void showPeerTyping(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<const Address> &peer, bool active);

	Core::Private &mCore;
	NetworkAccounts &mAccounts;
	std::shared_ptr<bool> mAlive = std::make_shared<bool>(true); // what the core's timers hold of this side
	std::map<std::string, std::weak_ptr<ChatMessage>> mSending;  // by message id
	std::map<std::string, Typing> mTyping;                       // by room id
	std::map<std::string, PeerTyping> mPeerTyping;               // by room id
	std::set<std::pair<uint64_t, std::string>> mNoComposing;     // the peers (account, URI) that refuse it
};

} // namespace kestrova::detail::net
