#pragma once

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <kestrova/account_manager_services_request.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

class AccountDeviceModel;

// One device registered on an account, as the provider's account service listed it. Read-only: built on the SDK
// thread, then handed to the UI thread; it keeps the SDK device (in its model) so that the device can be deleted.
class AccountDeviceCore : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QString deviceName MEMBER mDeviceName CONSTANT)
	Q_PROPERTY(QString userAgent MEMBER mUserAgent CONSTANT)
	Q_PROPERTY(QDateTime lastUpdateTimestamp MEMBER mLastUpdateTimestamp CONSTANT)

public:
	static QSharedPointer<AccountDeviceCore> create(const std::shared_ptr<kestrova::AccountDevice> &device);
	static QSharedPointer<AccountDeviceCore> create(const QString &deviceName,
	                                                const QString &userAgent,
	                                                const QDateTime &lastUpdate);
	~AccountDeviceCore() override;

	const std::shared_ptr<AccountDeviceModel> &getModel() const {
		return mDeviceModel;
	}
	QString getDeviceName() const {
		return mDeviceName;
	}
	QString getUserAgent() const {
		return mUserAgent;
	}
	QDateTime getLastUpdateTimestamp() const {
		return mLastUpdateTimestamp;
	}

private:
	explicit AccountDeviceCore(const std::shared_ptr<kestrova::AccountDevice> &device);
	AccountDeviceCore(const QString &deviceName, const QString &userAgent, const QDateTime &lastUpdate);
	static QSharedPointer<AccountDeviceCore> handOver(AccountDeviceCore *core);

	QString mDeviceName;
	QString mUserAgent;
	QDateTime mLastUpdateTimestamp;
	std::shared_ptr<AccountDeviceModel> mDeviceModel;

	DECLARE_ABSTRACT_OBJECT
};
