// Rich text as the views and the conversations ask for it: through the SDK thread, with the settings' emoji
// font and the participants of a real chat room.
#include <kestrova/friend.hh>
#include <kestrova/sim.hh>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/text/RichText.hpp"
#include "tool/VariantObject.hpp"

namespace {
const QString Sep = QString(QChar(0x2063));
const QString Color = QStringLiteral("#4aa8ff");
} // namespace

class UtilsRichTextTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mApp;

	// A room of the default account with two participants, made by the SDK on its thread.
	static std::shared_ptr<kestrova::ChatRoom> groupWithDeskAndAnna() {
		auto core = CoreModel::instance()->getCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->enableGroup(true);
		params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::ConferenceServer);
		return core->createChatRoom(params, {kestrova::Address::parse("sip:desk@x.org"),
		                                     kestrova::Address::parse("\"Anna\" <sip:anna@x.org>")});
	}

private slots:
	void initTestCase() {
		kvtest::writeCoreConfig("[ui]\nemoji_font=Test Emoji\n");
		mApp = kvtest::startApplication();
		QVERIFY(mApp);
		kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse("sip:me@x.org"));
			auto account = core->createAccount(params);
			core->addAccount(account);
			core->setDefaultAccount(account);
			return true;
		});
	}

	void cleanup() {
		kvtest::onSdkThread([] {
			ToolModel::setContactNameLookup({});
			return true;
		});
	}

	// Each thread reads its own side of the settings, both holding the configured font.
	void emojiFontComesFromTheSettings() {
		QCOMPARE(Utils::getEmojiFontFamily(), "Test Emoji");
		QCOMPARE(kvtest::onSdkThread([] { return Utils::getEmojiFontFamily(); }), "Test Emoji");
		QCOMPARE(Utils::encodeEmojiToQmlRichFormat("a😀"), "a<font face=\"Test Emoji\">😀</font>");
		// A reaction's body is shown as its characters, markup included.
		QCOMPARE(Utils::encodeEmojiToQmlRichFormat("<b>x&"), RichText::escape("<b>x&"));
		QVERIFY(!Utils::encodeEmojiToQmlRichFormat("<b>x").contains("<b>"));
	}

	void viewsRequestIsAnsweredFromTheSdkThread_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<QString>("bold");
		QTest::addColumn<QVariantMap>("options");
		QTest::addColumn<QString>("expected");
		QTest::newRow("link and emoji")
		    << "see www.a.b 😀" << "" << QVariantMap()
		    << "see <a style=\"color:" + Color + ";\" href=\"http://www.a.b\">www.a.b</a> <font face=\"Test Emoji\">😀</font>";
		QTest::newRow("escaped, bold") << "<i>hi</i>" << "hi" << QVariantMap()
		                               << Sep + "&lt;i&gt;<b>hi</b>" + Sep + "&lt;/i&gt;";
		QTest::newRow("noLink still escapes") << "<img src=x> http://a.b" << "" << QVariantMap{{"noLink", true}}
		                                      << Sep + "&lt;img src=x&gt; http://a.b";
		QTest::newRow("no conversation, no mention") << "@desk" << "" << QVariantMap() << "@desk";
	}
	void viewsRequestIsAnsweredFromTheSdkThread() {
		QFETCH(QString, text);
		QFETCH(QString, bold);
		QFETCH(QVariantMap, options);
		QFETCH(QString, expected);
		std::unique_ptr<VariantObject> object(Utils::encodeTextToQmlRichFormat(text, bold, options));
		QCOMPARE(object->getName(), "encodeTextToQmlRichFormat");
		QTRY_COMPARE(object->getValue(), QVariant(expected));
	}

	void mentionsNameTheRoomsParticipants() {
		int asked = 0;
		const QString encoded = kvtest::onSdkThread([&asked] {
			ToolModel::setContactNameLookup([&asked](const std::shared_ptr<const kestrova::Address> &address) {
				++asked;
				return address->getUsername() == "desk" ? std::optional<QString>("Front <Desk>") : std::nullopt;
			});
			auto room = groupWithDeskAndAnna();
			return ToolModel::encodeTextToQmlRichFormat("@desk and @anna, not @Desk", "", {}, room);
		});
		const QString anchor = "<a style=\"color:" + Color + ";\" href=\"mention:";
		QCOMPARE(encoded, anchor + "sip:desk@x.org\">@Front " + Sep + "&lt;Desk&gt;</a> and " + anchor +
		                      "sip:anna@x.org\">@anna</a>, not @Desk");
		QCOMPARE(asked, 2);
	}

	// Without a lookup of its own the encoder asks the contacts: a participant who is one shows its name.
	void mentionOfAContactShowsTheContactsName() {
		const QString encoded = kvtest::onSdkThread([] {
			auto friends = ToolModel::getAppFriendList();
			friends->addFriend(kestrova::sim::createFriend("Front Desk", "\"Front Desk\" <sip:desk@x.org>"));
			friends->addFriend(kestrova::sim::createFriend("Anna", "sip:anna@x.org"));
			return ToolModel::encodeTextToQmlRichFormat("@desk hi @anna", "", {}, groupWithDeskAndAnna());
		});
		const QString anchor = "<a style=\"color:" + Color + ";\" href=\"mention:";
		// A contact address without a display name keeps the mention's own text.
		QCOMPARE(encoded, anchor + "sip:desk@x.org\">@Front Desk</a> hi " + anchor + "sip:anna@x.org\">@anna</a>");
	}

	void viewsBoldEscapesItsText() {
		QCOMPARE(Utils::boldTextPart("<b>Desk</b>", "desk"), Sep + "&lt;b&gt;<b>Desk</b>" + Sep + "&lt;/b&gt;");
		QCOMPARE(Utils::boldTextPart("Front Desk", "des"), "Front <b>Des</b>k");
		QVERIFY(Utils::isOnlyEmojis("😀 😀"));
		QVERIFY(!Utils::codepointIsEmoji(0xFE0F));
	}

	// What a click on a link of a chat text may do: call an address, open a contact, or hand a link of the
	// encoder's schemes to the desktop; anything else (files, scripts, unknown schemes) does nothing.
	void linkAction_data() {
		QTest::addColumn<QString>("link");
		QTest::addColumn<QString>("action");
		QTest::newRow("sip") << "sip:bob@x" << "call";
		QTest::newRow("SIPS, upper case") << "SIPS:bob@x" << "call";
		QTest::newRow("sip without colon") << "sipbob@x" << "";
		QTest::newRow("sipx scheme") << "sipx:bob@x" << "";
		QTest::newRow("mention") << "mention:sip:al@x" << "mention";
		QTest::newRow("empty mention") << "mention:" << "";
		QTest::newRow("Mention, upper case") << "Mention:sip:al@x" << "";
		QTest::newRow("http of www") << "http://www.example.org" << "open";
		QTest::newRow("HTTPS") << "HTTPS://example.org" << "open";
		QTest::newRow("mailto") << "mailto:al@x" << "open";
		QTest::newRow("tel") << "tel:+33123" << "open";
		QTest::newRow("own scheme") << "kestrova-varno:call?sip:al@x" << "open";
		QTest::newRow("file") << "file:///etc/passwd" << "";
		QTest::newRow("javascript") << "javascript:x" << "";
		QTest::newRow("relative") << "/etc/passwd" << "";
		QTest::newRow("empty") << "" << "";
	}
	void linkAction() {
		QFETCH(QString, link);
		QFETCH(QString, action);
		QCOMPARE(Utils::linkAction(link), action);
	}
};

KV_TEST(UtilsRichTextTest)
#include "tst_UtilsRichText.moc"
