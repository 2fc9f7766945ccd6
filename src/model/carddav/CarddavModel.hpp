#pragma once

#include <QObject>
#include <QString>
#include <kestrova/auth_info.hh>
#include <kestrova/friend.hh>
#include <memory>
#include <string>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

// One CardDAV address book on the SDK thread: writes the book (name, address, the credentials of its server),
// creating its friend list when new, starts its synchronisation and tells how it ended; removes it. SDK thread only.
class CarddavModel : public Listener<kestrova::FriendList, kestrova::FriendListListener>,
                     public kestrova::FriendListListener,
                     public AbstractObject {
	Q_OBJECT
public:
	explicit CarddavModel(std::shared_ptr<kestrova::FriendList> friendList);
	~CarddavModel() override;

	void save(std::string displayName,
	          std::string uri,
	          std::string username,
	          std::string password,
	          std::string realm,
	          bool storeNewFriendsInIt,
	          std::string cleartextServer = std::string());
	void remove();
	// Whether the list that takes new contacts is this book.
	bool getStoreNewFriendsInIt() const;
	// The credentials kept for this book's server, or null.
	std::shared_ptr<const kestrova::AuthInfo> getStoredCredentials() const;
	const std::shared_ptr<kestrova::FriendList> &getFriendList() const {
		return mFriendList;
	}

	void onSyncStatusChanged(const std::shared_ptr<kestrova::FriendList> &friendList,
	                         kestrova::FriendList::SyncStatus status,
	                         const std::string &message) override;

signals:
	void saved(bool success, QString message);
	void removed();

private:
	bool mStoreNewFriendsInIt = false;
	std::shared_ptr<kestrova::FriendList> mFriendList;
	// The book's name before the last save: the setting for new contacts may still name it so.
	std::string mFormerName;

	DECLARE_ABSTRACT_OBJECT
};
