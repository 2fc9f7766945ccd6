#include "presence.hh"

#include <algorithm>
#include <cerrno>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

// A passing failure waits 30 s, then twice as long each time, up to 10 minutes.
constexpr uint64_t FirstRetryMs = 30000;
constexpr uint64_t LastRetryMs = 600000;
// A subscription the server ended for a passing cause (it timed out, moved) is made again after this.
constexpr uint64_t RenewMs = 1000;
constexpr uint32_t MaxExpires = 86400;

uint64_t backoff(uint32_t failures) {
	return std::min(FirstRetryMs << std::min(failures, 5u), LastRetryMs);
}

// Renewed ahead of its end: a tenth of the time (5 s at least), never more than half of it.
uint64_t refreshDelayMs(uint32_t granted) {
	const uint32_t margin = std::min(std::max(granted / 10, 5u), granted / 2);
	return uint64_t(granted - margin) * 1000 + (granted - margin == 0 ? 500 : 0);
}

uint32_t grantedExpiry(const struct sip_msg *msg, uint32_t asked) {
	if (!msg->expires.p || msg->expires.l == 0 || msg->expires.l > 9) return asked;
	for (size_t i = 0; i < msg->expires.l; ++i)
		if (msg->expires.p[i] < '0' || msg->expires.p[i] > '9') return asked;
	return std::min(uint32_t(pl_u32(&msg->expires)), MaxExpires);
}

// The address of the answer's Contact: where the dialog's next requests go.
std::string contactOf(const struct sip_msg *msg) {
	const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_CONTACT);
	struct sip_addr address;
	if (!header || sip_addr_decode(&address, &header->val) != 0) return {};
	return plText(address.auri);
}

} // namespace

struct Presence::Subscription {
	Presence *owner = nullptr;
	uint64_t account = 0, contact = 0;
	std::string uri;
	uint32_t expires = 600;
	struct sip_dialog *dialog = nullptr;
	bool established = false;
	std::string target; // the request URI of the dialog's next request
	uint32_t cseq = 0;
	std::unique_ptr<Exchange> exchange;
	struct tmr timer; // the refresh, or the next try
	uint32_t failures = 0;
	bool waiting = true;  // for its account's registration
	bool refused = false; // the server refused it for good: no more tries

	Subscription() {
		tmr_init(&timer);
	}
	~Subscription() {
		tmr_cancel(&timer);
		exchange.reset();
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
	}
	void forgetDialog() {
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
		established = false;
	}
};

struct Presence::Publication {
	Presence *owner = nullptr;
	uint64_t account = 0;
	std::optional<PresenceDocument> document;  // what should be published
	std::optional<PresenceDocument> published; // what the server holds
	std::optional<PresenceDocument> sending;
	uint32_t expires = 600;
	std::string etag;
	std::unique_ptr<Exchange> exchange;
	struct tmr timer;
	uint32_t failures = 0;
	bool again = false; // a change came while a PUBLISH was on its way
	bool stale = true;  // its refresh stopped with the registration: done again once registered

	Publication() {
		tmr_init(&timer);
	}
	~Publication() {
		tmr_cancel(&timer);
	}
};

Presence::Presence(Registrations &agents, std::function<void(Event)> sink)
    : mAgents(agents), mSink(std::move(sink)), mSweep(std::make_unique<struct tmr>()) {
}

// Emptied on the loop thread (clear) before it goes.
Presence::~Presence() = default;

void Presence::clear() {
	if (mSweep) tmr_cancel(mSweep.get());
	mSubscriptions.clear();
	mEnding.clear();
	mPublications.clear();
	mWithdrawing.clear();
	mGone.clear();
}

Presence::Subscription *Presence::find(uint64_t account, uint64_t contact) {
	for (const auto &subscription : mSubscriptions)
		if (subscription->account == account && subscription->contact == contact) return subscription.get();
	return nullptr;
}

Presence::Publication *Presence::publicationOf(uint64_t account) {
	for (const auto &publication : mPublications)
		if (publication->account == account) return publication.get();
	return nullptr;
}

