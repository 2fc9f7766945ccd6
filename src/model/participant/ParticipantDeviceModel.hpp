#pragma once

#include <QObject>
#include <kestrova/participant_device.hh>
#include <memory>

#include "model/listener/Listener.hpp"
#include "tool/AbstractObject.hpp"
#include "tool/KestrovaEnums.hpp"

// One device of a conference participant on the SDK thread: re-emits its speaking, muted, state and stream
// changes and answers what the device core asks there. Its creator registers it with setSelf.
class ParticipantDeviceModel : public Listener<kestrova::ParticipantDevice, kestrova::ParticipantDeviceListener>,
                               public kestrova::ParticipantDeviceListener,
                               public AbstractObject {
	Q_OBJECT
public:
	explicit ParticipantDeviceModel(const std::shared_ptr<kestrova::ParticipantDevice> &device);
	~ParticipantDeviceModel() override = default;

	int getSecurityLevel() const;
	time_t getTimeOfJoining() const;
	// In the conference, video available, and sent (capability send-only or send-and-receive).
	bool isVideoEnabled() const;

	void onIsSpeakingChanged(const DeviceP &device, bool isSpeaking) override;
	void onIsMuted(const DeviceP &device, bool isMuted) override;
	void onStateChanged(const DeviceP &device, kestrova::ParticipantDevice::State state) override;
	void onStreamCapabilityChanged(const DeviceP &device, kestrova::MediaDirection direction, kestrova::StreamType type) override;
	void onStreamAvailabilityChanged(const DeviceP &device, bool available, kestrova::StreamType type) override;

signals:
	void isSpeakingChanged(bool speaking);
	void isMutedChanged(bool muted);
	void stateChanged(KestrovaEnums::ParticipantDeviceState state);
	void streamCapabilityChanged(kestrova::StreamType streamType);
	void streamAvailabilityChanged(kestrova::StreamType streamType);

	DECLARE_ABSTRACT_OBJECT
};
