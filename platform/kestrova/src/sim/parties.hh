// The simulated parties' answers, read by the core when it places a call.
#pragma once

#include "kestrova/address.hh"
#include "kestrova/call.hh"
#include "kestrova/friend.hh"
#include "kestrova/sim.hh"

namespace kestrova::sim::detail {

// A delay of the demo service, at the pace tests set for that activity (setDemoTimeScale).
std::chrono::milliseconds demoDelay(std::chrono::milliseconds own, DemoActivity activity = DemoActivity::Calls);

enum class DemoParty {
	None,
	Echo,
	Busy,
	NoAnswer,
	CallBack,
	CallMe,
	VideoCall,
	EarlyMedia,
	Hold,
	HangUp,
	Video,
	Recorder,
	Mismatch
};
// The demo party at the address; None off the demo domain and for a party a test scripted.
DemoParty demoParty(const Address &address);
CallAnswer callAnswerFor(const Address &address);
// How a transfer to the address goes: the party's answer after its ring (ms), or, for an address the service does
// not know (no demo party, no party a test scripted, nobody its registrars know), not found.
struct TransferOutcome {
	CallAnswer answer = CallAnswer::Ring;
	int afterMs = 0;
	bool notFound = false;
};
TransferOutcome transferOutcomeFor(const Address &address);
// The service plays the party called: it rings, answers, refuses or calls back, as scripted or as the demo
// service's parties do.
void answerOutgoingCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call);

// The demo service's answer to a delivered message (chat.cc): in a one-to-one room echo reads it, then sends its
// contents back, files as files on the service; in a group echo reads it, noanswer receives it and busy (offline)
// leaves it with the service. echo reacts to a message of one emoji with that emoji.
void answerChatMessage(const std::shared_ptr<Core> &core,
                       const std::shared_ptr<ChatRoom> &room,
                       const std::shared_ptr<ChatMessage> &message);

// Contacts (parties.cc). The party a contact's subscription follows reports its presence, as the demo parties do
// (echo Online, busy Busy, noanswer Away, callback Offline; the others report none).
void answerSubscription(const std::shared_ptr<Core> &core,
                        const std::shared_ptr<Friend> &f,
                        const std::shared_ptr<const Address> &address);
// The one device of a demo party, at None.
std::shared_ptr<FriendDevice> demoPartyDevice(const Address &identity);

// The conference server (meetings.cc). hostMeeting gives a new meeting its address on the factory's domain (or
// takes the update of a hosted one); false when the server refuses. cancelMeeting: false when it refuses or
// hosts no meeting there.
bool hostMeeting(const std::shared_ptr<Core> &core,
                 const std::shared_ptr<const Address> &factory,
                 const std::shared_ptr<const Address> &organizer,
                 const std::shared_ptr<ConferenceInfo> &info);
bool cancelMeeting(const std::shared_ptr<const Address> &uri);
// Whether the server hosted a meeting at that address that was cancelled since: a call to it is answered
// 410 Gone.
bool cancelledMeeting(const Address &uri);
// A meeting read from the core's database: hosted again, as the server kept it (cancelled or not).
void hostStoredMeeting(const std::shared_ptr<const ConferenceInfo> &info);
SchedulerAnswer schedulerAnswer();
// A call to a hosted meeting: answered, and made one of the meeting's conference; false for another address.
bool joinHostedMeeting(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call);
void forgetMeetings();
// A conference of the demo service (on its domain): its parties speak in turn, switch their camera, mute, share
// a screen, and one leaves and comes back, a step every two seconds (conferences.cc).
void animateDemoConference(const std::shared_ptr<Core> &core, const std::shared_ptr<Conference> &conference);

} // namespace kestrova::sim::detail
