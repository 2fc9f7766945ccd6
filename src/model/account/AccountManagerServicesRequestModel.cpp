#include "AccountManagerServicesRequestModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountManagerServicesRequestModel)

AccountManagerServicesRequestModel::AccountManagerServicesRequestModel(
    const std::shared_ptr<kestrova::AccountManagerServicesRequest> &request)
    : Listener<kestrova::AccountManagerServicesRequest, kestrova::AccountManagerServicesRequestListener>(request) {
	Thread::checkSdkThread(getClassName());
}

AccountManagerServicesRequestModel::~AccountManagerServicesRequestModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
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
