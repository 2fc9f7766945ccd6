// libFuzzer target: any bytes through the SDK layer's vCard readers (one card, and every card of a body). It stops
// on a crash, on a card read whose writing does not read back whole to the same card, or reads back to a text that
// is written otherwise, and on the two readers reading one card differently.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vcard.hh"

using kestrova::detail::readVcard4;
using kestrova::detail::readVcards;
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

// What the layer writes is a 4.0 card that reads whole, as the same card, and is written the same again.
void checkWriting(const VcardFields &card, const std::string &text) {
	const std::string written = writeVcard4(card);
	VcardFields again;
	std::string error;
	std::vector<std::string> skipped;
	if (!readVcard4(written, again, error, &skipped)) fail(("its writing does not read: " + error).c_str(), text);
	if (!skipped.empty()) fail(("its writing does not read whole: " + skipped.front()).c_str(), text);
	if (!(again == card)) fail("its writing reads as another card", text);
	if (writeVcard4(again) != written) fail("written twice, two texts", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	VcardFields card;
	std::string error;
	std::vector<std::string> skipped;
	const bool one = readVcard4(text, card, error, &skipped);
	if (one) checkWriting(card, text);
	else if (error.empty()) fail("refused without a reason", text);

	const auto body = readVcards(text);
	for (const auto &each : body.cards)
		checkWriting(each, text);
	if (one && (body.cards.size() != 1 || !(body.cards.front() == card) || body.refused != 0))
		fail("one card, read otherwise in a body", text);
	for (const auto &problem : body.problems)
		if (problem.empty()) fail("a problem told without words", text);
	return 0;
}
