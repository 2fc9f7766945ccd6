// A contact and the lists that hold contacts.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

class Friend {
public:
	class Private;
	explicit Friend(std::unique_ptr<Private> d);
	~Friend();

	const std::string &getName() const;
	void setName(const std::string &name);
	// The first of its addresses, or null.
	std::shared_ptr<const Address> getAddress() const;
	// Replaces every address by this one.
	void setAddress(const std::shared_ptr<const Address> &address);
	std::list<std::shared_ptr<const Address>> getAddresses() const;
	void addAddress(const std::shared_ptr<const Address> &address);
	void removeAddress(const std::shared_ptr<const Address> &address);
	// A picture's location (a file or an address), or empty.
	const std::string &getPhoto() const;
	void setPhoto(const std::string &photo);
	// The lowest level among its devices; None when no device is known.
	SecurityLevel getSecurityLevel() const;
	// The level of the devices of that address; None when none is known.
	SecurityLevel getSecurityLevelForAddress(const std::shared_ptr<const Address> &address) const;
	std::shared_ptr<const PresenceModel> getPresenceModel() const;
	// The list that holds it, or null.
	std::shared_ptr<FriendList> getFriendList() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

class FriendList : public std::enable_shared_from_this<FriendList> {
public:
	enum class Type {
		Default = -1,
		CardDav = 0,
		VCard4 = 1,
		ApplicationCache = 2,
	};

	class Private;
	explicit FriendList(std::unique_ptr<Private> d);
	~FriendList();

	const std::string &getDisplayName() const;
	void setDisplayName(const std::string &name);
	Type getType() const;
	void setType(Type type);
	// The first friend one of whose addresses is weakly equal to the address, or null.
	std::shared_ptr<Friend> findFriendByAddress(const std::shared_ptr<const Address> &address) const;
	std::list<std::shared_ptr<Friend>> getFriends() const;
	void addFriend(const std::shared_ptr<Friend> &f);
	void removeFriend(const std::shared_ptr<Friend> &f);
	// Whether the list follows its contacts' presence (on by default).
	void enableSubscriptions(bool enable);
	bool subscriptionsEnabled() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
