// Chat text made into rich text: escaping, links, mentions, emoji runs and bolding.
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

#include "TestRegistry.hpp"
#include "tool/text/RichText.hpp"

namespace {

// The tables compare the markup as a string, so the colour, the order of attributes and even the
// semicolon in anchorTo must agree exactly with what encode writes.
const QString Color = QStringLiteral("#4aa8ff");
// An invisible separator, expected before each "<" of the text that was escaped to "&lt;", but not
// before "&gt;" or "&amp;".
const QString Sep = QString(QChar(0x2063));

// Puts both arguments in as they are. Rows must pass them already escaped, as "ampersands" does
// with "&amp;" in the address and in the text.
QString anchorTo(const QString &address, const QString &text) {
	return "<a style=\"color:" + Color + ";\" href=\"" + address + "\">" + text + "</a>";
}
QString mention(const QString &address, const QString &shown) {
	return anchorTo("mention:" + address, shown);
}
QString emoji(const QString &run) {
	return "<font face=\"Emoji Family\">" + run + "</font>";
}

RichText::EmojiFamily family() {
	return [] { return QStringLiteral("Emoji Family"); };
}

// A conversation's participants, as the SDK side hands them over; "desk" is a contact called "Front Desk".
QList<RichText::Participant> participants(int *lookups = nullptr) {
	// Builds the lookup that yields a contact's name and counts its calls if asked to. The pointer
	// is kept in the lambda, so the counter must outlive the list. No value means there is no
	// contact, which differs from a contact with an empty name.
	auto contact = [lookups](std::optional<QString> name) {
		return [lookups, name]() {
			if (lookups) ++*lookups;
			return name;
		};
	};
	// Order matters: two participants are called "desk", and the first one has to win. "Never
	// Chosen" would show up in the output if the second did.
	return {
	    {"anna", "sip:anna@x.org", contact(std::nullopt)},
	    {"desk", "sip:desk@x.org", contact(QStringLiteral("Front Desk"))},
	    {"desk", "sip:second-desk@x.org", contact(QStringLiteral("Never Chosen"))},
	    {"evil", "sip:evil@x.org", contact(QStringLiteral("<img src=x>\nx"))},
	    {"nameless", "sip:nameless@x.org", contact(QString())},
	    {"quote", "sip:quo\"te@x.org", contact(std::nullopt)},
	};
}

// What a rich-text view shows of a text: the document's plain text.
QString shown(const QString &richText) {
	// Goes through Qt's own HTML reader, so markup that took effect would be missing from the
	// plain text, and entities come back as characters.
	QTextDocument document;
	document.setHtml(richText);
	return document.toPlainText();
}

} // namespace

// encode is first checked against exact markup, then by what a document shows of its output. The
// smaller functions isOnlyEmojis, encodeEmoji and boldTextPart are tested on their own at the end.
class RichTextTest : public QObject {
	Q_OBJECT

private slots:
	// The two flags stand for arguments of encode: noLink becomes an option, and inConversation
	// decides whether it gets the participants or no list at all.
	void encode_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("bold");
		QTest::addColumn<bool>("noLink");
		QTest::addColumn<bool>("inConversation");
		QTest::addColumn<QString>("expected");

