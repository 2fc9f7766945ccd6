#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <utility>

// Cuts chat text into ordinary parts and matched parts (links, or mention candidates). One process-wide
// object, built before main and read-only afterwards, so any thread may split at any time.
class LinkTokenizer {
public:
	// (matched, text) in text order; joining the texts gives back the input.
	using Parts = QList<std::pair<bool, QString>>;

	static Parts splitLinks(const QString &text);
	static Parts splitMentions(const QString &text);
	static Parts splitUris(const QString &text);
	// Leftmost matches, one after the other, never overlapping; a loop, so a text may hold any number.
	static Parts split(const QString &text, QRegularExpression expression);

	static QRegularExpression linkExpression();
	static QRegularExpression uriExpression();
	static QRegularExpression mentionExpression();

	LinkTokenizer(const LinkTokenizer &) = delete;
	LinkTokenizer &operator=(const LinkTokenizer &) = delete;

private:
	LinkTokenizer();
	static const LinkTokenizer &instance();
	void buildExpressions();
	// split for the link and URI grammars, whose matches all begin with a scheme or with "www.".
	static Parts splitGrammar(const QString &text, const QRegularExpression &expression,
	                          const QRegularExpression &wwwExpression);

	QRegularExpression mLinkExpression;
	QRegularExpression mUriExpression;
	QRegularExpression mMentionExpression;
	// The same grammars restricted to their "www." start (see splitGrammar).
	QRegularExpression mLinkWwwExpression;
	QRegularExpression mUriWwwExpression;
};
