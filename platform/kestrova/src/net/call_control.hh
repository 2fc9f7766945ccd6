// The network's calls on the core's thread: each SDK call it carries, what the SDK asks of it handed to the loop
// thread, and what comes back applied to the call (its states, parameters, statistics, tones, its log).
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "../backend.hh"
#include "calls.hh"
#include "kestrova/core.hh"

namespace kestrova::detail::net {

class CoreCalls {
public:
	// post: runs its argument on the loop thread with the loop's Calls (dropped once the loop stops).
	CoreCalls(Core::Private &core, std::function<void(std::function<void(Calls &)>)> post);
	~CoreCalls();

	// The call (OutgoingInit) is placed from the account.
	void place(const std::shared_ptr<Call> &call, const std::shared_ptr<Account> &account, uint64_t accountId);
	// What came from the loop thread; accountOf finds the account of an incoming call.
	void apply(const CallEvent &event, const std::function<std::shared_ptr<Account>(uint64_t)> &accountOf);
	// The calls of that account end (it went away).
	void endCallsOf(uint64_t accountId, Reason reason, const std::string &message);
	bool empty() const {
		return mCalls.empty();
	}

	class Control;

private:
	struct Entry {
		std::weak_ptr<Call> call;
		uint64_t account = 0;
		std::shared_ptr<media::AudioControls> controls;
		uint64_t referredBy = 0; // the call whose peer's REFER this call was placed for (its NOTIFYs follow it)
		uint64_t replacing = 0;  // an attended transfer's other call: it ends with this one's transfer
	};
	CallSetup setupFor(const Entry &entry) const;
	void connected(const std::shared_ptr<Call> &call, const CallEvent &event);
	void updated(const std::shared_ptr<Call> &call, const CallEvent &event);
	void ended(const std::shared_ptr<Call> &call, const CallEvent &event);
	void stats(const std::shared_ptr<Call> &call, const CallEvent &event);
	void forget(uint64_t id);
	// Transfers and forwarding (transfer_control.cc).
	int transfer(uint64_t id,
	             const std::shared_ptr<Call> &call,
	             const std::shared_ptr<const Address> &to,
	             const std::shared_ptr<Call> &replacing);
	void transferred(uint64_t id, const std::shared_ptr<Call> &call, const CallEvent &event);
	void referred(uint64_t id, const std::shared_ptr<Call> &call, const CallEvent &event);
	void followReferral(uint64_t referrer, const CallEvent &event);
	// An incoming call sent on to the forwarding address (302) before it rings: true when it was.
	bool forwardIncoming(const CallEvent &event);
	// The new incoming call takes the place of the established one (its INVITE's Replaces): answered at once, the
	// other ending as transferred. False when that call is not ours any more.
	bool takeOver(uint64_t replaced, const std::shared_ptr<Call> &call);
	// The call ends here as transferred; the loop hangs it up.
	void endTransferred(uint64_t id);

	Core::Private &mCore;
	std::function<void(std::function<void(Calls &)>)> mPost;
	std::map<uint64_t, Entry> mCalls;
	uint64_t mNextId = 1;
	std::shared_ptr<bool> mAlive = std::make_shared<bool>(true); // the controls' way to know this is gone
};

} // namespace kestrova::detail::net
