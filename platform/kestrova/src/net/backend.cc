// The network back end: registrars of the domains the simulated service does not serve, reached over libre on
// a thread of its own. This side lives on the core's thread: it hands each account's setup to the loop thread
// and applies what comes back from iterate.
#include <atomic>
#include <deque>
#include <mutex>
#include <type_traits>

#include "../backend.hh"
#include "../private.hh"
#include "call_control.hh"
#include "calls.hh"
#include "contact_presence.hh"
#include "conversations.hh"
#include "kestrova/message_waiting_indication.hh"
#include "loop.hh"
#include "registration.hh"
#include "services.hh"

namespace kestrova::detail {
namespace {

// Quit waits this long at most for the registrars to forget this device.
constexpr std::chrono::milliseconds UnregisterBound{3000};

// The loop thread's callbacks fill the queues and iterate empties them on the core's thread.
// Whoever changes a queue sets or clears pending while still holding the mutex, so the flag cannot
// be cleared over an item that came in after the swap.
struct Inbox {
	std::mutex mutex;
	std::deque<net::Report> reports; // under mutex
	std::deque<net::CallEvent> calls; // under mutex
	// Read without the mutex by hasWork, so that asking costs no lock. Relaxed order is enough, as
	// the queued data itself is passed on under the mutex.
	std::atomic<bool> pending{false};
};

// What the messages and presence bring back.
struct EventInbox {
	std::mutex mutex;
	std::deque<net::Event> events; // under mutex
	std::atomic<bool> pending{false};
};

std::string routeText(const Address &route) {
	// Loose routing: the request keeps its own address and passes by the proxy.
	auto copy = route.clone();
	if (!copy->hasUriParam("lr")) copy->setUriParam("lr", "");
	return copy->asStringUriOnly();
}

bool hasControl(const std::string &text) {
	// Goes through unsigned char because plain char may be signed: the UTF-8 byte 0xC3 would then
	// read as -61 and count as a control character. A tab, CR or LF is below 0x20 and does count.
	return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Lives on the core's thread. Work for the loop thread goes out through mLoop->post with copies or
// shared pointers, never with a reference to an entry; results come back through the two inboxes
// and are applied in iterate. The private base gives mConversations and mPresence the accounts and
// a way to post, without showing that to the core.
class NetworkBackend final : public Backend, private net::NetworkAccounts {
public:
	explicit NetworkBackend(Core::Private &core)
	    : mCore(core), mInbox(std::make_shared<Inbox>()), mEvents(std::make_shared<EventInbox>()),
	      mConversations(core, *this), mPresence(core, *this) {
	}

	~NetworkBackend() override {
		shutDown();
	}

	bool serves(const std::string &) const override {
		return true;
	}

	// Can run again for an account already known: its entry and id stay, the generation goes up
	// and the new setup replaces the old. When the loop cannot start, the account fails at once
	// with an IOError, before any entry is made.
	void registerAccount(const std::shared_ptr<Account> &account) override {
		if (!startLoop()) {
			account->priv()->error = Reason::IOError;
			account->priv()->setState(account, RegistrationState::Failed, "The SIP stack could not start");
			return;
		}
		Entry &entry = entryOf(account);
		entry.setup = setupOf(*account);
		// Raised for each setup handed over, so that a report still on its way for the earlier one
		// no longer matches in apply: after a second registration, only reports of generation 2
		// count.
		const uint64_t id = entry.id, generation = ++entry.generation;
		sdkLog(LogLevel::Message, "Registering " + entry.setup.aor + " at " + logSafeAddress(entry.setup.registrar));
		mLoop->post([registrations = mRegistrations, id, generation, setup = entry.setup] {
			registrations->registerAccount(id, generation, setup);
		});
		mPresence.accountsChanged();
		mPresence.publishFor(*account);
		followVoicemail(*account, id);
	}

	void accountRemoved(const std::shared_ptr<Account> &account) override {
		unregister(account);
		// As the simulated registrar answers: the device forgotten (Cleared, None once released), from the next
		// iterate, then the core's listeners hear of the removal.
		auto *core = &mCore;
		// The account is captured strongly, so it lasts until its final state and the removal are
		// told. An account at Ok goes to Cleared, one already Cleared goes to None, and one at
		// None stays as it is.
		mCore.post([core, account] {
			auto *p = account->priv();
			if (p->state == RegistrationState::Cleared)
				p->setState(account, RegistrationState::None, "Account released");
			else if (p->state != RegistrationState::None)
				p->setState(account, RegistrationState::Cleared, "Unregistration done");
			core->notify(
			    [account](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAccountRemoved(c, account); });
		});
	}

	void registrationDisabled(const std::shared_ptr<Account> &account) override {
		unregister(account);
		std::weak_ptr<Account> weak = account;
		// Held weakly and checked again when it runs: by then the account may be gone, or
		// registration enabled once more, and Cleared would contradict the settings.
		mCore.post([weak] {
			if (auto target = weak.lock(); target && !target->getParams()->registerEnabled())
				target->priv()->setState(target, RegistrationState::Cleared, "Unregistration done");
		});
	}

	void paramsChanged(const std::shared_ptr<Account> &account) override {
		auto it = find(account);
		if (it == mEntries.end()) return;
		const net::AccountSetup next = setupOf(*account);
		// Registers again when the binding or the requested lifetime differs; other changes leave
		// the registration alone. Presence and voicemail are looked at either way, since their
		// settings may be what changed.
		if (!next.sameBinding(it->setup) || next.expires != it->setup.expires) account->refreshRegister();
		mPresence.publishFor(*account);
		followVoicemail(*account, it->id);
	}

	void forget(const std::shared_ptr<Account> &account) override {
		unregister(account);
	}

	bool hasWork() const override {
		return mInbox->pending.load(std::memory_order_relaxed) || mEvents->pending.load(std::memory_order_relaxed);
	}

	void iterate() override {
		std::deque<net::Report> reports;
		std::deque<net::CallEvent> calls;
		{
			// The queues are swapped out under the lock and handled after it is released, so the
			// loop thread is not held up by listeners, and a handler that leads back into this
			// object does not meet a held mutex.
			std::lock_guard lock(mInbox->mutex);
			reports.swap(mInbox->reports);
			calls.swap(mInbox->calls);
			mInbox->pending.store(false, std::memory_order_relaxed);
		}
		for (auto &report : reports)
			apply(report);
		auto accountOf = [this](uint64_t id) -> std::shared_ptr<Account> {
			auto it = std::find_if(mEntries.begin(), mEntries.end(), [id](const Entry &e) { return e.id == id; });
			return it == mEntries.end() ? nullptr : it->account.lock();
		};
		for (auto &event : calls)
			if (mCoreCalls) mCoreCalls->apply(event, accountOf);
		std::deque<net::Event> events;
		{
			std::lock_guard lock(mEvents->mutex);
			events.swap(mEvents->events);
			mEvents->pending.store(false, std::memory_order_relaxed);
		}
		for (const auto &event : events)
			std::visit(
			    [this](const auto &e) {
				    using Type = std::decay_t<decltype(e)>;
				    // Presence and voicemail are picked out by type. Other alternatives of
				    // net::Event fall to mConversations.apply, so a new one needs an overload
				    // there or a branch here.
				    if constexpr (std::is_same_v<Type, net::PresenceArrived>) mPresence.apply(e);
				    else if constexpr (std::is_same_v<Type, net::VoicemailArrived>) tellVoicemail(e);
				    else mConversations.apply(e);
			    },
			    event);
	}

	void placeCall(const std::shared_ptr<Call> &call, const std::shared_ptr<Account> &account) override {
		if (!startLoop()) {
			mCore.post([call] {
				if (call->priv()->alive())
					if (auto core = call->getCore()) core->priv()->finishCall(call, Call::Status::Aborted, Reason::IOError);
			});
			return;
		}
		auto it = find(account);
		// An account without an entry is passed as id 0, which no entry has, since mNextId starts
		// at 1.
		mCoreCalls->place(call, account, it == mEntries.end() ? 0 : it->id);
	}

	void stop() override {
		shutDown();
	}

	bool carriesChat() const override {
		return true;
	}
	void sendMessage(const std::shared_ptr<ChatRoom> &room, const std::shared_ptr<ChatMessage> &message) override {
		mConversations.send(room, message);
	}
	void compose(const std::shared_ptr<ChatRoom> &room) override {
		mConversations.compose(room);
	}
	void messagesRead(const std::shared_ptr<ChatRoom> &room,
	                  const std::vector<std::shared_ptr<ChatMessage>> &messages) override {
		mConversations.read(room, messages);
	}
	void followPresence(const std::shared_ptr<Friend> &contact,
	                    const std::shared_ptr<const Address> &address) override {
		mPresence.follow(contact, address);
	}
	void unfollowPresence(const std::shared_ptr<Friend> &contact) override {
		mPresence.unfollow(contact);
	}
	void presenceChanged() override {
		mPresence.publishAll();
	}

private:
	// What the chat and presence sides use of this back end.
	std::optional<uint64_t> idOf(const Account &account) const override {
		for (const auto &entry : mEntries)
			if (entry.account.lock().get() == &account) return entry.id;
		return std::nullopt;
	}
	std::shared_ptr<Account> accountOf(uint64_t id) const override {
		for (const auto &entry : mEntries)
			if (entry.id == id) return entry.account.lock();
		return nullptr;
	}
	std::vector<std::shared_ptr<Account>> accounts() const override {
		std::vector<std::shared_ptr<Account>> out;
		for (const auto &entry : mEntries)
			if (auto account = entry.account.lock()) out.push_back(std::move(account));
		return out;
	}
	void post(std::function<void(net::Services &)> work) override {
		// Work is dropped while there is no loop, as before the first registration or call. The
		// lambda shares ownership of the services, so work still queued keeps them in being after
		// shutDown lets go of them.
		if (mLoop && mServices) mLoop->post([services = mServices, work = std::move(work)] { work(*services); });
	}

	struct Entry {
		std::weak_ptr<Account> account;
		uint64_t id = 0;
		uint64_t generation = 0; // of the last setup handed over: reports of earlier ones are dropped
		net::AccountSetup setup;
	};

	std::vector<Entry>::iterator find(const std::shared_ptr<Account> &account) {
		return std::find_if(mEntries.begin(), mEntries.end(),
		                    [&account](const Entry &e) { return e.account.lock() == account; });
	}

	Entry &entryOf(const std::shared_ptr<Account> &account) {
		auto it = find(account);
		if (it != mEntries.end()) return *it;
		// Ids are counted up and not used again, so a late report for a removed account cannot
		// reach one added after it.
		mEntries.push_back({account, mNextId++, 0, {}});
		return mEntries.back();
	}

	// The voicemail server the account's settings name is followed (none: not).
	void followVoicemail(const Account &account, uint64_t id) {
		auto server = account.getParams()->getMwiServerAddress();
		std::string uri = server ? server->asStringUriOnly() : std::string();
		// An address with a control character counts as none, so any earlier watch is forgotten.
		// The expiry below is held between 60 and 86400 seconds: 30 becomes 60.
		if (hasControl(uri)) uri.clear();
		post([id, uri,
		      expires = uint32_t(std::clamp(account.getParams()->getExpires(), 60, 86400))](net::Services &services) {
			if (uri.empty()) services.voicemail.forget(id);
			else services.voicemail.watch(id, uri, expires);
		});
	}

	// What the voicemail server says reaches the account's listeners, as the demo service tells it.
	void tellVoicemail(const net::VoicemailArrived &arrived) {
		auto account = accountOf(arrived.account);
		if (!account) return;
		std::list<std::shared_ptr<const MessageWaitingIndicationSummary>> summaries;
		for (const auto &c : arrived.summary.counts)
			summaries.push_back(
			    std::make_shared<MessageWaitingIndicationSummary>(c.newCount, c.newUrgent, c.oldCount, c.oldUrgent));
		auto mwi = std::make_shared<const MessageWaitingIndication>(arrived.summary.waiting, std::move(summaries));
		// A copy, so that a listener may add or remove listeners while the loop runs.
		auto listeners = account->priv()->listeners;
		for (const auto &listener : listeners)
			listener->onMessageWaitingIndicationChanged(account, mwi);
	}

	void unregister(const std::shared_ptr<Account> &account) {
		auto it = find(account);
		if (it == mEntries.end()) return;
		// The id is copied first, since erase invalidates the iterator. With the entry gone, apply
		// drops whatever the loop still reports about this account, which is why accountRemoved
		// and registrationDisabled set the state themselves.
		const uint64_t id = it->id;
		post([id](net::Services &services) { services.voicemail.forget(id); });
		mEntries.erase(it);
		if (mLoop) mLoop->post([registrations = mRegistrations, id] { registrations->unregister(id); });
		mPresence.accountsChanged();
	}

	net::AccountSetup setupOf(const Account &account) const {
		net::AccountSetup setup;
		auto params = account.getParams();
		auto identity = params->getIdentityAddress()->clone();
		// Display name and user are read before the clone is reduced to the bare address of
		// record. The account's own identity is not touched.
		setup.displayName = identity->getDisplayName();
		setup.user = identity->getUsername();
		identity->clean();
		identity->setDisplayName("");
		setup.aor = identity->asStringUriOnly();
		// Without a server address the identity's domain is the registrar: an identity at
		// example.org registers at sip:example.org.
		if (auto server = params->getServerAddress()) setup.registrar = server->asStringUriOnly();
		else setup.registrar = "sip:" + identity->getDomain();
		for (const auto &route : params->getRoutesAddresses())
			setup.routes.push_back(routeText(*route));
		// Held to 1 at least, because an expiry of 0 in a REGISTER asks for the binding to be
		// removed: 0 becomes 1, and 100000 becomes 86400.
		setup.expires = uint32_t(std::clamp(params->getExpires(), 1, 86400));
		// Written into the Contact header as they stand: a line break would start a header of its own.
		if (!hasControl(params->getContactParameters())) setup.contactParameters = params->getContactParameters();
		// A separate user id, when there is one, is the name to authenticate with, and a missing
		// realm falls back on the domain.
		if (auto info = account.findAuthInfo()) {
			setup.credentials.username = info->getUserid().empty() ? info->getUsername() : info->getUserid();
			setup.credentials.password = info->getPassword();
			setup.credentials.ha1 = info->getHa1();
			setup.credentials.ha1Algorithm = info->getAlgorithm();
			setup.credentials.ha1Realm = info->getRealm().empty() ? info->getDomain() : info->getRealm();
		}
		const Config &config = *mCore.config;
		setup.rootCa = config.getString("security", "root_ca", "");
		setup.userAgent = mCore.userAgentName.empty() ? "Kestrova" : mCore.userAgentName + "/" + mCore.userAgentVersion;
		setup.keepAliveMs = uint32_t(std::clamp(config.getInt("sip", "keepalive_period", 30000), 0, 3600000));
		setup.trace = config.getBool("sip", "trace_messages", false);
		for (const auto &server : config.getStringList("net", "dns_servers", {}))
			setup.dnsServers.push_back(server);
		return setup;
	}

	void apply(const net::Report &report) {
		auto it =
		    std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry &e) { return e.id == report.account; });
		if (it == mEntries.end() || it->generation != report.generation) return;
		auto account = it->account.lock();
		if (!account) return;
		auto *p = account->priv();
		// A retry that fails otherwise than the one before (no answer, then the server's refusal): the same state,
		// told again for its new reason.
		const bool newFailure = report.state == RegistrationState::Failed && p->state == RegistrationState::Failed &&
		                        (!p->errorInfo || p->errorInfo->getPhrase() != report.message);
		// The error details may change from here on, since newFailure above has already compared
		// the old ones with the report. They are changed before setState, so a listener told of
		// the failure can read them; an Ok clears them and other states leave them.
		p->error = report.reason;
		if (report.state == RegistrationState::Failed) {
			auto info = std::make_shared<ErrorInfo>();
			info->set(report.protocol, report.reason, report.code, report.message, "");
			p->errorInfo = info;
		} else if (report.state == RegistrationState::Ok) {
			p->errorInfo = nullptr;
		}
		if (report.state == RegistrationState::Failed && report.reason == Reason::Forbidden) {
			// The registrar refused the credentials: the core asks for those of this identity.
			auto identity = p->params->getIdentityAddress();
			auto request = std::make_shared<AuthInfo>();
			request->setUsername(identity->getUsername());
			request->setDomain(identity->getDomain());
			request->setRealm(report.realm.empty() ? identity->getDomain() : report.realm);
			mCore.notify([request](CoreListener &l, const std::shared_ptr<Core> &core) {
				l.onAuthenticationRequested(core, request, AuthMethod::HttpDigest);
			});
		}
		p->setState(account, report.state, report.message, Address::parse(report.contact), newFailure);
	}

