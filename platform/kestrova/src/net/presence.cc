/*
 * Follows contacts' presence and publishes each account's own over SIP, passing what is learnt to
 * a sink as PresenceArrived events. An incoming NOTIFY is matched to a subscription, answered,
 * then read as PIDF if that subscription is active. For the user's side, publish() records the
 * wanted document and sendPublish() compares it with what the server holds to send a whole
 * document, a bare refresh or a withdrawal; onPublished() takes in the answer and arms the next
 * step. Sending needs a registered account, so ready() picks up what waited and lost() marks it
 * for redoing.
 */
#include "presence.hh"

#include <algorithm>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"
#include "subscription.hh"

namespace kestrova::detail::net {

// One account's publishing state, also used in mWithdrawing just to carry an exchange. The timer
// and the exchange's callback hold its address, so it lives behind a unique_ptr and must not move.
struct Presence::Publication {
	Presence *owner = nullptr;
	uint64_t account = 0;
	std::optional<PresenceDocument> document;  // what should be published
	std::optional<PresenceDocument> published; // what the server holds
	// Copy of the document taken when the PUBLISH left; document may change before the answer, and
	// only this copy may become published.
	std::optional<PresenceDocument> sending;
	// In seconds; a 423 answer can raise it above what publish() was given.
	uint32_t expires = 600;
	// Empty when there is nothing on the server to refresh or withdraw.
	std::string etag;
	std::unique_ptr<Exchange> exchange;
	// Shared by refresh, retry and immediate resend, so starting one replaces another.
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
    : mAgents(agents), mSink(std::move(sink)),
      mSubscriptions(
          agents, {"presence", "application/pidf+xml"},
          [](uint64_t, uint64_t, const std::string &uri) {
	          sdkLog(LogLevel::Warning, "The presence of " + printable(uri) + " cannot be followed");
          },
          [this](uint64_t account, uint64_t contact, const std::string &uri, uint16_t status) {
	          // The server (or the contact) does not let this side follow it.
	          if (status)
		          sdkLog(LogLevel::Message, "The presence of " + printable(uri) + " is refused (" +
		                                        std::to_string(status) + ")");
	          // Sent for a status of 0 too, which is merely not logged.
	          mSink(PresenceArrived{account, contact, uri, PresenceArrived::State::Ended, std::nullopt});
          }),
      mSweep(std::make_unique<struct tmr>()) {
}

// Emptied on the loop thread (clear) before it goes.
Presence::~Presence() = default;

// The sweep is cancelled first because its callback uses this object; destroying the publications
// cancels their own timers.
void Presence::clear() {
	if (mSweep) tmr_cancel(mSweep.get());
	mSubscriptions.clear();
	mPublications.clear();
	mWithdrawing.clear();
	mGone.clear();
}

// At most one matches, as publish() adds an entry only when this finds none. Entries stay until
// clear(), even once withdrawn.
Presence::Publication *Presence::publicationOf(uint64_t account) {
	for (const auto &publication : mPublications)
		if (publication->account == account) return publication.get();
	return nullptr;
}

void Presence::retireExchange(std::unique_ptr<Exchange> exchange) {
	if (!exchange) return;
	// It is still answering: it goes once that is over.
	mGone.push_back(std::move(exchange));
	// A zero delay runs the sweep from the loop, after the exchange's callback has returned;
	// destroying it here would free it under its own call.
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Presence *>(arg)->mGone.clear(); }, this);
}

void Presence::follow(uint64_t account, uint64_t contact, const std::string &uri, uint32_t expires) {
	// An expiry of 0 would end a subscription in SIP, so it becomes 1.
	mSubscriptions.add(account, contact, uri, std::clamp<uint32_t>(expires, 1, MaxEventExpires));
}

void Presence::unfollow(uint64_t account, uint64_t contact) {
	mSubscriptions.remove(account, contact);
}

