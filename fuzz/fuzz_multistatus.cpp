// libFuzzer target: any bytes as a CardDAV server's multistatus answer. Beyond the sanitizers it stops when the
// answer handed over in pieces, as the network does, reads otherwise than handed over whole.
#include <string>

#include "FuzzCheck.hpp"
#include "carddav.hh"

using kestrova::detail::CardDavAnswer;
using kestrova::detail::MultistatusReader;

namespace {

std::string summary(bool ok, const CardDavAnswer &answer, const std::string &error) {
	std::string out = ok ? "ok" : "refused: " + error;
	out += " book=" + std::to_string(answer.isAddressBook) + " unreadable=" + std::to_string(answer.unreadable);
	for (const auto &card : answer.cards)
		out += "\n" + card.href + " " + card.fields.fullName + " " + std::to_string(card.fields.addresses.size());
	return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	// The first byte chooses the size of the pieces and of the reader's slices.
	if (size < 2) return 0;
	const size_t piece = size_t(data[0] % 61) + 1, slice = size_t(data[1] % 97) + 1;
	const std::string_view body(reinterpret_cast<const char *>(data) + 2, size - 2);
	CardDavAnswer whole, pieces;
	std::string wholeError, piecesError;
	MultistatusReader once(slice);
	once.feed(body);
	const bool wholeOk = once.finish(whole, wholeError);
	MultistatusReader reader(slice);
	for (size_t at = 0; at < body.size(); at += piece)
		reader.feed(body.substr(at, piece));
	const bool piecesOk = reader.finish(pieces, piecesError);
	// Refused, it says why and holds nothing.
	if ((!wholeOk && (wholeError.empty() || !whole.cards.empty())))
		fuzz::fail("refused without a reason, or with cards", QByteArray(body.data(), qsizetype(body.size())));
	if (wholeOk != piecesOk || (wholeOk && summary(true, whole, {}) != summary(true, pieces, {})))
		fuzz::fail("read in pieces, another answer",
		           QByteArray::fromStdString(summary(wholeOk, whole, wholeError) + "\n--\n" +
		                                     summary(piecesOk, pieces, piecesError)));
	return 0;
}
