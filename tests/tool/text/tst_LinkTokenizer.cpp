// Links and mention candidates cut out of chat text.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>


#include "CpuTime.hpp"
#include "TestRegistry.hpp"
#include "tool/text/LinkTokenizer.hpp"

using Parts = LinkTokenizer::Parts;
// QVERIFY and QCOMPARE need no registration, but addColumn and QFETCH move a Parts through
// QVariant, which does. The macro has to stand at global scope, so it comes before the unnamed
// namespace.
Q_DECLARE_METATYPE(Parts)

namespace {

// Time limits are for a plain build; a sanitized one runs several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int SlowDown = 5;
#else
// Multiplies the limits of internationalHosts and largeTextsSplitQuickly: 100 ms and 1000 ms stay
// as they are here and become 500 ms and 5000 ms in a sanitized build.
constexpr int SlowDown = 1;
#endif


QString joined(const Parts &parts) {
	QString text;
	for (const auto &part : parts)
		text += part.second;
	return text;
}

QString describe(const Parts &parts) {
	QStringList out;
	for (const auto &[matched, text] : parts)
		out << QStringLiteral("(%1, '%2')").arg(matched ? "true" : "false", text);
	return out.join(QStringLiteral(", "));
}

// Pieces that random texts are made of: the grammar's own characters and what ends a link.
const QStringList Pieces = {"http",  "://", "www.", "WWW.", ":",   "/",  "a",  "b.c", " ",  ".",  "@",  "<",
                            ">",     "»",   "😀",   "ü",    "1",   "_",  "-",  "[",   "]",  "::1", "?", "#",
                            "%4",    "%41", "\n",   "\"",   "'",   "(",  ")",  "mailto", "x@y", "\t", "\u00A0",
                            "\uE000", "v1.x", "desk", "&lt;", ",",  "ſ",  "\u212A",
                            QString(QChar(0xD83D)), QString(QChar(0xDC00))};

// A part expected to be cut out as a link or mention; f() below makes the plain text around it.
std::pair<bool, QString> t(const QString &s) {
	return {true, s};
}
std::pair<bool, QString> f(const QString &s) {
	return {false, s};
}

// Draws 0 to 29 pieces, since bounded(30) leaves out 30, so an empty text can come up.
// Neighbouring pieces may join into something larger: "http", "://" and "b.c" make a link, and the
// two lone surrogates can make one character.
QString randomText(QRandomGenerator &random) {
	QString text;
	const int count = random.bounded(30);
	for (int i = 0; i < count; ++i)
		text += Pieces.at(random.bounded(int(Pieces.size())));
	return text;
}

} // namespace