bool Presence::request(uint64_t account, const struct sip_msg *msg) {
	if (pl_strcmp(&msg->met, "NOTIFY") != 0) return false;
	auto link = mAgents.link(account);
	if (!link) return false;
	struct sip *sip = link->sip;
	const auto found = mSubscriptions.match(account, msg);
	const bool ending = found.kind == Subscriptions::Match::Kind::Ending;
	// Reduced to the bare name: "Presence ;id=7" is lowered, cut at the semicolon to "presence "
	// and stripped to "presence". Without the header it stays empty and so differs from
	// "presence".
	const struct sip_hdr *event = sip_msg_hdr(msg, SIP_HDR_EVENT);
	// "presence", maybe with parameters (an id).
	std::string package = event ? lowerCase(plText(event->val)) : std::string();
	package = package.substr(0, package.find(';'));
	package.erase(std::remove_if(package.begin(), package.end(), [](char c) { return c == ' ' || c == '\t'; }),
	              package.end());
	if (found.kind != Subscriptions::Match::Kind::Active) {
		// Another package's NOTIFY (a call's transfer) is for the calls' sessions.
		if (!ending && package != "presence") return false;
		// A subscription being ended still gets its last NOTIFY accepted, whatever the package; an
		// unknown one gets 481, which tells the sender to drop it.
		sip_treply(nullptr, sip, msg, ending ? 200 : 481, ending ? "OK" : "Subscription Does Not Exist");
		return true;
	}
	if (package != "presence") {
		sip_treply(nullptr, sip, msg, 489, "Bad Event");
		return true;
	}
	const size_t size = mbuf_get_left(msg->mb);
	const bool pidf = msg_ctype_cmp(&msg->ctyp, "application", "pidf+xml");
	// Acknowledged before the body is read: a document that does not parse is this side's matter
	// and does not fail the subscription.
	sip_treply(nullptr, sip, msg, 200, "OK");

	const PresenceArrived base{account, found.id, found.uri, PresenceArrived::State::Active, std::nullopt};
	switch (mSubscriptions.notified(account, found.id, msg)) {
	case Subscriptions::State::Terminated: return true;
	// Any body is ignored while the subscription awaits approval.
	case Subscriptions::State::Pending: {
		auto pending = base;
		pending.state = PresenceArrived::State::Pending;
		mSink(std::move(pending));
		return true;
	}
	case Subscriptions::State::Active: break;
	}
	if (!pidf || size == 0) return true; // nothing known of the contact yet
	const std::string body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), size);
	// Too large and unreadable end alike: logged, with no event sent.
	auto document = size <= MaxXmlBody ? readPidf(body) : std::nullopt;
	if (!document) {
		sdkLog(LogLevel::Message, "A presence document of " + std::to_string(size) + " bytes about " +
		                              printable(found.uri) + " does not read");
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
		// Nothing was ever published, so there is nothing to withdraw.
		if (!document) return;
		auto made = std::make_unique<Publication>();
		made->owner = this;
		made->account = account;
		publication = made.get();
		mPublications.push_back(std::move(made));
	}
	expires = std::clamp<uint32_t>(expires, 1, MaxEventExpires);
	// The same again (a registration renewed): its refresh goes on as it is.
	if (publication->document == document && publication->expires == expires &&
	    (publication->exchange || (!publication->stale && publication->published == document)))
		return;
	publication->document = std::move(document);
	publication->expires = expires;
	if (publication->exchange) {
		// One PUBLISH at a time: several changes meanwhile collapse into one resend of the latest
		// document.
		publication->again = true;
		return;
	}
	sendPublish(*publication);
}

void Presence::sendPublish(Publication &publication) {
	// This send replaces any refresh or retry still waiting.
	tmr_cancel(&publication.timer);
	auto link = mAgents.link(publication.account);
	if (!link || !link->registered) return;                        // again once registered
	if (!publication.document && publication.etag.empty()) return; // nothing to withdraw
	const std::string &aor = link->setup->aor;
	struct sip_dialog *dialog = newDialog(*link, aor);
	if (!dialog) return;
	// Without a document, the expiry of 0 together with the entity tag withdraws the publication.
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
	// Stored before start(), since onPublished() takes the exchange from this field.
	publication.exchange =
	    std::make_unique<Exchange>(*link, dialog, rand_u32() % 65536 + 1, std::move(request),
	                               [this, raw](int err, const struct sip_msg *msg) { onPublished(*raw, err, msg); });
	mem_deref(dialog);
	publication.exchange->start();
}

void Presence::onPublished(Publication &publication, int err, const struct sip_msg *msg) {
	// Moved out first, which also leaves the field empty for a resend further down.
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
			// If busy was sent and away came meanwhile, published becomes busy; the resend below
			// then sees a difference and carries away in full.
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
			// Never lowers the expiry: with 600 asked, a minimum of 1800 gives 1800 and one of 60
			// leaves 600.
			publication.expires = std::clamp<uint32_t>(pl_u32(&least->val), publication.expires, MaxEventExpires);
			if (!publication.again) later(0);
		}
	} else {
		sdkLog(LogLevel::Message, "Account " + std::to_string(publication.account) + ": presence not published (" +
		                              (status ? std::to_string(status) : "error " + std::to_string(err)) + ")");
		// A failed withdrawal is not retried. The delay is computed from the count before this
		// failure, 0 at first.
		if (publication.sending) later(retryDelayMs(publication.failures++));
	}
	if (publication.again) {
		publication.again = false;
		// Cancels whatever timer was just armed above.
		sendPublish(publication);
	}
}

// Does nothing when the publication is current, so a renewed registration causes no extra PUBLISH.
void Presence::ready(uint64_t account) {
	mSubscriptions.ready(account);
	if (auto *publication = publicationOf(account);
	    publication && !publication->exchange &&
	    (publication->stale || publication->document != publication->published))
		sendPublish(*publication);
}

void Presence::lost(uint64_t account, bool leaving) {
	mSubscriptions.lost(account, leaving);
	if (auto *publication = publicationOf(account)) {
		tmr_cancel(&publication->timer);
		publication->exchange.reset();
		// No longer needed: stale already makes ready() send the latest document.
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
					    // Saved from the erase below, which would destroy the exchange while its
					    // callback runs.
					    retireExchange(std::move(raw->exchange));
					    mWithdrawing.erase(it);
				    });
				mem_deref(dialog);
				// Listed before start(), as the callback looks it up there.
				mWithdrawing.push_back(std::move(withdrawing));
				raw->exchange->start();
			}
			// Forgotten even if no withdrawal could be sent. The document itself stays, and
			// without a tag the next PUBLISH carries it whole.
			publication->etag.clear();
			publication->published.reset();
		}
	}
}

} // namespace kestrova::detail::net
