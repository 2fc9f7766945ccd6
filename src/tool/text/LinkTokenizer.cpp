#include "LinkTokenizer.hpp"

#include <QChar>
#include <iterator>

namespace {

constexpr char32_t NoCharacter = 0xFFFFFFFF;

// RFC 3987's ucschar, the letters an international address adds to RFC 3986.
bool isUcschar(char32_t c) {
	if (c >= 0xA0 && c <= 0xD7FF) return true;
	if ((c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF)) return true;
	if (c >= 0x10000 && c <= 0xDFFFD) return (c & 0xFFFF) <= 0xFFFD;
	return c >= 0xE1000 && c <= 0xEFFFD;
}

bool isIprivate(char32_t c) {
	return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0xFFFFD) || (c >= 0x100000 && c <= 0x10FFFD);
}

bool isAsciiLetter(char32_t c) {
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHex(char32_t c) {
	return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A word character in every script: letters, numbers and the low line.
bool isWord(char32_t c) {
	if (c < 0x80) return c == '_' || isAsciiLetter(c) || (c >= '0' && c <= '9');
	return c != NoCharacter && QChar::isLetterOrNumber(c);
}

bool isDecimalDigit(char32_t c) {
	if (c < 0x80) return c >= '0' && c <= '9';
	return c != NoCharacter && QChar::category(c) == QChar::Number_DecimalDigit;
}

bool isSubDelim(char32_t c) {
	switch (c) {
		case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
			return true;
		default: return false;
	}
}

bool isSchemeCharacter(char32_t c) {
	return isWord(c) || c == '+' || c == '.' || c == '-';
}

// What may follow in each part of an address.
enum class Set { RegName, UserInfo, Path, Query, Fragment };

// One scan of one text. Every method looks at a bounded number of characters or walks forward only, so a
// scan is linear whatever the text.
class Scanner {
public:
	Scanner(QStringView text, bool international) : mText(text), mInternational(international) {
	}

	qsizetype size() const {
		return mText.size();
	}

	// The code point at i and how many UTF-16 units it takes; a lone surrogate matches nothing.
	char32_t at(qsizetype i, int *units = nullptr) const {
		if (units) *units = 1;
		if (i >= mText.size()) return NoCharacter;
		const QChar c = mText.at(i);
		if (!c.isSurrogate()) return c.unicode();
		if (c.isHighSurrogate() && i + 1 < mText.size() && mText.at(i + 1).isLowSurrogate()) {
			if (units) *units = 2;
			return QChar::surrogateToUcs4(c, mText.at(i + 1));
		}
		return NoCharacter;
	}

	bool isUnreserved(char32_t c) const {
		if (LinkTokenizer::isBidiControl(c)) return false;
		return isWord(c) || c == '.' || c == '_' || c == '~' || c == '-' || (mInternational && isUcschar(c));
	}

	// The length of one element of the set at i: one character, three for "%" and two hex digits; 0 for none.
	int unitAt(qsizetype i, Set set) const {
		int units = 1;
		const char32_t c = at(i, &units);
		if (c == NoCharacter) return 0;
		if (c == '%') return isHex(at(i + 1)) && isHex(at(i + 2)) ? 3 : 0;
		if (isUnreserved(c) || isSubDelim(c)) return units;
		switch (set) {
			case Set::RegName: return 0;
			case Set::UserInfo: return c == ':' ? 1 : 0;
			case Set::Path: return c == ':' || c == '@' || c == '/' ? 1 : 0;
			case Set::Query:
				return c == ':' || c == '@' || c == '/' || c == '?' ? 1 : (mInternational && isIprivate(c) ? units : 0);
			case Set::Fragment: return c == ':' || c == '@' || c == '/' || c == '?' ? 1 : 0;
		}
		return 0;
	}

	qsizetype span(qsizetype i, Set set) const {
		while (const int n = unitAt(i, set))
			i += n;
		return i;
	}

	// What follows "scheme:" or "www.": the hierarchical part, then a query and a fragment. The end of the
	// address, or -1 when nothing usable follows.
	qsizetype addressEnd(qsizetype i) const {
		if (at(i) == '/' && at(i + 1) == '/') {
			i = authorityEnd(i + 2);
			if (at(i) == '/') i = span(i, Set::Path);
		} else if (at(i) == '/' || unitAt(i, Set::Path) > 0) {
			i = span(i, Set::Path);
		} else {
			return -1;
		}
		if (at(i) == '?') i = span(i + 1, Set::Query);
		if (at(i) == '#') i = span(i + 1, Set::Fragment);
		return i;
	}

	// Scheme characters from i on.
	qsizetype wordEnd(qsizetype i) const {
		int units = 1;
		while (i < mText.size() && isSchemeCharacter(at(i, &units)))
			i += units;
		return i;
	}

	bool isWwwAt(qsizetype i) const {
		return i + 4 <= mText.size() && mText.mid(i, 4).compare(QLatin1String("www."), Qt::CaseInsensitive) == 0;
	}

private:
	qsizetype authorityEnd(qsizetype i) const {
		const qsizetype userInfo = span(i, Set::UserInfo);
		if (at(userInfo) == '@') i = userInfo + 1;
		if (at(i) == '[') {
			if (const qsizetype literal = ipLiteralEnd(i); literal > 0) i = literal;
		} else {
			i = span(i, Set::RegName);
		}
		if (at(i) == ':') {
			++i;
			while (isDecimalDigit(at(i)))
				++i;
		}
		return i;
	}

	// "[" IPv6 or IPvFuture "]": the end after "]", or -1.
	qsizetype ipLiteralEnd(qsizetype open) const {
		qsizetype i = open + 1;
		if (at(i) == 'v' || at(i) == 'V') {
			const qsizetype hexStart = ++i;
			while (isHex(at(i)))
				++i;
			if (i == hexStart || at(i) != '.') return -1;
			const qsizetype restStart = ++i;
			int units = 1;
			for (char32_t c = at(i, &units); isUnreserved(c) || isSubDelim(c) || c == ':'; c = at(i, &units))
				i += units;
			return i > restStart && at(i) == ']' ? i + 1 : -1;
		}
		// The longest IPv6 text is 45 characters.
		while (i - open <= 46 && (isHex(at(i)) || at(i) == ':' || at(i) == '.'))
			++i;
		if (at(i) != ']' || !isIpv6(mText.mid(open + 1, i - open - 1))) return -1;
		return i + 1;
	}

	static bool isIpv4(QStringView text) {
		const auto octets = text.split(QLatin1Char('.'));
		if (octets.size() != 4) return false;
		for (const QStringView octet : octets) {
			if (octet.isEmpty() || octet.size() > 3 || (octet.size() > 1 && octet.front() == QLatin1Char('0')))
				return false;
			bool ok = false;
			if (octet.toInt(&ok) > 255 || !ok) return false;
		}
		return true;
	}

	// Groups of one to four hex digits separated by ":", at most one "::", an IPv4 address as the last two
	// groups allowed; eight groups in all, or at most seven around "::".
	static bool isIpv6(QStringView text) {
		const qsizetype gap = text.indexOf(QLatin1String("::"));
		if (gap >= 0 && text.indexOf(QLatin1String("::"), gap + 1) >= 0) return false;
		int groups = 0;
		auto count = [&groups](QStringView side, bool last) {
			if (side.isEmpty()) return true;
			const auto parts = side.split(QLatin1Char(':'));
			for (qsizetype k = 0; k < parts.size(); ++k) {
				const QStringView part = parts.at(k);
				if (last && k == parts.size() - 1 && part.contains(QLatin1Char('.'))) {
					if (!isIpv4(part)) return false;
					groups += 2;
					continue;
				}
				if (part.isEmpty() || part.size() > 4) return false;
				for (const QChar c : part)
					if (!isHex(c.unicode())) return false;
				++groups;
			}
			return true;
		};
		if (gap < 0) return count(text, true) && groups == 8;
		return count(text.left(gap), false) && count(text.mid(gap + 2), true) && groups <= 7;
	}

	QStringView mText;
	bool mInternational;
};

bool isSentencePunctuation(QChar c) {
	switch (c.unicode()) {
		case '.': case ',': case ';': case ':': case '!': case '?': return true;
		default: return false;
	}
}

// Closing brackets and quotes, with their opening partners; straight quotes are their own partners.
constexpr std::pair<char16_t, char16_t> Closers[] = {
    {u')', u'('}, {u']', u'['}, {u'\'', u'\''}, {u'\u00BB', u'\u00AB'}, {u'\u203A', u'\u2039'},
    {u'\u201D', u'\u201C'}, {u'\u2019', u'\u2018'},
};

// The end of a found link once what belongs to the sentence around it is given back: trailing sentence
// punctuation, and a closing bracket or quote that the link does not open. A straight quote closes one just
// before the link, or one that the link opens an odd number of times.
qsizetype trimmedEnd(QStringView text, qsizetype start, qsizetype end) {
	constexpr int Kinds = int(std::size(Closers));
	// Counted once, then kept as characters are given back: the trimming stays linear.
	int closing[Kinds] = {}, opening[Kinds] = {};
	bool counted = false;
	auto count = [&] {
		for (const QChar c : text.mid(start, end - start))
			for (int k = 0; k < Kinds; ++k) {
				if (c.unicode() == Closers[k].first) ++closing[k];
				else if (c.unicode() == Closers[k].second) ++opening[k];
			}
		counted = true;
	};
	while (end > start) {
		const QChar last = text.at(end - 1);
		if (isSentencePunctuation(last)) {
			--end;
			continue;
		}
		int kind = 0;
		while (kind < Kinds && Closers[kind].first != last.unicode())
			++kind;
		if (kind == Kinds) break;
		if (!counted) count();
		const bool symmetric = Closers[kind].first == Closers[kind].second;
		const bool unbalanced = symmetric ? closing[kind] % 2 == 1 || (start > 0 && text.at(start - 1) == last)
		                                  : closing[kind] > opening[kind];
		if (!unbalanced) break;
		--closing[kind];
		--end;
	}
	return end;
}

LinkTokenizer::Parts splitAddresses(const QString &text, bool international, const LinkTokenizer::SchemeFilter &wanted) {
	const Scanner scan(text, international);
	const QStringView view(text);
	LinkTokenizer::Parts parts;
	qsizetype from = 0; // the start of the ordinary text not yet appended
	qsizetype at = 0;
	// A link starting at start whose address begins at addressStart: its end, or -1 when nothing of it is left
	// once the punctuation around it is given back.
	auto linkEnd = [&](qsizetype start, qsizetype addressStart) -> qsizetype {
		const qsizetype end = scan.addressEnd(addressStart);
		if (end < 0) return -1;
		const qsizetype kept = trimmedEnd(view, start, end);
		return kept > addressStart ? kept : -1;
	};
	auto take = [&](qsizetype start, qsizetype end) {
		if (start > from) parts.append({false, text.mid(from, start - from)});
		parts.append({true, text.mid(start, end - start)});
		from = at = end;
	};

	while (at < scan.size()) {
		// A link begins inside a word of scheme characters: with its first ASCII letter ("scheme:"), or with
		// "www." anywhere in it. From any letter of the word a scheme ends at the same place, so it is tried
		// once per word.
		int units = 1;
		if (!isSchemeCharacter(scan.at(at, &units))) {
			at += units;
			continue;
		}
		const qsizetype wordEnd = scan.wordEnd(at);
		qsizetype first = at;
		while (first < wordEnd && !isAsciiLetter(scan.at(first, &units)))
			first += units;
		if (first >= wordEnd) {
			at = wordEnd;
			continue;
		}
		bool found = false;
		if (scan.at(wordEnd) == ':' && (!wanted || wanted(view.mid(first, wordEnd - first)))) {
			if (const qsizetype end = linkEnd(first, wordEnd + 1); end > 0) {
				take(first, end);
				found = true;
			}
		}
		for (qsizetype w = first; !found && w + 4 <= wordEnd; ++w) {
			if (!scan.isWwwAt(w)) continue;
			if (const qsizetype end = linkEnd(w, w + 4); end > 0) {
				take(w, end);
				found = true;
			}
		}
		if (!found) at = wordEnd;
	}
	if (from < text.size() || parts.isEmpty()) parts.append({false, text.mid(from)});
	return parts;
}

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

const QRegularExpression &mention() {
	static const QRegularExpression expression(QStringLiteral("@[A-Za-z0-9\\._\\-]+"));
	return expression;
}

} // namespace

bool LinkTokenizer::isBidiControl(char32_t c) {
	return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QRegularExpression LinkTokenizer::mentionExpression() {
	return mention();
}

LinkTokenizer::Parts LinkTokenizer::splitLinks(const QString &text, const SchemeFilter &wanted) {
	return splitAddresses(text, true, wanted);
}

LinkTokenizer::Parts LinkTokenizer::splitUris(const QString &text, const SchemeFilter &wanted) {
	return splitAddresses(text, false, wanted);
}

LinkTokenizer::Parts LinkTokenizer::splitMentions(const QString &text) {
	return split(text, mention());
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
	if (from < text.size() || parts.isEmpty()) parts.append({false, text.mid(from)});
	return parts;
}
