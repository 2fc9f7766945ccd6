#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <kestrova/address.hh>
#include <kestrova/friend.hh>
#include <kestrova/magic_search.hh>
#include <list>
#include <memory>

// The contact cache of the SDK thread: contacts found by address (known: in the core's lists; unknown: from a
// directory search) and the addresses already searched for without result. Used on the SDK thread only.
class FriendsManager {
public:
	static std::shared_ptr<FriendsManager> instance();

	bool isInKnownFriends(const QString &address) const;
	bool isInUnknownFriends(const QString &address) const;
	bool isInOtherAddresses(const QString &address) const;
	std::shared_ptr<kestrova::Friend> getKnownFriendAtAddress(const QString &address) const;
	std::shared_ptr<kestrova::Friend> getUnknownFriendAtAddress(const QString &address) const;

	void appendKnownFriend(const std::shared_ptr<const kestrova::Address> &address,
	                       const std::shared_ptr<kestrova::Friend> &f);
	void appendUnknownFriend(const std::shared_ptr<const kestrova::Address> &address,
	                         const std::shared_ptr<kestrova::Friend> &f);
	void removeUnknownFriend(const QString &address);
	void appendOtherAddress(const QString &address);
	void removeOtherAddress(const QString &address);
	void clearMaps();
	// A removed contact is no longer found by any of its addresses.
	void forgetFriend(const std::shared_ptr<kestrova::Friend> &f);

	// Results of the core owner's contact search: each found contact is cached by its address, and directory
	// contacts that are not the user's own are kept in the list of directory contacts.
	void onSearchResults(const std::list<std::shared_ptr<kestrova::SearchResult>> &results);

private:
	QHash<QString, std::shared_ptr<kestrova::Friend>> mKnownFriends;
	QHash<QString, std::shared_ptr<kestrova::Friend>> mUnknownFriends;
	QStringList mOtherAddresses;
};
