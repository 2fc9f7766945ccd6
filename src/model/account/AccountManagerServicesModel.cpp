#include "AccountManagerServicesModel.hpp"

#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountManagerServicesModel)

AccountManagerServicesModel::AccountManagerServicesModel(
    const std::shared_ptr<kestrova::AccountManagerServices> &services, QObject *parent)
    : QObject(parent), mServices(services) {
	Thread::checkSdkThread(getClassName());
}

AccountManagerServicesModel::~AccountManagerServicesModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
	forgetRequest();
}

void AccountManagerServicesModel::forgetRequest() {
	if (!mRequest) return;
	// The earlier request may still answer: nobody hears it. The request model holds itself as the SDK request's
	// listener: without this, each of them (and its SDK request) would live until the program ends.
	mRequest->disconnect(this);
	mRequest->setSelf(nullptr);
	mRequest.reset();
}

void AccountManagerServicesModel::setupRequest(const std::shared_ptr<kestrova::AccountManagerServicesRequest> &request) {
	forgetRequest();
	if (!request) return;
	mRequest = Utils::makeQObject_ptr<AccountManagerServicesRequestModel>(request);
	mRequest->setSelf(mRequest);
	connect(mRequest.get(), &AccountManagerServicesRequestModel::requestSuccessfull, this,
	        &AccountManagerServicesModel::requestSuccessfull);
	connect(mRequest.get(), &AccountManagerServicesRequestModel::requestError, this,
	        &AccountManagerServicesModel::requestError);
	connect(mRequest.get(), &AccountManagerServicesRequestModel::devicesListFetched, this,
	        &AccountManagerServicesModel::devicesListFetched);
	mRequest->submit();
}

void AccountManagerServicesModel::requestToken() {
	setupRequest(mServices->createGetAccountCreationRequestTokenRequest());
}

void AccountManagerServicesModel::convertCreationRequestTokenIntoCreationToken(const std::string &requestToken) {
	setupRequest(mServices->createGetAccountCreationTokenFromRequestTokenRequest(requestToken));
}

void AccountManagerServicesModel::createAccountUsingToken(const std::string &username,
                                                          const std::string &password,
                                                          const std::string &token,
                                                          const std::string &algorithm) {
	setupRequest(mServices->createNewAccountUsingTokenRequest(username, password, algorithm, token));
}

void AccountManagerServicesModel::linkPhoneNumberBySms(const std::shared_ptr<kestrova::Address> &sipAddress,
                                                       const std::string &phoneNumber) {
	setupRequest(mServices->createSendPhoneNumberLinkingCodeBySmsRequest(sipAddress, phoneNumber));
}

void AccountManagerServicesModel::linkPhoneNumberToAccountUsingCode(const std::shared_ptr<kestrova::Address> &sipAddress,
                                                                    const std::string &code) {
	setupRequest(mServices->createLinkPhoneNumberToAccountUsingCodeRequest(sipAddress, code));
}

void AccountManagerServicesModel::linkEmailByEmail(const std::shared_ptr<kestrova::Address> &sipAddress,
                                                   const std::string &emailAddress) {
	setupRequest(mServices->createSendEmailLinkingCodeByEmailRequest(sipAddress, emailAddress));
}

void AccountManagerServicesModel::linkEmailToAccountUsingCode(const std::shared_ptr<kestrova::Address> &sipAddress,
                                                              const std::string &code) {
	setupRequest(mServices->createLinkEmailToAccountUsingCodeRequest(sipAddress, code));
}

void AccountManagerServicesModel::getDeviceList(const std::shared_ptr<const kestrova::Address> &sipAddress) {
	setupRequest(mServices->createGetDevicesListRequest(sipAddress));
}

void AccountManagerServicesModel::deleteDevice(const std::shared_ptr<const kestrova::Address> &sipAddress,
                                               const std::shared_ptr<kestrova::AccountDevice> &device) {
	setupRequest(mServices->createDeleteDeviceRequest(sipAddress, device));
}
