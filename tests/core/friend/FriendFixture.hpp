#pragma once

#include <QCoreApplication>

#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"

namespace kvtest {

// The core owner started with its settings store and a default account of the demo service: where the contact
// cases begin.
inline void startContactsCore() {
	startCore();
	onSdk([] {
		if (!SettingsModel::instance()) SettingsModel::create();
		useDefaultAccount("sip:me@sip.kestrova.example");
	});
}

// Lets the SDK thread run what was posted to it and its answers reach the UI thread; cores let go of are deleted,
// and their models with them.
inline void settleContacts() {
	for (int i = 0; i < 3; ++i) {
		onSdk([] {});
		QCoreApplication::processEvents();
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
	}
}

// On the SDK thread: every list of the core emptied.
inline void removeAllContacts() {
	auto core = CoreModel::instance()->getCore();
	for (const auto &list : core->getFriendsLists())
		for (const auto &f : list->getFriends())
			list->removeFriend(f);
}

// On the SDK thread: a contact of that name and default address in the application's list.
inline std::shared_ptr<kestrova::Friend> addStoredContact(const std::string &name, const std::string &address) {
	auto f = CoreModel::instance()->getCore()->createFriend();
	f->createVcard(name);
	f->setAddress(kestrova::Address::parse(address));
	ToolModel::getAppFriendList()->addFriend(f);
	return f;
}

// After a case: no contact left, and what that posted has run.
inline void clearContacts() {
	onSdk([] { removeAllContacts(); });
	settleContacts();
}

} // namespace kvtest
