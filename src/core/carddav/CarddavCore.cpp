#include "CarddavCore.hpp"

#include <QDebug>
#include <QJSEngine>
#include <QRegularExpression>
#include <QUrl>

#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "model/carddav/CarddavModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CarddavCore)

QSharedPointer<CarddavCore> CarddavCore::create(const std::shared_ptr<kestrova::FriendList> &friendList) {
	QSharedPointer<CarddavCore> core(new CarddavCore(friendList), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

CarddavCore::CarddavCore(const std::shared_ptr<kestrova::FriendList> &friendList) : QObject(nullptr) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	mCarddavModel = Utils::makeQObject_ptr<CarddavModel>(friendList);
	mCarddavModel->setSelf(mCarddavModel);
	if (friendList) {
		mDisplayName = Utils::fromSdkString(friendList->getDisplayName());
		mUri = Utils::fromSdkString(friendList->getUri());
		// The stored user name and realm show again; the password never does.
		if (auto credentials = mCarddavModel->getStoredCredentials()) {
			mUsername = Utils::fromSdkString(credentials->getUsername());
			mRealm = Utils::fromSdkString(credentials->getRealm());
		}
		mSyncError = Utils::fromSdkString(friendList->getSyncError());
		mCleartextServer = Utils::fromSdkString(friendList->getCleartextServer());
	}
	mStoreNewFriendsInIt = mCarddavModel->getStoreNewFriendsInIt();
}

CarddavCore::~CarddavCore() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The model leaves its list and lets itself go on its own thread.
	if (mCarddavModel) emit mCarddavModel->removeListener();
	mModelConnection.reset();
	mCarddavModel.reset();
}

void CarddavCore::setSelf(QSharedPointer<CarddavCore> me) {
	mModelConnection = SafeConnection<CarddavCore, CarddavModel>::create(me, mCarddavModel);
	mModelConnection->listenToModel(&CarddavModel::saved, [weak = mModelConnection.toWeakRef()](bool success,
	                                                                                            QString message) {
		auto connection = weak.toStrongRef();
		if (!connection) return;
		connection->postToCore([success, message](CarddavCore *core) {
			if (success)
				if (auto settings = App::instance() ? App::instance()->getSettings() : nullptr)
					emit settings->cardDAVAddressBookSynchronized();
			core->setSyncError(success ? QString() : message);
			emit core->saved(success, message);
		});
	});
}

void CarddavCore::setDisplayName(const QString &value) {
	if (mDisplayName == value) return;
	mDisplayName = value;
	emit displayNameChanged();
}

void CarddavCore::setUri(const QString &value) {
	if (mUri == value) return;
	mUri = value;
	emit uriChanged();
}

void CarddavCore::setUsername(const QString &value) {
	if (mUsername == value) return;
	mUsername = value;
	emit usernameChanged();
}

void CarddavCore::setPassword(const QString &value) {
	if (mPassword == value) return;
	mPassword = value;
	emit passwordChanged();
}

void CarddavCore::setRealm(const QString &value) {
	if (mRealm == value) return;
	mRealm = value;
	emit realmChanged();
}

void CarddavCore::setStoreNewFriendsInIt(bool value) {
	if (mStoreNewFriendsInIt == value) return;
	mStoreNewFriendsInIt = value;
	emit storeNewFriendsInItChanged();
}

void CarddavCore::setSyncError(const QString &value) {
	if (mSyncError == value) return;
	mSyncError = value;
	emit syncErrorChanged();
}

namespace {

// The scheme is read without case: "HTTPS://host" is kept as written.
bool hasHttpScheme(const QString &uri) {
	return uri.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
	       uri.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// Another scheme ("ftp://", "ldap://"), or http written amiss ("https:/host", "http:host"): "https://" in front
// would make no address of it.
bool namesAnotherScheme(const QString &uri) {
	static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
	return !hasHttpScheme(uri) &&
	       (scheme.match(uri).hasMatch() || uri.startsWith(QStringLiteral("http:"), Qt::CaseInsensitive) ||
	        uri.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive));
}

// The address as a save sends it: blanks around it dropped, "https://" in front when it names no scheme.
QString completedUri(const QString &uri) {
	const QString typed = uri.trimmed();
	return hasHttpScheme(typed) ? typed : QStringLiteral("https://") + typed;
}

QString serverOf(const QString &uri) {
	return Utils::fromSdkString(kestrova::FriendList::serverOf(Utils::toSdkString(completedUri(uri))));
}

} // namespace

bool CarddavCore::isUriValid() const {
	const QString typed = mUri.trimmed();
	if (typed.isEmpty() || namesAnotherScheme(typed)) return false;
	// An http address with a host, as the SDK reads it ("https://not a url" has none).
	const QUrl url(completedUri(typed));
	return url.isValid() && !url.host().isEmpty() && !serverOf(typed).isEmpty();
}

bool CarddavCore::isValid() const {
	return !mDisplayName.isEmpty() && isUriValid();
}

bool CarddavCore::needsCleartextAgreement() const {
	// Without a user name and a password no credentials are kept, so no password goes anywhere.
	if (mUsername.isEmpty() || mPassword.isEmpty()) return false;
	if (!kestrova::FriendList::isCleartext(Utils::toSdkString(completedUri(mUri)))) return false;
	return serverOf(mUri) != mCleartextServer;
}

void CarddavCore::agreeToCleartext() {
	mCleartextServer = serverOf(mUri);
}

void CarddavCore::save() {
	// The views refuse such an address with their own message; nothing of the book is written with it.
	if (!isUriValid()) {
		// Not the address itself: it may hold a password ("https://user:secret@host").
		qWarning().noquote() << log().arg(QStringLiteral("Not saved: the server address is not valid"));
		return;
	}
	if (const QString completed = completedUri(mUri); completed != mUri) {
		mUri = completed;
		emit uriChanged();
	}
	if (!mModelConnection) return;
	mModelConnection->postToModel([displayName = Utils::toSdkString(mDisplayName), uri = Utils::toSdkString(mUri),
	                               username = Utils::toSdkString(mUsername), password = Utils::toSdkString(mPassword),
	                               realm = Utils::toSdkString(mRealm), store = mStoreNewFriendsInIt,
	                               cleartext = Utils::toSdkString(mCleartextServer)](CarddavModel *model) {
		Thread::checkSdkThread(QStringLiteral("[CarddavCore]: save"));
		model->save(displayName, uri, username, password, realm, store, cleartext);
	});
}

void CarddavCore::remove() {
	if (!mModelConnection) return;
	mModelConnection->postToModel([](CarddavModel *model) {
		Thread::checkSdkThread(QStringLiteral("[CarddavCore]: remove"));
		model->remove();
	});
}
