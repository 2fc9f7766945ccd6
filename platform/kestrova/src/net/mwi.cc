/*
 * Keeps a message-summary subscription going for each watched account and turns the NOTIFYs it
 * brings into MessageSummary values for the sink. watch lists a Subscription and subscribe sends
 * its request once the account is registered; unless refused, onSubscribed then arms the timer
 * that leads back to subscribe, for a refresh or another try. request matches NOTIFYs to the same
 * dialogs and has readMessageSummary read their bodies. Subscriptions on their way out wait in
 * mEnding for the answer to their last request, finished exchanges in mGone for the next turn of
 * the loop. The destructor cancels no sweep timer, so clear has to come before it.
 */
#include "mwi.hh"

#include <algorithm>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

constexpr uint64_t FirstRetryMs = 30000, LastRetryMs = 600000, RenewMs = 1000;
// In seconds; bounds both the time asked for (watch) and the time granted (grantedExpiry).
constexpr uint32_t MaxExpires = 86400;
constexpr const char *EventHeader = "Event: message-summary\r\n";

bool isSpace(char c) {
	return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
	while (!text.empty() && isSpace(text.front()))
		text.remove_prefix(1);
	// CR goes from the back only: the body is split at LF, so the CR of a CRLF ending is left
	// there.
	while (!text.empty() && (isSpace(text.back()) || text.back() == '\r'))
		text.remove_suffix(1);
	return text;
}

// A count: digits only, within 32 bits.
std::optional<unsigned> countOf(std::string_view text) {
	text = trimmed(text);
	// Ten digits hold every 32-bit number, and the largest ten-digit value still fits the 64-bit
	// sum, so the loop cannot wrap; 4294967296 passes here and is refused after the loop.
	if (text.empty() || text.size() > 10) return std::nullopt;
	uint64_t value = 0;
	for (char c : text) {
		if (c < '0' || c > '9') return std::nullopt;
		value = value * 10 + uint64_t(c - '0');
	}
	if (value > UINT32_MAX) return std::nullopt;
	return unsigned(value);
}

// "new/old", the two of a slash.
bool pairOf(std::string_view text, unsigned &first, unsigned &second) {
	const size_t slash = text.find('/');
	if (slash == std::string_view::npos) return false;
	const auto a = countOf(text.substr(0, slash)), b = countOf(text.substr(slash + 1));
	// Both halves must read before either output is written; "2/" fails, as an empty half is no
	// count.
	if (!a || !b) return false;
	first = *a;
	second = *b;
	return true;
}

// "2/8" or "2/8 (1/0)".
std::optional<MessageSummary::Counts> summaryLine(std::string type, std::string_view value) {
	MessageSummary::Counts counts;
	counts.type = std::move(type);
	// In "2/8 (1/0)" the bracket is at 4: "2/8 " gives new 2 and old 8, the text up to the closing
	// bracket urgent 1 and 0. Without a bracket substr takes the whole value and the urgent counts
	// stay 0. Text after the closing bracket spoils the line.
	const size_t open = value.find('(');
	if (!pairOf(value.substr(0, open), counts.newCount, counts.oldCount)) return std::nullopt;
	if (open != std::string_view::npos) {
		const size_t close = value.find(')', open);
		if (close == std::string_view::npos || !trimmed(value.substr(close + 1)).empty() ||
		    !pairOf(value.substr(open + 1, close - open - 1), counts.newUrgent, counts.oldUrgent))
			return std::nullopt;
	}
	return counts;
}

bool isMessageClass(const std::string &name) {
	static const char *classes[] = {"voice-message",      "fax-message",  "pager-message",
	                                "multimedia-message", "text-message", "none"};
	return std::any_of(std::begin(classes), std::end(classes), [&](const char *c) { return name == c; });
}

uint64_t backoff(uint32_t failures) {
	// The wait doubles with each failure: 30 s, 60 s, 120 s, 240 s, 480 s, then 600 s, where the
	// cap cuts the 960 s of the fifth shift. Bounding the shift keeps a long row of failures from
	// overflowing it.
	return std::min(FirstRetryMs << std::min(failures, 5u), LastRetryMs);
}

