#include "kestrova/core.hh"

#include <algorithm>

#include "carddav.hh"
#include "chat_store.hh"
#include "private.hh"
#include "ringer.hh"

namespace kestrova {

// Bounds one iterate: callbacks queued by callbacks wait for the next round beyond this.
static constexpr size_t MaxDeliveriesPerIterate = 10000;

void Core::Private::notify(std::function<void(CoreListener &, const std::shared_ptr<Core> &)> callback) {
	post([this, callback = std::move(callback)]() {
		auto core = self.lock();
		if (!core) return;
		auto snapshot = listeners;
		for (const auto &listener : snapshot)
			callback(*listener, core);
	});
}

void Core::Private::setState(GlobalState newState, const std::string &message) {
	state = newState;
	notify([newState, message](CoreListener &l, const std::shared_ptr<Core> &c) {
		l.onGlobalStateChanged(c, newState, message);
	});
}

void Core::Private::runDueTimers(int64_t now) {
	while (true) {
		auto it = std::min_element(timers.begin(), timers.end(), [](const Timer &a, const Timer &b) {
			return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
		});
		nextTimerDueMs = it == timers.end() ? INT64_MAX : it->dueMs;
		if (it == timers.end() || it->dueMs > now) return;
		auto fn = std::move(it->fn);
		timers.erase(it);
		fn();
	}
}

Core::Core(std::unique_ptr<Private> p) : d(std::move(p)) {
}

Core::~Core() {
	d->stopPreviewSource(this);
	d->abortTransfers();
	if (d->ringer) d->ringer->stop();
	detail::stopCardDavSyncs(d->carddav);
	if (d->sfFactory && d->sfFactoryDestroy) d->sfFactoryDestroy(d->sfFactory);
	if (d->config) {
		d->config->d->affinity = nullptr; // The configuration may outlive the core, on any thread.
		d->config->sync();
	}
}

int Core::start() {
	if (d->state == GlobalState::Ready) d->affinity.bindToCurrentThread(); // The starting thread owns the core.
	KESTROVA_CHECK_THREAD(d->affinity);
	if (d->state == GlobalState::On) return 0;
	d->setState(GlobalState::Startup, "Starting up");
	d->fetchProvisioning();
	d->loadAccounts();
	d->loadLdapDirectories();
	// The accounts read back register again, from the first iterate.
	for (const auto &account : d->accounts)
		account->priv()->scheduleRegister(account);
	d->chats(); // the stored chat rooms come back
	detail::bindOldCardDavCredentials(*this);
	d->scheduleEphemeralExpiries();
	reloadSoundDevices();
	reloadVideoDevices();
	d->setState(GlobalState::On, "Ready");
	detail::sdkLog(LogLevel::Message, "Core started");
	return 0;
}

void Core::stop() {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (d->state == GlobalState::Off) return;
	d->queue.clear();
	d->clearTimers();
	d->abortTransfers();
	d->stopPreviewSource(this);
	detail::stopCardDavSyncs(d->carddav);
	// The network's registrars forget this device before the core is off (a bounded wait).
	if (d->network) d->network->stop();
	auto core = shared_from_this();
	auto snapshot = d->listeners;
	d->state = GlobalState::Shutdown;
	for (const auto &l : snapshot)
		l->onGlobalStateChanged(core, GlobalState::Shutdown, "Shutdown");
	d->state = GlobalState::Off;
	for (const auto &l : snapshot)
		l->onGlobalStateChanged(core, GlobalState::Off, "Off");
	d->config->sync();
	// A clean stop leaves the history database whole in its one file.
	if (d->chatStore) d->chatStore->close();
	detail::sdkLog(LogLevel::Message, "Core stopped");
}

void Core::iterate() {
	KESTROVA_CHECK_THREAD(d->affinity);
	++d->iterations;
	// Nearly every iteration of an idle program has nothing to do: what each step would do is known from a few
	// fields, checked before anything costlier.
	const int64_t now = detail::clockMs();
	const bool timersDue = d->nextTimerDueMs <= now;
	const bool soundDevicesMoved = detail::machineSoundSystem().generation() != d->soundDevicesGeneration;
	if (!timersDue && !d->players && d->ldapRequests.empty() && !d->carddav && d->queue.empty() &&
	    !d->config->d->iterateHasWork() && !d->networkHasWork() && !soundDevicesMoved)
		return;
	auto keepAlive = shared_from_this(); // A listener may drop the last outside reference.
	if (timersDue) d->runDueTimers(now);
	detail::runPlayers(*d);
	if (!d->ldapRequests.empty()) detail::serviceLdapRequests(*d);
	detail::deliverCardDavResults(d->carddav);
	if (d->networkHasWork()) d->network->iterate();
	if (soundDevicesMoved) d->followSoundDevices();
	for (size_t delivered = 0; !d->queue.empty() && delivered < MaxDeliveriesPerIterate; ++delivered) {
		auto fn = std::move(d->queue.front());
		d->queue.pop_front();
		fn();
	}
	d->config->d->syncFromIterate(detail::clockMs());
	if (std::string failure = d->config->d->takeUnreportedError(); !failure.empty()) {
		const std::string path = d->config->getPath();
		d->notify([path, failure](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onConfigurationWriteFailed(c, path, failure);
		});
	}
}

GlobalState Core::getGlobalState() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->state;
}

std::shared_ptr<Config> Core::getConfig() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->config;
}

void Core::addListener(const std::shared_ptr<CoreListener> &listener) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!listener) return;
	if (std::find(d->listeners.begin(), d->listeners.end(), listener) == d->listeners.end())
		d->listeners.push_back(listener);
}

void Core::removeListener(const std::shared_ptr<CoreListener> &listener) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->listeners.erase(std::remove(d->listeners.begin(), d->listeners.end(), listener), d->listeners.end());
}

} // namespace kestrova
