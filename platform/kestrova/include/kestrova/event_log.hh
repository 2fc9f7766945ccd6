// An event of a chat room's history: a message, or a notice (participants, subject, security, ephemeral
// messages, calls).
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class EventLog {
public:
	enum class Type {
		None = 0,
		ConferenceCreated = 1,
		ConferenceTerminated = 2,
		ConferenceCallStarted = 3,
		ConferenceCallEnded = 4,
		ConferenceChatMessage = 5,
		ConferenceParticipantAdded = 6,
		ConferenceParticipantRemoved = 7,
		ConferenceParticipantSetAdmin = 8,
		ConferenceParticipantUnsetAdmin = 9,
		ConferenceParticipantDeviceAdded = 10,
		ConferenceParticipantDeviceRemoved = 11,
		ConferenceSubjectChanged = 12,
		ConferenceSecurityEvent = 13,
		ConferenceEphemeralMessageLifetimeChanged = 14,
		ConferenceEphemeralMessageEnabled = 15,
		ConferenceEphemeralMessageDisabled = 16,
		ConferenceAvailableMediaChanged = 18,
		ConferenceParticipantDeviceMediaAvailabilityChanged = 23,
	};

	enum class SecurityEventType {
		None = 0,
		SecurityLevelDowngraded = 1,
		ParticipantMaxDeviceCountExceeded = 2,
		EncryptionIdentityKeyChanged = 3,
		ManInTheMiddleDetected = 4,
	};

	class Private;
	explicit EventLog(std::unique_ptr<Private> d);
	~EventLog();

	Type getType() const;
	// Seconds since the epoch.
	time_t getCreationTime() const;
	// Null unless the event is a message.
	std::shared_ptr<ChatMessage> getChatMessage() const;
	// Null unless the event is a call.
	std::shared_ptr<CallLog> getCallLog() const;
	// The participant a notice is about; null when none.
	std::shared_ptr<const Address> getParticipantAddress() const;
	// The device a security event names; null when none.
	std::shared_ptr<const Address> getSecurityEventFaultyDeviceAddress() const;
	std::string getSubject() const;
	SecurityEventType getSecurityEventType() const;
	// Seconds; 0 when ephemeral messages are off.
	long getEphemeralMessageLifetime() const;

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
