#pragma once

#include <QObject>
#include <kestrova/account_manager_services_request.hh>
#include <kestrova/address.hh>
#include <memory>
#include <string>

#include "AccountManagerServicesRequestModel.hpp"
#include "tool/AbstractObject.hpp"

// The provider's account-manager service on the SDK thread: one operation per kind of request, the outcome of the
// request in flight as signals. At most one request is followed at a time: a new one silences the previous.
class AccountManagerServicesModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit AccountManagerServicesModel(const std::shared_ptr<kestrova::AccountManagerServices> &services,
	                                     QObject *parent = nullptr);
	~AccountManagerServicesModel() override;

	void requestToken();
	void convertCreationRequestTokenIntoCreationToken(const std::string &requestToken);
	// The token comes before the algorithm here; the SDK takes the algorithm first.
	void createAccountUsingToken(const std::string &username,
	                             const std::string &password,
	                             const std::string &token,
	                             const std::string &algorithm);
	void linkPhoneNumberBySms(const std::shared_ptr<kestrova::Address> &sipAddress, const std::string &phoneNumber);
	void linkPhoneNumberToAccountUsingCode(const std::shared_ptr<kestrova::Address> &sipAddress,
	                                       const std::string &code);
	void linkEmailByEmail(const std::shared_ptr<kestrova::Address> &sipAddress, const std::string &emailAddress);
	void linkEmailToAccountUsingCode(const std::shared_ptr<kestrova::Address> &sipAddress, const std::string &code);
	void getDeviceList(const std::shared_ptr<const kestrova::Address> &sipAddress);
	void deleteDevice(const std::shared_ptr<const kestrova::Address> &sipAddress,
	                  const std::shared_ptr<kestrova::AccountDevice> &device);

	void setupRequest(const std::shared_ptr<kestrova::AccountManagerServicesRequest> &request);

signals:
	void requestSuccessfull(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                        const std::string &data);
	void requestError(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                  int statusCode,
	                  const std::string &errorMessage,
	                  const std::shared_ptr<const kestrova::Dictionary> &parameterErrors);
	void devicesListFetched(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                        const std::list<std::shared_ptr<kestrova::AccountDevice>> &devicesList);

private:
	void forgetRequest();

	std::shared_ptr<kestrova::AccountManagerServices> mServices;
	std::shared_ptr<AccountManagerServicesRequestModel> mRequest;

	DECLARE_ABSTRACT_OBJECT
};
