// Scripting of the remote parties, meetings, directories and registrations.
#include "parties.hh"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <optional>

#include "../private.hh"
#include "service.hh"

namespace kestrova::sim {
namespace {

// Guards gAnswers. It is not recursive, so a function that calls demoParty, which takes it, must
// not hold it at that point.
std::mutex gMutex;
// An entry here outranks the built-in behaviour of a demo party at the same address.
std::map<std::string, CallAnswer> gAnswers; // "user@domain" -> answer

// Only the user and the domain make the key, so two addresses that differ in display name or
// parameters share one answer. Nothing is lowercased here: the text counts as the address returns
// it.
std::string partyKey(const Address &address) {
	return address.getUsername() + "@" + address.getDomain();
}

} // namespace

namespace detail {
DemoParty demoParty(const Address &address) {
	{
		std::lock_guard<std::mutex> lock(gMutex);
		// An entry with whatever answer hides the demo party. callAnswerFor then gets None and
		// goes on to read the entry, which is how a script overrides a demo party.
		if (gAnswers.count(partyKey(address))) return DemoParty::None; // scripted
	}
	std::string domain = address.getDomain();
	std::string demo = KESTROVA_SERVICE_DOMAIN;
	// Domains compare without regard to case, so copies of both are lowercased. The cast matters
	// because std::tolower is undefined for a negative char.
	for (auto *text : {&domain, &demo})
		for (auto &c : *text)
			c = char(std::tolower(static_cast<unsigned char>(c)));
	if (domain != demo) return DemoParty::None;
	const std::string &user = address.getUsername();
	static const std::pair<const char *, DemoParty> parties[] = {
	    {DemoEcho, DemoParty::Echo},         {DemoBusy, DemoParty::Busy},
	    {DemoNoAnswer, DemoParty::NoAnswer}, {DemoCallBack, DemoParty::CallBack},
	    {DemoCallMe, DemoParty::CallMe},     {DemoVideoCall, DemoParty::VideoCall},
	    {DemoEarlyMedia, DemoParty::EarlyMedia}, {DemoHold, DemoParty::Hold},
	    {DemoHangUp, DemoParty::HangUp},     {DemoVideo, DemoParty::Video},
	    {DemoRecorder, DemoParty::Recorder}, {DemoMismatch, DemoParty::Mismatch}};
	// The user name, unlike the domain, has to match exactly, case included.
	for (const auto &[name, party] : parties)
		if (user == name) return party;
	return DemoParty::None;
}

// Demo parties have a fixed answer. Other addresses get the scripted one, or Ring when there is
// none, so a call to an unknown address simply keeps ringing.
CallAnswer callAnswerFor(const Address &address) {
	switch (demoParty(address)) {
		case DemoParty::Echo:
		case DemoParty::Hold:
		case DemoParty::HangUp:
		case DemoParty::Video:
		case DemoParty::Recorder:
		case DemoParty::Mismatch:
			return CallAnswer::Answer;
		case DemoParty::Busy:
			return CallAnswer::Busy;
		case DemoParty::CallBack:
		case DemoParty::CallMe:
		case DemoParty::VideoCall:
		case DemoParty::EarlyMedia:
			return CallAnswer::Decline;
		// NoAnswer needs no case of its own: demoParty reports it only when no entry exists, so
		// the lookup below misses and gives Ring.
		case DemoParty::NoAnswer:
		case DemoParty::None:
			break;
	}
	// Taken only now because demoParty above locks the same mutex and would deadlock if it were
	// already held.
	std::lock_guard<std::mutex> lock(gMutex);
	auto it = gAnswers.find(partyKey(address));
	return it == gAnswers.end() ? CallAnswer::Ring : it->second;
}
// Starts from the answer a direct call would get, then adds the delay for a demo party or the
// not-found mark for an address nobody knows. The two never occur together.
TransferOutcome transferOutcomeFor(const Address &address) {
	TransferOutcome outcome;
	outcome.answer = callAnswerFor(address);
	switch (demoParty(address)) {
		case DemoParty::Echo:
		case DemoParty::Hold:
		case DemoParty::HangUp:
		case DemoParty::Video:
		case DemoParty::Recorder:
		case DemoParty::Mismatch:
			// The party rings for one second before it picks up. The value goes through demoDelay,
			// so it follows the pace set for calls.
			outcome.afterMs = int(demoDelay(std::chrono::milliseconds(1000)).count());
			return outcome;
		case DemoParty::Busy:
			outcome.afterMs = int(demoDelay(std::chrono::milliseconds(500)).count());
			return outcome;
		case DemoParty::CallBack:
			outcome.afterMs = int(demoDelay(std::chrono::milliseconds(2000)).count());
			return outcome;
		// afterMs stays 0 here: NoAnswer carries Ring, and the other three carry Decline with no
		// ringing before it.
		case DemoParty::NoAnswer:
		case DemoParty::CallMe:
		case DemoParty::VideoCall:
		case DemoParty::EarlyMedia:
			return outcome;
		case DemoParty::None:
			break;
	}
	{
		// The scope ends before the service is asked, so gMutex is not held while the service
		// takes its own mutex.
		std::lock_guard<std::mutex> lock(gMutex);
		// A scripted address counts as existing even if no registrar knows it, so notFound stays
		// false. demoParty returns None both for scripted and for unknown addresses, hence this
		// second look.
		if (gAnswers.count(partyKey(address))) return outcome; // scripted
	}
	outcome.notFound =
	    !Service::instance().knowsUser(address.getDomain(), address.getUsername(), KESTROVA_SERVICE_DOMAIN);
	return outcome;
}

} // namespace detail

// Text that does not parse as an address is ignored, and a later call for the same party replaces
// the earlier answer. Scripting Ring is not the same as scripting nothing: for the echo party it
// turns the usual Answer into Ring.
void setCallAnswer(const std::string &address, CallAnswer answer) {
	auto parsed = Address::parse(address);
	if (!parsed) return;
	std::lock_guard<std::mutex> lock(gMutex);
	gAnswers[partyKey(*parsed)] = answer;
}

// The account must not be null. The thread is checked only while the account still has a core, as
// there is no affinity to compare with otherwise.
void setRegistrationState(const std::shared_ptr<Account> &account, RegistrationState state) {
	if (auto core = account->getCore()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	account->priv()->registerPending = false; // the registrar's answer is this one
	account->priv()->setState(account, state, "Scripted");
}

// The returned object is the one put in the core's list, so the caller can go on filling it in.
// Nothing looks for an earlier meeting with the same address: a second call with the same uri adds
// a second entry.
std::shared_ptr<ConferenceInfo>
addConferenceInfo(const std::shared_ptr<Core> &core, const std::string &uri, const std::string &subject) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
	info->setSubject(subject);
	// The parse result is passed on unchecked, so code that walks the meetings has to test
	// getUri() before using it, as setConferenceChatRoom does.
	info->setUri(Address::parse(uri));
	core->priv()->meetings().push_back(info);
	return info;
}

// Links the two objects in both directions, and does nothing if either is null. The links are in
// place before the participant is added.
void joinConference(const std::shared_ptr<Call> &call, const std::shared_ptr<Conference> &conference) {
	if (!call || !conference) return;
	call->priv()->conference = conference;
	conference->priv()->call = call;
	// The call's remote party is in the conference at once.
	if (auto remote = call->getRemoteAddress())
		conference->priv()->addParticipant(makeConferenceParticipant(conference, remote, remote));
}

// A null room detaches the current one. Otherwise the room also gets a ConferenceInfo, taken from
// the core's meetings when one matches.
void setConferenceChatRoom(const std::shared_ptr<Conference> &conference, const std::shared_ptr<ChatRoom> &room) {
	if (!conference) return;
	conference->priv()->chatRoom = room;
	if (!room) return;
	// The room answers with the meeting the core knows at the conference's address, or one made of it.
	auto core = conference->priv()->core.lock();
	const auto address = conference->priv()->address;
	std::shared_ptr<ConferenceInfo> info;
	// The loop does not stop at a match, so when several meetings share the address the last one
	// in the list is used.
	if (core && address)
		for (const auto &meeting : core->priv()->meetings())
			if (meeting->getUri() && meeting->getUri()->weakEqual(address)) info = meeting;
	// Also reached when the core is gone or the conference has no address. The new info belongs to
	// the room only and is not added to the core's meetings.
	if (!info) {
		info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
		info->setUri(address);
		info->setSubject(conference->getSubject());
	}
	room->priv()->conferenceInfo = info;
}

std::string playedDtmfs(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->playedDtmfs;
}

namespace {

// A directory that answers from the entries it was given.
class SimulatedDirectory : public kestrova::detail::DirectoryBackend {
public:
	// Search results keep this order, which is the order the entries were given in.
	std::vector<std::shared_ptr<Friend>> entries;

