/*
 * Keeps event subscriptions alive on a server, one SUBSCRIBE exchange at a time for each. add and
 * the timer lead to subscribe, whose exchange reports to onSubscribed, which sets the timer for
 * the refresh or the next try. ready starts what waited for its account's registration, and lost
 * puts it back to waiting. An incoming NOTIFY is first given to match, then its state is read by
 * notified, which may also set the timer. Subscriptions being ended move to a second list until
 * the server has answered, and finished exchanges to a third until the loop comes round.
 */
#include "subscription.hh"

#include <algorithm>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

// A subscription the server ended for a passing cause (it timed out, moved) is made again after this.
constexpr uint64_t RenewMs = 1000;

bool isSpace(char c) {
	return c == ' ' || c == '\t';
}

// The address of the answer's Contact: where the dialog's next requests go.
std::string contactOf(const struct sip_msg *msg) {
	const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_CONTACT);
	struct sip_addr address;
	if (!header || sip_addr_decode(&address, &header->val) != 0) return {};
	return plText(address.auri);
}

// A value's first token, lower case, without its parameters or blanks.
std::string firstToken(const std::string &value) {
	// Without a semicolon the whole value is taken. Lowering the case is left to the caller:
	// notified does it before both of its calls.
	std::string token = value.substr(0, value.find(';'));
	token.erase(std::remove_if(token.begin(), token.end(), isSpace), token.end());
	return token;
}

// Answers that say the server will not let this side subscribe: no more tries.
bool refusedForGood(uint16_t status) {
	// Statuses not listed are tried again later, among them 408, 481 and the 0 that onSubscribed
	// uses when no message came.
	switch (status) {
	case 401: // the credentials are not taken
	case 403:
	case 404:
	case 405: // no SUBSCRIBE there
	case 407:
	case 420:
	case 488:
	case 489: // no such package
	case 501:
	case 603: return true;
	default: return false;
	}
}

} // namespace

uint64_t retryDelayMs(uint32_t failures) {
	constexpr uint64_t FirstRetryMs = 30000, LastRetryMs = 600000;
	// Doubles from 30 s: 60, 120, 240, 480, then 600 s from the fifth failure on, where 960 is
	// cut. The shift stops at 5, so a long run of failures cannot overflow it.
	return std::min(FirstRetryMs << std::min(failures, 5u), LastRetryMs);
}

uint64_t refreshDelayMs(uint32_t granted) {
	// Refreshes ahead of the end by a tenth, at least 5 s but no more than half: 600 s granted
	// gives 540 s, 20 gives 15, and 6 gives 3. The half keeps the subtraction from going below
	// zero; a grant of 0 gives 500 ms, so that the delay is not zero.
	const uint32_t margin = std::min(std::max(granted / 10, 5u), granted / 2);
	return uint64_t(granted - margin) * 1000 + (granted - margin == 0 ? 500 : 0);
}

uint32_t grantedExpiry(const struct sip_msg *msg, uint32_t asked) {
	std::string_view text = msg->expires.p ? std::string_view(msg->expires.p, msg->expires.l) : std::string_view();
	while (!text.empty() && isSpace(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && isSpace(text.back()))
		text.remove_suffix(1);
	// A missing or malformed value counts as the expiry asked for. Ten digits hold the largest
	// 32-bit number and cannot overflow the 64-bit sum; 4294967296 passes here but is turned down
	// by the range check below.
	if (text.empty() || text.size() > 10) return asked;
	uint64_t value = 0;
	for (char c : text) {
		if (c < '0' || c > '9') return asked;
		value = value * 10 + uint64_t(c - '0');
	}
	if (value > UINT32_MAX) return asked;
	return uint32_t(std::min<uint64_t>(value, MaxEventExpires));
}

// Owns one reference to its dialog, its running exchange and its timer. The timer and the
// exchange's callback hold its plain address, so it must stay in place on the heap and both must
// be stopped before it goes.
struct Subscriptions::Subscription {
	Subscriptions *owner = nullptr;
	uint64_t account = 0, id = 0;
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
		// The timer and the exchange go first: both can lead back to this object, and the exchange
		// was given the dialog.
		tmr_cancel(&timer);
		exchange.reset();
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
	}
	void forgetDialog() {
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
		established = false;
	}
	bool matches(const struct sip_msg *msg) const {
		// Until a 2xx sets the dialog up, the server's tag is not known, so only this side's half
		// is compared. That lets a NOTIFY that overtakes the answer find its subscription.
		return dialog && (established ? sip_dialog_cmp(dialog, msg) : sip_dialog_cmp_half(dialog, msg));
	}
};

Subscriptions::Subscriptions(Registrations &agents, Package package, Unreachable unreachable, Refused refused)
    : mAgents(agents), mPackage(std::move(package)), mUnreachable(std::move(unreachable)),
      mRefused(std::move(refused)), mSweep(std::make_unique<struct tmr>()) {
	tmr_init(mSweep.get());
}

// Emptied on the loop thread (clear) before it goes.
Subscriptions::~Subscriptions() = default;

