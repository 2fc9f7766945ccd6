// A contact, its card, numbers and devices, and the lists that hold contacts.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kestrova/enums.hh"
#include "kestrova/types.hh"

namespace kestrova {

class FriendListener;

// A contact's business card: names, organisation, job title and photo, written out as vCard 4 together with the
// contact's addresses and numbers. It belongs to its contact: once the contact is gone it reads empty and takes
// no writes.
class Vcard {
public:
	class Private;
	explicit Vcard(std::unique_ptr<Private> d);
	~Vcard();

	// The same as the contact's name.
	std::string getFullName() const;
	void setFullName(const std::string &name);
	std::string getGivenName() const;
	void setGivenName(const std::string &name);
	std::string getFamilyName() const;
	void setFamilyName(const std::string &name);
	// The same as the contact's organisation.
	std::string getOrganization() const;
	void setOrganization(const std::string &organization);
	std::string getJobTitle() const;
	void setJobTitle(const std::string &title);
	// The same as the contact's photo.
	std::string getPhoto() const;
	void setPhoto(const std::string &photo);
	// The card as vCard 4.0 text: CRLF line ends, lines folded at 75 octets, text values escaped.
	std::string asVcard4String() const;

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// A phone number and its label ("work", "home", ...; empty when it has none).
class FriendPhoneNumber {
public:
	FriendPhoneNumber(std::string number, std::string label) : mNumber(std::move(number)), mLabel(std::move(label)) {
	}
	const std::string &getPhoneNumber() const {
		return mNumber;
	}
	void setPhoneNumber(const std::string &number) {
		mNumber = number;
	}
	const std::string &getLabel() const {
		return mLabel;
	}
	void setLabel(const std::string &label) {
		mLabel = label;
	}

private:
	std::string mNumber;
	std::string mLabel;
};

// One device of a contact, as the core knows it from its encrypted calls: its name, its address (with the device's
// own parameter) and how far it is trusted.
class FriendDevice {
public:
	class Private;
	explicit FriendDevice(std::unique_ptr<Private> d);
	~FriendDevice();

	const std::string &getDisplayName() const;
	std::shared_ptr<const Address> getAddress() const;
	SecurityLevel getSecurityLevel() const;

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

class Friend : public std::enable_shared_from_this<Friend> {
public:
	class Private;
	explicit Friend(std::unique_ptr<Private> d);
	// One made with make_shared: its counts in the same block (a list of thousands made one block more of each).
	explicit Friend(std::shared_ptr<Private> d);
	~Friend();

	// The name shown for it; once it has a card, the card's full name.
	const std::string &getName() const;
	void setName(const std::string &name);
	const std::string &getOrganization() const;
	void setOrganization(const std::string &organization);
	// Null until createVcard; the same card afterwards.
	std::shared_ptr<Vcard> getVcard() const;
	// Gives it a card whose full name is the name; false when it has one already.
	bool createVcard(const std::string &name);

	// Its default address, or null.
	std::shared_ptr<const Address> getAddress() const;
	// Makes the address its default one, adding it when it has no equal one; its other addresses stay.
	void setAddress(const std::shared_ptr<const Address> &address);
	std::list<std::shared_ptr<const Address>> getAddresses() const;
	// Adds the address at the end unless it has an equal one; the default stays as it is.
	void addAddress(const std::shared_ptr<const Address> &address);
	// Removing the default address leaves it without one.
	void removeAddress(const std::shared_ptr<const Address> &address);

	std::list<std::string> getPhoneNumbers() const;
	std::list<std::shared_ptr<FriendPhoneNumber>> getPhoneNumbersWithLabel() const;
	void addPhoneNumber(const std::string &number);
	// Adds a copy; the same number may come twice.
	void addPhoneNumberWithLabel(const std::shared_ptr<const FriendPhoneNumber> &number);
	// Removes every entry of that number.
	void removePhoneNumber(const std::string &number);

	// A picture's location (a file or an address), or empty.
	const std::string &getPhoto() const;
	void setPhoto(const std::string &photo);
	bool getStarred() const;
	// Written at once; when the database does not keep it the flag stays as it was.
	void setStarred(bool starred);

	// The devices the core knows at its addresses, in the order of its addresses; none for a contact of no core.
	std::list<std::shared_ptr<FriendDevice>> getDevices() const;
	// The lowest level among its devices; None when no device is known.
	SecurityLevel getSecurityLevel() const;
	// The lowest level among its devices at that address; None when none is known.
	SecurityLevel getSecurityLevelForAddress(const std::shared_ptr<const Address> &address) const;
	// What its presence subscription reported last, or null.
	std::shared_ptr<const PresenceModel> getPresenceModel() const;

	// The changes between edit() and done() are one edit, written at done() when its list belongs to a core (one
	// made outside an edit is written at once): 0 when the core's database kept it (or it has none), else -1, and
	// the contact is again what the database holds. At done() its presence subscription follows its default
	// address.
	void edit();
	int done();
	// Leaves its list: 0 once it did (or it was in none), -1 when the database still holds it and it stays.
	int remove();
	// The list that holds it, or null.
	std::shared_ptr<FriendList> getFriendList() const;

