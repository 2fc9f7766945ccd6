// Chat rooms made with parameters, their messages and contents, kept across a restart.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/chat_history.hh>
#include <kestrova/error_info.hh>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"

using namespace kestrova;

// Test rows carry whole state lists, so the vector has to be known to Qt's meta-type system for
// addColumn and QFETCH. The macro has to stand at global scope, which is why it comes before the
// anonymous namespace.
Q_DECLARE_METATYPE(std::vector<kestrova::ChatRoom::State>)

namespace {

// Keeps the states in the order of the callbacks and not which room each belongs to. A case that
// makes several rooms with one listener has to clear the list between them.
struct StateListener : CoreListener {
	std::vector<ChatRoom::State> states;
	void onChatRoomStateChanged(const std::shared_ptr<Core> &, const std::shared_ptr<ChatRoom> &, ChatRoom::State s) override {
		states.push_back(s);
	}
};

// Tells the two callbacks apart. The vectors grow together, so single[i] says whether
// deliveries[i] came from the callback for one message (true) or from the one for a list (false).
struct ReceivedListener : CoreListener {
	std::vector<std::vector<std::shared_ptr<ChatMessage>>> deliveries; // one entry per callback
	std::vector<bool> single;
	void onMessageReceived(const std::shared_ptr<Core> &,
	                       const std::shared_ptr<ChatRoom> &,
	                       const std::shared_ptr<ChatMessage> &message) override {
		// A lone message is stored as a list of one, so both kinds of delivery compare in the same
		// way.
		deliveries.push_back({message});
		single.push_back(true);
	}
	void onMessagesReceived(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<ChatRoom> &,
	                        const std::list<std::shared_ptr<ChatMessage>> &messages) override {
		deliveries.emplace_back(messages.begin(), messages.end());
		single.push_back(false);
	}
};

// A second account, "sip:other@x.org" (kept in the configuration by an earlier case, or added).
std::shared_ptr<Account> otherAccount(const std::shared_ptr<Core> &core) {
	// init() removes the database but not the configuration file, so the account may already be
	// there; looking first avoids adding it twice. Every listed account must have an identity
	// address, as it is dereferenced without a check.
	for (const auto &account : core->getAccountList())
		if (account->getParams()->getIdentityAddress()->asStringUriOnly() == "sip:other@x.org") return account;
	return kvtest::addSdkAccount(core, "sip:other@x.org");
}

// Puts in whatever the parser returns, in the order given and without checking it, so the texts
// have to be well-formed addresses. The case that needs a null entry adds it by hand.
std::list<std::shared_ptr<Address>> addresses(std::initializer_list<const char *> texts) {
	std::list<std::shared_ptr<Address>> out;
	for (const char *text : texts)
		out.push_back(Address::parse(text));
	return out;
}


} // namespace

// The cases share one temporary directory, which lives as long as the test object. Each starts its
// own core on it, so what one case leaves in the configuration is seen by the next, while rooms
// and messages are not, as init() removes the database.
class ChatTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	// The directory and configuration path are the same at each call. A second call within one
	// case, after the first core was stopped, is therefore the restart that the persistence cases
	// check.
	std::shared_ptr<Core> startCore() {
		return kvtest::startChatCore(mDir.path(), mDir.path() + "/rc");
	}

	// Parameters for a room with chat enabled and no ephemeral lifetime. The cases vary the group
	// flag, back end and security level here, and set anything else on the result afterwards, so a
	// later setter wins over the values given here.
	static std::shared_ptr<ConferenceParams> params(std::shared_ptr<Core> core, bool group, ChatRoom::Backend backend,
	                                                Conference::SecurityLevel security) {
		auto p = core->createConferenceParams(nullptr);
		p->enableChat(true);
		p->enableGroup(group);
		// The restart case expects "Team" back from the database, and
		// createdRoomCarriesItsParameters expects "Dummy subject", so these texts are part of what
		// is checked.
		p->setSubject(group ? "Team" : "Dummy subject");
		p->setSecurityLevel(security);
		p->getChatParams()->setBackend(backend);
		p->getChatParams()->setEphemeralLifetime(0);
		return p;
	}

