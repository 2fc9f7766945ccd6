#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>
#include <functional>
#include <optional>

// Chat text made into Qt rich text: links as anchors, mentions of participants as "mention:" anchors, emoji
// runs in the emoji font, a searched part in bold. Every "<" of the text is escaped, so the only markup in a
// result is the one written here. Links become anchors only for the schemes of LinkSchemes. Pure functions: any thread.
class RichText {
public:
	// The family of the emoji font, asked when an emoji run opens.
	using EmojiFamily = std::function<QString()>;

	struct Participant {
		QString username;
		// Without display name nor parameters; the anchor's address.
		QString address;
		// The display name of the contact at the participant's address, nothing when it is no contact's.
		// Asked only for a participant that is mentioned.
		std::function<std::optional<QString>()> contactName;
	};

	// The whole encoding. With mentions absent (no conversation) "@name" stays text. Options: "noLink".
	static QString encode(const QString &text,
	                      const QString &textPartToBold,
	                      const QVariantMap &options,
	                      const std::optional<QList<Participant>> &mentions,
	                      const EmojiFamily &emojiFamily);

	// The schemes whose links become anchors; any other scheme stays text. The program's own scheme places a
	// call; its configuration scheme is not one of them: a peer's text never fetches a configuration.
	static const QStringList LinkSchemes;
	static bool isLinkScheme(QStringView scheme);

	// "<" becomes U+2063 "&lt;", ">" "&gt;" and "&" "&amp;", then every line feed "<br>".
	static QString escape(const QString &text);
	// Runs of emoji code points wrapped in the emoji font; nothing escaped.
	static QString encodeEmoji(const QString &body, const EmojiFamily &emojiFamily);
	static bool isOnlyEmojis(const QString &text);
	static bool codepointIsEmoji(uint codepoint);
	// Every occurrence of part (escaped; letter case and the accents of Latin, Greek and Cyrillic letters
	// ignored, as the contact search ignores them) in the text of a rich text is set in bold, in the text's own
	// letters; tags, entities and what they hold are left alone.
	static QString boldTextPart(const QString &richText, const QString &part);
	// "#4aa8ff"
	static QString linkColorName();
};