void Presence::retireExchange(std::unique_ptr<Exchange> exchange) {
	if (!exchange) return;
	// It is still answering: it goes once that is over.
	mGone.push_back(std::move(exchange));
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Presence *>(arg)->mGone.clear(); }, this);
}

void Presence::follow(uint64_t account, uint64_t contact, const std::string &uri, uint32_t expires) {
	if (auto *known = find(account, contact)) {
		if (known->uri == uri) return;
		unfollow(account, contact);
	}
	auto subscription = std::make_unique<Subscription>();
	subscription->owner = this;
	subscription->account = account;
	subscription->contact = contact;
	subscription->uri = uri;
	subscription->expires = std::clamp<uint32_t>(expires, 1, MaxExpires);
	Subscription &made = *subscription;
	mSubscriptions.push_back(std::move(subscription));
	subscribe(made);
}

void Presence::unfollow(uint64_t account, uint64_t contact) {
	auto it = std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
	                       [&](const auto &s) { return s->account == account && s->contact == contact; });
	if (it == mSubscriptions.end()) return;
	auto subscription = std::move(*it);
	mSubscriptions.erase(it);
	end(std::move(subscription));
}

// A subscription with a dialog ends with an expiry of 0; its NOTIFYs meanwhile are answered and not heard.
void Presence::end(std::unique_ptr<Subscription> subscription) {
	tmr_cancel(&subscription->timer);
	subscription->exchange.reset();
	auto link = mAgents.link(subscription->account);
	if (!subscription->established || !link) return;
	Subscription *raw = subscription.get();
	raw->exchange = std::make_unique<Exchange>(
	    *link, raw->dialog, raw->cseq,
	    Exchange::Request{"SUBSCRIBE", raw->target, "Event: presence\r\nExpires: 0\r\n", "", "", true},
	    [this, raw](int, const struct sip_msg *) {
		    auto it = std::find_if(mEnding.begin(), mEnding.end(), [raw](const auto &s) { return s.get() == raw; });
		    if (it == mEnding.end()) return;
		    retireExchange(std::move(raw->exchange));
		    // The subscription itself holds no call of the loop: it goes now.
		    mEnding.erase(it);
	    });
	mEnding.push_back(std::move(subscription));
	raw->exchange->start();
}

void Presence::subscribe(Subscription &subscription) {
	tmr_cancel(&subscription.timer);
	auto link = mAgents.link(subscription.account);
	if (!link || !link->registered) {
		subscription.waiting = true;
		return;
	}
	subscription.waiting = false;
	if (!subscription.established) {
		subscription.forgetDialog();
		subscription.dialog = newDialog(*link, subscription.uri);
		subscription.target = subscription.uri;
		subscription.cseq = rand_u32() % 65536 + 1;
		if (!subscription.dialog) {
			sdkLog(LogLevel::Warning, "The presence of " + printable(subscription.uri) + " cannot be followed");
			subscription.refused = true;
			return;
		}
	}
	Subscription *raw = &subscription;
	subscription.exchange =
	    std::make_unique<Exchange>(*link, subscription.dialog, subscription.cseq,
	                               Exchange::Request{"SUBSCRIBE", subscription.target,
	                                                 "Event: presence\r\nAccept: application/pidf+xml\r\nExpires: " +
	                                                     std::to_string(subscription.expires) + "\r\n",
	                                                 "", "", true},
	                               [this, raw](int err, const struct sip_msg *msg) { onSubscribed(*raw, err, msg); });
	subscription.exchange->start();
}

void Presence::renewLater(Subscription &subscription, uint64_t delayMs) {
	tmr_start(
	    &subscription.timer, delayMs,
	    [](void *arg) {
		    auto *subscription = static_cast<Subscription *>(arg);
		    subscription->owner->subscribe(*subscription);
	    },
	    &subscription);
}

