// The SDK layer's vCard 4 reader and writer: what a card holds comes back whole (escapes, folding, any UTF-8),
// line ends of every kind are read, properties it does not use are written back, and text that is no card is
// refused with a reason, never a crash.
#include <QTest>
#include <algorithm>
#include <string>

#include "TestRegistry.hpp"
#include "vcard.hh"

using kestrova::detail::readVcard4;
using kestrova::detail::VcardFields;
using kestrova::detail::writeVcard4;

Q_DECLARE_METATYPE(VcardFields)

namespace {

VcardFields card(std::string fullName) {
	VcardFields c;
	c.fullName = std::move(fullName);
	return c;
}

std::string replaceAll(std::string text, const std::string &from, const std::string &to) {
	for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
		text.replace(at, from.size(), to);
	return text;
}

} // namespace

class VcardTest : public QObject {
	Q_OBJECT

private slots:
	void roundTrip_data() {
		QTest::addColumn<VcardFields>("fields");
		QTest::newRow("plain") << card("Ann");
		QTest::newRow("separators") << card("Lee, Ann; \\ the one\\n");
		QTest::newRow("line breaks") << card("first\nsecond\n\nthird\n");
		QTest::newRow("non-ASCII and emoji, folded") << card(std::string(40, 'a') + "é😀çà" + std::string(200, 'z'));
		QTest::newRow("emoji over a fold") << card(std::string(70, 'x') + "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");

		VcardFields full = card("Ann Lee");
		full.givenName = "Ann;Marie";
		full.familyName = "Lee, the elder";
		full.organization = "ACME\\Labs";
		full.jobTitle = "Engineer\nnight shift";
		full.photo = "file:///avatars/ann.png";
		full.addresses = {"sip:ann@x.org", "sips:ann@work.x.org"};
		full.preferredAddress = 1;
		full.phoneNumbers = {{"+33 1 23 45", "work"}, {"555", ""}, {"+1,2;3", "cell,voice"}};
		full.otherLines = {"NOTE:kept as it came", "X-CUSTOM;X-PARAM=1:value", "item1.EMAIL:ann@x.org",
		                   "IMPP:xmpp:ann@x.org"};
		QTest::newRow("every field, unknown properties kept") << full;
	}
	void roundTrip() {
		QFETCH(VcardFields, fields);
		const std::string text = writeVcard4(fields);
		// Every line of at most 75 octets, each ended by CRLF.
		size_t start = 0;
		for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
			QVERIFY2(end - start <= 75, text.substr(start, end - start).c_str());
			start = end + 2;
		}
		QCOMPARE(start, text.size());

