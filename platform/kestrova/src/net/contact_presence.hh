// The presence of the network's contacts and of the user, on the core's thread: each contact followed by one
// account of the network (the default one when it is, else one of the contact's domain, else the first), the
// documents that come back turned into the contacts' presence, and the user's presence published by every
// account whose parameters publish.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../private.hh"
#include "events.hh"
#include "services.hh"

namespace kestrova::detail::net {

class ContactPresence {
public:
	ContactPresence(Core::Private &core, NetworkAccounts &accounts);

	void follow(const std::shared_ptr<Friend> &contact, const std::shared_ptr<const Address> &address);
	void unfollow(const std::shared_ptr<Friend> &contact);
	// The network's accounts changed (one registers, one goes): every contact is followed by one of them.
	void accountsChanged();
	// The account publishes the user's presence, or withdraws it, as its parameters say.
	void publishFor(const Account &account);
	void publishAll();
	void apply(const PresenceArrived &arrived);

private:
	// A contact an account follows. The address is the contact's own (Friend::Private::subscribed, never changed
	// in place), not its text again; a contact no account can follow yet has no entry: a list of thousands read
	// before the accounts register held one each.
	struct Followed {
		std::weak_ptr<Friend> contact; // expired: not followed
		uint64_t account = 0;          // 0: not followed
		std::shared_ptr<const Address> address;
	};
	uint64_t accountFor(const std::string &domain) const;
	void post(uint64_t key, const Followed &followed);
	// The entry of a key, null for one not followed.
	Followed *entry(uint64_t key);
	// The contacts of the core's lists that wait for an account of the network to follow them.
	std::vector<std::shared_ptr<Friend>> waiting() const;

	Core::Private &mCore;
	NetworkAccounts &mAccounts;
	// By key - 1: the keys are handed out in order and each stays its contact's.
	std::vector<Followed> mFollowed;
};

// What the user's presence model says, as the network publishes it; and a contact's document as the layer tells
// it (an offline contact by its permanent absence, as the program reads it).
PresenceDocument documentOf(const PresenceModel &model);
std::shared_ptr<PresenceModel> modelOf(const PresenceDocument &document);

} // namespace kestrova::detail::net
