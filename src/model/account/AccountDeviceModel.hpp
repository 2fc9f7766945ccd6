#pragma once

#include <QObject>
#include <kestrova/account_manager_services_request.hh>
#include <memory>

#include "tool/AbstractObject.hpp"

// One device registered on an account, kept so that it can be handed back (to delete it).
class AccountDeviceModel : public QObject, public AbstractObject {
	Q_OBJECT
public:
	explicit AccountDeviceModel(const std::shared_ptr<kestrova::AccountDevice> &device, QObject *parent = nullptr);
	~AccountDeviceModel() override;

	std::shared_ptr<kestrova::AccountDevice> getDevice() const;

private:
	std::shared_ptr<kestrova::AccountDevice> mDevice;

	DECLARE_ABSTRACT_OBJECT
};
