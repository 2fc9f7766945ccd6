// A chat room of the SDK layer on its own: its listener's callbacks, its settings, participants and notices kept
// across a restart, its deletion (refused while the database keeps it), and the demo echo that writes before it
// answers, as ephemeral as the room is.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "DemoTimeScale.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using namespace std::chrono_literals;

namespace {

// A null address becomes "-", so an event that carries none still gives a line to compare instead
// of a null dereference.
std::string user(const std::shared_ptr<const Address> &address) {
	return address ? address->getUsername() : "-";
}

// Turns each overridden callback into one line of text, so a single comparison checks both the
// order and the content of what the listener was told. Enum values are written as integers, so the
// expected lists depend on their numeric values. A callback not overridden here leaves no trace.
struct RoomRecorder : ChatRoomListener {
	std::vector<std::string> events;
	void onIsComposingReceived(const RoomP &, const std::shared_ptr<const Address> &from, bool composing) override {
		events.push_back("composing " + user(from) + (composing ? " on" : " off"));
	}
	void onMessageReceived(const RoomP &, const MessageP &message) override {
		events.push_back("received " + message->getUtf8Text());
	}
	// One incoming message reaches the recorder through two callbacks: the echo case expects
	// "received hello" and then "event of hello".
	void onChatMessageReceived(const RoomP &, const EventP &event) override {
		events.push_back("event of " + event->getChatMessage()->getUtf8Text());
	}
	void onChatMessageSending(const RoomP &, const EventP &event) override {
		events.push_back("sending " + event->getChatMessage()->getUtf8Text());
	}
	void onChatMessageSent(const RoomP &, const EventP &event) override {
		events.push_back("sent " + event->getChatMessage()->getUtf8Text());
	}
	void onParticipantAdded(const RoomP &, const EventP &event) override {
		events.push_back("added " + user(event->getParticipantAddress()));
	}
	void onParticipantRemoved(const RoomP &, const EventP &event) override {
		events.push_back("removed " + user(event->getParticipantAddress()));
	}
	void onParticipantAdminStatusChanged(const RoomP &, const EventP &event) override {
		events.push_back("admin " + user(event->getParticipantAddress()) + " " + std::to_string(int(event->getType())));
	}
	void onStateChanged(const RoomP &, ChatRoom::State state) override {
		events.push_back("state " + std::to_string(int(state)));
	}
	void onSecurityEvent(const RoomP &, const EventP &event) override {
		events.push_back("security " + std::to_string(int(event->getSecurityEventType())) + " " +
		                 user(event->getSecurityEventFaultyDeviceAddress()));
	}
	void onSubjectChanged(const RoomP &, const EventP &event) override {
		events.push_back("subject " + event->getSubject());
	}
	void onConferenceJoined(const RoomP &, const EventP &) override {
		events.push_back("joined");
	}
	void onConferenceLeft(const RoomP &, const EventP &) override {
		events.push_back("left");
	}
	void onEphemeralEvent(const RoomP &, const EventP &event) override {
		events.push_back("ephemeral " + std::to_string(int(event->getType())) + " " +
		                 std::to_string(event->getEphemeralMessageLifetime()));
	}
	void onChatRoomRead(const RoomP &) override {
		events.push_back("read");
	}
	// Hands the lines over and leaves the list empty, so a check sees just what came since the
	// previous take.
	std::vector<std::string> take() {
		return std::exchange(events, {});
	}
};

// Kept apart from RoomRecorder, which does not record countdowns. With them there, the ephemeral
// row of the echo case would get lines after markAsRead that the other row does not.
struct CountdownRecorder : ChatRoomListener {
	std::vector<std::string> events;
	void onEphemeralMessageTimerStarted(const RoomP &, const EventP &event) override {
		events.push_back("countdown " + event->getChatMessage()->getUtf8Text());
	}
	void onEphemeralMessageDeleted(const RoomP &, const EventP &event) override {
		auto message = event->getChatMessage();
		// The event may come without its message; "(gone)" then makes the comparison fail readably
		// instead of crashing the run.
		events.push_back("expired " + (message ? message->getUtf8Text() : std::string("(gone)")));
	}
	void onChatRoomRead(const RoomP &) override {
		events.push_back("read");
	}
	std::vector<std::string> take() {
		return std::exchange(events, {});
	}
};

// A message is shown by its text and any other event by the number of its type, so {"6", "m2"} is
// a notice followed by a message. Texts used with this helper should not look like numbers. The
// entries must not be null, as each one is dereferenced.
std::vector<std::string> kinds(const std::list<std::shared_ptr<EventLog>> &events) {
	std::vector<std::string> out;
	for (const auto &event : events)
		out.push_back(event->getChatMessage() ? event->getChatMessage()->getUtf8Text()
		                                      : std::to_string(int(event->getType())));
	return out;
}

} // namespace

