#include "RichText.hpp"

#include <QColor>
#include <QRegularExpression>
#include <vector>

#include "LinkTokenizer.hpp"

namespace {

const QChar InvisibleSeparator(0x2063);

// "<" opens markup and "&" a character reference: escaping them (and ">" with them) keeps outside text from
// becoming anything but text.
QString escapeMarkup(const QString &text) {
	QString escaped;
	escaped.reserve(text.size() + text.size() / 8);
	for (const QChar c : text) {
		switch (c.unicode()) {
			case '<':
				escaped += InvisibleSeparator;
				escaped += QLatin1String("&lt;");
				break;
			case '>': escaped += QLatin1String("&gt;"); break;
			case '&': escaped += QLatin1String("&amp;"); break;
			default: escaped += c;
		}
	}
	return escaped;
}

// The address is escaped for the attribute, its quotes included.
QString anchor(const QString &color, const QString &address, const QString &text) {
	return QStringLiteral("<a style=\"color:") + color + QStringLiteral(";\" href=\"") + address.toHtmlEscaped() +
	       QStringLiteral("\">") + text + QStringLiteral("</a>");
}

// Walks a rich text made here: tags ("<" to ">") and the text between them, in order. Every "<" of a text
// was escaped, so each one that remains opens a tag of ours.
template <class OnTag, class OnText>
void walkMarkup(const QString &richText, OnTag onTag, OnText onText) {
	qsizetype at = 0;
	while (at < richText.size()) {
		const qsizetype open = richText.indexOf(QLatin1Char('<'), at);
		if (open < 0) {
			onText(QStringView(richText).mid(at));
			return;
		}
		if (open > at) onText(QStringView(richText).mid(at, open - at));
		qsizetype close = richText.indexOf(QLatin1Char('>'), open);
		close = close < 0 ? richText.size() : close + 1;
		onTag(QStringView(richText).mid(open, close - open));
		at = close;
	}
}

bool opensAnchor(QStringView tag) {
	return tag.startsWith(QLatin1String("<a ")) || tag == QLatin1String("<a>");
}

// Marks the places strictly inside a character reference ("&lt;", "&#64;"...), where a cut would break it.
std::vector<bool> insideEntities(QStringView text) {
	static const QRegularExpression entity(QStringLiteral("&[#A-Za-z0-9]+;"));
	std::vector<bool> inside(size_t(text.size()) + 1, false);
	auto it = entity.globalMatch(text);
	while (it.hasNext()) {
		const auto match = it.next();
		for (qsizetype i = match.capturedStart() + 1; i < match.capturedEnd(); ++i)
			inside[size_t(i)] = true;
	}
	return inside;
}

bool isAccent(QChar c) {
	return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

// A text as the contact search compares it (the accents of Latin, Greek and Cyrillic letters dropped, letter case
// folded), with the span of the text's character each of its units comes from.
struct Folded {
	QString text;
	std::vector<qsizetype> from, to;
};
Folded fold(QStringView text) {
	Folded folded;
	folded.text.reserve(text.size());
	for (qsizetype i = 0; i < text.size();) {
		const QChar c = text[i];
		if (c.unicode() < 0x80) {
			folded.text += c.toLower();
			folded.from.push_back(i);
			folded.to.push_back(++i);
			continue;
		}
		const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
		QString piece = text.mid(i, n).toString().normalized(QString::NormalizationForm_D);
		piece.removeIf(isAccent);
		for (const QChar unit : piece.toCaseFolded()) {
			folded.text += unit;
			folded.from.push_back(i);
			folded.to.push_back(i + n);
		}
		i += n;
	}
	return folded;
}

// The text's own letters go in bold, whatever the letter case and the accents typed: "ad" marks "Ád" in "Ádám".
QString boldText(QStringView text, const QString &foldedNeedle) {
	const Folded folded = fold(text);
	if (!folded.text.contains(foldedNeedle)) return text.toString();
	const std::vector<bool> inside = insideEntities(text);
	QString out;
	qsizetype from = 0, at = 0, found;
	while ((found = folded.text.indexOf(foldedNeedle, at)) >= 0) {
		const qsizetype start = folded.from[size_t(found)];
		qsizetype end = folded.to[size_t(found + foldedNeedle.size() - 1)];
		// The marks written after the last letter (accents, vowel signs) go with it: a character is never cut.
		while (end < text.size() && text[end].isMark())
			++end;
		if (start < from || inside[size_t(start)] || inside[size_t(end)]) {
			at = found + 1;
			continue;
		}
		out += text.mid(from, start - from);
		out += QLatin1String("<b>");
		out += text.mid(start, end - start);
		out += QLatin1String("</b>");
		from = end;
		at = found + foldedNeedle.size();
	}
	out += text.mid(from);
	return out;
}

QString applyMentions(const QString &richText, const QList<RichText::Participant> &participants, const QString &color) {
	QString out;
	int anchorDepth = 0;
	walkMarkup(
	    richText,
	    [&](QStringView tag) {
		    if (opensAnchor(tag)) ++anchorDepth;
		    else if (tag == QLatin1String("</a>") && anchorDepth > 0) --anchorDepth;
		    out += tag;
	    },
	    [&](QStringView text) {
		    // A link's text is not searched for mentions: an address like "mailto:a@desk" stays whole.
		    if (anchorDepth > 0) {
			    out += text;
			    return;
		    }
		    for (const auto &[matched, part] : LinkTokenizer::splitMentions(text.toString())) {
			    const RichText::Participant *participant = nullptr;
			    if (matched) {
				    const QStringView name = QStringView(part).mid(1);
				    for (const auto &candidate : participants)
					    if (candidate.username == name) {
						    participant = &candidate;
						    break;
					    }
			    }
			    if (!participant) {
				    out += part;
				    continue;
			    }
			    QString shown = part;
			    if (participant->contactName)
				    if (const auto contactName = participant->contactName())
					    shown = QLatin1Char('@') + RichText::escape(*contactName);
			    out += anchor(color, QStringLiteral("mention:") + participant->address, shown);
		    }
	    });
	return out;
}

} // namespace

const QStringList RichText::LinkSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                           QStringLiteral("sip"),  QStringLiteral("sips"),  QStringLiteral("tel"),
                                           QStringLiteral("kestrova-varno")};