// Exact tables come first, then properties that must hold for random text, then the scheme filter,
// and last the cost in time and stack. Qt Test runs a slot once for each row that the slot with
// the same name and "_data" adds.
class LinkTokenizerTest : public QObject {
	Q_OBJECT

private slots:
	// Each row gives the complete list of parts, so the plain text between matches is checked as
	// strictly as the matches. The kind column picks the splitter.
	void split_data() {
		QTest::addColumn<QString>("kind");
		QTest::addColumn<QString>("text");
		QTest::addColumn<Parts>("parts");

		// An empty text gives one empty plain part, not an empty list; randomTexts relies on the
		// same rule.
		QTest::newRow("empty") << "link" << "" << Parts{f("")};
		QTest::newRow("empty mention") << "mention" << "" << Parts{f("")};
		QTest::newRow("no link") << "link" << "hello" << Parts{f("hello")};
		QTest::newRow("link alone") << "link" << "http://a.b" << Parts{t("http://a.b")};
		QTest::newRow("sentence") << "link" << "see http://a.b/x, then www.c.d."
		                          << Parts{f("see "), t("http://a.b/x"), f(", then "), t("www.c.d"), f(".")};
		QTest::newRow("parenthesis") << "link" << "(see http://x.y)" << Parts{f("(see "), t("http://x.y"), f(")")};
		// The whole run of marks goes back to the text, even the "?" that could have begun a
		// query.
		QTest::newRow("every sentence mark") << "link" << "http://a.b/c?!;:,. x"
		                                     << Parts{t("http://a.b/c"), f("?!;:,. x")};
		// Marks and brackets both have to be taken off the end: once the full stop is gone, ")" is
		// last and has no partner inside the link, so it goes too.
		QTest::newRow("parenthesis and full stop")
		    << "link" << "(see http://x.y/z)." << Parts{f("(see "), t("http://x.y/z"), f(").")};
		QTest::newRow("balanced parentheses stay")
		    << "link" << "(http://w.org/A_(b))" << Parts{f("("), t("http://w.org/A_(b)"), f(")")};
		QTest::newRow("square bracket") << "link" << "[http://x.y]" << Parts{f("["), t("http://x.y"), f("]")};
		QTest::newRow("straight quotes") << "link" << "'http://a.b/it's'"
		                                 << Parts{f("'"), t("http://a.b/it's"), f("'")};
		QTest::newRow("typographic quotes") << "link" << "“http://a.b” ‘http://c.d’"
		                                    << Parts{f("“"), t("http://a.b"), f("” ‘"),
		                                             t("http://c.d"), f("’")};
		// Without the trailing marks neither word has anything left to link to, and the whole text
		// stays a single plain part, not one for each word.
		QTest::newRow("nothing left but the scheme") << "link" << "tel:. www.." << Parts{f("tel:. www..")};
		QTest::newRow("bidi override ends a link")
		    << "link" << "http://a.b/\u202Etxt.exe" << Parts{t("http://a.b/"), f("\u202Etxt.exe")};
		QTest::newRow("bidi isolate ends a host")
		    << "link" << "www.x\u2067y" << Parts{t("www.x"), f("\u2067y")};
		QTest::newRow("scheme and path") << "link" << "a:b" << Parts{t("a:b")};
		QTest::newRow("mailto") << "link" << "mailto:u@x" << Parts{t("mailto:u@x")};
		// A scheme needs something right behind its colon, so ordinary prose with a colon is left
		// alone. In the next row the reason is another: a scheme can't begin with a digit.
		QTest::newRow("colon and blank") << "link" << "Note: x" << Parts{f("Note: x")};
		QTest::newRow("time") << "link" << "10:30" << Parts{f("10:30")};
		QTest::newRow("user at host") << "link" << "u@x" << Parts{f("u@x")};
		QTest::newRow("scheme and slashes") << "link" << "http://" << Parts{t("http://")};
		QTest::newRow("www. alone") << "link" << "www." << Parts{f("www.")};
		QTest::newRow("www.x") << "link" << "www.x" << Parts{t("www.x")};
		QTest::newRow("upper case") << "link" << "HTTP://A.B/C and WWW.A.B"
		                            << Parts{t("HTTP://A.B/C"), f(" and "), t("WWW.A.B")};
		QTest::newRow("apostrophe") << "link" << "it's https://a.b/it's" << Parts{f("it's "), t("https://a.b/it's")};
		QTest::newRow("double quotes") << "link" << "\"http://a.b\"" << Parts{f("\""), t("http://a.b"), f("\"")};
		QTest::newRow("angle brackets") << "link" << "<http://a.b>" << Parts{f("<"), t("http://a.b"), f(">")};
		QTest::newRow("tab and line break")
		    << "link" << "http://a.b\thttp://c.d\nx" << Parts{t("http://a.b"), f("\t"), t("http://c.d"), f("\nx")};
		QTest::newRow("guillemets") << "link" << "«http://x.y»" << Parts{f("«"), t("http://x.y"), f("»")};
		// The closing guillemet has its partner inside the link and stays, unlike the one in the
		// row before.
		QTest::newRow("guillemets inside") << "link" << "http://x.y/«a»" << Parts{t("http://x.y/«a»")};
		QTest::newRow("no-break space") << "link" << "http://x.y\u00A0z" << Parts{t("http://x.y\u00A0z")};
		QTest::newRow("emoji") << "link" << "http://a.b/😀 ok" << Parts{t("http://a.b/😀"), f(" ok")};
		QTest::newRow("other scripts") << "link" << "http://exämple.y/ü" << Parts{t("http://exämple.y/ü")};
		QTest::newRow("uri: guillemets") << "uri" << "«http://x.y»" << Parts{f("«"), t("http://x.y"), f("»")};
		// splitUris ends a link at an emoji that splitLinks keeps, see the row "emoji"; letters of
		// other scripts are taken by both.
		QTest::newRow("uri: emoji") << "uri" << "http://a.b/😀" << Parts{t("http://a.b/"), f("😀")};
		QTest::newRow("uri: other scripts") << "uri" << "http://exämple.y/ü" << Parts{t("http://exämple.y/ü")};
		QTest::newRow("IPv6 host") << "link" << "go http://[::1]:8080/x now"
		                           << Parts{f("go "), t("http://[::1]:8080/x"), f(" now")};
		// A match may begin in the middle of a word, so the letter before it becomes a plain part
		// of its own.
		QTest::newRow("www inside a word") << "link" << "awww.x" << Parts{f("a"), t("www.x")};
		QTest::newRow("scheme after a digit") << "link" << "1http://a" << Parts{f("1"), t("http://a")};
		QTest::newRow("port and path") << "link" << "http://a.b:8080/x y" << Parts{t("http://a.b:8080/x"), f(" y")};
		QTest::newRow("user info") << "link" << "sip:ann@x.org;transport=tls"
		                           << Parts{t("sip:ann@x.org;transport=tls")};
		// An IPv6 address may shorten zeros with "::" once. The bracketed host is therefore
		// refused as a whole, and what remains is the same short link as in "scheme and slashes".
		QTest::newRow("bad IPv6 ends after the slashes")
		    << "link" << "http://[1::2::3]/x" << Parts{t("http://"), f("[1::2::3]/x")};
		QTest::newRow("IPv4 inside IPv6") << "link" << "http://[::ffff:10.0.0.1]/"
		                                  << Parts{t("http://[::ffff:10.0.0.1]/")};
		QTest::newRow("IPvFuture") << "link" << "http://[v1.x:y]/" << Parts{t("http://[v1.x:y]/")};
		// "g" is no hexadecimal digit, so the link stops before the percent sign rather than after
		// it.
		QTest::newRow("percent needs two digits") << "link" << "http://a/%4g" << Parts{t("http://a/"), f("%4g")};
		QTest::newRow("query and fragment") << "link" << "http://a.b/p?q=1&r#frag s"
		                                    << Parts{t("http://a.b/p?q=1&r#frag"), f(" s")};

		QTest::newRow("mention") << "mention" << "@desk hi" << Parts{t("@desk"), f(" hi")};
		QTest::newRow("mention with hyphen") << "mention" << "@desk-two: hi" << Parts{t("@desk-two"), f(": hi")};
		// Unlike a link, a mention keeps its full stop, because a name may contain one. Whether
		// "desk." is anybody's name is not decided by the splitter.
		QTest::newRow("mention with full stop") << "mention" << "@desk." << Parts{t("@desk.")};
		QTest::newRow("mention in a word") << "mention" << "x@desk" << Parts{f("x"), t("@desk")};
		QTest::newRow("at alone") << "mention" << "@" << Parts{f("@")};
		QTest::newRow("at and blank") << "mention" << "@ desk" << Parts{f("@ desk")};
		QTest::newRow("two ats") << "mention" << "@@desk" << Parts{f("@"), t("@desk")};
		// Two matches can follow each other directly, with no empty plain part put between them.
		QTest::newRow("mentions side by side") << "mention" << "@a@b" << Parts{t("@a"), t("@b")};
	}
	void split() {
		QFETCH(QString, kind);
		QFETCH(QString, text);
		QFETCH(Parts, parts);
		// Any kind other than "link" and "uri" ends up in splitMentions, so a misspelt kind in a
		// row is not reported as such.
		const Parts got = kind == "link"    ? LinkTokenizer::splitLinks(text)
		                  : kind == "uri"   ? LinkTokenizer::splitUris(text)
		                                    : LinkTokenizer::splitMentions(text);
		QVERIFY2(got == parts, qPrintable(describe(got)));
	}

