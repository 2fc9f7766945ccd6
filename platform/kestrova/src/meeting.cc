// Meetings: their information, and the scheduler that has the conference server create, update or cancel them
// and sends their invitations.
#include <algorithm>

#include "chat_store.hh"
#include "kestrova/account.hh"
#include "kestrova/account_params.hh"
#include "kestrova/chat_message.hh"
#include "kestrova/chat_params.hh"
#include "kestrova/chat_room.hh"
#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova {

ConferenceInfo::ConferenceInfo(std::unique_ptr<Private> p) : d(std::move(p)) {
}
ConferenceInfo::~ConferenceInfo() = default;
std::shared_ptr<ConferenceInfo> ConferenceInfo::clone() const {
	auto copy = std::make_shared<ConferenceInfo>(std::make_unique<Private>(*d));
	// Participants are copied too: a role changed in the copy stays there.
	for (auto &participant : copy->d->participants)
		participant = participant->clone();
	return copy;
}
// Copies the address and the role. The address may be null here, although
// Factory::createParticipantInfo makes no participant without one.
std::shared_ptr<ParticipantInfo> ParticipantInfo::clone() const {
	auto copy = std::make_shared<ParticipantInfo>(mAddress ? mAddress->clone() : nullptr);
	copy->setRole(mRole);
	return copy;
}
const std::string &ConferenceInfo::getSubject() const {
	return d->subject;
}
void ConferenceInfo::setSubject(const std::string &subject) {
	d->subject = subject;
}
const std::string &ConferenceInfo::getTimeZone() const {
	return d->timeZone;
}
void ConferenceInfo::setTimeZone(const std::string &zoneId) {
	d->timeZone = zoneId;
}
const std::string &ConferenceInfo::getDescription() const {
	return d->description;
}
void ConferenceInfo::setDescription(const std::string &description) {
	d->description = description;
}
ConferenceInfo::State ConferenceInfo::getState() const {
	return d->state;
}
void ConferenceInfo::setState(State state) {
	d->state = state;
}
std::shared_ptr<const Address> ConferenceInfo::getUri() const {
	return d->uri;
}
// Keeps a clone, so later changes to the caller's address do not reach the meeting. Null clears
// the address, and ConferenceScheduler::setInfo then takes the meeting for a new one.
void ConferenceInfo::setUri(const std::shared_ptr<const Address> &uri) {
	d->uri = uri ? uri->clone() : nullptr;
}
time_t ConferenceInfo::getDateTime() const {
	return d->dateTime;
}
void ConferenceInfo::setDateTime(time_t dateTime) {
	d->dateTime = dateTime;
}
int ConferenceInfo::getDuration() const {
	return d->duration;
}
void ConferenceInfo::setDuration(int minutes) {
	d->duration = minutes;
}
std::shared_ptr<const Address> ConferenceInfo::getOrganizer() const {
	return d->organizer;
}
void ConferenceInfo::setOrganizer(const std::shared_ptr<const Address> &organizer) {
	d->organizer = organizer ? organizer->clone() : nullptr;
}
// The list is a copy but its participants are the meeting's own: a role set through one of them
// changes this meeting. clone() is what separates them.
std::list<std::shared_ptr<ParticipantInfo>> ConferenceInfo::getParticipantInfos() const {
	return d->participants;
}
// Null entries are dropped; the others are shared with the caller, not cloned.
void ConferenceInfo::setParticipantInfos(const std::list<std::shared_ptr<ParticipantInfo>> &participants) {
	d->participants.clear();
	for (const auto &participant : participants)
		if (participant) d->participants.push_back(participant);
}

// The stream type's number is its bit in the mask: type 2 is tested with 1u << 2, that is 4. A
// number outside 0 to 31 reads as false, since shifting by it would be undefined.
bool ConferenceInfo::getCapability(StreamType type) const {
	const int bit = int(type);
	return bit >= 0 && bit < 32 && (d->capabilities & (1u << bit)) != 0;
}
void ConferenceInfo::setCapability(StreamType type, bool enabled) {
	const int bit = int(type);
	// Out of range is ignored, to match getCapability.
	if (bit < 0 || bit >= 32) return;
	if (enabled) d->capabilities |= 1u << bit;
	else d->capabilities &= ~(1u << bit);
}
const std::string &ConferenceInfo::getIcsUid() const {
	return d->uid;
}
void ConferenceInfo::setIcsUid(const std::string &uid) {
	d->uid = uid;
}
unsigned ConferenceInfo::getIcsSequence() const {
	return d->sequence;
}
void ConferenceInfo::setIcsSequence(unsigned sequence) {
	d->sequence = sequence;
}

