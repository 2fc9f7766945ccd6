// A long stored conversation read page by page: what a start reads, pages that meet while messages arrive, the
// order across restarts, one object per message, unread and ephemeral messages not read yet, search and deletion
// beyond what was read. Each case checks the paged answers against the whole history read at once.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sqlite3.h>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using namespace std::chrono_literals;

namespace {

// What tells an event apart from every other: its message's id, a notice's kind, subject and time, a call's start.
std::string signature(const std::shared_ptr<EventLog> &event) {
	if (auto message = event->getChatMessage()) return "message " + message->getMessageId();
	if (auto log = event->getCallLog()) return "call " + log->getCallId();
	return "notice " + std::to_string(int(event->getType())) + " " + event->getSubject() + " " +
	       std::to_string(event->getCreationTime());
}

template <typename List>
std::vector<std::string> signatures(const List &events) {
	std::vector<std::string> out;
	for (const auto &event : events)
		out.push_back(signature(event));
	return out;
}

std::shared_ptr<ChatRoom> onlyRoom(const std::shared_ptr<Core> &core) {
	const auto rooms = core->getChatRooms();
	return rooms.size() == 1 ? rooms.front() : nullptr;
}

// Changes a stored message's text behind the core's back, through a connection of the test's own.
bool rewriteStoredText(const QString &db, const std::string &id, const std::string &text) {
	sqlite3 *handle = nullptr;
	if (sqlite3_open(db.toLocal8Bit().constData(), &handle) != SQLITE_OK) return false;
	sqlite3_busy_timeout(handle, 2000);
	sqlite3_stmt *statement = nullptr;
	bool ok = sqlite3_prepare_v2(handle, "UPDATE chat_content SET text = ? WHERE message = ? AND type = 'text'", -1,
	                             &statement, nullptr) == SQLITE_OK;
	ok = ok && sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
	     sqlite3_bind_text(statement, 2, id.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
	     sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(handle) == 1;
	sqlite3_finalize(statement);
	sqlite3_close(handle);
	return ok;
}

} // namespace

class ChatHistoryPagesTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	QString mData;
	int mCase = 0;

	std::shared_ptr<Core> startCore() {
		auto core = kvtest::startChatCore(mData, mDir.path() + "/rc");
		core->iterate();
		return core;
	}

	static std::shared_ptr<ChatRoom> roomWith(const std::shared_ptr<Core> &core, long lifetime = 0) {
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		params->getChatParams()->setEphemeralLifetime(lifetime);
		auto room = core->createChatRoom(params, {Address::parse("sip:bob@x.org")});
		core->iterate();
		return room;
	}

	static void run(const std::shared_ptr<Core> &core, std::chrono::milliseconds time) {
		for (auto done = 0ms; done < time; done += 1s) {
			sim::Clock::advance(1s);
			core->iterate();
		}
		core->iterate();
	}

	// A stored room holding the conversation, the core stopped; the whole history's signatures as it was written.
	std::vector<std::string> writeConversation(const sim::PastConversation &conversation, long lifetime = 0) {
		auto core = startCore();
		auto room = roomWith(core, lifetime);
		sim::writePastConversation(room, conversation);
		auto all = signatures(room->getHistoryEvents());
		core->stop();
		return all;
	}

private slots:
	void init() {
		// Each case has a data folder of its own: a database of its own.
		mData = mDir.path() + "/data" + QString::number(++mCase);
		sim::Clock::setManual(false);
	}
	void cleanup() {
		sim::Clock::setManual(false);
	}

	// A start reads what the list of conversations shows (the newest message, the unread count, the sizes), not
	// the older messages: one changed in the database after the start reads changed, the newest one does not.
	void aStartReadsOnlyTheNewestMessage() {
		sim::PastConversation conversation;
		conversation.messages = 300;
		conversation.unread = 4;
		conversation.noticeEvery = 70;
		const auto all = writeConversation(conversation);
		auto core = startCore();
		auto room = onlyRoom(core);
		QVERIFY(room);
		const std::string oldest = all.front().substr(8), newest = all.back().substr(8);
		QVERIFY(rewriteStoredText(mData + "/kestrova.db", oldest, "changed after the start"));
		QVERIFY(rewriteStoredText(mData + "/kestrova.db", newest, "changed after the start"));

		QCOMPARE(room->getLastMessageInHistory()->getUtf8Text(), std::string("message 299"));
		QCOMPARE(room->getUnreadMessagesCount(), 4);
		QCOMPARE(room->getHistorySize(), 300);
		QCOMPARE(room->getHistoryEventsSize(), int(all.size()));
		QCOMPARE(signatures(room->getHistoryRangeEvents(0, 10)), std::vector<std::string>(all.end() - 10, all.end()));
		const auto events = room->getHistoryEvents();
		QCOMPARE(signatures(events), all);
		QCOMPARE(events.front()->getChatMessage()->getUtf8Text(), std::string("changed after the start"));
		QCOMPARE(events.back()->getChatMessage()->getUtf8Text(), std::string("message 299"));
	}

