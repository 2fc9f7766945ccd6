#include "ConferenceCore.hpp"

#include <QDebug>
#include <QJSEngine>
#include <mutex>
#include <kestrova/address.hh>
#include <kestrova/chat_params.hh>
#include <kestrova/participant_device.hh>
#include <map>

#include "core/participant/ParticipantCore.hpp"
#include "core/participant/ParticipantDeviceCore.hpp"
#include "core/participant/ParticipantDeviceGui.hpp"
#include "core/participant/ParticipantGui.hpp"
#include "model/conference/ConferenceModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceCore)

namespace {

using DeviceP = std::shared_ptr<kestrova::ParticipantDevice>;
using DeviceCoreP = QSharedPointer<ParticipantDeviceCore>;

// The device cores the speaker rules made, by device, so that a device named again keeps its core (and its
// model and SDK listener). Used on the SDK thread only.
class SpeakerCores {
public:
	DeviceCoreP coreFor(const DeviceP &device) {
		for (auto it = mCores.begin(); it != mCores.end();) // forget the cores nobody holds any more
			it = it->second.isNull() ? mCores.erase(it) : std::next(it);
		if (auto known = mCores[device].toStrongRef()) return known;
		auto core = ParticipantDeviceCore::create(device, false);
		mCores[device] = core;
		return core;
	}

private:
	std::map<DeviceP, QWeakPointer<ParticipantDeviceCore>> mCores;
};

// With two devices or more, the first that is not this side's; null otherwise.
DeviceP firstRemoteDevice(const std::shared_ptr<kestrova::Conference> &conference) {
	if (!conference) return nullptr;
	auto devices = conference->getParticipantDeviceList();
	if (devices.size() < 2) return nullptr;
	for (const auto &device : devices)
		if (!ToolModel::isMe(device->getAddress())) return device;
	return nullptr;
}

} // namespace

QSharedPointer<ConferenceCore> ConferenceCore::create(const std::shared_ptr<kestrova::Conference> &conference) {
	QSharedPointer<ConferenceCore> core(new ConferenceCore(conference), &::deleteLater);
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

ConferenceCore::ConferenceCore(const std::shared_ptr<kestrova::Conference> &conference) {
	QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
	Thread::checkSdkThread(getClassName());
	mConferenceModel = Utils::makeQObject_ptr<ConferenceModel>(conference);
	mConferenceModel->setSelf(mConferenceModel);
	if (!conference) return;
	mSubject = Utils::fromSdkName(conference->getSubject());
	mParticipantDeviceCount = int(conference->getParticipantDeviceList().size());
	if (auto speaker = conference->getActiveSpeakerParticipantDevice())
		mActiveSpeakerDevice = ParticipantDeviceCore::create(speaker, false);
	mIsLocalScreenSharing = mConferenceModel->isLocalScreenSharing();
	mIsScreenSharingEnabled = mConferenceModel->isScreenSharingEnabled();
	mIsRecording = conference->isRecording();
	if (auto params = conference->getCurrentParams()) mIsChatEnabled = params->chatEnabled();
	mUri = ToolModel::addressText(conference->getConferenceAddress());
	if (auto me = conference->getMe()) mMe = ParticipantCore::create(me);
}

ConferenceCore::~ConferenceCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	if (mConferenceModel) emit mConferenceModel->removeListener();
}

