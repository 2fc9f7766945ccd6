// The conference server of the simulated service: the meetings it hosts, and the conferences of those meetings
// that calls join.
#include <algorithm>
#include <map>
#include <mutex>

#include "../chat_store.hh"
#include "../private.hh"
#include "kestrova/chat_message.hh"
#include "kestrova/chat_room.hh"
#include "kestrova/content.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

namespace kestrova::sim {
namespace {

// The info is a clone owned by the server, so changes made to a caller's object do not reach it. A
// cancelled meeting keeps its entry.
struct HostedMeeting {
	std::shared_ptr<ConferenceInfo> info;
	bool cancelled = false;
};

// Guards the meetings and both settings below, which all cores of the process share.
std::mutex gMutex;
// Keyed by the URI-only text, so display names play no part in lookups.
std::map<std::string, HostedMeeting> gMeetings; // URI -> meeting
bool gRefuse = false;
SchedulerAnswer gAnswer = SchedulerAnswer::Server;

// Under gMutex: the number after the greatest of the hosted meetings' addresses ("meeting-N@").
int64_t afterHostedNumbers() {
	// With no numbered meeting hosted, numbering starts at 1.
	int64_t next = 1;
	for (const auto &[uri, meeting] : gMeetings) {
		const auto at = uri.find("meeting-");
		const auto end = uri.find('@');
		// The 8 is the length of "meeting-", so at least one character must stand before the "@".
		// In "sip:meeting-12@host" the digits begin at index 12 and end before 14; the number is
		// 12 and the result is at least 13.
		if (at == std::string::npos || end == std::string::npos || end <= at + 8) continue;
		int64_t number = 0;
		bool digits = true;
		for (size_t i = at + 8; i < end && digits; ++i) {
			// The limit is tested before multiplying: a number below 2^53 times ten, plus a digit,
			// still fits in 64 bits. A longer number or any other character makes the address
			// count for nothing.
			digits = uri[i] >= '0' && uri[i] <= '9' && number < (int64_t(1) << 53);
			number = number * 10 + (uri[i] - '0');
		}
		if (digits) next = std::max(next, number + 1);
	}
	return next;
}

// Looks among the conferences of this core, not among the hosted meetings; null when there is none
// at the address.
std::shared_ptr<Conference> findConference(Core::Private &core, const Address &uri) {
	for (const auto &conference : core.conferences)
		if (auto address = conference->getConferenceAddress(); address && address->weakEqual(uri.clone())) return conference;
	return nullptr;
}

} // namespace

namespace detail {

bool hostMeeting(const std::shared_ptr<Core> &core,
                 const std::shared_ptr<const Address> &factory,
                 const std::shared_ptr<const Address> &organizer,
                 const std::shared_ptr<ConferenceInfo> &info) {
	// The meetings of the database are hosted before a new one is numbered.
	if (core) core->priv()->meetings();
	// The lock is taken only after the stored meetings are read, because hosting them goes through
	// hostStoredMeeting, which takes the same mutex. It is a unique_lock since the loop below has
	// to release it.
	std::unique_lock<std::mutex> lock(gMutex);
	if (gRefuse || !factory || !info) return false;
	if (!info->getUri()) {
		// A number never given in this data folder (the database keeps the last one), nor hosted now.
		std::shared_ptr<Address> uri;
		// Tries until an address is free. With meetings 3 and 5 hosted, the first floor is 6; if 6
		// comes back but has been hosted meanwhile, the next try asks from 7.
		for (int64_t floor = afterHostedNumbers(); !uri;) {
			// The mutex is not held while the store is asked for a number. Other threads may
			// change the map in that time, hence the lookup after locking again.
			lock.unlock();
			const int64_t number = core ? core->priv()->chats().takeMeetingNumber(floor) : floor;
			lock.lock();
			uri = Address::parse("sip:meeting-" + std::to_string(number) + "@" + factory->getDomain());
			if (!uri) return false;
			if (gMeetings.count(uri->asStringUriOnly())) {
				uri = nullptr;
				floor = number + 1;
			}
		}
		info->setUri(uri);
	} else if (!gMeetings.count(info->getUri()->asStringUriOnly())) {
		return false; // an update of a meeting the server does not host
	}
	// An organizer already named in the info is kept. Both this and the URI are written into the
	// caller's object.
	if (!info->getOrganizer()) info->setOrganizer(organizer);
	// Cloned only now, so the hosted copy has its URI and organizer. The entry is replaced whole,
	// including its cancelled mark.
	gMeetings[info->getUri()->asStringUriOnly()] = {info->clone(), false};
	return true;
}

// The entry is marked, not erased: its address stays taken and joinHostedMeeting can turn calls
// away. Cancelling twice gives true both times.
bool cancelMeeting(const std::shared_ptr<const Address> &uri) {
	std::lock_guard<std::mutex> lock(gMutex);
	if (gRefuse || !uri) return false;
	auto it = gMeetings.find(uri->asStringUriOnly());
	if (it == gMeetings.end()) return false;
	it->second.cancelled = true;
	return true;
}

void hostStoredMeeting(const std::shared_ptr<const ConferenceInfo> &info) {
	if (!info || !info->getUri()) return;
	std::lock_guard<std::mutex> lock(gMutex);
	// emplace leaves an existing entry alone, so a stored copy does not overwrite a meeting
	// already hosted at that address.
	gMeetings.emplace(info->getUri()->asStringUriOnly(),
	                  HostedMeeting{info->clone(), info->getState() == ConferenceInfo::State::Cancelled});
}

SchedulerAnswer schedulerAnswer() {
	std::lock_guard<std::mutex> lock(gMutex);
	return gAnswer;
}

// False means the call is not for a live hosted meeting and nothing was changed. True means the
// conference is linked to the call, while the progress, streams and notices follow in posted work.
bool joinHostedMeeting(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call) {
	auto remote = call->getRemoteAddress();
	if (!remote) return false;
	core->priv()->meetings(); // the stored ones are hosted once read
	std::shared_ptr<ConferenceInfo> info;
	{
		std::lock_guard<std::mutex> lock(gMutex);
		auto it = gMeetings.find(remote->asStringUriOnly());
		if (it == gMeetings.end() || it->second.cancelled) return false;
		// Cloned so the mutex can be released at once. The posted work uses this snapshot, so the
		// invited parties are those known at the time of the call.
		info = it->second.info->clone();
	}
	auto *cd = core->priv();
	// The call's own account comes first, then the default one. With neither, identity stays null,
	// which the checks below allow for.
	auto account = call->getParams() && call->getParams()->getAccount() ? call->getParams()->getAccount() : cd->defaultAccount;
	auto identity = account && account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
	auto conference = findConference(*cd, *remote);
	// A later call to the same meeting reuses the conference; this flag then keeps the invited
	// parties and the animation from being added again.
	const bool created = !conference;
	if (created) {
		auto p = std::make_unique<Conference::Private>();
		p->core = core;
		auto params = std::make_shared<ConferenceParams>();
		params->setSubject(info->getSubject());
		params->enableVideo(true);
		p->params = params;
		p->address = info->getUri();
		p->state = Conference::State::CreationPending;
		conference = std::make_shared<Conference>(std::move(p));
		// Can be set only once make_shared has returned the pointer.
		conference->priv()->self = conference;
		cd->conferences.push_back(conference);
	}
	auto *p = conference->priv();
	p->call = call;
	// Call and conference point to each other; on a later join, the new call takes the place of
	// the earlier one in the conference.
	call->priv()->conference = conference;
	auto contact = account ? account->getContactAddress() : nullptr;
	p->me = makeConferenceParticipant(conference, identity, contact ? contact : identity);
	// The local party is an admin if it organized the meeting.
	if (p->me && identity && info->getOrganizer() && info->getOrganizer()->weakEqual(identity)) p->me->priv()->admin = true;
	// The call is answered; the conference is then created with the meeting's invited parties present.
	core->priv()->post([core, call, conference, info, identity, created]() {
		// The call may have ended before this posted work ran; then no stream starts, no party is
		// added and no listener is told.
		if (!call->priv()->alive()) return;
		call->priv()->setState(Call::State::OutgoingProgress, "Outgoing call in progress");
		call->priv()->startStreams(true);
		auto *p = conference->priv();
		if (created)
			for (const auto &invited : info->getParticipantInfos()) {
				auto address = invited->getAddress();
				// The local party is usually among the invited and is already there as me, so
				// adding it here would show it twice.
				if (!address || (identity && address->weakEqual(identity))) continue;
				p->addParticipant(makeConferenceParticipant(conference, address, address));
			}
		// Set after the parties are added, so listeners told of Created find them present. The
		// conference's listeners hear it before the core's.
		p->state = Conference::State::Created;
		p->notify([](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onStateChanged(c, Conference::State::Created); });
		core->priv()->notify([conference](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConferenceStateChanged(c, conference, Conference::State::Created);
		});
		if (created) animateDemoConference(core, conference);
	});
	return true;
}

// Puts the shared values back to their initial ones for every core of the process.
void forgetMeetings() {
	std::lock_guard<std::mutex> lock(gMutex);
	gMeetings.clear();
	gRefuse = false;
	gAnswer = SchedulerAnswer::Server;
}

} // namespace detail

// Makes later hostMeeting and cancelMeeting calls return false. Joining a meeting already hosted
// does not look at this flag.
void refuseMeetings(bool refuse) {
	std::lock_guard<std::mutex> lock(gMutex);
	gRefuse = refuse;
}

void setSchedulerAnswer(SchedulerAnswer answer) {
	std::lock_guard<std::mutex> lock(gMutex);
	gAnswer = answer;
}

// Reads the core's own one-to-one rooms with the party and collects the calendar texts of its
// outgoing messages, so what was sent counts as received. The list is empty when the address does
// not parse.
std::vector<std::string> receivedInvitations(const std::shared_ptr<Core> &core, const std::string &party) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<std::string> texts;
	auto address = Address::parse(party);
	if (!address) return texts;
	for (const auto &room : core->getChatRooms()) {
		if (room->isGroup() || !room->getPeerAddress() || !room->getPeerAddress()->weakEqual(address)) continue;
		for (const auto &message : room->getHistory())
			if (message->isOutgoing())
				for (const auto &content : message->getContents())
					if (content->isIcalendar()) texts.push_back(content->getUtf8Text());
	}
	return texts;
}

