// The account's remote services as the settings views meet them (context property `directoryHelper`): a real
// LDAP server and a real CardDAV server on loopback, the directories and address books the SDK core holds, the
// device list of the account-manager service, and what an account stores.
#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/auth_info.hh>
#include <kestrova/config.hh>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>
#include <kestrova/ldap_params.hh>
#include <kestrova/remote_contact_directory.hh>
#include <kestrova/sim.hh>
#include <memory>

#include "LdapServer.hpp"
#include "RunOn.hpp"
#include "app/App.hpp"
#include "model/carddav/CarddavFixture.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

class DirectoryTestHelper : public QObject {
	Q_OBJECT
	template <class F>
	static auto onSdk(F f) {
		return kvtest::runOn(App::getSdkThread()->getContextObject(), f);
	}
	static std::shared_ptr<kestrova::Core> core() {
		return CoreModel::instance()->getCore();
	}
	static std::shared_ptr<kestrova::Account> accountOf(const QString &identity) {
		auto address = kestrova::Address::parse(identity.toStdString());
		for (const auto &account : core()->getAccountList())
			if (account->getParams()->getIdentityAddress()->weakEqual(address)) return account;
		return nullptr;
	}
	using RequestType = kestrova::AccountManagerServicesRequest::Type;

public:
	// Why the last server did not start ("" when it did).
	Q_INVOKABLE QString lastError() const {
		return mError;
	}

	// A running OpenLDAP server of this process: its plain URL, "" when it cannot run (see lastError()).
	Q_INVOKABLE QString startLdap() {
		if (!mLdap) {
			auto server = std::make_unique<kvtest::LdapServer>();
			if (!server->start(&mError)) return QString();
			mLdap = std::move(server);
		}
		return mLdap->ldapUrl();
	}
	Q_INVOKABLE QVariantMap ldapAccess() const {
		return {{"base", kvtest::LdapServer::Base},
		        {"bindDn", kvtest::LdapServer::ReaderDn},
		        {"password", kvtest::LdapServer::ReaderPassword}};
	}

	// A running Radicale of this process, its book holding one card: the book's URL, "" when it cannot run.
	Q_INVOKABLE QString startRadicale() {
		if (!mRadicale) {
			auto server = std::make_unique<kvtest::Radicale>(
			    QList<QPair<QString, QByteArray>>{{"ann.vcf", kvtest::vcard("ann", "Ann Book", "+33123456789")}});
			if (!server->error().isEmpty()) {
				mError = server->error();
				return QString();
			}
			mRadicale = std::move(server);
		}
		return mRadicale->bookUri();
	}
	// A plain http route to that Radicale under another machine's name, through a loopback proxy made the
	// application's proxy until stopCleartextRoute: the book's URL there, "" when Radicale cannot run.
	Q_INVOKABLE QString startCleartextRoute() {
		if (startRadicale().isEmpty()) return QString();
		if (!mProxy) {
			mProxy = std::make_unique<kvtest::ForwardingProxy>(mRadicale->port());
			mProxy->asProxy();
		}
		return QStringLiteral("http://books.example.test:%1/%2/book/")
		    .arg(mRadicale->port())
		    .arg(kvtest::Radicale::User);
	}
	Q_INVOKABLE void stopCleartextRoute() {
		mProxy.reset();
	}
	// What went through the route: maps of "requests" and "authorised" (those that carried credentials).
	Q_INVOKABLE QVariantMap cleartextRequests() const {
		return {{"requests", mProxy ? mProxy->requests() : 0}, {"authorised", mProxy ? mProxy->authorised() : 0}};
	}
	Q_INVOKABLE QVariantMap radicaleAccess() const {
		return {{"username", kvtest::Radicale::User},
		        {"password", kvtest::Radicale::Password},
		        {"realm", kvtest::Radicale::Realm}};
	}

	// The LDAP directories of the SDK core, in its order: maps of server, base, sipDomain, enabled.
	Q_INVOKABLE QVariantList ldapDirectories() const {
		return onSdk([] {
			QVariantList out;
			for (const auto &directory : core()->getRemoteContactDirectories()) {
				if (directory->getType() != kestrova::RemoteContactDirectory::Type::Ldap) continue;
				auto params = directory->getLdapParams();
				out.append(QVariantMap{{"server", QString::fromStdString(directory->getServerUrl())},
				                       {"base", params ? QString::fromStdString(params->getBaseObject()) : QString()},
				                       {"sipDomain", params ? QString::fromStdString(params->getSipDomain()) : QString()},
				                       {"enabled", params && params->getEnabled()}});
			}
			return out;
		});
	}
	Q_INVOKABLE void addLdapDirectory(const QString &url, const QString &sipDomain, bool enabled) const {
		onSdk([url, sipDomain, enabled] {
			auto params = core()->createLdapParams();
			params->setServer(url.toStdString());
			params->setBaseObject("dc=example,dc=org");
			params->setSipDomain(sipDomain.toStdString());
			params->setEnabled(enabled);
			core()->addRemoteContactDirectory(core()->createLdapRemoteContactDirectory(params));
			return true;
		});
	}
	// An address book as a configuration may hold it, its address unchecked; not synchronised.
	Q_INVOKABLE void addCarddavBook(const QString &name, const QString &uri) const {
		onSdk([name, uri] {
			auto list = core()->createFriendList();
			list->setType(kestrova::FriendList::Type::CardDav);
			list->setDisplayName(name.toStdString());
			list->setUri(uri.toStdString());
			core()->addFriendList(list);
			return true;
		});
	}
	// The address books (CardDAV friend lists) of the SDK core: maps of name, uri and cleartextServer.
	Q_INVOKABLE QVariantList carddavBooks() const {
		return onSdk([] {
			QVariantList out;
			for (const auto &list : core()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav)
					out.append(QVariantMap{{"name", QString::fromStdString(list->getDisplayName())},
					                       {"uri", QString::fromStdString(list->getUri())},
					                       {"cleartextServer", QString::fromStdString(list->getCleartextServer())}});
			return out;
		});
	}
	// No directory, no address book and no credentials of a book's server left in the SDK core.
	Q_INVOKABLE void removeDirectories() const {
		onSdk([] {
			for (const auto &directory : core()->getRemoteContactDirectories())
				core()->removeRemoteContactDirectory(directory);
			for (const auto &list : core()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav) core()->removeFriendList(list);
			for (const auto &info : core()->getAuthInfoList())
				if (info->getDomain().rfind("http", 0) == 0) core()->removeAuthInfo(info);
			return true;
		});
	}

