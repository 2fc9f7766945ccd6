/*
 * Turns the SDK's callbacks for one conference device into Qt signals and answers questions about
 * the device from the SDK object held in mMonitor. Callbacks start only once setSelf has
 * registered the model. The getters accept a missing device and then give 0 or false, while the
 * stream signals carry only the type, so receivers have to ask again for the new state.
 */
#include "ParticipantDeviceModel.hpp"

#include <QDebug>

#include "model/tool/ToolModel.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantDeviceModel)

#define CHECK_SDK_THREAD() Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

ParticipantDeviceModel::ParticipantDeviceModel(const std::shared_ptr<kestrova::ParticipantDevice> &device)
    : Listener(device) {
	// The Listener base has stored the device by now but registered nothing, because mSelf is
	// still null. Once setSelf is given this model, mSelf shares its ownership, so the model lives
	// on until setSelf(nullptr), which removeListener brings about.
	Thread::checkSdkThread(getClassName());
}

int ParticipantDeviceModel::getSecurityLevel() const {
	CHECK_SDK_THREAD();
	return mMonitor ? int(mMonitor->getSecurityLevel()) : 0;
}

time_t ParticipantDeviceModel::getTimeOfJoining() const {
	CHECK_SDK_THREAD();
	return mMonitor ? mMonitor->getTimeOfJoining() : 0;
}

bool ParticipantDeviceModel::isVideoEnabled() const {
	CHECK_SDK_THREAD();
	if (!mMonitor || !mMonitor->isInConference()) return false;
	if (!mMonitor->getStreamAvailability(kestrova::StreamType::Video)) return false;
	const auto capability = mMonitor->getStreamCapability(kestrova::StreamType::Video);
	// Only sending counts: a device with video available but a RecvOnly capability gives false,
	// since it shows no picture of its own.
	return capability == kestrova::MediaDirection::SendRecv || capability == kestrova::MediaDirection::SendOnly;
}

void ParticipantDeviceModel::onIsSpeakingChanged(const DeviceP &, bool isSpeaking) {
	emit isSpeakingChanged(isSpeaking);
}

void ParticipantDeviceModel::onIsMuted(const DeviceP &, bool isMuted) {
	emit isMutedChanged(isMuted);
}

void ParticipantDeviceModel::onStateChanged(const DeviceP &device, kestrova::ParticipantDevice::State state) {
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << ToolModel::addressText(device->getAddress())
	                   << int(state);
	emit stateChanged(KestrovaEnums::fromSdk(state));
}

void ParticipantDeviceModel::onStreamCapabilityChanged(const DeviceP &device,
                                                       kestrova::MediaDirection direction,
                                                       kestrova::StreamType type) {
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << ToolModel::addressText(device->getAddress())
	                   << int(direction) << int(type);
	emit streamCapabilityChanged(type);
}

void ParticipantDeviceModel::onStreamAvailabilityChanged(const DeviceP &device, bool available, kestrova::StreamType type) {
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << ToolModel::addressText(device->getAddress())
	                   << available << int(type);
	emit streamAvailabilityChanged(type);
}
