#include "CarddavModel.hpp"

#include <QDebug>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/factory.hh>

#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CarddavModel)

namespace {

// The name the setting for new contacts holds, as written.
std::string listForNewFriends() {
	auto core = CoreModel::sdkCore();
	return core ? core->getConfig()->getString("ui", "friend_list_to_store_newly_created_contacts", "") : std::string();
}

} // namespace

CarddavModel::CarddavModel(std::shared_ptr<kestrova::FriendList> friendList)
    : Listener<kestrova::FriendList, kestrova::FriendListListener>(nullptr) {
	Thread::checkSdkThread(getClassName());
	mFriendList = std::move(friendList);
	mStoreNewFriendsInIt = getStoreNewFriendsInIt();
	if (mFriendList) mFormerName = mFriendList->getDisplayName();
}

CarddavModel::~CarddavModel() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mFriendList.reset();
}

void CarddavModel::save(std::string displayName,
                        std::string uri,
                        std::string username,
                        std::string password,
                        std::string realm,
                        bool storeNewFriendsInIt,
                        std::string cleartextServer) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
	if (!core) {
		qWarning().noquote() << log().arg(QStringLiteral("No core: the address book is not saved"));
		return;
	}
	// The book's own credentials are those of its server and user name: others (another server's, a SIP
	// account's of the same user name) are not its to replace. Whatever realm they were saved with, a save
	// replaces them: kept, the login of a realm taken away would still answer that realm. Matched exactly, never
	// by a wildcard lookup.
	const std::string server = kestrova::FriendList::serverOf(uri);
	const bool given = !username.empty() && !server.empty();
	std::vector<std::shared_ptr<const kestrova::AuthInfo>> previous;
	std::shared_ptr<const kestrova::AuthInfo> stored;
	if (given)
		for (const auto &info : core->getAuthInfoList())
			if (info->getUsername() == username && info->getDomain() == server) {
				previous.push_back(info);
				if (!stored || (stored->getRealm() != realm && info->getRealm() == realm)) stored = info;
			}
	// The editor shows the stored user name and realm, never the password: saved again without one, the book
	// keeps the stored password (under the realm now given).
	const bool keepStored = stored && password.empty() && previous.size() == 1 && stored->getRealm() == realm;
	if (keepStored) {
		qInfo().noquote() << log().arg(QStringLiteral("Keeping the stored auth info of username"))
		                  << Utils::fromSdkString(username);
	} else if (given) {
		const std::string secret = password.empty() && stored ? stored->getPassword() : password;
		if (!previous.empty()) {
			qWarning().noquote() << log().arg(QStringLiteral("Auth info with username ") +
			                                  Utils::fromSdkString(username) +
			                                  QStringLiteral(" already exists, removing it first."));
			for (const auto &info : previous)
				core->removeAuthInfo(info);
		}
		qInfo().noquote() << log().arg(QStringLiteral("Adding auth info with username")) << Utils::fromSdkString(username);
		core->addAuthInfo(kestrova::Factory::get()->createAuthInfo(username, "", secret, "", realm, server));
	} else {
		qInfo().noquote() << log().arg(QStringLiteral("No auth info provided upon saving."));
	}
	if (!mFriendList) {
		mFriendList = core->createFriendList();
		mFriendList->setType(kestrova::FriendList::Type::CardDav);
		mFriendList->enableDatabaseStorage(true);
		core->addFriendList(mFriendList);
		mFormerName = displayName;
	} else {
		mFormerName = mFriendList->getDisplayName();
	}
	mFriendList->setDisplayName(displayName);
	mFriendList->setUri(uri);
	if (!cleartextServer.empty() && cleartextServer == server) mFriendList->setCleartextServer(cleartextServer);
	mStoreNewFriendsInIt = storeNewFriendsInIt;
	setObserved(mFriendList);
	mFriendList->synchronizeFriendsFromServer();
}

void CarddavModel::remove() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
	// A book never saved has no list to remove.
	if (core && mFriendList) {
		core->removeFriendList(mFriendList);
		qInfo().noquote() << log().arg(QStringLiteral("Friend list removed:"))
		                  << Utils::fromSdkString(mFriendList->getUri());
		// Its server's password goes with the last book of that server: kept, it would stay in the
		// configuration file for nothing.
		const std::string server = kestrova::FriendList::serverOf(mFriendList->getUri());
		bool serverStillUsed = server.empty();
		for (const auto &list : core->getFriendsLists())
			serverStillUsed = serverStillUsed || (list->getType() == kestrova::FriendList::Type::CardDav &&
			                                      kestrova::FriendList::serverOf(list->getUri()) == server);
		if (!serverStillUsed)
			for (const auto &info : core->getAuthInfoList())
				if (info->getDomain() == server) core->removeAuthInfo(info);
	}
	emit removed();
}

std::shared_ptr<const kestrova::AuthInfo> CarddavModel::getStoredCredentials() const {
	auto core = CoreModel::sdkCore();
	if (!core || !mFriendList) return nullptr;
	const std::string server = kestrova::FriendList::serverOf(mFriendList->getUri());
	if (server.empty()) return nullptr;
	for (const auto &info : core->getAuthInfoList())
		if (info && info->getDomain() == server && !info->getUsername().empty()) return info;
	return nullptr;
}

bool CarddavModel::getStoreNewFriendsInIt() const {
	if (!mFriendList) return false;
	auto configured = SettingsModel::getCardDAVListForNewFriends();
	return configured && configured->getDisplayName() == mFriendList->getDisplayName();
}

void CarddavModel::onSyncStatusChanged(const std::shared_ptr<kestrova::FriendList> &friendList,
                                       kestrova::FriendList::SyncStatus status,
                                       const std::string &message) {
	qInfo().noquote() << log().arg(QStringLiteral("carddav sync status changed :")) << Utils::fromSdkString(message);
	const QString uri = mFriendList ? Utils::fromSdkString(mFriendList->getUri()) : QString();
	if (status == kestrova::FriendList::SyncStatus::Successful) {
		qInfo().noquote() << log().arg(QStringLiteral("Successfully synchronized:")) << uri;
		setObserved(nullptr);
		// Another book's role is kept: the setting is emptied only when it names this one.
		const std::string name = friendList ? friendList->getDisplayName() : std::string();
		const std::string current = listForNewFriends();
		if (mStoreNewFriendsInIt) SettingsModel::setCardDAVListForNewFriends(Utils::fromSdkString(name));
		else if (!current.empty() && (current == name || current == mFormerName))
			SettingsModel::setCardDAVListForNewFriends(QString());
		emit saved(true, Utils::fromSdkString(message));
	} else if (status == kestrova::FriendList::SyncStatus::Failure) {
		qWarning().noquote() << log().arg(QStringLiteral("Synchronization failure:")) << uri;
		setObserved(nullptr);
		emit saved(false, Utils::fromSdkString(message));
	}
}
