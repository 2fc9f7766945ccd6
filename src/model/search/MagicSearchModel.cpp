#include "MagicSearchModel.hpp"

#include <kestrova/address.hh>
#include <kestrova/friend.hh>

#include "model/core/CoreModel.hpp"
#include "model/friend/FriendsManager.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(MagicSearchModel)

namespace {
constexpr int LdapBit = int(KestrovaEnums::MagicSearchSource::LdapServers);
constexpr int CardDavBit = int(KestrovaEnums::MagicSearchSource::RemoteCardDAV);
} // namespace

MagicSearchModel::MagicSearchModel(const std::shared_ptr<kestrova::MagicSearch> &search, QObject *parent)
    : Listener(search) {
	Q_UNUSED(parent) // made without parent, like every listener
	Thread::checkSdkThread(getClassName());
}

MagicSearchModel::~MagicSearchModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

void MagicSearchModel::search(QString filter,
                              int sourceFlags,
                              KestrovaEnums::MagicSearchAggregation aggregation,
                              int maxResults) {
	mLastSearch = filter;
	setMaxResults(maxResults);
	auto settings = SettingsModel::instance();
	const int cardDavMinimum = settings ? settings->getCardDAVMinCharResearch() : 0;
	// Listing everything of a directory is worth it only when the user asked for its contacts.
	if (filter.isEmpty() || filter == QStringLiteral("*")) {
		if ((sourceFlags & LdapBit) && !(settings && settings->getSyncLdapContacts())) sourceFlags &= ~LdapBit;
		if ((sourceFlags & CardDavBit) && cardDavMinimum > 0) sourceFlags &= ~CardDavBit;
	}
	if ((sourceFlags & CardDavBit) && filter.length() < cardDavMinimum) sourceFlags &= ~CardDavBit;
	// What the user typed is theirs: only the debug log has it.
	qInfo().noquote() << log().arg(QStringLiteral("Searching from %1 with limit %2").arg(sourceFlags).arg(maxResults));
	qDebug().noquote() << log().arg(QStringLiteral("Searching %1").arg(filter));
	if (!mMonitor) return;
	const std::string text = filter == QStringLiteral("*") ? std::string() : Utils::toSdkString(filter);
	mMonitor->getContactsListAsync(text, "", sourceFlags, KestrovaEnums::toSdk(aggregation));
	if (auto core = CoreModel::instance()) core->iterateSoon();
}

void MagicSearchModel::setMaxResults(int maxResults) {
	if (!mMonitor) return;
	if (maxResults > 0) {
		if (mMonitor->getLimitedSearch() && mMonitor->getSearchLimit() == unsigned(maxResults)) return;
		mMonitor->setLimitedSearch(true);
		mMonitor->setSearchLimit(unsigned(maxResults));
	} else {
		if (!mMonitor->getLimitedSearch()) return;
		mMonitor->setLimitedSearch(false);
	}
	emit maxResultsChanged(maxResults);
}

void MagicSearchModel::onSearchResultsReceived(const std::shared_ptr<kestrova::MagicSearch> &magicSearch) {
	// Taken, not copied: the rows keep what they show of them, and the search need not hold them all meanwhile.
	const auto results = magicSearch->takeLastSearch();
	qInfo().noquote() << log().arg(
	    QStringLiteral("SDK send callback: onSearchResultsReceived : %1 results.").arg(results.size()));
	ToolModel::getAppFriendList(); // both lists exist from the first results on
	auto ldapFriends = ToolModel::getLdapFriendList();
	// The owners read the results before they are cached and copied.
	emit searchResultsReceived(results);
	auto cache = FriendsManager::instance();
	for (const auto &result : results) {
		auto contact = result ? result->getFriend() : nullptr;
		if (!contact) continue;
		if (auto address = contact->getAddress(); address && cache) {
			// A contact of a list is found by the core at its address: only those of no list (a directory's
			// entries) are kept, not a second index of every contact searched.
			if (!contact->getFriendList()) cache->appendUnknownFriend(address, contact);
			// Mostly none: thousands of results then make no text each.
			if (cache->hasOtherAddresses())
				if (const QString uri = ToolModel::addressText(address); cache->isInOtherAddresses(uri))
					cache->removeOtherAddress(uri);
		}
		if (!result->hasSourceFlag(kestrova::MagicSearch::Source::LdapServers)) continue;
		auto list = contact->getFriendList();
		if (!list || list->getDisplayName() != "app_friends") updateFriendListWithFriend(contact, ldapFriends);
	}
}

void MagicSearchModel::onMoreResultsAvailable(const std::shared_ptr<kestrova::MagicSearch> &, int) {
}

void MagicSearchModel::updateFriendListWithFriend(const std::shared_ptr<kestrova::Friend> &contact,
                                                  std::shared_ptr<kestrova::FriendList> list) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (ToolModel::friendIsInFriendList(list, contact)) return;
	if (list) {
		for (const auto &address : contact->getAddresses())
			if (auto old = list->findFriendByAddress(address)) {
				list->removeFriend(old);
				list->addFriend(contact);
				return;
			}
		for (const auto &number : contact->getPhoneNumbers())
			if (auto old = list->findFriendByPhoneNumber(number)) {
				list->removeFriend(old);
				list->addFriend(contact);
				return;
			}
	}
	qInfo().noquote() << log().arg(QStringLiteral("Adding Friend: %1").arg(quintptr(contact.get()), 0, 16));
	if (list) list->addFriend(contact);
	if (auto coreModel = CoreModel::instance()) emit coreModel->friendCreated(contact);
}