std::shared_ptr<ConferenceInfo> Factory::createConferenceInfo() const {
	return std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
}
// Null in, null out; otherwise the participant gets its own clone of the address.
std::shared_ptr<ParticipantInfo> Factory::createParticipantInfo(const std::shared_ptr<const Address> &address) const {
	return address ? std::make_shared<ParticipantInfo>(address->clone()) : nullptr;
}

// The scheduler.

ConferenceScheduler::ConferenceScheduler(std::unique_ptr<Private> p) : d(std::move(p)) {
}
ConferenceScheduler::~ConferenceScheduler() = default;

// Once the core is gone there is no thread to compare with, and the check passes silently.
void ConferenceScheduler::Private::checkThread(const char *where) const {
	if (auto c = core.lock()) c->priv()->affinity.check(where);
}

void ConferenceScheduler::Private::notify(
    std::function<void(ConferenceSchedulerListener &, const std::shared_ptr<ConferenceScheduler> &)> callback) {
	// Without the core, or before createConferenceScheduler has set self, the notification is
	// dropped.
	auto c = core.lock();
	auto scheduler = self.lock();
	if (!c || !scheduler) return;
	// The lambda owns the scheduler, so a queued delivery keeps it alive until the listeners have
	// been called.
	auto deliver = [scheduler, callback = std::move(callback)]() {
		// Copied at delivery, not when queued: a listener added in between is called, and one that
		// adds or removes listeners from its callback does not disturb the loop.
		auto snapshot = scheduler->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, scheduler);
	};
	if (atOnce) deliver();
	else c->priv()->post(std::move(deliver));
}

// The new state travels by value in the callback. A queued delivery thus reports the state it was
// made for, while getState may already return a later one.
void ConferenceScheduler::Private::setState(ConferenceScheduler::State newState) {
	state = newState;
	notify([newState](ConferenceSchedulerListener &l, const std::shared_ptr<ConferenceScheduler> &s) {
		l.onStateChanged(s, newState);
	});
}

ConferenceScheduler::State ConferenceScheduler::getState() const {
	return d->state;
}
std::shared_ptr<Account> ConferenceScheduler::getAccount() const {
	return d->account.lock();
}
// The account is read when the server's step runs, so a change made between setInfo and that step
// decides which conference server is used.
void ConferenceScheduler::setAccount(const std::shared_ptr<Account> &account) {
	d->checkThread(__PRETTY_FUNCTION__);
	d->account = account;
}
// Gives the scheduler's own object, not a clone: the server's step writes the uid, sequence and
// state into it.
std::shared_ptr<ConferenceInfo> ConferenceScheduler::getInfo() const {
	return d->info;
}

