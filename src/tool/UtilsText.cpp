// Names, numbers and small text helpers of the views.
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QQuickItem>
#include <QRandomGenerator64>
#include <QThread>
#include <algorithm>
#include <utility>

#include "KestrovaEnums.hpp"
#include "Utils.hpp"

namespace {

// The first code point of a text, a surrogate pair counting as one.
QString firstCodePoint(const QString &text) {
	if (text.isEmpty()) return QString();
	const int length = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate() ? 2 : 1;
	return text.left(length);
}

} // namespace

QString Utils::getInitials(const QString &username) {
	if (username.isEmpty()) return QString();
	static const QRegularExpression separators(QStringLiteral("[\\s\\.]+"));
	const QStringList words = username.split(separators);
	const QList<uint> first = firstCodePoint(username).toUcs4();
	if (!first.isEmpty() && Utils::codepointIsEmoji(first.first())) return firstCodePoint(words.first());
	QString initials;
	int taken = 0;
	for (const QString &word : words) {
		if (word.isEmpty()) continue;
		initials += firstCodePoint(word);
		if (++taken == 2) break;
	}
	return QLocale().toUpper(initials);
}

QString Utils::getUsername(const QString &address) {
	QString text = address;
	if (text.startsWith(QLatin1String("sip:"))) text.remove(QStringLiteral("sip:"));
	const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
	if (at >= 0) text.truncate(at);
	return text;
}

QString Utils::toLocaleLowerCase(const QString &text, const QString &localeName) {
	return QLocale(localeName).toLower(text);
}

QString Utils::withoutAccents(const QString &text) {
	if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return text;
	const QString decomposed = text.normalized(QString::NormalizationForm_D);
	QString plain;
	plain.reserve(decomposed.size());
	char16_t base = 0;
	for (const QChar c : decomposed) {
		const char16_t u = c.unicode();
		if (u < 0x300 || u > 0x36F) base = u;
		else if (base < 0x250 || (base >= 0x370 && base < 0x400)) continue;
		plain.append(c);
	}
	// Composed again: a Cyrillic short i, a Hangul syllable, a kana with its voicing mark stay one character each.
	return plain.normalized(QString::NormalizationForm_C);
}

QString Utils::letterOf(const QString &name, const QString &localeName) {
	if (name.isEmpty()) return QString();
	const qsizetype units = name.at(0).isHighSurrogate() && name.size() > 1 && name.at(1).isLowSurrogate() ? 2 : 1;
	// Lowered first: a capital whose accent is part of its letter in that locale (Turkish "İ") lowers by its rules.
	const QString lowered = QLocale(localeName).toLower(name.first(units));
	const QString letter = withoutAccents(lowered);
	// An accent on nothing is the letter itself.
	if (letter.isEmpty()) return lowered;
	return letter.first(letter.size() > 1 && letter.at(0).isHighSurrogate() ? 2 : 1);
}

QString Utils::getGivenNameFromFullName(const QString &fullName) {
	if (fullName.isEmpty()) return QString();
	const qsizetype blank = fullName.indexOf(QLatin1Char(' '));
	return blank < 0 ? fullName : fullName.left(blank);
}

QString Utils::getFamilyNameFromFullName(const QString &fullName) {
	if (fullName.isEmpty()) return QString();
	const qsizetype blank = fullName.indexOf(QLatin1Char(' '));
	return blank < 0 ? QString() : fullName.mid(blank + 1);
}

// Anchored at the very start and end: "$" alone would also accept a trailing line break.
bool Utils::isInteger(const QString &text) {
	static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+")));
	return digits.match(text).hasMatch();
}

bool Utils::isEmptyMessage(const QString &message) {
	return message.trimmed().isEmpty();
}

bool Utils::stringMatchFormat(const QString &toMatch, const QRegularExpression &regExp) {
	return regExp.isValid() && regExp.match(toMatch).hasMatch();
}

QList<QVariant> Utils::append(const QList<QVariant> &a, const QList<QVariant> &b) {
	return a + b;
}

int Utils::getRandomIndex(int size) {
	if (size <= 0) return 0;
	const quint32 r = QRandomGenerator64::global()->QRandomGenerator::generate();
	return int((quint64(size) * r) >> 32);
}

