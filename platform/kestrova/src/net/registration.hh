// Registration of the network's accounts, on the loop thread: one SIP user agent (stack, transports, TLS) per
// account, REGISTER with digest authentication, refreshes, keep-alives and retries.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrova/enums.hh"
#include "sip_text.hh"

struct dnsc;
struct sip;
struct sip_msg;
struct tmr;

namespace kestrova::detail::net {

// What the core's thread hands over for one account: plain copies, read once there.
struct AccountSetup {
	std::string aor;         // the identity, as a URI
	std::string displayName; // of the identity
	std::string user;        // the identity's user: the contact's
	std::string registrar;   // where REGISTER goes: the server address, or the identity's domain
	std::vector<std::string> routes;
	uint32_t expires = 3600;
	std::string contactParameters;
	Credentials credentials;
	std::string rootCa; // a file of authorities trusted beside the system's; may be empty
	std::string userAgent;
	uint32_t keepAliveMs = 30000; // 0: none
	bool trace = false;
	std::vector<std::string> dnsServers; // empty: the system's

	// The same registration target: another one means another binding, made from a new user agent.
	bool sameBinding(const AccountSetup &other) const {
		return aor == other.aor && registrar == other.registrar && routes == other.routes && user == other.user &&
		       contactParameters == other.contactParameters && rootCa == other.rootCa;
	}
};

// A registration state for the core's thread.
struct Report {
	uint64_t account = 0;
	uint64_t generation = 0;
	RegistrationState state = RegistrationState::None;
	Reason reason = Reason::None;
	std::string message;
	std::string protocol; // Failed: "SIP", "TLS" or "DNS", with the SIP status code
	int code = 0;
	std::string contact; // Ok: the address registered
	std::string realm;   // refused credentials: the realm that asked
};

// What a registrar's answer says to a registration (answer.cc); also what the fuzz target reads.
struct Answer {
	uint16_t status = 0;
	std::string phrase;
	std::vector<Challenge> challenges;  // of a 401 (WWW-Authenticate) or a 407 (Proxy-Authenticate)
	std::optional<uint32_t> expires;    // granted to the contact at that host and port, else the Expires header
	std::optional<uint32_t> minExpires; // a 423's Min-Expires
	std::optional<uint32_t> retryAfter;
};
Answer readAnswer(const struct sip_msg *msg, const std::string &contactHost, uint16_t contactPort);

// The user messages of registration failures.
namespace text {
inline constexpr const char *WrongCredentials = "Wrong user name or password";
inline constexpr const char *NoAnswer = "The server did not answer";
inline constexpr const char *NotFound = "Server not found";
inline constexpr const char *Certificate = "The server's certificate could not be verified";
} // namespace text

class UserAgent;

// What the account's other exchanges (messages, presence: message.cc, presence.cc) use of its user agent, on the
// loop thread, while the agent lives: its stack, its setup, and whether the registrar holds its contact.
struct AgentLink {
	struct sip *sip = nullptr;
	const AccountSetup *setup = nullptr;
	bool registered = false;
	// Where the requests other than REGISTER go first: the routes, else the registrar (an outbound proxy).
	std::vector<std::string> routes;
};

// Told of the agents' lives, on the loop thread.
class AgentObserver {
public:
	virtual ~AgentObserver() = default;
	// The registrar took the account's contact (again): what waited for it may go.
	virtual void agentReady(uint64_t account) = 0;
	// The account's registration failed, or it ends for good (leaving: the agent unregisters and goes): what
	// rode on it stops.
	virtual void agentLost(uint64_t account, bool leaving) = 0;
	// A request other than REGISTER reached the account's stack; true when it was answered.
	virtual bool agentRequest(uint64_t account, const struct sip_msg *msg) = 0;
};

// Told, on the loop thread, of each account's SIP stack: the calls of the account go through it.
class StackListener {
public:
	virtual ~StackListener() = default;
	// The stack exists (and again when the account's setup changed); its transports are bound.
	virtual void stackReady(uint64_t account, struct sip *sip, const AccountSetup &setup) = 0;
	// The stack is about to close: what uses it goes first.
	virtual void stackGone(uint64_t account, struct sip *sip) = 0;
};

// Every account's user agent, on the loop thread only (made, used and emptied there).
class Registrations {
public:
	explicit Registrations(std::function<void(Report)> report);
	~Registrations();
	// Registers the account (again): a new user agent when it has none or its target changed.
	void registerAccount(uint64_t account, uint64_t generation, AccountSetup setup);
	// The registrar forgets the account; its user agent goes once it answered.
	void unregister(uint64_t account);
	// Every account unregisters; done once all answered.
	void closeAll(std::function<void()> done);
	// What is left goes (the loop ends).
	void clear();

	void report(Report report) {
		mReport(std::move(report));
	}
	void setStackListener(StackListener *listener) {
		mStackListener = listener;
	}
	StackListener *stackListener() const {
		return mStackListener;
	}
	struct dnsc *dnsClient(const std::vector<std::string> &servers);

	// The account's agent while it is registering or registered (not once it leaves).
	std::optional<AgentLink> link(uint64_t account) const;
	void setObserver(AgentObserver *observer) {
		mObserver = observer;
	}
	void ready(uint64_t account) {
		if (mObserver) mObserver->agentReady(account);
	}
	void lost(uint64_t account, bool leaving) {
		if (mObserver) mObserver->agentLost(account, leaving);
	}
	bool request(uint64_t account, const struct sip_msg *msg) {
		return mObserver && mObserver->agentRequest(account, msg);
	}

private:
	void leave(std::unique_ptr<UserAgent> agent);
	void sweep();
	std::function<void(Report)> mReport;
	std::map<uint64_t, std::unique_ptr<UserAgent>> mAgents;
	std::vector<std::unique_ptr<UserAgent>> mLeaving; // unregistering
	std::vector<std::unique_ptr<UserAgent>> mGone;    // answered, deleted from the next turn of the loop
	std::unique_ptr<struct tmr> mSweep;
	std::function<void()> mAllLeft;
	struct dnsc *mDns = nullptr;
	std::vector<std::string> mDnsServers;
	AgentObserver *mObserver = nullptr;
	StackListener *mStackListener = nullptr;
};

} // namespace kestrova::detail::net
