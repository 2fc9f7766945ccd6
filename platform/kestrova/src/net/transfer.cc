/*
 * Reads and writes the text that call transfers carry, and runs both ends of a transfer over a
 * call's dialog. The parsing functions keep no state and answer 0 or null for text they cannot
 * take. ReferSent sends a REFER and turns its answer and the NOTIFYs that follow into progress
 * calls, of which finish() lets one final through. ReferReceived works the other way: progress()
 * queues a status, sendNext() puts it in a NOTIFY, and onAnswer() sends what was queued meanwhile.
 * Both hand themselves to the SIP stack as the callback argument, so their destructors drop the
 * pending request.
 */
#include "transfer.hh"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "../private.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

constexpr size_t MaxReferTo = 2048;

bool isControl(char c) {
	return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

std::string_view trim(std::string_view text) {
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
		text.remove_prefix(1);
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
		text.remove_suffix(1);
	return text;
}

// The Contact of a request this side sends in a call's dialog, at the address it leaves from.
int writeContact(const std::string &user, enum sip_transp transport, const struct sa *from, struct mbuf *mb) {
	struct pl value;
	pl_set_str(&value, user.c_str());
	return mbuf_printf(mb, "Contact: <sip:%H@%J%s>\r\n", uri_user_escape, &value, from, sip_transp_param(transport));
}

// A URI header value escaped: what is not unreserved or a header's own characters goes as %XX.
std::string escapeHeaderValue(std::string_view text) {
	static const char *hex = "0123456789ABCDEF";
	std::string out;
	for (const char c : text) {
		const auto u = static_cast<unsigned char>(c);
		if (std::isalnum(u) || std::strchr("-_.!~*'()[]/?:+$", c)) {
			out += c;
		} else {
			out += '%';
			out += hex[u >> 4];
			out += hex[u & 15];
		}
	}
	return out;
}

} // namespace

// "SIP/2.0 180 Ringing" leaves "180 Ringing" after the prefix: the digits build 1, 18, 180, and
// the phrase starts at index 4. A fourth digit, as in "1800", is refused by the check for a space.
int sipfragStatus(std::string_view body, std::string *phrase) {
	const size_t end = body.find_first_of("\r\n");
	std::string_view line = body.substr(0, end);
	constexpr std::string_view version = "SIP/2.0 ";
	if (line.size() < version.size() + 3 || line.substr(0, version.size()) != version) return 0;
	line.remove_prefix(version.size());
	int code = 0;
	for (size_t i = 0; i < 3; ++i) {
		if (!std::isdigit(static_cast<unsigned char>(line[i]))) return 0;
		code = code * 10 + (line[i] - '0');
	}
	if (code < 100 || code > 699) return 0;
	if (line.size() > 3 && line[3] != ' ') return 0;
	// The start is held to the line's length: substr(4) on a bare "200" would throw, while
	// substr(3) gives an empty phrase.
	if (phrase) *phrase = plainPhrase(trim(line.substr(std::min<size_t>(line.size(), 4))));
	return code;
}

std::optional<ReferTo> parseReferTo(std::string_view value) {
	value = trim(value);
	if (value.empty() || value.size() > MaxReferTo) return std::nullopt;
	for (const char c : value)
		if (isControl(c)) return std::nullopt;
	std::string_view uri;
	// A quoted display name may hold brackets of its own.
	size_t from = 0;
	// Steps over the quoted name to find where the search for '<' may begin. A backslash takes the
	// next character with it, so an escaped quote does not end the name. A name left unclosed runs
	// to the end and is refused.
	if (value.front() == '"') {
		for (from = 1; from < value.size() && value[from] != '"'; ++from)
			if (value[from] == '\\') ++from;
		if (from >= value.size()) return std::nullopt;
		++from;
	}
	const size_t open = value.find('<', from);
	if (open != std::string_view::npos) {
		const size_t close = value.find('>', open + 1);
		// A second '<' ahead of the '>' is refused. When there is none, find gives npos, which is
		// never below close.
		if (close == std::string_view::npos || value.find('<', open + 1) < close) return std::nullopt;
		uri = value.substr(open + 1, close - open - 1);
	} else {
		// A bare URI: what follows its first ';' are the header's parameters, not the URI's.
		if (from || value.find('>') != std::string_view::npos) return std::nullopt;
		uri = value.substr(0, value.find(';'));
	}
	uri = trim(uri);
	if (uri.empty() || uri.find_first_of(" \t\"") != std::string_view::npos) return std::nullopt;
	// The scheme is what precedes the first colon, and may hold letters, digits, '+', '-' and '.'
	// only. A '?' ahead of that colon therefore fails the scheme check.
	const size_t colon = uri.find(':');
	if (colon == std::string_view::npos || colon == 0) return std::nullopt;
	ReferTo out;
	out.scheme = lowerCase(uri.substr(0, colon));
	for (const char c : out.scheme)
		if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
	const size_t question = uri.find('?');
	out.uri = std::string(uri.substr(0, question));
	if (question != std::string_view::npos) out.headers = std::string(uri.substr(question + 1));
	// Nothing after the scheme is refused: "sip:" has 4 characters with its colon at 3, and
	// "sip:?a=b" comes down to the same once its headers are cut off.
	if (out.uri.size() <= colon + 1) return std::nullopt;
	return out;
}