class ChatRoomTest : public QObject {
	Q_OBJECT
	// The demo echo's own times are what these cases check.
	kvtest::DemoTimeScale mOwnTimes{100};
	// Lives as long as the test object, across its cases. The rc path lies beside the data folder,
	// so init, which clears the data folder alone, leaves it as it is.
	QTemporaryDir mDir;
	QString mData;

	// Starting again on the same two paths is what the cases mean by a restart; the previous core
	// is stopped first. The iterate delivers what the start itself left waiting, before a case
	// adds its listener.
	std::shared_ptr<Core> startCore() {
		auto core = kvtest::startChatCore(mData, mDir.path() + "/rc");
		core->iterate();
		return core;
	}

	static std::shared_ptr<ChatRoom> group(const std::shared_ptr<Core> &core, const std::vector<std::string> &users) {
		std::list<std::string> addresses;
		for (const auto &name : users)
			addresses.push_back("sip:" + name + "@x.org");
		return kvtest::createGroupChatRoom(core, addresses);
	}

	// Moves the manual clock in steps of 20 ms with an iterate after each, so timers due at
	// different moments fire in turn and not together after one jump. 1000 ms takes 50 steps; a
	// time that is no multiple of 20 is rounded up, 30 ms to 40.
	static void run(const std::shared_ptr<Core> &core, std::chrono::milliseconds time) {
		for (auto done = 0ms; done < time; done += 20ms) {
			sim::Clock::advance(20ms);
			core->iterate();
		}
		// Callbacks come from the iterate after their cause, so one more delivers what the last
		// step left waiting.
		core->iterate();
	}

private slots:
	// Qt Test calls this before each case and each data row, so every one begins with an empty
	// data folder and a clock that moves only when told to.
	void init() {
		mData = mDir.path() + "/data";
		QDir(mData).removeRecursively();
		sim::Clock::setManual(true);
	}
	// Also called when a case fails and returns early, so the manual clock does not stay on for
	// what runs later in the process.
	void cleanup() {
		sim::Clock::setManual(false);
	}