	// Any text comes back whole, with no empty part; every link starts with a scheme or "www.", holds no
	// bidirectional control and ends with no sentence mark.
	void randomTexts() {
		// The fixed seed gives the same 3000 texts on each run, so a failure can be repeated.
		QRandomGenerator random(20240613);
		const QRegularExpression start(QStringLiteral("^(?:[a-z][\\w+.\\-]*:|www\\.).+"),
		                               QRegularExpression::CaseInsensitiveOption |
		                                   QRegularExpression::UseUnicodePropertiesOption |
		                                   QRegularExpression::DotMatchesEverythingOption);
		for (int i = 0; i < 3000; ++i) {
			const QString text = randomText(random);
			const Parts links = LinkTokenizer::splitLinks(text);
			const Parts uris = LinkTokenizer::splitUris(text);
			const Parts mentions = LinkTokenizer::splitMentions(text);
			for (const Parts *parts : {&links, &uris, &mentions}) {
				QCOMPARE(joined(*parts), text);
				QVERIFY(!parts->isEmpty());
				// An empty text is the one case where an empty part is right.
				if (!text.isEmpty())
					for (const auto &part : *parts)
						QVERIFY2(!part.second.isEmpty(), qPrintable(text));
			}
			// Mentions are left out here: "@desk." is a proper mention and would fail the check
			// for sentence marks.
			for (const Parts *parts : {&links, &uris})
				for (const auto &[matched, part] : *parts) {
					if (!matched) continue;
					QVERIFY2(start.match(part).hasMatch(), qPrintable(text + " → " + describe(*parts)));
					// back() needs a part that isn't empty. The checks above have made sure of
					// that, since a failed one leaves the function.
					QVERIFY2(!QStringLiteral(".,;:!?").contains(part.back()), qPrintable(describe(*parts)));
					// Goes by whole code points, not by the two halves of a surrogate pair.
					for (const char32_t c : part.toUcs4())
						QVERIFY2(!LinkTokenizer::isBidiControl(c), qPrintable(describe(*parts)));
				}
		}
	}

