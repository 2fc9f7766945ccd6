// libFuzzer target: any bytes through the SDK layer's vCard reader. It stops on a crash, and on a card read
// whose writing does not read back to the same card, or reads back to a text that is written otherwise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vcard.hh"

using kestrova::detail::readVcard4;
using kestrova::detail::VcardFields;
using kestrova::detail::writeVcard4;

namespace {

[[noreturn]] void fail(const char *what, const std::string &text) {
	std::fprintf(stderr, "%s\n  input: ", what);
	for (unsigned char c : text)
		std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
	std::fprintf(stderr, "\n");
	std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	VcardFields card;
	std::string error;
	if (!readVcard4(text, card, error)) {
		if (error.empty()) fail("refused without a reason", text);
		return 0;
	}
	const std::string written = writeVcard4(card);
	VcardFields again;
	if (!readVcard4(written, again, error)) fail(("its writing does not read: " + error).c_str(), text);
	if (!(again == card)) fail("its writing reads as another card", text);
	if (writeVcard4(again) != written) fail("written twice, two texts", text);
	return 0;
}