private slots:
	// Qt Test calls this before every test function and again before each data row, so each row
	// starts with no stored rooms. On the first call there is no file to remove; the result is
	// ignored for that reason.
	void init() {
		QFile::remove(mDir.path() + "/kestrova.db");
	}

	void createdRoomCarriesItsParameters() {
		auto core = startCore();
		auto listener = std::make_shared<StateListener>();
		core->addListener(listener);
		auto p = params(core, false, ChatRoom::Backend::ConferenceServer, Conference::SecurityLevel::EndToEnd);
		// Has to come after params(), which sets the lifetime to 0; a value other than 0 shows
		// that it is carried over to the room.
		p->getChatParams()->setEphemeralLifetime(3600);
		auto room = core->createChatRoom(p, addresses({"\"Bob\" <sip:bob@x.org>"}));
		QVERIFY(room);
		// Creation is only begun here. The room exists as Instantiated, and its further states
		// come with iterate(), so the getters below are checked before the service has answered.
		QCOMPARE(room->getState(), ChatRoom::State::Instantiated);
		QCOMPARE(room->getBackend(), ChatRoom::Backend::ConferenceServer);
		QCOMPARE(room->getSecurityLevel(), Conference::SecurityLevel::EndToEnd);
		// The literal is a long because QCOMPARE wants both sides of the same type; the size_t and
		// std::string wrappers in these cases are there for the same reason.
		QCOMPARE(room->getEphemeralLifetime(), 3600L);
		QCOMPARE(room->getSubject(), std::string("Dummy subject"));
		QCOMPARE(room->getLocalAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		QCOMPARE(room->getPeerAddress()->asStringUriOnly(), std::string("sip:bob@x.org"));
		QCOMPARE(room->getParticipants().size(), size_t(1));
		QCOMPARE(room->getParticipants().front()->getAddress()->getUsername(), std::string("bob"));
		QCOMPARE(room->getAccount(), core->getDefaultAccount());
		// This side: its local address, the same object each time, not an administrator of a one-to-one room.
		auto me = room->getMe();
		QVERIFY(me);
		QCOMPARE(me, room->getMe());
		QCOMPARE(me->getAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		QVERIFY(!me->isAdmin());
		core->iterate();
		// One iterate() reports both steps. Instantiated is not in the list: it is the state the
		// room starts in, not a change that listeners are told of.
		QCOMPARE(listener->states, (std::vector{ChatRoom::State::CreationPending, ChatRoom::State::Created}));
		QCOMPARE(room->getState(), ChatRoom::State::Created);
	}

	// The service's answer to a creation, for every room made until it is set again.
	void scriptedCreationOutcomes_data() {
		// The enum travels as an int and is cast back in the test, so it needs no meta-type
		// declaration of its own.
		QTest::addColumn<int>("creation");
		QTest::addColumn<std::vector<ChatRoom::State>>("states");
		QTest::addColumn<bool>("made");
		using S = ChatRoom::State;
		QTest::newRow("created") << int(sim::ChatRoomCreation::Created)
		                         << std::vector{S::CreationPending, S::Created} << true;
		// A failed creation still hands out a room, hence made is true; the failure shows in the
		// room's state and not in the return value.
		QTest::newRow("failed") << int(sim::ChatRoomCreation::Failed)
		                        << std::vector{S::CreationPending, S::CreationFailed} << true;
		QTest::newRow("pending") << int(sim::ChatRoomCreation::Pending) << std::vector{S::CreationPending} << true;
		// Here createChatRoom itself gives null, so there is no room whose state could change and
		// the expected list is empty.
		QTest::newRow("refused") << int(sim::ChatRoomCreation::Refused) << std::vector<S>{} << false;
	}
	void scriptedCreationOutcomes() {
		QFETCH(int, creation);
		QFETCH(std::vector<ChatRoom::State>, states);
		QFETCH(bool, made);
		auto core = startCore();
		auto listener = std::make_shared<StateListener>();
		core->addListener(listener);
		// Has to be set before the rooms are made, as it decides how their creation is answered.
		sim::setChatRoomCreation(core, sim::ChatRoomCreation(creation));
		// Two rooms are made under one setting, to show that the first creation does not use it
		// up.
		for (const char *who : {"sip:bob@x.org", "sip:eve@x.org"}) {
			// The listener serves both rooms; without this the second round would compare the
			// states of the first room as well.
			listener->states.clear();
			auto room = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
			                                 addresses({who}));
			QCOMPARE(bool(room), made);
			// More rounds than the longest expected list needs, so a state that came late or twice
			// would show. For the pending row this proves that the room stays where it is.
			for (int i = 0; i < 4; ++i)
				core->iterate();
			QCOMPARE(listener->states, states);
			// The guard also covers the refused row, whose list is empty: back() on an empty
			// vector is undefined.
			if (room) QCOMPARE(room->getState(), states.back());
		}
		// Failed and pending rooms stay in the core's list like created ones, so three of the rows
		// expect 2 and only the refused row expects 0.
		QCOMPARE(core->getChatRooms().size(), made ? size_t(2) : size_t(0));
		// A pending room moves on when the service says so.
		if (creation == int(sim::ChatRoomCreation::Pending)) {
			auto room = core->getChatRooms().front();
			// The room is moved directly and not through the setting, which still says Pending at
			// this point.
			sim::setChatRoomState(room, ChatRoom::State::Created);
			core->iterate();
			QCOMPARE(room->getState(), ChatRoom::State::Created);
		}
		sim::setChatRoomCreation(core, sim::ChatRoomCreation::Created);
	}

	// The number of each row selects the case of the switch in refusedRooms(), so the two have to
	// be changed together.
	void refusedRooms_data() {
		QTest::addColumn<int>("what");
		QTest::newRow("chat not enabled") << 0;
		QTest::newRow("one-to-one with two") << 1;
		QTest::newRow("group with none") << 2;
		QTest::newRow("encrypted on the basic back end") << 3;
		QTest::newRow("group on the basic back end") << 4;
		QTest::newRow("null participant") << 5;
		QTest::newRow("null params") << 6;
	}
	void refusedRooms() {
		QFETCH(int, what);
		auto core = startCore();
		const auto basic = ChatRoom::Backend::Basic, server = ChatRoom::Backend::ConferenceServer;
		const auto none = Conference::SecurityLevel::None, e2e = Conference::SecurityLevel::EndToEnd;
		// The starting point is a one-to-one room on the conference server with one participant.
		// Each case spoils one thing in it or replaces the parameters, so that a refusal has a
		// single cause.
		std::shared_ptr<ConferenceParams> p = params(core, false, server, none);
		auto who = addresses({"sip:bob@x.org"});
		switch (what) {
		case 0: p->enableChat(false); break;
		case 1: who = addresses({"sip:bob@x.org", "sip:eve@x.org"}); break;
		// The group parameters come first, then the list is emptied by the second half of the
		// comma expression. The empty list is the only thing wrong.
		case 2: p = params(core, true, server, e2e), who.clear(); break;
		// One-to-one, so that the encryption is what the basic back end refuses; the next case is
		// the reverse, a group without encryption.
		case 3: p = params(core, false, basic, e2e); break;
		case 4: p = params(core, true, basic, none); break;
		case 5: who.push_back(nullptr); break;
		case 6: p = nullptr; break;
		}
		QVERIFY(!core->createChatRoom(p, who));
		// A refusal must leave nothing behind: the core may not list a half-made room.
		QVERIFY(core->getChatRooms().empty());
	}

	void searchMatchesEveryCriterion() {
		auto core = startCore();
		const auto server = ChatRoom::Backend::ConferenceServer, basic = ChatRoom::Backend::Basic;
		const auto e2e = Conference::SecurityLevel::EndToEnd, none = Conference::SecurityLevel::None;
		// Bob takes part in all three rooms, so participants alone cannot tell them apart. The
		// back end, the security level and the group flag have to count in the search.
		auto plain = core->createChatRoom(params(core, false, basic, none), addresses({"sip:bob@x.org"}));
		auto secure = core->createChatRoom(params(core, false, server, e2e), addresses({"sip:bob@x.org"}));
		auto group = core->createChatRoom(params(core, true, server, e2e), addresses({"sip:bob@x.org", "sip:eve@x.org"}));
		QVERIFY(plain && secure && group);
		auto me = Address::parse("sip:me@x.org");
		QCOMPARE(core->searchChatRoom(params(core, false, basic, none), me, nullptr, addresses({"sip:bob@x.org"})), plain);
		QCOMPARE(core->searchChatRoom(params(core, false, server, e2e), me, nullptr, addresses({"sip:bob@x.org"})), secure);
		// The participants are given in another order than at creation, so they have to be
		// compared as a set.
		QCOMPARE(core->searchChatRoom(params(core, true, server, e2e), me, nullptr,
		                              addresses({"sip:eve@x.org", "sip:bob@x.org"})),
		         group);
		// Eve is in the group but in no one-to-one room. A match on some of the criteria is not
		// enough.
		QVERIFY(!core->searchChatRoom(params(core, false, server, e2e), me, nullptr, addresses({"sip:eve@x.org"})));
		QVERIFY(!core->searchChatRoom(params(core, false, basic, none), Address::parse("sip:other@x.org"), nullptr,
		                              addresses({"sip:bob@x.org"})));
		// Null parameters, a null local address and an empty list set no condition. Both
		// one-to-one rooms have Bob as their peer, and the one made first is returned.
		QCOMPARE(core->searchChatRoom(nullptr, nullptr, Address::parse("sip:bob@x.org"), {}), plain);
	}

	// The account's conversations for a text: subject, peer or participant, letter case aside, the text taken
	// literally; another account's never; oldest first.
	void accountFiltersItsRooms_data() {
		// Qt Test turns plain string literals into QString when they are streamed into a row, so
		// these columns need no explicit conversion.
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("rooms");
		QTest::newRow("no text: all, oldest first") << "" << QStringList{"bob", "team", "carol"};
		QTest::newRow("peer, any case") << "BOB@" << QStringList{"bob"};
		QTest::newRow("subject") << "alpha" << QStringList{"team"};
		QTest::newRow("a participant of the group") << "eve" << QStringList{"team"};
		QTest::newRow("the domain of all") << "x.org" << QStringList{"bob", "team", "carol"};
		// Read as a regular expression, "b.b" would match "bob". The empty result shows that the
		// dot stands for itself.
		QTest::newRow("no pattern") << "b.b" << QStringList{};
		QTest::newRow("another account's peer") << "dan" << QStringList{};
		// The stored subject begins with a small "é", so the comparison has to fold case beyond
		// ASCII. The room of the other account has the same subject and must still be absent.
		QTest::newRow("a name beyond Latin") << "ÉLODIE" << QStringList{"carol"};
	}
	void accountFiltersItsRooms() {
		QFETCH(QString, filter);
		QFETCH(QStringList, rooms);
		auto core = startCore();
		// Gives each room a short name, so that the expected lists can be read. A room that is not
		// in the map, such as the one with Dan, would turn up as an empty string and fail the
		// comparison.
		std::map<std::shared_ptr<ChatRoom>, QString> names;
		names[core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
		                           addresses({"sip:bob@x.org"}))] = "bob";
		auto team = params(core, true, ChatRoom::Backend::ConferenceServer, Conference::SecurityLevel::None);
		// Replaces the "Team" set by params(), so that the row filtering for "alpha" has something
		// to find.
		team->setSubject("Team Alpha");
		names[core->createChatRoom(team, addresses({"sip:eve@x.org", "sip:carl@x.org"}))] = "team";
		sim::ChatRoomShape shape;
		shape.peer = "sip:carol@x.org";
		shape.local = "sip:me@x.org";
		shape.subject = "élodie's";
		names[sim::createChatRoom(core, shape)] = "carol";
		auto other = otherAccount(core);
		// Only the peer and local address change. The subject stays "élodie's" from the room
		// before, so the two rooms differ by account and not by subject.
		shape.peer = "sip:dan@x.org";
		shape.local = "sip:other@x.org";
		auto dan = sim::createChatRoom(core, shape);
		QStringList found;
		for (const auto &room : core->getDefaultAccount()->filterChatRooms(filter.toStdString()))
			found << names[room];
		QCOMPARE(found, rooms);
		// The same filter that finds nothing for the default account finds the room through its
		// own account, so the room was there to be found.
		QCOMPARE(other->filterChatRooms("dan"), std::list<std::shared_ptr<ChatRoom>>{dan});
	}

	// A conversation a party opens: made and reported as the user's are, then its message.
	void partyOpensAConversation() {
		auto core = startCore();
		// States and message texts go into one list, since the point is their order relative to
		// each other. Two separate lists could not show that the room was reported before its
		// message.
		struct Heard : CoreListener {
			QStringList events;
			void onChatRoomStateChanged(const std::shared_ptr<Core> &, const std::shared_ptr<ChatRoom> &,
			                            ChatRoom::State s) override {
				events << QString::number(int(s));
			}
			void onMessageReceived(const std::shared_ptr<Core> &, const std::shared_ptr<ChatRoom> &,
			                       const std::shared_ptr<ChatMessage> &message) override {
				events << QString::fromStdString(message->getUtf8Text());
			}
		};
		auto heard = std::make_shared<Heard>();
		core->addListener(heard);
		auto room = sim::openChatRoom(core, "sip:bob@x.org", "hi there");
		QVERIFY(room);
		// With no account named, the conversation belongs to the default one.
		QCOMPARE(room->getAccount(), core->getDefaultAccount());
		QCOMPARE(room->getPeerAddress()->asStringUriOnly(), std::string("sip:bob@x.org"));
		QVERIFY(!room->getConferenceInfo());
		core->iterate();
		// The numbers are the enum values of the states reported, in order, and the message text
		// follows them, all after one iterate().
		QCOMPARE(heard->events, (QStringList{"2", "3", "hi there"}));
		QCOMPARE(room->getUnreadMessagesCount(), 1);
		// Another account's, when named.
		auto other = otherAccount(core);
		auto second = sim::openChatRoom(core, "sip:dan@x.org", "", other);
		QVERIFY(second);
		QCOMPARE(second->getLocalAddress()->asStringUriOnly(), std::string("sip:other@x.org"));
		QCOMPARE(second->getAccount(), other);
		// A party that does not read as an address gives no room.
		QVERIFY(!sim::openChatRoom(core, "not an address", "hi"));
	}

	// The conversation of a conference names its meeting, and its state changes reach the core's listeners.
	void conferenceRoomNamesItsMeeting() {
		auto core = startCore();
		auto listener = std::make_shared<StateListener>();
		core->addListener(listener);
		auto account = core->getDefaultAccount();
		// The parameters are changed on a clone and then set on the account as a whole.
		auto accountParams = account->getParams()->clone();
		accountParams->setConferenceFactoryAddress(Address::parse("sip:factory@conference.x.org"));
		account->setParams(accountParams);
		auto conferenceParams = core->createConferenceParams(nullptr);
		conferenceParams->setAccount(account);
		auto conference = core->createConferenceWithParams(conferenceParams);
		QVERIFY(conference && conference->getConferenceAddress());
		// The meeting is stored under the address of the conference, while the room made below has
		// an address of its own. The room can find the meeting only through the conference it is
		// attached to.
		auto meeting = sim::addConferenceInfo(core, conference->getConferenceAddress()->asStringUriOnly(), "Weekly");
		sim::ChatRoomShape shape;
		shape.peer = "sip:chat@conference.x.org";
		shape.local = "sip:me@x.org";
		// Starts before Created so that the move below is a real change of state that listeners
		// can hear.
		shape.state = ChatRoom::State::Instantiated;
		auto room = sim::createChatRoom(core, shape);
		sim::setConferenceChatRoom(conference, room);
		QCOMPARE(room->getConferenceInfo(), meeting);
		sim::setChatRoomState(room, ChatRoom::State::Created);
		core->iterate();
		// Only the step made by hand is reported: neither making the room with a shape nor
		// attaching it to the conference sends a state.
		QCOMPARE(listener->states, std::vector{ChatRoom::State::Created});
	}

	void forwardReplyAndVoiceMessages() {
		auto core = startCore();
		auto room = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
		                                 addresses({"sip:bob@x.org"}));
		auto other = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
		                                  addresses({"sip:eve@x.org"}));
		// The false makes it an incoming message, so it is Bob's. The forward below names him as
		// its source for that reason.
		auto received = sim::createChatMessage(room, "hello", false);

		auto reply = room->createReplyMessage(received);
		QVERIFY(reply && reply->isReply());
		// An empty text still counts as a content, so the reply ends with two: the text in front
		// and the file behind it.
		reply->addUtf8TextContent("");
		auto file = core->createContent();
		file->setType("application");
		file->setSubtype("pdf");
		file->setName("a.pdf");
		file->setFilePath((mDir.path() + "/a.pdf").toStdString());
		reply->addFileContent(file);
		reply->send();
		// send() only puts the message on its way; delivery comes with the next iterate().
		QCOMPARE(reply->getState(), ChatMessage::State::InProgress);
		core->iterate();
		QCOMPARE(reply->getState(), ChatMessage::State::Delivered);
		QCOMPARE(reply->getReplyMessage(), received);
		QCOMPARE(reply->getContents().size(), size_t(2));
		QVERIFY(reply->getContents().front()->isText());
		QVERIFY(reply->getContents().back()->isFile());

		// Made in the other room, from a message that is not part of it. The text is copied over,
		// and the information kept with it is the address of the original sender.
		auto forward = other->createForwardMessage(received);
		QVERIFY(forward && forward->isForward());
		QCOMPARE(forward->getForwardInfo(), std::string("sip:bob@x.org"));
		QCOMPARE(forward->getUtf8Text(), std::string("hello"));
		forward->send();

		QVERIFY(!room->createVoiceRecordingMessage(nullptr));
		auto recorder = core->createRecorder(core->createRecorderParams());
		const std::string wav = (mDir.path() + "/voice.wav").toStdString();
		QCOMPARE(recorder->open(wav), 0);
		QVERIFY(!room->createVoiceRecordingMessage(recorder)); // still open
		// Manual time makes the length exactly 1500 ms without waiting. The clock is set through
		// static calls, so it is put back right after the recording is closed.
		sim::Clock::setManual(true);
		recorder->start();
		sim::Clock::advance(std::chrono::milliseconds(1500));
		recorder->close();
		sim::Clock::setManual(false);
		QCOMPARE(recorder->getDuration(), 1500);
		// A fixed 44 bytes plus 16 for each millisecond: 44 + 1500 * 16 = 24044.
		QCOMPARE(QFileInfo(QString::fromStdString(wav)).size(), 44 + 1500 * 16);
		auto voice = room->createVoiceRecordingMessage(recorder);
		QVERIFY(voice);
		QCOMPARE(voice->getContents().front()->isVoiceRecording(), true);
		QCOMPARE(voice->getContents().front()->getFileDuration(), 1500);
		// The two are the received message and the reply. The forward went to the other room's
		// history, and the voice message joins this one when it is sent.
		QCOMPARE(room->getHistorySize(), 2); // not sent: not in the history
		voice->send();
		QCOMPARE(room->getHistorySize(), 3);

		// Refusals: nothing to reply to, an empty message, a message sent twice.
		QVERIFY(!room->createReplyMessage(room->createEmptyMessage()));
		auto empty = room->createEmptyMessage();
		empty->send();
		QCOMPARE(empty->getState(), ChatMessage::State::NotDelivered);
		voice->send();
		// Still three: the empty message ended as NotDelivered without entering the history, and
		// sending the voice message again did not add it twice.
		QCOMPARE(room->getHistorySize(), 3);
	}

	// A message the service refused says why, for its participant too; sent again, a failure of another cause (the
	// database refusing it) does not tell the old reason, and a message that goes tells none.
	void refusedMessageSaysWhyUntilSentAgain() {
		using State = ChatMessage::State;
		auto core = startCore();
		auto room = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
		                                 addresses({"sip:bob@x.org"}));
		core->iterate();
		auto message = room->createMessageFromUtf8("are you there?");
		// A refusal is accepted only between send() and the end of the delivery. Before that, and
		// again once the message is NotDelivered, the call returns false and changes nothing.
		QVERIFY(!sim::refuseChatMessage(message, Reason::NotFound, 404, "Not Found")); // not on its way
		message->send();
		// Must come before iterate(), which would otherwise deliver the message. The refusal is
		// only noted here and takes effect in the iterate() below.
		QVERIFY(sim::refuseChatMessage(message, Reason::NotFound, 404, "Not Found"));
		core->iterate();
		QCOMPARE(message->getState(), State::NotDelivered);
		auto why = message->getErrorInfo();
		QVERIFY(why);
		QCOMPARE(why->getProtocol(), std::string("SIP"));
		QCOMPARE(why->getReason(), Reason::NotFound);
		QCOMPARE(why->getProtocolCode(), 404);
		QCOMPARE(why->getPhrase(), std::string("Not Found"));
		QCOMPARE(message->getParticipantsByImdnState(State::NotDelivered).size(), size_t(1));
		QVERIFY(!sim::refuseChatMessage(message, Reason::NotFound, 404, "Not Found"));

		sim::setDatabaseFault(core, sim::DatabaseFault::FailingWrites);
		message->send();
		// No iterate() comes before this check: a failing write ends the message within send()
		// itself. The error information from the 404 must be gone by then.
		QCOMPARE(message->getState(), State::NotDelivered);
		QVERIFY(!message->getErrorInfo());
		// The fault stays until it is lifted, so this has to come before the third attempt, which
		// is expected to go through.
		sim::setDatabaseFault(core, sim::DatabaseFault::None);
		message->send();
		core->iterate();
		QCOMPARE(message->getState(), State::Delivered);
		QVERIFY(!message->getErrorInfo());
		core->stop();
	}

	// The room's files in message order, split into pictures and videos and the rest: texts and invitations are
	// none, a multipart content gives its files, a message never sent is not in the history.
	void sharedFilesInMessageOrder() {
		auto core = startCore();
		auto room = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
		                                 addresses({"sip:bob@x.org"}));
		const std::string folder = (mDir.path() + "/").toStdString();
		// Builds a content that only names a file. Nothing is written to disk, so the sorting can
		// rest only on the types and not on what the file holds.
		const auto file = [&core, folder](const std::string &name, const std::string &type, const std::string &subtype) {
			auto content = core->createContent();
			content->setType(type);
			content->setSubtype(subtype);
			content->setName(name);
			content->setFilePath(folder + name);
			return content;
		};
		auto sent = room->createMessageFromUtf8("look");
		auto photo = file("a.png", "image", "png");
		sent->addFileContent(photo);
		auto invite = core->createContent();
		invite->setType("text");
		invite->setSubtype("calendar");
		invite->setUtf8Text("BEGIN:VCALENDAR");
		sent->addContent(invite);
		sent->send();
		// One document and one video in a single message, so the split is made for each content
		// and not for each message.
		auto received = sim::receiveChatMessage(
		    room, "", {{"report.pdf", "%PDF", "application", "pdf"}, {"clip.mp4", "mp4", "video", "mp4"}});
		auto voice = room->createEmptyMessage();
		// Audio is neither picture nor video, so a voice recording is expected among the
		// documents.
		auto recording = file("voice.wav", "audio", "wav");
		recording->setVoiceRecording(true);
		voice->addFileContent(recording);
		auto multipart = core->createContent();
		multipart->setType("multipart");
		multipart->setSubtype("mixed");
		auto inner = file("b.gif", "image", "gif");
		multipart->addPart(inner);
		voice->addContent(multipart);
		voice->send();
		// An image that would belong to the media list if its message had been sent; its absence
		// below is what is checked.
		room->createEmptyMessage()->addFileContent(file("unsent.png", "image", "png"));
		core->iterate();

		const auto names = [](const std::list<std::shared_ptr<Content>> &contents) {
			std::vector<std::string> out;
			for (const auto &content : contents)
				out.push_back(content->getName());
			return out;
		};
		// The order follows the messages: a.png from the first, clip.mp4 from the received one,
		// b.gif from inside the multipart of the last.
		QCOMPARE(names(room->getMediaContents()), (std::vector<std::string>{"a.png", "clip.mp4", "b.gif"}));
		QCOMPARE(names(room->getDocumentContents()), (std::vector<std::string>{"report.pdf", "voice.wav"}));
		// The very object that was added comes back, not a copy with the same name.
		QCOMPARE(room->getMediaContents().front(), photo);
		QVERIFY(room->getDocumentContents().front()->isFileTransfer());
		QVERIFY(room->getDocumentContents().back()->isVoiceRecording());
		core->stop();
	}

	// A scripted outcome: the making waits, then gives a message or none. A deleted message is gone from the
	// history and the database, and is never sent afterwards; one never sent takes its voice recording with it.
	void voiceRecordingOutcomeAndDeletion() {
		// Declared outside the block because they have to outlive the first core. The block ends
		// its life before the second one starts on the same files.
		std::string roomId, keptId;
		{
			auto core = startCore();
			auto room = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
			                                 addresses({"sip:bob@x.org"}));
			auto other = core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None),
			                                  addresses({"sip:eve@x.org"}));
			roomId = room->getIdentifier();
			auto recorder = core->createRecorder(core->createRecorderParams());
			QCOMPARE(recorder->open((mDir.path() + "/v.wav").toStdString()), 0);
			recorder->start();
			recorder->close();

			// Every attempt in this room now takes 150 ms and then gives no message. The wait
			// happens inside the call, which is why the timer around it can measure it.
			sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(150), true);
			QElapsedTimer timer;
			timer.start();
			QVERIFY(!room->createVoiceRecordingMessage(recorder));
			QVERIFY(timer.elapsed() >= 150);
			// The outcome stays set until it is replaced. The same closed recorder then gives a
			// message, so a failed attempt does not use it up.
			sim::setVoiceRecordingOutcome(room, std::chrono::milliseconds(0), false);
			auto unsent = room->createVoiceRecordingMessage(recorder);
			QVERIFY(unsent);
			// A refused deletion must have no side effect either: the recording has to be on disk
			// still.
			QVERIFY(!deleteMessage(other, unsent)); // not its room
			QVERIFY(QFile::exists(mDir.path() + "/v.wav"));
			QVERIFY(deleteMessage(room, unsent));
			QVERIFY(!QFile::exists(mDir.path() + "/v.wav"));
			// Sending a deleted message has to be without effect, hence the empty history.
			unsent->send();
			QCOMPARE(room->getHistorySize(), 0);

			auto kept = sim::createChatMessage(room, "kept", false);
			auto gone = room->createMessageFromUtf8("gone");
			gone->send();
			core->iterate();
			QCOMPARE(room->getHistorySize(), 2);
			QVERIFY(deleteMessage(room, gone));
			QVERIFY(room->getHistory() == std::list<std::shared_ptr<ChatMessage>>{kept});
			// Read while the first core still runs; it is all that is left to recognise the
			// message by after the restart.
			keptId = kept->getMessageId();
			core->iterate();
			core->stop();
		}
		auto core = startCore();
		std::shared_ptr<ChatRoom> room;
		// The room with Eve was stored too, so the right one has to be picked by its identifier
		// and not by its place in the list.
		for (const auto &candidate : core->getChatRooms())
			if (candidate->getIdentifier() == roomId) room = candidate;
		QVERIFY(room);
		QCOMPARE(room->getHistorySize(), 1);
		QCOMPARE(room->getHistory().front()->getMessageId(), keptId);
	}

	void roomsAndMessagesSurviveARestart() {
		std::string roomId, replyId;
		{
			auto core = startCore();
			auto room = core->createChatRoom(params(core, true, ChatRoom::Backend::ConferenceServer,
			                                        Conference::SecurityLevel::EndToEnd),
			                                 addresses({"sip:bob@x.org", "sip:eve@x.org"}));
			roomId = room->getIdentifier();
			auto received = sim::createChatMessage(room, "first", false);
			auto reply = room->createReplyMessage(received);
			// Quotes, a semicolon and SQL words have to come back character for character, which
			// fails if the text ever becomes part of a statement.
			reply->addUtf8TextContent("it's \"quoted\"; DROP TABLE chat_room; --");
			auto invite = core->createContent();
			invite->setType("text");
			invite->setSubtype("calendar");
			invite->setUtf8Text("BEGIN:VCALENDAR");
			reply->addContent(invite);
			// A content with a part inside it, so that the nesting has to be stored and not just a
			// flat list.
			auto multipart = core->createContent();
			multipart->setType("multipart");
			multipart->setSubtype("mixed");
			auto part = core->createContent();
			part->setType("text");
			part->setSubtype("plain");
			part->setUtf8Text("inner");
			multipart->addPart(part);
			reply->addContent(multipart);
			reply->send();
			replyId = reply->getMessageId();
			// Lets the reply reach Delivered before the core stops, since that is the state
			// expected after the restart.
			core->iterate();
			core->stop();
		}
		auto core = startCore();
		const auto rooms = core->getChatRooms();
		QCOMPARE(rooms.size(), size_t(1));
		auto room = rooms.front();
		QCOMPARE(room->getIdentifier(), roomId);
		QCOMPARE(room->getState(), ChatRoom::State::Created);
		QVERIFY(room->isGroup());
		QCOMPARE(room->getSubject(), std::string("Team"));
		QCOMPARE(room->getSecurityLevel(), Conference::SecurityLevel::EndToEnd);
		QCOMPARE(room->getParticipants().size(), size_t(2));
		QCOMPARE(room->getParticipants().back()->getAddress()->getUsername(), std::string("eve"));
		// Only the received message counts as unread; the reply is this side's own.
		QCOMPARE(room->getUnreadMessagesCount(), 1);
		const auto history = room->getHistory();
		QCOMPARE(history.size(), size_t(2));
		auto reply = history.back();
		QCOMPARE(reply->getMessageId(), replyId);
		QCOMPARE(reply->getState(), ChatMessage::State::Delivered);
		// The link between the two messages is restored to the object in the loaded history, not
		// to a second copy of it.
		QCOMPARE(reply->getReplyMessage(), history.front());
		const auto contents = reply->getContents();
		QCOMPARE(contents.size(), size_t(3));
		QCOMPARE(contents.front()->getUtf8Text(), std::string("it's \"quoted\"; DROP TABLE chat_room; --"));
		QVERIFY((*std::next(contents.begin()))->isIcalendar());
		QVERIFY(contents.back()->isMultipart());
		QCOMPARE(contents.back()->getParts().size(), size_t(1));
		QCOMPARE(contents.back()->getParts().front()->getUtf8Text(), std::string("inner"));
		// Found again by what it was made with.
		QCOMPARE(core->searchChatRoom(nullptr, Address::parse("sip:me@x.org"), nullptr,
		                              addresses({"sip:bob@x.org", "sip:eve@x.org"})),
		         room);
	}
	// Stored addresses that no longer read (here a host with an underscore, as older versions wrote): a room
	// without its two ends is kept in the database but not loaded, a participant is kept beside the others and
	// written back with them; both are logged at each start. Display names with any character come back.
	void unreadableRoomsAndParticipantsAreKeptAndLogged() {
		std::string groupId, singleId;
		{
			auto core = startCore();
			// The address is parsed in a valid form and its host changed afterwards, since the
			// text with the underscore could not be read in the first place.
			auto odd = Address::parse("sip:carol@x.org");
			odd->setDomain("old_host.x.org");
			auto group = core->createChatRoom(
			    params(core, true, ChatRoom::Backend::ConferenceServer, Conference::SecurityLevel::None),
			    {Address::parse("\"Bob <the \\\"boss\\\">\" <sip:bob@x.org>"), odd});
			// The unreadable address is the only participant here, so the room loses one of its
			// two ends. In the group above it stands beside Bob, who still reads.
			auto single =
			    core->createChatRoom(params(core, false, ChatRoom::Backend::Basic, Conference::SecurityLevel::None), {odd});
			QVERIFY(group && single);
			groupId = group->getIdentifier();
			singleId = single->getIdentifier();
			sim::createChatMessage(single, "kept", false);
			core->iterate();
			core->stop();
		}
		// The second round shows that starting and writing once did not drop what could not be
		// read.
		for (int start = 0; start < 2; ++start) {
			auto recorder = std::make_shared<WarningRecorder>();
			// Has to be attached before the core starts, as loading the rooms is what logs the
			// warnings. It is detached before the first check, because a failing QCOMPARE leaves
			// the function at once.
			LoggingService::get()->addListener(recorder);
			auto core = startCore();
			const auto rooms = core->getChatRooms();
			LoggingService::get()->removeListener(recorder);
			QCOMPARE(recorder->count("room " + singleId + " is kept but not loaded"), size_t(1));
			QCOMPARE(recorder->count("a participant of room " + groupId + " no longer reads"), size_t(1));
			QCOMPARE(rooms.size(), size_t(1));
			auto group = rooms.front();
			QCOMPARE(group->getIdentifier(), groupId);
			// Only Bob is loaded. The other participant is missing from the list but must remain
			// stored, which the warning count of the next round confirms.
			QCOMPARE(group->getParticipants().size(), size_t(1));
			QCOMPARE(group->getParticipants().front()->getAddress()->getDisplayName(),
			         std::string("Bob <the \"boss\">"));
			// If this write kept only the participants that were loaded, the unreadable one would
			// be lost, and the second round would find no warning about it.
			group->setSubject("Renamed " + std::to_string(start)); // the room and its participants written again
			core->stop();
		}
	}

	// Invitations as they travel: folded lines, parameters with quoted colons, one event only.
	void meetingsFromInvitations_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<bool>("read");
		QTest::addColumn<QString>("subject");
		QTest::addColumn<QString>("uri");
		QTest::addColumn<int>("state");
		// Text values escape "\", ";", "," and new lines with a backslash.
		QTest::newRow("new") << "BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nSUMMARY:Week\r\n ly\\, all\r\n"
		                        "X-CONFURI:sip:weekly@conf.x.org\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
		                     << true << "Weekly, all" << "sip:weekly@conf.x.org" << 0;
		// Bare line feeds and a missing final line break have to be accepted too. The escapes give
		// a semicolon, a line break, one backslash and a comma.
		QTest::newRow("escapes") << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:a\\;b\\nc\\\\d\\,\nEND:VEVENT\nEND:VCALENDAR"
		                         << true << "a;b\nc\\d," << "" << 0;
		// The value starts after the first colon outside quotes, so the one in "a:b" is skipped.
		// With no X-CONFURI, the address is taken from URL, and a sequence above 0 marks an
		// update.
		QTest::newRow("updated, address from URL") << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSEQUENCE:1\n"
		                                              "URL;X-LABEL=\"a:b\":sip:room@conf.x.org\nEND:VEVENT\nEND:VCALENDAR"
		                                           << true << "" << "sip:room@conf.x.org" << 1;
		// Only the first event is read: the subject is "Old", and the second event changes neither
		// it nor the state.
		QTest::newRow("cancelled by status") << "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSTATUS:CANCELLED\nSUMMARY:Old\n"
		                                        "END:VEVENT\nBEGIN:VEVENT\nSUMMARY:Second\nEND:VEVENT\nEND:VCALENDAR"
		                                     << true << "Old" << "" << 2;
		// The method of the calendar cancels without any STATUS in the event. A sequence that is
		// not a number does not make the invitation unreadable.
		QTest::newRow("cancelled by method") << "BEGIN:VCALENDAR\nMETHOD:CANCEL\nBEGIN:VEVENT\nSEQUENCE:x\nEND:VEVENT\n"
		                                        "END:VCALENDAR"
		                                     << true << "" << "" << 2;
		QTest::newRow("no event") << "BEGIN:VCALENDAR\nMETHOD:REQUEST\nEND:VCALENDAR" << false << "" << "" << 0;
		QTest::newRow("event outside a calendar") << "BEGIN:VEVENT\nSUMMARY:x\nEND:VEVENT" << false << "" << "" << 0;
		QTest::newRow("not a calendar") << "<a href=x>hello</a>" << false << "" << "" << 0;
		QTest::newRow("empty") << "" << false << "" << "" << 0;
	}
	void meetingsFromInvitations() {
		QFETCH(QString, text);
		QFETCH(bool, read);
		QFETCH(QString, subject);
		QFETCH(QString, uri);
		QFETCH(int, state);
		auto content = std::make_shared<Content>();
		content->setType("text");
		content->setSubtype("calendar");
		content->setUtf8Text(text.toStdString());
		auto info = Factory::get()->createConferenceInfoFromIcalendarContent(content);
		QCOMPARE(bool(info), read);
		// The rows that are not invitations end here, as there is nothing more to compare; the
		// check for a null content therefore runs in the other rows.
		if (!info) return;
		QCOMPARE(QString::fromStdString(info->getSubject()), subject);
		// A missing address becomes a null QString, which compares equal to the empty text in the
		// row.
		QCOMPARE(info->getUri() ? QString::fromStdString(info->getUri()->asStringUriOnly()) : QString(), uri);
		QCOMPARE(int(info->getState()), state);
		QVERIFY(!Factory::get()->createConferenceInfoFromIcalendarContent(nullptr));
	}

	// What a received message says of itself: who wrote it and to whom, whether it was read, its file and its
	// invitation; the listeners hear of it only when it is delivered.
	void receivedMessagesDescribeThemselves() {
		auto core = startCore();
		auto listener = std::make_shared<ReceivedListener>();
		core->addListener(listener);
		auto room = core->createChatRoom(
		    params(core, true, ChatRoom::Backend::ConferenceServer, Conference::SecurityLevel::None),
		    addresses({"sip:bob@x.org", "sip:eve@x.org"}));
		auto sent = room->createMessageFromUtf8("out");
		sent->send();
		auto old = sim::createChatMessage(room, "old", false);
		// Has to come between the old message and the two new ones: it marks what is there now, so
		// the later ones stay unread and the count is 2.
		room->markAsRead();
		auto file = sim::fileOnService({"a.pdf", "%PDF-1.4", "application", "pdf"});
		auto invitation = core->createContent();
		invitation->setType("text");
		invitation->setSubtype("calendar");
		auto fromEve = sim::createReceivedMessage(room, {file}, "sip:eve@x.org");
		// No sender is named, so the message comes from the room's peer address. The one before
		// names Eve, one of the group's participants.
		auto fromPeer = sim::createReceivedMessage(room, {invitation});

		QCOMPARE(sent->getFromAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		QCOMPARE(sent->getToAddress()->asStringUriOnly(), room->getPeerAddress()->asStringUriOnly());
		QCOMPARE(fromEve->getFromAddress()->asStringUriOnly(), std::string("sip:eve@x.org"));
		QCOMPARE(fromEve->getToAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		QCOMPARE(fromPeer->getFromAddress()->asStringUriOnly(), room->getPeerAddress()->asStringUriOnly());
		// A message of one's own counts as read from the start.
		QVERIFY(sent->isRead());
		QVERIFY(old->isRead());
		QVERIFY(!fromEve->isRead());
		QVERIFY(!fromPeer->isRead());
		QCOMPARE(room->getUnreadMessagesCount(), 2);
		QCOMPARE(fromEve->getFileTransferInformation(), file);
		QVERIFY(!fromEve->hasConferenceInvitationContent());
		QVERIFY(!fromPeer->getFileTransferInformation());
		QVERIFY(fromPeer->hasConferenceInvitationContent());
		QVERIFY(!old->getFileTransferInformation());

		// Parts of a multipart content count as contents.
		auto multipart = core->createContent();
		multipart->setType("multipart");
		multipart->setSubtype("mixed");
		multipart->addPart(invitation);
		// This makes a third received message; it is not delivered either, so the listener check
		// below still holds.
		QVERIFY(sim::createReceivedMessage(room, {multipart})->hasConferenceInvitationContent());

		QVERIFY(listener->deliveries.empty());
		// One message goes through the callback for a single one, two through the callback for a
		// list, and an empty delivery through neither. That leaves two entries for three calls.
		sim::deliverChatMessages(room, {fromEve});
		sim::deliverChatMessages(room, {fromEve, fromPeer});
		sim::deliverChatMessages(room, {});
		core->iterate();
		QCOMPARE(listener->single, (std::vector<bool>{true, false}));
		// The message from Eve was delivered already and is reported again: a delivery is passed
		// on as given, without dropping repeats.
		QCOMPARE(listener->deliveries.back(), (std::vector<std::shared_ptr<ChatMessage>>{fromEve, fromPeer}));

		room->markAsRead();
		QVERIFY(fromEve->isRead() && fromPeer->isRead());
		QVERIFY(!room->getMuted());
		sim::setChatRoomMuted(room, true);
		QVERIFY(room->getMuted());
	}

	// A sound file plays when it can be read; what played is what a test hears.
	void localSounds() {
		auto core = startCore();
		QFile file(mDir.path() + "/tone.wav");
		QVERIFY(file.open(QIODevice::WriteOnly));
		// Four bytes are no complete sound file. They are enough, as the check is whether the file
		// can be read and not what it holds.
		file.write("RIFF");
		file.close();
		auto warnings = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(warnings);
		QCOMPARE(core->playLocal(file.fileName().toStdString()), 0);
		QCOMPARE(core->playLocal((mDir.path() + "/missing.wav").toStdString()), -1);
		LoggingService::get()->removeListener(warnings);
		// The missing file must not be listed: only a call that returned 0 counts as played.
		QCOMPARE(sim::playedFiles(core), std::vector<std::string>{file.fileName().toStdString()});
		QCOMPARE(warnings->count("missing.wav"), size_t(1));
	}

	// The URI parameters, here gr and transport, are dropped, while the port and the display name
	// stay.
	void cleanAddressNamesTheUserOnly() {
		auto address = Address::parse("\"Bob\" <sip:bob@x.org:5070;gr=urn:uuid:1;transport=tcp>");
		QVERIFY(address);
		address->clean();
		QCOMPARE(address->asStringUriOnly(), std::string("sip:bob@x.org:5070"));
		QCOMPARE(address->getDisplayName(), std::string("Bob"));
	}
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class.
KV_TEST_WITHOUT_APP(ChatTest)
#include "tst_Chat.moc"