void Subscriptions::clear() {
	// The sweep carries this object's address and must not fire after it is gone. Nothing is sent
	// to the servers here.
	if (mSweep) tmr_cancel(mSweep.get());
	mSubscriptions.clear();
	mEnding.clear();
	mGone.clear();
}

Subscriptions::Subscription *Subscriptions::find(uint64_t account, uint64_t id) const {
	for (const auto &subscription : mSubscriptions)
		if (subscription->account == account && subscription->id == id) return subscription.get();
	return nullptr;
}

void Subscriptions::retire(std::unique_ptr<Exchange> exchange) {
	if (!exchange) return;
	// It is still answering: it goes once that is over.
	mGone.push_back(std::move(exchange));
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Subscriptions *>(arg)->mGone.clear(); }, this);
}

void Subscriptions::add(uint64_t account, uint64_t id, const std::string &uri, uint32_t expires) {
	if (auto *known = find(account, id)) {
		// The same address again changes nothing, not even the expiry. Another address under the
		// same id ends the old subscription on the server and starts a new one.
		if (known->uri == uri) return;
		remove(account, id);
	}
	auto subscription = std::make_unique<Subscription>();
	subscription->owner = this;
	subscription->account = account;
	subscription->id = id;
	subscription->uri = uri;
	subscription->expires = std::min(expires, MaxEventExpires);
	Subscription &made = *subscription;
	mSubscriptions.push_back(std::move(subscription));
	subscribe(made);
}

void Subscriptions::remove(uint64_t account, uint64_t id) {
	auto it = std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
	                       [&](const auto &s) { return s->account == account && s->id == id; });
	if (it == mSubscriptions.end()) return;
	// Taken out of the list before it ends, so that find and match no longer see it as active.
	auto subscription = std::move(*it);
	mSubscriptions.erase(it);
	end(std::move(subscription));
}

// A subscription with a dialog ends with an expiry of 0; its NOTIFYs meanwhile are answered and not heard.
void Subscriptions::end(std::unique_ptr<Subscription> subscription) {
	tmr_cancel(&subscription->timer);
	// Drops a SUBSCRIBE still under way, so that its callback cannot come back for this
	// subscription. Without a dialog, or without a link to send on, there is nothing to tell the
	// server and the object goes on return.
	subscription->exchange.reset();
	auto link = mAgents.link(subscription->account);
	if (!subscription->established || !link) return;
	Subscription *raw = subscription.get();
	raw->exchange = std::make_unique<Exchange>(
	    *link, raw->dialog, raw->cseq,
	    Exchange::Request{"SUBSCRIBE", raw->target, "Event: " + mPackage.event + "\r\nExpires: 0\r\n", "", "", true},
	    [this, raw](int, const struct sip_msg *) {
		    // Searched by address, as a removed id may be in use again by a new subscription. The
		    // exchange is moved out first because this callback belongs to it, and erasing the
		    // entry would otherwise destroy it while it runs.
		    auto it = std::find_if(mEnding.begin(), mEnding.end(), [raw](const auto &s) { return s.get() == raw; });
		    if (it == mEnding.end()) return;
		    retire(std::move(raw->exchange));
		    // The subscription itself holds no call of the loop: it goes now.
		    mEnding.erase(it);
	    });
	// Listed before the start, so that the callback finds it and match knows its NOTIFYs as
	// ending.
	mEnding.push_back(std::move(subscription));
	raw->exchange->start();
}

void Subscriptions::subscribe(Subscription &subscription) {
	tmr_cancel(&subscription.timer);
	auto link = mAgents.link(subscription.account);
	// No timer runs while it waits: ready calls again once the account is registered.
	if (!link || !link->registered) {
		subscription.waiting = true;
		return;
	}
	subscription.waiting = false;
	// A refresh keeps its dialog, target and count. Otherwise all three are made new, with the
	// first number between 1 and 65536.
	if (!subscription.established) {
		subscription.forgetDialog();
		subscription.dialog = newDialog(*link, subscription.uri);
		subscription.target = subscription.uri;
		subscription.cseq = rand_u32() % 65536 + 1;
		if (!subscription.dialog) {
			subscription.refused = true;
			mUnreachable(subscription.account, subscription.id, subscription.uri);
			return;
		}
	}
	Subscription *raw = &subscription;
	subscription.exchange = std::make_unique<Exchange>(
	    *link, subscription.dialog, subscription.cseq,
	    Exchange::Request{"SUBSCRIBE", subscription.target,
	                      "Event: " + mPackage.event + "\r\nAccept: " + mPackage.accept +
	                          "\r\nExpires: " + std::to_string(subscription.expires) + "\r\n",
	                      "", "", true},
	    [this, raw](int err, const struct sip_msg *msg) { onSubscribed(*raw, err, msg); });
	subscription.exchange->start();
}

void Subscriptions::renewLater(Subscription &subscription, uint64_t delayMs) {
	tmr_start(
	    &subscription.timer, delayMs,
	    [](void *arg) {
		    auto *subscription = static_cast<Subscription *>(arg);
		    subscription->owner->subscribe(*subscription);
	    },
	    &subscription);
}