	// Called before each registration or call: a running loop returns at once, and after a failed
	// start the objects already made are used again. Calls are made before registrations because
	// setStackListener needs them, and registrations before services because Services is built on
	// them.
	bool startLoop() {
		if (mLoop && mLoop->running()) return true;
		if (!mLoop) mLoop = std::make_unique<net::Loop>();
		if (!mCalls) {
			// Held weakly by the callback: an event that comes after this back end is gone finds
			// no inbox and is dropped.
			std::weak_ptr<Inbox> inbox = mInbox;
			mCalls = std::make_shared<net::Calls>([inbox](net::CallEvent event) {
				auto target = inbox.lock();
				if (!target) return;
				std::lock_guard lock(target->mutex);
				target->calls.push_back(std::move(event));
				target->pending.store(true, std::memory_order_relaxed);
			});
			mCoreCalls = std::make_unique<net::CoreCalls>(mCore, [this](std::function<void(net::Calls &)> fn) {
				if (mLoop) mLoop->post([calls = mCalls, fn = std::move(fn)] { fn(*calls); });
			});
		}
		if (!mRegistrations) {
			std::weak_ptr<Inbox> inbox = mInbox;
			mRegistrations = std::make_shared<net::Registrations>([inbox](net::Report report) {
				auto target = inbox.lock();
				if (!target) return;
				std::lock_guard lock(target->mutex);
				target->reports.push_back(std::move(report));
				target->pending.store(true, std::memory_order_relaxed);
			});
			std::weak_ptr<EventInbox> events = mEvents;
			mServices = std::make_shared<net::Services>(*mRegistrations, [events](net::Event event) {
				auto target = events.lock();
				if (!target) return;
				std::lock_guard lock(target->mutex);
				target->events.push_back(std::move(event));
				target->pending.store(true, std::memory_order_relaxed);
			});
			mRegistrations->setObserver(mServices.get());
			// Made here, before the loop uses either: the calls hear of each account's stack.
			mRegistrations->setStackListener(mCalls.get());
		}
		return mLoop->start();
	}