QString Utils::getAddressToDisplay(const QVariantList &addressList, const QString &filter, const QString &defaultAddress) {
	if (filter.isEmpty()) return defaultAddress;
	for (const QVariant &entry : addressList) {
		const QString address = entry.toMap().value(QStringLiteral("address")).toString();
		if (address.contains(filter)) return address;
	}
	return defaultAddress;
}

QStringList Utils::generateSecurityLettersArray(int arraySize, int correctIndex, const QString &correctCode) {
	if (arraySize <= 0) return {};
	QString alphabet;
	for (const QChar c :
	     QCoreApplication::translate("Utils", "call_zrtp_token_verification_possible_characters"))
		if (!alphabet.contains(c)) alphabet += c;
	// Every decoy is drawn from the pairs still unused, so the drawing ends whatever the size asked.
	QStringList pool;
	pool.reserve(alphabet.size() * alphabet.size());
	for (const QChar a : alphabet)
		for (const QChar b : alphabet)
			if (const QString pair = QString(a) + b; pair != correctCode) pool << pair;
	const bool withCorrect = correctIndex >= 0 && correctIndex < arraySize;
	if (arraySize - (withCorrect ? 1 : 0) > pool.size()) {
		qWarning().noquote() << QStringLiteral("[Utils] Cannot make %1 distinct security codes from %2 characters")
		                            .arg(arraySize)
		                            .arg(alphabet.size());
		return {};
	}
	QStringList codes;
	codes.reserve(arraySize);
	for (int i = 0; i < arraySize; ++i) {
		if (i == correctIndex) {
			codes << correctCode;
			continue;
		}
		const int index = getRandomIndex(int(pool.size()));
		codes << pool.at(index);
		pool.swapItemsAt(index, pool.size() - 1);
		pool.removeLast();
	}
	return codes;
}

QVariantMap Utils::createDialPlanVariant(const QString &flag, const QString &text) {
	return {{QStringLiteral("flag"), flag}, {QStringLiteral("text"), text}};
}

QVariantMap Utils::createFriendAddressVariant(const QString &label, const QString &address) {
	return {{QStringLiteral("label"), label}, {QStringLiteral("address"), address}};
}

QVariantMap Utils::createFriendDeviceVariant(const QString &name,
                                             const QString &address,
                                             KestrovaEnums::SecurityLevel level) {
	return {{QStringLiteral("name"), name},
	        {QStringLiteral("address"), address},
	        {QStringLiteral("securityLevel"), QVariant::fromValue(level)}};
}

void Utils::settleEmptyText(QQuickItem *text) {
	// Qt 6.4 makes every text follow its view's position until its text is first set, so that a very long one can
	// draw only its visible lines; a text that stays empty (a hidden label) keeps following and is drawn again at
	// every step of a scroll. Setting a text later decides again.
	if (text && text->flags().testFlag(QQuickItem::ItemObservesViewport))
		text->setFlag(QQuickItem::ItemObservesViewport, false);
}

qreal Utils::textAdvance(const QString &text, const QFont &font) {
	// Labels come back with the same text and font (a dialog's buttons at each opening), and shaping one costs as
	// much as the rest of a label's set-up: the UI thread keeps the widths it measured. A face registered later
	// (fonts are registered on first use) changes widths, so a change of the font database empties it.
	static QHash<std::pair<QFont, QString>, qreal> widths;
	static bool resetsOnFontChange = false;
	if (!qGuiApp || QThread::currentThread() != qGuiApp->thread())
		return QFontMetricsF(font).horizontalAdvance(text);
	if (!resetsOnFontChange) {
		QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { widths.clear(); });
		resetsOnFontChange = true;
	}
	const auto key = std::make_pair(font, text);
	const auto found = widths.constFind(key);
	if (found != widths.cend()) return *found;
	// Far more than the views show at once; past it the widths are measured afresh.
	if (widths.size() >= 4096) widths.clear();
	const qreal width = QFontMetricsF(font).horizontalAdvance(text);
	widths.insert(key, width);
	return width;
}
