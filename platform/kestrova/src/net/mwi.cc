#include "mwi.hh"

#include <algorithm>

#include "../private.hh"
#include "re.hh"
#include "sip_text.hh"
#include "subscription.hh"

namespace kestrova::detail::net {
namespace {

bool isSpace(char c) {
	return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
	while (!text.empty() && isSpace(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && (isSpace(text.back()) || text.back() == '\r'))
		text.remove_suffix(1);
	return text;
}

// A count: digits only, within 32 bits.
std::optional<unsigned> countOf(std::string_view text) {
	text = trimmed(text);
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
	if (!a || !b) return false;
	first = *a;
	second = *b;
	return true;
}

// "2/8" or "2/8 (1/0)".
std::optional<MessageSummary::Counts> summaryLine(std::string type, std::string_view value) {
	MessageSummary::Counts counts;
	counts.type = std::move(type);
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

// A header's first token, lower case, without its parameters.
std::string token(const struct sip_hdr *header) {
	if (!header) return {};
	std::string value = lowerCase(plText(header->val));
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
		at = end + 1;
		// The optional headers of the messages follow an empty line.
		if (line.empty()) {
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
			if (!status) summary.waiting = flag == "yes";
			status = true;
		} else if (name == "message-account") {
			if (summary.account.empty()) summary.account = printable(value);
		} else if (isMessageClass(name) && summary.counts.size() < MaxSummaryClasses) {
			auto counts = summaryLine(name, value);
			const bool known = std::any_of(summary.counts.begin(), summary.counts.end(),
			                               [&](const auto &c) { return c.type == name; });
			if (counts && !known) summary.counts.push_back(std::move(*counts));
		}
	}
	if (!status) return std::nullopt;
	return summary;
}

Voicemail::Voicemail(Registrations &agents, std::function<void(VoicemailArrived)> sink)
    : mAgents(agents), mSink(std::move(sink)),
      mSubscriptions(
          agents, {"message-summary", "application/simple-message-summary"},
          [](uint64_t, uint64_t, const std::string &uri) {
	          sdkLog(LogLevel::Warning, "The voicemail server " + printable(uri) + " cannot be reached");
          },
          [](uint64_t account, uint64_t, const std::string &, uint16_t status) {
	          // The server has no voicemail for the account, or will not tell.
	          if (status)
		          sdkLog(LogLevel::Message, "Account " + std::to_string(account) +
		                                        ": the voicemail server refuses the subscription (" +
		                                        std::to_string(status) + ")");
          }) {
}

Voicemail::~Voicemail() = default;

void Voicemail::clear() {
	mSubscriptions.clear();
}

void Voicemail::watch(uint64_t account, const std::string &uri, uint32_t expires) {
	mSubscriptions.add(account, 0, uri, std::clamp<uint32_t>(expires, 60, MaxEventExpires));
}

void Voicemail::forget(uint64_t account) {
	mSubscriptions.remove(account, 0);
}

bool Voicemail::request(uint64_t account, const struct sip_msg *msg) {
	if (pl_strcmp(&msg->met, "NOTIFY") != 0) return false;
	if (token(sip_msg_hdr(msg, SIP_HDR_EVENT)) != "message-summary") return false;
	auto link = mAgents.link(account);
	if (!link) return false;
	struct sip *sip = link->sip;
	const auto found = mSubscriptions.match(account, msg);
	if (found.kind != Subscriptions::Match::Kind::Active) {
		const bool ending = found.kind == Subscriptions::Match::Kind::Ending;
		sip_treply(nullptr, sip, msg, ending ? 200 : 481, ending ? "OK" : "Subscription Does Not Exist");
		return true;
	}
	sip_treply(nullptr, sip, msg, 200, "OK");
	// A last NOTIFY may still tell the count.
	mSubscriptions.notified(account, found.id, msg);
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
	mSubscriptions.ready(account);
}

void Voicemail::lost(uint64_t account, bool leaving) {
	mSubscriptions.lost(account, leaving);
}

} // namespace kestrova::detail::net