void ConferenceCore::setSelf(QSharedPointer<ConferenceCore> me) {
	mConnection = SafeConnection<ConferenceCore, ConferenceModel>::create(me, mConferenceModel);
	auto cores = std::make_shared<SpeakerCores>();
	auto weak = mConnection.toWeakRef();
	auto *core = me.get();
	// The handlers run on the SDK thread, where the model emits; what they hand over runs on the UI thread.
	auto post = [weak](auto &&fn) {
		if (auto connection = weak.toStrongRef()) connection->postToCore(std::forward<decltype(fn)>(fn));
	};
	mConnection->listenToModel(&ConferenceModel::activeSpeakerParticipantDevice,
	                           [post, cores, core](const std::shared_ptr<kestrova::Conference> &, const DeviceP &device) {
		                           auto speaker = cores->coreFor(device);
		                           post([core, speaker]() { core->replaceActiveSpeakerDevice(speaker); });
	                           });
	mConnection->listenToModel(
	    &ConferenceModel::participantDeviceCountChanged,
	    [post, cores, core](const std::shared_ptr<kestrova::Conference> &conference, int count) {
		    DeviceP device = conference ? conference->getActiveSpeakerParticipantDevice() : nullptr;
		    if (!device) device = firstRemoteDevice(conference);
		    if (device) {
			    auto speaker = cores->coreFor(device);
			    post([core, speaker]() { core->replaceActiveSpeakerDevice(speaker); });
		    }
		    post([core, count]() { core->setParticipantDeviceCount(count); });
	    });
	auto *model = mConferenceModel.get();
	mConnection->listenToModel(
	    &ConferenceModel::conferenceStateChanged,
	    [post, cores, core, model](const std::shared_ptr<kestrova::Conference> &conference, kestrova::Conference::State state) {
		    const int count = model->getParticipantDeviceCount();
		    post([core, count]() { core->setParticipantDeviceCount(count); });
		    if (state != kestrova::Conference::State::Created || !conference) return;
		    if (auto device = conference->getActiveSpeakerParticipantDevice()) {
			    auto speaker = cores->coreFor(device);
			    const QString uri = ToolModel::addressText(conference->getConferenceAddress());
			    post([core, speaker, uri]() {
				    core->replaceActiveSpeakerDevice(speaker);
				    core->mUri = uri;
				    emit core->conferenceUriChanged(); // also when unchanged: the views read it again
			    });
		    } else if (auto remote = firstRemoteDevice(conference)) {
			    auto speaker = cores->coreFor(remote);
			    post([core, speaker]() { core->replaceActiveSpeakerDevice(speaker); });
		    }
	    });
	// The flags are read again where they are known; what the signal says may be stale.
	mConnection->relayToCore(
	    &ConferenceModel::isLocalScreenSharingChanged, [](ConferenceModel *m, bool) { return m->isLocalScreenSharing(); },
	    &ConferenceCore::setIsLocalScreenSharing);
	mConnection->relayToCore(
	    &ConferenceModel::isScreenSharingEnabledChanged, [](ConferenceModel *m, bool) { return m->isScreenSharingEnabled(); },
	    &ConferenceCore::setIsScreenSharingEnabled);
	mConnection->relayToModel(&ConferenceCore::lToggleScreenSharing, &ConferenceModel::toggleScreenSharing);
}

void ConferenceCore::setSubject(const QString &subject) {
	if (mSubject == subject) return;
	mSubject = subject;
	emit subjectChanged();
}

void ConferenceCore::setUri(const QString &uri) {
	if (mUri == uri) return;
	mUri = uri;
	emit conferenceUriChanged();
}

void ConferenceCore::setRecording(bool recording) {
	if (mIsRecording == recording) return;
	mIsRecording = recording;
	emit isRecordingChanged();
}

void ConferenceCore::setIsLocalScreenSharing(bool sharing) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mIsLocalScreenSharing == sharing) return;
	mIsLocalScreenSharing = sharing;
	emit isLocalScreenSharingChanged();
}

void ConferenceCore::setIsScreenSharingEnabled(bool enabled) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mIsScreenSharingEnabled == enabled) return;
	mIsScreenSharingEnabled = enabled;
	emit isScreenSharingEnabledChanged();
}

void ConferenceCore::setParticipantDeviceCount(int count) {
	if (mParticipantDeviceCount == count) return;
	mParticipantDeviceCount = count;
	emit participantDeviceCountChanged();
}

void ConferenceCore::setActiveSpeakerDevice(const QSharedPointer<ParticipantDeviceCore> &device) {
	if (mActiveSpeakerDevice == device) return;
	replaceActiveSpeakerDevice(device);
}

void ConferenceCore::replaceActiveSpeakerDevice(const QSharedPointer<ParticipantDeviceCore> &device) {
	mActiveSpeakerDevice = device;
	qDebug().noquote() << log().arg(QStringLiteral("Changing active speaker device to %1")
	                                    .arg(device ? device->getAddress() : QStringLiteral("None")));
	emit activeSpeakerDeviceChanged();
}

ParticipantDeviceGui *ConferenceCore::getActiveSpeakerDeviceGui() const {
	return mActiveSpeakerDevice ? new ParticipantDeviceGui(mActiveSpeakerDevice) : nullptr;
}

ParticipantGui *ConferenceCore::getMeGui() const {
	return new ParticipantGui(mMe);
}