void setChatAvailable(const std::shared_ptr<Core> &core, bool available) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// The core keeps the opposite sense, so true here clears the flag.
	core->priv()->chatUnavailable = !available;
}

void reportSchedulerState(const std::shared_ptr<ConferenceScheduler> &scheduler, ConferenceScheduler::State state) {
	scheduler->priv()->checkThread(__PRETTY_FUNCTION__);
	scheduler->priv()->setState(state);
}

std::shared_ptr<const ConferenceParams> lastInvitationParams(const std::shared_ptr<ConferenceScheduler> &scheduler) {
	scheduler->priv()->checkThread(__PRETTY_FUNCTION__);
	return scheduler->priv()->lastInvitationParams;
}

std::vector<std::string> invitedAddresses(const std::shared_ptr<ConferenceScheduler> &scheduler) {
	scheduler->priv()->checkThread(__PRETTY_FUNCTION__);
	return scheduler->priv()->invited;
}

// Finds a conference that a call has joined on this core. A meeting that is hosted but not yet
// joined gives null, as does a URI that does not parse.
std::shared_ptr<Conference> hostedConference(const std::shared_ptr<Core> &core, const std::string &uri) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto address = Address::parse(uri);
	return address ? findConference(*core->priv(), *address) : nullptr;
}

} // namespace kestrova::sim