	// Pages counted from the newest, asked for as the history view does (its size, then the next range), meet
	// without a gap or a duplicate, notices and calls among them, while messages arrive between two pages; the
	// next start reads the same history in the same order.
	void pagesMeetWhileMessagesArrive_data() {
		QTest::addColumn<int>("messages");
		QTest::addColumn<int>("noticeEvery");
		QTest::addColumn<int>("callEvery");
		QTest::addColumn<int>("page");
		QTest::addColumn<int>("arrivals");
		QTest::newRow("messages only") << 250 << 0 << 0 << 20 << 0;
		QTest::newRow("notices and calls") << 250 << 7 << 11 << 20 << 0;
		QTest::newRow("arrivals between pages") << 250 << 7 << 11 << 30 << 3;
		QTest::newRow("one event a page") << 40 << 3 << 5 << 1 << 1;
		QTest::newRow("one event a page, a long history") << 250 << 3 << 7 << 1 << 0;
		QTest::newRow("one event a page, notices every 7th") << 250 << 7 << 3 << 1 << 0;
		QTest::newRow("a page over the history") << 30 << 4 << 6 << 100 << 2;
		QTest::newRow("an empty history") << 0 << 0 << 0 << 20 << 2;
	}
	void pagesMeetWhileMessagesArrive() {
		QFETCH(int, messages);
		QFETCH(int, noticeEvery);
		QFETCH(int, callEvery);
		QFETCH(int, page);
		QFETCH(int, arrivals);
		sim::PastConversation conversation;
		conversation.messages = messages;
		conversation.noticeEvery = noticeEvery;
		conversation.callEvery = callEvery;
		// In the past: the messages arriving now stand after them.
		conversation.start = std::time(nullptr) - 3600 * 24 * 400;
		auto all = writeConversation(conversation);
		if (messages == 0) all.clear(); // the room alone, nothing stored
		std::vector<std::string> arrived;
		{
			auto core = startCore();
			auto room = onlyRoom(core);
			if (!room) room = roomWith(core);
			QCOMPARE(room->getHistoryEventsSize(), int(all.size()));
			std::vector<std::string> read; // oldest first
			int from = 0;
			for (int turn = 0;; ++turn) {
				const int end = std::min(room->getHistoryEventsSize(), from + page);
				if (from >= end) break;
				auto events = signatures(room->getHistoryRangeEvents(from, end));
				QCOMPARE(int(events.size()), end - from);
				read.insert(read.begin(), events.begin(), events.end());
				from = end;
				// New messages count from the newest too: the next page starts as many further.
				for (int i = 0; turn < 3 && i < arrivals; ++i) {
					auto message =
					    sim::receiveChatMessage(room, "new " + std::to_string(turn) + "." + std::to_string(i));
					arrived.push_back("message " + message->getMessageId());
					++from;
				}
			}
			auto expected = all;
			QCOMPARE(read, expected);
			expected.insert(expected.end(), arrived.begin(), arrived.end());
			QCOMPARE(signatures(room->getHistoryEvents()), expected);
			core->stop();
		}
		auto core = startCore();
		auto expected = all;
		expected.insert(expected.end(), arrived.begin(), arrived.end());
		auto room = onlyRoom(core);
		QVERIFY(room);
		QCOMPARE(room->getHistoryEventsSize(), int(expected.size()));
		QCOMPARE(signatures(room->getHistoryEvents()), expected);
	}