namespace {

std::shared_ptr<const Address> identityOf(const std::shared_ptr<Account> &account) {
	return account && account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
}

// Whether the account's list holds the meeting: kept for that account, or, kept for none, naming it.
bool listedFor(const ConferenceInfo &info, const std::shared_ptr<const Address> &identity) {
	// The owners, when there are any, decide alone and are compared as exact URI strings. Only a
	// meeting without owners is matched by organizer or participant, with weakEqual. So a meeting
	// kept for A alone is not listed for B, even if B takes part.
	if (!identity) return false;
	const auto &accounts = info.priv()->accounts;
	if (!accounts.empty())
		return std::find(accounts.begin(), accounts.end(), identity->asStringUriOnly()) != accounts.end();
	if (info.getOrganizer() && info.getOrganizer()->weakEqual(identity)) return true;
	for (const auto &participant : info.getParticipantInfos())
		if (participant && participant->getAddress() && participant->getAddress()->weakEqual(identity)) return true;
	return false;
}

std::vector<std::shared_ptr<Account>> accountsListing(const std::vector<std::shared_ptr<Account>> &accounts,
                                                      const ConferenceInfo &info) {
	// Keeps the order of the given accounts. One without parameters has no identity and is left
	// out.
	std::vector<std::shared_ptr<Account>> out;
	for (const auto &account : accounts)
		if (listedFor(info, identityOf(account))) out.push_back(account);
	return out;
}

void addAccounts(std::vector<std::shared_ptr<Account>> &to, const std::vector<std::shared_ptr<Account>> &more) {
	// Compared by pointer, so an account already in the list is not reported twice.
	for (const auto &account : more)
		if (std::find(to.begin(), to.end(), account) == to.end()) to.push_back(account);
}

std::vector<std::shared_ptr<ConferenceInfo>>::iterator findMeeting(std::vector<std::shared_ptr<ConferenceInfo>> &infos,
                                                                   const std::shared_ptr<const Address> &uri) {
	// A null address matches nothing and gives end(), as do kept meetings that have no address.
	return std::find_if(infos.begin(), infos.end(), [&uri](const std::shared_ptr<ConferenceInfo> &known) {
		return uri && known->getUri() && known->getUri()->weakEqual(uri);
	});
}

// The invitations of a content, in a multipart one too.
void collectInvitations(const std::shared_ptr<Content> &content, std::vector<std::shared_ptr<Content>> &out) {
	// Goes depth first, so invitations come out in the order in which they stand in the message.
	if (!content) return;
	if (content->isIcalendar()) out.push_back(content);
	for (const auto &part : content->getParts())
		collectInvitations(part, out);
}

std::string newUid(const std::shared_ptr<const Address> &factory) {
	// The part after the @ is the conference server's domain, or a fixed name when there is no
	// server address.
	return detail::ChatStore::newId() + "@" + (factory ? factory->getDomain() : std::string("kestrova"));
}

// Runs the server's part now (a scheduler that answers at once) or from the next iterate.
void serverStep(Core &core, ConferenceScheduler::Private &p, std::function<void()> step) {
	// When at once, the whole step runs inside setInfo or cancelConference, and listeners hear the
	// final state before that call returns.
	if (p.atOnce) step();
	else core.priv()->post(std::move(step));
}

} // namespace

// Creates a meeting that has no address or updates one that has. The outcome comes through the
// state: AllocationPending or Updating first, then Ready or Error once the server's step has run.
void ConferenceScheduler::setInfo(const std::shared_ptr<const ConferenceInfo> &info) {
	d->checkThread(__PRETTY_FUNCTION__);
	auto core = d->core.lock();
	if (!core) return;
	const auto answer = core->priv()->simulatedBackend().meetingAnswer();
	// Set before the first setState, because notify already goes by it, even for the Error just
	// below. cancelConference does not set it and uses the value left here.
	d->atOnce = answer != detail::MeetingAnswer::Server;
	if (!info || answer == detail::MeetingAnswer::Error) {
		d->setState(State::Error);
		return;
	}
	// The scheduler works on its own copy, so the caller may go on changing its object while the
	// step is queued.
	d->info = info->clone();
	// Decided now and captured by value: the step must still know which case it was in after the
	// server has dealt with the meeting.
	const bool update = d->info->getUri() != nullptr;
	d->setState(update ? State::Updating : State::AllocationPending);
	// Held weakly, so a queued step alone does not keep the scheduler alive; if it is gone by
	// then, the step does nothing.
	std::weak_ptr<ConferenceScheduler> weak = shared_from_this();
	serverStep(*core, *d, [weak, update]() {
		auto self = weak.lock();
		if (!self) return;
		auto *p = self->priv();
		auto c = p->core.lock();
		auto account = p->account.lock();
		auto params = account ? account->getParams() : nullptr;
		auto factory = params ? params->getConferenceFactoryAddress() : nullptr;
		// Covers a missing account, missing parameters and a missing factory address alike, since
		// each null carries on to factory.
		if (!c || !factory) {
			detail::sdkLog(LogLevel::Warning, "Cannot schedule a meeting without an account's conference server");
			p->setState(State::Error);
			return;
		}
		// An existing uid is kept through updates; keepMeeting refuses a different uid at an
		// address that already has one.
		if (p->info->getIcsUid().empty()) p->info->setIcsUid(newUid(factory));
		// Each update is a new revision of the invitation.
		if (update) p->info->setIcsSequence(p->info->getIcsSequence() + 1);
		// Comes after the uid and sequence are set, so the server is given the revision about to
		// be kept: an update of sequence 2 is hosted as 3.
		if (!c->priv()->simulatedBackend().hostMeeting(factory, account->getParams()->getIdentityAddress(), p->info)) {
			p->setState(State::Error);
			return;
		}
		// Must precede keepMeeting, which stores a clone: a state set afterwards would not reach
		// the core's list or the database.
		p->info->setState(update ? ConferenceInfo::State::Updated : ConferenceInfo::State::New);
		if (!c->priv()->keepMeeting(p->info, identityOf(account))) {
			p->setState(State::Error);
			return;
		}
		p->setState(State::Ready);
	});
}

