// A conference (a group call) and the parameters it is created with.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class Call;
class CallParams;
class Participant;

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
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