	// A history that is all in memory (written in this run) answers its pages from its newest messages alone, as
	// the whole history places them: notices and calls among them, also a past written after newer messages.
	void pagesOfAHistoryInMemory_data() {
		QTest::addColumn<int>("live"); // messages received first, now
		QTest::addColumn<int>("pageSize");
		QTest::newRow("a past conversation alone") << 0 << 20;
		QTest::newRow("a past written after newer messages") << 30 << 20;
		QTest::newRow("one event a page") << 5 << 1;
	}
	void pagesOfAHistoryInMemory() {
		QFETCH(int, live);
		QFETCH(int, pageSize);
		auto core = startCore();
		auto room = roomWith(core);
		for (int i = 0; i < live; ++i)
			sim::receiveChatMessage(room, "live " + std::to_string(i));
		sim::PastConversation conversation;
		conversation.messages = 400;
		conversation.noticeEvery = 9;
		conversation.callEvery = 13;
		sim::writePastConversation(room, conversation);
		const auto all = signatures(room->getHistoryEvents());
		QCOMPARE(room->getHistoryEventsSize(), int(all.size()));
		for (int from = 0; from < int(all.size()); from += pageSize) {
			const int end = std::min(int(all.size()), from + pageSize);
			QCOMPARE(signatures(room->getHistoryRangeEvents(from, end)),
			         std::vector<std::string>(all.end() - end, all.end() - from));
		}
		const auto last = room->getHistory(25, unsigned(ChatRoom::HistoryFilter::Info));
		std::vector<std::string> notices;
		for (const auto &event : room->getHistoryEvents())
			if (event->getType() == EventLog::Type::ConferenceSubjectChanged) notices.push_back(signature(event));
		QCOMPARE(signatures(last), std::vector<std::string>(notices.end() - 25, notices.end()));
	}

	// A message is one object while it is held, however it is reached: a page, another page over it, the events
	// near it, a search, a reply to it, the room's messages.
	void aMessageIsOneObjectWhileHeld() {
		sim::PastConversation conversation;
		conversation.messages = 200;
		conversation.text = [](int i) {
			return i == 20 ? std::string("the answered one") : "message " + std::to_string(i);
		};
		writeConversation(conversation);
		auto core = startCore();
		auto room = onlyRoom(core);
		QVERIFY(room);
		// Counted from the newest, the page [175, 185) holds message 20.
		auto page = room->getHistoryRangeEvents(175, 185);
		std::shared_ptr<EventLog> event;
		for (const auto &e : page)
			if (e->getChatMessage() && e->getChatMessage()->getUtf8Text() == "the answered one") event = e;
		QVERIFY(event);
		const auto message = event->getChatMessage();
		for (const auto &e : room->getHistoryRangeEvents(170, 190))
			if (e->getChatMessage() && e->getChatMessage()->getMessageId() == message->getMessageId()) {
				QCOMPARE(e, event);
				QCOMPARE(e->getChatMessage(), message);
			}
		const auto near = room->getHistoryRangeNear(5, 5, event, 0);
		QCOMPARE(int(near.size()), 11);
		QVERIFY(std::find(near.begin(), near.end(), event) != near.end());
		QCOMPARE(room->searchChatMessageByText("ANSWERED", nullptr, SearchDirection::Up), event);
		auto reply = room->createReplyMessage(message);
		reply->addUtf8TextContent("an answer");
		reply->send();
		core->iterate();
		QCOMPARE(reply->getReplyMessage(), message);
		bool found = false;
		for (const auto &m : room->getHistory())
			if (m->getMessageId() == message->getMessageId()) found = m == message;
		QVERIFY(found);
		core->stop();

		// Across a restart, a reply finds the message it answers among those not read yet.
		auto again = startCore();
		auto last = onlyRoom(again)->getLastMessageInHistory();
		QVERIFY(last && last->isReply());
		QVERIFY(last->getReplyMessage());
		QCOMPARE(last->getReplyMessage()->getUtf8Text(), std::string("the answered one"));
		QCOMPARE(last->getReplyMessage(), last->getReplyMessage());
	}

	// The unread messages not read yet count; the room's read mark reaches them, and their ephemeral countdowns
	// start and end, across a restart too.
	void unreadEphemeralMessagesNotReadYet() {
		sim::Clock::setManual(true);
		std::vector<std::string> ephemeral;
		{
			auto core = startCore();
			auto room = roomWith(core, 60);
			for (int i = 0; i < 3; ++i)
				ephemeral.push_back(sim::receiveChatMessage(room, "ephemeral " + std::to_string(i))->getMessageId());
			room->enableEphemeral(false);
			sim::PastConversation conversation;
			conversation.messages = 150;
			conversation.start = std::time(nullptr) + 60;
			sim::writePastConversation(room, conversation);
			core->iterate();
			core->stop();
		}
		{
			auto core = startCore();
			auto room = onlyRoom(core);
			QVERIFY(room);
			QCOMPARE(room->getUnreadMessagesCount(), 3);
			QCOMPARE(room->getHistorySize(), 153);
			room->markAsRead();
			core->iterate();
			QCOMPARE(room->getUnreadMessagesCount(), 0);
			core->stop();
		}
		auto core = startCore();
		auto room = onlyRoom(core);
		QCOMPARE(room->getUnreadMessagesCount(), 0);
		QCOMPARE(room->getHistorySize(), 153);
		run(core, 62s);
		QCOMPARE(room->getHistorySize(), 150);
		for (const auto &message : room->getHistory())
			QVERIFY(std::find(ephemeral.begin(), ephemeral.end(), message->getMessageId()) == ephemeral.end());
		core->stop();
		QCOMPARE(onlyRoom(startCore())->getHistorySize(), 150);
	}

