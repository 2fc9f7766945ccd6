// A device of a conference participant (one of its SIP endpoints), and what it reports to its listeners.
#pragma once

#include <ctime>
#include <list>
#include <memory>
#include <string>

#include "kestrova/call_params.hh"
#include "kestrova/call_stats.hh"
#include "kestrova/conference.hh"
#include "kestrova/types.hh"

namespace kestrova {

class ParticipantDeviceListener;

class ParticipantDevice : public std::enable_shared_from_this<ParticipantDevice> {
public:
	enum class State {
		Joining = 0,
		Present = 1,
		Leaving = 2,
		Left = 3,
		ScheduledForJoining = 4,
		ScheduledForLeaving = 5,
		OnHold = 6,
		Alerting = 7,
		MutedByFocus = 8,
	};

	class Private;
	explicit ParticipantDevice(std::unique_ptr<Private> d);
	~ParticipantDevice();

	std::shared_ptr<const Address> getAddress() const;
	const std::string &getName() const;
	// The participant the device belongs to; null once it is gone.
	std::shared_ptr<Participant> getParticipant() const;
	State getState() const;
	// Present, leaving, on hold or muted by the focus: the device takes part in the conference's media.
	bool isInConference() const;
	// Whether the device's stream of that type reaches the conference, and in which directions it can flow.
	bool getStreamAvailability(StreamType type) const;
	MediaDirection getStreamCapability(StreamType type) const;
	bool getIsSpeaking() const;
	bool getIsMuted() const;
	bool screenSharingEnabled() const;
	// Seconds since the epoch when the device joined; 0 before it did.
	time_t getTimeOfJoining() const;
	Conference::SecurityLevel getSecurityLevel() const;
	// The device's video in a native window (see Core::createNativePreviewWindowId).
	void *createNativeVideoWindowId();
	void setNativeVideoWindowId(void *windowId);
	void *getNativeVideoWindowId() const;

	void addListener(const std::shared_ptr<ParticipantDeviceListener> &listener);
	void removeListener(const std::shared_ptr<ParticipantDeviceListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// One operation per callback of a device, empty by default. Delivered from Core::iterate only.
class ParticipantDeviceListener {
public:
	using DeviceP = std::shared_ptr<ParticipantDevice>;
	virtual ~ParticipantDeviceListener() = default;

	virtual void onIsSpeakingChanged(const DeviceP &, bool) {
	}
	virtual void onIsMuted(const DeviceP &, bool) {
	}
	virtual void onScreenSharingChanged(const DeviceP &, bool) {
	}
	virtual void onStateChanged(const DeviceP &, ParticipantDevice::State) {
	}
	virtual void onStreamCapabilityChanged(const DeviceP &, MediaDirection, StreamType) {
	}
	virtual void onThumbnailStreamCapabilityChanged(const DeviceP &, MediaDirection, StreamType) {
	}
	virtual void onStreamAvailabilityChanged(const DeviceP &, bool, StreamType) {
	}
	virtual void onThumbnailStreamAvailabilityChanged(const DeviceP &, bool, StreamType) {
	}
	virtual void onVideoDisplayErrorOccurred(const DeviceP &, int) {
	}
};

} // namespace kestrova
