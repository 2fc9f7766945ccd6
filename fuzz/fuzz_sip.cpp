// libFuzzer target: any bytes as a SIP message from a registrar, through what the network back end reads of it
// once libre decoded it (the answer to a registration, its digest challenges, a peer's Refer-To) and through the
// trace's copy of it; the bytes also as a transfer's message/sipfrag body, a Refer-To and a Replaces value. Beyond the
// sanitizers it stops when an answer to a challenge could carry a line break into a header of ours, when the
// trace's copy still shows a credential, or when a status or a Refer-To read keeps what it may not.
#include <string>

#include "FuzzCheck.hpp"
#include "net/re.hh"
#include "net/registration.hh"
#include "net/sip_text.hh"
#include "net/transfer.hh"

using namespace kestrova::detail::net;

namespace {

void answerAll(const std::vector<Challenge> &challenges) {
	const Credentials password{"alice", "Alice-pw", "", "", ""};
	const Credentials kept{"alice", "", "0123456789abcdef0123456789abcdef", "MD5", "kv.test"};
	for (const auto &challenge : challenges)
		for (const auto *credentials : {&password, &kept}) {
			const std::string value =
			    authorizationValue(challenge, *credentials, "REGISTER", "sip:kv.test", 1, "c0ffee");
			if (value.find_first_of("\r\n") != std::string::npos)
				fuzz::fail("an answer to a challenge holds a line break", QByteArray::fromStdString(value));
		}
}

// A Refer-To read never holds what could break a request line or a header of ours.
void checkReferTo(const std::string &value) {
	const auto target = parseReferTo(value);
	if (!target) return;
	for (const std::string *part : {&target->uri, &target->headers})
		for (char c : *part)
			if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ' || c == '<' || c == '>')
				fuzz::fail("a Refer-To read keeps a character it may not", QByteArray::fromStdString(*part));
	if (target->scheme.empty() || lowerCase(target->uri.substr(0, target->scheme.size() + 1)) != target->scheme + ":")
		fuzz::fail("a Refer-To's scheme is not its URI's", QByteArray::fromStdString(target->uri));
}

// A Replaces read names a whole dialog, with nothing that could end a header.
void checkReplaces(const std::string &value) {
	const auto replaces = parseReplaces(value);
	if (!replaces) return;
	if (replaces->callId.empty() || replaces->toTag.empty() || replaces->fromTag.empty())
		fuzz::fail("a Replaces read without its dialog", QByteArray::fromStdString(value));
	for (const std::string *part : {&replaces->callId, &replaces->toTag, &replaces->fromTag})
		if (part->find_first_of("\r\n;") != std::string::npos)
			fuzz::fail("a Replaces part keeps a separator", QByteArray::fromStdString(*part));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	static const bool initialised = libre_init() == 0;
	if (!initialised) return 0;
	const std::string text(reinterpret_cast<const char *>(data), size);

	const std::string hidden = hideCredentials(text);
	if (hideCredentials(hidden) != hidden)
		fuzz::fail("the trace's copy shows more once hidden again", QByteArray::fromStdString(hidden));

	if (auto challenge = parseChallenge(text)) answerAll({*challenge});

	std::string phrase;
	const int status = sipfragStatus(text, &phrase);
	if (status && (status < 100 || status > 699))
		fuzz::fail("a sipfrag status out of range", QByteArray::number(status));
	for (char c : phrase)
		if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
			fuzz::fail("a sipfrag phrase keeps a character it may not", QByteArray::fromStdString(phrase));
	checkReferTo(text);
	checkReplaces(text);

	struct mbuf *buffer = mbuf_alloc(size + 1);
	if (!buffer) return 0;
	mbuf_write_mem(buffer, data, size);
	mbuf_set_pos(buffer, 0);
	struct sip_msg *msg = nullptr;
	if (sip_msg_decode(&msg, buffer) == 0) {
		if (const struct sip_hdr *referTo = sip_msg_hdr(msg, SIP_HDR_REFER_TO)) checkReferTo(plText(referTo->val));
		if (const struct sip_hdr *replaces = sip_msg_hdr(msg, SIP_HDR_REPLACES)) checkReplaces(plText(replaces->val));
		const Answer answer = readAnswer(msg, "127.0.0.1", 5060);
		answerAll(answer.challenges);
		for (char c : answer.phrase)
			if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
				fuzz::fail("a reason phrase keeps a character it may not", QByteArray::fromStdString(answer.phrase));
	}
	mem_deref(msg);
	mem_deref(buffer);
	return 0;
}
