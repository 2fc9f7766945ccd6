#include "ParticipantDeviceCore.hpp"

#include <QDebug>
#include <QJSEngine>
#include <kestrova/address.hh>
#include <kestrova/participant.hh>

#include "model/participant/ParticipantDeviceModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ParticipantDeviceCore)

using DeviceState = KestrovaEnums::ParticipantDeviceState;

QSharedPointer<ParticipantDeviceCore>
ParticipantDeviceCore::create(const std::shared_ptr<kestrova::ParticipantDevice> &device, bool isMe, QObject *parent) {
	QSharedPointer<ParticipantDeviceCore> core(new ParticipantDeviceCore(device, isMe, parent), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ParticipantDeviceCore::ParticipantDeviceCore(const std::shared_ptr<kestrova::ParticipantDevice> &device,
                                             bool isMe,
                                             QObject *parent)
    : QObject(parent), mIsMe(isMe) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	if (!device) return;
	auto address = device->getAddress();
	mName = Utils::fromSdkName(device->getName());
	mUniqueAddress = ToolModel::addressText(address, ToolModel::AddressText::Full);
	mAddress = ToolModel::addressText(address);
	auto participant = device->getParticipant();
	auto participantAddress = participant ? participant->getAddress() : nullptr;
	if (participantAddress) mDisplayName = Utils::fromSdkName(participantAddress->getDisplayName());
	if (mDisplayName.isEmpty()) mDisplayName = ToolModel::getDisplayName(address);
	mIsMuted = device->getIsMuted();
	mIsSpeaking = device->getIsSpeaking();
	mModel = Utils::makeQObject_ptr<ParticipantDeviceModel>(device);
	mModel->setSelf(mModel);
	mState = KestrovaEnums::fromSdk(device->getState());
	qDebug().noquote() << log().arg(QStringLiteral("Address = ") + mAddress);
	mIsLocal = ToolModel::findAccount(address) != nullptr;
	mVideoEnabled = mModel->isVideoEnabled();
	mSecurityLevel = mModel->getSecurityLevel();
	mTimeOfJoining = qint64(mModel->getTimeOfJoining());
	mIsPaused = mState == DeviceState::Left || mState == DeviceState::OnHold;
}

ParticipantDeviceCore::~ParticipantDeviceCore() {
	// The model leaves the device's listeners on its own thread.
	if (mModel) emit mModel->removeListener();
}

void ParticipantDeviceCore::setSelf(const QSharedPointer<ParticipantDeviceCore> &me) {
	if (!mModel) return;
	mConnection = SafeConnection<ParticipantDeviceCore, ParticipantDeviceModel>::create(me, mModel);
	mConnection->relayToCore(&ParticipantDeviceModel::isSpeakingChanged, &ParticipantDeviceCore::setIsSpeaking);
	mConnection->relayToCore(&ParticipantDeviceModel::isMutedChanged, &ParticipantDeviceCore::setIsMuted);
	// The state, then the video answer read with it, in one hand-over: paused, state and video change in that order.
	mConnection->relayToCore(
	    &ParticipantDeviceModel::stateChanged,
	    [](ParticipantDeviceModel *model, DeviceState state) { return std::make_pair(state, model->isVideoEnabled()); },
	    [](ParticipantDeviceCore *core, std::pair<DeviceState, bool> update) {
		    core->onStateChanged(update.first);
		    core->setIsVideoEnabled(update.second);
	    });
	// Any stream of any type: the video answer is read again.
	auto video = [](ParticipantDeviceModel *model, kestrova::StreamType) { return model->isVideoEnabled(); };
	mConnection->relayToCore(&ParticipantDeviceModel::streamCapabilityChanged, video, &ParticipantDeviceCore::setIsVideoEnabled);
	mConnection->relayToCore(&ParticipantDeviceModel::streamAvailabilityChanged, video, &ParticipantDeviceCore::setIsVideoEnabled);
}

void ParticipantDeviceCore::setIsLocal(bool local) {
	if (mIsLocal == local) return;
	mIsLocal = local;
	emit isLocalChanged();
}

void ParticipantDeviceCore::setPaused(bool paused) {
	if (mIsPaused == paused) return;
	mIsPaused = paused;
	emit isPausedChanged();
}

void ParticipantDeviceCore::setIsSpeaking(bool speaking) {
	if (mIsSpeaking == speaking) return;
	mIsSpeaking = speaking;
	emit isSpeakingChanged();
}

void ParticipantDeviceCore::setIsMuted(bool muted) {
	if (mIsMuted == muted) return;
	mIsMuted = muted;
	emit isMutedChanged();
}

void ParticipantDeviceCore::setState(KestrovaEnums::ParticipantDeviceState state) {
	if (mState == state) return;
	mState = state;
	emit stateChanged();
}

void ParticipantDeviceCore::setIsVideoEnabled(bool enabled) {
	if (mVideoEnabled == enabled) return;
	mVideoEnabled = enabled;
	qDebug().noquote() << log().arg(QString::fromUtf8(Q_FUNC_INFO)) << mAddress << (enabled ? "true" : "false");
	emit videoEnabledChanged();
}

void ParticipantDeviceCore::onStateChanged(KestrovaEnums::ParticipantDeviceState state) {
	if (state == DeviceState::Present) setPaused(false);
	else if (state == DeviceState::OnHold) setPaused(true);
	setState(state);
}