		QTest::newRow("empty") << "" << "" << false << false << "";
		QTest::newRow("link between words")
		    << "a http://b.c d" << "" << false << false << "a " + anchorTo("http://b.c", "http://b.c") + " d";
		// A link at the end of the text or before a line break gets a blank after it. In the row
		// above the text has its own blank, and none is added.
		QTest::newRow("link alone") << "http://b.c" << "" << false << false << anchorTo("http://b.c", "http://b.c") + " ";
		QTest::newRow("line break after link") << "see http://b.c\nnext" << "" << false << false
		                                       << "see " + anchorTo("http://b.c", "http://b.c") + " <br>next";
		// The scheme is added to the address alone; the visible text stays as typed.
		QTest::newRow("www gets http") << "www.b.c" << "" << false << false << anchorTo("http://www.b.c", "www.b.c") + " ";
		QTest::newRow("WWW gets http too") << "WWW.B.C" << "" << false << false
		                                       << anchorTo("http://WWW.B.C", "WWW.B.C") + " ";
		// Escaping starts from what was typed, so a typed "&amp;" is five ordinary characters and
		// becomes "&amp;amp;". Treating it as an entity would show something else than was
		// written.
		QTest::newRow("ampersands")
		    << "a&b http://x.y/?a=1&b=2&amp;c" << "" << false << false
		    << "a&amp;b " + anchorTo("http://x.y/?a=1&amp;b=2&amp;amp;c", "http://x.y/?a=1&amp;b=2&amp;amp;c") + " ";
		QTest::newRow("entity stays text") << "&lt;b&gt;" << "" << false << false << "&amp;lt;b&amp;gt;";
		QTest::newRow("script scheme is text")
		    << "javascript:alert(1) JaVaScRiPt:x" << "" << false << false << "javascript:alert(1) JaVaScRiPt:x";
		QTest::newRow("file, data and smb are text")
		    << "file:///etc/passwd data:text/html,x smb://h/s" << "" << false << false
		    << "file:///etc/passwd data:text/html,x smb://h/s";
		QTest::newRow("the allowed schemes")
		    << "HTTPS://a.b mailto:a@b sip:c@d SIPS:e@f tel:+33 kestrova-varno:g" << "" << false << false
		    << anchorTo("HTTPS://a.b", "HTTPS://a.b") + " " + anchorTo("mailto:a@b", "mailto:a@b") + " " +
		           anchorTo("sip:c@d", "sip:c@d") + " " + anchorTo("SIPS:e@f", "SIPS:e@f") + " " +
		           anchorTo("tel:+33", "tel:+33") + " " + anchorTo("kestrova-varno:g", "kestrova-varno:g") + " ";
		// Begins with the allowed "kestrova-varno", so this row fails if schemes are compared by
		// their beginning instead of as a whole.
		QTest::newRow("configuration scheme is text")
		    << "kestrova-varno-config:x" << "" << false << false << "kestrova-varno-config:x";
		QTest::newRow("link after a refused scheme")
		    << "file:http://a.b" << "" << false << false << "file:" + anchorTo("http://a.b", "http://a.b") + " ";
		// No blank is added here, because the closing parenthesis follows the link directly.
		QTest::newRow("sentence around a link")
		    << "(see www.a.b)." << "" << false << false << "(see " + anchorTo("http://www.a.b", "www.a.b") + ").";
		QTest::newRow("emoji in a link stays plain")
		    << "http://a.b/😀" << "" << false << false << anchorTo("http://a.b/😀", "http://a.b/😀") + " ";
		QTest::newRow("typed tag") << "<b>" << "" << false << false << Sep + "&lt;b&gt;";
		QTest::newRow("typed image") << "<img src=x>" << "" << false << false << Sep + "&lt;img src=x&gt;";
		// Without links the text must still be escaped, and the next row shows that emoji still
		// get their font.
		QTest::newRow("noLink: tag escaped, no link")
		    << "<b>x</b> http://a.b" << "" << true << false << Sep + "&lt;b&gt;x" + Sep + "&lt;/b&gt; http://a.b";
		QTest::newRow("noLink: emoji") << "ok 😀" << "" << true << false << "ok " + emoji("😀");
		QTest::newRow("emoji run") << "😀😀 ok" << "" << false << false << emoji("😀😀") + " ok";
		// The variation selector U+FE0F is not part of the run and lands behind the closing tag.
		// In the next row the joiner U+200D likewise splits one family into three runs.
		QTest::newRow("heart with selector") << "❤️" << "" << false << false << emoji("❤") + "\uFE0F";
		QTest::newRow("family joined") << "👩‍👩‍👧" << "" << false << false
		                               << emoji("👩") + "\u200D" + emoji("👩") + "\u200D" + emoji("👧");

