/*
 * Scripts the simulated network, the clock, the devices and a core's own state for programs that
 * drive the SDK without a real service. What concerns the network or the machine goes to the
 * single detail::Service, so it is shared by the cores of the process; calls, logs, rooms and
 * messages are built here straight into the private parts of the core and its objects. Listener
 * events go through the core's notify() instead of being called in place. Many functions that take
 * a core first check that they run on its own thread, since they read or change its lists without
 * a lock.
 */
#include "kestrova/sim.hh"

#include <algorithm>
#include <atomic>

#include <ctime>

#include "../chat_store.hh"
#include "../dial_plans.hh"
#include "../file_store.hh"
#include "../private.hh"
#include "../ringer.hh"
#include "kestrova/content.hh"
#include "parties.hh"
#include "service.hh"
#include "kestrova/audio_device.hh"

namespace kestrova::sim {

int64_t Clock::nowMs() {
	return kestrova::detail::clockMs();
}

void Clock::setManual(bool manual) {
	kestrova::detail::setClockManual(manual);
}

bool Clock::isManual() {
	return kestrova::detail::clockIsManual();
}

void Clock::advance(std::chrono::milliseconds delta) {
	kestrova::detail::advanceClock(delta);
}

void setThreadChecksFatal(bool fatal) {
	kestrova::detail::setThreadChecksFatal(fatal);
}

bool threadChecksFatal() {
	return kestrova::detail::threadChecksFatal();
}

void setFileStoreKey(const std::string &key) {
	// An empty text passes on nullopt, meaning no key, and storeFile() then refuses to store.
	if (key.empty()) return kestrova::detail::setFileStoreKey(std::nullopt);
	// The braces zero the whole key, so a short text is padded with zero bytes, and std::min cuts
	// a long one: two texts that agree in their first bytes.size() characters give the same key.
	kestrova::detail::FileKey bytes{};
	std::copy_n(key.begin(), std::min(key.size(), bytes.size()), bytes.begin());
	kestrova::detail::setFileStoreKey(bytes);
}

void setDialPlans(std::list<std::shared_ptr<DialPlan>> plans) {
	kestrova::detail::setDialPlans(std::move(plans));
}

void setExportAnswersStoredFile(bool on) {
	kestrova::detail::setExportAnswersStoredFile(on);
}

// False when no key is set, in which case encryptFile() is not even tried, and also when the
// encryption itself fails.
bool storeFile(const std::string &plainPath, const std::string &storedPath) {
	const auto key = kestrova::detail::fileStoreKey();
	return key && kestrova::detail::encryptFile(plainPath, storedPath, *key);
}

void post(const std::shared_ptr<Core> &core, std::function<void()> fn) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->post(std::move(fn));
}

void queueCoreCallback(const std::shared_ptr<Core> &core,
                       std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->notify(std::move(callback));
}

void schedule(const std::shared_ptr<Core> &core, std::chrono::milliseconds delay, std::function<void()> fn) {
	core->priv()->schedule(delay, std::move(fn));
}

// Reads the size of the core's queue as it is now, so a test can tell whether callbacks still
// wait.
size_t pendingCallbacks(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->queue.size();
}

// The counter is loaded atomically, so this may be polled from another thread, unlike
// pendingCallbacks() and listenerCount(), which look into the containers themselves.
uint64_t iterateCount(const std::shared_ptr<Core> &core) {
	return core->priv()->iterations.load();
}

uint64_t pluginReloadCount(const std::shared_ptr<Core> &core) {
	return core->priv()->pluginReloads.load();
}

size_t listenerCount(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->listeners.size();
}

void setProvisioning(const std::string &uri, const std::string &content) {
	detail::Service::instance().setProvisioning(uri, content);
}

void failProvisioning(const std::string &uri, const std::string &error) {
	detail::Service::instance().failProvisioning(uri, error);
}

void setReleaseFeed(const std::string &root, const std::string &latestVersion, const std::string &downloadUrl) {
	// The braces fill FeedAnswer in its order: error, version, url.
	detail::Service::instance().setReleaseFeed(root, {false, latestVersion, downloadUrl});
}

