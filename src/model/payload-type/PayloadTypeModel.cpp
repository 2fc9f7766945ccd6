/*
 * Wraps one SDK payload type and forwards each read to it, so there is no cached value to refresh
 * when the codec is switched elsewhere. The getters and the setter first check that they run on
 * the SDK thread, and texts are converted to QString on the way out.
 */
#include "PayloadTypeModel.hpp"

#include <kestrova/payload_type.hh>

#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(PayloadTypeModel)

PayloadTypeModel::PayloadTypeModel(const std::shared_ptr<kestrova::PayloadType> &payloadType)
    : mPayloadType(payloadType) {
	Thread::checkSdkThread(getClassName());
}

PayloadTypeModel::~PayloadTypeModel() {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
}

QString PayloadTypeModel::context(const char *function) const {
	return log().arg(QString::fromUtf8(function));
}

int PayloadTypeModel::getClockRate() const {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	return mPayloadType->getClockRate();
}

bool PayloadTypeModel::getEnabled() const {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	return mPayloadType->enabled();
}

QString PayloadTypeModel::getMimeType() const {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	return Utils::fromSdkString(mPayloadType->getMimeType());
}

QString PayloadTypeModel::getRecvFmtp() const {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	return Utils::fromSdkString(mPayloadType->getRecvFmtp());
}

QString PayloadTypeModel::getEncoderDescription() const {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	return Utils::fromSdkString(mPayloadType->getEncoderDescription());
}

void PayloadTypeModel::setEnabled(const bool &enabled) {
	Thread::checkSdkThread(context(Q_FUNC_INFO));
	// An unchanged value returns before the SDK is touched, so a listener that sends
	// enabledChanged's value back here does not start a loop.
	if (enabled == getEnabled()) return;
	mPayloadType->enable(enabled);
	emit enabledChanged(enabled);
}