	// A search finds messages that were not read yet, both ways, letter case aside, and nothing where none holds
	// the text.
	void searchReachesMessagesNotReadYet_data() {
		QTest::addColumn<QString>("text");
		QTest::addColumn<int>("direction");   // SearchDirection
		QTest::addColumn<int>("fromMessage"); // -1: from the history's end
		QTest::addColumn<int>("expected");    // -1: none
		QTest::newRow("up from the newest") << "NEEDLE" << int(SearchDirection::Up) << -1 << 150;
		QTest::newRow("up past a hit") << "needle" << int(SearchDirection::Up) << 150 << 3;
		QTest::newRow("up past the last hit") << "needle" << int(SearchDirection::Up) << 3 << -1;
		QTest::newRow("down from the oldest") << "Needle" << int(SearchDirection::Down) << -1 << 3;
		QTest::newRow("down past a hit") << "needle" << int(SearchDirection::Down) << 3 << 150;
		QTest::newRow("a text none holds") << "thread" << int(SearchDirection::Up) << -1 << -1;
		QTest::newRow("a text across two messages") << "needle message" << int(SearchDirection::Up) << -1 << -1;
	}
	void searchReachesMessagesNotReadYet() {
		QFETCH(QString, text);
		QFETCH(int, direction);
		QFETCH(int, fromMessage);
		QFETCH(int, expected);
		sim::PastConversation conversation;
		conversation.messages = 400;
		conversation.noticeEvery = 25;
		conversation.text = [](int i) {
			return i == 3 || i == 150 ? "a needle in " + std::to_string(i) : "message " + std::to_string(i);
		};
		writeConversation(conversation);
		auto core = startCore();
		auto room = onlyRoom(core);
		QVERIFY(room);
		std::shared_ptr<EventLog> from;
		if (fromMessage >= 0) {
			from = room->searchChatMessageByText("a needle in " + std::to_string(fromMessage), nullptr,
			                                     SearchDirection::Up);
			QVERIFY(from);
		}
		const auto hit = room->searchChatMessageByText(text.toStdString(), from, SearchDirection(direction));
		if (expected < 0) QVERIFY(!hit);
		else {
			QVERIFY(hit);
			QCOMPARE(hit->getChatMessage()->getUtf8Text(), "a needle in " + std::to_string(expected));
		}
	}

	// Deletions reach what was not read: a message from an older page, then the whole history; the next start
	// agrees.
	void deletionsOfMessagesNotReadAtStart() {
		sim::PastConversation conversation;
		conversation.messages = 120;
		conversation.unread = 2;
		auto all = writeConversation(conversation);
		{
			auto core = startCore();
			auto room = onlyRoom(core);
			auto old = room->getHistoryRangeEvents(100, 101);
			QCOMPARE(old.size(), size_t(1));
			const auto message = old.front()->getChatMessage();
			QVERIFY(room->deleteMessage(message));
			all.erase(std::find(all.begin(), all.end(), "message " + message->getMessageId()));
			QCOMPARE(room->getHistorySize(), 119);
			QCOMPARE(signatures(room->getHistoryEvents()), all);
			core->stop();
		}
		{
			auto core = startCore();
			auto room = onlyRoom(core);
			QCOMPARE(signatures(room->getHistoryEvents()), all);
			core->stop();
		}
		{
			auto core = startCore();
			auto room = onlyRoom(core);
			QVERIFY(room->deleteHistory());
			QCOMPARE(room->getHistorySize(), 0);
			QCOMPARE(room->getHistoryEventsSize(), 0);
			QCOMPARE(room->getUnreadMessagesCount(), 0);
			QVERIFY(!room->getLastMessageInHistory());
			core->stop();
		}
		auto core = startCore();
		auto room = onlyRoom(core);
		QVERIFY(room);
		QCOMPARE(room->getHistorySize(), 0);
		QVERIFY(room->getHistoryRangeEvents(0, 20).empty());
		QVERIFY(!room->getLastMessageInHistory());
	}
};

KV_TEST_WITHOUT_APP(ChatHistoryPagesTest)
#include "tst_ChatHistoryPages.moc"
