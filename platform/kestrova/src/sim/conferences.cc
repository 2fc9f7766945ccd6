// What the parties of a conference do: they join, speak, mute, share their screen, leave; the server names the
// active speaker.
#include "../private.hh"
#include "kestrova/sim.hh"
#include "parties.hh"

#include <atomic>
#include <cctype>

namespace kestrova::sim {
namespace {

using DeviceP = std::shared_ptr<ParticipantDevice>;

// Device changes have two audiences: d->notify reaches the device's own listeners, and this
// reaches those of the conference it belongs to.
void conferenceCallback(const DeviceP &device,
                        std::function<void(ConferenceListener &, const std::shared_ptr<Conference> &, const DeviceP &)> fn) {
	device->priv()->notifyConference(std::move(fn));
}

// Gives the slot in a device's capability and available arrays: 1 for video, 2 for text, 0 for
// everything else. The literal [1] used elsewhere in this code is the video slot.
size_t index(StreamType type) {
	return type == StreamType::Video ? 1 : type == StreamType::Text ? 2 : 0;
}

} // namespace

namespace detail {

namespace {
// Steps of the demo service's conferences: one every DemoStepMs.
constexpr int64_t DemoStepMs = 2000;
// One flag for the demo conferences of the whole process. It is atomic because holdDemoConferences
// sets it without any thread check, while demoStep reads it from scheduled work.
std::atomic<bool> gDemoStepsHeld{false};
// Twelve steps of 2000 ms make a nominal cycle of 24 seconds; the real wait is whatever demoDelay
// returns.
constexpr int64_t DemoCycle = 12;

// Domains are compared in lower case. The cast to unsigned char matters because tolower is
// undefined for negative char values.
bool onDemoDomain(const std::shared_ptr<const Address> &address) {
	if (!address) return false;
	std::string domain = address->getDomain(), demo = KESTROVA_SERVICE_DOMAIN;
	for (auto *text : {&domain, &demo})
		for (auto &c : *text)
			c = char(std::tolower(static_cast<unsigned char>(c)));
	return domain == demo;
}

// Keeps the order of participants, then of their devices; demoStep relies on it to pick the first,
// second and last. The local participant, p.me, is not looked at.
std::vector<DeviceP> presentDevices(const Conference::Private &p) {
	std::vector<DeviceP> out;
	for (const auto &participant : p.participants)
		for (const auto &device : participant->priv()->devices)
			if (device->priv()->state == ParticipantDevice::State::Present) out.push_back(device);
	return out;
}

// Runs one step and schedules the next, so a conference has a single chain of timers. Only weak
// pointers travel along the chain: it ends by itself once the core or the conference is gone, or
// the conference is terminated or deleted.
void demoStep(const std::weak_ptr<Core> &weakCore, const std::weak_ptr<Conference> &weak, int64_t step) {
	auto core = weakCore.lock();
	auto conference = weak.lock();
	if (!core || !conference) return;
	auto *p = conference->priv();
	if (p->state == Conference::State::Terminated || p->state == Conference::State::Deleted) return;
	// Held: the same step is tried again later.
	if (gDemoStepsHeld) {
		// The step number is not advanced while held, so the cycle resumes where it stopped: held
		// at step 16, it goes on with phase 4.
		schedule(core, demoDelay(std::chrono::milliseconds(DemoStepMs)), [weakCore, weak, step]() { demoStep(weakCore, weak, step); });
		return;
	}
	// A snapshot holding shared pointers: the calls below run listeners and may drop a participant
	// without disturbing this list.
	const auto devices = presentDevices(*p);
	const int64_t phase = step % DemoCycle;
	if (!devices.empty()) {
		// Each speaks in turn.
		auto speaker = devices[size_t(step) % devices.size()];
		// The others fall silent before the new speaker starts, so listeners do not see two of
		// these devices speaking at once. With three devices, step 4 gives 4 % 3 = 1, the second
		// device.
		for (const auto &device : devices)
			if (device != speaker) setDeviceSpeaking(device, false);
		setDeviceSpeaking(speaker, true);
		// The first switches its camera on and off, the second mutes and unmutes.
		if (phase % 2 == 0) {
			auto first = devices.front();
			// The toggle reads the device's current direction rather than the phase, so it stays
			// right if something else changed the camera in between.
			const bool on = first->priv()->capability[1] != MediaDirection::SendRecv;
			setDeviceStream(first, StreamType::Video, on, on ? MediaDirection::SendRecv : MediaDirection::Inactive, true);
		}
		// Falls on phases 0, 3, 6 and 9. With exactly two devices, the second is also the last,
		// the one that leaves in phase 9.
		if (devices.size() > 1 && phase % 3 == 0) setDeviceMuted(devices[1], !devices[1]->priv()->muted);
		// The last shares its screen for a while, unless this side shares.
		auto last = devices.back();
		auto local = p->localDevice();
		const bool localShares = local && local->priv()->screenSharing;
		// Sharing lasts from phase 4 to phase 7, three steps. The stop is sent regardless, and has
		// no effect on a device that is not sharing.
		if (phase == 4 && !localShares) setDeviceScreenSharing(last, true);
		if (phase == 7) setDeviceScreenSharing(last, false);
		// Then leaves, and comes back.
		if (phase == 9 && devices.size() > 1) {
			// At least two devices are required, so that a device remains when the last one's
			// participant leaves.
			auto participant = last->priv()->participant.lock();
			if (participant) {
				// The address is read before the drop because the return builds a new participant
				// from it, one step later. The conference is captured weakly, so the pending
				// return does not keep it alive.
				auto address = participant->getAddress();
				p->dropParticipant(participant);
				schedule(core, demoDelay(std::chrono::milliseconds(DemoStepMs)), [weak, address]() {
					if (auto conference = weak.lock())
						conference->priv()->addParticipant(makeConferenceParticipant(conference, address, address));
				});
			}
		}
	}
	// Also reached when no device was present: an empty conference keeps stepping and picks up
	// whoever joins later.
	schedule(core, demoDelay(std::chrono::milliseconds(DemoStepMs)), [weakCore, weak, step]() { demoStep(weakCore, weak, step + 1); });
}
} // namespace

// Each call starts its own chain of steps, so it must be made once per conference. Conferences
// whose address is outside the service's domain are left still. Counting starts at step 1, so
// phase 0 first comes at step 12.
void animateDemoConference(const std::shared_ptr<Core> &core, const std::shared_ptr<Conference> &conference) {
	if (!core || !conference || !onDemoDomain(conference->priv()->address)) return;
	std::weak_ptr<Core> weakCore = core;
	std::weak_ptr<Conference> weak = conference;
	schedule(core, demoDelay(std::chrono::milliseconds(DemoStepMs)), [weakCore, weak]() { demoStep(weakCore, weak, 1); });
}

} // namespace detail

// Cancels no timer: while held, steps still fire and put themselves off, so releasing takes effect
// at the next one.
void holdDemoConferences(bool held) {
	detail::gDemoStepsHeld = held;
}

// Returns null when the address does not parse. The one address serves as both the participant's
// and its device's.
std::shared_ptr<Participant>
joinParticipant(const std::shared_ptr<Conference> &conference, const std::string &address, bool video) {
	conference->priv()->checkThread(__PRETTY_FUNCTION__);
	auto parsed = Address::parse(address);
	if (!parsed) return nullptr;
	auto participant = makeConferenceParticipant(conference, parsed, parsed);
	if (video)
		for (const auto &device : participant->priv()->devices) {
			// Written straight into the device before it is added, so listeners meet a participant
			// that already has video and get no separate stream change.
			device->priv()->available[1] = true;
			device->priv()->capability[1] = MediaDirection::SendRecv;
		}
	conference->priv()->addParticipant(participant);
	return participant;
}

// Notifies even when the state is the same as before, and tells the conference's listeners only,
// not the core's.
void setConferenceState(const std::shared_ptr<Conference> &conference, Conference::State state) {
	auto *p = conference->priv();
	p->checkThread(__PRETTY_FUNCTION__);
	p->state = state;
	p->notify([state](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onStateChanged(c, state); });
}

void setConferenceSubject(const std::shared_ptr<Conference> &conference, const std::string &subject) {
	auto *p = conference->priv();
	p->checkThread(__PRETTY_FUNCTION__);
	// The parameters are replaced by an edited clone, so anyone still holding the earlier object
	// keeps the earlier subject.
	auto params = p->params ? p->params->clone() : std::make_shared<ConferenceParams>();
	params->setSubject(subject);
	p->params = params;
	p->notify([subject](ConferenceListener &l, const std::shared_ptr<Conference> &c) { l.onSubjectChanged(c, subject); });
}

// Does not check whether the device already was the active speaker; setDeviceSpeaking checks that
// before calling.
void setActiveSpeaker(const std::shared_ptr<Conference> &conference, const DeviceP &device) {
	auto *p = conference->priv();
	p->checkThread(__PRETTY_FUNCTION__);
	p->activeSpeaker = device;
	p->notify([device](ConferenceListener &l, const std::shared_ptr<Conference> &c) {
		l.onActiveSpeakerParticipantDevice(c, device);
	});
}

void setDeviceState(const DeviceP &device, ParticipantDevice::State state) {
	device->priv()->checkThread(__PRETTY_FUNCTION__);
	device->priv()->setState(state);
}

void setDeviceSpeaking(const DeviceP &device, bool speaking) {
	auto *d = device->priv();
	d->checkThread(__PRETTY_FUNCTION__);
	// demoStep silences every other device at each step, and this return keeps those repeated
	// calls from reaching listeners.
	if (d->speaking == speaking) return;
	d->speaking = speaking;
	d->notify([speaking](ParticipantDeviceListener &l, const DeviceP &dev) { l.onIsSpeakingChanged(dev, speaking); });
	conferenceCallback(device, [speaking](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
		l.onParticipantDeviceIsSpeakingChanged(c, dev, speaking);
	});
	auto conference = d->conference.lock();
	// Only starting to speak can move the active speaker. Falling silent leaves the last one in
	// place until another device speaks, and the local device is never chosen here.
	if (speaking && conference && conference->priv()->localDevice() != device &&
	    conference->priv()->activeSpeaker != device)
		setActiveSpeaker(conference, device);
}

void setDeviceMuted(const DeviceP &device, bool muted) {
	auto *d = device->priv();
	d->checkThread(__PRETTY_FUNCTION__);
	if (d->muted == muted) return;
	d->muted = muted;
	d->notify([muted](ParticipantDeviceListener &l, const DeviceP &dev) { l.onIsMuted(dev, muted); });
	conferenceCallback(device, [muted](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
		l.onParticipantDeviceIsMuted(c, dev, muted);
	});
}

void setDeviceScreenSharing(const DeviceP &device, bool sharing) {
	auto *d = device->priv();
	d->checkThread(__PRETTY_FUNCTION__);
	if (d->screenSharing == sharing) return;
	d->screenSharing = sharing;
	// Marked before the notices go out, so a listener reacting to them finds the mark already set.
	kestrova::detail::markScreen(device.get(), sharing);
	d->notify([sharing](ParticipantDeviceListener &l, const DeviceP &dev) { l.onScreenSharingChanged(dev, sharing); });
	conferenceCallback(device, [sharing](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
		l.onParticipantDeviceScreenSharingChanged(c, dev, sharing);
	});
}

// With reported false, both values are written silently. With reported true, each is compared with
// the old one and only a real change is told, first to the device's listeners, then to the
// conference's.
void setDeviceStream(const DeviceP &device, StreamType type, bool available, MediaDirection capability, bool reported) {
	auto *d = device->priv();
	d->checkThread(__PRETTY_FUNCTION__);
	// Unknown has to stop here, as index() would map it to slot 0.
	if (type == StreamType::Unknown) return;
	const size_t i = index(type);
	// The mark needs a stream that is available and sends: RecvOnly clears it even when available
	// is true. It is updated whether or not the change is reported.
	if (type == StreamType::Video)
		kestrova::detail::markVideo(device.get(), available && (capability == MediaDirection::SendRecv ||
		                                                         capability == MediaDirection::SendOnly));
	if (!reported) {
		d->capability[i] = capability;
		d->available[i] = available;
		return;
	}
	// Capability goes before availability, so during the capability notices available[i] still
	// holds its old value.
	if (d->capability[i] != capability) {
		d->capability[i] = capability;
		d->notify([capability, type](ParticipantDeviceListener &l, const DeviceP &dev) {
			l.onStreamCapabilityChanged(dev, capability, type);
		});
		conferenceCallback(device, [](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
			l.onParticipantDeviceMediaCapabilityChanged(c, dev);
		});
	}
	if (d->available[i] != available) {
		d->available[i] = available;
		d->notify([available, type](ParticipantDeviceListener &l, const DeviceP &dev) {
			l.onStreamAvailabilityChanged(dev, available, type);
		});
		conferenceCallback(device, [](ConferenceListener &l, const std::shared_ptr<Conference> &c, const DeviceP &dev) {
			l.onParticipantDeviceMediaAvailabilityChanged(c, dev);
		});
	}
}

// The result says whether the party was found, not whether anything changed: a status already held
// gives true without a notice.
bool setConferenceAdmin(const std::shared_ptr<Conference> &conference, const std::string &address, bool admin) {
	auto *p = conference->priv();
	p->checkThread(__PRETTY_FUNCTION__);
	auto wanted = Address::parse(address);
	if (!wanted) return false;
	std::shared_ptr<Participant> found;
	if (p->me && p->me->getAddress() && p->me->getAddress()->weakEqual(wanted)) found = p->me;
	// The local participant takes precedence, then the first match in the list; !found keeps later
	// matches from replacing it.
	for (const auto &participant : p->participants)
		if (!found && participant->getAddress() && participant->getAddress()->weakEqual(wanted)) found = participant;
	if (!found) return false;
	if (found->priv()->admin == admin) return true;
	found->priv()->admin = admin;
	p->notify([found](ConferenceListener &l, const std::shared_ptr<Conference> &c) {
		l.onParticipantAdminStatusChanged(c, found);
	});
	return true;
}

std::vector<std::string> conferenceRequests(const std::shared_ptr<Conference> &conference) {
	conference->priv()->checkThread(__PRETTY_FUNCTION__);
	return conference->priv()->requests;
}

size_t conferenceListenerCount(const std::shared_ptr<Conference> &conference) {
	conference->priv()->checkThread(__PRETTY_FUNCTION__);
	return conference->priv()->listeners.size();
}

size_t deviceListenerCount(const DeviceP &device) {
	device->priv()->checkThread(__PRETTY_FUNCTION__);
	return device->priv()->listeners.size();
}

} // namespace kestrova::sim
