// A contact and the lists that hold contacts.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class Friend {
public:
	class Private;
	explicit Friend(std::unique_ptr<Private> d);
	~Friend();

	const std::string &getName() const;
	void setName(const std::string &name);
	std::shared_ptr<const Address> getAddress() const;
	void setAddress(const std::shared_ptr<const Address> &address);
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

class FriendList {
public:
	class Private;
	explicit FriendList(std::unique_ptr<Private> d);
	~FriendList();

	const std::string &getDisplayName() const;
	void setDisplayName(const std::string &name);
	std::list<std::shared_ptr<Friend>> getFriends() const;
	void addFriend(const std::shared_ptr<Friend> &f);
	void removeFriend(const std::shared_ptr<Friend> &f);
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