		VcardFields read;
		std::string error;
		QVERIFY2(readVcard4(text, read, error), error.c_str());
		QVERIFY(read == fields);
		// Written again, it is the same text.
		QCOMPARE(writeVcard4(read), text);
	}

	// A line break of any kind in a value is written as one, and never ends the card's line.
	void lineBreaksAreOneKind() {
		const std::string text = writeVcard4(card("a\r\nb\rc\nd"));
		QCOMPARE(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));
		VcardFields read;
		std::string error;
		QVERIFY2(readVcard4(text, read, error), error.c_str());
		QCOMPARE(read.fullName, std::string("a\nb\nc\nd"));
	}

	// Line ends and folding as other writers leave them.
	void readsWhatOthersWrite_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::addColumn<QString>("fullName");
		QTest::addColumn<QString>("job");
		const QByteArray crlf = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nTITLE:Eng\\, lead\r\nEND:VCARD\r\n";
		QTest::newRow("CRLF") << crlf << "Ann Lee"
		                      << "Eng, lead";
		QTest::newRow("LF") << QByteArray(crlf).replace("\r\n", "\n") << "Ann Lee"
		                    << "Eng, lead";
		QTest::newRow("no final line end") << crlf.chopped(2) << "Ann Lee"
		                                   << "Eng, lead";
		QTest::newRow("folded with blank and tab")
		    << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\n  Lee\r\nTITLE:E\n\tng\r\nEND:VCARD\r\n")
		    << "Ann Lee"
		    << "Eng";
		QTest::newRow("lower-case names, byte order mark")
		    << QByteArray("\xEF\xBB\xBF"
		                  "begin:vcard\nversion:3.0\nfn:Ann\ntitle:x\\Ny\nend:vcard\n")
		    << "Ann"
		    << "x\ny";
		QTest::newRow("unknown escape kept") << QByteArray("BEGIN:VCARD\nFN:a\\tb\nEND:VCARD\n") << "a\\tb"
		                                     << "";
	}
	void readsWhatOthersWrite() {
		QFETCH(QByteArray, text);
		QFETCH(QString, fullName);
		QFETCH(QString, job);
		VcardFields read;
		std::string error;
		QVERIFY2(readVcard4(text.toStdString(), read, error), error.c_str());
		QCOMPARE(QString::fromStdString(read.fullName), fullName);
		QCOMPARE(QString::fromStdString(read.jobTitle), job);
	}

	// Anything that is not one well-formed card: refused with a reason (under the sanitizers: no fault either).
	void refusesWhatIsNoCard_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::addColumn<QString>("reason");
		QTest::newRow("empty") << QByteArray() << "no card";
		QTest::newRow("no END") << QByteArray("BEGIN:VCARD\r\nFN:Ann\r\n") << "no end";
		QTest::newRow("nested BEGIN") << QByteArray("BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\nEND:VCARD\r\n")
		                              << "inside";
		QTest::newRow("NUL") << QByteArray("BEGIN:VCARD\r\nFN:A\0nn\r\nEND:VCARD\r\n", 28) << "NUL";
		QTest::newRow("invalid UTF-8") << QByteArray("BEGIN:VCARD\r\nFN:\xC3\x28\r\nEND:VCARD\r\n") << "UTF-8";
		QTest::newRow("overlong UTF-8") << QByteArray("BEGIN:VCARD\r\nFN:\xC0\xAF\r\nEND:VCARD\r\n") << "UTF-8";
		QTest::newRow("surrogate") << QByteArray("BEGIN:VCARD\r\nFN:\xED\xA0\x80\r\nEND:VCARD\r\n") << "UTF-8";
		QTest::newRow("text after the card") << QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\nFN:x\r\n") << "after";
		QTest::newRow("no property") << QByteArray("BEGIN:VCARD\r\n:x\r\nEND:VCARD\r\n") << "not a property";
		QTest::newRow("unclosed quote") << QByteArray("BEGIN:VCARD\r\nTEL;TYPE=\"a:1\r\nEND:VCARD\r\n")
		                                << "not a property";
		QTest::newRow("continuation first") << QByteArray(" BEGIN:VCARD\r\nEND:VCARD\r\n") << "continuation";
		QTest::newRow("other object") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << "begin with a card";
	}
	void refusesWhatIsNoCard() {
		QFETCH(QByteArray, text);
		QFETCH(QString, reason);
		VcardFields read;
		std::string error;
		QVERIFY(!readVcard4(std::string(text.constData(), size_t(text.size())), read, error));
		QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
	}

	// Big inputs read in one pass: a line of 1 MB, ten thousand numbers.
	void bigCards() {
		const std::string longLine = "BEGIN:VCARD\r\nFN:" + std::string(1 << 20, 'a') + "\r\nEND:VCARD\r\n";
		VcardFields read;
		std::string error;
		QVERIFY2(readVcard4(longLine, read, error), error.c_str());
		QCOMPARE(read.fullName.size(), size_t(1 << 20));

		std::string many = "BEGIN:VCARD\r\nFN:Ann\r\n";
		for (int i = 0; i < 10000; ++i)
			many += "TEL;TYPE=cell:+33" + std::to_string(i) + "\r\n";
		many += "END:VCARD\r\n";
		QVERIFY2(readVcard4(many, read, error), error.c_str());
		QCOMPARE(read.phoneNumbers.size(), size_t(10000));
		QCOMPARE(read.phoneNumbers.back(), (std::pair<std::string, std::string>("+339999", "cell")));
		// Written and read again, the same.
		VcardFields again;
		QVERIFY(readVcard4(writeVcard4(read), again, error));
		QVERIFY(again == read);
		// A folded 1 MB line reads too.
		const std::string folded = writeVcard4(card(std::string(1 << 20, 'b')));
		QVERIFY(readVcard4(replaceAll(folded, "\r\n", "\n"), again, error));
		QCOMPARE(again.fullName.size(), size_t(1 << 20));
	}
};

KV_TEST_WITHOUT_APP(VcardTest)
#include "tst_Vcard.moc"
