#include "CarddavCore.hpp"

#include <QJSEngine>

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

bool CarddavCore::isValid() const {
	return !mDisplayName.isEmpty() && !mUri.isEmpty();
}

void CarddavCore::save() {
	// The scheme is read without case: "HTTPS://host" is kept as written.
	if (!mUri.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
	    !mUri.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) {
		mUri = QStringLiteral("https://") + mUri;
		emit uriChanged();
	}
	if (!mModelConnection) return;
	mModelConnection->postToModel([displayName = Utils::toSdkString(mDisplayName), uri = Utils::toSdkString(mUri),
	                               username = Utils::toSdkString(mUsername), password = Utils::toSdkString(mPassword),
	                               realm = Utils::toSdkString(mRealm),
	                               store = mStoreNewFriendsInIt](CarddavModel *model) {
		Thread::checkSdkThread(QStringLiteral("[CarddavCore]: save"));
		model->save(displayName, uri, username, password, realm, store);
	});
}

void CarddavCore::remove() {
	if (!mModelConnection) return;
	mModelConnection->postToModel([](CarddavModel *model) {
		Thread::checkSdkThread(QStringLiteral("[CarddavCore]: remove"));
		model->remove();
	});
}
