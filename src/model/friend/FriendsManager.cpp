/*
 * Remembers the outcome of address searches, so that a contact or a fruitless address need not be
 * searched for again. Entries are keyed by the text ToolModel::addressText makes; the lookups take
 * that text as it is, while the two methods that add contacts convert the address themselves.
 * Signals from CoreModel drop entries when contacts change. No lock protects the three stores, so
 * calls belong on the core model's thread.
 */
#include "FriendsManager.hpp"

#include <QDebug>
#include <mutex>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"

DEFINE_ABSTRACT_OBJECT(FriendsManager)

std::shared_ptr<FriendsManager> FriendsManager::instance() {
	static std::once_flag once;
	static std::shared_ptr<FriendsManager> manager;
	std::call_once(once, [] { manager = std::make_shared<FriendsManager>(); });
	return manager;
}

FriendsManager::FriendsManager(QObject *parent) : QObject(parent) {
	// The core model has to exist before the first call of instance: the object is built only
	// once, so these connections are not tried again later.
	auto coreModel = CoreModel::instance();
	if (!coreModel) {
		qWarning().noquote() << log().arg(QStringLiteral("No core owner: changed contacts will stay cached"));
		return;
	}
	// Makes the slots run on the core model's thread even if another thread asked for the instance
	// first. Qt refuses to move an object that has a parent, and instance gives none.
	moveToThread(coreModel->thread());
	connect(coreModel.get(), &CoreModel::friendRemoved, this, &FriendsManager::forgetFriend);
	connect(coreModel.get(), &CoreModel::friendUpdated, this, &FriendsManager::forgetFriend);
	connect(coreModel.get(), &CoreModel::friendCreated, this, &FriendsManager::onFriendCreated);
}

bool FriendsManager::isInKnownFriends(const QString &address) const {
	return mKnownFriends.contains(address);
}

bool FriendsManager::isInUnknownFriends(const QString &address) const {
	return mUnknownFriends.contains(address);
}

bool FriendsManager::isInOtherAddresses(const QString &address) const {
	return mOtherAddresses.contains(address);
}

std::shared_ptr<kestrova::Friend> FriendsManager::getKnownFriendAtAddress(const QString &address) const {
	// An address that is not cached gives a null pointer.
	return mKnownFriends.value(address);
}

std::shared_ptr<kestrova::Friend> FriendsManager::getUnknownFriendAtAddress(const QString &address) const {
	return mUnknownFriends.value(address);
}

void FriendsManager::appendKnownFriend(const std::shared_ptr<const kestrova::Address> &address,
                                       const std::shared_ptr<kestrova::Friend> &f) {
	const QString k = ToolModel::addressText(address);
	// Tested first because inserting into a QHash would replace the contact already stored there.
	if (mKnownFriends.contains(k)) {
		qDebug() << "friend is already in konwn list, return";
		return;
	}
	mKnownFriends.insert(k, f);
}

void FriendsManager::appendUnknownFriend(const std::shared_ptr<const kestrova::Address> &address,
                                         const std::shared_ptr<kestrova::Friend> &f) {
	const QString k = ToolModel::addressText(address);
	if (mUnknownFriends.contains(k)) {
		qDebug() << "friend is already in unkonwn list, return";
		return;
	}
	mUnknownFriends.insert(k, f);
}

void FriendsManager::removeUnknownFriend(const QString &address) {
	mUnknownFriends.remove(address);
}

void FriendsManager::appendOtherAddress(const QString &address) {
	// A QStringList accepts duplicates; this test keeps each address in it once.
	if (mOtherAddresses.contains(address)) {
		qDebug() << "friend is already in other addresses, return";
		return;
	}
	mOtherAddresses.append(address);
}

void FriendsManager::removeOtherAddress(const QString &address) {
	mOtherAddresses.removeAll(address);
}

void FriendsManager::forgetFriend(const std::shared_ptr<kestrova::Friend> &f) {
	if (!f) return;
	// Every address that holds it: a contact cached under several addresses leaves them all.
	for (auto *map : {&mKnownFriends, &mUnknownFriends})
		map->removeIf([&f](const auto &entry) { return entry.value() == f; });
	// An updated contact may now answer to an address that was searched in vain, so the next
	// lookup has to search again.
	if (auto address = f->getAddress()) mOtherAddresses.removeAll(ToolModel::addressText(address));
}

void FriendsManager::onFriendCreated(const std::shared_ptr<kestrova::Friend> &f) {
	if (!f) return;
	// Contacts are compared as objects, not by address. The known ones are left alone, since a
	// contact just created may rightly be cached there already.
	mUnknownFriends.removeIf([&f](const auto &entry) { return entry.value() == f; });
	if (auto address = f->getAddress()) mOtherAddresses.removeAll(ToolModel::addressText(address));
}

void FriendsManager::clearMaps() {
	mKnownFriends.clear();
	mUnknownFriends.clear();
	mOtherAddresses.clear();
}