	// What the user and the service do in a group reaches its listeners from the next iterate, joins its history as
	// notices, and stays there, with the room's settings, across a restart.
	void groupLifeIsKept() {
		auto recorder = std::make_shared<RoomRecorder>();
		std::string id;
		std::vector<std::string> history;
		{
			auto core = startCore();
			auto room = group(core, {"ann", "ben"});
			// The listener is added after the room was made and still hears of its creation,
			// because those callbacks wait for the next iterate.
			room->addListener(recorder);
			core->iterate();
			QCOMPARE(recorder->take(), (std::vector<std::string>{"state 2", "state 3", "joined"}));
			QVERIFY(room->hasCapability(int(ChatRoom::Capabilities::Conference)));
			QVERIFY(!room->hasCapability(int(ChatRoom::Capabilities::OneToOne)));
			QVERIFY(!room->hasCapability(int(ChatRoom::Capabilities::Encrypted)));
			// The exact comparison also rules out any capability bit the three checks above do not
			// name.
			QCOMPARE(room->getCapabilities(), int(ChatRoom::Capabilities::Conference));

			room->setMuted(true);
			// The lifetime and the switch together give one line, "ephemeral 15 60": the notice of
			// the switch carries the lifetime set before it.
			room->setEphemeralLifetime(60);
			room->enableEphemeral(true);
			QVERIFY(room->addParticipant(Address::parse("\"Cat\" <sip:cat@x.org>")));
			sim::refuseChatRoomParticipant(room, "sip:dan@x.org");
			// Adding several is not all or nothing: dan is refused, which makes the result false,
			// yet eve joins and is reported.
			QVERIFY(!room->addParticipants({Address::parse("sip:dan@x.org"), Address::parse("sip:eve@x.org")}));
			// The first participant is ann, as in the creation list. Once she is gone ben is
			// first, so the next line makes him the admin; ben, cat and eve are the three found
			// after the restart.
			room->removeParticipant(room->getParticipants().front());
			room->setParticipantAdminStatus(room->getParticipants().front(), true);
			room->setSubject("Ideas");
			// Setting the subject it already has does nothing: the lists below hold one "subject
			// Ideas", and the history has two entries of type 12, for Ideas and Plans.
			room->setSubject("Ideas");
			sim::changeChatRoomSubject(room, "Plans");
			sim::receiveSecurityEvent(room, EventLog::SecurityEventType::ManInTheMiddleDetected, "sip:ben@x.org");
			sim::receiveComposing(room, "sip:ben@x.org", true);
			QVERIFY(recorder->take().empty()); // nothing before the next iterate
			core->iterate();
			QCOMPARE(recorder->take(), (std::vector<std::string>{
			                               "ephemeral 15 60", "added cat", "added eve", "removed ann", "admin ben 8",
			                               "subject Ideas", "subject Plans", "security 4 ben", "composing ben on"}));
			room->leave();
			// The room is read-only as soon as leave returns, although its listeners hear of the
			// leaving from the next iterate.
			QVERIFY(room->isReadOnly());
			QVERIFY(!room->addParticipant(Address::parse("sip:fay@x.org")));
			core->iterate();
			QCOMPARE(recorder->take(), (std::vector<std::string>{"state 5", "left", "state 6"}));
			// The same objects each time.
			QCOMPARE(room->getHistoryEvents(), room->getHistoryEvents());
			history = kinds(room->getHistoryEvents());
			// Between the 1 of the creation and the 2 of the leaving: 15 for the ephemeral switch,
			// 6 for cat and for eve, 7 for ann, 8 for ben as admin, 12 for both subjects and 13
			// for the security event. Composing is told to listeners but leaves no notice.
			QCOMPARE(history, (std::vector<std::string>{"1", "15", "6", "6", "7", "8", "12", "12", "13", "2"}));
			QCOMPARE(room->getHistoryEventsSize(), int(history.size()));
			id = room->getIdentifier();
			room->removeListener(recorder);
			core->stop();
		}
		auto core = startCore();
		std::shared_ptr<ChatRoom> room;
		// The room object belongs to the stopped core, so the identifier is what finds its
		// successor. The pointer stays null if there is none, which is checked before it is used.
		for (const auto &r : core->getChatRooms())
			if (r->getIdentifier() == id) room = r;
		QVERIFY(room);
		QVERIFY(room->getMuted());
		QVERIFY(room->ephemeralEnabled());
		QCOMPARE(room->getEphemeralLifetime(), 60L);
		QCOMPARE(room->getSubject(), std::string("Plans"));
		QCOMPARE(room->getState(), ChatRoom::State::Terminated);
		QCOMPARE(room->getParticipants().size(), size_t(3));
		QVERIFY(room->getParticipants().front()->isAdmin());
		QCOMPARE(kinds(room->getHistoryEvents()), history);
		QVERIFY(room->getLastUpdateTime() >= room->getHistoryEvents().back()->getCreationTime());
		core->stop();
	}

