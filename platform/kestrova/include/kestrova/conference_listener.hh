// What a conference reports to its listeners. Delivered from Core::iterate only.
#pragma once

#include <memory>
#include <string>

#include "kestrova/audio_device.hh"
#include "kestrova/conference.hh"
#include "kestrova/participant.hh"
#include "kestrova/participant_device.hh"

namespace kestrova {

// Base for objects that follow a conference: derive from it, override the callbacks of interest
// and register the object with Conference::addListener. Every callback has an empty body, so a
// listener ignores whatever it does not override. The conference comes first in each call, which
// lets one listener serve several conferences. Shared pointers arrive by const reference, so copy
// one to keep its object beyond the call.
class ConferenceListener {
public:
	using ConferenceP = std::shared_ptr<Conference>;
	using ParticipantP = std::shared_ptr<Participant>;
	using DeviceP = std::shared_ptr<ParticipantDevice>;
	virtual ~ConferenceListener() = default;

	virtual void onAllowedParticipantListChanged(const ConferenceP &) {
	}
	virtual void onParticipantAdded(const ConferenceP &, const ParticipantP &) {
	}
	virtual void onParticipantRemoved(const ConferenceP &, const ParticipantP &) {
	}
	virtual void onParticipantDeviceAdded(const ConferenceP &, const DeviceP &) {
	}
	virtual void onParticipantDeviceRemoved(const ConferenceP &, const DeviceP &) {
	}
	virtual void onParticipantDeviceJoiningRequest(const ConferenceP &, const DeviceP &) {
	}
	virtual void onParticipantRoleChanged(const ConferenceP &, const ParticipantP &) {
	}
	virtual void onParticipantAdminStatusChanged(const ConferenceP &, const ParticipantP &) {
	}
	// The state type is nested in ParticipantDevice, so this signature needs that class's full
	// definition; a forward declaration would not do.
	virtual void onParticipantDeviceStateChanged(const ConferenceP &, const DeviceP &, ParticipantDevice::State) {
	}
	virtual void onParticipantDeviceScreenSharingChanged(const ConferenceP &, const DeviceP &, bool) {
	}
	virtual void onParticipantDeviceMediaAvailabilityChanged(const ConferenceP &, const DeviceP &) {
	}
	virtual void onParticipantDeviceMediaCapabilityChanged(const ConferenceP &, const DeviceP &) {
	}
	virtual void onStateChanged(const ConferenceP &, Conference::State) {
	}
	virtual void onAvailableMediaChanged(const ConferenceP &) {
	}
	// The text is passed by reference: copy it to use it after returning.
	virtual void onSubjectChanged(const ConferenceP &, const std::string &) {
	}
	virtual void onParticipantDeviceIsSpeakingChanged(const ConferenceP &, const DeviceP &, bool) {
	}
	virtual void onParticipantDeviceIsMuted(const ConferenceP &, const DeviceP &, bool) {
	}
	virtual void onAudioDeviceChanged(const ConferenceP &, const std::shared_ptr<const AudioDevice> &) {
	}
	virtual void onActiveSpeakerParticipantDevice(const ConferenceP &, const DeviceP &) {
	}
	// Carries no details: a handler reads what it needs from the conference, for instance with
	// getParticipantDeviceList.
	virtual void onFullStateReceived(const ConferenceP &) {
	}
};

} // namespace kestrova
