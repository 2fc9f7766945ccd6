/*
 * Sends SIP MESSAGE requests and answers those that arrive, reporting both to mSink as events. The
 * three send methods build a body and pass it to start, which keeps a Running with its Exchange in
 * mRunning until the answer comes. retire then moves it to mGone, and a zero-delay timer frees it
 * in sweep, outside the exchange's own callback. request takes the other direction: it checks
 * size, charset and type, replies, and then raises the event. lost ends an account's requests with
 * ENOTCONN, and clear must run on the loop thread before destruction.
 */
#include "message.hh"

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

constexpr const char *Accepted = "text/plain, message/cpim, application/im-iscomposing+xml";
constexpr size_t MaxAddress = 1024;

// Whether an Accept header of the answer names message/cpim. The search ignores case and finds the
// type within a list or before parameters.
bool acceptsCpim(const struct sip_msg *msg) {
	bool found = false;
	sip_msg_hdr_apply(
	    msg, true, SIP_HDR_ACCEPT,
	    [](const struct sip_hdr *header, const struct sip_msg *, void *arg) {
		    const bool listed = lowerCase(plText(header->val)).find("message/cpim") != std::string::npos;
		    *static_cast<bool *>(arg) = *static_cast<bool *>(arg) || listed;
		    // True ends the walk over the headers, so later ones are not read once the type is
		    // found.
		    return listed;
	    },
	    &found);
	return found;
}

std::string randomId() {
	static const char *digits = "0123456789abcdefghijklmnopqrstuvwxyz";
	std::string out(16, '0');
	for (auto &c : out)
		c = digits[rand_u32() % 36];
	return out;
}

} // namespace

// Held by unique_ptr so that its address stays the same when it moves from mRunning to mGone: the
// exchange's callback keeps a raw pointer to it.
struct Messaging::Running {
	uint64_t account = 0;
	std::unique_ptr<Exchange> exchange;
	std::function<void(int, const struct sip_msg *)> done;
};

Messaging::Messaging(Registrations &agents, std::function<void(Event)> sink)
    : mAgents(agents), mSink(std::move(sink)), mSweep(std::make_unique<struct tmr>()) {
}

// Emptied on the loop thread (clear) before it goes.
Messaging::~Messaging() = default;

// The timer goes first, as it holds a pointer to this object. The method itself calls no done
// handler for what it drops.
void Messaging::clear() {
	tmr_cancel(mSweep.get());
	mRunning.clear();
	mGone.clear();
}

// notStarted is called before start returns, and before anything is stored, when the account has
// no link or no dialog can be made for the peer. Otherwise the outcome goes to done, with an error
// or the answer.
void Messaging::start(uint64_t account,
                      const std::string &peer,
                      const std::string &contentType,
                      std::string body,
                      std::function<void(int, const struct sip_msg *)> done,
                      std::function<void(int)> notStarted) {
	auto link = mAgents.link(account);
	if (!link) return notStarted(ENOTCONN);
	struct sip_dialog *dialog = newDialog(*link, peer);
	if (!dialog) return notStarted(EINVAL);
	auto running = std::make_unique<Running>();
	Running *raw = running.get();
	raw->account = account;
	raw->done = std::move(done);
	raw->exchange =
	    std::make_unique<Exchange>(*link, dialog, rand_u32() % 65536 + 1,
	                               Exchange::Request{"MESSAGE", peer, "", contentType, std::move(body), false},
	                               [this, raw](int err, const struct sip_msg *msg) {
		                               // Copied out because done may lead to lost or clear, which
		                               // can free raw while the handler still runs. retire comes
		                               // first, so a done that sends again or loses the account no
		                               // longer finds this request in mRunning.
		                               auto done = raw->done;
		                               retire(raw);
		                               done(err, msg);
	                               });
	// Gives back the reference newDialog returned, only after the exchange has been built with the
	// dialog.
	mem_deref(dialog);
	// Stored before the exchange starts: if that fails at once and calls back, retire must find
	// the entry here.
	mRunning.push_back(std::move(running));
	raw->exchange->start();
}

// A request no longer in mRunning, as after lost took it, is left alone.
void Messaging::retire(Running *running) {
	auto it = std::find_if(mRunning.begin(), mRunning.end(), [running](const auto &r) { return r.get() == running; });
	if (it == mRunning.end()) return;
	// Its exchange is still answering: it goes once that is over.
	mGone.push_back(std::move(*it));
	mRunning.erase(it);
	// Zero delay means the next turn of the loop, once the current callback has returned. Starting
	// the timer again is harmless, since one sweep frees everything in mGone.
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Messaging *>(arg)->sweep(); }, this);
}

void Messaging::sweep() {
	mGone.clear();
}

