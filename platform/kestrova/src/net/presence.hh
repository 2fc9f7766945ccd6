// Presence of the network's accounts, on the loop thread: each followed contact a SUBSCRIBE dialog (refreshed,
// renewed when the server ends it for a passing cause, ended on request) whose NOTIFYs are answered and read;
// the user's own presence a PUBLISH, refreshed with its entity tag and withdrawn when it stops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events.hh"
#include "registration.hh"
#include "subscription.hh"

namespace kestrova::detail::net {

class Exchange;

class Presence {
public:
	Presence(Registrations &agents, std::function<void(Event)> sink);
	~Presence();

	// The contact (a key of the core's) is followed at that URI by the account, from when it registers.
	void follow(uint64_t account, uint64_t contact, const std::string &uri, uint32_t expires);
	void unfollow(uint64_t account, uint64_t contact);
	// The account publishes that document (for expires seconds, refreshed), or withdraws what it published.
	void publish(uint64_t account, std::optional<PresenceDocument> document, uint32_t expires);

	// A NOTIFY reached the account: answered here; false for other requests.
	bool request(uint64_t account, const struct sip_msg *msg);
	void ready(uint64_t account);
	void lost(uint64_t account, bool leaving);
	// What is left goes (the loop ends).
	void clear();

private:
	struct Publication;
	void sendPublish(Publication &publication);
	void onPublished(Publication &publication, int err, const struct sip_msg *msg);
	void retireExchange(std::unique_ptr<Exchange> exchange);
	Publication *publicationOf(uint64_t account);

	Registrations &mAgents;
	std::function<void(Event)> mSink;
	Subscriptions mSubscriptions; // one per followed contact
	std::vector<std::unique_ptr<Publication>> mPublications;
	std::vector<std::unique_ptr<Publication>> mWithdrawing; // withdrawn as their account leaves
	std::vector<std::unique_ptr<Exchange>> mGone;           // answered, let go from the next turn of the loop
	std::unique_ptr<struct tmr> mSweep;
};

} // namespace kestrova::detail::net