	// Ranges count from the newest and come oldest first; a mask keeps messages (2) or messages and notices (18).
	void historyRangesAndFilters() {
		auto core = startCore();
		// There is no iterate after the creation, and the lists below have no creation notice: the
		// history is m1, 6, m2, m3, oldest first.
		auto room = group(core, {"ann"});
		sim::createChatMessage(room, "m1", false);
		sim::joinChatRoom(room, "sip:ben@x.org");
		sim::createChatMessage(room, "m2", true);
		sim::createChatMessage(room, "m3", false);
		// Positions count back from m3 at 0, and the end is left out: 0 to 2 is m3 and m2, 1 to 3
		// is m2 and the notice. An end past the oldest event is cut, so 3 to 10 gives m1 alone.
		QCOMPARE(kinds(room->getHistoryRangeEvents(0, 2)), (std::vector<std::string>{"m2", "m3"}));
		QCOMPARE(kinds(room->getHistoryRangeEvents(1, 3)), (std::vector<std::string>{"6", "m2"}));
		QCOMPARE(kinds(room->getHistoryRangeEvents(3, 10)), (std::vector<std::string>{"m1"}));
		// The first argument is how many of the newest to return, with 0 for no limit.
		QCOMPARE(kinds(room->getHistory(0, 2)), (std::vector<std::string>{"m1", "m2", "m3"}));
		QCOMPARE(kinds(room->getHistory(2, 18)), (std::vector<std::string>{"m2", "m3"}));
		const auto all = room->getHistoryEvents();
		const auto first = all.front(), last = all.back();
		// Both bounds are left out of the result; a null end, as in the next check, leaves the
		// range open up to the newest event.
		QCOMPARE(kinds(room->getHistoryRangeBetween(first, last, 2)), (std::vector<std::string>{"m2"}));
		QCOMPARE(kinds(room->getHistoryRangeBetween(first, nullptr, 18)), (std::vector<std::string>{"6", "m2", "m3"}));
		// The mask is applied before counting. The event just before m2 is the notice, but with
		// messages only the one event before it is m1.
		QCOMPARE(kinds(room->getHistoryRangeNear(1, 1, *std::next(all.begin(), 2), 2)),
		         (std::vector<std::string>{"m1", "m2", "m3"}));
		QCOMPARE(kinds(room->getHistoryRangeNear(5, 0, last, 18)), (std::vector<std::string>{"m1", "6", "m2", "m3"}));
		QVERIFY(room->getHistoryRangeNear(1, 1, nullptr, 0).empty());
		// Search both ways, letter case aside; from an event, that event left out.
		QCOMPARE(kinds({room->searchChatMessageByText("M", nullptr, SearchDirection::Up)}),
		         std::vector<std::string>{"m3"});
		QCOMPARE(kinds({room->searchChatMessageByText("m", nullptr, SearchDirection::Down)}),
		         std::vector<std::string>{"m1"});
		QCOMPARE(kinds({room->searchChatMessageByText("m", last, SearchDirection::Up)}),
		         std::vector<std::string>{"m2"});
		// Nothing is newer than the last event, so the result is null; it is tested directly
		// because kinds would dereference it.
		QVERIFY(!room->searchChatMessageByText("m", last, SearchDirection::Down));
		QVERIFY(!room->searchChatMessageByText("zz", nullptr, SearchDirection::Up));
		QCOMPARE(room->getLastMessageInHistory()->getUtf8Text(), std::string("m3"));
		core->stop();
	}

	// Calls with the peer of a one-to-one room stand in its history by their start, the same event each time.
	void callsWithThePeer() {
		auto core = startCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		auto room = core->createChatRoom(params, {Address::parse("sip:ann@x.org")});
		sim::createChatMessage(room, "before", false);
		const time_t now = std::time(nullptr);
		for (const char *remote : {"sip:ann@x.org", "sip:ben@x.org"}) {
			sim::CallLogSpec spec;
			spec.remote = remote;
			// The history is sorted by start time in whole seconds; five seconds ahead puts the
			// call clearly after the message. The call with ben has the same times and must not
			// appear.
			spec.startDate = now + 5;
			spec.duration = 10;
			sim::addCallLog(core, spec);
		}
		const auto events = room->getHistoryEvents();
		QCOMPARE(kinds(events), (std::vector<std::string>{"before", "4"}));
		QCOMPARE(events.back()->getCallLog()->getRemoteAddress()->getUsername(), std::string("ann"));
		// Comparing lists of shared pointers compares the objects' addresses, so this fails if a
		// second reading builds new events for the same call.
		QCOMPARE(room->getHistoryEvents(), events);
		QCOMPARE(kinds(room->getHistory(0, 1)), std::vector<std::string>{"4"});
		QCOMPARE(kinds(room->getHistory(0, 2)), std::vector<std::string>{"before"});
		const std::string id = room->getIdentifier();
		core->stop();
		// Started again, the call is read from the database (its peer's rows), and is still one event.
		core = startCore();
		// Without the reset, a failed search would leave the room of the stopped core here and the
		// check below would pass.
		room.reset();
		for (const auto &r : core->getChatRooms())
			if (r->getIdentifier() == id) room = r;
		QVERIFY(room);
		const auto again = room->getHistoryEvents();
		QCOMPARE(kinds(again), (std::vector<std::string>{"before", "4"}));
		QCOMPARE(again.back()->getCallLog()->getRemoteAddress()->getUsername(), std::string("ann"));
		QCOMPARE(room->getHistoryEvents(), again);
		core->stop();
	}