// Renewed ahead of its end: a tenth of the time (5 s at least), never more than half of it.
uint64_t refreshDelayMs(uint32_t granted) {
	// 3600 s granted gives a margin of 360, so a refresh after 3240 s; 8 s gives a margin of 4, as
	// half the time is less than the 5 s floor; 1 s gives none.
	const uint32_t margin = std::min(std::max(granted / 10, 5u), granted / 2);
	return uint64_t(granted - margin) * 1000 + (granted - margin == 0 ? 500 : 0);
}

uint32_t grantedExpiry(const struct sip_msg *msg, uint32_t asked) {
	// An answer without a readable Expires counts as granting what was asked.
	const auto value = msg->expires.p ? countOf(plText(msg->expires)) : std::nullopt;
	return value ? std::min(*value, MaxExpires) : asked;
}

std::string contactOf(const struct sip_msg *msg) {
	const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_CONTACT);
	struct sip_addr address;
	// Empty when there is no Contact or it does not decode; the caller then keeps the target it
	// has.
	if (!header || sip_addr_decode(&address, &header->val) != 0) return {};
	return plText(address.auri);
}

// A header's first token, lower case, without its parameters.
std::string token(const struct sip_hdr *header) {
	if (!header) return {};
	std::string value = lowerCase(plText(header->val));
	// "Terminated;reason=timeout" becomes "terminated"; without a semicolon the whole value stays.
	value = value.substr(0, value.find(';'));
	value.erase(std::remove_if(value.begin(), value.end(), isSpace), value.end());
	return value;
}

} // namespace

std::optional<MessageSummary> readMessageSummary(std::string_view body) {
	if (body.size() > MaxSummaryBody) return std::nullopt;
	MessageSummary summary;
	bool status = false;
	size_t at = 0;
	while (at < body.size()) {
		size_t end = body.find('\n', at);
		if (end == std::string_view::npos) end = body.size();
		const std::string_view line = trimmed(body.substr(at, end - at));
		// Without a last LF this lands one past the size, which ends the loop.
		at = end + 1;
		// The optional headers of the messages follow an empty line.
		if (line.empty()) {
			// Empty lines ahead of Messages-Waiting are skipped; the first one after it ends the
			// summary.
			if (status) break;
			continue;
		}
		const size_t colon = line.find(':');
		if (colon == std::string_view::npos) continue;
		const std::string name = lowerCase(trimmed(line.substr(0, colon)));
		const std::string_view value = trimmed(line.substr(colon + 1));
		if (name == "messages-waiting") {
			const std::string flag = lowerCase(value);
			if (flag != "yes" && flag != "no") return std::nullopt;
			// The first Messages-Waiting decides; a later one is still checked, and a value other
			// than yes or no there makes the whole body unreadable.
			if (!status) summary.waiting = flag == "yes";
			status = true;
		} else if (name == "message-account") {
			if (summary.account.empty()) summary.account = printable(value);
		} else if (isMessageClass(name) && summary.counts.size() < MaxSummaryClasses) {
			auto counts = summaryLine(name, value);
			// The first readable line of a class stands and repeats are dropped. A line that did
			// not read leaves its class open for a later one.
			const bool known = std::any_of(summary.counts.begin(), summary.counts.end(),
			                               [&](const auto &c) { return c.type == name; });
			if (counts && !known) summary.counts.push_back(std::move(*counts));
		}
	}
	if (!status) return std::nullopt;
	return summary;
}

// One account's subscription, held by unique_ptr so that the timer and the callbacks can keep its
// bare address while the vectors grow or shift.
struct Voicemail::Subscription {
	Voicemail *owner = nullptr;
	uint64_t account = 0;
	std::string uri;
	uint32_t expires = 3600;
	struct sip_dialog *dialog = nullptr;
	// Set once a 2xx has completed the dialog. Until then the dialog is half made: subscribe
	// replaces it instead of refreshing it, and request matches it without the remote tag.
	bool established = false;
	std::string target;
	uint32_t cseq = 0;
	std::unique_ptr<Exchange> exchange;
	struct tmr timer;
	uint32_t failures = 0;
	// waiting: no link to send on, so the next ready subscribes. refused: ready passes it over,
	// and only a new Subscription clears it, since watch with the same URI returns early.
	bool waiting = true, refused = false;