	// The text has to be folded by the caller already. A limit of 0 means no limit; with limit 2
	// and five matching entries, the first two are returned.
	std::vector<std::shared_ptr<Friend>> search(const std::string &foldedText, size_t limit) override {
		std::vector<std::shared_ptr<Friend>> found;
		for (const auto &f : entries) {
			if (limit != 0 && found.size() >= limit) break;
			if (kestrova::detail::contactMatches(*f, foldedText)) found.push_back(f);
		}
		return found;
	}
};

} // namespace

// The ldap flag changes the type and the server address of the directory, while both kinds search
// the same in-memory entries.
std::shared_ptr<RemoteContactDirectory>
addRemoteContactDirectory(const std::shared_ptr<Core> &core,
                          bool ldap,
                          const std::vector<std::pair<std::string, std::string>> &entries) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto directory = std::make_shared<RemoteContactDirectory>(
	    ldap ? RemoteContactDirectory::Type::Ldap : RemoteContactDirectory::Type::CardDav,
	    ldap ? "ldap://directory.example.org" : "https://directory.example.org/carddav");
	auto backend = std::make_unique<SimulatedDirectory>();
	for (const auto &[name, address] : entries)
		backend->entries.push_back(createFriend(name, address));
	// The backend is found by the directory's raw pointer. The list on the next line shares
	// ownership of the directory, so the key cannot be reused by another object while the
	// directory is listed.
	core->priv()->directoryBackends[directory.get()] = std::move(backend);
	core->priv()->directories.push_back(directory);
	return directory;
}