	// Only the schemes asked for make links; a refused scheme leaves the text after it to be searched.
	void schemeFilter() {
		// Compares the whole scheme, so "HtTp" is accepted while "https" would be refused.
		const auto web = [](QStringView scheme) {
			return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
		};
		QCOMPARE(LinkTokenizer::splitLinks("javascript:alert(1) HtTp://a.b www.c.d", web),
		         (Parts{f("javascript:alert(1) "), t("HtTp://a.b"), f(" "), t("www.c.d")}));
		// If the refused "file:" took the rest of the word with it, the link behind the colon
		// would be lost.
		QCOMPARE(LinkTokenizer::splitLinks("file:http://a.b", web), (Parts{f("file:"), t("http://a.b")}));
		QCOMPARE(LinkTokenizer::splitLinks("data:text/html,x", web), (Parts{f("data:text/html,x")}));
	}

	// Hosts in any script are links, from the first letter to the last, and cost no more than others: a
	// pattern that could match a letter two ways gave up on such hosts only after an exponential search.
	void internationalHosts_data() {
		QTest::addColumn<QString>("host");
		const QString cyrillic = QStringLiteral("министерство-здравоохранения");
		const QString arabic = QStringLiteral("وزارة-الصحة-والسكان");
		const QString chinese = QStringLiteral("中华人民共和国卫生部");
		QTest::newRow("cyrillic") << cyrillic + ".рф";
		QTest::newRow("arabic") << arabic + ".مصر";
		QTest::newRow("chinese") << chinese + ".中国";
		QTest::newRow("mixed scripts") << QStringLiteral("例え-пример-مثال-example.テスト");
		QTest::newRow("10 letters") << QStringLiteral("абвгдежзий.рф");
		for (const int letters : {18, 50, 200}) {
			QString mixed;
			// Alternates blocks of ten letters: positions 0 to 9 are Chinese, 10 to 19 Arabic, and
			// so on; 18 letters are ten Chinese and eight Arabic. The remainder by 5 stays within
			// the first Arabic word, before its hyphen.
			while (mixed.size() < letters)
				mixed += (mixed.size() / 10) % 2 ? arabic.at(mixed.size() % 5) : chinese.at(mixed.size() % 10);
			QTest::newRow(qPrintable(QStringLiteral("%1 letters, mixed").arg(letters))) << mixed + ".中国";
			QTest::newRow(qPrintable(QStringLiteral("%1 cyrillic letters").arg(letters)))
			    << QString(letters, QChar(0x0436)) + ".рф";
		}
	}
	void internationalHosts() {
		QFETCH(QString, host);
		for (const QString &link : {"http://" + host + "/", "https://" + host, "www." + host}) {
			const qint64 start = kvtest::threadCpuMs();
			// The link stands once before a comma and once in parentheses before a full stop, so
			// trimming the end is also tried right behind letters of other scripts.
			const Parts parts = LinkTokenizer::splitLinks("see " + link + ", or (" + link + ").");
			// Microseconds in truth (bench/chat-text); the bound only catches a search that explodes.
			QVERIFY(kvtest::threadCpuMs() - start < 100 * SlowDown);
			QCOMPARE(parts, (Parts{f("see "), t(link), f(", or ("), t(link), f(").")}));
		}
	}

