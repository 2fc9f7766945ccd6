/*
 * Keeps conferences whose calls are mixed on this machine: calls join a mix by number, get a
 * participant each, and leave again through removal or hang-up. Each departure goes on to settle,
 * which ends the conference once one member or none is left. While there are members, watchLevels
 * runs as a chain of timers that turns sound levels into speaking flags and the active speaker.
 * The member list, the state and the watching flag are read and written without locks, so all of
 * it has to stay on the core's thread.
 */
#include "local_conference.hh"

#include <algorithm>

#include "private.hh"

namespace kestrova::detail {
namespace {

using DeviceP = std::shared_ptr<ParticipantDevice>;

// The mixed levels are read that often; a party speaks above the first level and stops below the second (a
// margin, so that a voice near the line does not flicker).
constexpr std::chrono::milliseconds LevelPeriod{200};
constexpr float SpeakingDb = -45.f, QuietDb = -55.f;

// The first number is 1: 0 is what release hands to mix to take a call out, so no conference may
// have it.
uint64_t nextMixId() {
	static uint64_t next = 0;
	return ++next;
}

// Called for every party at each reading of the levels, so an unchanged flag returns at once and
// listeners hear changes only. The flag is written before they are told, so one that reads it back
// finds the new value.
void setSpeaking(const std::shared_ptr<Conference> &conference, const DeviceP &device, bool speaking) {
	auto *d = device->priv();
	if (d->speaking == speaking) return;
	d->speaking = speaking;
	d->notify([speaking](ParticipantDeviceListener &l, const DeviceP &dev) { l.onIsSpeakingChanged(dev, speaking); });
	d->notifyConference([speaking](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
		l.onParticipantDeviceIsSpeakingChanged(c, dev, speaking);
	});
	(void)conference;
}

// At -50 dB the answer depends on the past: a party already speaking goes on (-50 is above -55), a
// silent one stays silent (-50 is not above -45).
bool speaksNow(bool was, float db) {
	return was ? db > QuietDb : db > SpeakingDb;
}

// Null when the call object is gone, has ended or has no control; callers then leave out the media
// steps but still tidy up the member.
std::shared_ptr<Call> liveCall(const LocalConference::Member &member) {
	auto call = member.call.lock();
	return call && call->priv()->alive() && call->priv()->control ? call : nullptr;
}

// The new state is stored first, then the conference's listeners hear of it, then the core's.
// Setting the state it already has tells nobody.
void setConferenceState(const std::shared_ptr<Conference> &conference, Conference::State state) {
	auto *p = conference->priv();
	if (p->state == state) return;
	p->state = state;
	p->notify([state](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onStateChanged(c, state); });
	if (auto core = p->core.lock())
		core->priv()->notify([conference, state](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConferenceStateChanged(c, conference, state);
		});
}

// A running call is told again that its streams run, so that what shows it sees it join or leave a conference
// (the mix changes nothing the peer sees: no new offer).
void restate(const std::shared_ptr<Call> &call) {
	auto *d = call->priv();
	// A held call, or one in the middle of another change, is left alone: forcing Updating on it
	// would lose its real state.
	if (d->state != Call::State::StreamsRunning) return;
	d->setState(Call::State::Updating, "Updating call");
	auto core = d->core.lock();
	if (!core) return;
	std::weak_ptr<Call> weak = call;
	// The way back is posted, so that Updating is seen as a step of its own. By then the call may
	// have ended or moved on, hence the checks; the weak pointer keeps the post from holding the
	// call alive.
	core->priv()->post([weak] {
		auto call = weak.lock();
		if (call && call->priv()->alive() && call->priv()->state == Call::State::Updating)
			call->priv()->setState(Call::State::StreamsRunning, "Streams running");
	});
}

// The member's call leaves the mix and the conference; its participant goes.
void release(const std::shared_ptr<Conference> &conference, size_t index) {
	auto *local = conference->priv()->local.get();
	// A copy, since the erase below destroys the entry while its call and participant are still
	// needed.
	auto member = local->members[index];
	// Out of the list before anyone is notified: if the call's end is reported from within,
	// localCallEnded no longer finds it and does nothing twice.
	local->members.erase(local->members.begin() + long(index));
	if (auto call = liveCall(member)) {
		call->priv()->control->mix(call, 0);
		// Cleared only if it still names this conference, so that a link to another one survives.
		if (call->priv()->conference.lock() == conference) call->priv()->conference.reset();
		restate(call);
	}
	if (member.participant) {
		// The end of speaking is announced while the participant still belongs to the conference,
		// then it is dropped.
		setSpeaking(conference, member.participant->priv()->devices.front(), false);
		conference->priv()->dropParticipant(member.participant);
	}
}

// With one party left there is nothing to mix: its call goes on one-to-one, and the conference ends.
void settle(const std::shared_ptr<Conference> &conference) {
	auto *p = conference->priv();
	auto *local = p->local.get();
	// Adding calls never comes here, so a conference may start with a single member; it is a
	// departure that ends it. From three members down to two it goes on, from two down to one the
	// last is released as well.
	if (local->members.size() > 1 || p->state == Conference::State::Terminated) return;
	while (!local->members.empty())
		release(conference, 0);
	if (auto device = p->localDevice()) setSpeaking(conference, device, false);
	p->activeSpeaker = nullptr;
	// Both states are announced in turn, so listeners see the usual sequence although nothing has
	// to be waited for.
	setConferenceState(conference, Conference::State::TerminationPending);
	setConferenceState(conference, Conference::State::Terminated);
	if (auto core = p->core.lock()) std::erase(core->priv()->conferences, conference);
}

// Speaking from the mixed levels: each party's own sound, the microphone for this side; the loudest other party
// is the active speaker.
void watchLevels(const std::weak_ptr<Conference> &weak) {
	// The timer holds the conference weakly: once it is gone, the chain of readings stops here.
	auto conference = weak.lock();
	if (!conference) return;
	auto *p = conference->priv();
	auto *local = p->local.get();
	auto core = p->core.lock();
	if (!core || local->members.empty() || p->state == Conference::State::Terminated) {
		// Lets addLocalCalls start a new chain if calls join later; left true, no level would be
		// read again.
		local->watching = false;
		return;
	}
	// Any speaking party is above this start value, so the first one found becomes the candidate
	// and only a louder one replaces it: with -50 and -40 both speaking, the second wins.
	float loudest = QuietDb;
	DeviceP active;
	// Far below both thresholds, so it counts as silence until a call reports a level.
	float microphone = -90.f;
	bool muted = p->microphoneMuted;
	for (const auto &member : local->members) {
		auto call = liveCall(member);
		if (!call || !member.participant || member.participant->priv()->devices.empty()) continue;
		// One muted call is enough to show this side as silent.
		muted = muted || call->getMicrophoneMuted(); // the mix's too
		auto device = member.participant->priv()->devices.front();
		// A call not established, such as one on hold, counts as silent, which also clears a
		// speaking flag left from before.
		const float db = call->priv()->established() ? call->priv()->control->playVolume() : -90.f;
		microphone = std::max(microphone, call->priv()->control->recordVolume());
		const bool speaking = speaksNow(device->priv()->speaking, db);
		setSpeaking(conference, device, speaking);
		if (speaking && db > loudest) loudest = db, active = device;
	}
	if (auto device = p->localDevice())
		setSpeaking(conference, device, !muted && speaksNow(device->priv()->speaking, microphone));
	// When nobody speaks, the last active speaker stays; listeners hear of a change of party only.
	if (active && p->activeSpeaker != active) {
		p->activeSpeaker = active;
		p->notify([active](ConferenceListener &l, const std::shared_ptr<Conference> &c) {
			l.onActiveSpeakerParticipantDevice(c, active);
		});
	}
	// Scheduled at the end of each pass, so there is one pending reading per conference at most.
	core->priv()->schedule(LevelPeriod, [weak] { watchLevels(weak); });
}

} // namespace

std::shared_ptr<Conference> makeLocalConference(const std::shared_ptr<Core> &core,
                                                const std::shared_ptr<const ConferenceParams> &params,
                                                const std::shared_ptr<Account> &account) {
	auto p = std::make_unique<Conference::Private>();
	p->core = core;
	p->params = params->clone();
	p->state = Conference::State::CreationPending;
	p->local = std::make_shared<LocalConference>();
	p->local->mixId = nextMixId();
	auto conference = std::make_shared<Conference>(std::move(p));
	// Set as soon as the shared pointer exists, before the conference is handed to the participant
	// made next.
	conference->priv()->self = conference;
	auto identity = account->getParams()->getIdentityAddress();
	conference->priv()->me = makeConferenceParticipant(
	    conference, identity, account->getContactAddress() ? account->getContactAddress() : identity);
	conference->priv()->me->priv()->admin = true; // its creator
	// In the core's list before the announcement, so that a listener looking there finds it.
	core->priv()->conferences.push_back(conference);
	core->priv()->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onConferenceStateChanged(c, conference, Conference::State::CreationPending);
	});
	std::weak_ptr<Conference> weak = conference;
	// The conference may have ended before this runs, for instance by a refused invitation while
	// empty; the state check keeps it from coming back as Created.
	core->priv()->post([weak] {
		if (auto conference = weak.lock(); conference && conference->priv()->state == Conference::State::CreationPending)
			setConferenceState(conference, Conference::State::Created);
	});
	return conference;
}