size_t directorySearchCount(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->directorySearches;
}

size_t ldapRequestCount(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->ldapRequestsSent;
}

// Without an inbox there is no request to count, so the answer is 0. The counter is read with
// load() as a snapshot and may change right after.
int runningLdapRequests(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->ldapInbox ? core->priv()->ldapInbox->running.load() : 0;
}

// Replaces the whole set of devices known for the identity. An empty list therefore removes them,
// and an identity that does not parse changes nothing.
void setRemoteDevices(const std::shared_ptr<Core> &core,
                      const std::string &identity,
                      const std::vector<RemoteDevice> &devices) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	auto id = Address::parse(identity);
	if (!id) return;
	core->priv()->readContacts(); // the stored devices are known first, as they would be replaced
	auto &known = core->priv()->knownDevices;
	known.erase(std::remove_if(known.begin(), known.end(),
	                           [&](const auto &device) { return device->getAddress()->weakEqual(id); }),
	            known.end());
	for (const auto &spec : devices) {
		auto address = Address::parse(spec.address);
		// A device whose address does not parse or belongs to another identity is skipped, and the
		// rest are still added.
		if (!address || !address->weakEqual(id)) continue;
		auto p = std::make_unique<FriendDevice::Private>();
		p->name = spec.name;
		p->address = address;
		p->level = spec.level;
		known.push_back(std::make_shared<FriendDevice>(std::move(p)));
	}
	// Called even when no device was added, since the removal above is a change too.
	core->priv()->devicesChanged(*id);
}