	Subscription() {
		tmr_init(&timer);
	}
	~Subscription() {
		// The timer carries this object's address, so it must not outlive it; the exchange was
		// made on the dialog and goes before it.
		tmr_cancel(&timer);
		exchange.reset();
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
	}
	void forgetDialog() {
		// mem_deref takes null and returns null, so this may be called without a dialog and leaves
		// none behind.
		dialog = static_cast<struct sip_dialog *>(mem_deref(dialog));
		established = false;
	}
};

Voicemail::Voicemail(Registrations &agents, std::function<void(VoicemailArrived)> sink)
    : mAgents(agents), mSink(std::move(sink)), mSweep(std::make_unique<struct tmr>()) {
}

// Defined here, where Subscription, Exchange and tmr are complete types; the header only names
// them.
Voicemail::~Voicemail() = default;

void Voicemail::clear() {
	if (mSweep) tmr_cancel(mSweep.get());
	mSubscriptions.clear();
	mEnding.clear();
	mGone.clear();
}

// Takes over an exchange whose own callback may be running. Destroying it there would destroy the
// function being executed, so a timer of 0 ms lets it go from the next turn of the loop.
void Voicemail::retire(std::unique_ptr<Exchange> exchange) {
	if (!exchange) return;
	mGone.push_back(std::move(exchange));
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Voicemail *>(arg)->mGone.clear(); }, this);
}

void Voicemail::watch(uint64_t account, const std::string &uri, uint32_t expires) {
	auto it = std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
	                       [&](const auto &s) { return s->account == account; });
	if (it != mSubscriptions.end()) {
		// The same URI leaves the running subscription as it is, its expires included.
		if ((*it)->uri == uri) return;
		forget(account);
	}
	auto subscription = std::make_unique<Subscription>();
	subscription->owner = this;
	subscription->account = account;
	subscription->uri = uri;
	subscription->expires = std::clamp<uint32_t>(expires, 60, MaxExpires);
	Subscription &made = *subscription;
	// Listed before the request goes out, so a NOTIFY can find it.
	mSubscriptions.push_back(std::move(subscription));
	subscribe(made);
}

void Voicemail::forget(uint64_t account) {
	auto it = std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
	                       [&](const auto &s) { return s->account == account; });
	if (it == mSubscriptions.end()) return;
	// Out of the list first; from here on its NOTIFYs are matched in mEnding.
	auto subscription = std::move(*it);
	mSubscriptions.erase(it);
	end(std::move(subscription));
}

void Voicemail::end(std::unique_ptr<Subscription> subscription) {
	tmr_cancel(&subscription->timer);
	subscription->exchange.reset();
	auto link = mAgents.link(subscription->account);
	// With no dialog on the server, or no link to send on, there is nothing to end: the
	// subscription is destroyed on return.
	if (!subscription->established || !link) return;
	Subscription *raw = subscription.get();
	raw->exchange = std::make_unique<Exchange>(
	    *link, raw->dialog, raw->cseq,
	    Exchange::Request{"SUBSCRIBE", raw->target, std::string(EventHeader) + "Expires: 0\r\n", "", "", true},
	    [this, raw](int, const struct sip_msg *) {
		    // Whatever the answer, an error included, the subscription is done. The exchange is
		    // moved to mGone before the erase, because this callback belongs to it.
		    auto it = std::find_if(mEnding.begin(), mEnding.end(), [raw](const auto &s) { return s.get() == raw; });
		    if (it == mEnding.end()) return;
		    retire(std::move(raw->exchange));
		    mEnding.erase(it);
	    });
	// Ownership passes to mEnding before the start, as the callback looks the subscription up
	// there; raw stays valid because only the pointer moves.
	mEnding.push_back(std::move(subscription));
	raw->exchange->start();
}