std::optional<Replaces> parseReplaces(std::string_view value) {
	value = trim(value);
	if (value.empty() || value.size() > MaxReferTo) return std::nullopt;
	for (const char c : value)
		if (isControl(c) || c == ' ' || c == '\t' || c == '"' || c == '<' || c == '>') return std::nullopt;
	Replaces out;
	size_t at = value.find(';');
	out.callId = std::string(value.substr(0, at));
	// Takes one parameter per turn, the last when no ';' is left. Names match in any case and
	// values stay as written; unknown names are passed over, and a repeated one overwrites the
	// earlier value.
	while (at != std::string_view::npos) {
		value.remove_prefix(at + 1);
		at = value.find(';');
		const std::string_view param = value.substr(0, at);
		const size_t equals = param.find('=');
		const std::string name = lowerCase(param.substr(0, equals));
		const std::string given =
		    equals == std::string_view::npos ? std::string() : std::string(param.substr(equals + 1));
		if (name == "to-tag") out.toTag = given;
		else if (name == "from-tag") out.fromTag = given;
		else if (name == "early-only") out.earlyOnly = true;
	}
	if (out.callId.empty() || out.toTag.empty() || out.fromTag.empty()) return std::nullopt;
	return out;
}

// The separators are escaped too, so that they stay inside the one header value: Call-ID a1 with
// tags r and l gives "Replaces=a1%3Bto-tag%3Dr%3Bfrom-tag%3Dl".
std::string replacesUriHeader(std::string_view callId, std::string_view remoteTag, std::string_view localTag) {
	return "Replaces=" + escapeHeaderValue(std::string(callId) + ";to-tag=" + std::string(remoteTag) +
	                                       ";from-tag=" + std::string(localTag));
}

ReferSent::ReferSent(Progress progress) : mProgress(std::move(progress)) {
}

ReferSent::~ReferSent() {
	mRequest = static_cast<struct sip_request *>(mem_deref(mRequest));
}

int ReferSent::send(struct sip *sip,
                    struct sip_dialog *dialog,
                    const std::string &contactUser,
                    const std::string &referTo,
                    const std::string &referredBy) {
	// Kept in the object because the contact callback reads it through arg: the lambda captures
	// nothing, as the stack takes a plain function pointer. The Contact needs the local address,
	// which is known when the request is sent.
	mContactUser = contactUser;
	auto contact = [](enum sip_transp tp, const struct sa *from, const struct sa *, struct mbuf *mb, void *arg) {
		return writeContact(static_cast<ReferSent *>(arg)->mContactUser, tp, from, mb);
	};
	return sip_drequestf(&mRequest, sip, true, "REFER", dialog, 0, nullptr, contact, onAnswer, this,
	                     "Refer-To: <%s>\r\nReferred-By: <%s>\r\nContent-Length: 0\r\n\r\n", referTo.c_str(),
	                     referredBy.c_str());
}

// The one way to a final report. The flag is set before the callback runs, so code called from
// there already sees the transfer as finished.
void ReferSent::finish(int code, const std::string &phrase) {
	if (mFinished) return;
	mFinished = true;
	mProgress(code, phrase, true);
}

void ReferSent::onAnswer(int err, const struct sip_msg *msg, void *arg) {
	auto *self = static_cast<ReferSent *>(arg);
	if (msg && msg->scode < 200) return;
	// Without an answer there is no status to tell, so the code is 0 and the phrase carries the
	// reason.
	if (err || !msg) return self->finish(0, err ? std::strerror(err) : "No answer to the transfer");
	if (msg->scode >= 300) return self->finish(msg->scode, plainPhrase(plText(msg->reason)));
	// A 2xx only says that the peer took the REFER, so it is not final. A NOTIFY may arrive before
	// this answer; if one has already finished the transfer, nothing more is told.
	if (!self->mFinished) self->mProgress(msg->scode, plainPhrase(plText(msg->reason)), false);
}

