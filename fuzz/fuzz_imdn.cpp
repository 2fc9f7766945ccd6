// libFuzzer target: any bytes as the body of a peer's MESSAGE, through what the network back end reads of it:
// the CPIM wrapping, the delivery and display notification it may carry, the is-composing state, and the text.
// Beyond the sanitizers it stops when the text it keeps is no valid UTF-8 or holds a NUL, or when a header it
// writes back could start a header of its own.
#include <algorithm>
#include <string>
#include <string_view>

#include "FuzzCheck.hpp"
#include "net/im_text.hh"

using namespace kestrova::detail::net;

namespace {

void readBody(const std::string &body) {
	(void)readNotification(body);
	(void)readComposing(body);
	const std::string text = plainText(body);
	const QByteArray bytes = QByteArray::fromStdString(text);
	if (text.find('\0') != std::string::npos || QString::fromUtf8(bytes).toUtf8() != bytes)
		fuzz::fail("a peer's text is kept broken", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	(void)mediaType(text);
	(void)mediaCharset(text);
	readBody(text);
	const auto cpim = readCpim(text);
	if (!cpim) return 0;
	readBody(cpim->body);
	const std::string written = writeCpim(*cpim);
	// Both header blocks: every line of them a header.
	const size_t envelopeEnd = written.find("\r\n\r\n");
	const std::string_view headers(written.data(), written.find("\r\n\r\n", envelopeEnd + 4));
	for (size_t at = 0; at < headers.size();) {
		const size_t end = std::min(headers.find("\r\n", at), headers.size());
		const std::string_view line = headers.substr(at, end - at);
		if (!line.empty() && line.find(':') == std::string_view::npos)
			fuzz::fail("a header written back is split", QByteArray::fromStdString(written));
		at = end + 2;
	}
	if (const auto again = readCpim(written); again && again->body != cpim->body)
		fuzz::fail("the content written back reads otherwise", QByteArray::fromStdString(written));
	return 0;
}
