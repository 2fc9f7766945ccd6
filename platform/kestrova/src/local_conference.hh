// Conferences on this machine, of the network's calls, on the core's thread: the calls merged into one are
// mixed on the loop thread (media/mixer), each party a participant whose speaking follows its mixed level. It
// has no call of its own; it ends once a single party is left, whose call goes on one-to-one.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "kestrova/core.hh"

namespace kestrova::detail {

struct LocalConference {
	uint64_t mixId = 0; // the mix's number on the loop thread
	struct Member {
		std::weak_ptr<Call> call;
		std::shared_ptr<Participant> participant;
	};
	std::vector<Member> members;
	bool watching = false; // the levels are read
};

// A conference made on the account (one of the network's, without a conference server): Created from the next
// iterate.
std::shared_ptr<Conference> makeLocalConference(const std::shared_ptr<Core> &core,
                                                const std::shared_ptr<const ConferenceParams> &params,
                                                const std::shared_ptr<Account> &account);
// Established or paused calls the back end mixes join; -1 when one cannot (the others still join).
int addLocalCalls(const std::shared_ptr<Conference> &conference, const std::list<std::shared_ptr<Call>> &calls);
// The participant's call leaves the conference and is held; -1 when it is none of the conference's.
int removeLocalParticipant(const std::shared_ptr<Conference> &conference, const std::shared_ptr<Participant> &participant);
// Parties are not invited by address into these (that would be a call placed for them): -1, with a log line; one
// made for the invitations (a group call), with no party yet, ends.
int refuseLocalInvitation(const std::shared_ptr<Conference> &conference);
// The call ended: its party leaves its conference, if it was in one of these.
void localCallEnded(const std::shared_ptr<Call> &call);
// The user left the conference or came back to it.
void localPresenceChanged(const std::shared_ptr<Conference> &conference, bool in);

} // namespace kestrova::detail