int addLocalCalls(const std::shared_ptr<Conference> &conference, const std::list<std::shared_ptr<Call>> &calls) {
	auto *p = conference->priv();
	auto *local = p->local.get();
	auto core = p->core.lock();
	if (!core || p->state == Conference::State::Terminated) return -1;
	int result = 0;
	for (const auto &call : calls) {
		auto *d = call ? call->priv() : nullptr;
		// Also false for a null entry in the list, since d is then null.
		const bool usable = d && d->alive() && d->control && d->control->mixes() &&
		                    (d->state == Call::State::StreamsRunning || d->state == Call::State::Paused ||
		                     d->state == Call::State::PausedByRemote || d->state == Call::State::Pausing ||
		                     d->state == Call::State::Resuming || d->state == Call::State::Updating);
		if (!usable) {
			result = -1;
			continue;
		}
		const auto in = std::find_if(local->members.begin(), local->members.end(),
		                             [&](const LocalConference::Member &m) { return m.call.lock() == call; });
		// A call already in this conference is skipped without counting as a failure, so adding
		// the same list twice is harmless.
		if (in != local->members.end()) continue;
		if (auto other = d->conference.lock(); other && other != conference) {
			result = -1; // in another conference already
			continue;
		}
		// Calls given the same mix number below hear each other; this link is what localCallEnded
		// later follows back to the conference.
		d->conference = conference;
		d->log->priv()->wasConference = true;
		auto remote = call->getRemoteAddress();
		auto participant = makeConferenceParticipant(conference, remote, remote);
		local->members.push_back({call, participant});
		p->addParticipant(participant);
		d->control->mix(call, local->mixId);
		// One call is heard at a time outside a conference: those held for another come back into it.
		if (d->state == Call::State::Paused) call->resume();
		else restate(call);
	}
	// The flag keeps a second batch of calls from starting a second chain beside the running one.
	if (!local->watching && !local->members.empty()) {
		local->watching = true;
		std::weak_ptr<Conference> weak = conference;
		core->priv()->schedule(LevelPeriod, [weak] { watchLevels(weak); });
	}
	return result;
}

