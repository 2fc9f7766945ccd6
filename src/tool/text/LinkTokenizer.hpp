#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <functional>
#include <utility>

// Cuts chat text into ordinary parts and matched parts (links, or mention candidates). Links are found by a
// hand-written scanner of the IRI grammar (RFC 3987 over RFC 3986): one pass, no backtracking, so any text
// costs time in proportion to its length. Read-only process-wide state: any thread may split at any time.
class LinkTokenizer {
public:
	// (matched, text) in text order; joining the texts gives back the input.
	using Parts = QList<std::pair<bool, QString>>;
	// Whether a link of that scheme (without its ":") is wanted; links written "www." are always wanted.
	using SchemeFilter = std::function<bool(QStringView scheme)>;

	// Links over the international grammar. A link written at the end of a sentence or between brackets or
	// quotes leaves them out: trailing . , ; : ! ? and a closing bracket or quote it does not open are text.
	// Bidirectional controls end a link. Without a filter every scheme counts.
	static Parts splitLinks(const QString &text, const SchemeFilter &wanted = {});
	// The same over the ASCII grammar of RFC 3986 (letters of every script still count as letters).
	static Parts splitUris(const QString &text, const SchemeFilter &wanted = {});
	static Parts splitMentions(const QString &text);
	// Leftmost matches, one after the other, never overlapping; a loop, so a text may hold any number.
	static Parts split(const QString &text, QRegularExpression expression);

	static QRegularExpression mentionExpression();

	// True for the characters that reorder text (bidirectional marks, embeddings, overrides, isolates).
	static bool isBidiControl(char32_t c);
};