// The account's requests are first taken out of mRunning and only then told, because a done
// handler may start another request and so change the vector being walked.
void Messaging::lost(uint64_t account) {
	std::vector<std::unique_ptr<Running>> ended;
	for (auto it = mRunning.begin(); it != mRunning.end();) {
		if ((*it)->account == account) {
			ended.push_back(std::move(*it));
			it = mRunning.erase(it);
		} else ++it;
	}
	// The agent's stack still lives: the exchanges end on it now.
	for (auto &running : ended) {
		// The exchange ends before done is called, so it is gone by the time the handler acts.
		running->exchange.reset();
		running->done(ENOTCONN, nullptr);
	}
	// With nothing left running, the retired ones go now instead of waiting for the timer. If
	// other requests remain, mGone is left to the sweep.
	if (mRunning.empty()) {
		tmr_cancel(mSweep.get());
		mGone.clear();
	}
}

// Reports through one MessageAnswered event, also for failures found before anything is sent.
// failed copies the id and the cpim flag, because message itself is moved away further down.
void Messaging::send(uint64_t account, Outgoing message) {
	auto failed = [this, account, id = message.id, cpim = message.cpim](int err) {
		mSink(MessageAnswered{account, id, 0, {}, err, cpim});
	};
	auto link = mAgents.link(account);
	if (!link) return failed(ENOTCONN);
	if (message.text.size() > MaxMessageBody) {
		sdkLog(LogLevel::Warning, "A message of " + std::to_string(message.text.size()) +
		                              " bytes is not sent: a message may hold " + std::to_string(MaxMessageBody) +
		                              " bytes");
		return failed(EMSGSIZE);
	}
	std::string type = "text/plain;charset=UTF-8", body = message.text;
	if (message.cpim) {
		CpimMessage wrapped;
		wrapped.from = link->setup->aor;
		wrapped.to = message.peer;
		wrapped.dateTime = isoDateTime(int64_t(std::time(nullptr)));
		wrapped.messageId = message.id;
		wrapped.wantsDelivery = wrapped.wantsDisplay = true;
		wrapped.contentType = type;
		wrapped.body = message.text;
		type = "message/cpim";
		body = writeCpim(wrapped);
	}
	// A separate copy, since the same call to start also moves message into the handler, and the
	// order in which arguments are evaluated is not fixed.
	const std::string peer = message.peer;
	start(
	    account, peer, type, std::move(body),
	    [this, account, message = std::move(message)](int err, const struct sip_msg *msg) mutable {
		    // A peer that takes only wrapped messages says so: the message goes again, wrapped.
		    if (!err && msg && msg->scode == 415 && !message.cpim && acceptsCpim(msg)) {
			    // Happens at most once: with cpim set, a second 415 fails the condition above and
			    // is reported. The first 415 raises no event, and the message keeps its id.
			    message.cpim = true;
			    return send(account, std::move(message));
		    }
		    // status stays 0 when no answer came; err then tells why.
		    MessageAnswered answer{account, message.id, 0, {}, err, message.cpim};
		    if (msg) {
			    answer.status = msg->scode;
			    answer.phrase = plainPhrase(std::string_view(msg->reason.p ? msg->reason.p : "", msg->reason.l));
		    }
		    mSink(std::move(answer));
	    },
	    failed);
}

// Best effort: only answers saying the peer does not take such a body (400, 415, 488, 501) raise
// an event. A timeout, a 480 or a missing link passes silently.
void Messaging::sendComposing(uint64_t account, const std::string &peer, Composing state) {
	start(
	    account, peer, ComposingType, writeComposing(state),
	    [this, account, peer](int err, const struct sip_msg *msg) {
		    if (err || !msg) return;
		    if (msg->scode == 415 || msg->scode == 488 || msg->scode == 501 || msg->scode == 400)
			    mSink(ComposingRefused{account, peer});
	    },
	    [](int) {});
}

// Goes out wrapped in CPIM, the only form in which request accepts a notification. It has a
// message id of its own, and a failure is at most logged, never raised as an event.
void Messaging::sendNotification(uint64_t account, const std::string &peer, Notification notification) {
	auto link = mAgents.link(account);
	if (!link) return;
	CpimMessage wrapped;
	wrapped.from = link->setup->aor;
	wrapped.to = peer;
	wrapped.dateTime = notification.dateTime;
	wrapped.messageId = randomId();
	wrapped.contentType = NotificationType;
	wrapped.contentDisposition = "notification";
	wrapped.body = writeNotification(notification);
	start(
	    account, peer, "message/cpim", writeCpim(wrapped),
	    [](int err, const struct sip_msg *msg) {
		    if (err || !msg || msg->scode >= 300)
			    sdkLog(LogLevel::Message, "A delivery notification was not taken (" +
			                                  (msg ? std::to_string(msg->scode) : "error " + std::to_string(err)) +
			                                  ")");
	    },
	    [](int) {});
}