int removeLocalParticipant(const std::shared_ptr<Conference> &conference, const std::shared_ptr<Participant> &participant) {
	auto *local = conference->priv()->local.get();
	const auto it = std::find_if(local->members.begin(), local->members.end(),
	                             [&](const LocalConference::Member &m) { return m.participant == participant; });
	// The null test matters by itself: a member without a participant would match a null argument.
	if (!participant || it == local->members.end()) return -1;
	// Out of the conference, the call waits on hold, as any call beside the one heard.
	if (auto call = liveCall(*it); call && call->getState() == Call::State::StreamsRunning) call->pause();
	release(conference, size_t(it - local->members.begin()));
	settle(conference);
	return 0;
}

int refuseLocalInvitation(const std::shared_ptr<Conference> &conference) {
	sdkLog(LogLevel::Warning, "A conference on this machine takes calls, not invitations: call the party, then merge");
	// With a member present the conference goes on, although settle would end it at one; only an
	// empty one is closed.
	if (conference->priv()->local->members.empty()) settle(conference);
	return -1;
}

// Like release, but without touching the mix or restating the call, which is over. A call that
// release took out earlier has lost its link or its entry, and returns early.
void localCallEnded(const std::shared_ptr<Call> &call) {
	auto conference = call->priv()->conference.lock();
	if (!conference || !conference->priv()->local) return;
	auto *local = conference->priv()->local.get();
	const auto it = std::find_if(local->members.begin(), local->members.end(),
	                             [&](const LocalConference::Member &m) { return m.call.lock() == call; });
	if (it == local->members.end()) return;
	// Copied before the erase, which invalidates the iterator.
	const auto participant = it->participant;
	local->members.erase(it);
	call->priv()->conference.reset(); // its log keeps it
	if (participant) {
		setSpeaking(conference, participant->priv()->devices.front(), false);
		conference->priv()->dropParticipant(participant);
	}
	settle(conference);
}

// The members' calls stay mixed with each other while the user is away; coming back (in is true)
// passes false to mixAway.
void localPresenceChanged(const std::shared_ptr<Conference> &conference, bool in) {
	auto *local = conference->priv()->local.get();
	if (!local) return;
	// The mix is the loop thread's, one per conference: any of its calls reaches it.
	for (const auto &member : local->members)
		if (auto call = liveCall(member)) return call->priv()->control->mixAway(local->mixId, !in);
}

} // namespace kestrova::detail
