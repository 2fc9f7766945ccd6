// What the network back end reads of and writes into the bodies of messages and presence documents, on their
// own: the CPIM wrapping, delivery and display notifications, is-composing, PIDF, and a peer's text.
#include <QTest>

#include "TestRegistry.hpp"
#include "net/im_text.hh"
#include "net/pidf.hh"

using namespace kestrova::detail::net;
using Type = kestrova::PresenceActivity::Type;

// Lets the optional travel in a QVariant, which the columns of a data-driven test need. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<PresenceDocument>)

namespace {

// Opens the root and declares the prefixes that the rows use, but does not close it: each document
// has to add its own closing tag, and the row "not well-formed" is simply one that leaves it off.
const std::string PidfHead = "<?xml version=\"1.0\"?><presence xmlns=\"urn:ietf:params:xml:ns:pidf\" "
                             "xmlns:dm=\"urn:ietf:params:xml:ns:pidf:data-model\" "
                             "xmlns:rpid=\"urn:ietf:params:xml:ns:pidf:rpid\" entity=\"sip:bob@kv.test\">";

// The extra markup goes after the status and inside the tuple, which is where a note of the device
// belongs.
std::string tuple(const char *basic, const std::string &extra = {}) {
	return std::string("<tuple id=\"t\"><status><basic>") + basic + "</basic></status>" + extra + "</tuple>";
}

// Builds the expected reading. It leaves noteLang at its default, so cases with a language set it
// afterwards.
PresenceDocument document(bool open, std::optional<Type> activity = {}, std::string text = {}, std::string note = {}) {
	PresenceDocument d;
	d.open = open;
	d.activity = activity;
	d.activityText = std::move(text);
	d.note = std::move(note);
	return d;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds; the
// others run once.
class NetworkChatTextTest : public QObject {
	Q_OBJECT

private slots:
	// Presence as peers publish it: the status of any device, the activity of the person, or a note that
	// names a state when no activity is given; what is not a presence document within the bounds reads as none.
	void presenceDocumentsRead_data() {
		QTest::addColumn<QByteArray>("xml");
		QTest::addColumn<std::optional<PresenceDocument>>("expected");
		// Takes std::string so that documents can be put together with +, and stores bytes. An
		// expected std::nullopt means that the reader must return nothing at all, which is
		// different from a document that says closed.
		auto row = [](const char *name, const std::string &xml, std::optional<PresenceDocument> expected) {
			QTest::newRow(name) << QByteArray::fromStdString(xml) << expected;
		};
		// As baresip publishes online and offline.
		row("open", PidfHead + "<dm:person id=\"p\"><rpid:activities/></dm:person>" + tuple("open") + "</presence>",
		    document(true));
		row("closed", PidfHead + "<dm:person id=\"p\"><rpid:activities/></dm:person>" + tuple("closed") + "</presence>",
		    document(false));
		// The closed device comes first, so a reader that stopped at the first tuple would get
		// this wrong.
		row("one device of two open", PidfHead + tuple("closed") + tuple("open") + "</presence>", document(true));
		// The person follows the tuple here and precedes it in the first rows: both orders must
		// read. The &amp; comes back as a plain &, and the element's name is kept as the
		// activity's text.
		row("busy with a note",
		    PidfHead + tuple("open") +
		        "<dm:person id=\"p\"><rpid:activities><rpid:busy/></rpid:activities>"
		        "<dm:note xml:lang=\"en\">Back at 5 &amp; not before</dm:note></dm:person></presence>",
		    [] {
			    auto d = document(true, Type::Busy, "busy", "Back at 5 & not before");
			    d.noteLang = "en";
			    return d;
		    }());
		// Several activities fold into one type, while the text keeps the name the peer used:
		// "on-the-phone" becomes Busy and still says what it was.
		row("on the phone is busy",
		    PidfHead + tuple("open") +
		        "<dm:person id=\"p\"><rpid:activities><rpid:on-the-phone/></rpid:activities></dm:person></presence>",
		    document(true, Type::Busy, "on-the-phone"));
		row("lunch is away",
		    PidfHead + tuple("open") +
		        "<dm:person id=\"p\"><rpid:activities><rpid:lunch/></rpid:activities></dm:person></presence>",
		    document(true, Type::Away, "lunch"));
		// With no activity given, the note decides the type. The activity's text stays empty,
		// because no element named one, and the note itself is kept.
		row("a note of the tuple saying away", PidfHead + tuple("open", "<note>Away</note>") + "</presence>",
		    document(true, Type::Away, "", "Away"));
		// Here the note outweighs the status: the tuple says open, and the document still reads as
		// closed.
		row("a note saying offline", PidfHead + tuple("open", "<note>Offline</note>") + "</presence>",
		    document(false, {}, "", "Offline"));
		// An unknown activity is passed over without spoiling the rest: the status still counts,
		// and neither type nor text is set.
		row("an activity unknown to the layer",
		    PidfHead + tuple("open") +
		        "<dm:person id=\"p\"><rpid:activities><rpid:tv/></rpid:activities>"
		        "</dm:person></presence>",
		    document(true));
		// A valid document that names no device reads as closed, not as none.
		row("no tuple", PidfHead + "</presence>", document(false));
		row("another root", "<presences xmlns=\"urn:ietf:params:xml:ns:pidf\"/>", std::nullopt);
		// The root has to match in both name and namespace; the row above fails on the first, this
		// one on the second.
		row("another namespace", "<presence xmlns=\"urn:example\">" + tuple("open") + "</presence>", std::nullopt);
		row("not well-formed", PidfHead + tuple("open"), std::nullopt);
		row("a document type", "<!DOCTYPE presence [<!ENTITY a \"aaaa\">]>" + PidfHead + "</presence>", std::nullopt);
		// Forty elements opened and forty closed again, so the document is well-formed and nothing
		// but its depth can turn it down.
		std::string deep = PidfHead + tuple("open");
		for (int i = 0; i < 40; ++i)
			deep += "<x>";
		for (int i = 0; i < 40; ++i)
			deep += "</x>";
		row("nested too deep", deep + "</presence>", std::nullopt);
		// The note alone fills MaxXmlBody, so the markup around it takes the document over the
		// bound. A note that is too long in a document of acceptable size is cut instead, as the
		// test below shows.
		row("too large", PidfHead + tuple("open", "<note>" + std::string(MaxXmlBody, 'a') + "</note>") + "</presence>",
		    std::nullopt);
	}
	void presenceDocumentsRead() {
		QFETCH(QByteArray, xml);
		QFETCH(std::optional<PresenceDocument>, expected);
		const auto read = readPidf(xml.toStdString());
		// Comparing presence first makes the later dereferences valid: past the return, both sides
		// hold a document. The activity is handled the same way.
		QCOMPARE(read.has_value(), expected.has_value());
		if (!read) return;
		QCOMPARE(read->open, expected->open);
		QCOMPARE(read->activity.has_value(), expected->activity.has_value());
		if (read->activity) QCOMPARE(int(*read->activity), int(*expected->activity));
		QCOMPARE(read->activityText, expected->activityText);
		QCOMPARE(read->note, expected->note);
		QCOMPARE(read->noteLang, expected->noteLang);
	}

	// What the layer publishes reads back the same, markup, line ends and tabs in the note included; a long note
	// is cut whole characters short of the bound, and what a peer's cut note leaves reads back the same too.
	void presenceDocumentsWrittenReadBack() {
		// XML readers turn a raw CR LF or a lone CR into LF, and a raw tab in an attribute into a
		// space. These come back unchanged only when written as character references; the language
		// is an attribute, hence its tab.
		auto tabbed = document(true, Type::Busy, "busy", "first line\r\nsecond\rthird\tcolumn");
		tabbed.noteLang = "en\tGB";
		for (const auto &written :
		     {document(true), document(true, Type::Busy, "busy", "In <a> meeting & \"busy\""),
		      document(true, Type::Away, "away"), document(false, Type::PermanentAbsence, "permanent-absence"),
		      document(true, Type::Other, "dnd"), tabbed}) {
			const auto read = readPidf(writePidf("sip:alice@kv.test", written));
			QVERIFY(read);
			QVERIFY(*read == written);
		}
		// The bound falls among the blanks: MaxPresenceNote - 2 letters and two of the four blanks
		// fit. What is read ends at the last letter, so blanks left at the end by the cut go too,
		// and writing and reading it again changes nothing.
		const auto cutAtBlanks = readPidf(PidfHead + tuple("open", "<note>" + std::string(MaxPresenceNote - 2, 'a') +
		                                                             "    " + std::string(100, 'b') + "</note>") +
		                                  "</presence>");
		QVERIFY(cutAtBlanks);
		QCOMPARE(cutAtBlanks->note, std::string(MaxPresenceNote - 2, 'a'));
		const auto again = readPidf(writePidf("sip:alice@kv.test", *cutAtBlanks));
		QVERIFY(again && *again == *cutAtBlanks);
		// Three bytes in UTF-8, so a cut at an arbitrary byte could split a character.
		const std::string euro = "\xE2\x82\xAC";
		std::string longNote;
		while (longNote.size() < 2 * MaxPresenceNote)
			longNote += euro;
		const auto read = readPidf(writePidf("sip:alice@kv.test", document(true, {}, "", longNote)));
		QVERIFY(read);
		// The cut gives up at most two bytes to keep the last character whole. With a bound of
		// 100, for example, 33 characters or 99 bytes would remain.
		QVERIFY(read->note.size() <= MaxPresenceNote && read->note.size() > MaxPresenceNote - 3);
		QCOMPARE(QString::fromStdString(read->note), QString::fromStdString(read->note).toUtf8());
		QVERIFY(read->note.size() % euro.size() == 0);
	}

	// A CPIM message: its envelope, the notifications it asks for (also under a prefix of its own), its
	// content cut to its length; one without the blank lines that end its headers is none.
	void cpimMessagesRead() {
		// The NS line binds the prefix "im" to the notification namespace, so the headers must be
		// found through that binding and not by a fixed "imdn." prefix. The length of 5 keeps
		// "hello" and drops the text after it.
		const auto read = readCpim("From: \"Bob\" <sip:bob@kv.test>\r\nTo: <sip:alice@kv.test>\r\n"
		                           "DateTime: 2024-05-01T10:00:00Z\r\nNS: im <urn:ietf:params:imdn>\r\n"
		                           "im.Message-ID: 7x2\r\nim.Disposition-Notification: positive-delivery, display\r\n"
		                           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 5\r\n\r\nhello"
		                           " and what follows");
		QVERIFY(read);
		QCOMPARE(read->from, "sip:bob@kv.test");
		QCOMPARE(read->to, "sip:alice@kv.test");
		QCOMPARE(read->messageId, "7x2");
		QVERIFY(read->wantsDelivery && read->wantsDisplay);
		QCOMPARE(mediaType(read->contentType), "text/plain");
		QCOMPARE(mediaCharset(read->contentType), "utf-8");
		QCOMPARE(read->body, "hello");

		CpimMessage notification;
		notification.from = "sip:alice@kv.test";
		// A line break inside a value would start a header of its own in the written message. It
		// is taken out, so the rest stays part of the address, as the comparison below expects.
		notification.to = "sip:bob@kv.test\r\nX-Injected: 1";
		notification.messageId = "m1";
		notification.contentType = NotificationType;
		notification.contentDisposition = "notification";
		notification.body = "<imdn/>";
		const auto back = readCpim(writeCpim(notification));
		QVERIFY(back);
		QCOMPARE(back->to, "sip:bob@kv.testX-Injected: 1");
		QVERIFY(!back->wantsDelivery && !back->wantsDisplay);
		QCOMPARE(back->contentDisposition, "notification");
		QCOMPARE(back->body, "<imdn/>");

		// One line break after the last header does not end the headers, so "hello" cannot be
		// taken for a body.
		QVERIFY(!readCpim("From: <sip:bob@kv.test>\r\nContent-Type: text/plain\r\nhello"));
		QVERIFY(!readCpim(std::string(MaxMessageBody + 1, 'a')));
	}

	void notificationsRead_data() {
		QTest::addColumn<QByteArray>("status");
		QTest::addColumn<int>("kind"); // -1: none
		// The %1 is a placeholder that each row replaces with its status element.
		const QByteArray delivery = "<delivery-notification><status>%1</status></delivery-notification>";
		QTest::newRow("delivered") << QByteArray(delivery).replace("%1", "<delivered/>")
		                           << int(Notification::Kind::Delivered);
		QTest::newRow("failed") << QByteArray(delivery).replace("%1", "<failed/>") << int(Notification::Kind::Failed);
		// Forbidden counts as a failure in a delivery notification, just as failed does.
		QTest::newRow("forbidden") << QByteArray(delivery).replace("%1", "<forbidden/>")
		                           << int(Notification::Kind::Failed);
		QTest::newRow("displayed") << QByteArray("<display-notification><status><displayed/></status>"
		                                         "</display-notification>")
		                           << int(Notification::Kind::Displayed);
		// The same forbidden element gives nothing here: the kind depends on the notification
		// around the status as well as on the status itself.
		QTest::newRow("display refused") << QByteArray("<display-notification><status><forbidden/></status>"
		                                               "</display-notification>")
		                                 << -1;
		QTest::newRow("processing") << QByteArray("<processing-notification><status><processed/></status>"
		                                          "</processing-notification>")
		                            << -1;
	}
	void notificationsRead() {
		QFETCH(QByteArray, status);
		QFETCH(int, kind);
		const auto read = readNotification("<imdn xmlns=\"urn:ietf:params:xml:ns:imdn\"><message-id>m1</message-id>" +
		                                   status.toStdString() + "</imdn>");
		QCOMPARE(read.has_value(), kind >= 0);
		if (!read) return;
		QCOMPARE(read->messageId, "m1");
		QCOMPARE(int(read->kind), kind);
		// Each kind survives writing and reading, with an id made of markup characters that would
		// break the document if written unescaped.
		for (auto each : {Notification::Kind::Delivered, Notification::Kind::Displayed, Notification::Kind::Failed}) {
			const auto back = readNotification(writeNotification({"id <&>", "2024-05-01T10:00:00Z", each}));
			QVERIFY(back && back->messageId == "id <&>" && back->kind == each);
		}
		// Without a message-id there is nothing to match the notification to, so it reads as none
		// although its status is valid.
		QVERIFY(!readNotification("<imdn xmlns=\"urn:ietf:params:xml:ns:imdn\"><delivery-notification><status>"
		                          "<delivered/></status></delivery-notification></imdn>"));
	}

	void composingRead() {
		auto state = [](const std::string &inner) {
			return readComposing("<isComposing xmlns=\"urn:ietf:params:xml:ns:im-iscomposing\">" + inner +
			                     "</isComposing>");
		};
		auto active = state("<state>active</state><refresh>60</refresh>");
		QVERIFY(active && active->active && active->refresh == 60);
		auto idle = state("<state>idle</state>");
		QVERIFY(idle && !idle->active);
		QVERIFY(!state("<state>typing</state>"));
		// The state is required; a refresh time alone says nothing about writing.
		QVERIFY(!state("<refresh>60</refresh>"));
		// The number does not fit in 32 bits. The state is still used and the refresh falls back
		// to 0, rather than the whole notice being dropped or a wrapped value kept.
		auto huge = state("<state>active</state><refresh>99999999999999</refresh>");
		QVERIFY(huge && huge->refresh == 0);
		auto written = readComposing(writeComposing({true, 120}));
		QVERIFY(written && written->active && written->refresh == 120);
	}

	// A peer's bytes become valid UTF-8: what is broken is replaced, NUL dropped, the rest kept as it came.
	void peerTextKeptValid_data() {
		QTest::addColumn<QByteArray>("bytes");
		QTest::addColumn<QByteArray>("text");
		// U+FFFD, the replacement character, in UTF-8.
		const QByteArray replacement = "\xEF\xBF\xBD";
		QTest::newRow("emoji") << QByteArray("hello \xF0\x9F\x98\x80") << QByteArray("hello \xF0\x9F\x98\x80");
		// The length is given because the constructor would otherwise stop at the NUL and the row
		// would test "a" alone.
		QTest::newRow("nul") << QByteArray("a\0b", 3) << QByteArray("ab");
		// E9 announces a sequence of three bytes, but "!" cannot continue it. The one broken byte
		// is replaced, and the "!" must not be swallowed with it.
		QTest::newRow("latin-1") << QByteArray("caf\xE9!") << "caf" + replacement + "!";
		// An overlong spelling of "/". It is replaced byte by byte and never decoded to the
		// character it imitates.
		QTest::newRow("overlong") << QByteArray("\xC0\xAF") << replacement + replacement;
		// These three bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
		// allow: three bytes, three replacements.
		QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << replacement + replacement + replacement;
		// The first two bytes of a four-byte character with the end of the text after them: each
		// becomes a replacement, and nothing is read past the end.
		QTest::newRow("cut short") << QByteArray("ok\xF0\x9F") << "ok" + replacement + replacement;
	}
	void peerTextKeptValid() {
		QFETCH(QByteArray, bytes);
		QFETCH(QByteArray, text);
		// The conversions on both sides go by length, so a NUL reaches plainText() and one left in
		// its result would show.
		QCOMPARE(QByteArray::fromStdString(plainText(bytes.toStdString())), text);
	}
};

KV_TEST_WITHOUT_APP(NetworkChatTextTest)
#include "tst_NetworkChatText.moc"