	// Pictures and videos are media, other files documents, in message order; texts are neither.
	void mediaAndDocuments() {
		auto core = startCore();
		auto room = group(core, {"ann"});
		// One message with both kinds of file shows that the sorting is done per content and not
		// per message.
		sim::receiveChatMessage(room, "look",
		                        {{"a.png", "png", "image", "png"}, {"b.pdf", "pdf", "application", "pdf"}});
		sim::receiveChatMessage(room, "", {{"c.mp4", "mp4", "video", "mp4"}});
		auto names = [](const std::list<std::shared_ptr<Content>> &contents) {
			std::vector<std::string> out;
			for (const auto &content : contents)
				out.push_back(content->getName());
			return out;
		};
		QCOMPARE(names(room->getMediaContents()), (std::vector<std::string>{"a.png", "c.mp4"}));
		QCOMPARE(names(room->getDocumentContents()), std::vector<std::string>{"b.pdf"});
		core->stop();
	}

	// A history the database kept is still there at the next start; one it dropped is gone then too.
	void deleteHistoryAcrossRestarts() {
		const auto historyAtStart = [this]() {
			auto core = startCore();
			const auto rooms = core->getChatRooms();
			// Anything but exactly one room gives -1, so a lost room is not taken for a room with
			// an empty history, which gives 0.
			const int size = rooms.size() == 1 ? rooms.front()->getHistorySize() : -1;
			core->stop();
			return size;
		};
		{
			auto core = startCore();
			auto room = group(core, {"ann"});
			core->iterate();
			sim::createChatMessage(room, "one", false);
			sim::createChatMessage(room, "two", true);
			// The fault covers the one call and is lifted before the core stops. The refused
			// deletion must leave the history whole in memory, checked here, and on disk, checked
			// by the next start.
			sim::setDatabaseFault(core, sim::DatabaseFault::FailingWrites);
			QVERIFY(!room->deleteHistory());
			sim::setDatabaseFault(core, sim::DatabaseFault::None);
			QCOMPARE(room->getHistorySize(), 2);
			core->stop();
		}
		QCOMPARE(historyAtStart(), 2);
		{
			auto core = startCore();
			QCOMPARE(core->getChatRooms().size(), size_t(1));
			QVERIFY(core->getChatRooms().front()->deleteHistory());
			QCOMPARE(core->getChatRooms().front()->getHistorySize(), 0);
			core->stop();
		}
		QCOMPARE(historyAtStart(), 0);
	}

	// A deleted room leaves the core and the database; while the database keeps it, it stays.
	void deleteChatRoom() {
		std::string id;
		auto recorder = std::make_shared<RoomRecorder>();
		{
			auto core = startCore();
			auto room = group(core, {"ann"});
			// Delivers the creation callbacks before the listener is added, so the list below
			// holds nothing but the deletion.
			core->iterate();
			room->addListener(recorder);
			sim::createChatMessage(room, "hello", false);
			id = room->getIdentifier();
			sim::setDatabaseFault(core, sim::DatabaseFault::FailingWrites);
			// The refused attempt must change neither the room's state nor the core's list. It is
			// not reported either: the one line taken later is "state 8".
			QVERIFY(!core->deleteChatRoom(room));
			sim::setDatabaseFault(core, sim::DatabaseFault::None);
			QCOMPARE(core->getChatRooms().size(), size_t(1));
			QCOMPARE(room->getState(), ChatRoom::State::Created);
			QVERIFY(core->deleteChatRoom(room));
			QVERIFY(core->getChatRooms().empty());
			QCOMPARE(room->getState(), ChatRoom::State::Deleted);
			// The room has already left the core, but the shared pointer keeps it alive and its
			// listener still hears of the deletion.
			core->iterate();
			QCOMPARE(recorder->take(), std::vector<std::string>{"state 8"});
			room->removeListener(recorder);
			core->stop();
		}
		auto core = startCore();
		QVERIFY(core->getChatRooms().empty());
		core->stop();
	}