// Sets the level on each device at the address. If there is none, one unnamed device is created to
// carry it, with the address itself as device address, so that it passes the identity test in
// setRemoteDevices. A friend without an owning core is left alone.
void setFriendSecurityLevel(const std::shared_ptr<Friend> &f, const std::string &address, SecurityLevel level) {
	auto parsed = Address::parse(address);
	auto core = f ? f->priv()->owner() : nullptr;
	if (!parsed || !core) return;
	auto devices = core->priv()->devicesAt(*parsed);
	if (devices.empty()) {
		setRemoteDevices(core, address, {{std::string(), parsed->asStringUriOnly(), level}});
		return;
	}
	for (const auto &device : devices)
		device->priv()->level = level;
	core->priv()->devicesChanged(*parsed);
}

void receiveFriendPresence(const std::shared_ptr<Core> &core,
                           const std::shared_ptr<Friend> &f,
                           const std::shared_ptr<const PresenceModel> &presence) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	if (f) kestrova::detail::deliverPresence(core, f, presence, std::string());
}

// Builds a fresh model from the status and the notes, then hands it to the overload above, which
// checks the thread and ignores a null friend.
void receiveFriendPresence(const std::shared_ptr<Core> &core,
                           const std::shared_ptr<Friend> &f,
                           PresenceBasicStatus status,
                           const std::vector<std::pair<std::string, std::string>> &notes) {
	auto model = std::make_shared<PresenceModel>();
	model->setBasicStatus(status);
	// Notes belong to a service of the model; with no first service they are dropped and the
	// status is still delivered. Each pair is language then text, while PresenceNote takes the
	// text first.
	if (auto service = model->getNthService(0))
		for (const auto &[lang, text] : notes)
			service->addNote(std::make_shared<PresenceNote>(text, lang));
	receiveFriendPresence(core, f, model);
}

std::vector<std::string> cardDavServerCards(const std::shared_ptr<FriendList> &list) {
	return list ? list->priv()->serverCards : std::vector<std::string>();
}

size_t friendListSynchronizations(const std::shared_ptr<FriendList> &list) {
	return list ? list->priv()->synchronizations : 0;
}

namespace detail {

void answerSubscription(const std::shared_ptr<Core> &core,
                        const std::shared_ptr<Friend> &f,
                        const std::shared_ptr<const Address> &address) {
	using Activity = PresenceActivity::Type;
	// Empty means a presence without an activity, which is what echo reports. It does not mean no
	// presence: parties without one leave through the default case before a model is made.
	std::optional<Activity> activity;
	switch (demoParty(*address)) {
		case DemoParty::Echo:
			break;
		case DemoParty::Busy:
			activity = Activity::Busy;
			break;
		case DemoParty::NoAnswer:
			activity = Activity::Away;
			break;
		case DemoParty::CallBack:
			activity = Activity::PermanentAbsence;
			break;
		default:
			return; // no presence from the others
	}
	auto model = std::make_shared<PresenceModel>();
	if (activity) model->setActivity(*activity, std::string());
	kestrova::detail::deliverPresence(core, f, model, address->asStringUriOnly());
}

// The address is cloned so that the caller's identity stays as it is. Each call returns a new
// object, but the same user name gives the same device mark.
std::shared_ptr<FriendDevice> demoPartyDevice(const Address &identity) {
	// A device mark of its own, the same in every run.
	const std::string hash = kestrova::detail::sha256Hex("demo device " + identity.getUsername());
	// Hex digits 12 and 16 of the hash are skipped and replaced by the fixed 4 and 8, the version
	// and variant digits of a UUID. A hash that starts with 0123456789abcdef0123456789abcdef gives
	// 01234567-89ab-4def-8123-456789abcdef.
	const std::string uuid = hash.substr(0, 8) + "-" + hash.substr(8, 4) + "-4" + hash.substr(13, 3) + "-8" +
	                         hash.substr(17, 3) + "-" + hash.substr(20, 12);
	auto address = identity.clone();
	address->clean();
	address->setDisplayName(std::string());
	address->setUriParam("gr", "urn:uuid:" + uuid);
	auto p = std::make_unique<FriendDevice::Private>();
	p->name = identity.getUsername();
	p->address = address;
	return std::make_shared<FriendDevice>(std::move(p));
}

} // namespace detail

} // namespace kestrova::sim
