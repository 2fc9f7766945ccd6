// Accounts and contacts as the views receive them (context property `accountHelper`): accounts of the core's
// list and their registration, presence and counters, and contacts of the simulated service whose presence
// changes.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QVariant>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/chat_room.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>
#include <kestrova/presence.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <vector>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountGui.hpp"
#include "core/friend/FriendCore.hpp"
#include "core/friend/FriendGui.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

class AccountTestHelper : public QObject {
	Q_OBJECT
public:
	// A contact of the simulated service, as the views receive it: a handle owned by the QML engine.
	Q_INVOKABLE QObject *contact(const QString &name, const QString &address) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [this, name, address] {
			auto f = kestrova::sim::createFriend(name.toStdString(), address.toStdString());
			mContacts[address] = f;
			return FriendCore::create(f, true, 0);
		});
		return new FriendGui(core);
	}

	// The contact's subscription reports it online with this note in the current locale's language (no note
	// when empty); the views hear of it as the program does.
	Q_INVOKABLE void receivePresenceNote(const QString &address, const QString &note) {
		const std::string lang = QLocale().name().left(2).toStdString();
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, address, note, lang] {
			std::vector<std::pair<std::string, std::string>> notes;
			if (!note.isEmpty()) notes.emplace_back(lang, note.toStdString());
			kestrova::sim::receiveFriendPresence(CoreModel::instance()->getCore(), mContacts.value(address),
			                                     kestrova::PresenceBasicStatus::Open, notes);
			return true;
		});
	}

	// An account of the simulated service that is not in the core's list (the other views' lists stay as they
	// are), with that many missed calls and unread messages, as the views get one: a handle the QML engine owns.
	// Its core reads the counters at its next refresh (lRefreshNotifications).
	Q_INVOKABLE QObject *accountWithCounters(const QString &identity, int missedCalls, int unreadMessages) {
		auto core = kvtest::runOn(App::getSdkThread()->getContextObject(), [identity] {
			auto sdk = CoreModel::instance()->getCore();
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse(identity.toStdString()));
			params->enableRegister(false);
			return AccountCore::create(sdk->createAccount(params));
		});
		auto gui = new AccountGui(core);
		setAccountCounters(gui, missedCalls, unreadMessages);
		return gui;
	}

	// The account's counters on the service side from now on: its conversations are read and a new one holds
	// that many unread messages. Its core learns them at its next refresh.
	Q_INVOKABLE void setAccountCounters(QObject *gui, int missedCalls, int unreadMessages) {
		auto account = qobject_cast<AccountGui *>(gui);
		if (!account || !account->getCore()->getModel()) return;
		auto model = account->getCore()->getModel();
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this, model, missedCalls, unreadMessages] {
			auto sdk = CoreModel::instance()->getCore();
			auto found = model->getAccount();
			for (const auto &room : found->getChatRooms())
				room->markAsRead();
			auto room = kestrova::sim::createChatRoom(sdk, "sip:counter@example.org");
			kestrova::sim::setChatRoomLocalAddress(room, found->getParams()->getIdentityAddress()->asStringUriOnly());
			for (int i = 0; i < unreadMessages; ++i)
				kestrova::sim::createChatMessage(room, "unread", false);
			mRooms.push_back(room); // the core holds its rooms weakly
			kestrova::sim::setMissedCallsCount(found, missedCalls);
		});
	}

	// An account of the core's list (added once) that publishes its presence unless asked not to, registered,
	// and the default one when asked; the views' account lists hear of it as the program's do.
	Q_INVOKABLE void
	addAccount(const QString &identity, const QString &displayName, bool makeDefault, bool publish = true) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, displayName, makeDefault, publish] {
			auto sdk = CoreModel::instance()->getCore();
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &existing : sdk->getAccountList())
				if (existing->getParams()->getIdentityAddress()->weakEqual(address)) {
					if (makeDefault) sdk->setDefaultAccount(existing);
					return true;
				}
			address->setDisplayName(displayName.toStdString());
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(address);
			params->setConferenceFactoryAddress(
			    kestrova::Address::parse("sip:conference-factory@" + address->getDomain()));
			params->enablePublish(publish);
			auto account = sdk->createAccount(params);
			sdk->addAccount(account);
			if (makeDefault) sdk->setDefaultAccount(account);
			kestrova::sim::setRegistrationState(account, kestrova::RegistrationState::Ok);
			return true;
		});
	}

	// An account of that identity that does not register (one of the network's sends nothing). With network true,
	// the simulated service stops serving every domain (as it does for the views' tests) until the call with
	// false, so that the account is the network's.
	Q_INVOKABLE void addQuietAccount(const QString &identity, bool network) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, network] {
			if (network) kestrova::sim::serveEveryDomain(false);
			auto sdk = CoreModel::instance()->getCore();
			auto params = sdk->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse(identity.toStdString()));
			params->enableRegister(false);
			sdk->addAccount(sdk->createAccount(params));
			return true;
		});
	}

	// The registrar reports this state of the account of that identity (2 Ok, 4 Failed, ...).
	Q_INVOKABLE void setRegistrationState(const QString &identity, int state) {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, state] {
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &account : CoreModel::instance()->getCore()->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address))
					kestrova::sim::setRegistrationState(account, kestrova::RegistrationState(state));
			return true;
		});
	}

	// The service's voicemail server tells the account of that identity whether messages wait, with that many new
	// and old voice messages (no summary when both are negative).
	Q_INVOKABLE void notifyMessageWaiting(const QString &identity, bool waiting, int newMessages, int oldMessages) {
		kvtest::onSdk([identity, waiting, newMessages, oldMessages] {
			auto address = kestrova::Address::parse(identity.toStdString());
			std::vector<kestrova::sim::MwiSummary> summaries;
			if (newMessages >= 0 || oldMessages >= 0)
				summaries.push_back({unsigned(std::max(newMessages, 0)), 0, unsigned(std::max(oldMessages, 0)), 0});
			for (const auto &account : CoreModel::instance()->getCore()->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address))
					kestrova::sim::notifyMessageWaiting(account, waiting, summaries);
		});
	}

	// The identity of the core's default account, as the service knows it ("" without one).
	Q_INVOKABLE QString defaultAccountIdentity() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			auto account = CoreModel::instance()->getCore()->getDefaultAccount();
			return account ? QString::fromStdString(account->getParams()->getIdentityAddress()->asStringUriOnly())
			               : QString();
		});
	}

	// What the core publishes: {activity (its type, -1 for none), description, note (first note, any language)}.
	Q_INVOKABLE QVariantMap publishedPresence() const {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), [] {
			QVariantMap result{{"activity", -1}, {"description", QString()}, {"note", QString()}};
			auto model = CoreModel::instance()->getCore()->getPresenceModel();
			if (!model) return result;
			if (auto activity = model->getActivity()) {
				result["activity"] = int(activity->getType());
				result["description"] = QString::fromStdString(activity->getDescription());
			}
			if (auto note = model->getNote("")) result["note"] = QString::fromStdString(note->getContent());
			return result;
		});
	}

	Q_INVOKABLE void serveEveryDomain(bool every) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [every] {
			kestrova::sim::serveEveryDomain(every);
			return true;
		});
	}

	// The voicemail address of the account of that identity; an empty text: none.
	Q_INVOKABLE void setVoicemailAddress(const QString &identity, const QString &voicemail) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity, voicemail] {
			auto sdk = CoreModel::instance()->getCore();
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &account : sdk->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address)) {
					auto params = account->getParams()->clone();
					params->setVoicemailAddress(
					    voicemail.isEmpty() ? nullptr : kestrova::Address::parse(voicemail.toStdString()));
					account->setParams(params);
				}
			return true;
		});
	}

	// The account of that identity leaves the core's list.
	Q_INVOKABLE void removeAccount(const QString &identity) const {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [identity] {
			auto sdk = CoreModel::instance()->getCore();
			auto address = kestrova::Address::parse(identity.toStdString());
			for (const auto &account : sdk->getAccountList())
				if (account->getParams()->getIdentityAddress()->weakEqual(address)) sdk->removeAccount(account);
			return true;
		});
	}

	// A contact of the application's own list at that address.
	Q_INVOKABLE void addAppContact(const QString &name, const QString &address) {
		kvtest::onSdk([this, name, address] {
			auto contact = kestrova::sim::createFriend(name.toStdString(), address.toStdString());
			ToolModel::getAppFriendList()->addFriend(contact);
			mAppContacts.push_back(contact);
		});
	}
	// Contacts of the application's own list as the contact editor stores them: each a map of "name" (the full
	// name), "givenName", "familyName", "addresses" (SIP addresses, the first the default), "phoneNumbers",
	// "organization", "job", "starred" and "photo" (its picture's URI).
	Q_INVOKABLE void addStoredContacts(const QVariantList &contacts) {
		kvtest::onSdk([this, contacts] {
			auto core = CoreModel::instance()->getCore();
			auto list = ToolModel::getAppFriendList();
			for (const auto &entry : contacts) {
				const QVariantMap map = entry.toMap();
				auto contact = core->createFriend();
				contact->createVcard(map.value("name").toString().toStdString());
				contact->getVcard()->setGivenName(map.value("givenName").toString().toStdString());
				contact->getVcard()->setFamilyName(map.value("familyName").toString().toStdString());
				// The first is the default address, as the editor makes it.
				const QStringList addresses = map.value("addresses").toStringList();
				for (qsizetype i = 0; i < addresses.size(); ++i) {
					auto address = kestrova::Address::parse(addresses.at(i).toStdString());
					if (i == 0) contact->setAddress(address);
					else contact->addAddress(address);
				}
				for (const QString &number : map.value("phoneNumbers").toStringList())
					contact->addPhoneNumber(number.toStdString());
				if (map.contains("organization"))
					contact->getVcard()->setOrganization(map.value("organization").toString().toStdString());
				if (map.contains("job")) contact->getVcard()->setJobTitle(map.value("job").toString().toStdString());
				contact->setStarred(map.value("starred").toBool());
				if (map.contains("photo")) contact->setPhoto(map.value("photo").toString().toStdString());
				list->addFriend(contact);
				mAppContacts.push_back(contact);
			}
		});
	}
	// The SIP addresses the SDK holds for the application's contact of that name, in its order.
	Q_INVOKABLE QStringList storedAddresses(const QString &name) const {
		return kvtest::onSdk([name] {
			QStringList out;
			for (const auto &contact : ToolModel::getAppFriendList()->getFriends())
				if (contact->getName() == name.toStdString())
					for (const auto &address : contact->getAddresses())
						out << QString::fromStdString(address->asStringUriOnly());
			return out;
		});
	}
	// count contacts "<prefix> 0000" ... at sip:<prefix>0000@example.org, in one turn of the SDK thread.
	Q_INVOKABLE void addNumberedContacts(const QString &prefix, int count) {
		QVariantList contacts;
		for (int i = 0; i < count; ++i) {
			const QString n = QString::number(i).rightJustified(4, QLatin1Char('0'));
			contacts.append(QVariantMap{{"name", prefix + " " + n},
			                            {"givenName", prefix},
			                            {"familyName", n},
			                            {"addresses", QStringList{"sip:" + prefix.toLower() + n + "@example.org"}}});
		}
		addStoredContacts(contacts);
	}
	// The devices the core knows of the user at identity: maps of "name", "address" and "level" (a
	// KestrovaEnums.SecurityLevel value, the SDK's numbering). A contact made afterwards lists them.
	Q_INVOKABLE void setRemoteDevices(const QString &identity, const QVariantList &devices) {
		kvtest::onSdk([identity, devices] {
			std::vector<kestrova::sim::RemoteDevice> remote;
			for (const auto &entry : devices) {
				const QVariantMap map = entry.toMap();
				remote.push_back({map.value("name").toString().toStdString(), map.value("address").toString().toStdString(),
				                  kestrova::SecurityLevel(map.value("level").toInt())});
			}
			kestrova::sim::setRemoteDevices(CoreModel::instance()->getCore(), identity.toStdString(), remote);
		});
	}
	// A contact of the list the LDAP directories fill: read-only for the views.
	Q_INVOKABLE void addDirectoryContact(const QString &name, const QString &address) {
		kvtest::onSdk([this, name, address] {
			auto contact = kestrova::sim::createFriend(name.toStdString(), address.toStdString());
			ToolModel::getLdapFriendList()->addFriend(contact);
			mDirectoryContacts.push_back(contact);
		});
	}
	// The core's database refuses its writes (a file made read-only) until set back.
	Q_INVOKABLE void setDatabaseReadOnly(bool readOnly) {
		kvtest::onSdk([readOnly] {
			kestrova::sim::setDatabaseFault(CoreModel::instance()->getCore(), readOnly ? kestrova::sim::DatabaseFault::ReadOnly
			                                                                           : kestrova::sim::DatabaseFault::None);
		});
	}
	// The contacts the helper added (a case removes those it saved through the views itself).
	Q_INVOKABLE void removeAppContacts() {
		kvtest::onSdk([this] {
			for (const auto &contact : mAppContacts)
				ToolModel::getAppFriendList()->removeFriend(contact);
			mAppContacts.clear();
			for (const auto &contact : mDirectoryContacts)
				ToolModel::getLdapFriendList()->removeFriend(contact);
			mDirectoryContacts.clear();
		});
	}
	// The folder the shared contact cards are written to: a file stands in its place while it is unwritable
	// (a folder's rights do not stop the superuser).
	Q_INVOKABLE QString vcardFolder() const {
		return AppPaths::vcardFolder();
	}
	// A shared card as written; empty when none is there.
	Q_INVOKABLE QString vcardFileText(const QString &name) const {
		QFile file(AppPaths::vcardFolder() + name);
		return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
	}
	Q_INVOKABLE void setVcardFolderWritable(bool writable) const {
		const QString folder = QDir::cleanPath(AppPaths::vcardFolder());
		QDir(folder).removeRecursively();
		if (!writable) {
			QFile blocker(folder);
			blocker.open(QIODevice::WriteOnly);
		} else {
			QFile::remove(folder);
			QDir().mkpath(folder);
		}
	}

	// Drops the conversations made for counters, on the SDK thread that they belong to.
	Q_INVOKABLE void forgetCounters() {
		kvtest::runOn(App::getSdkThread()->getContextObject(), [this] { mRooms.clear(); });
	}

private:
	// SDK thread only.
	QHash<QString, std::shared_ptr<kestrova::Friend>> mContacts;
	std::vector<std::shared_ptr<kestrova::ChatRoom>> mRooms; // touched on the SDK thread only
	std::vector<std::shared_ptr<kestrova::Friend>> mAppContacts; // SDK thread
	std::vector<std::shared_ptr<kestrova::Friend>> mDirectoryContacts; // SDK thread
};
