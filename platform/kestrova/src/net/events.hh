// What the accounts' exchanges beside registration (messages, presence) hand back to the core's thread: plain
// copies, taken from iterate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "im_text.hh"
#include "mwi.hh"
#include "pidf.hh"

namespace kestrova::detail::net {

// The final answer to a message sent, or why none came (err, with status 0).
struct MessageAnswered {
	uint64_t account = 0;
	std::string id;
	uint16_t status = 0;
	std::string phrase;
	int err = 0;
	bool cpim = false; // it went wrapped in the end (the peer asked for that)
};

// A message of a peer, its text made plain already.
struct MessageArrived {
	uint64_t account = 0;
	std::string from; // the sender's address (its URI)
	std::string text;
	bool cpim = false;
	std::string messageId; // the sender's, to notify it by
	bool wantsDelivery = false, wantsDisplay = false;
};

struct ComposingArrived {
	uint64_t account = 0;
	std::string from;
	Composing state;
};

// The peer does not take is-composing states: none goes to it any more.
struct ComposingRefused {
	uint64_t account = 0;
	std::string peer;
};

struct NotificationArrived {
	uint64_t account = 0;
	std::string from;
	Notification notification;
};

// What a presence subscription learnt of its contact: a document (active), pending (the contact has not allowed
// this side yet), or ended (refused, or the server ended it for good).
struct PresenceArrived {
	enum class State { Active, Pending, Ended };
	uint64_t account = 0;
	uint64_t contact = 0; // the subscription's key
	std::string uri;
	State state = State::Active;
	std::optional<PresenceDocument> document;
};

using Event = std::variant<MessageAnswered,
                           MessageArrived,
                           ComposingArrived,
                           ComposingRefused,
                           NotificationArrived,
                           PresenceArrived,
                           VoicemailArrived>;

} // namespace kestrova::detail::net
