// The chat and presence cases of the network back end: a core of the case's own with the lab's accounts, and
// waits that iterate it.
#pragma once

#include <QTest>
#include <kestrova/kestrova.hh>
#include <string>

#include "SdkCoreFixture.hpp"
#include "SipLab.hpp"

namespace kvtest {

// A started core on a file of the case's own, its SIP messages traced into the log.
inline std::shared_ptr<kestrova::Core> startLabCore(const QString &folder) {
	auto core = startSdkCore(folder + "/" + QTest::currentTestFunction() + "-" +
	                         QString(QTest::currentDataTag()).replace(' ', '-') + ".rc");
	core->getConfig()->setBool("sip", "trace_messages", true);
	core->iterate();
	return core;
}

// An account of the lab's user at its registrar over that transport, made the default one; configure completes
// its parameters.
inline std::shared_ptr<kestrova::Account>
addLabAccount(const std::shared_ptr<kestrova::Core> &core,
              const SipLab &lab,
              const SipLab::User &user,
              const QString &transport = "udp",
              const std::function<void(const std::shared_ptr<kestrova::AccountParams> &)> &configure = {}) {
	core->addAuthInfo(
	    kestrova::Factory::get()->createAuthInfo(user.name, "", user.password, "", "", SipLab::Domain));
	return addSdkAccount(core, std::string("sip:") + user.name + "@" + SipLab::Domain, true,
	                     [&](const std::shared_ptr<kestrova::AccountParams> &params) {
		                     params->setServerAddress(kestrova::Address::parse(lab.registrar(transport).toStdString()));
		                     if (configure) configure(params);
	                     });
}

// Iterates the core until the condition holds.
template <class Condition>
bool iterateUntil(const std::shared_ptr<kestrova::Core> &core, Condition condition, int timeoutMs = 30000) {
	return QTest::qWaitFor(
	    [&] {
		    core->iterate();
		    return condition();
	    },
	    timeoutMs);
}

inline bool registered(const std::shared_ptr<kestrova::Account> &account) {
	return account->getState() == kestrova::RegistrationState::Ok;
}

// The account's one-to-one room with the address, made as the program makes one.
inline std::shared_ptr<kestrova::ChatRoom> openLabRoom(const std::shared_ptr<kestrova::Core> &core,
                                                       const std::shared_ptr<kestrova::Account> &account,
                                                       const QString &peer) {
	auto params = core->createConferenceParams(nullptr);
	params->setAccount(account);
	params->enableChat(true);
	params->enableGroup(false);
	params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
	return core->createChatRoom(params, {kestrova::Address::parse(peer.toStdString())});
}

// A contact of that name and address in the core's first list (made when it has none).
inline std::shared_ptr<kestrova::Friend>
addLabContact(const std::shared_ptr<kestrova::Core> &core, const std::string &name, const std::string &address) {
	auto lists = core->getFriendsLists();
	auto list = lists.empty() ? core->createFriendList() : lists.front();
	if (lists.empty()) core->addFriendList(list);
	auto contact = core->createFriend();
	contact->setName(name);
	contact->setAddress(kestrova::Address::parse(address)); // its default one, followed
	list->addFriend(contact);
	return contact;
}

} // namespace kvtest