// Needs a meeting with an address, as that is how the server finds it. The meeting is not removed:
// it stays in the list, marked Cancelled.
void ConferenceScheduler::cancelConference(const std::shared_ptr<const ConferenceInfo> &info) {
	d->checkThread(__PRETTY_FUNCTION__);
	auto core = d->core.lock();
	if (!core) return;
	if (!info || !info->getUri()) {
		d->setState(State::Error);
		return;
	}
	d->info = info->clone();
	d->setState(State::Updating);
	std::weak_ptr<ConferenceScheduler> weak = shared_from_this();
	serverStep(*core, *d, [weak]() {
		auto self = weak.lock();
		if (!self) return;
		auto *p = self->priv();
		auto c = p->core.lock();
		if (!c || !c->priv()->simulatedBackend().cancelMeeting(p->info->getUri())) {
			p->setState(State::Error);
			return;
		}
		// Raised after the server has agreed and before the meeting is cloned into the list. With
		// 2 becoming 3, an invitation of sequence 2 that comes late cannot undo the cancellation
		// in takeInInvitations.
		p->info->setIcsSequence(p->info->getIcsSequence() + 1);
		p->info->setState(ConferenceInfo::State::Cancelled);
		// No account is needed here: a null identity adds no owner, and the owners already kept
		// stay.
		if (!c->priv()->keepMeeting(p->info, identityOf(p->account.lock()))) {
			p->setState(State::Error);
			return;
		}
		p->setState(State::Ready);
	});
}

// Sends the current meeting as a chat message to each participant but the organizer, then reports
// the addresses that failed in one onInvitationsSent. When sending is not possible, the loop still
// runs, so that each of them is reported as TemporarilyUnavailable.
void ConferenceScheduler::sendInvitations(const std::shared_ptr<const ConferenceParams> &params) {
	d->checkThread(__PRETTY_FUNCTION__);
	std::list<std::shared_ptr<Address>> failed;
	auto core = d->core.lock();
	const bool canSend = core && d->state == State::Ready && d->info && params && params->getChatParams();
	d->lastInvitationParams = params ? params->clone() : nullptr;
	// An account in the parameters goes before the scheduler's own.
	auto account = params && params->getAccount() ? params->getAccount() : d->account.lock();
	auto identity = account && account->getParams() ? account->getParams()->getIdentityAddress() : nullptr;
	// Written once, so all participants get the same text.
	const std::string invitation = d->info ? d->info->getIcalendarString() : std::string();
	// Reasons are those of the latest call only, whereas invited goes on growing from call to
	// call.
	d->invitationFailures.clear();
	// Records each failure twice: the address for the listeners, and its URI with the reason for
	// getInvitationFailureReason.
	auto failure = [this, &failed](const std::shared_ptr<const Address> &address, Reason reason) {
		failed.push_back(address->clone());
		d->invitationFailures.emplace_back(address->asStringUriOnly(), reason);
	};
	if (d->info)
		for (const auto &participant : d->info->getParticipantInfos()) {
			auto address = participant->getAddress();
			if (!address) continue;
			// The organizer invites nobody but the others.
			if (identity && address->weakEqual(identity)) continue;
			if (!canSend) {
				failure(address, Reason::TemporarilyUnavailable);
				continue;
			}
			// Asked before a conversation is looked for, so a refusing party leaves no empty chat
			// room behind.
			if (core->priv()->simulatedBackend().answerOf(*address) == detail::PartyAnswer::Refuse) {
				failure(address, Reason::Forbidden);
				continue;
			}
			// Each one in its own conversation with the organizer.
			auto peer = address->clone();
			// An existing conversation with this participant is reused; a new one is created only
			// when none is found.
			auto room = core->searchChatRoom(params, identity, peer, {peer});
			if (!room) room = core->createChatRoom(params, {peer});
			auto message = room ? room->createEmptyMessage() : nullptr;
			if (!message) {
				failure(address, Reason::TemporarilyUnavailable);
				continue;
			}
			auto content = core->createContent();
			content->setType("text");
			content->setSubtype("calendar");
			content->setUtf8Text(invitation);
			message->addContent(content);
			message->send();
			d->invited.push_back(address->asStringUriOnly());
		}
	if (!canSend) detail::sdkLog(LogLevel::Warning, "Meeting invitations need a ready meeting and chat parameters");
	// The list is captured by value because a queued delivery runs after this function has
	// returned.
	d->notify([failed](ConferenceSchedulerListener &l, const std::shared_ptr<ConferenceScheduler> &s) {
		l.onInvitationsSent(s, failed);
	});
}