// True means the request was answered here, even if with a refusal. False means nothing was sent
// and the caller still has it: another method, or an account without a link.
bool Messaging::request(uint64_t account, const struct sip_msg *msg) {
	if (pl_strcmp(&msg->met, "MESSAGE") != 0) return false;
	auto link = mAgents.link(account);
	if (!link) return false;
	struct sip *sip = link->sip;
	// Cut to MaxAddress bytes before it reaches logs and events, so the sender does not decide how
	// much is kept.
	const std::string from = plText(msg->from.auri).substr(0, MaxAddress);
	const size_t size = mbuf_get_left(msg->mb);
	// Checked before the body is copied into a string below.
	if (size > MaxMessageBody) {
		sdkLog(LogLevel::Warning, "A MESSAGE of " + std::to_string(size) + " bytes from " + printable(from) +
		                              " is refused: a message may hold " + std::to_string(MaxMessageBody) + " bytes");
		sip_treply(nullptr, sip, msg, 413, "Request Entity Too Large");
		return true;
	}
	auto unsupported = [&](const std::string &type) {
		sdkLog(LogLevel::Message, "A MESSAGE of type " + printable(type) + " from " + printable(from) + " is refused");
		// The Accept line tells the sender what to use instead; acceptsCpim reads the same header
		// when this side is the sender. The format has to end the headers itself, hence the length
		// and the blank line.
		sip_treplyf(nullptr, nullptr, sip, msg, false, 415, "Unsupported Media Type",
		            "Accept: %s\r\nContent-Length: 0\r\n\r\n", Accepted);
		return true;
	};
	const std::string type = lowerCase(plText(msg->ctyp.type) + "/" + plText(msg->ctyp.subtype));
	struct pl charset;
	// A missing charset is accepted, and so is us-ascii, whose bytes are already valid UTF-8.
	if (msg_param_decode(&msg->ctyp.params, "charset", &charset) == 0 && pl_strcasecmp(&charset, "utf-8") != 0 &&
	    pl_strcasecmp(&charset, "us-ascii") != 0)
		return unsupported(type + ";charset=" + plText(charset));
	const std::string body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)), size);

	// The content itself, or the one a CPIM message carries.
	std::string contentType = type, content = body;
	std::optional<CpimMessage> cpim;
	if (type == "message/cpim") {
		cpim = readCpim(body);
		if (!cpim) {
			sip_treply(nullptr, sip, msg, 400, "Bad CPIM Message");
			return true;
		}
		// From here contentType and content describe the inner message, so the branches below
		// serve both forms. A text/plain inside message/cpim ends in the same branch as a bare
		// one.
		contentType = mediaType(cpim->contentType);
		const std::string innerCharset = mediaCharset(cpim->contentType);
		if (!innerCharset.empty() && innerCharset != "utf-8" && innerCharset != "us-ascii")
			return unsupported(contentType + ";charset=" + innerCharset);
		content = cpim->body;
	}
	if (contentType == "text/plain") {
		MessageArrived arrived{account, from, plainText(content), cpim.has_value(), {}, false, false};
		if (cpim) {
			arrived.messageId = cpim->messageId;
			// A report has to name the message it is about, so without an id the sender's wish for
			// one is dropped.
			arrived.wantsDelivery = cpim->wantsDelivery && !cpim->messageId.empty();
			arrived.wantsDisplay = cpim->wantsDisplay && !cpim->messageId.empty();
		}
		// Answered before the event is raised, so whatever the sink does, such as sending a
		// notification back, comes after the 200.
		sip_treply(nullptr, sip, msg, 200, "OK");
		mSink(std::move(arrived));
		return true;
	}
	// Taken bare or wrapped, unlike a notification. It is read before answering, so a state that
	// does not parse gets a 400 and no event.
	if (contentType == ComposingType) {
		auto state = readComposing(content);
		if (!state) {
			sip_treply(nullptr, sip, msg, 400, "Bad Composing State");
			return true;
		}
		sip_treply(nullptr, sip, msg, 200, "OK");
		mSink(ComposingArrived{account, from, *state});
		return true;
	}
	// Only inside CPIM: a bare notification falls through to the 415 at the end.
	if (contentType == NotificationType && cpim) {
		sip_treply(nullptr, sip, msg, 200, "OK");
		// The 200 has already gone out, so a body that does not parse is only logged.
		if (auto notification = readNotification(content))
			mSink(NotificationArrived{account, from, std::move(*notification)});
		else sdkLog(LogLevel::Message, "A notification from " + printable(from) + " does not read");
		return true;
	}
	return unsupported(contentType);
}

} // namespace kestrova::detail::net
