// Conversations of an account of a real server (the lab's Kamailio on loopback) with real peers: baresip, and a
// bare user agent of the test's own that says what baresip cannot (notifications, writing) and what no
// well-behaved peer would.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "Baresip.hpp"
#include "LabAccounts.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::iterateUntil;
using kvtest::SipLab;
using kvtest::SipPeer;
using State = ChatMessage::State;

namespace {

// Keeps shared pointers to room and message in order of arrival. The tests wait for an exact count
// before they take front(), since front() of an empty vector is undefined.
struct Received : CoreListener {
	std::vector<std::pair<std::shared_ptr<ChatRoom>, std::shared_ptr<ChatMessage>>> messages;
	void onMessageReceived(const std::shared_ptr<Core> &,
	                       const std::shared_ptr<ChatRoom> &room,
	                       const std::shared_ptr<ChatMessage> &message) override {
		messages.emplace_back(room, message);
	}
};

// Records state changes in the order they are told. It has to be added to the message before
// send(), or the first change, InProgress, could be missed.
struct States : ChatMessageListener {
	std::vector<State> states;
	void onMsgStateChanged(const std::shared_ptr<ChatMessage> &, State state) override {
		states.push_back(state);
	}
};

// Pairs the writer's address with whether writing began (true) or ended (false). A null address is
// kept as an empty string, so it shows as a failed comparison rather than a crash.
struct Writing : ChatRoomListener {
	std::vector<std::pair<std::string, bool>> told;
	void onIsComposingReceived(const std::shared_ptr<ChatRoom> &,
	                           const std::shared_ptr<const Address> &who,
	                           bool composing) override {
		told.emplace_back(who ? who->asStringUriOnly() : std::string(), composing);
	}
};

// A null message reads as empty text, so a comparison fails with a readable difference instead of
// dereferencing nothing.
std::string textOf(const std::shared_ptr<ChatMessage> &message) {
	return message ? message->getUtf8Text() : std::string();
}

// Builds a wrapped message: envelope headers, a blank line, the headers of the content, a blank
// line, the content. Each line in extra must end with its own CRLF, because the blank line after
// the envelope is made from the CRLF before "Content-Type"; without it the last extra header would
// swallow that break. Content-Length counts bytes, not characters.
QByteArray cpim(const QByteArray &messageId, const QByteArray &contentType, const QByteArray &content,
                const QByteArray &extra = {}) {
	return "From: <sip:bob@kv.test>\r\nTo: <sip:alice@kv.test>\r\nNS: imdn <urn:ietf:params:imdn>\r\n"
	       "imdn.Message-ID: " +
	       messageId + "\r\n" + extra + "\r\nContent-Type: " + contentType +
	       "\r\nContent-Length: " + QByteArray::number(content.size()) + "\r\n\r\n" + content;
}

// baresip as the lab's third user, writing to Alice.
Baresip::Options phoneOptions() {
	auto options = Baresip::Options::of(SipLab::Peer.name, SipLab::Peer.password);
	// The one contact listed is the receiver of what the phone writes: the "message" command in
	// the first test passes a text and no address.
	options.contacts = {"sip:alice@kv.test"};
	return options;
}

// True when a single text holds all the parts. Parts spread over two texts do not count, so a
// message id found together with a status proves that the status is about that very message.
bool anyContains(const QList<QByteArray> &texts, std::initializer_list<const char *> parts) {
	for (const QByteArray &text : texts)
		if (std::all_of(parts.begin(), parts.end(), [&](const char *part) { return text.contains(part); })) return true;
	return false;
}

} // namespace

