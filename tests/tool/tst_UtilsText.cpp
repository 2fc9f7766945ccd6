// Initials, user names, checks on typed text, decoy security codes and the entries handed to the views.
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <QTest>
#include <thread>
#include <vector>

#include "Language.hpp"
#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "tool/KestrovaEnums.hpp"
#include "tool/Utils.hpp"

using kvtest::Language;

// Runs the text helpers of Utils mostly from tables: a slot ending in _data fills the rows, and Qt
// Test then calls the slot of the same name once per row, which reads the columns back with
// QFETCH. The helpers are called as static functions, apart from the checks on typed text, which
// go by name through the meta-object of a Utils object. Some tests depend on process-wide state
// such as the default locale or the message log, so they set it up before the call under test. The
// security code tests measure their results against the alphabet below, whose 36 signs give 36 *
// 36 = 1296 codes of two.
static const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

class UtilsTextTest : public QObject {
	Q_OBJECT
	Utils mViewsUtils; // as the views reach it

private slots:
	// Words are parted by full stops, blanks, tabs and line breaks, a run of them counting once,
	// and at most two words give a letter: "a b c" ends at "AB". Separators at the front yield no
	// empty initial.
	void initials_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("initials");
		QTest::newRow("two words") << "blue sky" << "BS";
		QTest::newRow("full stop") << "blue.sky" << "BS";
		QTest::newRow("two blanks") << "blue  sky" << "BS";
		QTest::newRow("tab and line break") << "blue\tsky\nmore" << "BS";
		QTest::newRow("one word") << "Blue" << "B";
		QTest::newRow("three words") << "a b c" << "AB";
		QTest::newRow("leading full stop") << ".blue" << "B";
		QTest::newRow("leading blank") << " blue sky" << "BS";
		QTest::newRow("only blanks") << "   " << "";
		QTest::newRow("empty") << "" << "";
		QTest::newRow("accented") << QString::fromUtf8("élan vital") << QString::fromUtf8("ÉV");
		// An emoji in first place stands alone, so "smile" adds no S. In second place it is taken
		// like a letter, as "sam 😀" shows further down.
		QTest::newRow("emoji first") << QString::fromUtf8("😀 smile") << QString::fromUtf8("😀");
		QTest::newRow("emoji glued to a word") << QString::fromUtf8("😀smile") << QString::fromUtf8("😀");
		QTest::newRow("emoji, lower block edge") << QString::fromUtf8("☀ sun") << QString::fromUtf8("☀");
		// The heart is U+2764 followed by the selector U+FE0F. The expected text holds the heart
		// alone, so the selector must be dropped.
		QTest::newRow("emoji with variation selector") << QString::fromUtf8("❤️ love") << QString::fromUtf8("❤");
		QTest::newRow("emoji second") << QString::fromUtf8("sam 😀") << QString::fromUtf8("S😀");
		// This letter takes two UTF-16 units in a QString. Cutting after one unit would leave half
		// a surrogate pair instead of the letter.
		QTest::newRow("letter outside the basic plane")
		    << QString::fromUtf8("𝒜lice bob") << QString::fromUtf8("𝒜B");
		// A flag is two regional indicators. The first is taken as an ordinary character, so
		// unlike an emoji it does not end the search, and "france" still adds its F.
		QTest::newRow("regional indicator is no emoji")
		    << QString::fromUtf8("🇫🇷 france") << QString::fromUtf8("🇫F");
	}
	void initials() {
		QFETCH(QString, name);
		QFETCH(QString, initials);
		// Upper-casing depends on the language, so it is fixed before the call. The object is
		// named so that it lives until the row ends.
		Language english(QStringLiteral("en"));
		QCOMPARE(Utils::getInitials(name), initials);
	}

	void initialsFollowTheLanguage() {
		// A default-constructed QLocale copies the current default. It is put back before the
		// comparison, because a failing QCOMPARE leaves the slot at once and would let the later
		// tests run under Turkish rules.
		const QLocale saved;
		QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
		const QString initials = Utils::getInitials(QStringLiteral("ilk isim"));
		QLocale::setDefault(saved);
		// Turkish raises i to the dotted İ (U+0130), where English rules would give "II".
		QCOMPARE(initials, QString::fromUtf8("İİ"));
	}

	// The name ends at the last @, and "sip:" is dropped on an exact, lower-case match at the
	// start. That is why "sips:" and "SIP:" stay in the result.
	void username_data() {
		QTest::addColumn<QString>("address");
		QTest::addColumn<QString>("username");
		QTest::newRow("sip address") << "sip:alice@example.org" << "alice";
		QTest::newRow("no @") << "sip:alice" << "alice";
		QTest::newRow("plain") << "alice" << "alice";
		QTest::newRow("sips kept") << "sips:alice@example.org" << "sips:alice";
		QTest::newRow("capitals kept") << "SIP:alice@example.org" << "SIP:alice";
		QTest::newRow("two @") << "a@b@example.org" << "a@b";
		// Cutting at the last @ leaves "sip:bob sip:x". As the text starts with "sip:", both
		// occurrences go, which gives "bob x". The next row starts with "bob" and so keeps its
		// "sip:".
		QTest::newRow("every sip: once it starts so") << "sip:bob sip:x@example.org" << "bob x";
		QTest::newRow("sip: later only") << "bob;sip:x@example.org" << "bob;sip:x";
		QTest::newRow("empty") << "" << "";
	}
	void username() {
		QFETCH(QString, address);
		QFETCH(QString, username);
		QCOMPARE(Utils::getUsername(address), username);
	}

	// The initial letters of the contact lists: lowered by the rules of the application's language.
	void localeLowerCase_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("locale");
		QTest::addColumn<QString>("lowered");
		QTest::newRow("plain") << "A" << "en_US" << "a";
		QTest::newRow("accented") << QString::fromUtf8("É") << "fr_FR" << QString::fromUtf8("é");
		// The same capital gives a dotted i here and the dotless ı (U+0131) under tr_TR in the
		// next row, so the locale argument has to be used and not the process default.
		QTest::newRow("capital I in English") << "I" << "en_US" << "i";
		QTest::newRow("capital I in Turkish") << "I" << "tr_TR" << QString::fromUtf8("ı");
		QTest::newRow("no letter") << "+" << "en_US" << "+";
		QTest::newRow("empty") << "" << "de_DE" << "";
	}
	void localeLowerCase() {
		QFETCH(QString, text);
		QFETCH(QString, locale);
		QFETCH(QString, lowered);
		QCOMPARE(Utils::toLocaleLowerCase(text, locale), lowered);
	}

	// The letter of a name's group: as the contacts sort, accents apart.
	void letters_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QString>("locale");
		QTest::addColumn<QString>("letter");
		QTest::newRow("plain") << "Adam"
		                       << "en_US"
		                       << "a";
		QTest::newRow("accented") << QStringLiteral("\u00c9mile") << "fr_FR"
		                          << "e";
		// Here the accent is a separate character, U+0301, after a plain E. Both spellings of É
		// must land in the same group.
		QTest::newRow("accent written apart") << QStringLiteral("E\u0301mile") << "fr_FR"
		                                      << "e";
		// Ø has no decomposition into O and an accent in Unicode, so it stays a letter apart.
		QTest::newRow("a letter of its own") << QStringLiteral("\u00d8ystein") << "nb_NO" << QStringLiteral("\u00f8");
		// The order of steps matters for İ: taking the dot away first would leave I, which Turkish
		// lowers to ı. The expected i needs the lowering to see the dotted capital.
		QTest::newRow("dotted capital I in Turkish") << QStringLiteral("\u0130pek") << "tr_TR"
		                                             << "i";
		QTest::newRow("capital I in Turkish") << QStringLiteral("I\u015f\u0131k") << "tr_TR" << QStringLiteral("\u0131");
		// Unicode splits Й into И and a breve, yet it counts as its own letter in Russian.
		// Stripping marks from all scripts alike would put it under и.
		QTest::newRow("Cyrillic short i") << QStringLiteral("\u0419\u043e\u0441\u0438\u0444") << "ru_RU"
		                                  << QStringLiteral("\u0439");
		// A Hangul syllable also splits into smaller parts under decomposition. The whole first
		// syllable is expected, not its leading consonant.
		QTest::newRow("Hangul syllable") << QStringLiteral("\uae40\ubbfc") << "ko_KR" << QStringLiteral("\uae40");
		// The emoji is a surrogate pair, so the letter is two QChars long.
		QTest::newRow("beyond U+FFFF") << QStringLiteral("\U0001F600 Smiley") << "en_US"
		                               << QStringLiteral("\U0001F600");
		// With no base letter before it, the accent itself is the result and not an empty text.
		QTest::newRow("an accent on nothing") << QStringLiteral("\u0301a") << "en_US" << QStringLiteral("\u0301");
		// A lone high surrogate at the end of the text comes back as it is. The lookup must not
		// count on a second unit being there.
		QTest::newRow("half a pair") << QStringLiteral("\xd83d") << "en_US" << QStringLiteral("\xd83d");
		QTest::newRow("empty") << ""
		                       << "en_US"
		                       << "";
	}
	void letters() {
		QFETCH(QString, name);
		QFETCH(QString, locale);
		QFETCH(QString, letter);
		QCOMPARE(Utils::letterOf(name, locale), letter);
	}

	// The split is at the first blank and nothing is trimmed: "one  two" leaves " two" as the
	// family name, and " one" has an empty given name. A tab does not split here, unlike in the
	// initials.
	void names_data() {
		QTest::addColumn<QString>("fullName");
		QTest::addColumn<QString>("given");
		QTest::addColumn<QString>("family");
		QTest::newRow("three words") << "one two three" << "one" << "two three";
		QTest::newRow("two blanks") << "one  two" << "one" << " two";
		QTest::newRow("one word") << "one" << "one" << "";
		QTest::newRow("leading blank") << " one" << "" << "one";
		QTest::newRow("tab is no blank") << "one\ttwo" << "one\ttwo" << "";
		QTest::newRow("empty") << "" << "" << "";
	}
	void names() {
		QFETCH(QString, fullName);
		QFETCH(QString, given);
		QFETCH(QString, family);
		QCOMPARE(Utils::getGivenNameFromFullName(fullName), given);
		QCOMPARE(Utils::getFamilyNameFromFullName(fullName), family);
	}

	void checks_data() {
		// This column holds the name of the Utils method to call, so one table serves three
		// checks.
		QTest::addColumn<QString>("check");
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("expected");
		QTest::newRow("username plain") << "isUsername" << "desk" << true;
		QTest::newRow("username sip") << "isUsername" << "sip:desk" << true;
		QTest::newRow("username bracketed sips") << "isUsername" << "<sips:desk.two>" << true;
		QTest::newRow("username signs") << "isUsername" << "+33_a.b-c" << true;
		QTest::newRow("username with @") << "isUsername" << "desk@example.org" << false;
		QTest::newRow("username empty") << "isUsername" << "" << false;
		QTest::newRow("username scheme only") << "isUsername" << "sip:" << false;
		// Brackets are accepted around an address with a scheme, as in "<sips:desk.two>", but not
		// around a bare name.
		QTest::newRow("username bracket without scheme") << "isUsername" << "<desk>" << false;
		QTest::newRow("username blank") << "isUsername" << "desk two" << false;
		// In a regular expression a plain $ also matches before a final line break. This row and
		// its twin for integers demand that the whole text fits.
		QTest::newRow("username trailing line break") << "isUsername" << "desk\n" << false;
		QTest::newRow("integer zeros") << "isInteger" << "0042" << true;
		QTest::newRow("integer negative") << "isInteger" << "-5" << false;
		QTest::newRow("integer decimal") << "isInteger" << "4.2" << false;
		QTest::newRow("integer empty") << "isInteger" << "" << false;
		QTest::newRow("integer blank") << "isInteger" << " 42" << false;
		QTest::newRow("integer trailing line break") << "isInteger" << "42\n" << false;
		// These are Arabic-Indic digits, which Unicode counts as digits too. Just 0 to 9 pass.
		QTest::newRow("integer other digits") << "isInteger" << QString::fromUtf8("٤٢") << false;
		QTest::newRow("empty message blanks") << "isEmptyMessage" << " \n\t \r\n" << true;
		QTest::newRow("empty message empty") << "isEmptyMessage" << "" << true;
		QTest::newRow("empty message text") << "isEmptyMessage" << "  a " << false;
	}
	void checks() {
		QFETCH(QString, check);
		QFETCH(QString, text);
		QFETCH(bool, expected);
		bool result = false;
		// invokeMethod returns false when no invokable method has this name and signature, so a
		// misspelt row fails here and does not pass with the initial false. Caller and object
		// share a thread, so the call is direct and the result is set on return.
		QVERIFY(QMetaObject::invokeMethod(&mViewsUtils, check.toLatin1().constData(), Q_RETURN_ARG(bool, result),
		                                  Q_ARG(QString, text)));
		QCOMPARE(result, expected);
	}

	void stringMatchFormat() {
		// A match anywhere in the text is enough: "42" is found behind "room ".
		QVERIFY(Utils::stringMatchFormat(QStringLiteral("room 42"), QRegularExpression(QStringLiteral("\\d+"))));
		QVERIFY(!Utils::stringMatchFormat(QStringLiteral("room"), QRegularExpression(QStringLiteral("\\d"))));
		// An unclosed bracket is an invalid pattern. It counts as no match, although text and
		// pattern are the same character.
		QVERIFY(!Utils::stringMatchFormat(QStringLiteral("("), QRegularExpression(QStringLiteral("("))));
	}

	void append() {
		const QVariantList joined = Utils::append({1, QStringLiteral("a")}, {2});
		QCOMPARE(joined, (QVariantList{1, QStringLiteral("a"), 2}));
		QCOMPARE(Utils::append({}, {}), QVariantList());
	}

	void addressToDisplay_data() {
		QTest::addColumn<QVariantList>("entries");
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QString>("expected");
		// The entries come from the helper that builds them for the views, so the lookup and the
		// builder have to agree on the map's keys.
		const QVariantList entries{Utils::createFriendAddressVariant("work", "sip:alice@work.org"),
		                           Utils::createFriendAddressVariant("home", "sip:alice@home.org"),
		                           Utils::createFriendAddressVariant("phone", "+331234")};
		// An empty text is contained in any address, so without a case of its own an empty filter
		// would pick the first entry and not the default.
		QTest::newRow("empty filter, empty list") << QVariantList() << "" << "default";
		QTest::newRow("empty filter") << entries << "" << "default";
		QTest::newRow("first containing") << entries << "alice" << "sip:alice@work.org";
		QTest::newRow("second") << entries << "home" << "sip:alice@home.org";
		QTest::newRow("case-sensitive") << entries << "HOME" << "default";
		QTest::newRow("none") << entries << "bob" << "default";
		// A plain string is not searched even though it contains "bob"; entries that are not maps
		// are passed over.
		QTest::newRow("not maps") << QVariantList{QStringLiteral("sip:bob@x.org"), 3} << "bob" << "default";
	}
	void addressToDisplay() {
		QFETCH(QVariantList, entries);
		QFETCH(QString, filter);
		QFETCH(QString, expected);
		QCOMPARE(Utils::getAddressToDisplay(entries, filter, QStringLiteral("default")), expected);
	}

	void randomIndex() {
		QSet<int> seen;
		for (int i = 0; i < 2000; ++i) {
			QCOMPARE(Utils::getRandomIndex(1), 0);
			const int index = Utils::getRandomIndex(10);
			QVERIFY(index >= 0 && index < 10);
			seen.insert(index);
		}
		// If the draws are even, the chance that one of ten values is missing after 2000 of them
		// is about 10 * 0.9^2000, far below 10^-90, so a failure here points at the range and not
		// at bad luck.
		QCOMPARE(seen.size(), 10);
		// A bound of zero or below leaves no valid index. The answer is 0, and callers with an
		// empty list must check for that themselves.
		QCOMPARE(Utils::getRandomIndex(0), 0);
		QCOMPARE(Utils::getRandomIndex(-3), 0);
		// With the largest bound, arithmetic such as adding one to it would overflow and could
		// turn the index negative.
		const int large = Utils::getRandomIndex(std::numeric_limits<int>::max());
		QVERIFY(large >= 0);
	}

	// The views and the SDK thread draw at once.
	void randomIndexFromThreads() {
		// The threads count their failures here because a QVERIFY inside the lambda would return
		// from the lambda alone and not from the test. The counter is atomic since four threads
		// may raise it at once.
		std::atomic<int> outOfRange{0};
		std::vector<std::thread> threads;
		for (int t = 0; t < 4; ++t)
			threads.emplace_back([&outOfRange]() {
				for (int i = 0; i < 5000; ++i)
					if (const int index = Utils::getRandomIndex(7); index < 0 || index >= 7) ++outOfRange;
				const QStringList codes = Utils::generateSecurityLettersArray(4, 1, QStringLiteral("K7"));
				if (codes.size() != 4 || codes.at(1) != QLatin1String("K7")) ++outOfRange;
			});
		// All threads must be joined before the counter is read and before it goes out of scope,
		// as they hold a reference to it. Destroying a joinable std::thread would also end the
		// process.
		for (auto &thread : threads)
			thread.join();
		QCOMPARE(outOfRange.load(), 0);
	}

	void securityLetters_data() {
		QTest::addColumn<QString>("language");
		QTest::addColumn<int>("size");
		QTest::addColumn<int>("correctIndex");
		QTest::addColumn<QString>("correct");
		QTest::addColumn<int>("expectedSize"); // 0: refused
		QTest::newRow("four, third correct") << "en" << 4 << 2 << "K7" << 4;
		QTest::newRow("fr four") << "fr" << 4 << 0 << "AZ" << 4;
		QTest::newRow("de four") << "de" << 4 << 3 << "09" << 4;
		// An index outside the list, here -1 and below 4, is no error: the list then holds decoys
		// alone.
		QTest::newRow("correct index before") << "en" << 4 << -1 << "K7" << 4;
		QTest::newRow("correct index past the end") << "en" << 4 << 4 << "K7" << 4;
		QTest::newRow("every code") << "en" << 1296 << 100 << "K7" << 1296;
		// K7 takes one place and 1296 decoys would be needed, but only 1295 codes differ from it.
		QTest::newRow("one more than there are codes") << "en" << 1297 << 0 << "K7" << 0;
		// Lower-case "k7" is not made from the alphabet, so it uses up none of the 1296 codes and
		// the list can be one longer.
		QTest::newRow("every decoy and a code from elsewhere") << "en" << 1297 << 0 << "k7" << 1297;
		// The correct code is kept out of the decoys even when it has no place in the list, so
		// 1295 is the most that can be had. The next row asks for exactly that many.
		QTest::newRow("every decoy, no correct code") << "en" << 1296 << -1 << "K7" << 0;
		QTest::newRow("every decoy but the correct one") << "en" << 1295 << -1 << "K7" << 1295;
		QTest::newRow("far too many") << "en" << 1000000 << 0 << "K7" << 0;
		QTest::newRow("none") << "en" << 0 << 0 << "K7" << 0;
		QTest::newRow("negative") << "en" << -4 << 0 << "K7" << 0;
	}
	void securityLetters() {
		QFETCH(QString, language);
		QFETCH(int, size);
		QFETCH(int, correctIndex);
		QFETCH(QString, correct);
		QFETCH(int, expectedSize);
		Language speaking(language);
		// The capture has to exist before the call, or the warning of a refused size would be
		// missed.
		kvtest::MessageCapture capture;
		QElapsedTimer timer;
		timer.start();
		const QStringList codes = Utils::generateSecurityLettersArray(size, correctIndex, correct);
		// Drawing at random until an unused code turns up gets slow as the set fills, and would
		// not end at all for a size that cannot be met.
		QVERIFY2(timer.elapsed() < 5000, "the drawing must end promptly");
		QCOMPARE(codes.size(), expectedSize);
		if (expectedSize == 0) {
			// A size that is too large is reported once; zero and negative sizes give an empty
			// list without a warning.
			QCOMPARE(capture.countContaining(QtWarningMsg, "distinct security codes"), size > 0 ? 1 : 0);
			return;
		}
		// A set drops duplicates, so equal sizes mean that all codes differ.
		QCOMPARE(QSet<QString>(codes.cbegin(), codes.cend()).size(), codes.size());
		for (int i = 0; i < codes.size(); ++i) {
			// For an index of -1 or 4 in a list of four, this is not met at any position, so each
			// code is checked as a decoy and must differ from the correct one.
			if (i == correctIndex) {
				QCOMPARE(codes.at(i), correct);
				continue;
			}
			// The length is checked first because the next check reads both characters by
			// position.
			QCOMPARE(codes.at(i).size(), 2);
			QVERIFY2(Alphabet.contains(codes.at(i).at(0)) && Alphabet.contains(codes.at(i).at(1)), qPrintable(codes.at(i)));
			QVERIFY(codes.at(i) != correct);
		}
	}

	void entries() {
		QCOMPARE(Utils::createDialPlanVariant(QStringLiteral("🇫🇷"), QStringLiteral("France (+33)")),
		         (QVariantMap{{"flag", QStringLiteral("🇫🇷")}, {"text", QStringLiteral("France (+33)")}}));
		QCOMPARE(Utils::createFriendAddressVariant(QStringLiteral("work"), QStringLiteral("sip:a@b.org")),
		         (QVariantMap{{"label", QStringLiteral("work")}, {"address", QStringLiteral("sip:a@b.org")}}));
		const QVariantMap device = Utils::createFriendDeviceVariant(
		    QStringLiteral("laptop"), QStringLiteral("sip:a@b.org;gr=1"), KestrovaEnums::SecurityLevel::EndToEndEncrypted);
		// QVariantMap keeps its keys sorted, so the order is alphabetical whatever the order of
		// insertion.
		QCOMPARE(device.keys(), (QStringList{"address", "name", "securityLevel"}));
		QCOMPARE(device.value("name").toString(), QStringLiteral("laptop"));
		QCOMPARE(device.value("address").toString(), QStringLiteral("sip:a@b.org;gr=1"));
		// The variant must carry the enum's own type. A plain int with the same number would fail
		// here.
		QCOMPARE(device.value("securityLevel").metaType(), QMetaType::fromType<KestrovaEnums::SecurityLevel>());
		QCOMPARE(device.value("securityLevel").value<KestrovaEnums::SecurityLevel>(),
		         KestrovaEnums::SecurityLevel::EndToEndEncrypted);
	}

	// A label's width as a text measure gives it. The widths kept between calls are told apart by the whole font:
	// the second round comes from them and must still match each font.
	void textAdvance() {
		QFont plain(QStringLiteral("Noto Sans"));
		plain.setPixelSize(14);
		QFont bold = plain;
		bold.setWeight(QFont::Bold);
		QFont bigger = plain;
		bigger.setPixelSize(20);
		// Capitalization changes the drawn text while family, size and weight stay the same, so a
		// width stored under those three alone would be wrong for this font.
		QFont upper = plain;
		upper.setCapitalization(QFont::AllUppercase);
		QFont underlined = plain;
		underlined.setUnderline(true);
		const QString text = QStringLiteral("Label");
		// All five fonts measure the same text in turn. Widths stored by text alone would hand the
		// first font's width to the others.
		for (int round = 0; round < 2; ++round)
			for (const QFont &font : {plain, bold, bigger, upper, underlined})
				QCOMPARE(Utils::textAdvance(text, font), QFontMetricsF(font).horizontalAdvance(text));
		QVERIFY(Utils::textAdvance(text, bigger) > Utils::textAdvance(text, plain));
		QVERIFY(Utils::textAdvance(text, upper) > Utils::textAdvance(text, plain));
		QVERIFY(Utils::textAdvance(QStringLiteral("Label!"), plain) > Utils::textAdvance(text, plain));
		// A null text measures zero.
		QCOMPARE(Utils::textAdvance(QString(), plain), 0.0);
	}
};

// The class uses Q_OBJECT in a source file, so its moc output is included below, after the class
// is complete.
KV_TEST(UtilsTextTest)
#include "tst_UtilsText.moc"