// A failing feed is a scripted answer with its error flag set, which keeps it apart from a root
// nobody scripted.
void failReleaseFeed(const std::string &root) {
	detail::Service::instance().setReleaseFeed(root, {true, "", ""});
}

void setRegistrarAccount(const std::string &domain, const std::string &username, const std::string &password) {
	detail::Service::instance().setRegistrarAccount(domain, username, password);
}

void setRegistrarSilent(const std::string &domain, bool silent) {
	detail::Service::instance().setRegistrarSilent(domain, silent);
}

void removeRegistrarAccount(const std::string &domain, const std::string &username) {
	detail::Service::instance().removeRegistrarAccount(domain, username);
}

void serveEveryDomain(bool every) {
	detail::Service::instance().serveEveryDomain(every);
}

void setConfiguring(const std::shared_ptr<Core> &core, bool configuring) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Ending the configuration goes straight to On, whatever state the core was in before.
	core->priv()->setState(configuring ? GlobalState::Configuring : GlobalState::On,
	                       configuring ? "Configuring" : "Configured");
}

void requestAuthentication(const std::shared_ptr<Core> &core,
                           const std::string &username,
                           const std::string &domain,
                           AuthMethod method,
                           const std::string &authorizationServer) {
	auto info = std::make_shared<AuthInfo>();
	info->setUsername(username);
	info->setDomain(domain);
	// The realm is taken to be the domain, so a caller cannot script a server whose realm differs
	// from it.
	info->setRealm(domain);
	info->setAuthorizationServer(authorizationServer);
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Listed before the callback is queued, so a listener that asks for pendingAuthentications()
	// finds this request there. The list and the listener hold the same AuthInfo object.
	core->priv()->pendingAuthentications.push_back(info);
	queueCoreCallback(core, [info, method](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onAuthenticationRequested(c, info, method);
	});
}

// The list is a copy, but its pointers lead to the core's own AuthInfo objects.
std::vector<std::shared_ptr<const AuthInfo>> pendingAuthentications(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->pendingAuthentications;
}

// Scripted answers live in three places, each cleared on its own. The demo time scales are not
// among them: they keep their value until setDemoTimeScale() is called again.
void resetService() {
	detail::Service::instance().reset();
	detail::clearAccountManagerAnswers();
	detail::forgetMeetings();
}

void setAudioDevices(const std::shared_ptr<Core> &core, const std::vector<AudioDeviceSpec> &devices) {
	std::vector<std::shared_ptr<AudioDevice>> list;
	for (const auto &spec : devices)
		list.push_back(std::make_shared<AudioDevice>(spec.id, spec.driver, spec.name, spec.capabilities));
	// The service gets the new list before the core reloads its devices, since a reload done first
	// could only find the old one.
	detail::Service::instance().setAudioDevices(list);
	// The list belongs to the whole process, so it may be set without a core; then nothing is
	// reloaded and no listener is told. With a core, only that one is reloaded and notified.
	if (!core) return;
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->reloadSoundDevices();
	core->priv()->notify([](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAudioDevicesListUpdated(c); });
}

void setVideoDevices(const std::vector<std::string> &devices) {
	detail::Service::instance().setVideoDevices(devices);
}

void setVideoCodecs(const std::vector<CodecSpec> &codecs) {
	detail::Service::instance().setVideoCodecs(codecs);
}

namespace {
// Percentages, 100 leaving delays as they are. The activity's numeric value is the index, so a new
// DemoActivity needs an entry here too. Atomic, so they can be set and read from different threads
// without a lock.
std::atomic<int> gDemoTimeScales[2] = {100, 100}; // by DemoActivity
}

void setDemoTimeScale(int percent) {
	setDemoTimeScale(DemoActivity::Calls, percent);
	setDemoTimeScale(DemoActivity::Messages, percent);
}

void setDemoTimeScale(DemoActivity activity, int percent) {
	// Zero and negative percentages become 1, so a scaled delay cannot turn negative.
	gDemoTimeScales[size_t(activity)] = std::max(1, percent);
}

int demoTimeScale(DemoActivity activity) {
	return gDemoTimeScales[size_t(activity)];
}

