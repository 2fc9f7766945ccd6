// What a registrar's answer, as libre read it, says to a registration.
#include "re.hh"
#include "registration.hh"

namespace kestrova::detail::net {
namespace {

// Once this many challenges are kept the walk over the headers ends, so an answer that repeats the
// header many times cannot grow the list further.
constexpr size_t MaxChallenges = 8;

// At most ten digits are let through, which pl_u64 holds without overflow. UINT32_MAX has ten
// digits itself, so 4294967295 is returned, while 4294967296 passes the digit check and falls at
// the last one. Empty text gives no number rather than 0.
std::optional<uint32_t> number(const struct pl &text) {
	if (!text.p || text.l == 0 || text.l > 10) return std::nullopt;
	for (size_t i = 0; i < text.l; ++i)
		if (text.p[i] < '0' || text.p[i] > '9') return std::nullopt;
	const uint64_t value = pl_u64(&text);
	if (value > UINT32_MAX) return std::nullopt;
	return uint32_t(value);
}

struct ContactSearch {
	const std::string *host;
	uint16_t port;
	std::optional<uint32_t> expires;
};

// Returning true ends the walk over the Contact headers. A registrar can list bindings of other
// devices too, so host and port pick out this one; a match without a readable expires lets the
// walk go on.
bool matchContact(const struct sip_hdr *header, const struct sip_msg *, void *arg) {
	auto *search = static_cast<ContactSearch *>(arg);
	struct sip_addr address;
	if (sip_addr_decode(&address, &header->val) != 0) return false;
	if (pl_strcasecmp(&address.uri.host, search->host->c_str()) != 0 || address.uri.port != search->port) return false;
	struct pl value;
	if (msg_param_decode(&address.params, "expires", &value) != 0) return false;
	search->expires = number(value);
	return search->expires.has_value();
}

} // namespace

Answer readAnswer(const struct sip_msg *msg, const std::string &contactHost, uint16_t contactPort) {
	Answer answer;
	if (!msg || msg->req) return answer;
	answer.status = msg->scode;
	answer.phrase = plainPhrase(std::string_view(msg->reason.p ? msg->reason.p : "", msg->reason.l));
	if (answer.status == 401 || answer.status == 407) {
		const auto id = answer.status == 401 ? SIP_HDR_WWW_AUTHENTICATE : SIP_HDR_PROXY_AUTHENTICATE;
		sip_msg_hdr_apply(
		    msg, true, id,
		    [](const struct sip_hdr *header, const struct sip_msg *, void *arg) {
			    auto *challenges = static_cast<std::vector<Challenge> *>(arg);
			    if (auto challenge = parseChallenge(std::string_view(header->val.p, header->val.l)))
				    challenges->push_back(std::move(*challenge));
			    return challenges->size() >= MaxChallenges;
		    },
		    &answer.challenges);
	}
	if (answer.status >= 200 && answer.status < 300) {
		ContactSearch search{&contactHost, contactPort, std::nullopt};
		sip_msg_hdr_apply(msg, true, SIP_HDR_CONTACT, matchContact, &search);
		// The lifetime granted to this contact wins over the general header: with expires=300 on
		// the contact and Expires: 3600, the answer says 300.
		answer.expires = search.expires ? search.expires : number(msg->expires);
	}
	if (const auto *header = sip_msg_hdr(msg, SIP_HDR_MIN_EXPIRES)) answer.minExpires = number(header->val);
	if (const auto *header = sip_msg_hdr(msg, SIP_HDR_RETRY_AFTER)) {
		// "120 (maintenance);duration=60": the seconds come first.
		struct pl seconds = header->val;
		size_t digits = 0;
		while (digits < seconds.l && seconds.p[digits] >= '0' && seconds.p[digits] <= '9')
			++digits;
		// Without a leading digit the length becomes 0 and number gives nothing.
		seconds.l = digits;
		answer.retryAfter = number(seconds);
	}
	return answer;
}

} // namespace kestrova::detail::net
