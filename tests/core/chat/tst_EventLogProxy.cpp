// The message view's model of a conversation's history: its list's rows as they stand, the paging values the view
// keeps, the page size handed to the list, the search and first unread message mapped to rows, and handles on rows.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/HistoryFixture.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "core/chat/message/EventLogProxy.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

namespace sim = kestrova::sim;

namespace {

// Shows the conversation with the view's page size and waits for the reload's end.
bool show(EventLogProxy &proxy, const QSharedPointer<ChatCore> &chat, int step = 20) {
	// Connected before the conversation is set, so a reload that ends during setChatGui() is
	// counted too and the wait returns at once.
	QSignalSpy updated(&proxy, &EventLogProxy::modelUpdated);
	proxy.setDisplayItemsStep(step);
	// This handle dies with the function, and the proxy is used long after that. rows() reads a
	// handle back later and finds the same core.
	ChatGui gui(chat);
	proxy.setChatGui(&gui);
	// After ten seconds without a reload this gives false, so callers wrap the call in QVERIFY to
	// stop there.
	return QTest::qWaitFor([&updated] { return updated.count() >= 1; }, 10000);
}

} // namespace

// The test functions share one application, and each builds its own proxy. Those that take a
// conversation from nextPeer() get a peer of their own, so no history carries over from one
// function or data row to the next.
class EventLogProxyTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	int mPeers = 0;

	QString nextPeer() {
		return QStringLiteral("sip:proxy%1@x.org").arg(++mPeers);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
	}

	void startingValues() {
		EventLogProxy proxy;
		QCOMPARE(proxy.getInitialDisplayItems(), -1);
		QCOMPARE(proxy.getMaxDisplayItems(), -1);
		QCOMPARE(proxy.getDisplayItemsStep(), 5);
		QCOMPARE(proxy.getFilterText(), QString());
		QCOMPARE(proxy.getCount(), 0);
		QVERIFY(!proxy.getChatGui());
		// Its own step does not reach the list until it changes.
		QCOMPARE(proxy.getList()->getDisplayItemsStep(), 0);
		// With no rows the answer is 0 and not -1, so a 0 does not prove that there is a row to
		// show.
		QCOMPARE(proxy.findFirstUnreadIndex(), 0);
		QVERIFY(!proxy.getEventAtIndex(0));
	}

	void pagingValues() {
		EventLogProxy proxy;
		QStringList order;
		connect(&proxy, &EventLogProxy::initialDisplayItemsChanged, this, [&order]() { order << "initial"; });
		connect(&proxy, &EventLogProxy::maxDisplayItemsChanged, this, [&order]() { order << "max"; });
		// One call moves both values, and the cap is announced before the initial value.
		proxy.setInitialDisplayItems(20);
		QCOMPARE(proxy.getMaxDisplayItems(), 20);
		QCOMPARE(order, (QStringList{"max", "initial"}));
		proxy.setInitialDisplayItems(20);
		QCOMPARE(order.size(), 2);
		// Setting the cap below the initial value pulls that down with it, here from 20 to 10.
		proxy.setMaxDisplayItems(10);
		QCOMPARE(proxy.getInitialDisplayItems(), 10);
		QCOMPARE(proxy.getMaxDisplayItems(), 10);
		// Raised from below the index only.
		proxy.loadUntil(5);
		QCOMPARE(proxy.getMaxDisplayItems(), 10);
		// Row 10 is the first one outside a cap of 10, so the cap becomes the index plus the step:
		// 10 + 5 = 15.
		proxy.loadUntil(10);
		QCOMPARE(proxy.getMaxDisplayItems(), 15);
	}

	// The expected step of 5 in the refused cases is the value a new proxy starts with.
	void step_data() {
		QTest::addColumn<QList<int>>("values");
		QTest::addColumn<int>("step");
		QTest::addColumn<int>("handedToList");
		QTest::newRow("0 refused") << QList<int>{0} << 5 << 0;
		QTest::newRow("negative refused") << QList<int>{-3} << 5 << 0;
		QTest::newRow("20 once") << QList<int>{20, 20} << 20 << 1;
		QTest::newRow("20, then 0") << QList<int>{20, 0} << 20 << 1;
	}
	void step() {
		QFETCH(QList<int>, values);
		QFETCH(int, step);
		QFETCH(int, handedToList);
		EventLogProxy proxy;
		// Watches the list's own signal, because the proxy's getter alone would not show whether
		// the value was passed on.
		QSignalSpy listStep(proxy.getList(), &EventLogList::displayItemsStepChanged);
		for (int value : values)
			proxy.setDisplayItemsStep(value);
		QCOMPARE(proxy.getDisplayItemsStep(), step);
		QCOMPARE(listStep.count(), handedToList);
		// The expected count doubles as a flag, which works because the data uses only 0 and 1: at
		// 0 the list must still hold its starting step of 0.
		QCOMPARE(proxy.getList()->getDisplayItemsStep(), handedToList ? step : 0);
	}

	void rows() {
		// Thirty messages against a step of 20 leave ten for displayMore() at the end.
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(30));
		EventLogProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		kvtest::ModelTester listTester(proxy.getList(), kvtest::ModelTester::Data::FreshObjects);
		QSignalSpy count(&proxy, &EventLogProxy::countChanged);
		QSignalSpy chatChanged(&proxy, &EventLogProxy::chatGuiChanged);
		QVERIFY(show(proxy, chat));
		QCOMPARE(chatChanged.count(), 1);
		QVERIFY(count.count() >= 1);
		QCOMPARE(proxy.getCount(), 20);
		// Each read of a handle is owned by the caller here, hence the unique_ptr around it and
		// around the row handles below.
		std::unique_ptr<ChatGui> gui(proxy.getChatGui());
		QVERIFY(gui && gui->getCore() == chat.get());
		QCOMPARE(proxy.roleNames(), proxy.getList()->roleNames());

		// Each row is the list's row of the same number.
		for (int row : {0, 7, 19}) {
			std::unique_ptr<EventLogGui> event(proxy.getEventAtIndex(row));
			// Compares core pointers: the handle must lead to the very object the list holds, not
			// to an equal one.
			QVERIFY(event && event->getCore() == proxy.getList()->getAt<EventLogCore>(row).get());
			QCOMPARE(proxy.data(proxy.index(row, 0), EventLogList::EventTypeRole).toString(),
			         QStringLiteral("chatMessage"));
			const QString sender = event->getCore()->getChatMessageCore()->getFromAddress();
			// Without this check, two empty strings would satisfy the comparison that follows.
			QVERIFY(!sender.isEmpty());
			QCOMPARE(proxy.getFromAddressAt(row), sender);
		}
		// The nearest rows outside the range on both sides: handles come back null and addresses
		// empty.
		QVERIFY(!proxy.getEventAtIndex(-1));
		QVERIFY(!proxy.getEventAtIndex(proxy.getCount()));
		QCOMPARE(proxy.getFromAddressAt(-1), QString());
		QCOMPARE(proxy.getFromAddressAt(proxy.getCount()), QString());

		// A row's sender against another message's: the same address, and no answer without a message on either
		// side.
		std::unique_ptr<EventLogGui> newest(proxy.getEventAtIndex(0));
		std::unique_ptr<ChatMessageGui> message(newest->getCore()->getChatMessageCore()
		                                            ? new ChatMessageGui(newest->getCore()->getChatMessageCore())
		                                            : nullptr);
		QVERIFY(message);
		// Tallies both outcomes. If all messages had one sender, the loop would pass without ever
		// testing the other answer.
		int same = 0, other = 0;
		for (int row = 0; row < proxy.getCount(); ++row) {
			const QString sender = proxy.getFromAddressAt(row);
			const bool expected = !sender.isEmpty() && sender == message->getCore()->getFromAddress();
			QCOMPARE(proxy.isFromSenderOf(row, message.get()), expected);
			++(expected ? same : other);
		}
		QVERIFY(same > 0 && other > 0);
		QVERIFY(!proxy.isFromSenderOf(0, nullptr));
		QVERIFY(!proxy.isFromSenderOf(-1, message.get()));
		QVERIFY(!proxy.isFromSenderOf(proxy.getCount(), message.get()));

		// The text is what the search looks for: it hides nothing.
		proxy.setFilterText("message 3");
		QCOMPARE(proxy.getCount(), 20);
		// Created after the first write, so it sees only the second one, which repeats the text
		// and must stay silent.
		QSignalSpy filterChanged(&proxy, &EventLogProxy::filterTextChanged);
		proxy.setFilterText("message 3");
		QCOMPARE(filterChanged.count(), 0);

		// Taken just before loading more, so that only signals from this growth satisfy the check
		// below.
		const int counted = count.count();
		proxy.displayMore();
		QTRY_COMPARE(proxy.getCount(), 30);
		QVERIFY(count.count() > counted);
		kvtest::settleBothThreads();
	}

	void newEventByUser() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(2));
		EventLogProxy proxy;
		QVERIFY(show(proxy, chat));
		kvtest::onSdkThread([chat] {
			kvtest::sentMessage(kvtest::roomOf(chat), {kvtest::textContent("mine")});
			return true;
		});
		auto mine = kvtest::newestEventOf(chat);
		QSignalSpy byUser(&proxy, &EventLogProxy::eventInsertedByUser);
		// Emitted by hand and checked without waiting: the proxy has to report the user's event
		// and hold its row before emit returns.
		emit chat->eventsInserted({mine});
		QCOMPARE(byUser.count(), 1);
		// The argument is the row of the new event. Rows run from newest to oldest, so it is 0.
		QCOMPARE(byUser.at(0).at(0).toInt(), 0);
		QCOMPARE(proxy.getCount(), 3);
	}

	void firstUnread() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(40));
		EventLogProxy proxy;
		proxy.setInitialDisplayItems(20);
		QVERIFY(show(proxy, chat));
		proxy.displayMore();
		QTRY_COMPARE(proxy.getCount(), 40);
		QCOMPARE(proxy.findFirstUnreadIndex(), 0);
		// The cap is still 20 with 40 rows present: displayMore() does not raise it, and it does
		// not cut the rows.
		QCOMPARE(proxy.getMaxDisplayItems(), 20);
		proxy.getList()->getAt<EventLogCore>(25)->getChatMessageCore()->setIsRead(false);
		QCOMPARE(proxy.findFirstUnreadIndex(), 25);
		// Looking up the row also makes room for it. Row 25 lies outside the cap of 20, which
		// rises to 45.
		QCOMPARE(proxy.getMaxDisplayItems(), 25 + 20);
	}

	void markAsRead() {
		auto chat = kvtest::onSdkThread([] {
			auto room = kvtest::chatRoomWith("sip:reader@x.org");
			sim::writePastConversation(room, kvtest::messages(2));
			sim::NoticeSpec disabled;
			disabled.type = kestrova::EventLog::Type::ConferenceEphemeralMessageDisabled;
			// Added after the two messages, so the notice is row 0 and the messages are rows 1 and
			// 2.
			sim::addNotice(room, disabled);
			return ChatCore::create(room);
		});
		EventLogProxy proxy;
		QVERIFY(show(proxy, chat));
		QCOMPARE(proxy.getCount(), 3);
		QSignalSpy asked(proxy.getList()->getAt<EventLogCore>(1)->getChatMessageCore().get(),
		                 &ChatMessageCore::lMarkAsRead);
		// Row 0 is the notice, which has no message to mark, and -1 and 3 lie just outside the
		// three rows. None of them may end up marking row 1.
		for (int row : {0, -1, 3})
			proxy.markIndexAsRead(row);
		QCOMPARE(asked.count(), 0);
		proxy.markIndexAsRead(1);
		QCOMPARE(asked.count(), 1);
	}

	void search_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<int>("startIndex");
		QTest::addColumn<int>("found");
		QTest::addColumn<int>("maxDisplayItems");
		// Loaded down to the hit (row 24 of 30 events), and the view's cap raised past it.
		QTest::newRow("hit older than the rows") << "walrus" << 0 << 24 << 24 + 20;
		// The newest of 30 messages, number 29, is row 0, so "message 27" is row 29 - 27 = 2. That
		// is within the cap, which stays at 20.
		QTest::newRow("hit among the rows") << "message 27" << -1 << 2 << 20;
		// A search that fails still answers, with -1, so a caller waiting for the signal is not
		// left hanging.
		QTest::newRow("no hit") << "narwhal" << 0 << -1 << 20;
	}
	// The result comes through indexWithFilterFound, possibly after older events have been loaded,
	// so the test waits for the signal instead of reading a return value.
	void search() {
		QFETCH(QString, filter);
		QFETCH(int, startIndex);
		QFETCH(int, found);
		QFETCH(int, maxDisplayItems);
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(30, [](int i) {
			// Number 5 is row 29 - 5 = 24, beyond the first page of 20.
			return i == 5 ? std::string("a walrus") : "message " + std::to_string(i);
		}));
		EventLogProxy proxy;
		proxy.setInitialDisplayItems(20);
		QVERIFY(show(proxy, chat));
		QSignalSpy answer(&proxy, &EventLogProxy::indexWithFilterFound);
		// Without a text nothing is searched.
		proxy.findIndexCorrespondingToFilter(startIndex);
		// Gives an unwanted answer time to arrive. Checking at once would pass even if a search
		// had been started.
		kvtest::settleBothThreads();
		QCOMPARE(answer.count(), 0);
		proxy.setFilterText(filter);
		proxy.findIndexCorrespondingToFilter(startIndex);
		QTRY_COMPARE(answer.count(), 1);
		QCOMPARE(answer.at(0).at(0).toInt(), found);
		QCOMPARE(proxy.getMaxDisplayItems(), maxDisplayItems);
		// Settles once more to catch a second answer to the same request.
		kvtest::settleBothThreads();
		QCOMPARE(answer.count(), 1);
	}
};

KV_TEST(EventLogProxyTest)
#include "tst_EventLogProxy.moc"
