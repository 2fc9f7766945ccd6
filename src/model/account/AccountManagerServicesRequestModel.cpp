#include "AccountManagerServicesRequestModel.hpp"

#include "tool/thread/Thread.hpp"

#include <atomic>

DEFINE_ABSTRACT_OBJECT(AccountManagerServicesRequestModel)

namespace {
std::atomic<int> gLive = 0;
}

int AccountManagerServicesRequestModel::liveCount() {
	return gLive.load();
}

AccountManagerServicesRequestModel::AccountManagerServicesRequestModel(
    const std::shared_ptr<kestrova::AccountManagerServicesRequest> &request)
    : Listener<kestrova::AccountManagerServicesRequest, kestrova::AccountManagerServicesRequestListener>(request) {
	Thread::checkSdkThread(getClassName());
	++gLive;
}

AccountManagerServicesRequestModel::~AccountManagerServicesRequestModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	--gLive;
}

void AccountManagerServicesRequestModel::submit() {
	if (mMonitor) mMonitor->submit();
}

void AccountManagerServicesRequestModel::onRequestSuccessful(
    const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request, const std::string &data) {
	emit requestSuccessfull(request, data);
}

void AccountManagerServicesRequestModel::onRequestError(
    const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
    int statusCode,
    const std::string &errorMessage,
    const std::shared_ptr<const kestrova::Dictionary> &parameterErrors) {
	emit requestError(request, statusCode, errorMessage, parameterErrors);
}

void AccountManagerServicesRequestModel::onDevicesListFetched(
    const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
    const std::list<std::shared_ptr<kestrova::AccountDevice>> &devicesList) {
	emit devicesListFetched(request, devicesList);
}
