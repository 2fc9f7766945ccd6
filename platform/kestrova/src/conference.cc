// Conferences, their participants and their participants' devices, with what they report to their listeners.
#include <algorithm>
#include <ctime>

#include "kestrova/chat_params.hh"
#include "local_conference.hh"
#include "private.hh"

namespace kestrova {
namespace {

// Null listeners and repeats are ignored, so a listener added twice is called once per event and a
// single removal takes it out. The order of registration is kept, and it is the order in which
// listeners are called.
template <class L>
void addTo(std::vector<std::shared_ptr<L>> &listeners, const std::shared_ptr<L> &listener) {
	if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
		listeners.push_back(listener);
}

template <class L>
void removeFrom(std::vector<std::shared_ptr<L>> &listeners, const std::shared_ptr<L> &listener) {
	listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Slot of a stream type in a device's available and capability arrays. Whatever is neither video
// nor text lands on slot 0, StreamType::Unknown included, so callers rule Unknown out before they
// index.
size_t streamIndex(StreamType type) {
	return type == StreamType::Video ? 1 : type == StreamType::Text ? 2 : 0;
}

} // namespace

// Participants.

Participant::Participant(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Participant::~Participant() = default;
std::shared_ptr<const Address> Participant::getAddress() const {
	return d->address;
}
std::list<std::shared_ptr<ParticipantDevice>> Participant::getDevices() const {
	return {d->devices.begin(), d->devices.end()};
}
bool Participant::isAdmin() const {
	return d->admin;
}
time_t Participant::getCreationTime() const {
	return d->creationTime;
}

// Ownership runs downwards: the participant holds its device by shared pointer, while the device
// refers back to the participant, the conference and itself through pointers it has to lock, so no
// cycle keeps them alive. Nothing is added to the conference or announced here;
// Private::addParticipant does both.
std::shared_ptr<Participant> makeConferenceParticipant(const std::shared_ptr<Conference> &conference,
                                                       const std::shared_ptr<const Address> &address,
                                                       const std::shared_ptr<const Address> &deviceAddress) {
	auto p = std::make_unique<Participant::Private>();
	p->address = address ? address->clone() : nullptr;
	p->creationTime = std::time(nullptr);
	auto participant = std::make_shared<Participant>(std::move(p));
	// Without a device address the participant starts with no device. Code that takes
	// devices.front() must have passed one, as inviteParty does by giving the same address twice.
	if (deviceAddress) {
		auto dp = std::make_unique<ParticipantDevice::Private>();
		dp->core = conference ? conference->getCore() : nullptr;
		dp->conference = conference;
		dp->participant = participant;
		dp->address = deviceAddress->clone();
		dp->name = deviceAddress->getUsername();
		dp->state = ParticipantDevice::State::Present;
		dp->joinedAt = std::time(nullptr);
		auto device = std::make_shared<ParticipantDevice>(std::move(dp));
		// Can be set only once the shared pointer exists. Until then notify() and
		// notifyConference() return without reporting anything, since both lock self first.
		device->priv()->self = device;
		participant->priv()->devices.push_back(device);
	}
	return participant;
}

// Devices.

ParticipantDevice::ParticipantDevice(std::unique_ptr<Private> p) : d(std::move(p)) {
}
ParticipantDevice::~ParticipantDevice() = default;

void ParticipantDevice::Private::checkThread(const char *where) const {
	if (auto c = core.lock()) c->priv()->affinity.check(where);
}

// Listeners are reached through the core's post(), not called from here. The posted work holds the
// device by shared pointer, so the device outlives its removal from the conference until its
// listeners have heard of it. If the core or the device is already gone, the event is dropped.
void ParticipantDevice::Private::notify(
    std::function<void(ParticipantDeviceListener &, const std::shared_ptr<ParticipantDevice> &)> callback) {
	auto c = core.lock();
	auto device = self.lock();
	if (!c || !device) return;
	c->priv()->post([device, callback = std::move(callback)]() {
		// The list is copied when the posted work runs, not when the event was raised, so it is
		// the listeners registered at that moment that are called. The copy also lets a callback
		// add or remove listeners without upsetting the loop; one removed by an earlier callback
		// still gets this event.
		auto snapshot = device->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, device);
	});
}

// Tells the conference's listeners about this device. The conference must still exist, but the
// device need not be in its lists any more, which lets dropParticipant report the Left state after
// it has erased the participant.
void ParticipantDevice::Private::notifyConference(
    std::function<void(ConferenceListener &, const std::shared_ptr<Conference> &, const std::shared_ptr<ParticipantDevice> &)>
        callback) {
	auto device = self.lock();
	auto conf = conference.lock();
	if (!device || !conf) return;
	conf->priv()->notify([device, callback = std::move(callback)](ConferenceListener &l, const std::shared_ptr<Conference> &c) {
		callback(l, c, device);
	});
}

// Setting the state the device already has raises no event. Otherwise the field changes at once
// and the events follow, the device's listeners first and then the conference's. Each event
// carries its own newState, so after two quick changes a listener may be told a state that
// getState() has already moved past.
void ParticipantDevice::Private::setState(ParticipantDevice::State newState) {
	if (state == newState) return;
	state = newState;
	// Only the first arrival is stamped: a device that returns from OnHold to Present keeps its
	// time. An invited device starts with 0, so its time is that of the answer, not of the
	// invitation.
	if (newState == State::Present && joinedAt == 0) joinedAt = std::time(nullptr);
	notify([newState](ParticipantDeviceListener &l, const std::shared_ptr<ParticipantDevice> &d) { l.onStateChanged(d, newState); });
	notifyConference([newState](ConferenceListener &l, const std::shared_ptr<Conference> &c,
	                            const std::shared_ptr<ParticipantDevice> &d) { l.onParticipantDeviceStateChanged(c, d, newState); });
}

std::shared_ptr<const Address> ParticipantDevice::getAddress() const {
	return d->address;
}
const std::string &ParticipantDevice::getName() const {
	return d->name;
}
std::shared_ptr<Participant> ParticipantDevice::getParticipant() const {
	return d->participant.lock();
}
ParticipantDevice::State ParticipantDevice::getState() const {
	return d->state;
}
// A device that is leaving, on hold or muted by the focus still counts as inside. One that is
// Alerting or Left does not.
bool ParticipantDevice::isInConference() const {
	switch (d->state) {
		case State::Present:
		case State::Leaving:
		case State::OnHold:
		case State::MutedByFocus:
			return true;
		default:
			return false;
	}
}
bool ParticipantDevice::getStreamAvailability(StreamType type) const {
	d->checkThread(__PRETTY_FUNCTION__);
	return type != StreamType::Unknown && d->available[streamIndex(type)];
}
MediaDirection ParticipantDevice::getStreamCapability(StreamType type) const {
	d->checkThread(__PRETTY_FUNCTION__);
	return type == StreamType::Unknown ? MediaDirection::Inactive : d->capability[streamIndex(type)];
}
bool ParticipantDevice::getIsSpeaking() const {
	return d->speaking;
}
bool ParticipantDevice::getIsMuted() const {
	return d->muted;
}
bool ParticipantDevice::screenSharingEnabled() const {
	return d->screenSharing;
}
time_t ParticipantDevice::getTimeOfJoining() const {
	return d->joinedAt;
}
Conference::SecurityLevel ParticipantDevice::getSecurityLevel() const {
	return d->security;
}
void ParticipantDevice::addListener(const std::shared_ptr<ParticipantDeviceListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	addTo(d->listeners, listener);
}
void ParticipantDevice::removeListener(const std::shared_ptr<ParticipantDeviceListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	removeFrom(d->listeners, listener);
}

// Conferences.

Conference::Conference(std::unique_ptr<Private> p) : d(std::move(p)) {
}
Conference::~Conference() = default;

void Conference::Private::checkThread(const char *where) const {
	if (auto c = core.lock()) c->priv()->affinity.check(where);
}

// Works as the device's notify() does: the posted work keeps the conference alive until its
// listeners have been called, and an event raised without a core is lost.
void Conference::Private::notify(std::function<void(ConferenceListener &, const std::shared_ptr<Conference> &)> callback) {
	auto c = core.lock();
	auto conference = self.lock();
	if (!c || !conference) return;
	c->priv()->post([conference, callback = std::move(callback)]() {
		auto snapshot = conference->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener, conference);
	});
}

// The participant is in the list before its events are posted, so a listener that looks it up
// finds it unless it was dropped in between. Its own event comes first, then one for each device.
void Conference::Private::addParticipant(const std::shared_ptr<Participant> &participant) {
	participants.push_back(participant);
	notify([participant](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onParticipantAdded(c, participant); });
	for (const auto &device : participant->priv()->devices)
		notify([device](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onParticipantDeviceAdded(c, device); });
}

// A participant that is not in the list raises no events, so dropping the same one twice reports
// it once. The events mirror those of addParticipant: each device is reported as Left and then as
// removed, and the participant itself comes last.
void Conference::Private::dropParticipant(const std::shared_ptr<Participant> &participant) {
	auto it = std::find(participants.begin(), participants.end(), participant);
	if (it == participants.end()) return;
	participants.erase(it);
	for (const auto &device : participant->priv()->devices) {
		// Reported as it was when it left: a device that shared its screen still says so.
		device->priv()->setState(ParticipantDevice::State::Left);
		detail::markVideo(device.get(), false);
		detail::markScreen(device.get(), false);
		// The conference keeps its own pointer to the active speaker. Left in place, it would make
		// getActiveSpeakerParticipantDevice() go on returning a device that is gone.
		if (activeSpeaker == device) activeSpeaker = nullptr;
		notify([device](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onParticipantDeviceRemoved(c, device); });
	}
	notify([participant](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onParticipantRemoved(c, participant); });
}

// The first device of "me" stands for this side. Null when there is no "me" or when it has no
// device.
std::shared_ptr<ParticipantDevice> Conference::Private::localDevice() const {
	if (!me || me->priv()->devices.empty()) return nullptr;
	return me->priv()->devices.front();
}

void Conference::Private::setLocalScreenSharing(bool sharing) {
	auto device = localDevice();
	if (!device || device->priv()->screenSharing == sharing) return;
	device->priv()->screenSharing = sharing;
	device->priv()->notify([sharing](ParticipantDeviceListener &l, const std::shared_ptr<ParticipantDevice> &d) {
		l.onScreenSharingChanged(d, sharing);
	});
	device->priv()->notifyConference([sharing](ConferenceListener &l, const std::shared_ptr<Conference> &c,
	                                           const std::shared_ptr<ParticipantDevice> &d) {
		l.onParticipantDeviceScreenSharingChanged(c, d, sharing);
	});
}

Conference::State Conference::getState() const {
	return d->state;
}
std::string Conference::getSubject() const {
	return d->params ? d->params->getSubject() : std::string();
}
std::shared_ptr<const ConferenceParams> Conference::getCurrentParams() const {
	return d->params;
}
std::shared_ptr<Participant> Conference::getMe() const {
	return d->me;
}
std::list<std::shared_ptr<Participant>> Conference::getParticipantList() const {
	return {d->participants.begin(), d->participants.end()};
}
std::shared_ptr<Core> Conference::getCore() const {
	return d->core.lock();
}
std::shared_ptr<ChatRoom> Conference::getChatRoom() const {
	return d->chatRoom;
}
bool Conference::getMicrophoneMuted() const {
	return d->microphoneMuted;
}
void Conference::setMicrophoneMuted(bool muted) {
	d->checkThread(__PRETTY_FUNCTION__);
	d->microphoneMuted = muted;
}
// Gives -1 when already out, so only a real change reaches localPresenceChanged. The flag is
// flipped before that call, which therefore sees the new value through isIn(). enter() is the same
// in the other direction.
int Conference::leave() {
	d->checkThread(__PRETTY_FUNCTION__);
	if (!d->in) return -1;
	d->in = false;
	if (d->local) detail::localPresenceChanged(shared_from_this(), false);
	return 0;
}
int Conference::enter() {
	d->checkThread(__PRETTY_FUNCTION__);
	if (d->in) return -1;
	d->in = true;
	if (d->local) detail::localPresenceChanged(shared_from_this(), true);
	return 0;
}
bool Conference::isIn() const {
	return d->in;
}
bool Conference::isRecording() const {
	return d->recording;
}
std::shared_ptr<const Address> Conference::getConferenceAddress() const {
	return d->address;
}
std::shared_ptr<Call> Conference::getCall() const {
	return d->call.lock();
}

// Devices of "me" come first, then those of the others in list order.
// getScreenSharingParticipantDevice() takes the first match, so the local device wins if two claim
// to share.
std::list<std::shared_ptr<ParticipantDevice>> Conference::getParticipantDeviceList() const {
	d->checkThread(__PRETTY_FUNCTION__);
	std::list<std::shared_ptr<ParticipantDevice>> devices;
	if (d->me) devices.insert(devices.end(), d->me->priv()->devices.begin(), d->me->priv()->devices.end());
	for (const auto &participant : d->participants)
		devices.insert(devices.end(), participant->priv()->devices.begin(), participant->priv()->devices.end());
	return devices;
}

std::shared_ptr<ParticipantDevice> Conference::getActiveSpeakerParticipantDevice() const {
	d->checkThread(__PRETTY_FUNCTION__);
	return d->activeSpeaker;
}

std::shared_ptr<ParticipantDevice> Conference::getScreenSharingParticipantDevice() const {
	d->checkThread(__PRETTY_FUNCTION__);
	// The flag alone does not decide: a device that shares but is not in the conference, for
	// instance one still Alerting, is passed over.
	for (const auto &device : getParticipantDeviceList())
		if (device->priv()->screenSharing && device->isInConference()) return device;
	return nullptr;
}

std::shared_ptr<Participant> Conference::getScreenSharingParticipant() const {
	auto device = getScreenSharingParticipantDevice();
	return device ? device->getParticipant() : nullptr;
}

// Expects the caller to have sorted out an address that refuses invitations, as addParticipant
// does. The participant joins the list at once, in the Alerting state, and what becomes of it is
// settled later by one of the two lambdas below.
void Conference::Private::inviteParty(const std::shared_ptr<const Address> &address) {
	auto c = core.lock();
	auto conference = self.lock();
	if (!c || !conference || !address) return;
	const auto outcome = c->priv()->simulatedBackend().outcomeOf(*address);
	auto participant = makeConferenceParticipant(conference, address, address);
	auto device = participant->priv()->devices.front();
	// Written straight to the field instead of through setState(): the participant has not been
	// announced yet, and a state event would otherwise be raised ahead of onParticipantAdded.
	device->priv()->state = ParticipantDevice::State::Alerting; // invited: its phone rings
	device->priv()->joinedAt = 0;
	addParticipant(participant);
	// The invited party answers as a call to it would, after its ring: it joins, declines or is busy (and is
	// gone), or keeps ringing. Nobody at the address (the service's 404): gone at once.
	std::weak_ptr<Conference> weak = conference;
	// The conference is held weakly, so a pending answer does not keep it alive. If
	// removeParticipant() was quicker, dropParticipant no longer finds the participant and does
	// nothing.
	auto leave = [weak, participant]() {
		if (auto conference = weak.lock()) conference->priv()->dropParticipant(participant);
	};
	auto answer = [device, leave, outcome]() {
		// Someone removed while ringing is in the Left state by now, and this test keeps the late
		// answer from making the device Present again. With afterMs at 2000 and an Answer, the
		// device turns Present after about two seconds and gets its joining time then.
		if (device->priv()->state != ParticipantDevice::State::Alerting) return;
		if (outcome.answer == detail::PartyAnswer::Answer) device->priv()->setState(ParticipantDevice::State::Present);
		else if (outcome.answer == detail::PartyAnswer::Decline || outcome.answer == detail::PartyAnswer::Busy) leave();
	};
	if (outcome.notFound) {
		detail::sdkLog(LogLevel::Warning, "Invitation of " + address->asStringUriOnly() + " failed: 404 Not Found");
		c->priv()->post(leave);
	} else if (outcome.afterMs > 0) {
		c->priv()->schedule(std::chrono::milliseconds(outcome.afterMs), answer);
	} else {
		c->priv()->post(answer);
	}
}

// The request is recorded before it is decided, so refused ones are listed too. A result of 0
// means that the invitation went out, not that the party joined: a later decline shows only in the
// events.
int Conference::addParticipant(const std::shared_ptr<const Address> &address) {
	d->checkThread(__PRETTY_FUNCTION__);
	auto core = d->core.lock();
	if (!core || !address) return -1;
	d->requests.push_back("add " + address->asStringUriOnly());
	if (d->local) return detail::refuseLocalInvitation(shared_from_this());
	if (core->priv()->simulatedBackend().answerOf(*address) == detail::PartyAnswer::Refuse) return -1;
	d->inviteParty(address);
	return 0;
}

int Conference::removeParticipant(const std::shared_ptr<Participant> &participant) {
	d->checkThread(__PRETTY_FUNCTION__);
	if (participant && participant->getAddress())
		d->requests.push_back("remove " + participant->getAddress()->asStringUriOnly());
	if (d->local) return detail::removeLocalParticipant(shared_from_this(), participant);
	if (!participant ||
	    std::find(d->participants.begin(), d->participants.end(), participant) == d->participants.end())
		return -1;
	d->dropParticipant(participant);
	return 0;
}

// There is no result to return: a caller who is not an administrator finds the refusal in the log,
// and an unknown participant or an unchanged status is ignored silently. Administrators may change
// themselves, but one who gives up the status cannot take it back here, since the next call fails
// the isAdmin() test.
void Conference::setParticipantAdminStatus(const std::shared_ptr<Participant> &participant, bool isAdmin) {
	d->checkThread(__PRETTY_FUNCTION__);
	if (participant && participant->getAddress())
		d->requests.push_back("admin " + participant->getAddress()->asStringUriOnly() + (isAdmin ? " 1" : " 0"));
	if (!participant || !d->me || !d->me->isAdmin()) {
		detail::sdkLog(LogLevel::Warning, "Only an administrator of the conference may change administrators");
		return;
	}
	// "me" is kept apart from the participants, so it has to be compared separately.
	const bool known = participant == d->me ||
	                   std::find(d->participants.begin(), d->participants.end(), participant) != d->participants.end();
	if (!known || participant->priv()->admin == isAdmin) return;
	participant->priv()->admin = isAdmin;
	d->notify([participant](ConferenceListener &l, const std::shared_ptr<Conference> &c) {
		l.onParticipantAdminStatusChanged(c, participant);
	});
}

void Conference::addListener(const std::shared_ptr<ConferenceListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	addTo(d->listeners, listener);
}
void Conference::removeListener(const std::shared_ptr<ConferenceListener> &listener) {
	d->checkThread(__PRETTY_FUNCTION__);
	removeFrom(d->listeners, listener);
}

} // namespace kestrova