// Gives None for a null address and for one that did not fail in the latest sendInvitations. The
// stored URI is parsed again so that the match is by weakEqual, not by exact text.
Reason ConferenceScheduler::getInvitationFailureReason(const std::shared_ptr<const Address> &address) const {
	d->checkThread(__PRETTY_FUNCTION__);
	if (!address) return Reason::None;
	for (const auto &[uri, reason] : d->invitationFailures) {
		auto failedAddress = Address::parse(uri);
		if (failedAddress && failedAddress->weakEqual(address)) return reason;
	}
	return Reason::None;
}

void ConferenceScheduler::addListener(const std::shared_ptr<ConferenceSchedulerListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	// Null and repeated listeners are ignored, so each is called once per notification.
	if (listener && std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}
void ConferenceScheduler::removeListener(const std::shared_ptr<ConferenceSchedulerListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	// A delivery already under way goes through its own snapshot and may still call the removed
	// listener.
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

// The meetings returned are the core's own objects, not clones. Without a core or an identity
// address the list is empty.
std::list<std::shared_ptr<ConferenceInfo>> Account::getConferenceInformationList() const {
	std::list<std::shared_ptr<ConferenceInfo>> out;
	auto core = d->core.lock();
	auto identity = d->params ? d->params->getIdentityAddress() : nullptr;
	if (!core || !identity) return out;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	for (const auto &info : core->priv()->meetings())
		if (listedFor(*info, identity)) out.push_back(info);
	return out;
}

// Stores a clone in the database and in the core's list, adding the account to its owners, and has
// the accounts concerned told. False means nothing was changed: no address, an address held by
// another meeting, or a refusal by the database.
bool Core::Private::keepMeeting(const std::shared_ptr<ConferenceInfo> &info,
                                const std::shared_ptr<const Address> &account) {
	if (!info || !info->getUri()) return false;
	auto &infos = meetings();
	auto it = findMeeting(infos, info->getUri());
	// An empty uid in the list accepts any newcomer. A kept uid "a" refuses "b", and refuses an
	// empty one too.
	if (it != infos.end() && !(*it)->getIcsUid().empty() && (*it)->getIcsUid() != info->getIcsUid()) {
		detail::sdkLog(LogLevel::Warning, "meeting " + info->getUri()->asStringUriOnly() +
		                                      " not kept: its address belongs to another meeting");
		return false;
	}
	// Cloned so that the scheduler can go on changing its own info without touching the list.
	auto copy = info->clone();
	auto &owners = copy->priv()->accounts;
	std::vector<std::shared_ptr<Account>> changed;
	if (it != infos.end()) {
		// Taken before the old entry is replaced: an account that listed the old version but not
		// the new one must be told as well.
		changed = accountsListing(accounts, **it);
		// Owners add up: a meeting kept for A and now arriving for B, with no owners of its own,
		// ends with A and B.
		for (const auto &owner : (*it)->priv()->accounts)
			if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
	}
	if (account && std::find(owners.begin(), owners.end(), account->asStringUriOnly()) == owners.end())
		owners.push_back(account->asStringUriOnly());
	// The database may hold another meeting there that this core could not read.
	bool refused = false;
	// Saved before the list is touched, so that a refusal leaves the list as it was.
	chats().saveMeeting(*copy, &refused);
	if (refused) return false;
	// Its place stays: the list keeps the order in which meetings were first kept.
	if (it != infos.end()) *it = copy;
	else infos.push_back(copy);
	// Both sets are joined, so an account that listed the meeting before and still does gets one
	// report.
	addAccounts(changed, accountsListing(accounts, *copy));
	reportMeetings(changed);
	return true;
}

void Core::Private::reportMeetings(const std::vector<std::shared_ptr<Account>> &changed) {
	for (const auto &account : changed)
		post([account]() {
			// Read when the report is delivered, so two changes in quick succession may both
			// report the latest list.
			const auto infos = account->getConferenceInformationList();
			auto snapshot = account->priv()->listeners;
			for (const auto &listener : snapshot)
				listener->onConferenceInformationUpdated(account, infos);
		});
}

// Takes the meetings out of a message's calendar parts and keeps them for the account the message
// reached, telling core listeners of each one kept.
void Core::Private::takeInInvitations(const std::shared_ptr<ChatRoom> &room,
                                      const std::shared_ptr<ChatMessage> &message) {
	if (!room || !message) return;
	std::vector<std::shared_ptr<Content>> invitations;
	for (const auto &content : message->getContents())
		collectInvitations(content, invitations);
	// The account it reached: the conversation's, or the default one's for a conversation of none.
	auto reached = room->getLocalAddress() ? room->getLocalAddress() : localIdentity();
	for (const auto &content : invitations) {
		auto info = Factory::get()->createConferenceInfoFromIcalendarContent(content);
		// Text that gives no meeting, or one without an address, is passed over; the remaining
		// invitations are still handled.
		if (!info || !info->getUri()) continue;
		auto &infos = meetings();
		auto known = findMeeting(infos, info->getUri());
		// Against a kept sequence 3, an arriving 2 is swapped for a clone of the kept meeting,
		// while 3 or 4 replaces it.
		if (known != infos.end()) {
			// An older revision (one come late, or echoed back) changes nothing of the meeting.
			if (info->getIcsSequence() < (*known)->getIcsSequence()) info = (*known)->clone();
			// The text carries no capabilities: those kept stay.
			else info->priv()->capabilities = (*known)->priv()->capabilities;
		}
		// Called even for an older revision, since it also adds the reached account to the owners.
		if (!keepMeeting(info, reached)) continue;
		// Looked up again: keepMeeting stores a clone rather than info itself, and growing the
		// list may invalidate the earlier iterator. It is found because keepMeeting has just
		// returned true.
		auto kept = *findMeeting(meetings(), info->getUri());
		notify([kept](CoreListener &l, const std::shared_ptr<Core> &c) { l.onConferenceInfoReceived(c, kept); });
	}
}

std::shared_ptr<ConferenceScheduler> Core::createConferenceScheduler(const std::shared_ptr<Account> &account) {
	KESTROVA_CHECK_THREAD(d->affinity);
	auto p = std::make_unique<ConferenceScheduler::Private>();
	p->core = shared_from_this();
	// Without an account given, the default one of this moment is used; a later change of default
	// does not alter it.
	p->account = account ? account : d->defaultAccount;
	auto scheduler = std::make_shared<ConferenceScheduler>(std::move(p));
	// Can only be set once the shared pointer exists. notify needs it and stays silent without it.
	scheduler->priv()->self = scheduler;
	return scheduler;
}

// Forgets a meeting in the database and in the list, without asking the conference server to
// cancel it.
void Core::deleteConferenceInformation(const std::shared_ptr<const ConferenceInfo> &info) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!info) return;
	// The database goes by address, so a meeting without one is only taken out of the list.
	if (info->getUri()) d->chats().removeMeeting(info->getUri()->asStringUriOnly());
	auto &infos = d->meetings();
	std::vector<std::shared_ptr<Account>> changed;
	// Gathered before the erase, as the accounts that listed a meeting can only be told from its
	// entry. An entry matches by being the same object or by having the same address, the test
	// used again below.
	for (const auto &known : infos)
		if (known.get() == info.get() ||
		    (known->getUri() && info->getUri() && known->getUri()->weakEqual(info->getUri())))
			addAccounts(changed, accountsListing(d->accounts, *known));
	infos.erase(std::remove_if(infos.begin(), infos.end(),
	                           [&info](const std::shared_ptr<ConferenceInfo> &known) {
		                           return known.get() == info.get() ||
		                                  (known->getUri() && info->getUri() && known->getUri()->weakEqual(info->getUri()));
	                           }),
	            infos.end());
	// The reports are posted and read the list on delivery, when the meeting is already out of it.
	d->reportMeetings(changed);
}

} // namespace kestrova
