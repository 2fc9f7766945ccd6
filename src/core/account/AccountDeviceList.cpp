#include "AccountDeviceList.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "AccountCore.hpp"
#include "model/account/AccountDeviceModel.hpp"
#include "model/account/AccountManagerServicesModel.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/ApplicationThread.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountDeviceList)

using RequestType = kestrova::AccountManagerServicesRequest::Type;
using RequestP = std::shared_ptr<const kestrova::AccountManagerServicesRequest>;
using ServicesConnection = SafeConnection<AccountDeviceList, AccountManagerServicesModel>;

namespace {

QString noDeviceFoundText() {
	return QCoreApplication::translate("AccountDeviceList", "manage_account_no_device_found_error_message");
}

// SDK thread: the address whose devices are listed or deleted; null for an account that has none.
std::shared_ptr<const kestrova::Address> identityOf(const std::shared_ptr<AccountModel> &accountModel) {
	auto account = accountModel ? accountModel->getAccount() : nullptr;
	auto params = account ? account->getParams() : nullptr;
	return params ? params->getIdentityAddress() : nullptr;
}

} // namespace

QSharedPointer<AccountDeviceList> AccountDeviceList::create() {
	QSharedPointer<AccountDeviceList> list(new AccountDeviceList(), &::deleteLater);
	moveToApplicationThread(list.get());
	list->setSelf(list);
	return list;
}

QSharedPointer<AccountDeviceList> AccountDeviceList::create(const QSharedPointer<AccountCore> &account) {
	auto list = create();
	list->setAccount(account);
	return list;
}

AccountDeviceList::AccountDeviceList(QObject *parent) : ListProxy(parent) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AccountDeviceList::~AccountDeviceList() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mServicesConnection.reset();
	mCoreModelConnection.reset();
	mServicesModel.reset();
}

void AccountDeviceList::setSelf(QSharedPointer<AccountDeviceList> me) {
	auto coreModel = CoreModel::instance();
	if (!coreModel) {
		qWarning().noquote() << log().arg(QStringLiteral("No core yet: devices cannot be requested"));
		return;
	}
	mCoreModelConnection = SafeConnection<AccountDeviceList, CoreModel>::create(me, coreModel);
	auto connection = mCoreModelConnection;
	QWeakPointer<AccountDeviceList> weak = me;
	connection->postToModel([this, connection, weak]() {
		auto core = CoreModel::instance()->getCore();
		if (!core) {
			qWarning().noquote() << log().arg(QStringLiteral("No core: devices cannot be requested"));
			return;
		}
		auto model = Utils::makeQObject_ptr<AccountManagerServicesModel>(core->createAccountManagerServices());
		// Both ends are held while this runs: the list is still there to be made strong again.
		connection->postToCore([this, model, weak]() { onServicesModel(model, weak.toStrongRef()); });
	});
}

void AccountDeviceList::onServicesModel(const std::shared_ptr<AccountManagerServicesModel> &model,
                                        QSharedPointer<AccountDeviceList> me) {
	if (!me) return;
	mServicesModel = model;
	mServicesConnection = ServicesConnection::create(me, model);
	auto services = mServicesConnection;
	// The three handlers run on the SDK thread, where the services model emits.
	services->listenToModel(&AccountManagerServicesModel::requestSuccessfull,
	                        [this, services](const RequestP &request, const std::string &) {
		                        if (request && request->getType() == RequestType::DeleteDevice)
			                        services->postToCore([this]() { refreshDevices(); });
	                        });
	services->listenToModel(&AccountManagerServicesModel::requestError,
	                        [this, services](const RequestP &request, int, const std::string &errorMessage,
	                                         const std::shared_ptr<const kestrova::Dictionary> &) {
		                        const int type = request ? int(request->getType()) : -1;
		                        QString text = Utils::fromSdkString(errorMessage);
		                        qDebug() << "REQUEST ERROR" << text << "/" << type;
		                        if (type == int(RequestType::GetDevicesList)) text = noDeviceFoundText();
		                        services->postToCore([this, text]() { emit requestError(text); });
	                        });
	services->listenToModel(
	    &AccountManagerServicesModel::devicesListFetched,
	    [this, services](const RequestP &request, const std::list<std::shared_ptr<kestrova::AccountDevice>> &devices) {
		    services->postToModel([this, services, request, devices]() {
			    if (!request || request->getType() != RequestType::GetDevicesList) return;
			    auto records = buildDevices(devices);
			    services->postToCore([this, records]() { setDevices(records); });
		    });
	    });
	mReady = true;
	emit componentReady();
}