	// The next device lists the account-manager service gives, one per request in turn (the last one stays):
	// each a list of maps of name, userAgent and lastUpdate (seconds since the epoch; 0 for none).
	Q_INVOKABLE void scriptDevices(const QVariantList &lists) const {
		onSdk([lists] {
			kestrova::sim::forgetAccountManagerAnswers();
			for (const auto &entry : lists) {
				kestrova::sim::AccountManagerAnswer answer;
				answer.kind = kestrova::sim::AccountManagerAnswer::Kind::Devices;
				int n = 0;
				for (const auto &device : entry.toList()) {
					const QVariantMap map = device.toMap();
					answer.devices.push_back({"uuid-" + std::to_string(++n), map.value("name").toString().toStdString(),
					                          map.value("userAgent").toString().toStdString(),
					                          map.value("lastUpdate").toLongLong()});
				}
				kestrova::sim::scriptAccountManager(core(), RequestType::GetDevicesList, answer);
			}
			kestrova::sim::AccountManagerAnswer deleted;
			kestrova::sim::scriptAccountManager(core(), RequestType::DeleteDevice, deleted);
			return true;
		});
	}
	// The service refuses to list the devices.
	Q_INVOKABLE void failDevices() const {
		onSdk([] {
			kestrova::sim::forgetAccountManagerAnswers();
			kestrova::sim::AccountManagerAnswer answer;
			answer.kind = kestrova::sim::AccountManagerAnswer::Kind::Error;
			answer.statusCode = 500;
			answer.errorMessage = "Internal error";
			kestrova::sim::scriptAccountManager(core(), RequestType::GetDevicesList, answer);
			return true;
		});
	}
	// How many device lists and device deletions were asked for so far.
	Q_INVOKABLE QVariantMap deviceRequests() const {
		return onSdk([] {
			int lists = 0, deletions = 0;
			for (const auto &request : kestrova::sim::submittedAccountManagerRequests(core())) {
				lists += request.type == RequestType::GetDevicesList;
				deletions += request.type == RequestType::DeleteDevice;
			}
			return QVariantMap{{"lists", lists}, {"deletions", deletions}};
		});
	}

	// What the account of that identity stores: expires, registerEnabled, internationalPrefix, displayName,
	// pictureUri ("" for no account).
	Q_INVOKABLE QVariantMap accountParams(const QString &identity) const {
		return onSdk([identity] {
			auto account = accountOf(identity);
			if (!account) return QVariantMap();
			auto params = account->getParams();
			return QVariantMap{{"expires", params->getExpires()},
			                   {"registerEnabled", params->registerEnabled()},
			                   {"internationalPrefix", QString::fromStdString(params->getInternationalPrefix())},
			                   {"displayName", QString::fromStdString(params->getIdentityAddress()->getDisplayName())},
			                   {"pictureUri", QString::fromStdString(params->getPictureUri())}};
		});
	}
	// A value of the account's section as the configuration file on disk holds it, as the next start reads it
	// ("" when absent).
	Q_INVOKABLE QString storedAccountValue(const QString &identity, const QString &key) const {
		const QString path = onSdk([] { return QString::fromStdString(core()->getConfig()->getPath()); });
		QFile file(path);
		if (!file.open(QIODevice::ReadOnly)) return QString();
		QHash<QString, QString> section;
		QString found;
		const auto finish = [&] {
			if (found.isEmpty() && section.value("identity").contains(identity)) found = section.value(key);
			section.clear();
		};
		for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
			if (line.startsWith('[')) finish();
			else if (const int at = line.indexOf('='); at > 0) section.insert(line.left(at).trimmed(), line.mid(at + 1).trimmed());
		}
		finish();
		return found;
	}
	Q_INVOKABLE bool hasAccount(const QString &identity) const {
		return onSdk([identity] { return accountOf(identity) != nullptr; });
	}

	// A small PNG in a folder of this helper, as a file URL.
	Q_INVOKABLE QUrl makePicture(const QString &name) {
		QImage image(40, 40, QImage::Format_RGB32);
		image.fill(QColor(200, 40, 60));
		const QString path = mFiles.filePath(name);
		image.save(path, "PNG");
		return QUrl::fromLocalFile(path);
	}
	// The file behind an avatar URL ("image://avatar/<name>").
	Q_INVOKABLE QString avatarPath(const QString &uri) const {
		const QString prefix = QStringLiteral("image://avatar/");
		return uri.startsWith(prefix) ? AppPaths::avatarsFolder() + uri.mid(prefix.size()) : QString();
	}
	Q_INVOKABLE bool fileExists(const QString &path) const {
		return QFile::exists(path);
	}

private:
	std::unique_ptr<kvtest::LdapServer> mLdap;
	std::unique_ptr<kvtest::Radicale> mRadicale;
	std::unique_ptr<kvtest::ForwardingProxy> mProxy;
	QTemporaryDir mFiles;
	QString mError;
};
