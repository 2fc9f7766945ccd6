// A conference (a group call) and the parameters it is created with.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class Call;
class CallParams;
class ConferenceListener;
class Participant;
class ParticipantDevice;

class Conference : public std::enable_shared_from_this<Conference> {
public:
	// A call's parameters may also hold 2: audio only, without video.
	enum class Layout {
		Grid = 0,
		ActiveSpeaker = 1,
	};

	enum class State {
		None = 0,
		Instantiated = 1,
		CreationPending = 2,
		Created = 3,
		CreationFailed = 4,
		TerminationPending = 5,
		Terminated = 6,
		TerminationFailed = 7,
		Deleted = 8,
	};

	// What a conference (or a chat room) guarantees of its media and messages.
	enum class SecurityLevel {
		None = 0,
		PointToPoint = 1,
		EndToEnd = 2,
	};

	class Private;
	explicit Conference(std::unique_ptr<Private> d);
	~Conference();

	State getState() const;
	std::string getSubject() const;
	std::shared_ptr<const ConferenceParams> getCurrentParams() const;
	// The local participant.
	std::shared_ptr<Participant> getMe() const;
	std::list<std::shared_ptr<Participant>> getParticipantList() const;
	// 0 when every address was invited; -1 for an empty list or when the service refuses an invitation.
	int inviteParticipants(const std::list<std::shared_ptr<Address>> &addresses,
	                       const std::shared_ptr<const CallParams> &params);
	// The live calls join the conference: each call's conference is this one and its remote party a participant.
	// 0 when every call joined; -1 for an empty list, a null or ended call (the others still join).
	int addParticipants(const std::list<std::shared_ptr<Call>> &calls);
	std::shared_ptr<Core> getCore() const;
	// The conversation of the conference, or null.
	std::shared_ptr<ChatRoom> getChatRoom() const;
	// The local microphone, for the whole conference.
	bool getMicrophoneMuted() const;
	void setMicrophoneMuted(bool muted);
	// The local participant leaves the conference for a while (its call is paused) and comes back.
	int leave();
	int enter();
	bool isIn() const;
	// The conference server records the conference.
	bool isRecording() const;

	// The conference's address (a meeting's), or null.
	std::shared_ptr<const Address> getConferenceAddress() const;
	// The call through which this side takes part, or null.
	std::shared_ptr<Call> getCall() const;
	// Every device: the local participant's first, then the others' in the order they joined.
	std::list<std::shared_ptr<ParticipantDevice>> getParticipantDeviceList() const;
	// The device the conference shows as speaking, or null.
	std::shared_ptr<ParticipantDevice> getActiveSpeakerParticipantDevice() const;
	// The device sharing its screen and its participant, or null.
	std::shared_ptr<ParticipantDevice> getScreenSharingParticipantDevice() const;
	std::shared_ptr<Participant> getScreenSharingParticipant() const;
	// Invites one more party: -1 for a null address or when the service refuses it.
	int addParticipant(const std::shared_ptr<const Address> &address);
	// -1 when the participant is not one of the conference's (the local one included).
	int removeParticipant(const std::shared_ptr<Participant> &participant);
	// Only the conference's administrators may change it; others are ignored.
	void setParticipantAdminStatus(const std::shared_ptr<Participant> &participant, bool isAdmin);

	void addListener(const std::shared_ptr<ConferenceListener> &listener);
	void removeListener(const std::shared_ptr<ConferenceListener> &listener);

	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
