#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <kestrova/address.hh>
#include <kestrova/friend.hh>
#include <kestrova/magic_search.hh>
#include <list>
#include <memory>

#include "tool/AbstractObject.hpp"

// The address-to-contact cache of the SDK thread: contacts found by address (known: in the core's lists;
// unknown: from a directory search) and the addresses searched for without result. It follows the core owner's
// news: a contact updated or removed is forgotten under every address, a created one leaves the unknown ones.
// Used on the SDK thread only.
class FriendsManager : public QObject, public AbstractObject {
	Q_OBJECT
public:
	static std::shared_ptr<FriendsManager> instance();
	explicit FriendsManager(QObject *parent = nullptr);

	bool isInKnownFriends(const QString &address) const;
	bool isInUnknownFriends(const QString &address) const;
	bool isInOtherAddresses(const QString &address) const;
	bool hasOtherAddresses() const {
		return !mOtherAddresses.isEmpty();
	}
	std::shared_ptr<kestrova::Friend> getKnownFriendAtAddress(const QString &address) const;
	std::shared_ptr<kestrova::Friend> getUnknownFriendAtAddress(const QString &address) const;

	// An address cached already keeps its contact.
	void appendKnownFriend(const std::shared_ptr<const kestrova::Address> &address,
	                       const std::shared_ptr<kestrova::Friend> &f);
	void appendUnknownFriend(const std::shared_ptr<const kestrova::Address> &address,
	                         const std::shared_ptr<kestrova::Friend> &f);
	void removeUnknownFriend(const QString &address);
	void appendOtherAddress(const QString &address);
	void removeOtherAddress(const QString &address);
	void clearMaps();
	// The contact is no longer found by any address, nor its default address taken for one searched in vain.
	void forgetFriend(const std::shared_ptr<kestrova::Friend> &f);

private:
	void onFriendCreated(const std::shared_ptr<kestrova::Friend> &f);

	QHash<QString, std::shared_ptr<kestrova::Friend>> mKnownFriends;
	QHash<QString, std::shared_ptr<kestrova::Friend>> mUnknownFriends;
	QStringList mOtherAddresses;
	DECLARE_ABSTRACT_OBJECT
};