bool RichText::isLinkScheme(QStringView scheme) {
	for (const QString &allowed : LinkSchemes)
		if (scheme.compare(allowed, Qt::CaseInsensitive) == 0) return true;
	return false;
}

QString RichText::linkColorName() {
	return QColor(QStringLiteral("#4AA8FF")).name();
}

QString RichText::escape(const QString &text) {
	return escapeMarkup(text).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

bool RichText::codepointIsEmoji(uint codepoint) {
	return (codepoint >= 0x1F300 && codepoint <= 0x1F64F) || (codepoint >= 0x1F680 && codepoint <= 0x1F77F) ||
	       (codepoint >= 0x1F900 && codepoint <= 0x1F9FF) || (codepoint >= 0x1FA70 && codepoint <= 0x1FAFF) ||
	       (codepoint >= 0x2600 && codepoint <= 0x26FF) || (codepoint >= 0x2700 && codepoint <= 0x27BF);
}

QString RichText::encodeEmoji(const QString &body, const EmojiFamily &emojiFamily) {
	QString out;
	out.reserve(body.size());
	bool open = false;
	for (qsizetype i = 0; i < body.size(); ++i) {
		const QChar c = body.at(i);
		const bool pair = c.isHighSurrogate() && i + 1 < body.size() && body.at(i + 1).isLowSurrogate();
		const char32_t codepoint = pair ? QChar::surrogateToUcs4(c, body.at(i + 1)) : c.unicode();
		const bool emoji = codepointIsEmoji(codepoint);
		if (emoji && !open) {
			const QString family = emojiFamily ? emojiFamily() : QString();
			out += QStringLiteral("<font face=\"") + family.toHtmlEscaped() + QStringLiteral("\">");
			open = true;
		} else if (!emoji && open) {
			out += QStringLiteral("</font>");
			open = false;
		}
		out += c;
		if (pair) out += body.at(++i);
	}
	if (open) out += QStringLiteral("</font>");
	return out;
}

bool RichText::isOnlyEmojis(const QString &text) {
	if (text.isEmpty()) return false;
	for (const char32_t codepoint : text.toUcs4())
		if (codepoint > 0x20 && !codepointIsEmoji(codepoint)) return false;
	return true;
}

QString RichText::boldTextPart(const QString &richText, const QString &part) {
	if (part.isEmpty()) return richText;
	// Each run of text is folded once, by boldText, which leaves a run without the part as it is.
	const QString needle = fold(escape(part)).text;
	if (needle.isEmpty()) return richText;
	QString out;
	walkMarkup(
	    richText, [&](QStringView tag) { out += tag; }, [&](QStringView text) { out += boldText(text, needle); });
	return out;
}

QString RichText::encode(const QString &text,
                         const QString &textPartToBold,
                         const QVariantMap &options,
                         const std::optional<QList<Participant>> &mentions,
                         const EmojiFamily &emojiFamily) {
	const QString color = linkColorName();
	QString result;
	if (options.value(QStringLiteral("noLink")).toBool()) {
		result = encodeEmoji(escapeMarkup(text), emojiFamily);
	} else {
		bool afterLink = false;
		for (const auto &[matched, part] : LinkTokenizer::splitLinks(text, isLinkScheme)) {
			QString escaped = escape(part);
			if (matched) {
				// "www." text, in any letter case, is a web address.
				const bool www = part.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
				result += anchor(color, www ? QStringLiteral("http://") + part : part, escaped);
			} else {
				// A blank sets a link apart from the text after it, but never from the sentence mark or the
				// closing bracket that ends it.
				if (afterLink && !escaped.startsWith(QLatin1Char(' ')) && !part.front().isPunct())
					escaped.prepend(QLatin1Char(' '));
				result += encodeEmoji(escaped, emojiFamily);
			}
			afterLink = matched;
		}
		if (afterLink) result += QLatin1Char(' ');
	}
	if (mentions) result = applyMentions(result, *mentions, color);
	if (!textPartToBold.isEmpty()) result = boldTextPart(result, textPartToBold);
	return result;
}