	// The registrars forget this device (a bounded wait), then the loop thread ends.
	void shutDown() {
		mEntries.clear();
		if (!mLoop) return;
		auto registrations = mRegistrations;
		auto services = mServices;
		auto calls = mCalls;
		// The calls end first (their BYEs go out), then the registrars forget this device.
		mLoop->stop(
		    [registrations, calls](std::function<void()> done) {
			    calls->clear();
			    registrations->closeAll(std::move(done));
		    },
		    UnregisterBound,
		    [registrations, services, calls] {
			    if (services) services->clear();
			    calls->clear();
			    // Detached before the registrations are cleared, so that their going is not
			    // reported to services already cleared.
			    registrations->setObserver(nullptr);
			    registrations->clear();
		    });
		mLoop.reset();
		mRegistrations.reset();
		mServices.reset();
		// Controls that calls still hold point at this object; once it is destroyed their alive
		// check fails and they post nothing more.
		mCoreCalls.reset();
		mCalls.reset();
	}

	Core::Private &mCore;
	std::shared_ptr<Inbox> mInbox;
	std::shared_ptr<EventInbox> mEvents;
	std::unique_ptr<net::Loop> mLoop;
	// Made here, used on the loop thread only, through what is posted there.
	std::shared_ptr<net::Registrations> mRegistrations;
	std::shared_ptr<net::Services> mServices;
	net::Conversations mConversations;
	net::ContactPresence mPresence;
	std::shared_ptr<net::Calls> mCalls;
	std::unique_ptr<net::CoreCalls> mCoreCalls; // the core's side of the calls
	std::vector<Entry> mEntries;
	uint64_t mNextId = 1;
};

} // namespace

std::unique_ptr<Backend> makeNetworkBackend(Core::Private &core) {
	return std::make_unique<NetworkBackend>(core);
}

} // namespace kestrova::detail
