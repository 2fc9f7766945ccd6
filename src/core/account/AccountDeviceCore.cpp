#include "AccountDeviceCore.hpp"

#include <QJSEngine>
#include <QThread>

#include "model/account/AccountDeviceModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountDeviceCore)

AccountDeviceCore::AccountDeviceCore(const std::shared_ptr<kestrova::AccountDevice> &device) : QObject(nullptr) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	if (!device) return;
	mDeviceName = Utils::fromSdkName(device->getName());
	mUserAgent = Utils::fromSdkString(device->getUserAgent());
	// 0 is a device that never logged in: no date rather than the first second of 1970.
	const int64_t lastUpdate = device->getLastUpdateTimestamp();
	if (lastUpdate > 0) mLastUpdateTimestamp = QDateTime::fromSecsSinceEpoch(lastUpdate);
	mDeviceModel = Utils::makeQObject_ptr<AccountDeviceModel>(device);
}

AccountDeviceCore::AccountDeviceCore(const QString &deviceName, const QString &userAgent, const QDateTime &lastUpdate)
    : QObject(nullptr), mDeviceName(deviceName), mUserAgent(userAgent), mLastUpdateTimestamp(lastUpdate) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AccountDeviceCore::~AccountDeviceCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}

QSharedPointer<AccountDeviceCore> AccountDeviceCore::handOver(AccountDeviceCore *core) {
	// Read-only records go at once with their last holder, a row or a wrapper on the UI thread; a batch that never
	// reached the UI thread is let go on the SDK thread, and is then deleted on its own thread.
	QSharedPointer<AccountDeviceCore> shared(core, [](AccountDeviceCore *record) {
		if (record->thread() == QThread::currentThread()) delete record;
		else record->deleteLater();
	});
	Thread::moveToUiThread(shared.get());
	return shared;
}

QSharedPointer<AccountDeviceCore> AccountDeviceCore::create(const std::shared_ptr<kestrova::AccountDevice> &device) {
	Thread::checkSdkThread(QStringLiteral("AccountDeviceCore::create"));
	return handOver(new AccountDeviceCore(device));
}

QSharedPointer<AccountDeviceCore>
AccountDeviceCore::create(const QString &deviceName, const QString &userAgent, const QDateTime &lastUpdate) {
	return handOver(new AccountDeviceCore(deviceName, userAgent, lastUpdate));
}
