// Voicemail of the network's accounts (RFC 3842), on the loop thread: each account with a voicemail server a
// SUBSCRIBE dialog to its message-summary (refreshed, renewed when the server ends it for a passing cause, ended
// with the account), whose NOTIFYs are answered and read; and the reader of their bodies, which needs no stack.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registration.hh"

namespace kestrova::detail::net {

class Exchange;

// What a message-summary body says: whether messages wait, and the counts of each message class (voice-message,
// fax-message, ...) in the order they came.
struct MessageSummary {
	struct Counts {
		std::string type; // the class, lower case
		unsigned newCount = 0, oldCount = 0, newUrgent = 0, oldUrgent = 0;
		bool operator==(const Counts &) const = default;
	};
	bool waiting = false;
	std::string account; // Message-Account, when given
	std::vector<Counts> counts;
};
inline constexpr size_t MaxSummaryBody = 16384;
inline constexpr size_t MaxSummaryClasses = 16;
// Null without a Messages-Waiting line of "yes" or "no", or for a body beyond the bound. A summary line that does
// not read (counts missing, not numbers, beyond 32 bits) is left out; unknown lines are skipped.
std::optional<MessageSummary> readMessageSummary(std::string_view body);

// What a NOTIFY brought, for the core's thread.
struct VoicemailArrived {
	uint64_t account = 0;
	MessageSummary summary;
};

class Voicemail {
public:
	Voicemail(Registrations &agents, std::function<void(VoicemailArrived)> sink);
	~Voicemail();

	// The account follows the voicemail server at that URI from when it registers (again with another URI);
	// forget ends the subscription.
	void watch(uint64_t account, const std::string &uri, uint32_t expires);
	void forget(uint64_t account);

	// A message-summary NOTIFY reached the account: answered here; false for other requests.
	bool request(uint64_t account, const struct sip_msg *msg);
	void ready(uint64_t account);
	void lost(uint64_t account, bool leaving);
	void clear();

private:
	struct Subscription;
	void subscribe(Subscription &subscription);
	void onSubscribed(Subscription &subscription, int err, const struct sip_msg *msg);
	void later(Subscription &subscription, uint64_t delayMs);
	void end(std::unique_ptr<Subscription> subscription);
	void retire(std::unique_ptr<Exchange> exchange);

	Registrations &mAgents;
	std::function<void(VoicemailArrived)> mSink;
	std::vector<std::unique_ptr<Subscription>> mSubscriptions, mEnding;
	std::vector<std::unique_ptr<Exchange>> mGone;
	std::unique_ptr<struct tmr> mSweep;
};

} // namespace kestrova::detail::net
