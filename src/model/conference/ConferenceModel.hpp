/*
 * Declares the bridge between one SDK conference and the Qt side. Inheriting the SDK's listener
 * interface makes the callbacks arrive as the on... overrides, and those emit the signals declared
 * below them. The public requests go the opposite way and return no result, so their effect is to
 * be followed through the signals. The signals carry the SDK's own shared objects, not copies made
 * for the views, so receivers on another thread must not query them there.
 */
#pragma once

#include <QObject>
#include <kestrova/conference.hh>
#include <kestrova/conference_listener.hh>
#include <memory>
#include <string>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"

// The conference of a call on the SDK thread: re-emits its callbacks as signals and carries out the requests on
// it (screen sharing, participants, administrators). Whenever screen sharing starts or stops, a call shown in
// the Grid layout with video moves to ActiveSpeaker. Its creator registers it with setSelf.
class ConferenceModel : public Listener<kestrova::Conference, kestrova::ConferenceListener>,
                        public kestrova::ConferenceListener,
                        public AbstractObject {
	Q_OBJECT
public:
	// Must run on the SDK thread, as must the destructor; both check it.
	explicit ConferenceModel(const std::shared_ptr<kestrova::Conference> &conference);
	~ConferenceModel() override;

	// Starts sharing when nobody shares, stops when this side shares; does nothing while another party shares.
	void toggleScreenSharing();
	// True only while the sharing device belongs to this side; false without a conference.
	bool isLocalScreenSharing() const;
	bool isScreenSharingEnabled() const;
	// Read from the conference at each call; 0 without one.
	int getParticipantDeviceCount() const;
	void addParticipant(const std::shared_ptr<kestrova::Address> &address);
	// Every participant at that address (URI-only text) leaves.
	void removeParticipant(const std::shared_ptr<kestrova::Address> &address);
	// The participant is passed on as given, so it should be one of this conference's own.
	void setParticipantAdminStatus(const std::shared_ptr<kestrova::Participant> &participant, bool status);

	// These overrides are called by the SDK. Those that add or remove a participant or a device
	// emit the specific signal first and participantDeviceCountChanged last.
	void onParticipantAdded(const ConferenceP &conference, const ParticipantP &participant) override;
	void onParticipantRemoved(const ConferenceP &conference, const ParticipantP &participant) override;
	void onParticipantDeviceAdded(const ConferenceP &conference, const DeviceP &device) override;
	void onParticipantDeviceRemoved(const ConferenceP &conference, const DeviceP &device) override;
	void onParticipantAdminStatusChanged(const ConferenceP &conference, const ParticipantP &participant) override;
	void onParticipantDeviceStateChanged(const ConferenceP &conference,
	                                     const DeviceP &device,
	                                     kestrova::ParticipantDevice::State state) override;
	// Reports the device's change, then the local state if the device is this side's, then the
	// conference-wide state.
	void onParticipantDeviceScreenSharingChanged(const ConferenceP &conference, const DeviceP &device, bool enabled) override;
	void onParticipantDeviceMediaAvailabilityChanged(const ConferenceP &conference, const DeviceP &device) override;
	void onParticipantDeviceMediaCapabilityChanged(const ConferenceP &conference, const DeviceP &device) override;
	// Created also publishes the device count and a share already running, both ahead of
	// conferenceStateChanged.
	void onStateChanged(const ConferenceP &conference, kestrova::Conference::State state) override;
	void onSubjectChanged(const ConferenceP &conference, const std::string &subject) override;
	void onParticipantDeviceIsSpeakingChanged(const ConferenceP &conference, const DeviceP &device, bool isSpeaking) override;
	void onAudioDeviceChanged(const ConferenceP &conference, const std::shared_ptr<const kestrova::AudioDevice> &device) override;
	void onActiveSpeakerParticipantDevice(const ConferenceP &conference, const DeviceP &device) override;

signals:
	// Emitted in addition to isScreenSharingEnabledChanged, which covers sharing by any party.
	void isLocalScreenSharingChanged(bool enabled);
	// Also connected to this object's own layout handler, so emitting it leads to a call update,
	// not just a notification. Emitted with false when a device leaves while sharing.
	void isScreenSharingEnabledChanged(bool enabled);
	// The count is the total after the change, not a difference, so a receiver can simply replace
	// its value.
	void participantDeviceCountChanged(const std::shared_ptr<kestrova::Conference> &conference, int count);
	// The device may be null when the conference reports no active speaker.
	void activeSpeakerParticipantDevice(const std::shared_ptr<kestrova::Conference> &conference,
	                                    const std::shared_ptr<kestrova::ParticipantDevice> &participantDevice);
	void participantAdded(const std::shared_ptr<kestrova::Participant> &participant);
	void participantRemoved(const std::shared_ptr<const kestrova::Participant> &participant);
	void participantAdminStatusChanged(const std::shared_ptr<const kestrova::Participant> &participant);
	void participantDeviceAdded(const std::shared_ptr<kestrova::ParticipantDevice> &participantDevice);
	void participantDeviceRemoved(const std::shared_ptr<kestrova::Conference> &conference,
	                              const std::shared_ptr<const kestrova::ParticipantDevice> &participantDevice);
	// Carries the state the callback reported, so receivers need not ask the device, which may
	// have moved on since.
	void participantDeviceStateChanged(const std::shared_ptr<kestrova::Conference> &conference,
	                                   const std::shared_ptr<const kestrova::ParticipantDevice> &device,
	                                   kestrova::ParticipantDevice::State state);
	void participantDeviceMediaCapabilityChanged(const std::shared_ptr<const kestrova::ParticipantDevice> &participantDevice);
	void participantDeviceMediaAvailabilityChanged(const std::shared_ptr<const kestrova::ParticipantDevice> &participantDevice);
	void participantDeviceIsSpeakingChanged(const std::shared_ptr<const kestrova::ParticipantDevice> &participantDevice,
	                                        bool isSpeaking);
	void participantDeviceScreenSharingChanged(const std::shared_ptr<const kestrova::ParticipantDevice> &device,
	                                           bool enabled);
	void conferenceStateChanged(const std::shared_ptr<kestrova::Conference> &conference,
	                            kestrova::Conference::State newState);
	// Keeps the SDK's std::string; conversion to QString is left to the receiver.
	void subjectChanged(const std::string &subject);

private:
	// The call's layout follows screen sharing: Grid with video becomes ActiveSpeaker; the call is updated.
	void onIsScreenSharingEnabledChanged();
	// Devices of the local participant, for the logs of the device callbacks.
	int ownDeviceCount() const;

	DECLARE_ABSTRACT_OBJECT
};