// Checks the event, the subscription state and the body in that order, and refuses the NOTIFY at
// the first that fails, leaving the transfer as it was. A NOTIFY that passes is answered before
// its status is reported.
void ReferSent::notify(struct sip *sip, const struct sip_msg *msg) {
	const struct sip_hdr *event = sip_msg_hdr(msg, SIP_HDR_EVENT);
	struct sipevent_event decoded;
	if (!event || sipevent_event_decode(&decoded, &event->val) != 0 || pl_strcasecmp(&decoded.event, "refer") != 0) {
		sdkLog(LogLevel::Warning, "A NOTIFY of a call's dialog that names no transfer refused");
		sip_reply(sip, msg, 489, "Bad Event");
		return;
	}
	const struct sip_hdr *state = sip_msg_hdr(msg, SIP_HDR_SUBSCRIPTION_STATE);
	struct sipevent_substate substate;
	if (!state || sipevent_substate_decode(&substate, &state->val) != 0) {
		sdkLog(LogLevel::Warning, "A transfer's NOTIFY without a readable Subscription-State refused");
		sip_reply(sip, msg, 400, "Bad Subscription-State");
		return;
	}
	// The message buffer has no terminating zero, so the length comes from what is left in it,
	// capped at 1024 bytes; the status is in the first line.
	const std::string body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)),
	                       std::min<size_t>(mbuf_get_left(msg->mb), 1024));
	std::string phrase;
	const int code = body.empty() ? 0 : sipfragStatus(body, &phrase);
	if (!body.empty() && !code) {
		sdkLog(LogLevel::Warning,
		       "A transfer's NOTIFY without a status line refused: " + printable(body.substr(0, 60)));
		sip_reply(sip, msg, 400, "Bad Sipfrag");
		return;
	}
	sip_reply(sip, msg, 200, "OK");
	if (mFinished) return;
	// The status is looked at before the subscription's end, since the last NOTIFY usually carries
	// both: 200 with "terminated" is told as 200, and only an end without a final status becomes
	// code 0. An empty body on a live subscription reports nothing.
	if (code >= 200) return finish(code, phrase);
	if (substate.state == SIPEVENT_TERMINATED) return finish(0, "The transfer's subscription ended");
	if (code) mProgress(code, phrase, false);
}

// Takes references of its own to the stack and the dialog, as later NOTIFYs need them whatever the
// caller lets go; the destructor gives them back after the request.
ReferReceived::ReferReceived(struct sip *sip, struct sip_dialog *dialog, std::string contactUser)
    : mSip(static_cast<struct sip *>(mem_ref(sip))), mDialog(static_cast<struct sip_dialog *>(mem_ref(dialog))),
      mContactUser(std::move(contactUser)) {
}

ReferReceived::~ReferReceived() {
	mRequest = static_cast<struct sip_request *>(mem_deref(mRequest));
	mDialog = static_cast<struct sip_dialog *>(mem_deref(mDialog));
	mSip = static_cast<struct sip *>(mem_deref(mSip));
}

void ReferReceived::progress(int code, const std::string &phrase) {
	if (mFinalSent) return;
	// A later status replaces one not sent yet: the peer wants where the call is, not each step.
	if (mQueued && mQueued->first >= 200) return;
	// One status waits at most. With the NOTIFY of 100 still unanswered, a 180 and then a 200
	// leave only the 200 to send. With no request pending it goes out at once, otherwise onAnswer
	// sends it.
	mQueued = std::make_pair(code, phrase);
	if (!mRequest) sendNext();
}

void ReferReceived::sendNext() {
	if (!mQueued || mFinalSent) return;
	// A copy, not a reference: the reset on the next line destroys the queued pair.
	const auto [code, phrase] = *mQueued;
	mQueued.reset();
	const bool final = code >= 200;
	const std::string frag = "SIP/2.0 " + std::to_string(code) + " " + plainPhrase(phrase) + "\r\n";
	auto contact = [](enum sip_transp tp, const struct sa *from, const struct sa *, struct mbuf *mb, void *arg) {
		return writeContact(static_cast<ReferReceived *>(arg)->mContactUser, tp, from, mb);
	};
	const int err =
	    sip_drequestf(&mRequest, mSip, true, "NOTIFY", mDialog, 0, nullptr, contact, onAnswer, this,
	                  "Event: refer\r\nSubscription-State: %s\r\nContent-Type: message/sipfrag;version=2.0\r\n"
	                  "Content-Length: %zu\r\n\r\n%s",
	                  final ? "terminated;reason=noresource" : "active;expires=60", frag.size(), frag.c_str());
	// Set even when sending fails: the final status is tried once, and finished() then holds
	// because the request is cleared below.
	if (final) mFinalSent = true;
	if (err) {
		mRequest = nullptr;
		sdkLog(LogLevel::Warning, "A transfer's NOTIFY could not be sent (error " + std::to_string(err) + ")");
	}
}

void ReferReceived::onAnswer(int err, const struct sip_msg *msg, void *arg) {
	auto *self = static_cast<ReferReceived *>(arg);
	if (msg && msg->scode < 200) return;
	if (err || (msg && msg->scode >= 300))
		sdkLog(LogLevel::Message, "The transferor did not take a NOTIFY: " +
		                              (err ? std::string(std::strerror(err)) : std::to_string(msg->scode)));
	// Let go before sendNext, which stores the next request in the same field; with nothing queued
	// the field stays null, and progress() may send directly. A NOTIFY that was refused or lost
	// does not hold back the next one.
	self->mRequest = static_cast<struct sip_request *>(mem_deref(self->mRequest));
	self->sendNext();
}

} // namespace kestrova::detail::net
