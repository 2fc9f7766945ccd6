// Addresses typed or received, the accounts and contacts behind them, and the names to show.
#include <QDebug>

#include "ToolModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/friend/FriendsManager.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

std::shared_ptr<kestrova::Address> ToolModel::interpretUrl(const QString &address) {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	if (auto interpreted = core->interpretUrl(Utils::toSdkString(address), false)) return interpreted;
	// "sip:" and what follows, when the core refused the whole: the part after the scheme alone. Any other
	// scheme (sips included) is kept, so the user's choice of a secure address is never dropped.
	QStringList parts = address.split(QLatin1Char(':'), Qt::KeepEmptyParts);
	// For sip:bob:5060 the parts are sip, bob and 5060, and the second attempt reads bob:5060, the
	// join putting the inner colon back. Text without a colon is a single part, so it normally
	// ends here with null.
	if (parts.isEmpty() || parts.first() != QStringLiteral("sip")) return nullptr;
	parts.removeFirst();
	return core->interpretUrl(Utils::toSdkString(parts.join(QLatin1Char(':'))), false);
}

// Matches on the identity address of each account, not its contact address; the first match in the
// core's list wins.
std::shared_ptr<kestrova::Account> ToolModel::findAccount(const std::shared_ptr<const kestrova::Address> &address) {
	auto core = CoreModel::sdkCore();
	if (!core || !address) return nullptr;
	for (const auto &account : core->getAccountList()) {
		auto params = account->getParams();
		if (params && address->weakEqual(params->getIdentityAddress())) return account;
	}
	return nullptr;
}

std::shared_ptr<kestrova::Account> ToolModel::findAccount(const QString &address) {
	auto interpreted = interpretUrl(address);
	return interpreted ? findAccount(interpreted) : nullptr;
}

// The default account's contact address is the interpreted address.
static bool isDefaultContact(const std::shared_ptr<kestrova::Core> &core, const std::shared_ptr<const kestrova::Address> &address) {
	// Each step tolerates a missing link, so no core, no default account or no contact address yet
	// simply gives false.
	auto account = core ? core->getDefaultAccount() : nullptr;
	auto contact = account ? account->getContactAddress() : nullptr;
	return address && contact && contact->weakEqual(address);
}

bool ToolModel::isLocal(const QString &address) {
	auto core = CoreModel::sdkCore();
	// Without a default account nothing is local, whereas isMe then goes on to look through all
	// the accounts.
	if (!core || !core->getDefaultAccount()) return false;
	return isDefaultContact(core, interpretUrl(address));
}

bool ToolModel::isMe(const QString &address) {
	auto core = CoreModel::sdkCore();
	if (!core) return false;
	auto interpreted = interpretUrl(address);
	if (!interpreted) return false;
	// A default account settles the answer alone: the contact address of another account gives
	// false here. The loop below serves only when there is no default.
	if (core->getDefaultAccount()) return isDefaultContact(core, interpreted);
	for (const auto &account : core->getAccountList()) {
		auto contact = account->getContactAddress();
		if (contact && contact->weakEqual(interpreted)) return true;
	}
	return false;
}

bool ToolModel::isMe(const std::shared_ptr<const kestrova::Address> &address) {
	auto core = CoreModel::sdkCore();
	if (!core || !address) return false;
	if (core->getDefaultAccount()) return isDefaultContact(core, address);
	// Without a default account this overload compares identity addresses through findAccount,
	// while the text overload compares contact addresses.
	return findAccount(address) != nullptr;
}

bool ToolModel::isLocal(const std::shared_ptr<kestrova::Conference> &conference,
                        const std::shared_ptr<kestrova::ParticipantDevice> &device) {
	if (!conference || !device) return false;
	auto me = conference->getMe();
	// Goes from the conference's own participant to the account with that identity, then to that
	// account's contact address, which is what a device address is compared with.
	auto account = me ? findAccount(me->getAddress()) : nullptr;
	auto contact = account ? account->getContactAddress() : nullptr;
	// Uses equal, not the weakEqual found elsewhere here: the device must match the contact
	// address itself.
	return contact && device->getAddress() && device->getAddress()->equal(contact);
}

// Tries names in order, each only if the previous ones came out empty: the contact's name, the
// display name carried by the address, the display name of a matching local account, the username,
// and last the address text. The result is empty for a null address.
QString ToolModel::getDisplayName(const std::shared_ptr<const kestrova::Address> &address) {
	if (!address) return QString();
	QString name;
	// Every name here comes from outside (a contact, the address's display name): cleaned for display.
	if (auto f = findFriendByAddress(address)) name = Utils::fromSdkName(f->getName());
	if (name.isEmpty()) name = Utils::fromSdkName(address->getDisplayName());
	if (name.isEmpty()) {
		if (auto core = CoreModel::sdkCore())
			for (const auto &account : core->getAccountList()) {
				auto params = account->getParams();
				auto identity = params ? params->getIdentityAddress() : nullptr;
				if (identity && address->weakEqual(identity)) {
					name = Utils::fromSdkName(identity->getDisplayName());
					// The search ends at the first matching account even when its display name is
					// empty; the username is then tried.
					break;
				}
			}
	}
	if (name.isEmpty()) name = Utils::fromSdkName(address->getUsername());
	if (name.isEmpty()) name = addressText(address);
	return name;
}