	// The countdown of an ephemeral message, and its end, reach the room's listeners too.
	void ephemeralCountdown() {
		auto core = startCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		params->getChatParams()->setEphemeralLifetime(60);
		auto room = core->createChatRoom(params, {Address::parse("sip:ann@x.org")});
		sim::receiveChatMessage(room, "brief");
		core->iterate();
		auto recorder = std::make_shared<CountdownRecorder>();
		room->addListener(recorder);
		// The countdown starts when the message is read, not when it arrives.
		room->markAsRead();
		core->iterate();
		QCOMPARE(recorder->take(), (std::vector<std::string>{"countdown brief", "read"}));
		run(core, 58s); // a second of slack: the lifetime counts whole seconds of the wall clock
		QVERIFY(recorder->take().empty());
		// 58 s and 3 s make 61 s since the reading, past the lifetime of 60 s.
		run(core, 3s);
		// The event still carries its message although the history no longer has it.
		QCOMPARE(recorder->take(), std::vector<std::string>{"expired brief"});
		QVERIFY(room->getHistoryEvents().empty());
		room->removeListener(recorder);
		core->stop();
	}

	// The demo echo reads, writes, then answers; its answer is as ephemeral as the room is now.
	void echoComposesAndFollowsEphemeral_data() {
		QTest::addColumn<bool>("ephemeral");
		QTest::newRow("ephemeral") << true;
		QTest::newRow("not ephemeral") << false;
	}
	void echoComposesAndFollowsEphemeral() {
		QFETCH(bool, ephemeral);
		auto core = startCore();
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		params->getChatParams()->setEphemeralLifetime(3600);
		auto room = core->createChatRoom(params, {Address::parse("sip:echo@sip.kestrova.example")});
		core->iterate();
		// The room was created with a lifetime, so the false row tests switching it off: the
		// answer must follow the room's present setting and not the one it was made with.
		room->enableEphemeral(ephemeral);
		// Delivers the notice of the switch before the recorder is added, so both rows expect the
		// same lines.
		core->iterate();
		auto recorder = std::make_shared<RoomRecorder>();
		room->addListener(recorder);
		auto message = room->createMessageFromUtf8("hello");
		message->send();
		core->iterate();
		QCOMPARE(recorder->take(), (std::vector<std::string>{"sending hello", "sent hello"}));
		// The echo's timeline after the message is sent: writing has begun by 1 s, nothing more
		// comes by 1.5 s, and by 2 s it has stopped writing and answered.
		run(core, 1000ms);
		QCOMPARE(recorder->take(), std::vector<std::string>{"composing echo on"});
		run(core, 500ms);
		QVERIFY(recorder->take().empty()); // it writes for a second
		run(core, 500ms);
		QCOMPARE(recorder->take(),
		         (std::vector<std::string>{"composing echo off", "received hello", "event of hello"}));
		auto answer = room->getLastMessageInHistory();
		QVERIFY(!answer->isOutgoing());
		QCOMPARE(answer->isEphemeral(), ephemeral);
		// The L suffixes keep both sides of the same type, which QCOMPARE needs. An answer that is
		// not ephemeral has lifetime 0, not the 3600 the room was created with.
		QCOMPARE(answer->getEphemeralLifetime(), ephemeral ? 3600L : 0L);
		room->markAsRead();
		core->iterate();
		QCOMPARE(recorder->take(), std::vector<std::string>{"read"});
		room->removeListener(recorder);
		core->stop();
	}
};

KV_TEST_WITHOUT_APP(ChatRoomTest)
#include "tst_ChatRoom.moc"