		QTest::newRow("mention of a contact")
		    << "@desk hi" << "" << false << true << mention("sip:desk@x.org", "@Front Desk") + " hi";
		QTest::newRow("mention of no contact") << "@anna!" << "" << false << true << mention("sip:anna@x.org", "@anna") + "!";
		QTest::newRow("letter case counts") << "@Desk hi" << "" << false << true << "@Desk hi";
		// The mention candidate is "@desk." with its full stop, and no participant has the name
		// "desk.", so it stays text. A comma can't be part of a name, hence the link in the next
		// row.
		QTest::newRow("full stop belongs to the name") << "@desk." << "" << false << true << "@desk.";
		QTest::newRow("comma ends the name")
		    << "@desk, hi" << "" << false << true << mention("sip:desk@x.org", "@Front Desk") + ", hi";
		QTest::newRow("no conversation") << "@desk" << "" << false << false << "@desk";
		QTest::newRow("unknown name") << "@nobody" << "" << false << true << "@nobody";
		// A contact's name is outside text too: its bracket is escaped and its line break becomes
		// <br>, just as in the message itself.
		QTest::newRow("contact name escaped") << "@evil" << "" << false << true
		                                      << mention("sip:evil@x.org", "@" + Sep + "&lt;img src=x&gt;<br>x");
		// An empty contact name is used as it is. Only a missing contact falls back to the name
		// that was typed, as for "@anna".
		QTest::newRow("empty contact name") << "@nameless" << "" << false << true << mention("sip:nameless@x.org", "@");
		// An unescaped quote would end the href attribute early.
		QTest::newRow("quote in the address")
		    << "@quote" << "" << false << true << mention("sip:quo&quot;te@x.org", "@quote");
		// Links take precedence: the "@desk" inside one is not looked at again, or an anchor would
		// end up within an anchor.
		QTest::newRow("mention inside a link stays in the link")
		    << "mailto:me@desk" << "" << false << true << anchorTo("mailto:me@desk", "mailto:me@desk") + " ";

