// libFuzzer target: any bytes as a presence document of a peer (a NOTIFY's PIDF body), through what the
// network back end reads of it. Beyond the sanitizers it stops when what it read does not read back the same
// once written as this side publishes it, or when a note it keeps is no valid UTF-8.
#include <string>

#include "FuzzCheck.hpp"
#include "net/pidf.hh"

using namespace kestrova::detail::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	const auto read = readPidf(text);
	if (!read) return 0;
	const QByteArray note = QByteArray::fromStdString(read->note);
	if (QString::fromUtf8(note).toUtf8() != note || read->note.size() > MaxPresenceNote)
		fuzz::fail("a note is kept broken or too long", note);
	const std::string written = writePidf("sip:fuzz@kv.test", *read);
	const auto again = readPidf(written);
	if (!again || again->open != read->open || again->activity != read->activity || again->note != read->note)
		fuzz::fail("a document this side writes does not read back", QByteArray::fromStdString(written));
	return 0;
}