void Voicemail::subscribe(Subscription &subscription) {
	tmr_cancel(&subscription.timer);
	auto link = mAgents.link(subscription.account);
	if (!link || !link->registered) {
		subscription.waiting = true;
		return;
	}
	subscription.waiting = false;
	// A first try, or one after the dialog was lost, starts a new dialog addressed to the watched
	// URI with a CSeq from 1 to 65536. An established one keeps its dialog, target and CSeq, which
	// makes the request a refresh.
	if (!subscription.established) {
		subscription.forgetDialog();
		subscription.dialog = newDialog(*link, subscription.uri);
		subscription.target = subscription.uri;
		subscription.cseq = rand_u32() % 65536 + 1;
		if (!subscription.dialog) {
			sdkLog(LogLevel::Warning, "The voicemail server " + printable(subscription.uri) + " cannot be reached");
			subscription.refused = true;
			return;
		}
	}
	Subscription *raw = &subscription;
	subscription.exchange = std::make_unique<Exchange>(
	    *link, subscription.dialog, subscription.cseq,
	    Exchange::Request{"SUBSCRIBE", subscription.target,
	                      std::string(EventHeader) + "Accept: application/simple-message-summary\r\nExpires: " +
	                          std::to_string(subscription.expires) + "\r\n",
	                      "", "", true},
	    [this, raw](int err, const struct sip_msg *msg) { onSubscribed(*raw, err, msg); });
	subscription.exchange->start();
}

void Voicemail::later(Subscription &subscription, uint64_t delayMs) {
	tmr_start(
	    &subscription.timer, delayMs,
	    [](void *arg) {
		    auto *subscription = static_cast<Subscription *>(arg);
		    subscription->owner->subscribe(*subscription);
	    },
	    &subscription);
}

void Voicemail::onSubscribed(Subscription &subscription, int err, const struct sip_msg *msg) {
	// The next CSeq is read while the exchange is still ours; retire takes it away. A request in
	// the same dialog must carry a higher number than the last.
	subscription.cseq = subscription.exchange->nextCseq();
	retire(std::move(subscription.exchange));
	const uint16_t status = msg ? msg->scode : 0;
	if (!err && status >= 200 && status < 300) {
		// Later requests go to the Contact of the answer rather than to the watched URI. If the
		// dialog cannot be made, established stays false and the next renewal starts afresh.
		if (!subscription.established && sip_dialog_create(subscription.dialog, msg) == 0) {
			subscription.established = true;
			const std::string target = contactOf(msg);
			if (!target.empty()) subscription.target = target;
		}
		subscription.failures = 0;
		const uint32_t granted = grantedExpiry(msg, subscription.expires);
		// A grant of 0 means the subscription is already over: a new dialog follows after RenewMs.
		if (granted == 0) subscription.forgetDialog();
		later(subscription, granted == 0 ? RenewMs : refreshDelayMs(granted));
		return;
	}
	// The server has no voicemail for the account, or will not tell: no more tries.
	if (status == 403 || status == 404 || status == 489 || status == 603 || status == 401 || status == 407 ||
	    status == 488 || status == 420 || status == 405 || status == 501) {
		sdkLog(LogLevel::Message, "Account " + std::to_string(subscription.account) +
		                              ": the voicemail server refuses the subscription (" + std::to_string(status) +
		                              ")");
		subscription.forgetDialog();
		subscription.refused = true;
		return;
	}
	// 481 says the server does not know the dialog; a timeout or transport error within one is
	// taken the same way. Other failures, such as 503, keep an established dialog for the next
	// try.
	const bool dialogGone = status == 481 || (subscription.established && (status == 408 || err));
	if (dialogGone) subscription.forgetDialog();
	// A first loss of the dialog is retried after 1 s. If the new subscription then fails with
	// 503, failures is 1 and the wait is 60 s; a 503 with no failure before it waits 30 s.
	later(subscription, dialogGone && subscription.failures == 0 ? RenewMs : backoff(subscription.failures));
	++subscription.failures;
}

