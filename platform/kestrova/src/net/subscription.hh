// Subscriptions of this side to one event package (presence, message-summary, ...) for the network's accounts, on
// the loop thread: each a SUBSCRIBE dialog made once its account registers, refreshed ahead of its expiry, made
// anew when the server ends it for a passing cause, given up when refused, and ended with an expiry of 0. The
// NOTIFYs are matched to their subscription here; their owner answers and reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "registration.hh"

namespace kestrova::detail::net {

class Exchange;

// The timing of this side's refreshed requests of an event package (subscriptions, publications).
inline constexpr uint32_t MaxEventExpires = 86400;
// A passing failure waits 30 s, then twice as long each time, up to 10 minutes.
uint64_t retryDelayMs(uint32_t failures);
// Renewed ahead of its end: a tenth of the time (5 s at least), never more than half of it.
uint64_t refreshDelayMs(uint32_t granted);
// The answer's Expires when it is a number of seconds within 32 bits (at most MaxEventExpires), else what was asked.
uint32_t grantedExpiry(const struct sip_msg *msg, uint32_t asked);

class Subscriptions {
public:
	struct Package {
		std::string event;  // the Event header's package
		std::string accept; // the type of its NOTIFYs' bodies
	};
	// No dialog can be made to the URI: given up.
	using Unreachable = std::function<void(uint64_t account, uint64_t id, const std::string &uri)>;
	// The server refused the subscription for good: in its answer (status), or by ending it so (status 0).
	using Refused = std::function<void(uint64_t account, uint64_t id, const std::string &uri, uint16_t status)>;

	Subscriptions(Registrations &agents, Package package, Unreachable unreachable, Refused refused);
	~Subscriptions();
	Subscriptions(const Subscriptions &) = delete;
	Subscriptions &operator=(const Subscriptions &) = delete;

	// The account subscribes (one subscription per id) to that URI for expires seconds, from when it registers;
	// again when the URI changes.
	void add(uint64_t account, uint64_t id, const std::string &uri, uint32_t expires);
	void remove(uint64_t account, uint64_t id);

	// The subscription a NOTIFY of the account belongs to, by its dialog.
	struct Match {
		enum class Kind { None, Ending, Active } kind = Kind::None;
		uint64_t id = 0;
		std::string uri;
	};
	Match match(uint64_t account, const struct sip_msg *msg) const;
	// What the Subscription-State of a NOTIFY of that subscription says (answered by the owner). A terminated
	// subscription is made again after a passing end, else given up (the refused hook, status 0).
	enum class State { Active, Pending, Terminated };
	State notified(uint64_t account, uint64_t id, const struct sip_msg *msg);

	void ready(uint64_t account);
	void lost(uint64_t account, bool leaving);
	// What is left goes (the loop ends).
	void clear();

private:
	struct Subscription;
	Subscription *find(uint64_t account, uint64_t id) const;
	void subscribe(Subscription &subscription);
	void onSubscribed(Subscription &subscription, int err, const struct sip_msg *msg);
	void renewLater(Subscription &subscription, uint64_t delayMs);
	void end(std::unique_ptr<Subscription> subscription);
	void retire(std::unique_ptr<Exchange> exchange);

	Registrations &mAgents;
	const Package mPackage;
	Unreachable mUnreachable;
	Refused mRefused;
	std::vector<std::unique_ptr<Subscription>> mSubscriptions;
	std::vector<std::unique_ptr<Subscription>> mEnding; // unsubscribing
	std::vector<std::unique_ptr<Exchange>> mGone;       // answered, let go from the next turn of the loop
	std::unique_ptr<struct tmr> mSweep;
};

} // namespace kestrova::detail::net
