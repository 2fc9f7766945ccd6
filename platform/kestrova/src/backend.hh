// The seam between the SDK objects and what answers them: the simulated service (sim/) or the network (net/).
// Neither side includes the other; the core picks one per account by the identity's domain.
#pragma once

#include <memory>
#include <string>

#include "kestrova/account.hh"
#include "kestrova/core.hh"

namespace kestrova::detail {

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
};

std::unique_ptr<Backend> makeSimulatedBackend(Core::Private &core);
std::unique_ptr<Backend> makeNetworkBackend(Core::Private &core);

} // namespace kestrova::detail