// Each test starts a lab and a core of its own, with the core's files under mDir, and waits on
// conditions instead of sleeping. The order is the same throughout: lab, core, account,
// registration, then peers and rooms.
class NetworkChatTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	// baresip writes first: a conversation of its address, new, with its text. The program answers in it: the
	// message is stored, challenged and sent again with the answer, printed by baresip, and Delivered, never
	// more, since baresip tells nothing of what it did with it.
	void aPhoneAndTheProgramWriteToEachOther() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = kvtest::startLabCore(mDir.path());
		auto received = std::make_shared<Received>();
		core->addListener(received);
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice);
		// Alice must be registered before the phone writes, since the server can pass a message
		// for her address on to a registered location and to nowhere else.
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		Baresip phone(lab, phoneOptions());
		QVERIFY2(phone.start(&why), qPrintable(why));
		// No room exists yet, neither from adding the account nor from registering, so the one
		// counted below was made by the incoming message.
		QVERIFY(core->getChatRooms().empty());

		bool sent = false;
		phone.command("message", "hi from the phone", &sent);
		QVERIFY2(sent, qPrintable(phone.log().right(2000)));
		QVERIFY(iterateUntil(core, [&] { return received->messages.size() == 1; }));
		auto room = received->messages.front().first;
		QCOMPARE(core->getChatRooms().size(), size_t(1));
		QCOMPARE(room->getPeerAddress()->asStringUriOnly(), phone.aor().toStdString());
		QCOMPARE(textOf(received->messages.front().second), "hi from the phone");
		QVERIFY(room->carriesTextOnly());

		auto message = room->createMessageFromUtf8("hello 😀");
		auto states = std::make_shared<States>();
		message->addListener(states);
		message->send();
		QVERIFY(iterateUntil(core, [&] { return message->getState() == State::Delivered; }));
		QTRY_VERIFY2(phone.printedMessage("sip:alice@kv.test", "hello 😀"), qPrintable(phone.log()));
		// The state can be read from the message before the listener has been told of it, so the
		// list is given time to reach two entries before it is compared as a whole.
		QVERIFY(iterateUntil(core, [&] { return states->states.size() == 2; }));
		// The exact list also rules out a later DeliveredToUser or Displayed up to this point.
		QCOMPARE(states->states, (std::vector<State>{State::InProgress, State::Delivered}));
		QCOMPARE(lab.received("MESSAGE", "alice"), 2);

		// More than a server takes does not leave, and says why.
		kvtest::SdkLog log;
		// 1024 * 1024 letters make the 1048576 bytes named in the log line below.
		auto tooLong = room->createMessageFromUtf8(std::string(1024 * 1024, 'a'));
		tooLong->send();
		QVERIFY(iterateUntil(core, [&] { return tooLong->getState() == State::NotDelivered; }));
		QCOMPARE(tooLong->getErrorInfo()->getPhrase(), "The message is too long");
		QCOMPARE(log.count("A message of 1048576 bytes is not sent"), 1);
		// Still the two requests of the first text, the one without credentials and the one with
		// them: the long message was turned down before anything reached the server.
		QCOMPARE(lab.received("MESSAGE", "alice"), 2);
		core->stop();
	}

	// Without its server the message is not delivered, says why, and stays in the conversation; sent again once
	// the server is back, it goes.
	void aMessageWithoutItsServerWaitsForARetry() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = kvtest::startLabCore(mDir.path());
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice, "tcp");
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		Baresip phone(lab, phoneOptions());
		QVERIFY2(phone.start(&why), qPrintable(why));
		auto room = kvtest::openLabRoom(core, account, phone.aor());

		// The server goes away after the registration and the opening of the room, so sending is
		// the first step of the test that has to do without it.
		lab.stop();
		auto message = room->createMessageFromUtf8("are you there?");
		message->send();
		QVERIFY(iterateUntil(core, [&] { return message->getState() == State::NotDelivered; }, 60000));
		auto error = message->getErrorInfo();
		QVERIFY(error);
		QCOMPARE(error->getPhrase(), "The server could not be reached");
		// Compares pointers: the history holds the failed message itself, and it is this same
		// object that is sent again below, not a copy with the same text.
		QCOMPARE(room->getHistory().back(), message);

		QVERIFY2(lab.start(&why), qPrintable(why));
		// Its locations went with it: the phone registers again.
		phone.stop();
		QVERIFY2(phone.start(&why), qPrintable(why));
		account->refreshRegister();
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		message->send();
		QVERIFY(iterateUntil(core, [&] { return message->getState() == State::Delivered; }));
		// The error belongs to the last attempt. A successful retry has to clear it, or the
		// message would be Delivered and still carry a reason for failing.
		QVERIFY(!message->getErrorInfo());
		QTRY_VERIFY(phone.printedMessage("sip:alice@kv.test", "are you there?"));
		core->stop();
	}

	// A peer that wraps its message and asks for notifications is told it was delivered, then displayed once
	// read; the answer goes wrapped too, asking for them, and the peer's notifications move it on.
	void deliveryAndDisplayAreToldBothWays() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		auto core = kvtest::startLabCore(mDir.path());
		auto received = std::make_shared<Received>();
		core->addListener(received);
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice);
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		SipPeer bob(lab, SipLab::Bob);
		QVERIFY(bob.registerAtLab());

		// The extra header asks for both notifications, and "bob-1" is the id they must quote.
		// Both are needed to tell a notification for this message from other traffic.
		QCOMPARE(bob.request("MESSAGE", "sip:alice@kv.test", {}, "message/cpim",
		                     cpim("bob-1", "text/plain;charset=UTF-8", "read me",
		                          "imdn.Disposition-Notification: positive-delivery, display\r\n")),
		         200);
		QVERIFY(iterateUntil(core, [&] { return received->messages.size() == 1; }));
		auto room = received->messages.front().first;
		QCOMPARE(textOf(received->messages.front().second), "read me");
		QTRY_VERIFY(anyContains(bob.bodies("MESSAGE"), {"<message-id>bob-1</message-id>", "<delivered/>"}));
		// Checked after the delivery notification has arrived and before markAsRead(): receiving a
		// message must not count as reading it.
		QVERIFY(!anyContains(bob.bodies("MESSAGE"), {"<displayed/>"}));
		room->markAsRead();
		QTRY_VERIFY(anyContains(bob.bodies("MESSAGE"), {"<message-id>bob-1</message-id>", "<displayed/>"}));

		auto reply = room->createMessageFromUtf8("read it");
		reply->send();
		QVERIFY(iterateUntil(core, [&] { return reply->getState() == State::Delivered; }));
		// The id is what ties a notification to its message, so the peer has to quote it exactly
		// in what it sends back.
		const QByteArray id = QByteArray::fromStdString(reply->getMessageId());
		// Searches whole requests rather than bodies, because the outer Content-Type is a SIP
		// header. All four parts must be in the same request, which shows that the answer itself
		// is wrapped and asks for both notifications.
		QVERIFY(anyContains(bob.received("MESSAGE"),
		                    {"Content-Type: message/cpim", "imdn.Disposition-Notification: positive-delivery, display",
		                     ("imdn.Message-ID: " + id).constData(), "read it"}));
		// Two ids are in play: "bob-2" in the envelope names the notification, while the
		// message-id element inside names the reply it reports on. The empty last argument means
		// that the notification asks for none in return.
		auto notify = [&](const char *status) {
			return bob.request("MESSAGE", "sip:alice@kv.test", {}, "message/cpim",
			                   cpim("bob-2", "message/imdn+xml",
			                        "<imdn xmlns=\"urn:ietf:params:xml:ns:imdn\"><message-id>" + id +
			                            "</message-id>" + status + "</imdn>",
			                        {}));
		};
		QCOMPARE(notify("<delivery-notification><status><delivered/></status></delivery-notification>"), 200);
		// Delivered came from the sending alone; the peer's word moves the message to
		// DeliveredToUser, and the next notification to Displayed.
		QVERIFY(iterateUntil(core, [&] { return reply->getState() == State::DeliveredToUser; }));
		QCOMPARE(notify("<display-notification><status><displayed/></status></display-notification>"), 200);
		QVERIFY(iterateUntil(core, [&] { return reply->getState() == State::Displayed; }));
		QCOMPARE(reply->getParticipantsByImdnState(State::Displayed).size(), size_t(1));
		core->stop();
	}

	// While the user types the peer is told so once (seen in the trace), then told the typing stopped after a
	// pause; the peer's writing is shown until its message comes.
	void writingIsToldBothWays() {
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		// Created before the core, so that the SIP trace searched below is caught from the start.
		kvtest::SdkLog log;
		auto core = kvtest::startLabCore(mDir.path());
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice);
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		SipPeer bob(lab, SipLab::Bob);
		QVERIFY(bob.registerAtLab());
		auto room = kvtest::openLabRoom(core, account, bob.address());
		auto writing = std::make_shared<Writing>();
		room->addListener(writing);
		// From here the test moves the time itself, so the pause after typing takes no real
		// seconds. It is switched on after the registration and the opening of the room are done.
		sim::Clock::setManual(true);

		room->compose();
		QTRY_VERIFY(anyContains(bob.bodies("MESSAGE"), {"<state>active</state>"}));
		// The log lines are joined because the pattern spans several: the "SIP sent over" line,
		// the request line, and any number of headers up to the Content-Type.
		QVERIFY(log.lines().join('\n').contains(QRegularExpression(
		    "SIP sent over \\S+ .*\\nMESSAGE sip:bob@kv.test SIP/2.0\\r\\n(.*\\r\\n)*Content-Type: "
		    "application/im-iscomposing\\+xml")));
		// A second call while the peer already believes the user is typing must send nothing. The
		// count of 2 below shows it: one active, one idle.
		room->compose();
		sim::Clock::advance(std::chrono::seconds(16));
		QVERIFY(iterateUntil(core, [&] { return anyContains(bob.bodies("MESSAGE"), {"<state>idle</state>"}); }));
		QCOMPARE(bob.bodies("MESSAGE").size(), 2);

		QCOMPARE(bob.request("MESSAGE", "sip:alice@kv.test", {}, "application/im-iscomposing+xml",
		                     "<isComposing xmlns=\"urn:ietf:params:xml:ns:im-iscomposing\"><state>active</state>"
		                     "<refresh>60</refresh></isComposing>"),
		         200);
		QVERIFY(iterateUntil(core, [&] { return writing->told.size() == 1; }));
		QCOMPARE(writing->told.front(), std::make_pair(std::string("sip:bob@kv.test"), true));
		// The clock is not advanced after the peer's notice with its refresh of 60, so it is the
		// arrival of the text that is expected to end the writing.
		QCOMPARE(bob.request("MESSAGE", "sip:alice@kv.test", {}, "text/plain", "done"), 200);
		QVERIFY(iterateUntil(core, [&] { return writing->told.size() == 2; }));
		QCOMPARE(writing->told.back(), std::make_pair(std::string("sip:bob@kv.test"), false));
		// The setting is static and would outlast this test, so it is put back.
		sim::Clock::setManual(false);
		core->stop();
	}

	// What comes straight to the program's contact: a sender it does not know gets a conversation of its own
	// whatever name it gives; what is too large, unreadable or not text is refused, and said in the log.
	void whatStrangersSendIsHeldApart_data() {
		QTest::addColumn<QByteArray>("from");
		QTest::addColumn<QByteArray>("contentType");
		QTest::addColumn<QByteArray>("body");
		// The first 11 bytes of the answer, which is the length of "SIP/2.0 200". Empty means that
		// the connection ends without an answer.
		QTest::addColumn<QByteArray>("status");
		// A text that must appear exactly once in the log; empty means that the log is not looked
		// at.
		QTest::addColumn<QString>("logged");
		// Same display name and same user part as the contact, but another domain, so matching on
		// the name or on "bob" alone would put it in the wrong conversation.
		QTest::newRow("a namesake elsewhere") << QByteArray("\"Bob\" <sip:bob@elsewhere.test>") << QByteArray("text/plain")
		                                      << QByteArray("it is me, Bob") << QByteArray("SIP/2.0 200") << QString();
		// 48 * 1024 is 49152 bytes: over the limit for a body, yet small enough to be read whole
		// and answered with 413, unlike the megabyte in the next row.
		QTest::newRow("over the bound") << QByteArray("<sip:mallory@elsewhere.test>") << QByteArray("text/plain")
		                                << QByteArray(48 * 1024, 'a') << QByteArray("SIP/2.0 413")
		                                << "A MESSAGE of 49152 bytes from sip:mallory@elsewhere.test is refused";
		// Past what the stack frames on a connection: the connection ends, nothing of it read whole.
		QTest::newRow("a megabyte") << QByteArray("<sip:mallory@elsewhere.test>") << QByteArray("text/plain")
		                            << QByteArray(1024 * 1024, 'a') << QByteArray() << QString();
		// A single header with no blank line after it, so the envelope never ends.
		QTest::newRow("a broken wrapping") << QByteArray("<sip:mallory@elsewhere.test>") << QByteArray("message/cpim")
		                                   << QByteArray("From: <sip:x@y>") << QByteArray("SIP/2.0 400") << QString();
		QTest::newRow("a picture") << QByteArray("<sip:mallory@elsewhere.test>") << QByteArray("image/png")
		                           << QByteArray("\x89PNG") << QByteArray("SIP/2.0 415")
		                           << "A MESSAGE of type image/png from sip:mallory@elsewhere.test is refused";
		// The type is text and would pass; it is the charset parameter alone that leads to 415.
		QTest::newRow("another charset") << QByteArray("<sip:mallory@elsewhere.test>")
		                                 << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("caf\xe9")
		                                 << QByteArray("SIP/2.0 415") << QString("is refused");
	}
	void whatStrangersSendIsHeldApart() {
		QFETCH(QByteArray, from);
		QFETCH(QByteArray, contentType);
		QFETCH(QByteArray, body);
		QFETCH(QByteArray, status);
		QFETCH(QString, logged);
		SipLab lab;
		QString why;
		QVERIFY2(lab.start(&why), qPrintable(why));
		kvtest::SdkLog log;
		auto core = kvtest::startLabCore(mDir.path());
		auto account = kvtest::addLabAccount(core, lab, SipLab::Alice, "tcp");
		QVERIFY(iterateUntil(core, [&] { return kvtest::registered(account); }));
		// Bob of the lab is a contact, with a conversation.
		kvtest::addLabContact(core, "Bob", "sip:bob@kv.test");
		// This room starts empty and must stay so: a stranger's text may not end up in it,
		// whatever name comes with it.
		auto bobsRoom = kvtest::openLabRoom(core, account, "sip:bob@kv.test");
		auto received = std::make_shared<Received>();
		core->addListener(received);

		const auto contact = account->getContactAddress();
		// Written by hand and sent straight to the port in the account's contact, so the server
		// neither checks nor sees it. Over TCP the answer returns on the same connection, so
		// nothing has to listen at the address in the Via.
		const QByteArray request =
		    "MESSAGE " + QByteArray::fromStdString(contact->asStringUriOnly()) +
		    " SIP/2.0\r\nVia: SIP/2.0/TCP 127.0.0.1:9;branch=z9hG4bKstranger\r\nMax-Forwards: 70\r\nFrom: " + from +
		    ";tag=s1\r\nTo: <sip:alice@kv.test>\r\nCall-ID: stranger-1\r\nCSeq: 1 MESSAGE\r\nContent-Type: " +
		    contentType + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
		QCOMPARE(SipPeer::overTcp(quint16(contact->getPort()), request).left(11), status);
		if (!logged.isEmpty()) QTRY_VERIFY(log.count(logged) == 1);
		// Three outcomes. With no answer expected, a second request must still go through on a new
		// connection: its Call-ID is its own, the body becomes "small" and the length 5. A refusal
		// leaves no trace in the rooms. A 200 opens a separate room.
		if (status.isEmpty()) {
			// The account takes what follows as before.
			QCOMPARE(SipPeer::overTcp(quint16(contact->getPort()), QByteArray(request).replace("Call-ID: stranger-1", "Call-ID: stranger-2").replace(body, "small")
			                                                                         .replace(QByteArray::number(body.size()), "5"))
			             .left(11),
			         "SIP/2.0 200");
			QVERIFY(iterateUntil(core, [&] { return received->messages.size() == 1; }));
			QCOMPARE(textOf(received->messages.front().second), "small");
		} else if (status != "SIP/2.0 200") {
			// One more turn of the core, so that a message wrongly accepted would have the chance
			// to show up before its absence is checked.
			core->iterate();
			// The one room is Bob's, opened above.
			QCOMPARE(core->getChatRooms().size(), size_t(1));
			QVERIFY(received->messages.empty());
		} else {
			QVERIFY(iterateUntil(core, [&] { return received->messages.size() == 1; }));
			auto room = received->messages.front().first;
			QVERIFY(room != bobsRoom);
			QCOMPARE(room->getPeerAddress()->asStringUriOnly(), "sip:bob@elsewhere.test");
			// The namesake's text is in the new room and not here; together they make the two
			// rooms counted next.
			QCOMPARE(bobsRoom->getHistorySize(), 0);
			QCOMPARE(core->getChatRooms().size(), size_t(2));
		}
		core->stop();
	}
};

KV_TEST_EACH_FUNCTION(NetworkChatTest)
KV_TEST_PRIVATE_NETWORK(NetworkChatTest)
#include "tst_NetworkChat.moc"