// Scales a delay of the demo parties: 2000 ms at 25 percent gives 500 ms. A delay of zero or less
// comes back unchanged.
std::chrono::milliseconds detail::demoDelay(std::chrono::milliseconds own, DemoActivity activity) {
	// Read once, so that the test and the calculation use the same value even if another thread
	// changes the scale in between.
	const int percent = gDemoTimeScales[size_t(activity)];
	if (percent == 100 || own.count() <= 0) return own;
	// Multiplied before it is divided, since 30 / 100 in whole numbers would already be 0. What
	// still rounds down to nothing is raised to 1 ms: 30 ms at 1 percent gives 0, hence 1.
	return std::chrono::milliseconds(std::max<int64_t>(1, int64_t(own.count()) * percent / 100));
}

void setEchoDelay(int delayMs) {
	detail::Service::instance().setEchoDelayMs(delayMs);
}

void refuseLogUploads(bool refuse) {
	detail::Service::instance().refuseLogUploads(refuse);
}

void leaveLogUploadsUnanswered(bool silent) {
	detail::Service::instance().leaveLogUploadsUnanswered(silent);
}

void answerCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// A call that is over is left alone. A negative connectedAtMs means the call has not connected
	// yet, so startStreams() gets true on the first answer and false for a call that was connected
	// before.
	if (call->priv()->alive()) call->priv()->startStreams(call->priv()->connectedAtMs < 0);
}

void backdateConnection(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call,
                        std::chrono::milliseconds by) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// Moves the start of the connection into the past: connected at 10000 and backdated by 3000,
	// the call counts from 7000 and seems 3 seconds longer. A call that never connected has no
	// start to move.
	if (call->priv()->connectedAtMs >= 0) call->priv()->connectedAtMs -= by.count();
}

// The log belongs to no core: it is neither listed nor saved, and no listener hears of it.
// addCallLog() does all three.
std::shared_ptr<CallLog> createCallLog(const std::string &remote, Call::Dir dir, Call::Status status) {
	auto p = std::make_unique<CallLog::Private>();
	p->remote = Address::parse(remote);
	p->dir = dir;
	p->status = status;
	return std::make_shared<CallLog>(std::move(p));
}

// Adds a log to the core, or rewrites the one that already has the same call id, so that sending
// the same id twice updates one entry. Whoever holds the existing log sees the new values, as the
// object stays the same.
std::shared_ptr<CallLog> addCallLog(const std::shared_ptr<Core> &core, const CallLogSpec &spec) {
	auto *d = core->priv();
	KESTROVA_CHECK_THREAD(d->affinity);
	// Loaded first because localIdentity() stands in below when the spec names no local address.
	d->loadAccounts();
	std::shared_ptr<CallLog> log;
	// A spec without a call id matches nothing and so makes a new log each time. The search does
	// not stop at a match: if several logs share the id, the last one is taken.
	if (!spec.callId.empty())
		for (const auto &existing : d->wholeCallLogs())
			if (existing->getCallId() == spec.callId) log = existing;
	const bool known = log != nullptr;
	if (!known) log = std::make_shared<CallLog>(std::make_unique<CallLog::Private>());
	auto *p = log->priv();
	p->remote = Address::parse(spec.remote);
	p->local = spec.local.empty() ? d->localIdentity() : Address::parse(spec.local);
	p->dir = spec.dir;
	p->status = spec.status;
	p->startDate = spec.startDate;
	p->duration = spec.duration;
	// A log without an id is given a fresh one, so that it does not share an empty id with others.
	p->callId = spec.callId.empty() ? kestrova::detail::ChatStore::newId() : spec.callId;
	p->wasConference = !spec.conferenceUri.empty();
	// Cleared first, because a known log may have been a conference and the new spec may say it is
	// not.
	p->conferenceInfo = nullptr;
	if (p->wasConference) {
		auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
		info->priv()->uri = Address::parse(spec.conferenceUri);
		info->priv()->subject = spec.conferenceSubject;
		p->conferenceInfo = info;
	}
	// A known log is in the list already; pushing it again would show it twice.
	if (!known) d->callLogs.push_back(log);
	// Saved only once its fields are all set, for new and rewritten logs alike, and before
	// listeners are told.
	d->chats().saveCallLog(*log);
	d->notify([log](CoreListener &l, const std::shared_ptr<Core> &c) { l.onCallLogUpdated(c, log); });
	return log;
}

