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
	mRemovedAuthInfo.reset();
	mAddedAuthInfo.reset();
	mFriendList.reset();
}

void CarddavModel::save(std::string displayName,
                        std::string uri,
                        std::string username,
                        std::string password,
                        std::string realm,
                        bool storeNewFriendsInIt) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	auto core = CoreModel::instance() ? CoreModel::instance()->getCore() : nullptr;
	if (!core) {
		qWarning().noquote() << log().arg(QStringLiteral("No core: the address book is not saved"));
		return;
	}
	// The editor shows the stored user name and realm, never the password: saved again without one, the book
	// keeps the stored password.
	if (!username.empty() && !realm.empty() && password.empty() && core->findAuthInfo(realm, username, "")) {
		qInfo().noquote() << log().arg(QStringLiteral("Keeping the stored auth info of username"))
		                  << Utils::fromSdkString(username);
	} else if (!username.empty() && !realm.empty()) {
		mRemovedAuthInfo = core->findAuthInfo(realm, username, "");
		if (mRemovedAuthInfo) {
			qWarning().noquote() << log().arg(QStringLiteral("Auth info with username ") +
			                                  Utils::fromSdkString(username) +
			                                  QStringLiteral(" already exists, removing it first."));
			core->removeAuthInfo(mRemovedAuthInfo);
		}
		qInfo().noquote() << log().arg(QStringLiteral("Adding auth info with username")) << Utils::fromSdkString(username);
		mAddedAuthInfo = kestrova::Factory::get()->createAuthInfo(username, "", password, "", realm, "");
		core->addAuthInfo(mAddedAuthInfo);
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
	}
	emit removed();
}

std::shared_ptr<const kestrova::AuthInfo> CarddavModel::getStoredCredentials() const {
	auto core = CoreModel::sdkCore();
	if (!core) return nullptr;
	for (const auto &info : core->getAuthInfoList())
		if (info && info->getDomain().empty() && !info->getRealm().empty() && !info->getUsername().empty()) return info;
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
