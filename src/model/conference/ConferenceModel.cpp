/*
 * Turns the SDK conference's callbacks into Qt signals and sends requests the other way: through
 * mMonitor for participants, through the conference's call for screen sharing. Toggling only
 * requests a call update; the sharing signals are emitted from the callbacks, not from the
 * request. One of them, isScreenSharingEnabledChanged, also comes back to this object, which then
 * adapts the call's layout with an update of its own. The requests do nothing while mMonitor is
 * null, and the model is built, used and destroyed on the SDK thread.
 */
#include "ConferenceModel.hpp"

#include <QDebug>
#include <kestrova/address.hh>
#include <kestrova/call.hh>
#include <kestrova/call_params.hh>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceModel)

#define CHECK_SDK_THREAD() Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

namespace {

QString full(const std::shared_ptr<const kestrova::Address> &address) {
	return ToolModel::addressText(address, ToolModel::AddressText::Full);
}
QString uriOnly(const std::shared_ptr<const kestrova::Address> &address) {
	return ToolModel::addressText(address);
}

} // namespace

// A null conference is accepted: the log shows an empty address, and the methods below test
// mMonitor before using it.
ConferenceModel::ConferenceModel(const std::shared_ptr<kestrova::Conference> &conference) : Listener(conference) {
	Thread::checkSdkThread(getClassName());
	qDebug().noquote() << "[ConferenceModel] new" << this << ", SDKModel="
	                   << (conference ? uriOnly(conference->getConferenceAddress()) : QString());
	// Connected to itself first, so for direct connections, which Qt runs in connection order, the
	// layout update is requested before outside receivers learn of the change.
	connect(this, &ConferenceModel::isScreenSharingEnabledChanged, this, &ConferenceModel::onIsScreenSharingEnabledChanged);
}

ConferenceModel::~ConferenceModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

// Works on parameters created from the running call, so what is not set here stays as
// createCallParams gave it. Without the call or the core there is nothing to update, and the
// request ends with a warning.
void ConferenceModel::toggleScreenSharing() {
	CHECK_SDK_THREAD();
	if (!mMonitor) return;
	auto sharer = mMonitor->getScreenSharingParticipantDevice();
	if (sharer && !ToolModel::isLocal(mMonitor, sharer)) return; // another party shares
	auto call = mMonitor->getCall();
	auto core = CoreModel::sdkCore();
	if (!call || !core) {
		qWarning().noquote() << log().arg(QStringLiteral("Cannot toggle screen sharing without the conference's call"));
		return;
	}
	// At this point the sharer is either nobody or this side, so having none means start and
	// having one means stop.
	const bool start = !sharer;
	auto params = core->createCallParams(call);
	params->enableScreenSharing(start);
	if (start) {
		// Only starting touches layout and video. Stopping merely clears the sharing flag and
		// leaves the layout and the video direction of the parameters alone.
		params->setConferenceVideoLayout(kestrova::Conference::Layout::ActiveSpeaker);
		params->enableVideo(true);
		// Sending is added without giving up what is received: RecvOnly and SendRecv become
		// SendRecv, while SendOnly and Inactive become SendOnly.
		const auto direction = params->getVideoDirection();
		params->setVideoDirection(direction == kestrova::MediaDirection::RecvOnly || direction == kestrova::MediaDirection::SendRecv
		                              ? kestrova::MediaDirection::SendRecv
		                              : kestrova::MediaDirection::SendOnly);
	}
	// Invalid parameters are never sent; the call then goes on unchanged and only the log tells.
	if (params->isValid()) {
		qInfo().noquote() << log().arg(QStringLiteral("Toggling screen sharing %1, direction=%2")
		                                   .arg(int(start))
		                                   .arg(int(params->getVideoDirection())));
		call->update(params);
	} else {
		qCritical().noquote() << log().arg(QStringLiteral("Cannot toggle screen sharing because parameters are invalid"));
	}
}