void Subscriptions::onSubscribed(Subscription &subscription, int err, const struct sip_msg *msg) {
	// The next number is read before the exchange is given away; a refresh in the same dialog must
	// go on from it. The exchange is retired, not destroyed, since it is the one calling.
	subscription.cseq = subscription.exchange->nextCseq();
	retire(std::move(subscription.exchange));
	const uint16_t status = msg ? msg->scode : 0;
	if (!err && status >= 200 && status < 300) {
		if (!subscription.established && sip_dialog_create(subscription.dialog, msg) == 0) {
			subscription.established = true;
			const std::string target = contactOf(msg);
			// Later requests go to the Contact of the answer that set up the dialog; without a
			// readable one they keep the subscribed address.
			if (!target.empty()) subscription.target = target;
		}
		subscription.failures = 0;
		const uint32_t granted = grantedExpiry(msg, subscription.expires);
		// An expiry of 0 in a 2xx means that the server keeps no subscription, so the next try,
		// after a second, opens a new dialog.
		if (granted == 0) subscription.forgetDialog();
		renewLater(subscription, granted == 0 ? RenewMs : refreshDelayMs(granted));
		return;
	}
	if (refusedForGood(status)) {
		subscription.forgetDialog();
		subscription.refused = true;
		mRefused(subscription.account, subscription.id, subscription.uri, status);
		return;
	}
	// The dialog is gone on the server's side (481), or the server did not answer: a new one, later.
	const bool dialogGone = status == 481 || (subscription.established && (status == 408 || err));
	if (dialogGone) subscription.forgetDialog();
	// A lost dialog is first made again after 1 s, as the server may only have restarted; if that
	// fails too, the count is 1 and the wait 60 s. A first SUBSCRIBE without an answer waits 30 s
	// at once.
	renewLater(subscription, dialogGone && subscription.failures == 0 ? RenewMs : retryDelayMs(subscription.failures));
	++subscription.failures;
}

Subscriptions::Match Subscriptions::match(uint64_t account, const struct sip_msg *msg) const {
	// Active ones are searched first. After lost or a change of address both lists can hold the
	// same id, and only the dialog tells them apart.
	for (const auto &each : mSubscriptions)
		if (each->account == account && each->matches(msg)) return {Match::Kind::Active, each->id, each->uri};
	for (const auto &each : mEnding)
		if (each->account == account && each->matches(msg)) return {Match::Kind::Ending, each->id, each->uri};
	return {};
}

Subscriptions::State Subscriptions::notified(uint64_t account, uint64_t id, const struct sip_msg *msg) {
	const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_SUBSCRIPTION_STATE);
	if (!header) return State::Active;
	const std::string value = lowerCase(plText(header->val));
	const std::string state = firstToken(value);
	if (state == "pending") return State::Pending;
	if (state != "terminated") return State::Active;
	Subscription *subscription = find(account, id);
	if (!subscription) return State::Terminated;
	std::string reason;
	// The 7 skips "reason=": "terminated;reason=timeout;retry-after=5" gives "timeout", which is
	// renewed after a second, while "probation" waits 30 s. No reason at all also counts as
	// passing.
	if (const size_t at = value.find("reason="); at != std::string::npos)
		reason = firstToken(value.substr(at + 7));
	subscription->forgetDialog();
	// Refused, or the resource is no more: no new try. Any other end is passing: a new subscription.
	if (reason == "rejected" || reason == "noresource" || reason == "giveup") {
		subscription->refused = true;
		mRefused(subscription->account, subscription->id, subscription->uri, 0);
	} else renewLater(*subscription, reason == "probation" ? retryDelayMs(0) : RenewMs);
	return State::Terminated;
}

void Subscriptions::ready(uint64_t account) {
	for (const auto &subscription : mSubscriptions)
		if (subscription->account == account && subscription->waiting && !subscription->refused)
			subscribe(*subscription);
}

void Subscriptions::lost(uint64_t account, bool leaving) {
	for (auto &subscription : mSubscriptions) {
		if (subscription->account != account) continue;
		tmr_cancel(&subscription->timer);
		subscription->exchange.reset();
		// A second object takes over the dialog to end it, because this one must stay listed under
		// its id for the next registration. The account's link must still be there for the last
		// SUBSCRIBE to go out.
		if (leaving && subscription->established) {
			// Its dialog ends on the server; subscribed anew from the next registration.
			auto ending = std::make_unique<Subscription>();
			ending->owner = this;
			ending->account = account;
			ending->id = subscription->id;
			ending->uri = subscription->uri;
			ending->dialog = subscription->dialog;
			ending->established = true;
			ending->target = subscription->target;
			ending->cseq = subscription->cseq;
			// The reference has moved to the ending one; without this, forgetDialog below would
			// release it a second time.
			subscription->dialog = nullptr;
			end(std::move(ending));
		}
		subscription->forgetDialog();
		subscription->waiting = true;
	}
}

} // namespace kestrova::detail::net
