// The LDAP servers' requests as the core's thread sees them (ldap_directory.cc).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "kestrova/core.hh"
#include "ldap_client.hh"

namespace kestrova::detail {

// Where the request threads leave their answers; shared with them, so it outlives a core that is gone first.
struct LdapInbox {
	std::mutex mutex;
	std::deque<std::pair<uint64_t, LdapAnswer>> answers;
	std::atomic<int> running{0};
};

struct LdapRequest {
	uint64_t id = 0;
	std::string host; // what of the address may be logged
	const RemoteContactDirectory *directory = nullptr;
	LdapQuery query;
	int delayMs = 0; // after the server's previous request
	int64_t deadlineMs = 0;
	bool started = false;
	// A request of a search that a newer one replaced before it started is never sent.
	std::function<bool()> stale;
	// With the answer, or null when none came in time.
	std::function<void(const LdapAnswer *)> done;
};

// Queues a request of the registered directory for the search text; false when the server is not asked (switched
// off, a text shorter than its minimum). The request waits its server's delay after the previous one.
bool queueLdapRequest(Core::Private &core,
                      const std::shared_ptr<RemoteContactDirectory> &directory,
                      const std::string &text,
                      std::function<void(const LdapAnswer *)> done,
                      std::function<bool()> stale);
// From iterate: starts the due requests, hands the answers over, ends those past their time-out.
void serviceLdapRequests(Core::Private &core);

} // namespace kestrova::detail
