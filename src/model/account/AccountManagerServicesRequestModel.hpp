#pragma once

#include <QObject>
#include <kestrova/account_manager_services_request.hh>
#include <list>
#include <memory>
#include <string>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

Q_DECLARE_METATYPE(std::shared_ptr<const kestrova::AccountManagerServicesRequest>)
Q_DECLARE_METATYPE(std::shared_ptr<const kestrova::Dictionary>)
Q_DECLARE_METATYPE(std::list<std::shared_ptr<kestrova::AccountDevice>>)

// One submitted request to the provider's account-manager service: its three outcomes as signals.
class AccountManagerServicesRequestModel
    : public Listener<kestrova::AccountManagerServicesRequest, kestrova::AccountManagerServicesRequestListener>,
      public kestrova::AccountManagerServicesRequestListener,
      public AbstractObject {
	Q_OBJECT
public:
	explicit AccountManagerServicesRequestModel(const std::shared_ptr<kestrova::AccountManagerServicesRequest> &request);
	~AccountManagerServicesRequestModel() override;

	void submit();
	// Request models alive in the process, for the tests that check none is left behind.
	static int liveCount();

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
	void onRequestSuccessful(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                         const std::string &data) override;
	void onRequestError(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                    int statusCode,
	                    const std::string &errorMessage,
	                    const std::shared_ptr<const kestrova::Dictionary> &parameterErrors) override;
	void onDevicesListFetched(const std::shared_ptr<const kestrova::AccountManagerServicesRequest> &request,
	                          const std::list<std::shared_ptr<kestrova::AccountDevice>> &devicesList) override;

	DECLARE_ABSTRACT_OBJECT
};
