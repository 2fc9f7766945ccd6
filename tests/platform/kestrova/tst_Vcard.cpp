// The SDK layer's vCard reader and writer: what a card holds comes back whole (escapes, folding, any UTF-8),
// line ends of every kind are read, properties it does not use are written back, cards of 2.1, 3.0 and 4.0 as
// address books write them read into the same fields, what it cannot read is skipped and told, and text that is no
// card is refused with a reason, never a crash. Also the cards of an address book's answer.
#include <QTest>
#include <algorithm>
#include <numeric>
#include <string>

#include "TestRegistry.hpp"
#include "carddav.hh"
#include "vcard.hh"

using kestrova::detail::readVcard4;
using kestrova::detail::readVcards;
using kestrova::detail::VcardFields;
using kestrova::detail::writeVcard4;

// Lets the type be a test column and be fetched by QFETCH. The macro specialises a Qt template, so
// it has to stand outside of any namespace and before the first use.
Q_DECLARE_METATYPE(VcardFields)

namespace {

// Sets the name alone and leaves the other fields at their defaults, which must also come back
// unchanged from a round trip.
VcardFields card(std::string fullName) {
	VcardFields c;
	c.fullName = std::move(fullName);
	return c;
}

// Puts the compared fields into one string, so that a failed QCOMPARE prints both cards and not
// just that they differ. Lists keep their order, so a changed order of numbers or lines fails too.
// A field added to the card must be added here, or the address book rows will not check it.
QString describe(const VcardFields &c) {
	QStringList out{QString::fromStdString(c.fullName),   QString::fromStdString(c.givenName),
	                QString::fromStdString(c.familyName), QString::fromStdString(c.organization),
	                QString::fromStdString(c.jobTitle),   QString::fromStdString(c.photo)};
	for (const auto &a : c.addresses)
		out << "addr " + QString::fromStdString(a);
	out << "pref " + QString::number(c.preferredAddress);
	for (const auto &[number, label] : c.phoneNumbers)
		out << "tel " + QString::fromStdString(number) + " / " + QString::fromStdString(label);
	for (const auto &line : c.otherLines)
		out << "other " + QString::fromStdString(line);
	return out.join(QLatin1Char('|'));
}

// Lines of a picture as 2.1 writers leave them: indented, and ended by a blank line.
QByteArray indentedBase64(const QByteArray &bytes) {
	// The first piece already goes on a line of its own, so nothing of the picture follows the
	// property's colon. The 22 bytes of JpegBytes make 32 base64 characters: one line of 20 and
	// one of 12. The last CRLF pair ends the text and adds the blank line.
	QByteArray out;
	const QByteArray text = bytes.toBase64();
	for (qsizetype at = 0; at < text.size(); at += 20)
		out += "\r\n  " + text.mid(at, 20);
	return out + "\r\n\r\n";
}

// Takes the length from the array, less the terminating zero, so zero bytes inside the text are
// kept. Building a QByteArray from a plain pointer would stop at the first one, which would cut
// the pictures and empty the point of the NUL rows.
template <size_t N>
QByteArray bytes(const char (&text)[N]) {
	return QByteArray(text, N - 1);
}
// The heads of a JPEG and a PNG file: what tells a picture's type.
const QByteArray JpegBytes = bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xD9");
const QByteArray PngBytes = bytes("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06");

// The form in which the reader gives back a picture that a card carried inside itself, used to
// build expected values.
std::string dataUri(const char *type, const QByteArray &bytes) {
	return "data:" + std::string(type) + ";base64," + bytes.toBase64().toStdString();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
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
		// The last two characters are a real backslash and the letter n. Without escaping the
		// backslash, the reader would turn them into a line break.
		QTest::newRow("separators") << card("Lee, Ann; \\ the one\\n");
		QTest::newRow("line breaks") << card("first\nsecond\n\nthird\n");
		QTest::newRow("non-ASCII and emoji, folded") << card(std::string(40, 'a') + "é😀çà" + std::string(200, 'z'));
		// With "FN:" in front, the 70 letters end at octet 73. The first emoji needs four octets
		// and would reach 77, so a fold at 75 would land inside it.
		QTest::newRow("emoji over a fold") << card(std::string(70, 'x') + "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");

		VcardFields full = card("Ann Lee");
		full.givenName = "Ann;Marie";
		full.familyName = "Lee, the elder";
		full.organization = "ACME\\Labs";
		full.jobTitle = "Engineer\nnight shift";
		full.photo = "file:///avatars/ann.png";
		full.addresses = {"sip:ann@x.org", "sips:ann@work.x.org"};
		// An index into the addresses, counted from 0: the second one is preferred. The default
		// would not show whether the preference is written at all.
		full.preferredAddress = 1;
		// The numbers and labels hold the characters that separate values and parameters in a
		// card, and one label is empty; the pairs must come back in this order.
		full.phoneNumbers = {{"+33 1 23 45", "work"}, {"555", ""}, {"+1,2;3", "cell,voice"}};
		// These lines are kept raw, with group and parameters. The last one is an IMPP that is not
		// a SIP address, so it belongs here and not among the addresses.
		full.otherLines = {"NOTE:kept as it came", "X-CUSTOM;X-PARAM=1:value", "item1.EMAIL:ann@x.org",
		                   "IMPP:xmpp:ann@x.org"};
		QTest::newRow("every field, unknown properties kept") << full;

		VcardFields org = card("Org");
		// A semicolon separates units, and two in a row leave an empty one between them. The one
		// at the end must survive the trip, although the 3.0 card further down ends its ORG with a
		// semicolon that is dropped.
		org.organization = "Stone, Sons;;Shipping;";
		org.photo = dataUri("image/png", PngBytes);
		QTest::newRow("units, an empty one, a semicolon of its own at the end; a picture") << org;
	}
	void roundTrip() {
		QFETCH(VcardFields, fields);
		const std::string text = writeVcard4(fields);
		// Every line of at most 75 octets, each ended by CRLF.
		size_t start = 0;
		// Walks from CRLF to CRLF; the length leaves out the two line end characters, as the limit
		// of 75 octets does.
		for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
			QVERIFY2(end - start <= 75, text.substr(start, end - start).c_str());
			start = end + 2;
		}
		// Equal only if the last CRLF is also the end of the text, so no unfinished line is left
		// over that the loop did not measure.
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
		// Line ends are CRLF, so both characters occur equally often; a lone CR or LF carried over
		// from the value would upset the count.
		QCOMPARE(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));
		VcardFields read;
		std::string error;
		QVERIFY2(readVcard4(text, read, error), error.c_str());
		// Three breaks of three kinds become one "\n" each. The CRLF counts as a single break, or
		// an empty line would appear between a and b.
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
		// Works on a copy, as replace() changes the array in place and the next row needs the CRLF
		// text again.
		QTest::newRow("LF") << QByteArray(crlf).replace("\r\n", "\n") << "Ann Lee"
		                    << "Eng, lead";
		QTest::newRow("no final line end") << crlf.chopped(2) << "Ann Lee"
		                                   << "Eng, lead";
		// Only the first blank of a continuation line is the fold mark. The second one belongs to
		// the value, which gives "Ann Lee" and not "AnnLee". The card also mixes CRLF and LF.
		QTest::newRow("folded with blank and tab")
		    << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\n  Lee\r\nTITLE:E\n\tng\r\nEND:VCARD\r\n")
		    << "Ann Lee"
		    << "Eng";
		// The literal is split after the byte order mark because "b" is a hex digit: written
		// together, it would be read as part of the last escape. The capital N in the title's
		// escape is a line break too.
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

	// Cards as address books and phones write them, each version with its own forms, read into the fields; written
	// again, they are 4.0 cards that read the same.
	void readsAddressBookCards_data() {
		QTest::addColumn<QByteArray>("text");
		QTest::addColumn<VcardFields>("expected");

		VcardFields phone;
		phone.fullName = "Jörg Müller, Vertrieb und Einkauf";
		phone.familyName = "Müller";
		phone.givenName = "Jörg";
		phone.organization = "Café €uro;Küche";
		// The bare parameters of 2.1 become the label, joined by commas and in the case they came
		// in.
		phone.phoneNumbers = {{"+49 170 5550101", "CELL,PREF"}, {"+49 30 5550199", "WORK,VOICE"}};
		// Unused properties are not kept in their 2.1 form: the text is decoded to UTF-8, HOME
		// becomes TYPE=HOME, and the encoded line break turns into the escape "\\n" of 4.0.
		phone.otherLines = {"ADR;TYPE=HOME:;;Hauptstraße 1;Berlin;;10115;", "NOTE:Erste Zeile\\nZweite Zeile"};
		// In FN the soft break stands between =C3 and =BC, the two bytes of one letter, so the
		// bytes must be joined before they are checked as UTF-8. In ORG =80 is the euro sign in
		// windows-1252 only; ISO-8859-1 has a control character there.
		QTest::newRow("2.1: quoted-printable, soft breaks inside a character, Latin-1 and windows-1252")
		    << bytes("BEGIN:VCARD\r\nVERSION:2.1\r\n"
		             "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=F6rg;;;\r\n"
		             "FN;CHARSET=UTF-8;QUOTED-PRINTABLE:J=C3=B6rg M=C3=\r\n=BCller, Vertrieb und =\r\nEinkauf\r\n"
		             "ORG;CHARSET=WINDOWS-1252;ENCODING=QUOTED-PRINTABLE:Caf=E9 =80uro;K=FCche\r\n"
		             "TEL;CELL;PREF:+49 170 5550101\r\n"
		             "TEL;WORK;VOICE:+49 30 5550199\r\n"
		             "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:;;Hauptstra=DFe 1;Berlin;;10115;\r\n"
		             "NOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite =\r\nZeile\r\n"
		             "END:VCARD\r\n")
		    << phone;

		VcardFields lee;
		lee.fullName = "Ann Lee"; // no FN: the name N gives
		lee.familyName = "Lee";
		lee.givenName = "Ann";
		lee.photo = dataUri("image/jpeg", JpegBytes);
		lee.phoneNumbers = {{"+44 20 5550123", "HOME"}};
		// The card gives the address without a scheme; the reader adds "sip:".
		lee.addresses = {"sip:ann@sip.lee.example"};
		QTest::newRow("2.1: a BASE64 picture over indented lines, X-SIP without its scheme")
		    << "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Ann\r\nPHOTO;JPEG;ENCODING=BASE64:" + indentedBase64(JpegBytes) +
		           "TEL;HOME:+44 20 5550123\r\nX-SIP:ann@sip.lee.example\r\nEND:VCARD\r\n"
		    << lee;

		VcardFields grouped;
		grouped.fullName = "Chloé Martin";
		grouped.familyName = "Martin";
		grouped.givenName = "Chloé";
		grouped.organization = "Atelier Nord;Design;Typographie";
		// The card calls this picture a JPEG, but its bytes are those of a PNG. The expected type
		// shows that the content decides and not the TYPE parameter.
		grouped.photo = dataUri("image/png", PngBytes);
		// A label of the same group wins over the TYPE: item1 is "Mobile", taken out of its
		// wrapping, and not "CELL". A number without a group label falls back to its type, here
		// "fax".
		grouped.phoneNumbers = {{"+33 6 55 55 01 02", "Mobile"}, {"+33 1 55 55 01 03", "Atelier"}, {"+33 9 55", "fax"}};
		grouped.addresses = {"sip:chloe@nord.example", "sip:chloe.work@sip.nord.example"};
		// The X-SIP line carries TYPE=pref and is the second address read. The pref on the first
		// telephone number does not count for addresses.
		grouped.preferredAddress = 1;
		// The label lines are used for the numbers and kept here as well, so that writing the card
		// back does not lose them.
		grouped.otherLines = {"item1.X-ABLabel:_$!<Mobile>!$_", "item2.X-ABLabel:Atelier",
		                      "item4.EMAIL;type=INTERNET:chloe@nord.example"};
		QTest::newRow("3.0: groups and their labels, ENCODING=b picture, TYPE=pref address")
		    << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Chloé Martin\r\nN:Martin;Chloé;;;\r\n"
		       "ORG:Atelier Nord;Design;Typographie;\r\n"
		       "item1.TEL;type=CELL;type=pref:+33 6 55 55 01 02\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
		       "item2.TEL:+33 1 55 55 01 03\r\nitem2.X-ABLabel:Atelier\r\n"
		       "item3.IMPP;X-SERVICE-TYPE=SIP:chloe@nord.example\r\n"
		       "item4.EMAIL;type=INTERNET:chloe@nord.example\r\n"
		       "PHOTO;ENCODING=b;TYPE=JPEG:" +
		           PngBytes.toBase64() +
		           "\r\nX-SIP;TYPE=pref:sip:chloe.work@sip.nord.example\r\nTEL;TYPE=fax:+33 9 55\r\nEND:VCARD\r\n"
		    << grouped;

		VcardFields folds;
		folds.fullName = "Zoë 😀";
		folds.jobTitle = "Prix en €";
		// Each fold splits a character: C3 from AB, F0 9F from 98 80, E2 82 from AC. Lines must be
		// unfolded as bytes before the UTF-8 check, or these valid values would be refused.
		QTest::newRow("3.0: folds inside UTF-8 characters, LF line ends")
		    << bytes("BEGIN:VCARD\nVERSION:3.0\nFN:Zo\xC3\n \xAB \xF0\x9F\n \x98\x80\n"
		             "TITLE:Prix en \xE2\x82\n\t\xAC\nEND:VCARD\n")
		    << folds;

		VcardFields uris;
		uris.fullName = "Bob Stone";
		uris.organization = "Stone, Sons;Shipping";
		uris.photo = "data:image/png;base64,iVBORw0KGgo=";
		// The "tel:" scheme is taken off, but what follows the number, such as ";ext=12", stays
		// part of it.
		uris.phoneNumbers = {{"+1-555-555-0100", "voice,cell"}, {"+1-555-555-0101;ext=12", "work"}};
		// A TEL that holds a SIP URI goes to the addresses and not to the numbers, with its scheme
		// in lower case.
		uris.addresses = {"sip:bob@voip.example", "sips:bob@secure.example"};
		// The IMPP is the only address with a PREF, so it is preferred even at rank 2; the PREF=1
		// in the card belongs to a telephone number.
		uris.preferredAddress = 1;
		QTest::newRow("4.0: tel: and sip: numbers, a data: picture, ORG units")
		    << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob Stone\r\nORG:Stone\\, Sons;Shipping\r\n"
		                  "TEL;VALUE=uri;TYPE=\"voice,cell\";PREF=1:tel:+1-555-555-0100\r\n"
		                  "TEL;VALUE=uri:SIP:bob@voip.example\r\n"
		                  "TEL;VALUE=uri;TYPE=work:tel:+1-555-555-0101;ext=12\r\n"
		                  "IMPP;PREF=2:sips:bob@secure.example\r\n"
		                  "PHOTO:data:image/png;base64,iVBORw0KGgo=\r\nEND:VCARD\r\n")
		    << uris;

		// What earlier versions stored reads as they read it.
		VcardFields stored;
		stored.fullName = "Ann";
		stored.organization = "ACME;Labs";
		// Base64 text with neither an encoding parameter nor a data: prefix stays as it is; it is
		// not turned into a data: URI.
		stored.photo = "/9j/4AAQ";
		QTest::newRow("4.0 as stored before: one escaped organisation, a photo of base64 text")
		    << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nORG:ACME\\;Labs\r\nPHOTO:/9j/4AAQ\r\nEND:VCARD\r\n")
		    << stored;
	}
	void readsAddressBookCards() {
		QFETCH(QByteArray, text);
		QFETCH(VcardFields, expected);
		VcardFields read;
		std::string error;
		std::vector<std::string> skipped;
		QVERIFY2(readVcard4(std::string_view(text.constData(), size_t(text.size())), read, error, &skipped),
		         error.c_str());
		// The message can be evaluated even when the check passes, so front() is reached only when
		// the list has an entry.
		QVERIFY2(skipped.empty(), skipped.empty() ? "" : skipped.front().c_str());
		QCOMPARE(describe(read), describe(expected));

		const std::string written = writeVcard4(read);
		QVERIFY(written.find("VERSION:4.0\r\n") != std::string::npos);
		// Words that belong to the older versions' forms. One of them in the output would mean
		// that a parameter was copied over although its value had already been decoded.
		for (const char *form : {"QUOTED-PRINTABLE", "CHARSET", "ENCODING", "VERSION:2.1", "VERSION:3.0"})
			QVERIFY2(written.find(form) == std::string::npos, form);
		VcardFields again;
		QVERIFY2(readVcard4(written, again, error, &skipped), error.c_str());
		QVERIFY(skipped.empty());
		QCOMPARE(describe(again), describe(expected));
	}

	// A property that cannot be read is left out and told by its line and name, never by its value; the rest of
	// the card is kept.
	void skipsWhatItCannotRead_data() {
		QTest::addColumn<QByteArray>("line");
		QTest::addColumn<QString>("told");
		QTest::newRow("no UTF-8") << bytes("TITLE:Zq\xC3\x28") << "line 3 (TITLE): it is not UTF-8";
		// C0 AF is a two-byte spelling of "/", which UTF-8 allows in one byte only. The surrogate
		// below, ED A0 80, would be U+D800. Both have the shape of valid sequences, so looking at
		// lead and continuation bits is not enough.
		QTest::newRow("overlong UTF-8") << bytes("TITLE:Zq\xC0\xAF") << "line 3 (TITLE): it is not UTF-8";
		QTest::newRow("surrogate") << bytes("TITLE:Zq\xED\xA0\x80") << "line 3 (TITLE): it is not UTF-8";
		// The line itself is plain ASCII; only the decoded bytes are wrong, so the check has to
		// come after the decoding.
		QTest::newRow("quoted-printable to no UTF-8")
		    << bytes("TITLE;ENCODING=QUOTED-PRINTABLE:Zq=C3=28") << "line 3 (TITLE): it is not UTF-8";
		QTest::newRow("a character set it does not read")
		    << bytes("TITLE;CHARSET=KOI8-R;ENCODING=QUOTED-PRINTABLE:Zq=E1=E2") << "line 3 (TITLE): its character set";
		QTest::newRow("parameters that are no UTF-8") << bytes("TEL;TYPE=\xFF:Zq") << "line 3 (TEL): its parameters";
		QTest::newRow("a picture that does not decode") << bytes("PHOTO;ENCODING=b:Zq@@") << "line 3 (PHOTO)";
		QTest::newRow("base64 text that does not decode") << bytes("FN;ENCODING=b:Zq*") << "line 3 (FN)";
		QTest::newRow("no property") << bytes(":Zq") << "line 3 is not a property";
		// The colon stands inside the open quote and so does not separate name from value, which
		// leaves no property at all.
		QTest::newRow("unclosed quote") << bytes("TEL;TYPE=\"a:Zq") << "line 3 is not a property";
		// The bad bytes are on the second and third line of the text, but the number told is that
		// of the first. The mark is split by the fold too and appears only once the lines are
		// joined.
		QTest::newRow("a folded one, told where it begins")
		    << bytes("TITLE:Z\r\n q\xC3\x28\r\n \x28") << "line 3 (TITLE): it is not UTF-8";
	}
	void skipsWhatItCannotRead() {
		QFETCH(QByteArray, line);
		QFETCH(QString, told);
		const QByteArray text = "BEGIN:VCARD\r\nFN:Ann\r\n" + line + "\r\nTEL:+33 1 23\r\nNOTE:kept\r\nEND:VCARD\r\n";
		VcardFields read;
		std::string error;
		std::vector<std::string> skipped;
		QVERIFY2(readVcard4(std::string_view(text.constData(), size_t(text.size())), read, error, &skipped),
		         error.c_str());
		QCOMPARE(skipped.size(), size_t(1));
		QVERIFY2(QString::fromStdString(skipped.front()).startsWith(told), skipped.front().c_str());
		QVERIFY2(skipped.front().find("Zq") == std::string::npos, skipped.front().c_str());
		// Nothing half read may be left in a field; the row with a broken FN likewise leaves the
		// name of the line before it.
		QVERIFY(read.jobTitle.empty() && read.photo.empty());
		QCOMPARE(read.fullName, std::string("Ann"));
		QCOMPARE(read.phoneNumbers, (std::vector<std::pair<std::string, std::string>>{{"+33 1 23", ""}}));
		QCOMPARE(read.otherLines, std::vector<std::string>{"NOTE:kept"});
	}

	// A body of several cards: each that reads is kept, in order; one that does not, and what lies outside of the
	// cards, are told and skipped.
	void readsEveryCardOfABody() {
		const std::string text = "\xEF\xBB\xBF"
		                         "BEGIN:VCARD\nVERSION:2.1\nN:Lee;Ann\nTEL;CELL:1\nEND:VCARD\n"
		                         "stray text\nmore of it\n"
		                         "BEGIN:VCARD\nFN:Broken\nBEGIN:VCARD\nFN:Inner\nEND:VCARD\nEND:VCARD\n"
		                         "BEGIN:VCARD\nVERSION:3.0\nFN:Bob\nTITLE:\xC3\x28\nEND:VCARD\n"
		                         "BEGIN:VCARD\nVERSION:4.0\nFN:Cut short\n";
		const auto body = readVcards(text);
		QCOMPARE(body.cards.size(), size_t(2));
		QCOMPARE(body.cards[0].fullName, std::string("Ann Lee"));
		QCOMPARE(body.cards[0].phoneNumbers.size(), size_t(1));
		QCOMPARE(body.cards[1].fullName, std::string("Bob"));
		// Counts cards only: the one with a card inside and the one cut short. Stray text and
		// Bob's unreadable title are told as problems but do not add to it.
		QCOMPARE(body.refused, size_t(2));
		// The two stray lines give one message, at the first of them, and the outer card's end
		// after the inner one gives none of its own.
		const std::vector<std::string> told = {
		    "line 6 is outside of a card; skipped", "the card of line 8 is skipped: a card inside the card",
		    "line 17 (TITLE): it is not UTF-8; skipped", "the card of line 19 is skipped: the card has no end"};
		// Both lists are joined into one string, so a failure shows the messages themselves,
		// including a missing or an extra one.
		QCOMPARE(QString::fromStdString(std::accumulate(
		             body.problems.begin(), body.problems.end(), std::string(),
		             [](std::string all, const std::string &one) { return std::move(all) + one + "|"; })),
		         QString::fromStdString(std::accumulate(
		             told.begin(), told.end(), std::string(),
		             [](std::string all, const std::string &one) { return std::move(all) + one + "|"; })));
		QCOMPARE(readVcards("").cards.size(), size_t(0));
	}

	// An address book's answer: a resource of two cards gives two contacts with places of their own; one that
	// holds no card counts as unreadable.
	void readsTheCardsOfAnAddressBooksAnswer() {
		// The CRs are written as character references because an XML parser turns a literal CRLF
		// into a bare LF. The second card ends its lines with LF only and has neither FN nor N,
		// yet must count as a contact.
		const std::string answer =
		    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
		    "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
		    "<d:response><d:href>/alice/book/two.vcf</d:href><d:propstat><d:prop><c:address-data>"
		    "BEGIN:VCARD&#13;\nVERSION:2.1&#13;\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Ren=C3=A9e&#13;\n"
		    "END:VCARD&#13;\nBEGIN:VCARD\nVERSION:3.0\nitem1.TEL:+33 1\nEND:VCARD\n"
		    "</c:address-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
		    "<d:response><d:href>/alice/book/none.vcf</d:href><d:propstat><d:prop><c:address-data>"
		    "NOTE:no card</c:address-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
		    "</d:multistatus>";
		kestrova::detail::CardDavAnswer read;
		std::string error;
		QVERIFY2(kestrova::detail::readMultistatus(answer, read, error), error.c_str());
		QCOMPARE(read.cards.size(), size_t(2));
		QCOMPARE(read.cards[0].href, std::string("/alice/book/two.vcf"));
		QCOMPARE(read.cards[0].fields.fullName, std::string("Renée"));
		// The first card keeps the plain address of the resource and the second gets "#2", so that
		// two contacts from one resource do not share a place.
		QCOMPARE(read.cards[1].href, std::string("/alice/book/two.vcf#2"));
		QCOMPARE(read.cards[1].fields.phoneNumbers.size(), size_t(1));
		QCOMPARE(read.unreadable, size_t(1));
	}

	// Anything that is not one well-formed card: refused with a reason (under the sanitizers: no fault either).
	void refusesWhatIsNoCard_data() {
		// The reason is a piece of the expected message, not all of it, so the wording around it
		// may change.
		QTest::addColumn<QByteArray>("text");
		QTest::addColumn<QString>("reason");
		QTest::newRow("empty") << QByteArray() << "no card";
		QTest::newRow("no END") << QByteArray("BEGIN:VCARD\r\nFN:Ann\r\n") << "no end";
		QTest::newRow("nested BEGIN") << QByteArray("BEGIN:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\nEND:VCARD\r\n")
		                              << "inside";
		QTest::newRow("NUL") << bytes("BEGIN:VCARD\r\nFN:A\0nn\r\nEND:VCARD\r\n") << "NUL";
		// The zero byte stands on a line that would otherwise be skipped as no property. It must
		// still refuse the whole card.
		QTest::newRow("NUL in a line that is no property") << bytes("BEGIN:VCARD\r\n\0\r\nEND:VCARD\r\n") << "NUL";
		QTest::newRow("text after the card") << QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\nFN:x\r\n") << "after";
		QTest::newRow("another card after it")
		    << QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\r\nEND:VCARD\r\n") << "after";
		QTest::newRow("ends as something else") << QByteArray("BEGIN:VCARD\r\nEND:VCALENDAR\r\n") << "something else";
		// The "=" at the end asks for the next line to be joined, but that line is the card's END.
		// The expected reason is text after the card: END was recognised, and FN:x is what follows
		// it.
		QTest::newRow("a soft break never takes the end in")
		    << QByteArray("BEGIN:VCARD\r\nNOTE;QUOTED-PRINTABLE:a=\r\nEND:VCARD\r\nFN:x\r\n") << "after";
		QTest::newRow("continuation first") << QByteArray(" BEGIN:VCARD\r\nEND:VCARD\r\n") << "continuation";
		QTest::newRow("other object") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << "begin with a card";
	}
	void refusesWhatIsNoCard() {
		QFETCH(QByteArray, text);
		QFETCH(QString, reason);
		VcardFields read;
		std::string error;
		// The string is built with its length so that the zero bytes of the NUL rows reach the
		// reader.
		QVERIFY(!readVcard4(std::string(text.constData(), size_t(text.size())), read, error));
		QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
	}

	// Big inputs read in one pass: a line of 1 MB, ten thousand numbers.
	void bigCards() {
		// 1 << 20 is 1048576 characters on a single unfolded line, far over the 75 octets this
		// layer writes itself.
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
		// The last round has i = 9999, so "+33" and "9999" give "+339999". Looking at the last
		// entry as well as the count shows that the order was kept.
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
