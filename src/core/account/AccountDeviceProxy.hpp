#pragma once

#include <QSharedPointer>

#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/SortFilterProxy.hpp"
#include "tool/AbstractObject.hpp"

class AccountDeviceGui;
class AccountDeviceList;
class AccountGui;

// The devices of one account for the account settings: the proxy's own device list, newest row first.
class AccountDeviceProxy : public LimitProxy, public AbstractObject {
	Q_OBJECT
	Q_MOC_INCLUDE("core/account/AccountGui.hpp")
	Q_MOC_INCLUDE("core/account/AccountDeviceGui.hpp")
	Q_PROPERTY(AccountGui *account READ getAccount WRITE setAccount NOTIFY accountChanged)
	Q_PROPERTY(QString qmlName READ getQmlName WRITE setQmlName NOTIFY qmlNameChanged)

public:
	// The list's rows in reverse order: the last row first.
	class SortFilterList : public SortFilterProxy {
	public:
		SortFilterList(QAbstractItemModel *list, Qt::SortOrder order);
		bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
		bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
	};

	explicit AccountDeviceProxy(QObject *parent = nullptr);
	~AccountDeviceProxy() override;

	AccountGui *getAccount() const;
	void setAccount(AccountGui *account);
	QString getQmlName() const {
		return mQmlName;
	}
	void setQmlName(const QString &name);

	Q_INVOKABLE void deleteDevice(AccountDeviceGui *device);

	// "[AccountDeviceProxy]: <qmlName> <message>"
	QString log() const override;

signals:
	void qmlNameChanged();
	void accountChanged();
	void devicesSet();
	void requestError(QString message = QString());

private:
	void onSourceModelChanged();

	QString mQmlName;
	QSharedPointer<AccountDeviceList> mDeviceList;

	DECLARE_ABSTRACT_OBJECT
};