template <class F>
void AccountDeviceList::whenReady(F f) {
	if (mReady) f();
	else connect(this, &AccountDeviceList::componentReady, this, f, Qt::SingleShotConnection);
}

void AccountDeviceList::setAccount(const QSharedPointer<AccountCore> &account) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mAccount == account) return;
	mAccount = account;
	qDebug().noquote() << log().arg(QStringLiteral("Set account model")) << account.get();
	if (mAccount) refreshDevices();
}

void AccountDeviceList::refreshDevices() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	resetData();
	if (!mAccount) return;
	auto accountModel = mAccount->getModel();
	whenReady([this, accountModel]() {
		auto services = mServicesConnection;
		if (!services) return;
		AccountManagerServicesModel *servicesModel = mServicesModel.get();
		services->postToModel([this, services, servicesModel, accountModel]() {
			auto identity = identityOf(accountModel);
			if (!identity) {
				qWarning() << "[AccountDeviceList] the account has no address: no devices to request";
				services->postToCore([this]() { emit requestError(noDeviceFoundText()); });
				return;
			}
			qDebug() << "[AccountDeviceList] request devices for address"
			         << Utils::fromSdkString(identity->asStringUriOnly());
			servicesModel->getDeviceList(identity);
		});
	});
}

void AccountDeviceList::deleteDevice(AccountDeviceGui *device) {
	AccountDeviceCore *record = device ? device->getCore() : nullptr;
	std::shared_ptr<AccountDeviceModel> deviceModel = record ? record->getModel() : nullptr;
	if (!deviceModel || !mAccount) return;
	auto accountModel = mAccount->getModel();
	whenReady([this, accountModel, deviceModel]() {
		auto services = mServicesConnection;
		if (!services) return;
		AccountManagerServicesModel *servicesModel = mServicesModel.get();
		services->postToModel([this, services, servicesModel, accountModel, deviceModel]() {
			auto identity = identityOf(accountModel);
			auto sdkDevice = deviceModel->getDevice();
			if (!identity || !sdkDevice) {
				qWarning() << "[AccountDeviceList] the account has no address: no device to delete";
				services->postToCore([this]() {
					emit requestError(
					    QCoreApplication::translate("AccountDeviceList", "manage_account_no_address_error_message"));
				});
				return;
			}
			qDebug() << "[AccountDeviceList] delete device" << Utils::fromSdkString(sdkDevice->getName())
			         << "of address" << Utils::fromSdkString(identity->asStringUriOnly());
			servicesModel->deleteDevice(identity, sdkDevice);
		});
	});
}

QList<QSharedPointer<AccountDeviceCore>>
AccountDeviceList::buildDevices(const std::list<std::shared_ptr<kestrova::AccountDevice>> &devices) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QList<QSharedPointer<AccountDeviceCore>> records;
	for (const auto &device : devices)
		records.append(AccountDeviceCore::create(device));
	return records;
}

void AccountDeviceList::setDevices(QList<QSharedPointer<AccountDeviceCore>> devices) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	QList<QSharedPointer<QObject>> rows;
	rows.reserve(devices.size());
	for (const auto &device : devices)
		rows.append(device);
	add(rows);
	qDebug().noquote() << log().arg(QStringLiteral("Add %1 devices").arg(devices.size()));
	emit devicesSet();
}

QVariant AccountDeviceList::data(const QModelIndex &index, int role) const {
	if (!isValidRow(index, role)) return QVariant();
	return QVariant::fromValue(new AccountDeviceGui(qSharedPointerObjectCast<AccountDeviceCore>(mList.at(index.row()))));
}
