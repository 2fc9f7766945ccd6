// The accounts' exchanges beside registration (messages, presence), on the loop thread, and what their sides on
// the core's thread (chat.cc, contacts.cc of net/) use of the network back end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kestrova/account.hh"
#include "message.hh"
#include "mwi.hh"
#include "presence.hh"

namespace kestrova::detail::net {

// Made on the core's thread with the registrations, used on the loop thread only.
class Services final : public AgentObserver {
public:
	Services(Registrations &agents, std::function<void(Event)> sink)
	    : messaging(agents, sink), presence(agents, sink),
	      voicemail(agents, [sink](VoicemailArrived arrived) { sink(std::move(arrived)); }) {
	}
	void agentReady(uint64_t account) override {
		presence.ready(account);
		voicemail.ready(account);
	}
	void agentLost(uint64_t account, bool leaving) override {
		messaging.lost(account);
		presence.lost(account, leaving);
		voicemail.lost(account, leaving);
	}
	bool agentRequest(uint64_t account, const struct sip_msg *msg) override {
		return messaging.request(account, msg) || voicemail.request(account, msg) || presence.request(account, msg);
	}
	void clear() {
		messaging.clear();
		presence.clear();
		voicemail.clear();
	}

	Messaging messaging;
	Presence presence;
	Voicemail voicemail;
};

// The network back end as its chat and presence sides see it, on the core's thread.
class NetworkAccounts {
public:
	virtual ~NetworkAccounts() = default;
	// The key of an account the network registers, and the account of a key.
	virtual std::optional<uint64_t> idOf(const Account &account) const = 0;
	virtual std::shared_ptr<Account> accountOf(uint64_t id) const = 0;
	virtual std::vector<std::shared_ptr<Account>> accounts() const = 0;
	// Runs on the loop thread with its services; dropped while the loop does not run.
	virtual void post(std::function<void(Services &)> work) = 0;
};

} // namespace kestrova::detail::net
