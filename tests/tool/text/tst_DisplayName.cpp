// Names from outside made fit to be shown: controls and bidirectional controls out, one line, a bounded length.
#include <QTest>

#include "TestRegistry.hpp"
#include "tool/text/DisplayName.hpp"

namespace {

// A single character, so a shortened name has room for 255 others within the bound of 256.
const QString Ellipsis = QString(QChar(0x2026));

// Counts characters, not UTF-16 units: an emoji takes two units in a QString but counts once here,
// as it does for the bound.
qsizetype codePoints(const QString &text) {
	return text.toUcs4().size();
}

} // namespace

class DisplayNameTest : public QObject {
	Q_OBJECT

private slots:
	void cleaned_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("expected");
		QTest::newRow("right-to-left override") << u"Ann \u202Etxt.exe"_qs << "Ann txt.exe";
		QTest::newRow("embeddings and their end") << u"\u202Aa\u202Bb\u202Cc\u202Dd"_qs << "abcd";
		QTest::newRow("isolates, one left open") << u"x\u2066y\u2067z\u2068w\u2069v\u2066"_qs << "xyzwv";
		// Only the escape and bell characters go. The printable rest of the sequence stays as
		// text.
		QTest::newRow("escape sequence and bell") << "\x1b[31mred\x07"
		                                          << "[31mred";
		// The length is given because the NUL would otherwise end the text after "a".
		QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << "ab";
		QTest::newRow("DEL and C1 controls") << u"a\u007f\u009bb"_qs << "ab";
		// Each break becomes a blank of its own and blanks are not merged, so the two characters
		// of \r\n leave two.
		QTest::newRow("line breaks and tabs")
		    << u"one\ntwo\r\nthree\u2028four\u2029five\u0085six\tseven"_qs << "one two  three four five six seven";
		// What reorders nothing stays: marks, right-to-left letters, blanks as they came.
		QTest::newRow("marks") << u"\u200Fabc\u200E"_qs << u"\u200Fabc\u200E"_qs;
		QTest::newRow("right-to-left text") << u"\u0633\u0644\u0627\u0645 Ann"_qs << u"\u0633\u0644\u0627\u0645 Ann"_qs;
		QTest::newRow("blanks") << "  Ann  Lee "
		                        << "  Ann  Lee ";
	}
	void cleaned() {
		QFETCH(QString, text);
		QFETCH(QString, expected);
		const QString shown = DisplayName::clean(text);
		QCOMPARE(shown, expected);
		// Cleaning twice must change nothing, so a name may pass through here more than once.
		QCOMPARE(DisplayName::clean(shown), shown);
		QCOMPARE(DisplayName::fromUtf8(text.toStdString()), expected);
	}

	// A clean name is handed back as it is, without a copy: thousands of rows read one each.
	void aCleanNameIsShared() {
		const QString name = QString::fromUtf8("Ann Lee");
		// isSharedWith is true only when both strings use the same buffer; an equal copy would
		// fail.
		QVERIFY(DisplayName::clean(name).isSharedWith(name));
	}

	void bounded_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("expected");
		const auto times = [](const QString &piece, int n) { return piece.repeated(n); };
		QTest::newRow("1,000,000 characters") << times("x", 1000000) << times("x", 255) + Ellipsis;
		QTest::newRow("exactly the bound") << times("x", 256) << times("x", 256);
		QTest::newRow("one more") << times("x", 257) << times("x", 255) + Ellipsis;
		QTest::newRow("characters of two units")
		    << times(u"\U0001F600"_qs, 300) << times(u"\U0001F600"_qs, 255) + Ellipsis;
		// The cut falls between a letter and its accent: the letter goes too.
		QTest::newRow("an accent at the cut")
		    << times("a", 254) + u"e\u0301"_qs + times("b", 10) << times("a", 254) + Ellipsis;
		// The blank would be the last character kept, and is dropped so that the ellipsis follows
		// a letter.
		QTest::newRow("a blank at the cut") << times("a", 254) + " " + times("b", 10) << times("a", 254) + Ellipsis;
		// Controls are removed before counting: of 1256 characters 256 are left, which fits
		// without an ellipsis.
		QTest::newRow("controls do not count") << times("\x1b", 1000) + times("x", 256) << times("x", 256);
	}
	void bounded() {
		QFETCH(QString, text);
		QFETCH(QString, expected);
		const QString shown = DisplayName::clean(text);
		QCOMPARE(shown, expected);
		QVERIFY(codePoints(shown) <= DisplayName::MaxLength);
		// A shortened name is 256 characters at most with its ellipsis, so a second pass does not
		// shorten it again.
		QCOMPARE(DisplayName::clean(shown), shown);
	}

	// Read in pieces, a long UTF-8 text gives what it gives whole: no character is cut where a piece ends.
	void longUtf8InPieces_data() {
		QTest::addColumn<QString>("text");
		QTest::newRow("two bytes each") << u"\u00e9"_qs.repeated(600000);
		// The leading letter shifts the three-byte characters to offsets 1, 4, 7 and so on, so
		// they are not aligned with the start of the text.
		QTest::newRow("three bytes each, after one") << "a" + u"\u20ac"_qs.repeated(400000);
		// The first 5000 bytes vanish entirely, so reading has to go on past them. The 301
		// characters behind them still exceed the bound.
		QTest::newRow("controls first") << QString(5000, QChar(0x1b)) + u"\u00e9"_qs.repeated(300) + "z";
	}
	void longUtf8InPieces() {
		QFETCH(QString, text);
		const QString shown = DisplayName::fromUtf8(text.toStdString());
		QCOMPARE(shown, DisplayName::clean(text));
		// A character cut in two would be decoded to the replacement character.
		QVERIFY(!shown.contains(QChar::ReplacementCharacter));
	}

	void fileNames_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("expected");
		QTest::newRow("override before the suffix") << u"invoice\u202Efdp.exe"_qs << "invoicefdp.exe";
		// The suffix is kept and the name gives way: 251 + 1 for the ellipsis + 4 for ".pdf" =
		// 256.
		QTest::newRow("long, with a suffix") << QString(1000, 'n') + ".pdf" << QString(251, 'n') + Ellipsis + ".pdf";
		QTest::newRow("long, without one") << QString(1000, 'n') << QString(255, 'n') + Ellipsis;
		QTest::newRow("long, a suffix too long to be one")
		    << QString(1000, 'n') + "." + QString(40, 's') << QString(255, 'n') + Ellipsis;
	}
	void fileNames() {
		QFETCH(QString, name);
		QFETCH(QString, expected);
		// The suffix must survive shortening, as it tells the reader what kind of file this is.
		const QString shown = DisplayName::cleanFileName(name);
		QCOMPARE(shown, expected);
		QVERIFY(codePoints(shown) <= DisplayName::MaxLength);
	}
};

// The class has Q_OBJECT in a .cpp file, so its moc output is included below, after the definition
// it needs.
KV_TEST_WITHOUT_APP(DisplayNameTest)
#include "tst_DisplayName.moc"