// Runs on both start and stop, as the signal's bool is not taken. The update is sent even when the
// layout stays the same; without a call or a core nothing happens.
void ConferenceModel::onIsScreenSharingEnabledChanged() {
	auto call = mMonitor ? mMonitor->getCall() : nullptr;
	auto core = CoreModel::sdkCore();
	if (!call || !core) return;
	auto params = core->createCallParams(call);
	qInfo().noquote() << log().arg(QStringLiteral("Old Layout=%1").arg(int(params->getConferenceVideoLayout())));
	// Both conditions count: Grid with video turns into ActiveSpeaker, but an audio-only call
	// marked Grid keeps its layout. Nothing here restores Grid once sharing ends.
	if (params->getConferenceVideoLayout() == kestrova::Conference::Layout::Grid && params->videoEnabled())
		params->setConferenceVideoLayout(kestrova::Conference::Layout::ActiveSpeaker);
	call->update(params);
}

// Looks at the sharing device rather than the participant, because the same participant may also
// be present from another device.
bool ConferenceModel::isLocalScreenSharing() const {
	if (!mMonitor) return false;
	auto device = mMonitor->getScreenSharingParticipantDevice();
	return device && ToolModel::isLocal(mMonitor, device);
}

// True whoever shares, this side included; isLocalScreenSharing tells the two cases apart.
bool ConferenceModel::isScreenSharingEnabled() const {
	return mMonitor && mMonitor->getScreenSharingParticipant() != nullptr;
}

int ConferenceModel::getParticipantDeviceCount() const {
	CHECK_SDK_THREAD();
	return mMonitor ? int(mMonitor->getParticipantDeviceList().size()) : 0;
}

// Counts the devices of the local participant only, and gives 0 when the conference or its own
// participant is missing.
int ConferenceModel::ownDeviceCount() const {
	auto me = mMonitor ? mMonitor->getMe() : nullptr;
	return me ? int(me->getDevices().size()) : 0;
}

void ConferenceModel::addParticipant(const std::shared_ptr<kestrova::Address> &address) {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->addParticipant(address);
}

// Addresses are compared by their URI-only text, since two address objects for the same
// participant need not be the same pointer. The loop does not stop at the first match, and
// participants without an address are skipped.
void ConferenceModel::removeParticipant(const std::shared_ptr<kestrova::Address> &address) {
	CHECK_SDK_THREAD();
	if (!mMonitor || !address) return;
	const std::string target = address->asStringUriOnly();
	for (const auto &participant : mMonitor->getParticipantList()) {
		auto own = participant->getAddress();
		if (own && own->asStringUriOnly() == target) mMonitor->removeParticipant(participant);
	}
}

void ConferenceModel::setParticipantAdminStatus(const std::shared_ptr<kestrova::Participant> &participant, bool status) {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->setParticipantAdminStatus(participant, status);
}

// The conference's callbacks.

void ConferenceModel::onParticipantAdded(const ConferenceP &conference, const ParticipantP &participant) {
	qInfo() << "onParticipant Added" << uriOnly(participant->getAddress());
	emit participantAdded(participant);
	emit participantDeviceCountChanged(conference, getParticipantDeviceCount());
}

void ConferenceModel::onParticipantRemoved(const ConferenceP &conference, const ParticipantP &participant) {
	qInfo() << "onParticipant Removed" << uriOnly(participant->getAddress());
	emit participantRemoved(participant);
	emit participantDeviceCountChanged(conference, getParticipantDeviceCount());
}

void ConferenceModel::onParticipantDeviceAdded(const ConferenceP &conference, const DeviceP &device) {
	qInfo() << "onParticipantDeviceAdded";
	qInfo() << "Me devices : " << ownDeviceCount();
	// A count above 1 also proves that mMonitor and getMe() are not null, so the loop can use them
	// without further tests. The list serves the debug log only.
	if (ownDeviceCount() > 1)
		for (const auto &own : mMonitor->getMe()->getDevices())
			qDebug() << "\t--> " << full(own->getAddress());
	emit participantDeviceAdded(device);
	emit participantDeviceCountChanged(conference, getParticipantDeviceCount());
}

void ConferenceModel::onParticipantDeviceRemoved(const ConferenceP &conference, const DeviceP &device) {
	qDebug() << "onParticipantDeviceRemoved: " << full(device->getAddress()) << " isInConf?[" << device->isInConference()
	         << "]";
	qDebug() << "Me devices : " << ownDeviceCount();
	// A device that leaves while sharing ends the sharing as well, so this is announced before the
	// removal itself. It also triggers the layout update, through the connection made in the
	// constructor.
	if (device->screenSharingEnabled()) emit isScreenSharingEnabledChanged(false);
	emit participantDeviceRemoved(conference, device);
	emit participantDeviceCountChanged(conference, getParticipantDeviceCount());
}

