#include "LinkTokenizer.hpp"

#include <QStringList>

namespace {

constexpr QRegularExpression::PatternOptions Options =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

QString group(const QStringList &alternatives) {
	return QStringLiteral("(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
}

// One grammar (RFC 3986, or RFC 3987 when international): the pieces the two link expressions share.
struct Grammar {
	QString authority, pathAbempty, pathAbsolute, pathRootless, query, fragment;
};

Grammar buildGrammar(bool international) {
	const QString unreserved = QStringLiteral("[\\w\\._~\\-]");
	const QString pctEncoded = QStringLiteral("%[A-Fa-f\\d]{2}");
	const QString subDelims = QStringLiteral("[!$&'()*+,;=]");
	const QString port = QStringLiteral("\\d*");
	const QString ucschar = group({"[\\x{00A0}-\\x{D7FF}]",   "[\\x{F900}-\\x{FDCF}]",   "[\\x{FDF0}-\\x{FFEF}]",
	                               "[\\x{10000}-\\x{1FFFD}]", "[\\x{20000}-\\x{2FFFD}]", "[\\x{30000}-\\x{3FFFD}]",
	                               "[\\x{40000}-\\x{4FFFD}]", "[\\x{50000}-\\x{5FFFD}]", "[\\x{60000}-\\x{6FFFD}]",
	                               "[\\x{70000}-\\x{7FFFD}]", "[\\x{80000}-\\x{8FFFD}]", "[\\x{90000}-\\x{9FFFD}]",
	                               "[\\x{A0000}-\\x{AFFFD}]", "[\\x{B0000}-\\x{BFFFD}]", "[\\x{C0000}-\\x{CFFFD}]",
	                               "[\\x{D0000}-\\x{DFFFD}]", "[\\x{E1000}-\\x{EFFFD}]"});
	const QString iprivate = group({"[\\x{E000}-\\x{F8FF}]", "[\\x{F0000}-\\x{FFFFD}]", "[\\x{100000}-\\x{10FFFD}]"});
	const QString letters = international ? group({unreserved, ucschar}) : unreserved;

	const QString pchar = group({letters, pctEncoded, subDelims, "[:@]"});
	const QString segment = pchar + QLatin1Char('*');
	const QString segmentNz = pchar + QLatin1Char('+');
	const QString userinfo = group({letters, pctEncoded, subDelims, ":"}) + QLatin1Char('*');
	const QString regName = group({letters, pctEncoded, subDelims}) + QLatin1Char('*');

	// Hosts written as an IP literal come first, so that "http://[::1]:80/" is one link; an IPv4 address is a
	// reg-name as well, so reg-name covers it.
	const QString decOctet = group({"25[0-5]", "2[0-4]\\d", "1\\d{2}", "[1-9]\\d", "\\d"});
	const QString ipv4 = decOctet + "\\." + decOctet + "\\." + decOctet + "\\." + decOctet;
	const QString h16 = QStringLiteral("[0-9A-Fa-f]{1,4}");
	const QString h16c = h16 + QLatin1Char(':');
	const QString ls32 = group({h16 + ":" + h16, ipv4});
	auto upTo = [&](int n) { return group({h16c}) + QStringLiteral("{0,%1}").arg(n) + h16; };
	const QString ipv6 = group({
	    group({h16c}) + "{6}" + ls32,
	    "::" + group({h16c}) + "{5}" + ls32,
	    "(?:" + h16 + ")?::" + group({h16c}) + "{4}" + ls32,
	    "(?:" + upTo(1) + ")?::" + group({h16c}) + "{3}" + ls32,
	    "(?:" + upTo(2) + ")?::" + group({h16c}) + "{2}" + ls32,
	    "(?:" + upTo(3) + ")?::" + h16c + ls32,
	    "(?:" + upTo(4) + ")?::" + ls32,
	    "(?:" + upTo(5) + ")?::" + h16,
	    "(?:" + upTo(6) + ")?::",
	});
	const QString ipvFuture = "v[0-9A-Fa-f]+\\." + group({unreserved, subDelims, ":"}) + "+";
	const QString ipLiteral = "\\[" + group({ipv6, ipvFuture}) + "\\]";
	const QString host = group({ipLiteral, regName});

	Grammar g;
	g.authority = "(?:" + userinfo + "@)?" + host + "(?::" + port + ")?";
	const QString abemptyGroup = "(?:/" + segment + ")*";
	g.pathAbempty = abemptyGroup;
	g.pathAbsolute = "/(?:" + segmentNz + abemptyGroup + ")?";
	g.pathRootless = segmentNz + abemptyGroup;
	g.query = group(international ? QStringList{pchar, iprivate, "[/?]"} : QStringList{pchar, "[/?]"}) + "*";
	g.fragment = group({pchar, "[/?]"}) + "*";
	return g;
}

QString assemble(const Grammar &g, const QString &start) {
	return start + group({"//" + g.authority + g.pathAbempty, g.pathAbsolute, g.pathRootless}) + "(?:\\?" + g.query +
	       ")?" + "(?:#" + g.fragment + ")?";
}

QRegularExpression compiled(const QString &pattern) {
	QRegularExpression expression(pattern, Options);
	Q_ASSERT_X(expression.isValid(), "LinkTokenizer", qPrintable(expression.errorString()));
	expression.optimize();
	return expression;
}

const QString SchemeStart = QStringLiteral("(?:[a-zA-Z][\\w+\\.\\-]*:|www\\.)");
const QString WwwStart = QStringLiteral("www\\.");

// PCRE checks the whole subject for valid UTF-16 at every search, which makes many searches of a long text
// quadratic. The text is checked once here and searched without that check; a lone surrogate (which the check
// would refuse) becomes U+FFFD in the searched copy, which keeps every position.
constexpr QRegularExpression::MatchOptions Unchecked = QRegularExpression::DontCheckSubjectStringMatchOption;

QString searchable(const QString &text) {
	if (QStringView(text).isValidUtf16()) return text;
	QString copy = text;
	for (qsizetype i = 0; i < copy.size(); ++i) {
		const QChar c = copy.at(i);
		if (c.isHighSurrogate() && i + 1 < copy.size() && copy.at(i + 1).isLowSurrogate()) ++i;
		else if (c.isSurrogate()) copy[i] = QChar::ReplacementCharacter;
	}
	return copy;
}

// The next place at or after a position where an expression matches, remembered so that a text is scanned
// once however many times it is asked.
class NextMatch {
public:
	NextMatch(const QString &text, const QRegularExpression &expression) : mText(text), mExpression(expression) {
	}
	// The start and end of the first match beginning at or after from; false when there is none.
	bool find(qsizetype from, qsizetype &start, qsizetype &end) {
		if (mStart < from) {
			if (mNone) return false;
			const QRegularExpressionMatch match = mExpression.match(mText, from, QRegularExpression::NormalMatch, Unchecked);
			if (!match.hasMatch()) {
				mNone = true;
				return false;
			}
			mStart = match.capturedStart();
			mEnd = match.capturedEnd();
		}
		start = mStart;
		end = mEnd;
		return true;
	}

private:
	const QString &mText;
	const QRegularExpression &mExpression;
	qsizetype mStart = -1, mEnd = -1;
	bool mNone = false;
};

void appendRest(LinkTokenizer::Parts &parts, const QString &text, qsizetype from) {
	if (from < text.size() || parts.isEmpty()) parts.append({false, text.mid(from)});
}

// Builds the tokenizer before main, so the first message never pays for it.
const bool Built = (LinkTokenizer::splitLinks(QString()), true);

} // namespace

LinkTokenizer::LinkTokenizer() {
	buildExpressions();
}

const LinkTokenizer &LinkTokenizer::instance() {
	static const LinkTokenizer tokenizer;
	return tokenizer;
}

void LinkTokenizer::buildExpressions() {
	const Grammar iri = buildGrammar(true);
	const Grammar uri = buildGrammar(false);
	mLinkExpression = compiled(assemble(iri, SchemeStart));
	mUriExpression = compiled(assemble(uri, SchemeStart));
	mLinkWwwExpression = compiled(assemble(iri, WwwStart));
	mUriWwwExpression = compiled(assemble(uri, WwwStart));
	mMentionExpression = compiled(QStringLiteral("@[A-Za-z0-9\\._\\-]+"));
}

QRegularExpression LinkTokenizer::linkExpression() {
	return instance().mLinkExpression;
}

QRegularExpression LinkTokenizer::uriExpression() {
	return instance().mUriExpression;
}

QRegularExpression LinkTokenizer::mentionExpression() {
	return instance().mMentionExpression;
}

LinkTokenizer::Parts LinkTokenizer::splitLinks(const QString &text) {
	const LinkTokenizer &self = instance();
	return splitGrammar(text, self.mLinkExpression, self.mLinkWwwExpression);
}

LinkTokenizer::Parts LinkTokenizer::splitUris(const QString &text) {
	const LinkTokenizer &self = instance();
	return splitGrammar(text, self.mUriExpression, self.mUriWwwExpression);
}

LinkTokenizer::Parts LinkTokenizer::splitMentions(const QString &text) {
	return split(text, instance().mMentionExpression);
}

LinkTokenizer::Parts LinkTokenizer::split(const QString &text, QRegularExpression expression) {
	const QString subject = searchable(text);
	Parts parts;
	qsizetype from = 0;
	qsizetype searchFrom = 0;
	while (searchFrom < text.size()) {
		const QRegularExpressionMatch match = expression.match(subject, searchFrom, QRegularExpression::NormalMatch, Unchecked);
		if (!match.hasMatch()) break;
		const qsizetype start = match.capturedStart();
		const qsizetype end = match.capturedEnd();
		if (end == start) { // a match must hold something: look again one character further
			searchFrom = start + 1;
			continue;
		}
		if (start > from) parts.append({false, text.mid(from, start - from)});
		parts.append({true, text.mid(start, end - start)});
		from = searchFrom = end;
	}
	appendRest(parts, text, from);
	return parts;
}

// The same leftmost matches as split, in linear time. A plain search tries every position, and from each
// letter of a long word the scheme runs to the word's end: a long word would cost its length squared. Here a
// match can only begin inside a word of scheme characters; from any letter of that word the scheme ends at
// the same place, so it is tried once, at the word's first letter, and only "www." may begin further on.
LinkTokenizer::Parts LinkTokenizer::splitGrammar(const QString &text, const QRegularExpression &expression,
                                                 const QRegularExpression &wwwExpression) {
	static const QRegularExpression word(QStringLiteral("[\\w+\\.\\-]+"), Options);
	static const QRegularExpression letter(QStringLiteral("[a-zA-Z]"), Options);
	static const QRegularExpression www(QStringLiteral("www\\."), Options);
	const QString subject = searchable(text);
	NextMatch nextLetter(subject, letter);
	NextMatch nextWww(subject, www);

	Parts parts;
	qsizetype from = 0;
	qsizetype searchFrom = 0;
	auto anchoredAt = [&](const QRegularExpression &e, qsizetype at, qsizetype &end) {
		const QRegularExpressionMatch match =
		    e.match(subject, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption | Unchecked);
		if (!match.hasMatch() || match.capturedEnd() == at) return false;
		end = match.capturedEnd();
		return true;
	};
	auto findMatch = [&](qsizetype &start, qsizetype &end) {
		while (searchFrom < text.size()) {
			const QRegularExpressionMatch w = word.match(subject, searchFrom, QRegularExpression::NormalMatch, Unchecked);
			if (!w.hasMatch()) return false;
			const qsizetype wordStart = w.capturedStart(), wordEnd = w.capturedEnd();
			searchFrom = wordEnd;
			qsizetype first, firstEnd;
			if (!nextLetter.find(wordStart, first, firstEnd) || first >= wordEnd) continue;
			if (anchoredAt(expression, first, end)) {
				start = first;
				return true;
			}
			qsizetype at = first + 1, wwwEnd;
			while (nextWww.find(at, start, wwwEnd) && start < wordEnd) {
				if (anchoredAt(wwwExpression, start, end)) return true;
				at = start + 1;
			}
		}
		return false;
	};

	qsizetype start, end;
	while (findMatch(start, end)) {
		if (start > from) parts.append({false, text.mid(from, start - from)});
		parts.append({true, text.mid(start, end - start)});
		from = searchFrom = end;
	}
	appendRest(parts, text, from);
	return parts;
}
