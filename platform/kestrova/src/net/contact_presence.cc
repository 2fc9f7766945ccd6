/*
 * Keeps a table of which account follows which contact, and passes requests to the presence
 * service and its results back to the contacts. A contact's key is its place in mFollowed plus
 * one. Since a key alone can point at an entry another contact holds, the code also compares the
 * contact before it changes an entry. Requests leave through mAccounts.post with copies of what
 * they need; results come in through apply, which drops those that no longer fit their entry. When
 * accounts change, entries are moved or emptied first, then the contacts without an entry are
 * followed.
 */
#include "contact_presence.hh"

#include <algorithm>

namespace kestrova::detail::net {
namespace {

using Type = PresenceActivity::Type;

// A subscription's life asked of the server, and of a publication when the account's parameters give none.
uint32_t subscribeExpires(const Config &config) {
	// Clamped before the cast: a setting of -5 becomes 1, where the cast alone would make it a
	// huge unsigned number.
	return uint32_t(std::clamp(config.getInt("sip", "subscribe_expires", 600), 1, 86400));
}
constexpr uint32_t PublishExpires = 600;

} // namespace

PresenceDocument documentOf(const PresenceModel &model) {
	PresenceDocument document;
	auto activity = model.getActivity();
	// A permanent absence counts as closed even when the basic status is Open, since modelOf
	// writes an offline contact just that way.
	document.open = model.getBasicStatus() == PresenceBasicStatus::Open &&
	                !(activity && activity->getType() == Type::PermanentAbsence);
	if (activity) {
		document.activity = activity->getType();
		if (activity->getType() == Type::Other) document.activityText = activity->getDescription();
	}
	if (auto note = model.getNote("")) {
		document.note = note->getContent();
		document.noteLang = note->getLang();
	}
	return document;
}

std::shared_ptr<PresenceModel> modelOf(const PresenceDocument &document) {
	auto model = std::make_shared<PresenceModel>();
	model->setBasicStatus(PresenceBasicStatus::Open);
	// A closed document loses its activity: closed and busy gives only the permanent absence. Its
	// note is still added below.
	if (!document.open) model->setActivity(Type::PermanentAbsence, "offline");
	else if (document.activity) model->setActivity(*document.activity, document.activityText);
	if (!document.note.empty())
		if (auto service = model->getNthService(0))
			service->addNote(std::make_shared<PresenceNote>(document.note, document.noteLang));
	return model;
}

ContactPresence::ContactPresence(Core::Private &core, NetworkAccounts &accounts) : mCore(core), mAccounts(accounts) {
}

uint64_t ContactPresence::accountFor(const std::string &domain) const {
	const auto accounts = mAccounts.accounts();
	if (accounts.empty()) return 0;
	auto idOf = [this](const std::shared_ptr<Account> &account) { return mAccounts.idOf(*account).value_or(0); };
	// The core's default account counts only when it is one of this network's.
	if (mCore.defaultAccount && std::find(accounts.begin(), accounts.end(), mCore.defaultAccount) != accounts.end())
		return idOf(mCore.defaultAccount);
	for (const auto &account : accounts) {
		auto identity = account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
		if (identity && identity->getDomain() == domain) return idOf(account);
	}
	return idOf(accounts.front());
}

void ContactPresence::post(uint64_t key, const Followed &followed) {
	mAccounts.post([account = followed.account, key, uri = followed.address->asStringUriOnly(),
	                expires = subscribeExpires(*mCore.config)](Services &services) {
		services.presence.follow(account, key, uri, expires);
	});
}

ContactPresence::Followed *ContactPresence::entry(uint64_t key) {
	// Key 0 means none was given yet. The pointer returned is into the vector, so it must not be
	// kept across anything that grows it.
	if (key == 0 || key > mFollowed.size()) return nullptr;
	Followed &followed = mFollowed[key - 1];
	return followed.contact.expired() ? nullptr : &followed;
}

void ContactPresence::follow(const std::shared_ptr<Friend> &contact, const std::shared_ptr<const Address> &address) {
	uint32_t &key = contact->priv()->presenceKey;
	Followed *own = entry(key);
	if (own && own->contact.lock() != contact) own = nullptr;
	const uint64_t account = accountFor(address->getDomain());
	// The pointers are compared first, which spares building both texts when the address is the
	// same object.
	if (own && own->account == account &&
	    (own->address == address || own->address->asStringUriOnly() == address->asStringUriOnly()))
		return;
	if (own)
		mAccounts.post(
		    [account = own->account, key](Services &services) { services.presence.unfollow(account, key); });
	if (!account) {
		// Followed once an account comes (accountsChanged); its key stays its own.
		if (own) *own = {};
		return;
	}
	if (!own) {
		// A key another network gave it may be held here by someone else.
		if (key > mFollowed.size()) mFollowed.resize(key);
		// With three entries, key 0 gets a new fourth one, while key 5 has grown the table to five
		// and takes the last. A key whose entry is someone else's is replaced by a new one at the
		// end.
		if (!key || !mFollowed[key - 1].contact.expired()) {
			mFollowed.emplace_back();
			// key is a reference into the contact, so this gives the contact its new number.
			key = uint32_t(mFollowed.size());
		}
		// Taken only now, as growing the vector may have moved its entries.
		own = &mFollowed[key - 1];
	}
	*own = {contact, account, address};
	post(key, *own);
}

void ContactPresence::unfollow(const std::shared_ptr<Friend> &contact) {
	const uint64_t key = contact->priv()->presenceKey;
	Followed *followed = entry(key);
	// Without this comparison a stale key would end the following of another contact.
	if (!followed || followed->contact.lock() != contact) return;
	if (const uint64_t account = followed->account)
		mAccounts.post([account, key](Services &services) { services.presence.unfollow(account, key); });
	*followed = {};
}

std::vector<std::shared_ptr<Friend>> ContactPresence::waiting() const {
	std::vector<std::shared_ptr<Friend>> found;
	// The lists as they stand: lists not read yet follow nobody.
	for (const auto &list : mCore.friendLists) {
		if (!list->priv()->subscribing()) continue;
		for (const auto &contact : list->priv()->friends) {
			const auto &address = contact->priv()->subscribed;
			if (!address || !mCore.presenceCarrier(*address)) continue;
			const uint64_t key = contact->priv()->presenceKey;
			const bool held = key && key <= mFollowed.size() && mFollowed[key - 1].contact.lock() == contact;
			// A contact in two lists can be found twice; the second follow then sees nothing to
			// change and returns.
			if (!held) found.push_back(contact);
		}
	}
	return found;
}

void ContactPresence::accountsChanged() {
	for (size_t i = 0; i < mFollowed.size(); ++i) {
		Followed &followed = mFollowed[i];
		const uint64_t key = i + 1;
		auto contact = followed.contact.lock();
		if (!contact) {
			followed = {};
			continue;
		}
		const auto &address = contact->priv()->subscribed;
		const bool held = followed.account && mAccounts.accountOf(followed.account);
		const uint64_t wanted = address ? accountFor(address->getDomain()) : 0;
		// Moved when its account is gone or another is now preferred. The old account is told to
		// unfollow only if it still exists.
		if (!held || (wanted && wanted != followed.account)) {
			if (held)
				mAccounts.post([account = followed.account, key](Services &services) {
					services.presence.unfollow(account, key);
				});
			// Wanted is 0 here only when the old account is gone too. The emptied entry lets
			// waiting() find the contact once an account comes.
			if (!wanted) {
				followed = {};
				continue;
			}
			followed.account = wanted;
			followed.address = address;
			post(key, followed);
		}
	}
	if (mAccounts.accounts().empty()) return;
	for (const auto &contact : waiting())
		follow(contact, contact->priv()->subscribed);
}

void ContactPresence::publishFor(const Account &account) {
	auto id = mAccounts.idOf(account);
	auto params = account.getParams();
	if (!id || !params) return;
	std::optional<PresenceDocument> document;
	if (params->publishEnabled() && mCore.presenceModel) document = documentOf(*mCore.presenceModel);
	const uint32_t expires = params->getPublishExpires() > 0 ? uint32_t(params->getPublishExpires()) : PublishExpires;
	// An empty document is posted too, when publishing is off or there is no model: that is the
	// withdrawal.
	mAccounts.post([account = *id, document, expires](Services &services) {
		services.presence.publish(account, document, expires);
	});
}

void ContactPresence::publishAll() {
	for (const auto &account : mAccounts.accounts())
		publishFor(*account);
}

void ContactPresence::apply(const PresenceArrived &arrived) {
	// A result may come after the contact moved to another account or address. Moved from account
	// 2 to 3, it no longer takes what 2 still reports.
	const Followed *followed = entry(arrived.contact);
	// An entry left empty (no account could follow it) holds no address.
	if (!followed || !followed->address || followed->account != arrived.account ||
	    followed->address->asStringUriOnly() != arrived.uri)
		return;
	auto contact = followed->contact.lock();
	auto core = mCore.self.lock();
	if (!contact || !core) return;
	// Pending (not allowed yet) or ended: nothing is known of the contact's presence.
	std::shared_ptr<const PresenceModel> model;
	if (arrived.state == PresenceArrived::State::Active && arrived.document) model = modelOf(*arrived.document);
	deliverPresence(core, contact, model, arrived.uri);
}

} // namespace kestrova::detail::net
