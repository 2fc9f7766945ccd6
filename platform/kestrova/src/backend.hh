// The seam between the SDK objects and what answers them: the simulated service (sim/) or the network (net/).
// Neither side includes the other; the core picks one per account by the identity's domain.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kestrova/account.hh"
#include "kestrova/call.hh"
#include "kestrova/core.hh"

namespace kestrova::detail {

// What a call of a back end that carries it itself (the network's) does when the SDK asks; the core's thread.
// The call's states come back from iterate.
class CallControl {
public:
	virtual ~CallControl() = default;
	virtual void accept(const std::shared_ptr<Call> &call) = 0;
	// A ringing incoming call lets its caller hear this side before it is answered (IncomingEarlyMedia follows).
	virtual void acceptEarlyMedia(const std::shared_ptr<Call> &call) = 0;
	// A ringing incoming call is refused; the core ends it at once.
	virtual void decline(const std::shared_ptr<Call> &call, Reason reason) = 0;
	// The core ends the call at once; the peer is told.
	virtual void terminate(const std::shared_ptr<Call> &call) = 0;
	virtual void hold(const std::shared_ptr<Call> &call, bool hold) = 0;
	// The parameters changed: a new offer.
	virtual void update(const std::shared_ptr<Call> &call) = 0;
	virtual void sendDtmf(const std::shared_ptr<Call> &call, char digit) = 0;
	virtual void startRecording(const std::shared_ptr<Call> &call, const std::string &path) = 0;
	virtual void stopRecording(const std::shared_ptr<Call> &call) = 0;
	// Gains, mutes or devices of the call changed.
	virtual void mediaChanged(const Call &call) = 0;
	// In dB, measured now.
	virtual float recordVolume() const = 0;
	virtual float playVolume() const = 0;
};

class Backend {
public:
	virtual ~Backend() = default;
	// Whether accounts of that domain are this back end's.
	virtual bool serves(const std::string &domain) const = 0;
	// The account registers with its current parameters: it is in Progress already; Ok or Failed follow, from
	// iterate. Called again for a refresh.
	virtual void registerAccount(const std::shared_ptr<Account> &account) = 0;
	// The core removed the account: the registrar forgets it (Cleared, None once released), then the core's
	// listeners hear of the removal, from iterate.
	virtual void accountRemoved(const std::shared_ptr<Account> &account) = 0;
	// Registration was switched off in the parameters: the registrar forgets it (Cleared), from iterate.
	virtual void registrationDisabled(const std::shared_ptr<Account> &account) = 0;
	// The parameters changed while registration stays on.
	virtual void paramsChanged(const std::shared_ptr<Account> & /*account*/) {
	}
	// The account now belongs to another back end: this one lets it go without a word to its listeners.
	virtual void forget(const std::shared_ptr<Account> & /*account*/) {
	}
	// Something waits for iterate; cheap, called by every iterate.
	virtual bool hasWork() const {
		return false;
	}
	// Delivers what came in, on the core's thread.
	virtual void iterate() {
	}
	// The core stops: registrations end within a bounded wait.
	virtual void stop() {
	}

	// Chat and presence through the back end (the network's; the simulated service answers its own rooms and
	// contacts through the sim). By default none is this back end's.
	// Whether the conversations of its accounts go through it: one-to-one, text only.
	virtual bool carriesChat() const {
		return false;
	}
	// The message (InProgress, stored) leaves; Delivered or NotDelivered follow, from iterate.
	virtual void sendMessage(const std::shared_ptr<ChatRoom> & /*room*/,
	                         const std::shared_ptr<ChatMessage> & /*message*/) {
	}
	// This side writes in the room.
	virtual void compose(const std::shared_ptr<ChatRoom> & /*room*/) {
	}
	// Received messages of the room were read.
	virtual void messagesRead(const std::shared_ptr<ChatRoom> & /*room*/,
	                          const std::vector<std::shared_ptr<ChatMessage>> & /*messages*/) {
	}
	// The contact's presence is followed at that address (instead of any other), or no longer.
	virtual void followPresence(const std::shared_ptr<Friend> & /*contact*/, const std::shared_ptr<const Address> &) {
	}
	virtual void unfollowPresence(const std::shared_ptr<Friend> & /*contact*/) {
	}
	// The user's presence changed (Core::setPresenceModel).
	virtual void presenceChanged() {
	}

	// Places the call (made by the core, in OutgoingInit) from the account; false when this back end does not
	// carry calls itself (the simulated service answers them).
	virtual bool placeCall(const std::shared_ptr<Call> & /*call*/, const std::shared_ptr<Account> & /*account*/) {
		return false;
	}
};

std::unique_ptr<Backend> makeSimulatedBackend(Core::Private &core);
std::unique_ptr<Backend> makeNetworkBackend(Core::Private &core);

} // namespace kestrova::detail