std::shared_ptr<Call>
receiveCall(const std::shared_ptr<Core> &core, const std::string &from, const std::string &conferenceSubject) {
	auto *d = core->priv();
	KESTROVA_CHECK_THREAD(d->affinity);
	// With call forwarding on, the call never rings here: it is forwarded if the caller's address
	// parses, and the result is null in both cases. Callers must expect that.
	if (d->callForwardAddress) {
		if (auto caller = Address::parse(from)) d->forwardIncomingCall(caller);
		return nullptr;
	}
	auto call = d->makeCall(Call::Dir::Incoming, Address::parse(from), nullptr);
	if (call) {
		// The caller offers sound only (a party that calls with video says so in its own offer): its answer
		// brings no video, whatever this side asks for.
		auto offer = std::make_shared<CallParams>();
		offer->enableVideo(false);
		offer->setVideoDirection(MediaDirection::Inactive);
		// The offer repeats the encryption of this side's parameters, so the two sides do not
		// disagree on it.
		offer->setMediaEncryption(call->getParams()->getMediaEncryption());
		call->priv()->remoteParams = offer;
	}
	// The subject is put on the call's log only, in a ConferenceInfo without an address; an empty
	// subject leaves the log without one.
	if (call && !conferenceSubject.empty()) {
		auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
		info->setSubject(conferenceSubject);
		call->getCallLog()->priv()->conferenceInfo = info;
	}
	return call;
}

std::shared_ptr<Call> startOutgoingCall(const std::shared_ptr<Core> &core, const std::string &to) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	// The result is passed on unchecked, and receiveCall() shows that makeCall() may give null.
	return core->priv()->makeCall(Call::Dir::Outgoing, Address::parse(to), nullptr);
}

void endCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call, Call::Status status) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->finishCall(call, status);
}

std::shared_ptr<ChatRoom> createChatRoom(const std::shared_ptr<Core> &core, const std::string &peer) {
	auto p = std::make_unique<ChatRoom::Private>();
	p->core = core;
	p->peer = Address::parse(peer);
	p->id = kestrova::detail::ChatStore::newId(); // a room of its own, as the core's are
	p->creationTime = std::time(nullptr);
	// The accounts are loaded before defaultAccount is read. Without a default account the room
	// keeps no local address.
	core->priv()->loadAccounts();
	if (auto account = core->priv()->defaultAccount) p->local = account->getParams()->getIdentityAddress();
	auto room = std::make_shared<ChatRoom>(std::move(p));
	core->priv()->chatRooms.push_back(room);
	return room;
}

// Puts a message straight into the room's history as if it had been exchanged already: nothing is
// sent and no listener is told from here.
std::shared_ptr<ChatMessage>
createChatMessage(const std::shared_ptr<ChatRoom> &room, const std::string &text, bool outgoing) {
	auto p = std::make_unique<ChatMessage::Private>();
	p->room = room;
	p->outgoing = outgoing;
	p->id = kestrova::detail::ChatStore::newId();
	p->time = int64_t(std::time(nullptr));
	p->state = outgoing ? ChatMessage::State::Delivered : ChatMessage::State::DeliveredToUser;
	p->sent = true; // in the room's history, as if it had travelled
	// Only a received message counts as unread.
	if (!outgoing) ++room->priv()->unread;
	auto message = std::make_shared<ChatMessage>(std::move(p));
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("plain");
	content->setUtf8Text(text);
	message->priv()->contents.push_back(content);
	// The text is attached before this point, so neither the history nor the store gets a message
	// without its content.
	room->priv()->history.push_back(message);
	// Only a room marked as stored writes to the database. The room does not own its core, hence
	// the lock(); if the core is gone, the message stays in memory alone.
	if (room->priv()->stored)
		if (auto core = room->priv()->core.lock()) core->priv()->chats().saveMessage(*room, *message);
	return message;
}

void setChatRoomMuted(const std::shared_ptr<ChatRoom> &room, bool muted) {
	room->priv()->muted = muted;
}

std::vector<std::string> playedFiles(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	return core->priv()->playedFiles;
}