	// A loop, not a recursion: ten thousand links split on a small stack.
	void manyLinksOnASmallStack() {
		QString text;
		for (int i = 0; i < 10000; ++i)
			text += QStringLiteral("http://h%1.example/p ").arg(i);
		Parts parts;
		// The thread writes to parts by reference. It may be read only after wait() has returned,
		// which also makes the thread's writes visible here.
		QThread *thread = QThread::create([&] { parts = LinkTokenizer::splitLinks(text); });
		// Has an effect only when set before start().
		thread->setStackSize(128 * 1024);
		thread->start();
		QVERIFY(thread->wait(30000));
		delete thread;
		// Each of the 10000 links is followed by a blank, which makes two parts apiece. Index
		// 19998 is the last link and 19999 the last blank.
		QCOMPARE(parts.size(), 20000);
		QCOMPARE(parts.at(19998), (std::pair<bool, QString>(true, "http://h9999.example/p")));
		QCOMPARE(joined(parts), text);
	}

	// Linear: a megabyte of any shape well under a second (figures in bench/chat-text); the bounds only catch
	// a scan that turned quadratic.
	void largeTextsSplitQuickly_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("limitMs");
		QString mixed;
		while (mixed.size() < 1024 * 1024)
			mixed += QStringLiteral("Look at https://a.example/x?y=1 and www.b.example, or mail me: ok 😀 ");
		QTest::newRow("links and text") << mixed << 1000;
		// Any of these letters could begin a scheme, yet no colon ever comes. Reading on to the
		// end from each of them would take about 5.5 × 10¹¹ steps.
		QTest::newRow("one long word") << QString(1024 * 1024, QLatin1Char('a')) << 1000;
		QTest::newRow("colons") << QString(1024 * 1024, QLatin1Char(':')) << 1000;
		QString www;
		while (www.size() < 1024 * 1024)
			www += QStringLiteral("www.");
		QTest::newRow("www. again and again") << www << 1000;
		QTest::newRow("one long link") << QStringLiteral("http://") + QString(1024 * 1024, QLatin1Char('b')) << 1000;
		// None of the closing brackets has a partner, so all of them must come off the end.
		// Counting the brackets anew for each one would be quadratic.
		QTest::newRow("closing brackets") << QStringLiteral("http://a.b") + QString(1024 * 1024, QLatin1Char(')'))
		                                  << 1000;
		QString cyrillic;
		while (cyrillic.size() < 1024 * 1024)
			cyrillic += QStringLiteral("http://министерствоздравоохранения.рф/ ");
		QTest::newRow("cyrillic links") << cyrillic << 1000;
	}
	void largeTextsSplitQuickly() {
		QFETCH(QString, text);
		QFETCH(int, limitMs);
		const qint64 start = kvtest::threadCpuMs();
		const Parts parts = LinkTokenizer::splitLinks(text);
		// Taken before the comparison below, so that joining and comparing a megabyte doesn't
		// count against the limit.
		const qint64 elapsed = kvtest::threadCpuMs() - start;
		QCOMPARE(joined(parts), text);
		QVERIFY2(elapsed < limitMs * SlowDown, qPrintable(QString::number(elapsed) + " ms"));
	}
};

// The class is defined in a .cpp file with Q_OBJECT, so its moc output has to be included after
// it.
KV_TEST(LinkTokenizerTest)
#include "tst_LinkTokenizer.moc"