void Presence::onSubscribed(Subscription &subscription, int err, const struct sip_msg *msg) {
	subscription.cseq = subscription.exchange->nextCseq();
	retireExchange(std::move(subscription.exchange));
	const uint16_t status = msg ? msg->scode : 0;
	if (!err && status >= 200 && status < 300) {
		if (!subscription.established && sip_dialog_create(subscription.dialog, msg) == 0) {
			subscription.established = true;
			const std::string target = contactOf(msg);
			if (!target.empty()) subscription.target = target;
		}
		subscription.failures = 0;
		const uint32_t granted = grantedExpiry(msg, subscription.expires);
		if (granted == 0) subscription.forgetDialog();
		renewLater(subscription, granted == 0 ? RenewMs : refreshDelayMs(granted));
		return;
	}
	// Refused for good: the server (or the contact) does not let this side follow it.
	if (status == 403 || status == 404 || status == 489 || status == 603 || status == 401 || status == 407 ||
	    status == 488 || status == 420) {
		sdkLog(LogLevel::Message,
		       "The presence of " + printable(subscription.uri) + " is refused (" + std::to_string(status) + ")");
		subscription.forgetDialog();
		subscription.refused = true;
		mSink(PresenceArrived{subscription.account, subscription.contact, subscription.uri,
		                      PresenceArrived::State::Ended, std::nullopt});
		return;
	}
	// The dialog is gone on the server's side (481), or the server did not answer: a new one, later.
	const bool dialogGone = status == 481 || (subscription.established && (status == 408 || err));
	if (dialogGone) subscription.forgetDialog();
	renewLater(subscription, dialogGone && subscription.failures == 0 ? RenewMs : backoff(subscription.failures));
	++subscription.failures;
}

bool Presence::request(uint64_t account, const struct sip_msg *msg) {
	if (pl_strcmp(&msg->met, "NOTIFY") != 0) return false;
	auto link = mAgents.link(account);
	if (!link) return false;
	struct sip *sip = link->sip;
	auto matches = [msg](const Subscription &s) {
		return s.dialog && (s.established ? sip_dialog_cmp(s.dialog, msg) : sip_dialog_cmp_half(s.dialog, msg));
	};
	Subscription *subscription = nullptr;
	for (const auto &each : mSubscriptions)
		if (each->account == account && matches(*each)) subscription = each.get();
	const bool ending = !subscription && std::any_of(mEnding.begin(), mEnding.end(), [&](const auto &s) {
		return s->account == account && matches(*s);
	});
	const struct sip_hdr *event = sip_msg_hdr(msg, SIP_HDR_EVENT);
	// "presence", maybe with parameters (an id).
	std::string package = event ? lowerCase(plText(event->val)) : std::string();
	package = package.substr(0, package.find(';'));
	package.erase(std::remove_if(package.begin(), package.end(), [](char c) { return c == ' ' || c == '\t'; }),
	              package.end());
	if (!subscription) {
		// Another package's NOTIFY (a call's transfer) is for the calls' sessions.
		if (!ending && package != "presence") return false;
		sip_treply(nullptr, sip, msg, ending ? 200 : 481, ending ? "OK" : "Subscription Does Not Exist");
		return true;
	}
	if (package != "presence") {
		sip_treply(nullptr, sip, msg, 489, "Bad Event");
		return true;
	}
	std::string state = "active", reason;
	if (const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_SUBSCRIPTION_STATE)) {
		const std::string value = lowerCase(plText(header->val));
		state = value.substr(0, value.find(';'));
		state.erase(std::remove_if(state.begin(), state.end(), [](char c) { return c == ' ' || c == '\t'; }),
		            state.end());
		const size_t at = value.find("reason=");
		if (at != std::string::npos) reason = value.substr(at + 7, value.find(';', at) - at - 7);
	}
	const size_t size = mbuf_get_left(msg->mb);
	const bool pidf = msg_ctype_cmp(&msg->ctyp, "application", "pidf+xml");
	sip_treply(nullptr, sip, msg, 200, "OK");

	const PresenceArrived base{account, subscription->contact, subscription->uri, PresenceArrived::State::Active,
	                           std::nullopt};
	if (state == "terminated") {
		subscription->forgetDialog();
		// Refused, or the contact is no more: no new try. Any other end is passing: a new subscription.
		if (reason == "rejected" || reason == "noresource" || reason == "giveup") {
			subscription->refused = true;
			auto ended = base;
			ended.state = PresenceArrived::State::Ended;
			mSink(std::move(ended));
		} else renewLater(*subscription, reason == "probation" ? backoff(0) : RenewMs);
		return true;
	}
	if (state == "pending") {
		auto pending = base;
		pending.state = PresenceArrived::State::Pending;
		mSink(std::move(pending));
		return true;
	}
	if (!pidf || size == 0) return true; // nothing known of the contact yet
	const std::string body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), size);
	auto document = size <= MaxXmlBody ? readPidf(body) : std::nullopt;
	if (!document) {
		sdkLog(LogLevel::Message, "A presence document of " + std::to_string(size) + " bytes about " +
		                              printable(subscription->uri) + " does not read");
		return true;
	}
	auto active = base;
	active.document = std::move(document);
	mSink(std::move(active));
	return true;
}