		QTest::newRow("bold") << "Front Desk" << "des" << false << false << "Front <b>Des</b>k";
		QTest::newRow("bold keeps the text's case") << "Desk" << "dESK" << false << false << "<b>Desk</b>";
		// "href" occurs in the generated tag but not in what the reader sees, so nothing becomes
		// bold.
		QTest::newRow("bold never inside a tag") << "a http://b.c d" << "href" << false << false
		                                         << "a " + anchorTo("http://b.c", "http://b.c") + " d";
		QTest::newRow("bold in the link text")
		    << "a http://b.c" << "b.c" << false << false << "a " + anchorTo("http://b.c", "http://<b>b.c</b>") + " ";
		// The search part is matched against escaped text, so "<" has to be found as the separator
		// and "&lt;" together, with both inside the bold tag.
		QTest::newRow("bold of a typed bracket") << "x<y" << "<" << false << false
		                                         << "x<b>" + Sep + "&lt;</b>y";
		// An entity counts as one character. Bold tags around the "lt" would break it apart and
		// show its letters.
		QTest::newRow("bold never cuts an entity") << "a<b" << "lt" << false << false << "a" + Sep + "&lt;b";
		QTest::newRow("bold part is escaped") << "x<img>" << "<img" << false << false
		                                      << "x<b>" + Sep + "&lt;img</b>&gt;";
		QTest::newRow("bold of a mention") << "@desk" << "front" << false << true
		                                   << mention("sip:desk@x.org", "@<b>Front</b> Desk");
	}
	void encode() {
		QFETCH(QString, text);
		QFETCH(QString, bold);
		QFETCH(bool, noLink);
		QFETCH(bool, inConversation);
		QFETCH(QString, expected);
		const QVariantMap options = noLink ? QVariantMap{{"noLink", true}} : QVariantMap{};
		// No value means there is no conversation, which is not the same as a conversation with an
		// empty list.
		const auto mentions = inConversation ? std::optional(participants()) : std::nullopt;
		QCOMPARE(RichText::encode(text, bold, options, mentions, family()), expected);
	}

	void contactsAreAskedOnlyForMentions() {
		int lookups = 0;
		// "@anna.org" is a candidate of its own that matches no participant, so its contact is
		// never looked up. That leaves one lookup each for "@desk" and "@anna".
		RichText::encode("hi @desk, @anna and @anna.org", QString(), {}, participants(&lookups), family());
		QCOMPARE(lookups, 2);
		lookups = 0;
		RichText::encode("plain", QString(), {}, participants(&lookups), family());
		QCOMPARE(lookups, 0);
	}

	// Whatever a peer writes, a view shows exactly that text: no tag, image or entity of theirs takes effect.
	void outsideTextIsShownAsWritten_data() {
		QTest::addColumn<QString>("text");
		QTest::newRow("image") << "<img src=\"file:///etc/passwd\">";
		QTest::newRow("script link") << "<a href=javascript:alert(1)>click</a>";
		QTest::newRow("table") << "<table><tr><td>x</td></tr></table>";
		QTest::newRow("style") << "<style>*{color:red}</style>hi";
		QTest::newRow("comment") << "<!-- hidden -->";
		QTest::newRow("unclosed") << "<b";
	}
	void outsideTextIsShownAsWritten() {
		QFETCH(QString, text);
		// Six runs for each row. Bolding "a" or "<" puts tags of encode's own right among the
		// escaped characters, where a wrong cut would bring the typed markup to life.
		for (bool noLink : {false, true})
			for (const QString &bold : {QString(), QStringLiteral("a"), QStringLiteral("<")}) {
				const QVariantMap options{{"noLink", noLink}};
				const QString rich = RichText::encode(text, bold, options, participants(), family());
				// Blanks aside: a link is followed by one, added when the text has none.
				QCOMPARE(shown(rich).remove(Sep).remove(' '), QString(text).remove(' '));
			}
	}

	void randomTextsAreShownAsWritten() {
		// Many pieces are halves that become markup or an entity when they meet, such as "&" and
		// "lt;" or "<", "img" and ">".
		const QStringList pieces = {"<", ">", "&", "lt;", "a", " ", "\n", "http://x.y", "www.z", "@desk", "@anna",
		                            "😀", "\"", "'", "/", "img", "b", "=", "#", ";"};
		QRandomGenerator random(7);
		for (int i = 0; i < 2000; ++i) {
			QString text;
			for (int n = random.bounded(20); n > 0; --n)
				text += pieces.at(random.bounded(int(pieces.size())));
			// The part to be bolded is drawn from the same pieces, so it is often found, also
			// within links and mentions.
			const QString rich = RichText::encode(text, pieces.at(random.bounded(int(pieces.size()))), {},
			                                      participants(), family());
			QTextDocument document;
			document.setHtml(rich);
			// No character of the text turned into an object (image) or vanished into markup.
			QVERIFY2(!document.toPlainText().contains(QChar::ObjectReplacementCharacter), qPrintable(text));
			QVERIFY2(!rich.contains("<img", Qt::CaseInsensitive), qPrintable(rich));
		}
	}

	void onlyEmojis_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("only");
		// An empty text is not "only emojis", although a single space is: blanks and line breaks
		// are passed over, and no emoji is required.
		QTest::newRow("empty") << "" << false;
		QTest::newRow("two with blank") << "😀 😀" << true;
		QTest::newRow("one space") << " " << true;
		QTest::newRow("line break and emoji") << "\n☀" << true;
		QTest::newRow("emoji and letter") << "😀a" << false;
		// The selector U+FE0F lies outside the accepted blocks, and so do the regional letters a
		// flag is made of.
		QTest::newRow("variation selector") << "❤️" << false;
		QTest::newRow("flag") << "🇫🇷" << false;
		// First and last character of the six accepted blocks, so a bound that is off by one
		// shows. The two rows below take U+1F2FF, just before the first block, and U+1F650, just
		// after its end.
		QTest::newRow("block edges") << "\U0001F300\U0001F64F\U0001F680\U0001F77F\U0001F900\U0001F9FF\U0001FA70"
		                                "\U0001FAFF\u2600\u26FF\u2700\u27BF"
		                             << true;
		QTest::newRow("just outside") << "\U0001F2FF" << false;
		QTest::newRow("between blocks") << "\U0001F650" << false;
	}
	void onlyEmojis() {
		QFETCH(QString, text);
		QFETCH(bool, only);
		QCOMPARE(RichText::isOnlyEmojis(text), only);
	}

	// The callback numbers its calls, so F1 and F2 prove that the family is fetched anew for each
	// run and not kept from the first.
	void familyIsAskedForEachRun() {
		int asked = 0;
		const QString out = RichText::encodeEmoji("😀a😀", [&asked] { return QStringLiteral("F%1").arg(++asked); });
		QCOMPARE(out, "<font face=\"F1\">😀</font>a<font face=\"F2\">😀</font>");
		// The family name goes into an attribute and must be escaped like any other text.
		QCOMPARE(RichText::encodeEmoji("😀", [] { return QStringLiteral("a\"b<"); }),
		         "<font face=\"a&quot;b&lt;\">😀</font>");
	}

	// Here the input is finished rich text, not typed text: tags and entities in it are passed
	// over, and the characters between them are searched without regard to case or accents.
	void boldTextPart_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("part");
		QTest::addColumn<QString>("expected");
		QTest::newRow("part in another case") << "Front Desk" << "des" << "Front <b>Des</b>k";
		QTest::newRow("accents ignored, the text's kept") << "Ádám Zoë" << "adam zoe" << "<b>Ádám Zoë</b>";
		QTest::newRow("accents typed, none in the text") << "Adam" << "ád" << "<b>Ad</b>am";
		// The typed "é" is one character, while the text has "e" followed by U+0301. The match
		// therefore covers three units for two letters, and the closing tag must come after the
		// accent.
		QTest::newRow("an accent written apart goes with its letter")
		    << QString::fromUtf8("Ze\u0301lie") << "zé" << QString::fromUtf8("<b>Ze\u0301</b>lie");
		// This letter takes two UTF-16 units, and a tag between them would leave two broken
		// halves.
		QTest::newRow("a letter beyond one unit") << QString::fromUtf8("a\U0001D400b") << QString::fromUtf8("\U0001D400")
		                                            << QString::fromUtf8("a<b>\U0001D400</b>b");
		QTest::newRow("a vowel sign stays with its letter") << "कि" << "क" << "<b>कि</b>";
		QTest::newRow("empty part") << "Desk" << "" << "Desk";
		QTest::newRow("whole text, other case") << "Desk" << "desk" << "<b>Desk</b>";
		QTest::newRow("the text's own case") << "Front Desk" << "DES" << "Front <b>Des</b>k";
		QTest::newRow("every occurrence") << "aXa" << "a" << "<b>a</b>X<b>a</b>";
		QTest::newRow("absent") << "Desk" << "x" << "Desk";
		QTest::newRow("not in a tag") << "<a href=\"b\">b</a>" << "b" << "<a href=\"b\"><b>b</b></a>";
		// The first "amp" is the name of the entity and is left alone; the second is visible text
		// and becomes bold.
		QTest::newRow("not in an entity") << "&amp;amp" << "amp" << "&amp;<b>amp</b>";
	}
	void boldTextPart() {
		QFETCH(QString, text);
		QFETCH(QString, part);
		QFETCH(QString, expected);
		QCOMPARE(RichText::boldTextPart(text, part), expected);
	}
};

KV_TEST(RichTextTest)
#include "tst_RichText.moc"
