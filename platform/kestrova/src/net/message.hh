// Instant messages of the network's accounts, on the loop thread: MESSAGE requests out (text, wrapped in CPIM
// when asked, is-composing states, delivery and display notifications) and in, answered there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events.hh"
#include "registration.hh"

namespace kestrova::detail::net {

class Exchange;

class Messaging {
public:
	Messaging(Registrations &agents, std::function<void(Event)> sink);
	~Messaging();

	struct Outgoing {
		std::string id; // the layer's message id: the notifications of the peer name it
		std::string peer;
		std::string text;
		bool cpim = false; // wrapped, asking for delivery and display notifications
	};
	// MessageAnswered follows; a message of an account not connected fails at once.
	void send(uint64_t account, Outgoing message);
	void sendComposing(uint64_t account, const std::string &peer, Composing state);
	void sendNotification(uint64_t account, const std::string &peer, Notification notification);

	// A MESSAGE reached the account: answered here; false for other requests.
	bool request(uint64_t account, const struct sip_msg *msg);
	// The account's agent stops: its exchanges end (messages answered with ENOTCONN).
	void lost(uint64_t account);
	// What is left goes, unanswered (the loop ends).
	void clear();

private:
	struct Running;
	void start(uint64_t account,
	           const std::string &peer,
	           const std::string &contentType,
	           std::string body,
	           std::function<void(int, const struct sip_msg *)> done,
	           std::function<void(int)> notStarted);
	void retire(Running *running);
	void sweep();

	Registrations &mAgents;
	std::function<void(Event)> mSink;
	std::vector<std::unique_ptr<Running>> mRunning;
	std::vector<std::unique_ptr<Running>> mGone; // ended, let go from the next turn of the loop
	std::unique_ptr<struct tmr> mSweep;
};

} // namespace kestrova::detail::net
