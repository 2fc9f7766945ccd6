/*
 * Wraps an SDK device so that Qt code can carry it; it is made on the SDK thread and shares
 * ownership of the device.
 */
#include "AccountDeviceModel.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountDeviceModel)

AccountDeviceModel::AccountDeviceModel(const std::shared_ptr<kestrova::AccountDevice> &device, QObject *parent)
    : QObject(parent), mDevice(device) {
	Thread::checkSdkThread(getClassName());
}

AccountDeviceModel::~AccountDeviceModel() = default;

std::shared_ptr<kestrova::AccountDevice> AccountDeviceModel::getDevice() const {
	return mDevice;
}
