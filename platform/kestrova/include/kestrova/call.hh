// A call.
#pragma once
#include <memory>

#include "kestrova/types.hh"

namespace kestrova {

class Call : public std::enable_shared_from_this<Call> {
public:
	enum class State {
		Idle = 0,
		IncomingReceived = 1,
		PushIncomingReceived = 2,
		OutgoingInit = 3,
		OutgoingProgress = 4,
		OutgoingRinging = 5,
		OutgoingEarlyMedia = 6,
		Connected = 7,
		StreamsRunning = 8,
		Pausing = 9,
		Paused = 10,
		Resuming = 11,
		Referred = 12,
		Error = 13,
		End = 14,
		PausedByRemote = 15,
		UpdatedByRemote = 16,
		IncomingEarlyMedia = 17,
		Updating = 18,
		Released = 19,
		EarlyUpdatedByRemote = 20,
		EarlyUpdating = 21,
	};

	// How a call ended, as the call log keeps it.
	enum class Status {
		Success = 0,
		Aborted = 1,
		Missed = 2,
		Declined = 3,
		EarlyAborted = 4,
		AcceptedElsewhere = 5,
		DeclinedElsewhere = 6,
	};

	enum class Dir {
		Outgoing = 0,
		Incoming = 1,
	};

	class Private;
	explicit Call(std::unique_ptr<Private> d);
	~Call();

	State getState() const;
	Dir getDir() const;
	// 0 on success, -1 when the call is not in a state that allows it.
	int accept();    // a ringing incoming call
	int decline();   // a ringing incoming call
	int terminate(); // any call
	std::shared_ptr<const Address> getRemoteAddress() const;
	// The parameters the call was placed or accepted with (a copy); null for a call from the service.
	std::shared_ptr<const CallParams> getParams() const;
	// The conference the call belongs to, or null.
	std::shared_ptr<Conference> getConference() const;
	std::shared_ptr<CallLog> getCallLog() const;
	std::shared_ptr<Core> getCore() const;
	float getMicrophoneVolumeGain() const;
	void setMicrophoneVolumeGain(float gain);
	float getSpeakerVolumeGain() const;
	void setSpeakerVolumeGain(float gain);
	// Level of the recorded sound, in decibels.
	float getRecordVolume() const;
	float getPlayVolume() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// What the history keeps of one call.
class CallLog {
public:
	class Private;
	explicit CallLog(std::unique_ptr<Private> d);
	~CallLog();

	Call::Dir getDir() const;
	Call::Status getStatus() const;
	std::shared_ptr<const Address> getRemoteAddress() const;
	// The identity of the account the call was made or received with, or null.
	std::shared_ptr<const Address> getLocalAddress() const;
	// The parameters the call was placed or accepted with (a copy); null for a call from the service.
	std::shared_ptr<const CallParams> getParams() const;
	// The conference the call belongs to, or null.
	std::shared_ptr<Conference> getConference() const;
	// The meeting the call belonged to, or null.
	std::shared_ptr<ConferenceInfo> getConferenceInfo() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
