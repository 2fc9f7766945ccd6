// The CardDAV multistatus reader: an answer read in pieces as they arrive gives what it gives whole, bytes no XML
// may hold do not cost the book, and an answer cut short or of another kind gives nothing.
#include <QTest>

#include "TestRegistry.hpp"
#include "carddav.hh"

using kestrova::detail::CardDavAnswer;
using kestrova::detail::MultistatusReader;

namespace {

QByteArray card(int i, const QByteArray &name) {
	return "<D:response><D:href>/book/c" + QByteArray::number(i) +
	       ".vcf</D:href><D:propstat><D:prop><C:address-data>BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + name +
	       "\r\nIMPP:sip:c" + QByteArray::number(i) +
	       "@x.org\r\nEND:VCARD\r\n</C:address-data></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>"
	       "</D:response>";
}

QByteArray answer(const QList<QByteArray> &names) {
	QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
	                 "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">";
	for (int i = 0; i < names.size(); ++i)
		out += card(i, names.at(i));
	return out + "</D:multistatus>";
}

QStringList namesOf(const CardDavAnswer &read) {
	QStringList out;
	for (const auto &c : read.cards)
		out << QString::fromStdString(c.href + " " + c.fields.fullName);
	return out;
}

// The answer fed in pieces of the given size, read in slices of the other.
bool readInPieces(const QByteArray &body,
                  int piece,
                  CardDavAnswer &read,
                  std::string &error,
                  size_t slice = MultistatusReader::DefaultSlice) {
	MultistatusReader reader(slice);
	for (qsizetype at = 0; at < body.size(); at += piece)
		reader.feed(std::string_view(body.constData() + at, size_t(std::min<qsizetype>(piece, body.size() - at))));
	return reader.finish(read, error);
}

} // namespace

class CardDavReaderTest : public QObject {
	Q_OBJECT

private slots:
	void piecesReadAsTheWhole_data() {
		QTest::addColumn<int>("piece");
		QTest::addColumn<int>("slice");
		QTest::newRow("a byte at a time") << 1 << int(MultistatusReader::DefaultSlice);
		QTest::newRow("seven bytes, slices of five") << 7 << 5;
		QTest::newRow("a network read, slices of three") << 16384 << 3;
	}
	void piecesReadAsTheWhole() {
		QFETCH(int, piece);
		QFETCH(int, slice);
		// Characters of several bytes, entities and a CDATA section cross the ends of pieces and slices.
		const QByteArray body = answer({"Zoë Lefèvre", "Ann &amp; Bob", "<![CDATA[Cy <Dee>]]>", "Åsa Öberg"});
		CardDavAnswer whole, pieces;
		std::string error;
		QVERIFY(
		    kestrova::detail::readMultistatus(std::string_view(body.constData(), size_t(body.size())), whole, error));
		QVERIFY2(readInPieces(body, piece, pieces, error, size_t(slice)), error.c_str());
		const QStringList expected{"/book/c0.vcf Zoë Lefèvre", "/book/c1.vcf Ann & Bob", "/book/c2.vcf Cy <Dee>",
		                           "/book/c3.vcf Åsa Öberg"};
		QCOMPARE(namesOf(whole), expected);
		QCOMPARE(namesOf(pieces), expected);
	}

	// ESC, BEL and NUL are no XML: left out, the book and the other cards read.
	void controlBytesAreLeftOut() {
		const QByteArray body = answer({"Ann", QByteArray("B\x1b[2Job\x07", 8), QByteArray("Cy\0Dee", 6)});
		CardDavAnswer read;
		std::string error;
		MultistatusReader reader;
		reader.feed(std::string_view(body.constData(), size_t(body.size())));
		QVERIFY2(reader.finish(read, error), error.c_str());
		QCOMPARE(namesOf(read), (QStringList{"/book/c0.vcf Ann", "/book/c1.vcf B[2Job", "/book/c2.vcf CyDee"}));
		QCOMPARE(reader.droppedControls(), size_t(3));
	}

	void notAnAnswer_data() {
		QTest::addColumn<QByteArray>("body");
		const QByteArray whole = answer({"Ann", "Bob"});
		QTest::newRow("cut in a card") << whole.left(whole.indexOf("Bob"));
		QTest::newRow("cut before the end") << whole.chopped(3);
		QTest::newRow("empty") << QByteArray();
		QTest::newRow("another document") << QByteArray("<html><body>Ann</body></html>");
		QTest::newRow("no XML") << QByteArray("BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD\r\n");
	}
	void notAnAnswer() {
		QFETCH(QByteArray, body);
		CardDavAnswer read;
		std::string error;
		QVERIFY(!readInPieces(body, 5, read, error));
		QVERIFY(!error.empty());
		QVERIFY(read.cards.empty());
	}
};

KV_TEST_WITHOUT_APP(CardDavReaderTest)
#include "tst_CardDavReader.moc"
