#include "RichText.hpp"

#include <QColor>
#include <QRegularExpression>
#include <vector>

#include "LinkTokenizer.hpp"

namespace {

const QChar InvisibleSeparator(0x2063);

// Only "<" can open markup: escaping it is what keeps outside text from becoming markup.
QString escapeMarkup(const QString &text) {
	QString escaped = text;
	return escaped.replace(QLatin1Char('<'), QString(InvisibleSeparator) + QStringLiteral("&lt;"));
}

QString anchor(const QString &color, const QString &address, const QString &text) {
	return QStringLiteral("<a style=\"color:") + color + QStringLiteral(";\" href=\"") + address +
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

QString boldText(QStringView text, const QString &needle, const QString &bold) {
	if (!text.contains(needle, Qt::CaseInsensitive)) return text.toString();
	const std::vector<bool> inside = insideEntities(text);
	QString out;
	qsizetype from = 0, at = 0, found;
	while ((found = text.indexOf(needle, at, Qt::CaseInsensitive)) >= 0) {
		const qsizetype end = found + needle.size();
		if (inside[size_t(found)] || inside[size_t(end)]) {
			at = found + 1;
			continue;
		}
		out += text.mid(from, found - from);
		out += bold;
		from = at = end;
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
			    out += anchor(color, QStringLiteral("mention:") + participant->address.toHtmlEscaped(), shown);
		    }
	    });
	return out;
}

} // namespace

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
	for (const char32_t codepoint : body.toUcs4()) {
		const bool emoji = codepointIsEmoji(codepoint);
		if (emoji && !open) {
			const QString family = emojiFamily ? emojiFamily() : QString();
			out += QStringLiteral("<font face=\"") + family.toHtmlEscaped() + QStringLiteral("\">");
			open = true;
		} else if (!emoji && open) {
			out += QStringLiteral("</font>");
			open = false;
		}
		out += QString::fromUcs4(&codepoint, 1);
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
	const QString needle = escape(part);
	if (!richText.contains(needle, Qt::CaseInsensitive)) return richText;
	const QString bold = QStringLiteral("<b>") + needle + QStringLiteral("</b>");
	QString out;
	walkMarkup(
	    richText, [&](QStringView tag) { out += tag; }, [&](QStringView text) { out += boldText(text, needle, bold); });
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
		for (const auto &[matched, part] : LinkTokenizer::splitLinks(text)) {
			QString escaped = escape(part);
			if (matched) {
				const QString address =
				    escaped.startsWith(QLatin1String("www")) ? QStringLiteral("http://") + escaped : escaped;
				result += anchor(color, address, escaped);
			} else {
				if (afterLink && !escaped.startsWith(QLatin1Char(' '))) escaped.prepend(QLatin1Char(' '));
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