void ConferenceModel::onParticipantAdminStatusChanged(const ConferenceP &, const ParticipantP &participant) {
	qInfo() << "onParticipantAdminStatusChanged";
	emit participantAdminStatusChanged(participant);
}

void ConferenceModel::onParticipantDeviceStateChanged(const ConferenceP &conference,
                                                      const DeviceP &device,
                                                      kestrova::ParticipantDevice::State state) {
	qDebug() << "onParticipantDeviceStateChanged: " << full(device->getAddress()) << " isInConf?["
	         << device->isInConference() << "] " << int(state);
	emit participantDeviceStateChanged(conference, device, state);
}

// One change gives two or three signals: a remote device starting to share emits the device's
// signal and the general one, while a local device adds isLocalScreenSharingChanged(true) between
// them. The general signal comes last and sets off the layout update.
void ConferenceModel::onParticipantDeviceScreenSharingChanged(const ConferenceP &, const DeviceP &device, bool enabled) {
	qInfo().noquote() << log().arg(QStringLiteral("onParticipantDeviceScreenSharingChanged: %1. Enabled:%2")
	                                   .arg(full(device->getAddress()))
	                                   .arg(enabled ? QStringLiteral("true") : QStringLiteral("false")));
	emit participantDeviceScreenSharingChanged(device, enabled);
	if (ToolModel::isLocal(mMonitor, device)) emit isLocalScreenSharingChanged(enabled);
	emit isScreenSharingEnabledChanged(enabled);
}

// The log shows the video stream only; the signal carries the device, so receivers query the
// streams they care about.
void ConferenceModel::onParticipantDeviceMediaAvailabilityChanged(const ConferenceP &, const DeviceP &device) {
	qInfo() << "onParticipantDeviceMediaAvailabilityChanged: video stream available ="
	        << device->getStreamAvailability(kestrova::StreamType::Video) << ". Device: " << full(device->getAddress());
	emit participantDeviceMediaAvailabilityChanged(device);
}

void ConferenceModel::onParticipantDeviceMediaCapabilityChanged(const ConferenceP &, const DeviceP &device) {
	qInfo() << "onParticipantDeviceMediaCapabilityChanged: "
	        << int(device->getStreamCapability(kestrova::StreamType::Video)) << ". Device: " << full(device->getAddress());
	emit participantDeviceMediaCapabilityChanged(device);
}

void ConferenceModel::onParticipantDeviceIsSpeakingChanged(const ConferenceP &, const DeviceP &device, bool isSpeaking) {
	emit participantDeviceIsSpeakingChanged(device, isSpeaking);
}

// On Created, what the conference already holds is announced as if it had just changed. Joining
// one with 3 devices and a running share emits the count 3, then sharing true, then the state;
// with no share the middle signal is left out.
void ConferenceModel::onStateChanged(const ConferenceP &conference, kestrova::Conference::State state) {
	qInfo().noquote() << log().arg(QStringLiteral("onStateChanged:%1").arg(int(state)));
	if (state == kestrova::Conference::State::Created) {
		// Counted on the conference passed to the callback, so it does not depend on mMonitor.
		emit participantDeviceCountChanged(conference, int(conference->getParticipantDeviceList().size()));
		if (conference->getScreenSharingParticipant()) emit isScreenSharingEnabledChanged(true);
	}
	emit conferenceStateChanged(conference, state);
}

void ConferenceModel::onSubjectChanged(const ConferenceP &, const std::string &subject) {
	qInfo() << "onSubjectChanged";
	emit subjectChanged(subject);
}

void ConferenceModel::onAudioDeviceChanged(const ConferenceP &, const std::shared_ptr<const kestrova::AudioDevice> &) {
	qDebug() << "onAudioDeviceChanged is not yet implemented.";
}

// The device passed in is only logged, and may be null. Receivers get the speaker the conference
// reports at this moment, so they should be ready for a different device from the logged one, or
// for none.
void ConferenceModel::onActiveSpeakerParticipantDevice(const ConferenceP &conference, const DeviceP &device) {
	qDebug() << "onActiveSpeakerParticipantDevice: " << (device ? full(device->getAddress()) : QStringLiteral("NULL"));
	emit activeSpeakerParticipantDevice(conference, conference->getActiveSpeakerParticipantDevice());
}
