// libFuzzer target: any bytes as the value of a peer's a=crypto attribute, and as a log line that may hold keys.
// Beyond the sanitizers it stops when a line taken does not read back the same once written as this side writes
// it, or when a key is left readable in the text made for the log.
#include <QRegularExpression>
#include <string>

#include "FuzzCheck.hpp"
#include "net/sdes.hh"
#include "net/sip_text.hh"

using namespace kestrova::detail::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	if (const auto line = parseCryptoLine(text)) {
		const auto again = parseCryptoLine(line->value());
		if (!again || again->tag != line->tag || again->suite != line->suite || again->key != line->key)
			fuzz::fail("a crypto line does not read back", QByteArray::fromStdString(line->value()));
	}
	static const QRegularExpression key("inline:(?!<hidden>)", QRegularExpression::CaseInsensitiveOption);
	for (const std::string &hidden : {hideCryptoKeys(text), hideCredentials(text)})
		if (key.match(QString::fromLatin1(hidden.data(), qsizetype(hidden.size()))).hasMatch())
			fuzz::fail("a key left in a log line", QByteArray::fromStdString(hidden));
	return 0;
}
