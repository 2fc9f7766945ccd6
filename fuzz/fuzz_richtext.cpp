// libFuzzer target: any text through the rich-text encoder. It stops on markup in a result that the encoder
// did not write itself, and on an href that holds anything but an address of an allowed scheme: a quote or an
// angle bracket left raw, a bidirectional control, a scheme outside the allowed ones.
#include <QVariantMap>

#include "FuzzCheck.hpp"
#include "tool/text/LinkTokenizer.hpp"
#include "tool/text/RichText.hpp"

namespace {

const char *const OwnTags[] = {"<a style=\"color:", "</a>", "<font face=\"", "</font>", "<br>", "<b>", "</b>"};

QString unescaped(QString value) {
	return value.replace(QLatin1String("&quot;"), QLatin1String("\""))
	    .replace(QLatin1String("&lt;"), QLatin1String("<"))
	    .replace(QLatin1String("&gt;"), QLatin1String(">"))
	    .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

void checkHref(QStringView value, const QString &text) {
	for (const QChar c : value)
		if (c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>'))
			fuzz::fail("raw character in an href", text);
	const QString address = unescaped(value.toString());
	for (const char32_t c : address.toUcs4())
		if (LinkTokenizer::isBidiControl(c) || c == 0x2063 || c < 0x20)
			fuzz::fail("control character in an href", address);
	if (address.startsWith(QLatin1String("mention:"))) return;
	const qsizetype colon = address.indexOf(QLatin1Char(':'));
	if (colon <= 0 || !RichText::isLinkScheme(QStringView(address).left(colon)))
		fuzz::fail("href of a scheme that is not allowed", address);
}

// Every "<" of a result opens one of the encoder's own tags, and every href is checked.
void checkMarkup(const QString &rich, const QString &text) {
	for (qsizetype at = rich.indexOf(QLatin1Char('<')); at >= 0; at = rich.indexOf(QLatin1Char('<'), at + 1)) {
		const QStringView rest = QStringView(rich).mid(at);
		bool known = false;
		for (const char *tag : OwnTags)
			known = known || rest.startsWith(QLatin1String(tag));
		if (!known) fuzz::fail("markup the encoder did not write", text + QStringLiteral(" → ") + rich);
		if (!rest.startsWith(QLatin1String("<a "))) continue;
		const qsizetype open = rich.indexOf(QLatin1String(" href=\""), at);
		const qsizetype close = open < 0 ? -1 : rich.indexOf(QLatin1Char('"'), open + 7);
		if (close < 0) fuzz::fail("anchor without an href", rich);
		checkHref(QStringView(rich).mid(open + 7, close - open - 7), text);
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0) return 0;
	const uint8_t mode = data[0];
	const QString text = fuzz::text(data + 1, size - 1, mode & 1);
	const QString bold = text.left((mode >> 2) & 7);
	const QVariantMap options{{"noLink", bool(mode & 2)}};
	const auto contact = [] { return std::optional<QString>(QStringLiteral("<b>Front</b> \"Desk\" &amp;")); };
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
