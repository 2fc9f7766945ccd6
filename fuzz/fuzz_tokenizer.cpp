// libFuzzer target: any text through the link tokenizer. It stops on a split that does not give the text
// back, an empty part, and a link that starts with neither a scheme nor "www.", holds a bidirectional control,
// ends with a sentence mark or has a scheme the filter refused (text starting "www." is made http).
#include <QRegularExpression>

#include "FuzzCheck.hpp"
#include "tool/text/LinkTokenizer.hpp"
#include "tool/text/RichText.hpp"

namespace {

void checkSplit(const LinkTokenizer::Parts &parts, const QString &text, bool links, bool filtered) {
	static const QRegularExpression start(QStringLiteral("^(?:([a-z][\\w+.\\-]*):|www\\.)"),
	                                      QRegularExpression::CaseInsensitiveOption |
	                                          QRegularExpression::UseUnicodePropertiesOption);
	QString joined;
	for (const auto &[matched, part] : parts) {
		if (part.isEmpty() && parts.size() > 1) fuzz::fail("empty part", text);
		joined += part;
		if (!matched || !links) continue;
		const auto match = start.match(part);
		if (!match.hasMatch() || match.capturedLength() == part.size()) fuzz::fail("link without an address", part);
		// "www." text is a web address whatever follows.
		const bool www = part.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
		if (filtered && !www && !RichText::isLinkScheme(match.captured(1)))
			fuzz::fail("refused scheme linked", part);
		if (QStringLiteral(".,;:!?").contains(part.back())) fuzz::fail("sentence mark in a link", part);
		for (const char32_t c : part.toUcs4())
			if (LinkTokenizer::isBidiControl(c)) fuzz::fail("bidirectional control in a link", part);
	}
	if (joined != text) fuzz::fail("split does not give the text back", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0) return 0;
	const QString text = fuzz::text(data + 1, size - 1, data[0] & 1);
	checkSplit(LinkTokenizer::splitLinks(text), text, true, false);
	checkSplit(LinkTokenizer::splitLinks(text, RichText::isLinkScheme), text, true, true);
	checkSplit(LinkTokenizer::splitUris(text), text, true, false);
	checkSplit(LinkTokenizer::splitMentions(text), text, false, false);
	return 0;
}