QString ToolModel::getDisplayName(QString address) {
	Thread::checkSdkThread(QStringLiteral("ToolModel : ") + QString::fromUtf8(Q_FUNC_INFO));
	const QString name = getDisplayName(std::shared_ptr<const kestrova::Address>(interpretUrl(address)));
	// Text that cannot be read as an address is handed back as it was given.
	if (name.isEmpty()) return address;
	// Empty parts are kept so that repeated spaces survive the join, and skipped in the loop
	// because they have no first character. Only first letters change: anna mcKay becomes Anna
	// McKay.
	QStringList words = name.split(QLatin1Char(' '), Qt::KeepEmptyParts);
	for (auto &word : words)
		if (!word.isEmpty()) word[0] = word[0].toUpper();
	return words.join(QLatin1Char(' '));
}

// Answers from the FriendsManager caches when it can, then from the core, and as a last resort
// starts a directory search. The caches are keyed by the URI text of the address, so the display
// name plays no part in a hit.
std::shared_ptr<kestrova::Friend>
ToolModel::findFriendByAddress(const std::shared_ptr<const kestrova::Address> &address) {
	auto core = CoreModel::sdkCore();
	if (!core || !address) return nullptr;
	auto cache = FriendsManager::instance();
	const QString key = addressText(address);
	if (cache->isInKnownFriends(key)) return cache->getKnownFriendAtAddress(key);
	if (cache->isInUnknownFriends(key)) return cache->getUnknownFriendAtAddress(key);
	if (auto f = core->findFriend(address)) {
		if (cache->isInUnknownFriends(key)) cache->removeUnknownFriend(key);
		// Remembered so that the next lookup of this address is answered by the cache without
		// asking the core.
		cache->appendKnownFriend(address, f);
		return f;
	}
	// Noting the address before searching keeps repeated lookups, such as those for each displayed
	// name, from starting the same search again while the entry stays. This call does not use the
	// search's outcome and returns null.
	if (!cache->isInOtherAddresses(key)) {
		cache->appendOtherAddress(key);
		if (!core->getRemoteContactDirectories().empty()) {
			qDebug().noquote() << "Couldn't find friend" << key << "in core or in maps, use magic search";
			CoreModel::instance()->searchInMagicSearch(
			    key,
			    int(KestrovaEnums::MagicSearchSource::LdapServers) | int(KestrovaEnums::MagicSearchSource::RemoteCardDAV),
			    KestrovaEnums::MagicSearchAggregation::Friend, 50);
		}
	}
	return nullptr;
}

std::shared_ptr<kestrova::Friend> ToolModel::findFriendByAddress(const QString &address) {
	auto interpreted = interpretUrl(address);
	return interpreted ? findFriendByAddress(std::shared_ptr<const kestrova::Address>(interpreted)) : nullptr;
}

bool ToolModel::friendIsInFriendList(const std::shared_ptr<kestrova::FriendList> &friendList,
                                     const std::shared_ptr<kestrova::Friend> &f) {
	// A contact is in one list at most, and knows it: no walk through a list of thousands.
	return friendList && f && f->getFriendList() == friendList;
}

// Finds the list or creates it, so a first request for a name changes the core's lists. Null is
// returned only when there is no core.
std::shared_ptr<kestrova::FriendList> ToolModel::getFriendList(const std::string &listName) {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	if (auto list = core->getFriendListByName(listName)) return list;
	auto list = core->createFriendList();
	list->setDisplayName(listName);
	// The type is set before the list is added to the core, so the core receives it already marked
	// as a cache.
	if (listName == "ldap_friends") list->setType(kestrova::FriendList::Type::ApplicationCache);
	core->addFriendList(list);
	return list;
}

std::shared_ptr<kestrova::FriendList> ToolModel::getAppFriendList() {
	return getFriendList("app_friends");
}

std::shared_ptr<kestrova::FriendList> ToolModel::getLdapFriendList() {
	return getFriendList("ldap_friends");
}

std::shared_ptr<kestrova::Call> ToolModel::getCallByRemoteAddress(const QString &address) {
	auto core = CoreModel::sdkCore();
	auto interpreted = interpretUrl(address);
	// Null covers three cases alike: no core, an unreadable address, or no call with that address.
	return core && interpreted ? core->getCallByRemoteAddress2(interpreted) : nullptr;
}

std::string ToolModel::configAccountSection(const std::shared_ptr<kestrova::Account> &account) {
	auto core = CoreModel::sdkCore();
	int index = 0;
	if (core)
		for (const auto &candidate : core->getAccountList()) {
			// The number is the account's position in the core's current list, so the third
			// account gives proxy_2, and the name changes if the list is reordered. Accounts are
			// compared by pointer; a null or unlisted one gives the plain name account.
			if (candidate == account) return "proxy_" + std::to_string(index);
			++index;
		}
	return "account";
}