bool Voicemail::request(uint64_t account, const struct sip_msg *msg) {
	if (pl_strcmp(&msg->met, "NOTIFY") != 0) return false;
	if (token(sip_msg_hdr(msg, SIP_HDR_EVENT)) != "message-summary") return false;
	auto link = mAgents.link(account);
	if (!link) return false;
	struct sip *sip = link->sip;
	auto matches = [msg](const Subscription &s) {
		// A NOTIFY may overtake the 2xx to its SUBSCRIBE, when the remote tag is not known yet;
		// the half comparison does without it.
		return s.dialog && (s.established ? sip_dialog_cmp(s.dialog, msg) : sip_dialog_cmp_half(s.dialog, msg));
	};
	Subscription *subscription = nullptr;
	for (const auto &each : mSubscriptions)
		if (each->account == account && matches(*each)) subscription = each.get();
	if (!subscription) {
		// The closing NOTIFY of a subscription being ended still gets its 200; 481 tells the
		// server that no such subscription exists.
		const bool ending = std::any_of(mEnding.begin(), mEnding.end(),
		                                [&](const auto &s) { return s->account == account && matches(*s); });
		sip_treply(nullptr, sip, msg, ending ? 200 : 481, ending ? "OK" : "Subscription Does Not Exist");
		return true;
	}
	// Answered before the body is looked at, so one that does not read is only logged here, not
	// refused.
	sip_treply(nullptr, sip, msg, 200, "OK");
	if (const struct sip_hdr *state = sip_msg_hdr(msg, SIP_HDR_SUBSCRIPTION_STATE); token(state) == "terminated") {
		const std::string value = lowerCase(plText(state->val));
		subscription->forgetDialog();
		const bool forGood = value.find("reason=rejected") != std::string::npos ||
		                     value.find("reason=noresource") != std::string::npos ||
		                     value.find("reason=giveup") != std::string::npos;
		if (forGood) subscription->refused = true;
		else later(*subscription, value.find("reason=probation") != std::string::npos ? backoff(0) : RenewMs);
	}
	// Also reached after a "terminated" state: the last NOTIFY may still carry a summary.
	const size_t size = mbuf_get_left(msg->mb);
	if (size == 0) return true; // nothing to tell yet
	if (!msg_ctype_cmp(&msg->ctyp, "application", "simple-message-summary")) {
		sdkLog(LogLevel::Message, "Account " + std::to_string(account) + ": a voicemail notification of another type");
		return true;
	}
	const std::string_view body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), size);
	auto summary = readMessageSummary(body);
	if (!summary) {
		sdkLog(LogLevel::Message, "Account " + std::to_string(account) + ": a voicemail summary of " +
		                              std::to_string(size) + " bytes does not read");
		return true;
	}
	mSink(VoicemailArrived{account, std::move(*summary)});
	return true;
}

void Voicemail::ready(uint64_t account) {
	// Only waiting subscriptions start; one with a timer or request under way goes on undisturbed.
	for (const auto &subscription : mSubscriptions)
		if (subscription->account == account && subscription->waiting && !subscription->refused)
			subscribe(*subscription);
}

void Voicemail::lost(uint64_t account, bool leaving) {
	for (auto &subscription : mSubscriptions) {
		if (subscription->account != account) continue;
		tmr_cancel(&subscription->timer);
		subscription->exchange.reset();
		// While the account is leaving, the link may still carry the Expires: 0 that ends the
		// dialog. Otherwise the dialog is just dropped, without a request.
		if (leaving && subscription->established) {
			// Its dialog ends on the server; subscribed anew from the next registration.
			auto ending = std::make_unique<Subscription>();
			ending->owner = this;
			ending->account = account;
			ending->uri = subscription->uri;
			ending->dialog = subscription->dialog;
			ending->established = true;
			ending->target = subscription->target;
			ending->cseq = subscription->cseq;
			// The dialog now belongs to ending; without this both would release it.
			subscription->dialog = nullptr;
			end(std::move(ending));
		}
		subscription->forgetDialog();
		subscription->waiting = true;
	}
}

} // namespace kestrova::detail::net
