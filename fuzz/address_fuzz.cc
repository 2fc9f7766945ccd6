// libFuzzer target: any text through the SIP address parser. It stops on a crash, on an accepted address whose
// text does not read back to the same address, and on an address built from the same text with the setters
// whose text does not read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kestrova/address.hh"

using kestrova::Address;

namespace {

[[noreturn]] void fail(const char *what, const std::string &text, const std::string &written) {
	std::fprintf(stderr, "%s\n  input:   ", what);
	for (unsigned char c : text)
		std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
	std::fprintf(stderr, "\n  written: ");
	for (unsigned char c : written)
		std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
	std::fprintf(stderr, "\n");
	std::abort();
}

void checkRoundTrip(const Address &address, const std::string &text) {
	const std::string written = address.asString();
	auto again = Address::parse(written);
	if (!again || !(*again == address)) fail("the text written does not read back to the same address", text, written);
	if (again->asString() != written) fail("the text written changes when written again", text, written);
	auto uri = Address::parse(address.asStringUriOnly());
	if (!uri || !uri->equal(std::make_shared<Address>(address)))
		fail("the URI written does not read back", text, address.asStringUriOnly());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	if (auto address = Address::parse(text)) checkRoundTrip(*address, text);

	// The same bytes as the parts a user or a peer may give: escaped, they read back as they are.
	auto built = Address::parse("sip:example.com");
	built->setUsername(text);
	built->setUriParam(text.empty() ? "p" : text, text);
	checkRoundTrip(*built, text);
	// A display name reads back, line breaks and bytes that are not UTF-8 aside.
	built->setDisplayName(text);
	if (!Address::parse(built->asString())) fail("a display name makes the address unreadable", text, built->asString());
	return 0;
}