void Presence::publish(uint64_t account, std::optional<PresenceDocument> document, uint32_t expires) {
	Publication *publication = publicationOf(account);
	if (!publication) {
		if (!document) return;
		auto made = std::make_unique<Publication>();
		made->owner = this;
		made->account = account;
		publication = made.get();
		mPublications.push_back(std::move(made));
	}
	expires = std::clamp<uint32_t>(expires, 1, MaxExpires);
	// The same again (a registration renewed): its refresh goes on as it is.
	if (publication->document == document && publication->expires == expires &&
	    (publication->exchange || (!publication->stale && publication->published == document)))
		return;
	publication->document = std::move(document);
	publication->expires = expires;
	if (publication->exchange) {
		publication->again = true;
		return;
	}
	sendPublish(*publication);
}

void Presence::sendPublish(Publication &publication) {
	tmr_cancel(&publication.timer);
	auto link = mAgents.link(publication.account);
	if (!link || !link->registered) return;                        // again once registered
	if (!publication.document && publication.etag.empty()) return; // nothing to withdraw
	const std::string &aor = link->setup->aor;
	struct sip_dialog *dialog = newDialog(*link, aor);
	if (!dialog) return;
	std::string headers =
	    "Event: presence\r\nExpires: " + std::to_string(publication.document ? publication.expires : 0) + "\r\n";
	if (!publication.etag.empty()) headers += "SIP-If-Match: " + publication.etag + "\r\n";
	// A refresh carries no document: the server keeps the one of its entity tag.
	const bool refresh = !publication.etag.empty() && publication.document == publication.published;
	Exchange::Request request{"PUBLISH", aor, headers, "", "", false};
	if (publication.document && !refresh) {
		request.contentType = PidfType;
		request.body = writePidf(aor, *publication.document);
	}
	publication.sending = publication.document;
	Publication *raw = &publication;
	publication.exchange =
	    std::make_unique<Exchange>(*link, dialog, rand_u32() % 65536 + 1, std::move(request),
	                               [this, raw](int err, const struct sip_msg *msg) { onPublished(*raw, err, msg); });
	mem_deref(dialog);
	publication.exchange->start();
}

