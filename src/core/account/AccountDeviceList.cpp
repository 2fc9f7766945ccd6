#include "AccountDeviceList.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/address.hh>
#include <kestrova/core.hh>
#include <optional>

#include "AccountCore.hpp"
#include "AccountDeviceGui.hpp"
#include "model/account/AccountDeviceModel.hpp"
#include "model/account/AccountManagerServicesModel.hpp"
#include "model/account/AccountModel.hpp"
#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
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
	Thread::moveToUiThread(list.get());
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
	using ServicesP = std::shared_ptr<AccountManagerServicesModel>;
	mCoreModelConnection->postToModelAndBack(
	    [](CoreModel *model) -> ServicesP {
		    auto core = model->getCore();
		    if (!core) {
			    qWarning().noquote() << "[AccountDeviceList] No core: devices cannot be requested";
			    return nullptr;
		    }
		    return Utils::makeQObject_ptr<AccountManagerServicesModel>(core->createAccountManagerServices());
	    },
	    [weak = me.toWeakRef()](AccountDeviceList *, const ServicesP &model) {
		    // The list is held while this runs: it can be made strong again.
		    if (model) onServicesModel(model, weak.toStrongRef());
	    });
}

void AccountDeviceList::onServicesModel(const std::shared_ptr<AccountManagerServicesModel> &model,
                                        QSharedPointer<AccountDeviceList> me) {
	if (!me) return;
	me->mServicesModel = model;
	me->mServicesConnection = ServicesConnection::create(me, model);
	auto &services = *me->mServicesConnection;
	using L = AccountDeviceList;
	using M = AccountManagerServicesModel;
	services.relayToCore(
	    &M::requestSuccessfull,
	    [](M *, const RequestP &request, const std::string &) {
		    return request && request->getType() == RequestType::DeleteDevice;
	    },
	    [](L *list, bool deleted) {
		    if (deleted) list->refreshDevices();
	    });
	services.relayToCore(
	    &M::requestError,
	    [](M *, const RequestP &request, int, const std::string &errorMessage, const auto &) {
		    const int type = request ? int(request->getType()) : -1;
		    const QString text = Utils::fromSdkString(errorMessage);
		    qDebug() << "REQUEST ERROR" << text << "/" << type;
		    return type == int(RequestType::GetDevicesList) ? noDeviceFoundText() : text;
	    },
	    [](L *list, const QString &text) { emit list->requestError(text); });
	// Only the services' current request is answered (a new one forgets the one before): the answer is for the
	// refresh that request was sent for.
	using Devices = std::optional<std::pair<int, QList<QSharedPointer<AccountDeviceCore>>>>;
	services.relayToCore(
	    &M::devicesListFetched,
	    [sent = me->mSentRefresh](M *, const RequestP &request,
	                              const std::list<std::shared_ptr<kestrova::AccountDevice>> &devices) -> Devices {
		    if (!request || request->getType() != RequestType::GetDevicesList) return std::nullopt;
		    return std::make_pair(sent->load(), buildDevices(devices));
	    },
	    [](L *list, const Devices &devices) {
		    if (devices && devices->first == list->mRefreshes) list->setDevices(devices->second);
	    });
	me->mReady = true;
	emit me->componentReady();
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

// The error a request met before reaching the service is told on the UI thread; an empty text is none.
void AccountDeviceList::askServices(std::function<QString(AccountManagerServicesModel *)> request) {
	whenReady([this, request]() {
		if (!mServicesConnection) return;
		mServicesConnection->postToModelAndBack(request, [](AccountDeviceList *list, const QString &error) {
			if (!error.isEmpty()) emit list->requestError(error);
		});
	});
}

void AccountDeviceList::refreshDevices() {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	resetData();
	if (!mAccount) return;
	const int refresh = ++mRefreshes;
	askServices([accountModel = mAccount->getModel(), sent = mSentRefresh,
	             refresh](AccountManagerServicesModel *services) {
		auto identity = identityOf(accountModel);
		if (!identity) {
			qWarning() << "[AccountDeviceList] the account has no address: no devices to request";
			return noDeviceFoundText();
		}
		qDebug() << "[AccountDeviceList] request devices for address" << ToolModel::addressText(identity);
		sent->store(refresh);
		services->getDeviceList(identity);
		return QString();
	});
}

void AccountDeviceList::deleteDevice(AccountDeviceGui *device) {
	AccountDeviceCore *record = device ? device->getCore() : nullptr;
	std::shared_ptr<AccountDeviceModel> deviceModel = record ? record->getModel() : nullptr;
	if (!deviceModel || !mAccount) return;
	askServices([accountModel = mAccount->getModel(), deviceModel](AccountManagerServicesModel *services) {
		auto identity = identityOf(accountModel);
		auto sdkDevice = deviceModel->getDevice();
		if (!identity || !sdkDevice) {
			qWarning() << "[AccountDeviceList] the account has no address: no device to delete";
			return QCoreApplication::translate("AccountDeviceList", "manage_account_no_address_error_message");
		}
		qDebug() << "[AccountDeviceList] delete device" << Utils::fromSdkString(sdkDevice->getName()) << "of address"
		         << ToolModel::addressText(identity);
		services->deleteDevice(identity, sdkDevice);
		return QString();
	});
}

QList<QSharedPointer<AccountDeviceCore>>
AccountDeviceList::buildDevices(const std::list<std::shared_ptr<kestrova::AccountDevice>> &devices) {
	Thread::checkSdkThread(QStringLiteral("[AccountDeviceList]: buildDevices"));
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
