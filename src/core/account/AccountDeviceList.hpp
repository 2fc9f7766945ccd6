#pragma once

#include <QSharedPointer>
#include <atomic>
#include <functional>
#include <kestrova/account_manager_services_request.hh>
#include <list>
#include <memory>

#include "AccountDeviceCore.hpp"
#include "AccountDeviceGui.hpp"
#include "core/proxy/ListProxy.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/thread/SafeConnection.hpp"

class AccountCore;
class AccountManagerServicesModel;
class AccountModel;
class CoreModel;

// The devices that the provider's account service lists for one account, in the service's order, with the
// deletion of one of them. The requests go through the list's own services model on the SDK thread; the rows
// and every member live on the UI thread.
class AccountDeviceList : public ListProxy, public AbstractObject {
	Q_OBJECT
public:
	static QSharedPointer<AccountDeviceList> create();
	static QSharedPointer<AccountDeviceList> create(const QSharedPointer<AccountCore> &account);
	~AccountDeviceList() override;

	void setSelf(QSharedPointer<AccountDeviceList> me);
	void setAccount(const QSharedPointer<AccountCore> &account);
	const QSharedPointer<AccountCore> &getAccount() const {
		return mAccount;
	}
	// Empties the rows and asks the service for the account's devices.
	void refreshDevices();
	void deleteDevice(AccountDeviceGui *device);
	void setDevices(QList<QSharedPointer<AccountDeviceCore>> devices);
	// SDK thread.
	static QList<QSharedPointer<AccountDeviceCore>>
	buildDevices(const std::list<std::shared_ptr<kestrova::AccountDevice>> &devices);

	QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
	void componentReady();
	void devicesSet();
	void requestError(QString errorMessage = QString());

private:
	explicit AccountDeviceList(QObject *parent = nullptr);
	static void onServicesModel(const std::shared_ptr<AccountManagerServicesModel> &model,
	                            QSharedPointer<AccountDeviceList> me);
	// Runs request on the SDK thread once the services are ready; a text it returns is told as a request error.
	void askServices(std::function<QString(AccountManagerServicesModel *)> request);
	// Runs f now when the services are ready, else once they are.
	template <class F>
	void whenReady(F f);

	QSharedPointer<AccountCore> mAccount;
	std::shared_ptr<AccountManagerServicesModel> mServicesModel;
	QSharedPointer<SafeConnection<AccountDeviceList, AccountManagerServicesModel>> mServicesConnection;
	QSharedPointer<SafeConnection<AccountDeviceList, CoreModel>> mCoreModelConnection;
	bool mReady = false;
	// Refreshes asked (UI thread), and the one the services' current request was sent for (SDK thread): an answer
	// that a later refresh overtook is not shown, or its rows would join the next answer's.
	int mRefreshes = 0;
	std::shared_ptr<std::atomic<int>> mSentRefresh = std::make_shared<std::atomic<int>>(0);

	DECLARE_ABSTRACT_OBJECT
};