void Presence::onPublished(Publication &publication, int err, const struct sip_msg *msg) {
	retireExchange(std::move(publication.exchange));
	const uint16_t status = msg ? msg->scode : 0;
	auto later = [&publication](uint64_t delayMs) {
		tmr_start(
		    &publication.timer, delayMs,
		    [](void *arg) {
			    auto *publication = static_cast<Publication *>(arg);
			    publication->owner->sendPublish(*publication);
		    },
		    &publication);
	};
	if (!err && status >= 200 && status < 300) {
		publication.failures = 0;
		publication.stale = false;
		if (!publication.sending) {
			publication.etag.clear();
			publication.published.reset();
		} else {
			if (const struct sip_hdr *etag = sip_msg_hdr(msg, SIP_HDR_SIP_ETAG); etag && etag->val.l <= 256)
				publication.etag = plText(etag->val);
			publication.published = publication.sending;
			const uint32_t granted = grantedExpiry(msg, publication.expires);
			if (granted > 0) later(refreshDelayMs(granted));
		}
	} else if (status == 412) {
		// The server forgot what it held: published anew, whole.
		publication.etag.clear();
		publication.published.reset();
		if (!publication.again) later(0);
	} else if (status == 423 && msg) {
		if (const struct sip_hdr *least = sip_msg_hdr(msg, SIP_HDR_MIN_EXPIRES)) {
			publication.expires = std::clamp<uint32_t>(pl_u32(&least->val), publication.expires, MaxExpires);
			if (!publication.again) later(0);
		}
	} else {
		sdkLog(LogLevel::Message, "Account " + std::to_string(publication.account) + ": presence not published (" +
		                              (status ? std::to_string(status) : "error " + std::to_string(err)) + ")");
		if (publication.sending) later(backoff(publication.failures++));
	}
	if (publication.again) {
		publication.again = false;
		sendPublish(publication);
	}
}

void Presence::ready(uint64_t account) {
	for (const auto &subscription : mSubscriptions)
		if (subscription->account == account && subscription->waiting && !subscription->refused)
			subscribe(*subscription);
	if (auto *publication = publicationOf(account);
	    publication && !publication->exchange &&
	    (publication->stale || publication->document != publication->published))
		sendPublish(*publication);
}

void Presence::lost(uint64_t account, bool leaving) {
	for (auto it = mSubscriptions.begin(); it != mSubscriptions.end(); ++it) {
		Subscription &subscription = **it;
		if (subscription.account != account) continue;
		tmr_cancel(&subscription.timer);
		subscription.exchange.reset();
		if (leaving && subscription.established) {
			// Its dialog ends on the server; the contact is followed anew from the next registration.
			auto ending = std::make_unique<Subscription>();
			ending->owner = this;
			ending->account = account;
			ending->uri = subscription.uri;
			ending->dialog = subscription.dialog;
			ending->established = true;
			ending->target = subscription.target;
			ending->cseq = subscription.cseq;
			subscription.dialog = nullptr;
			end(std::move(ending));
		}
		subscription.forgetDialog();
		subscription.waiting = true;
	}
	if (auto *publication = publicationOf(account)) {
		tmr_cancel(&publication->timer);
		publication->exchange.reset();
		publication->again = false;
		publication->stale = true;
		if (leaving && !publication->etag.empty()) {
			// Withdrawn before the account goes; published anew from the next registration.
			auto link = mAgents.link(account);
			struct sip_dialog *dialog = link ? newDialog(*link, link->setup->aor) : nullptr;
			if (dialog) {
				auto withdrawing = std::make_unique<Publication>();
				Publication *raw = withdrawing.get();
				raw->owner = this;
				raw->account = account;
				raw->exchange = std::make_unique<Exchange>(
				    *link, dialog, rand_u32() % 65536 + 1,
				    Exchange::Request{"PUBLISH", link->setup->aor,
				                      "Event: presence\r\nExpires: 0\r\nSIP-If-Match: " + publication->etag + "\r\n",
				                      "", "", false},
				    [this, raw](int, const struct sip_msg *) {
					    auto it = std::find_if(mWithdrawing.begin(), mWithdrawing.end(),
					                           [raw](const auto &p) { return p.get() == raw; });
					    if (it == mWithdrawing.end()) return;
					    retireExchange(std::move(raw->exchange));
					    mWithdrawing.erase(it);
				    });
				mem_deref(dialog);
				mWithdrawing.push_back(std::move(withdrawing));
				raw->exchange->start();
			}
			publication->etag.clear();
			publication->published.reset();
		}
	}
}

} // namespace kestrova::detail::net
