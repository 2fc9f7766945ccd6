// libFuzzer target: any text through the link tokenizer and the rich-text encoder. It stops on a crash, on a
// split that does not give the text back, and on markup in a result that the encoder did not write itself.
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tool/text/LinkTokenizer.hpp"
#include "tool/text/RichText.hpp"

namespace {

void fail(const char *what, const QString &text) {
	std::fprintf(stderr, "%s: %s\n", what, text.toUtf8().constData());
	std::abort();
}

void checkSplit(const LinkTokenizer::Parts &parts, const QString &text) {
	QString joined;
	for (const auto &[matched, part] : parts) {
		if (part.isEmpty() && parts.size() > 1) fail("empty part", text);
		joined += part;
	}
	if (joined != text) fail("split does not give the text back", text);
}

// Every "<" of a result opens one of the encoder's own tags.
void checkMarkup(const QString &rich, const QString &text) {
	static const char *const own[] = {"<a style=\"color:", "</a>", "<font face=\"", "</font>", "<br>", "<b>", "</b>"};
	for (qsizetype at = rich.indexOf(QLatin1Char('<')); at >= 0; at = rich.indexOf(QLatin1Char('<'), at + 1)) {
		bool known = false;
		for (const char *tag : own)
			known = known || QStringView(rich).mid(at).startsWith(QLatin1String(tag));
		if (!known) fail("markup the encoder did not write", text + QStringLiteral(" → ") + rich);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0) return 0;
	const uint8_t mode = data[0];
	++data, --size;
	// UTF-8, or raw UTF-16 (lone surrogates included).
	const QString text = (mode & 1) ? QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2))
	                                : QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
	checkSplit(LinkTokenizer::splitLinks(text), text);
	checkSplit(LinkTokenizer::splitUris(text), text);
	checkSplit(LinkTokenizer::splitMentions(text), text);

	const QString bold = text.left((mode >> 2) & 7);
	const QVariantMap options{{"noLink", bool(mode & 2)}};
	const auto contact = [] { return std::optional<QString>(QStringLiteral("<b>Front</b> \"Desk\"")); };
	const QList<RichText::Participant> participants = {
	    {QStringLiteral("desk"), QStringLiteral("sip:desk@x.org"), contact},
	    {QStringLiteral("a"), QStringLiteral("sip:\"a\"@x.org"), {}},
	};
	const auto family = [] { return QStringLiteral("Noto Color Emoji"); };
	const auto mentions = (mode & 32) ? std::optional(participants) : std::nullopt;
	checkMarkup(RichText::encode(text, bold, options, mentions, family), text);
	checkMarkup(RichText::boldTextPart(RichText::escape(text), bold), text);
	RichText::isOnlyEmojis(text);
	return 0;
}