void setDatabaseFault(const std::shared_ptr<Core> &core, DatabaseFault fault) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	using Fault = kestrova::detail::ChatStore::Fault;
	// Any value but ReadOnly and FailingWrites maps to None, which is also how a fault is lifted.
	core->priv()->chats().setFault(fault == DatabaseFault::ReadOnly        ? Fault::ReadOnly
	                               : fault == DatabaseFault::FailingWrites ? Fault::FailingWrites
	                                                                       : Fault::None);
}

void killDatabase(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->chats().abandon();
}

std::shared_ptr<Friend> createFriend(const std::string &name, const std::string &address) {
	auto f = std::make_shared<Friend>(std::make_shared<Friend::Private>());
	f->setName(name);
	f->setAddress(Address::parse(address));
	return f;
}

} // namespace kestrova::sim

// Scripting of the shared objects: their own hooks.
namespace kestrova::sim {

void failPlayerStart(const std::shared_ptr<Core> &core, bool fails) {
	kestrova::detail::failPlayerStart(core, fails);
}
void failPlayerPause(const std::shared_ptr<Core> &core, bool fails) {
	kestrova::detail::failPlayerPause(core, fails);
}
size_t playerCount(const std::shared_ptr<Core> &core, bool openOnly) {
	return kestrova::detail::playerCount(core, openOnly);
}
void setNativeWindowsAvailable(bool available) {
	kestrova::detail::setNativeWindowsAvailable(available);
}
void setVideoFramesFlowing(bool flowing) {
	kestrova::detail::setVideoFramesFlowing(flowing);
}
uint64_t nativeWindowRenderCount() {
	return kestrova::detail::nativeWindowRenderCount();
}
uint64_t nativeWindowPatternCount() {
	return kestrova::detail::nativeWindowPatternCount();
}
size_t nativeWindowCount() {
	return kestrova::detail::nativeWindowCount();
}
uint32_t nativeWindowColour(const std::string &label) {
	return kestrova::detail::nativeWindowColour(label);
}
void deleteNativeWindow(void *windowId) {
	kestrova::detail::deleteNativeWindow(windowId);
}
uint64_t nativeWindowFrame(void *windowId) {
	return kestrova::detail::nativeWindowFrame(windowId);
}
void setParticipantImdnState(const std::shared_ptr<ChatMessage> &message,
                             const std::string &address,
                             ChatMessage::State state,
                             time_t at) {
	kestrova::detail::setParticipantImdnState(message, address, state, at);
}
void setChatMessageState(const std::shared_ptr<ChatMessage> &message, ChatMessage::State state) {
	kestrova::detail::setChatMessageState(message, state);
}
void receiveReaction(const std::shared_ptr<ChatMessage> &message, const std::string &from, const std::string &body) {
	kestrova::detail::receiveReaction(message, from, body);
}
void removeFromService(const std::shared_ptr<Content> &content) {
	// What is dropped is the file the service holds for this content; the Content object itself is
	// left as it is. A null content is ignored.
	if (content) kestrova::detail::dropFromService(kestrova::detail::ContentAccess::serverFile(*content));
}
// Passing false for broken lifts the failure again; a null content is ignored.
void breakTransfers(const std::shared_ptr<Content> &content, bool broken) {
	if (content)
		kestrova::detail::setServiceTransferFails(kestrova::detail::ContentAccess::serverFile(*content), broken);
}

} // namespace kestrova::sim

namespace kestrova::sim {

namespace {
// The fields are given by position, so their order here must follow that of Ring.
Ring asRing(const kestrova::detail::Ringer::Ring &ring) {
	return Ring{ring.file, ring.device, ring.onMachine};
}
} // namespace

std::optional<Ring> ringing(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	const auto &ringer = core->priv()->ringer;
	// A core may have no ringer, or one that is silent at the moment; both mean that nothing
	// rings.
	if (!ringer || !ringer->now) return std::nullopt;
	return asRing(*ringer->now);
}

// Lists what the ringer has started, in its order, including rings that are over; empty when the
// core has no ringer.
std::vector<Ring> rings(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<Ring> all;
	if (const auto &ringer = core->priv()->ringer)
		for (const auto &ring : ringer->started)
			all.push_back(asRing(ring));
	return all;
}

} // namespace kestrova::sim