	void addListener(const std::shared_ptr<FriendListener> &listener);
	void removeListener(const std::shared_ptr<FriendListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::shared_ptr<Private> d; // shared with its card, which holds it weakly
};

class FriendListener {
public:
	virtual ~FriendListener() = default;
	// The contact's subscription reported its presence (Friend::getPresenceModel); from Core::iterate.
	virtual void onPresenceReceived(const std::shared_ptr<Friend> &) {
	}
};

class FriendListListener;

class FriendList : public std::enable_shared_from_this<FriendList> {
public:
	enum class Type {
		Default = -1,
		CardDav = 0,
		VCard4 = 1,
		ApplicationCache = 2,
	};
	// What addFriend and removeFriend did: only Ok adds or removes.
	enum class Status {
		Ok = 0,
		NoFriend = 1,      // null, or not in the list
		AlreadyInList = 2, // in this list or another
		StorageFailed = 3, // the core's database did not keep it: nothing changed
	};
	// How a synchronisation with the server of an address book goes.
	enum class SyncStatus {
		Started = 0,
		Successful = 1,
		Failure = 2,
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
	// The first friend with that number, compared without blanks, dots, dashes and brackets; null when none.
	std::shared_ptr<Friend> findFriendByPhoneNumber(const std::string &number) const;
	std::list<std::shared_ptr<Friend>> getFriends() const;
	// A list that belongs to a core keeps its friends in the core's database, in order, until they are removed.
	// While subscriptions are on, the friend's presence is asked for; the answer comes from iterate.
	Status addFriend(const std::shared_ptr<Friend> &f);
	Status removeFriend(const std::shared_ptr<Friend> &f);
	// Whether the list follows its contacts' presence (on by default; the core's switch must be on as well).
	// Switched off, its subscriptions end; switched on again, every contact's presence is asked anew.
	void enableSubscriptions(bool enable);
	bool subscriptionsEnabled() const;
	// Asks for the presence of every contact not followed yet at its default address.
	void updateSubscriptions();
	// The address of a CardDAV address book's collection on its server ("https://host/path/"); empty for none.
	const std::string &getUri() const;
	void setUri(const std::string &uri);
	// The server of an address: "scheme://host:port" in lower case, the port written out, for an http or https
	// address; empty for another. The credentials of a book belong to its server and its realm: no other server
	// is sent them. Any thread.
	static std::string serverOf(const std::string &uri);
	// Whether a password sent to the address would travel unencrypted: plain http to a host other than this
	// machine's loopback ("localhost", 127.0.0.0/8, ::1). Any thread.
	static bool isCleartext(const std::string &uri);
	// The server (serverOf) the user agreed to send the book's password to over plain http; empty for none. Its
	// challenge is answered only while the book's address is on that server. Kept with the book.
	const std::string &getCleartextServer() const;
	void setCleartextServer(const std::string &server);
	// Why the last synchronisation with the server failed; empty before any and once one succeeded.
	const std::string &getSyncError() const;
	// Whether the list, once it joins a core, lives in the core's database (on by default).
	void enableDatabaseStorage(bool enable);
	bool databaseStorageEnabled() const;
	// A CardDAV address book takes its contacts from its server: the listeners hear Started, then, from a later
	// iterate, Successful once a complete answer replaced the contacts that came from the server, or Failure
	// with the reason, the contacts as they were. The exchange runs on a thread of its own, each request bounded
	// by "carddav"/"timeout_ms" of the configuration (30 s by default). Without an http or https address the
	// simulated server takes the address book as it stands here. Nothing for a list of another type.
	void synchronizeFriendsFromServer();

	void addListener(const std::shared_ptr<FriendListListener> &listener);
	void removeListener(const std::shared_ptr<FriendListListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

class FriendListListener {
public:
	virtual ~FriendListListener() = default;
	// A synchronisation added, removed or changed a contact; from Core::iterate.
	virtual void onContactCreated(const std::shared_ptr<FriendList> &, const std::shared_ptr<Friend> &) {
	}
	virtual void onContactDeleted(const std::shared_ptr<FriendList> &, const std::shared_ptr<Friend> &) {
	}
	virtual void onContactUpdated(const std::shared_ptr<FriendList> &,
	                              const std::shared_ptr<Friend> &,
	                              const std::shared_ptr<Friend> &) {
	}
	// A synchronisation's progress, with a text for people; from Core::iterate.
	virtual void onSyncStatusChanged(const std::shared_ptr<FriendList> &, FriendList::SyncStatus, const std::string &) {
	}
	virtual void onPresenceReceived(const std::shared_ptr<FriendList> &, const std::list<std::shared_ptr<Friend>> &) {
	}
	virtual void onNewSipAddressDiscovered(const std::shared_ptr<FriendList> &,
	                                       const std::shared_ptr<Friend> &,
	                                       const std::string &) {
	}
};

} // namespace kestrova
