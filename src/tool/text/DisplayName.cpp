#include "DisplayName.hpp"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace DisplayName {

namespace {

enum class Kind { Kept, Space, Dropped };

Kind kindOf(char32_t c) {
	switch (c) {
		case u'\t':
		case u'\n':
		case u'\v':
		case u'\f':
		case u'\r':
		case 0x85:   // next line
		case 0x2028: // line separator
		case 0x2029: // paragraph separator
			return Kind::Space;
		default:
			break;
	}
	if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return Kind::Dropped;
	// Embeddings and overrides (LRE, RLE, PDF, LRO, RLO) and isolates (LRI, RLI, FSI, PDI): each reorders or
	// sets apart what follows it, up to the end of the paragraph when nothing closes it.
	if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return Kind::Dropped;
	return Kind::Kept;
}

// Builds the shown name from pieces of the text: one more character than fits tells that it must end in "…".
class Cleaner {
public:
	explicit Cleaner(qsizetype maxLength = MaxLength) : mMax(maxLength) {
	}
	// False once the name is known to be too long: the rest of the text changes nothing.
	bool append(QStringView piece) {
		for (auto it = piece.begin(); it != piece.end(); ++it) {
			char32_t c = it->unicode();
			qsizetype units = 1;
			if (it->isHighSurrogate() && it + 1 != piece.end() && (it + 1)->isLowSurrogate()) {
				c = QChar::surrogateToUcs4(*it, *(it + 1));
				units = 2;
			}
			switch (kindOf(c)) {
				case Kind::Dropped:
					break;
				case Kind::Space:
					if (!push(QStringView(u" "))) return false;
					break;
				case Kind::Kept:
					if (!push(QStringView(it, units))) return false;
					break;
			}
			it += units - 1;
		}
		return true;
	}
	bool cut() const {
		return mCodePoints > mMax;
	}
	QString result() {
		if (!cut()) return mOut;
		// The last characters that fit, ended at a boundary between characters as the reader sees them (an
		// accent stays with its letter), then the ellipsis.
		qsizetype end = 0;
		for (qsizetype count = 0; count < mMax - 1 && end < mOut.size(); ++count)
			end += (mOut.at(end).isHighSurrogate() && end + 1 < mOut.size()) ? 2 : 1;
		QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, mOut);
		graphemes.setPosition(end);
		if (!graphemes.isAtBoundary()) end = std::max<qsizetype>(graphemes.toPreviousBoundary(), 0);
		QString shortened = mOut.left(end).trimmed();
		shortened += QChar(0x2026);
		return shortened;
	}

private:
	bool push(QStringView character) {
		mOut += character;
		return ++mCodePoints <= mMax;
	}
	qsizetype mMax;
	QString mOut;
	qsizetype mCodePoints = 0;
};

bool needsCleaning(const QString &text) {
	if (text.size() > MaxLength) return true;
	for (const QChar c : text)
		if (kindOf(c.unicode()) != Kind::Kept) return true;
	return false;
}

} // namespace

QString clean(const QString &text) {
	if (!needsCleaning(text)) return text;
	Cleaner cleaner;
	cleaner.append(text);
	return cleaner.result();
}

QString cleanFileName(const QString &name) {
	if (!needsCleaning(name)) return name;
	Cleaner whole;
	whole.append(name);
	if (!whole.cut()) return whole.result();
	// Shortened in its middle: the suffix tells what the file is.
	const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
	const QString suffix = dot > 0 ? clean(name.mid(dot)) : QString();
	if (suffix.size() < 2 || suffix.size() > 16 || suffix.contains(QLatin1Char(' '))) return whole.result();
	Cleaner head(MaxLength - suffix.size());
	head.append(QStringView(name).left(dot));
	return head.result() + suffix;
}

QString fromUtf8(const std::string &text) {
	// Short names, by far the most, in one go.
	constexpr size_t Piece = 4096;
	if (text.size() <= Piece) return clean(QString::fromUtf8(text.data(), qsizetype(text.size())));
	Cleaner cleaner;
	for (size_t at = 0; at < text.size();) {
		size_t end = std::min(text.size(), at + Piece);
		// A piece ends before a byte that continues a character.
		while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
			--end;
		if (end == at) end = std::min(text.size(), at + Piece);
		if (!cleaner.append(QString::fromUtf8(text.data() + at, qsizetype(end - at)))) break;
		at = end;
	}
	return cleaner.result();
}

} // namespace DisplayName
