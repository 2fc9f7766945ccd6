// A conversation's history, newest first: the newest page on a reload, older pages on request, new events at row
// 0, the text search that loads the history down to its hit, the first unread message, and a core owner gone.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/HistoryFixture.hpp"
#include "core/chat/message/EventLogCore.hpp"
#include "core/chat/message/EventLogGui.hpp"
#include "core/chat/message/EventLogList.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

namespace sim = kestrova::sim;
using kvtest::messagesFromTo;
using kvtest::rowTexts;

namespace {

QPair<int, int> insertedRows(const QSignalSpy &spy, int at) {
	return {spy.at(at).at(1).toInt(), spy.at(at).at(2).toInt()};
}

QSharedPointer<EventLogList> newList() {
	return EventLogList::create();
}

} // namespace

class EventLogListTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	int mPeers = 0;

	QString nextPeer() {
		return QStringLiteral("sip:history%1@x.org").arg(++mPeers);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		kvtest::onSdkThread([] { kvtest::useDefaultAccount("sip:me@x.org"); });
	}

	void firstReloadIsEmpty() {
		auto list = newList();
		// The reload of setSelf ran before anyone could listen: a new one shows what it does.
		QSignalSpy updating(list.get(), &ListProxy::isUpdatingChanged);
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		emit list->lUpdate();
		QCOMPARE(updating.count(), 2);
		QCOMPARE(updated.count(), 1);
		QCOMPARE(list->getCount(), 0);
		QVERIFY(!list->getChatCore() && !list->getChatGui());
		QCOMPARE(list->getDisplayItemsStep(), 0);
	}

	void paging() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(50));
		auto list = newList();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QSignalSpy updating(list.get(), &ListProxy::isUpdatingChanged);
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		QSignalSpy chatChanged(list.get(), &EventLogList::chatGuiChanged);
		QVERIFY(kvtest::show(*list, chat, 20));
		QCOMPARE(rowTexts(*list), messagesFromTo(49, 30));
		QCOMPARE(updating.count(), 2);
		QCOMPARE(updated.count(), 1);
		QCOMPARE(chatChanged.count(), 1);

		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		QSignalSpy changed(list.get(), &QAbstractItemModel::dataChanged);
		list->displayMore();
		QTRY_COMPARE(inserted.count(), 1);
		QCOMPARE(insertedRows(inserted, 0), qMakePair(20, 39));
		QCOMPARE(rowTexts(*list), messagesFromTo(49, 10));
		// A page changes no row that was there: the rows before it keep their handles.
		QCOMPARE(changed.count(), 0);

		list->setDisplayItemsStep(5);
		list->displayMore();
		QTRY_COMPARE(inserted.count(), 2);
		QCOMPARE(list->getCount(), 45);
		list->setDisplayItemsStep(20);
		list->displayMore();
		QTRY_COMPARE(inserted.count(), 3);
		QCOMPARE(insertedRows(inserted, 2), qMakePair(45, 49));
		QCOMPARE(rowTexts(*list), messagesFromTo(49, 0));

		// The whole history is shown: a page asks for nothing and tells nothing.
		list->displayMore();
		kvtest::settleBothThreads();
		QCOMPARE(inserted.count(), 3);
		QCOMPARE(changed.count(), 0);
		QCOMPARE(updated.count(), 1);
		QCOMPARE(list->getCount(), 50);
	}

	void pagesDuringReload() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(50));
		auto list = newList();
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		list->setDisplayItemsStep(20);
		list->setChatCore(chat);
		QVERIFY(list->isUpdating());
		list->displayMore();
		list->displayMore();
		QTRY_COMPARE(updated.count(), 1);
		QTRY_COMPARE(inserted.count(), 1);
		kvtest::settleBothThreads();
		QCOMPARE(inserted.count(), 1);
		QCOMPARE(rowTexts(*list), messagesFromTo(49, 10));
		QCOMPARE(updated.count(), 1);
	}

	// A second page asked before the first came back reads the same events: the next one goes on from there.
	void pagesAskedTwice() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(50));
		auto list = newList();
		QVERIFY(kvtest::show(*list, chat, 20));
		list->displayMore();
		list->displayMore();
		QTRY_COMPARE(list->getCount(), 40);
		kvtest::settleBothThreads();
		QCOMPARE(list->getCount(), 40);
		list->displayMore();
		QTRY_COMPARE(list->getCount(), 50);
		QCOMPARE(rowTexts(*list), messagesFromTo(49, 0));
	}

	void pageSize_data() {
		QTest::addColumn<bool>("stepFirst");
		QTest::addColumn<int>("reloads");
		QTest::newRow("page size, then conversation") << true << 1;
		// The page size a view sets right after the conversation is the one its first page is shown with.
		QTest::newRow("conversation, then page size") << false << 2;
	}
	void pageSize() {
		QFETCH(bool, stepFirst);
		QFETCH(int, reloads);
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(30));
		auto list = newList();
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		if (stepFirst) list->setDisplayItemsStep(20);
		list->setChatCore(chat);
		if (!stepFirst) list->setDisplayItemsStep(20);
		QTRY_COMPARE(updated.count(), reloads);
		kvtest::settleBothThreads();
		QCOMPARE(updated.count(), reloads);
		QVERIFY(!list->isUpdating());
		QCOMPARE(rowTexts(*list), messagesFromTo(29, 10));
	}

	// Calls have no row: each page still starts after the last event it went through, so no message is shown
	// twice and none is skipped.
	void pagesOverCalls() {
		auto past = kvtest::messages(30);
		past.callEvery = 2;
		auto chat = kvtest::pastConversation(nextPeer(), past);
		QCOMPARE(kvtest::onSdkThread([chat] { return kvtest::roomOf(chat)->getHistoryEventsSize(); }), 45);
		auto list = newList();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QVERIFY(kvtest::show(*list, chat, 10));
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		for (int page = 1; page <= 4; ++page) {
			list->displayMore();
			QTRY_COMPARE(inserted.count(), page);
		}
		QCOMPARE(rowTexts(*list), messagesFromTo(29, 0));
		list->displayMore();
		kvtest::settleBothThreads();
		QCOMPARE(inserted.count(), 4);
	}

	void stepZeroLoadsNothing() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(10));
		auto list = newList();
		QVERIFY(kvtest::show(*list, chat, 0));
		QCOMPARE(list->getCount(), 0);
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		list->displayMore();
		kvtest::settleBothThreads();
		QCOMPARE(inserted.count(), 0);
		QCOMPARE(list->getCount(), 0);
	}

	void sameAndNullConversation() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(3));
		auto list = newList();
		QVERIFY(kvtest::show(*list, chat, 20));
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		QSignalSpy chatChanged(list.get(), &EventLogList::chatGuiChanged);
		list->setChatCore(chat);
		kvtest::settleBothThreads();
		QCOMPARE(updated.count(), 0);
		QCOMPARE(chatChanged.count(), 0);
		std::unique_ptr<ChatGui> gui(list->getChatGui());
		QVERIFY(gui && gui->getCore() == chat.get());
		list->setChatGui(nullptr);
		QCOMPARE(updated.count(), 1);
		QCOMPARE(chatChanged.count(), 1);
		QCOMPARE(list->getCount(), 0);
	}

	// Calls and notices the views do not show get no row; messages, shown notices and ephemeral notices do.
	void rowsAndRoles() {
		kestrova::sim::PastConversation past = kvtest::messages(6);
		past.noticeEvery = 3;
		past.callEvery = 2;
		auto chat = kvtest::onSdkThread([past] {
			auto room = kvtest::chatRoomWith("sip:roles@x.org");
			sim::writePastConversation(room, past);
			sim::NoticeSpec created;
			created.type = kestrova::EventLog::Type::ConferenceCreated; // not shown in a one-to-one room
			sim::addNotice(room, created);
			sim::NoticeSpec disabled;
			disabled.type = kestrova::EventLog::Type::ConferenceEphemeralMessageDisabled;
			sim::addNotice(room, disabled);
			return ChatCore::create(room);
		});
		auto list = newList();
		QVERIFY(kvtest::show(*list, chat, 20));
		QCOMPARE(rowTexts(*list), (QStringList{"Ephemeral messages disabled", "New subject: subject 5", "message 5",
		                                       "message 4", "message 3", "New subject: subject 2", "message 2",
		                                       "message 1", "message 0"}));
		const auto role = [&list](int row, int role) { return list->data(list->index(row), role); };
		QCOMPARE(role(0, EventLogList::EventTypeRole).toString(), QStringLiteral("ephemeralEvent"));
		QCOMPARE(role(1, EventLogList::EventTypeRole).toString(), QStringLiteral("event"));
		QCOMPARE(role(2, EventLogList::EventTypeRole).toString(), QStringLiteral("chatMessage"));
		// The row's kind: a message's side (the peer writes the odd ones), else its type.
		QCOMPARE(role(0, EventLogList::RowKindRole).toString(), QStringLiteral("ephemeralEvent"));
		QCOMPARE(role(1, EventLogList::RowKindRole).toString(), QStringLiteral("event"));
		QCOMPARE(role(2, EventLogList::RowKindRole).toString(), QStringLiteral("receivedMessage"));
		QCOMPARE(role(3, EventLogList::RowKindRole).toString(), QStringLiteral("ownMessage"));
		std::unique_ptr<EventLogGui> gui(qobject_cast<EventLogGui *>(role(2, Qt::DisplayRole).value<QObject *>()));
		QVERIFY(gui && gui->getCore() == list->getAt<EventLogCore>(2).get());
		// Out of range, and a role the list does not have.
		QVERIFY(!list->data(list->index(list->getCount()), Qt::DisplayRole).isValid());
		QVERIFY(!list->data(list->index(-1), EventLogList::EventTypeRole).isValid());
		QVERIFY(!role(0, EventLogList::RowKindRole + 1).isValid());
		QCOMPARE(list->roleNames().value(Qt::DisplayRole), QByteArray("modelData"));
		QCOMPARE(list->roleNames().value(EventLogList::EventTypeRole), QByteArray("eventType"));
		QCOMPARE(list->roleNames().value(EventLogList::RowKindRole), QByteArray("rowKind"));

		// A call handed in by the conversation gets its row.
		auto call = kvtest::onSdkThread([chat] {
			for (const auto &event : kvtest::roomOf(chat)->getHistoryEvents())
				if (event->getCallLog()) return EventLogCore::create(event, kvtest::roomOf(chat));
			return QSharedPointer<EventLogCore>();
		});
		QVERIFY(call && !call->isHandled());
		emit chat->eventsInserted({call});
		QCOMPARE(role(0, EventLogList::EventTypeRole).toString(), QStringLiteral("callLog"));
	}

	void newEvents() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(3));
		auto list = newList();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QVERIFY(kvtest::show(*list, chat, 20));
		// Written silently: the conversation's own reports of a send would insert their records first.
		auto mine = kvtest::onSdkThread([chat] {
			sim::createChatMessage(kvtest::roomOf(chat), "sent from here", true);
			return true;
		});
		QVERIFY(mine);
		auto a = kvtest::newestEventOf(chat);
		kvtest::onSdkThread([chat] {
			sim::createReceivedMessage(kvtest::roomOf(chat), {kvtest::textContent("from the peer")});
			return true;
		});
		auto b = kvtest::newestEventOf(chat);
		QVERIFY(a && b);

		QSignalSpy byUser(list.get(), &EventLogList::eventInsertedByUser);
		QSignalSpy inserted(list.get(), &QAbstractItemModel::rowsInserted);
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		emit chat->eventsInserted({a, b});
		QCOMPARE(list->getAt<EventLogCore>(0), b);
		QCOMPARE(list->getAt<EventLogCore>(1), a);
		QCOMPARE(rowTexts(*list).mid(0, 3), (QStringList{"from the peer", "sent from here", "message 2"}));
		QCOMPARE(inserted.count(), 2);
		QCOMPARE(byUser.count(), 1);
		QCOMPARE(byUser.at(0).at(0).toInt(), 0);
		// The same record again is already a row.
		emit chat->eventsInserted({a});
		QCOMPARE(inserted.count(), 2);
		QCOMPARE(list->getCount(), 5);

		// A read-state change has the conversation count again; a deleted message leaves the rows.
		QSignalSpy recount(chat.get(), &ChatCore::lUpdateUnreadCount);
		QSignalSpy lastMessage(chat.get(), &ChatCore::lUpdateLastMessage);
		b->getChatMessageCore()->setIsRead(true);
		QCOMPARE(recount.count(), 1);
		emit a->getChatMessageCore()->lDelete();
		QTRY_COMPARE(list->getCount(), 4);
		QCOMPARE(lastMessage.count(), 1);
		QVERIFY(!rowTexts(*list).contains("sent from here"));
		kvtest::closeToasts();

		QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
		emit chat->eventListCleared();
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(reset.count(), 1);
		QCOMPARE(updated.count(), 0);
		// The rows' messages are no longer followed.
		b->getChatMessageCore()->setIsRead(false);
		QCOMPARE(recount.count(), 1);
	}

	// A new event that comes while a reload is under way stands first once it ends, and only once.
	void newEventDuringReload() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(5));
		auto list = newList();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QVERIFY(kvtest::show(*list, chat, 20));
		kvtest::onSdkThread([chat] {
			sim::createReceivedMessage(kvtest::roomOf(chat), {kvtest::textContent("arrived meanwhile")});
			return true;
		});
		auto late = kvtest::newestEventOf(chat);
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		emit list->lUpdate();
		QVERIFY(list->isUpdating());
		emit chat->eventsInserted({late});
		QTRY_COMPARE(updated.count(), 1);
		QCOMPARE(rowTexts(*list), (QStringList{"arrived meanwhile"} + messagesFromTo(4, 0)));
	}

	void search() {
		// Newest first: "message 59" is row 0 once shown.
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(60, [](int i) {
			if (i == 55) return std::string("a zebra near here");
			if (i == 5) return std::string("an okapi long ago");
			return "message " + std::to_string(i);
		}));
		auto list = newList();
		kvtest::ModelTester tester(list.get(), kvtest::ModelTester::Data::FreshObjects);
		QVERIFY(kvtest::show(*list, chat, 20));
		kvtest::MessageCapture capture;
		QSignalSpy found(list.get(), &EventLogList::messageWithFilterFound);
		QSignalSpy loaded(list.get(), &EventLogList::messagesLoadedUpTo);

		list->findChatMessageWithFilter("zebra", -1, true, true);
		QTRY_COMPARE(found.count(), 1);
		QCOMPARE(found.at(0).at(0).toInt(), 4);
		// The SDK finds the same one again: no new hit.
		list->findChatMessageWithFilter("zebra", -1, false, false);
		QTRY_COMPARE(found.count(), 2);
		QCOMPARE(found.at(1).at(0).toInt(), -1);
		// A new search finds it anew.
		list->findChatMessageWithFilter("ZEBRA", 10, true, true);
		QTRY_COMPARE(found.count(), 3);
		QCOMPARE(found.at(2).at(0).toInt(), 4);
		QCOMPARE(loaded.count(), 0);
		QCOMPARE(list->getCount(), 20);

		// Older than the rows: loaded down to it and three older events, then answered once.
		list->findChatMessageWithFilter("okapi", 19, false, true);
		QTRY_COMPARE(found.count(), 4);
		QCOMPARE(loaded.count(), 1);
		QCOMPARE(found.at(3).at(0).toInt(), 54);
		kvtest::settleBothThreads();
		QCOMPARE(found.count(), 4);
		QCOMPARE(list->getCount(), 58);
		const QStringList rows = rowTexts(*list);
		QCOMPARE(rows.mid(20, 34), messagesFromTo(39, 6));
		QCOMPARE(rows.mid(54), (QStringList{"an okapi long ago", "message 4", "message 3", "message 2"}));

		// The next page goes on from the oldest event loaded.
		list->displayMore();
		QTRY_COMPARE(list->getCount(), 60);
		QCOMPARE(rowTexts(*list).mid(57), (QStringList{"message 2", "message 1", "message 0"}));

		capture.clear();
		list->findChatMessageWithFilter("quagga", 0, true, true);
		QTRY_COMPARE(found.count(), 5);
		QCOMPARE(found.at(4).at(0).toInt(), -1);
		for (const char *line :
		     {"not found, search backward", "not found, search in entire history", "event not found at all in history"})
			QTRY_COMPARE(capture.countContaining(QtInfoMsg, line), 1);

		// Neither what the user looked for nor what the conversation holds reaches the logs.
		for (const auto &[type, text] : capture.messages())
			for (const char *secret : {"zebra", "ZEBRA", "okapi", "quagga", "message 59"})
				QVERIFY2(!text.contains(secret), qPrintable(text));
	}

	void searchWithoutConversation() {
		auto list = newList();
		QSignalSpy found(list.get(), &EventLogList::messageWithFilterFound);
		list->findChatMessageWithFilter("anything", -1, true, true);
		kvtest::settleBothThreads();
		QCOMPARE(found.count(), 0);
	}

	void firstUnread() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(12));
		auto list = newList();
		QVERIFY(kvtest::show(*list, chat, 20));
		QCOMPARE(list->findFirstUnreadIndex(), -1);
		for (int row : {2, 7})
			list->getAt<EventLogCore>(row)->getChatMessageCore()->setIsRead(false);
		QCOMPARE(list->findFirstUnreadIndex(), 7);
		emit chat->eventListCleared();
		QCOMPARE(list->findFirstUnreadIndex(), -1);
	}

	// Without the core owner nothing answers: every request ends at once, nothing waits.
	void coreOwnerGone() {
		auto chat = kvtest::pastConversation(nextPeer(), kvtest::messages(5));
		auto list = EventLogList::create(nullptr);
		QVERIFY(!list->isUpdating());
		QSignalSpy updating(list.get(), &ListProxy::isUpdatingChanged);
		QSignalSpy updated(list.get(), &EventLogList::modelUpdated);
		QSignalSpy reset(list.get(), &QAbstractItemModel::modelReset);
		QSignalSpy found(list.get(), &EventLogList::messageWithFilterFound);
		list->setDisplayItemsStep(20);
		list->setChatCore(chat);
		QCOMPARE(updating.count(), 2);
		QCOMPARE(updated.count(), 1);
		QCOMPARE(reset.count(), 1);
		QVERIFY(!list->isUpdating());
		list->displayMore();
		list->findChatMessageWithFilter("message", -1, true, true);
		QCOMPARE(found.count(), 1);
		QCOMPARE(found.at(0).at(0).toInt(), -1);
		kvtest::settleBothThreads();
		QCOMPARE(list->getCount(), 0);
	}
};

KV_TEST(EventLogListTest)
#include "tst_EventLogList.moc"
