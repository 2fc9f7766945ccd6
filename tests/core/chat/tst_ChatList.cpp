// The default account's conversations against the real SDK thread and the simulated service: the list's reloads
// (one at a time, for the filter text, without a default account), what messages, reactions and created rooms add
// to it, its rows' changes and departures; and the proxy that orders it by last activity for the views.
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <kestrova/account.hh>
#include <kestrova/account_params.hh>
#include <kestrova/conference.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "core/account/AccountCore.hpp"
#include "core/account/AccountList.hpp"
#include "core/chat/ChatCore.hpp"
#include "core/chat/ChatCoreFixture.hpp"
#include "core/chat/ChatGui.hpp"
#include "core/chat/ChatList.hpp"
#include "core/chat/ChatProxy.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/thread/Thread.hpp"

namespace sim = kestrova::sim;
using RoomP = std::shared_ptr<kestrova::ChatRoom>;

namespace {

const std::string Me = "sip:me@sip.example.org", Other = "sip:other@sip.example.org";

std::shared_ptr<kestrova::Core> sdkCore() {
	return CoreModel::instance()->getCore();
}

std::string at(const std::string &user) {
	return "sip:" + user + "@sip.example.org";
}

// The rows' peers' user names, in order.
template <class Rows>
QStringList peers(const Rows &chats) {
	QStringList out;
	for (const auto &chat : chats) {
		const QString address = chat ? chat->getChatRoomAddress() : QString();
		out << address.section('@', 0, 0).section(':', 1);
	}
	return out;
}
QStringList rows(const ChatList &list) {
	return peers(list.getSharedList<ChatCore>());
}
QStringList rows(const ChatProxy &proxy) {
	QList<ChatCore *> chats;
	for (int row = 0; row < proxy.rowCount(); ++row) {
		auto *gui = proxy.getAt(row).value<ChatGui *>();
		chats << (gui ? gui->getCore() : nullptr);
		QMetaObject::invokeMethod(gui, "deleteLater");
	}
	return peers(chats);
}

std::vector<std::string> filtersSoFar() {
	return kvtest::onSdkThread([] { return sim::chatRoomFilters(sdkCore()); });
}

bool settled(const ChatList &list) {
	kvtest::settleBothThreads();
	return !list.isUpdating();
}

// Waits until the list is seen settled, judged once per try: QTRY_VERIFY evaluates its expression again once it
// holds, and a list that began another update in between failed the check ("the timeout was too short").
[[nodiscard]] bool waitSettled(const ChatList &list, int timeout = 5000) {
	return QTest::qWaitFor([&list] { return settled(list); }, timeout);
}

// Holds the SDK thread until released (or destroyed).
class SdkHold {
public:
	SdkHold() {
		Thread::postToSdk([semaphore = mSemaphore] { semaphore->acquire(); });
	}
	~SdkHold() {
		release();
	}
	void release() {
		if (!mReleased) mSemaphore->release();
		mReleased = true;
	}

private:
	std::shared_ptr<QSemaphore> mSemaphore = std::make_shared<QSemaphore>();
	bool mReleased = false;
};

} // namespace

// What both classes share: the application, its default account, and rooms the test holds.
class ChatListBase : public QObject {
	Q_OBJECT
protected:
	QSharedPointer<App> mSelf;
	std::vector<RoomP> mRooms;

	void start() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
		QVERIFY(kvtest::onSdkThread([] { return kvtest::useDefaultAccount(Me) != nullptr; }));
		kvtest::onSdkThread([] {
			// A second account, never the default one.
			auto core = sdkCore();
			auto params = core->createAccountParams();
			params->setIdentityAddress(kestrova::Address::parse(Other));
			params->enableRegister(false);
			core->addAccount(core->createAccount(params));
			return true;
		});
		// The application's own list, loaded: nothing of the start reaches the cases.
		QVERIFY(QTest::qWaitFor(
		    [] { return App::instance()->getChatList() && settled(*App::instance()->getChatList()); }, 30000));
		QTest::qWait(100);
	}
	// A conversation of the account (the default one unless told) with that user, made by neither side: nobody
	// hears of it.
	RoomP room(const std::string &user, const std::string &local = Me, sim::ChatRoomShape shape = {}) {
		shape.peer = at(user);
		shape.local = local;
		auto made = kvtest::onSdkThread([shape] { return sim::createChatRoom(sdkCore(), shape); });
		mRooms.push_back(made);
		return made;
	}
	void receive(const RoomP &room, const std::string &text = "hi") {
		kvtest::onSdkThread([room, text] { return sim::receiveChatMessage(room, text) != nullptr; });
	}
	// Every room goes (the lists drop theirs), and the default account is the one the cases begin with.
	void releaseRooms() {
		kvtest::onSdkThread([this] {
			mRooms.clear();
			auto core = sdkCore();
			for (const auto &account : core->getAccountList())
				for (const auto &room : account->getChatRooms())
					core->deleteChatRoom(room);
			for (const auto &room : core->getChatRooms())
				core->deleteChatRoom(room);
			return kvtest::useDefaultAccount(Me) != nullptr;
		});
		QVERIFY(waitSettled(*App::instance()->getChatList()));
		QTRY_COMPARE(App::instance()->getChatList()->getCount(), 0);
	}
};

class ChatListTest : public ChatListBase {
	Q_OBJECT
	QSharedPointer<ChatList> mList;

	// A new list over the rooms as they stand, loaded.
	ChatList &load() {
		mList = ChatList::create();
		[&] { QVERIFY(waitSettled(*mList)); }();
		return *mList;
	}

private slots:
	void initTestCase() {
		start();
	}
	void cleanup() {
		mList.reset();
		releaseRooms();
	}

	void reloadsOneAtATimeWithTheLatestText() {
		room("bob");
		room("carl");
		auto &list = load();
		QCOMPARE(rows(list), (QStringList{"bob", "carl"}));
		const size_t before = filtersSoFar().size();
		QSignalSpy resets(&list, &ChatList::modelReset);
		std::vector<std::vector<std::string>> atEachReset;
		QObject context;
		connect(&list, &ChatList::modelReset, &context, [&] { atEachReset.push_back(filtersSoFar()); });
		{
			SdkHold hold;
			emit list.lUpdate();
			QVERIFY(list.isUpdating());
			emit list.lUpdate();
			emit list.lUpdate();
			// The text typed meanwhile is the one the follow-up asks for.
			emit list.filterChanged("bob");
		}
		QTRY_COMPARE(resets.count(), 2);
		QVERIFY(waitSettled(list));
		QCOMPARE(resets.count(), 2);
		auto filters = filtersSoFar();
		filters.erase(filters.begin(), filters.begin() + long(before));
		QCOMPARE(filters, (std::vector<std::string>{"", "bob"}));
		// The follow-up began only once the first reload had ended.
		QCOMPARE(atEachReset.front().size(), before + 1);
		QCOMPARE(rows(list), QStringList{"bob"});
	}

	void searchTextGoesAsTyped_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("rows");
		QTest::newRow("no match: no row") << "zzz" << QStringList{};
		QTest::newRow("no pattern") << "b.b" << QStringList{};
		QTest::newRow("letter case aside") << "BOB" << QStringList{"bob"};
		QTest::newRow("all again") << "" << QStringList{"bob", "carl"};
	}
	void searchTextGoesAsTyped() {
		QFETCH(QString, filter);
		QFETCH(QStringList, rows);
		room("bob");
		room("carl");
		auto &list = load();
		emit list.filterChanged("carl");
		QVERIFY(waitSettled(list));
		emit list.filterChanged(filter);
		QVERIFY(waitSettled(list));
		QCOMPARE(::rows(list), rows);
		QCOMPARE(filtersSoFar().back(), filter.toStdString());
	}

	// A reload makes new cores: each conversation's unsent draft passes to its new core, and an emptied one is gone.
	void draftsOutliveAReload() {
		room("bob");
		room("carl");
		auto &list = load();
		auto coreOf = [&list](const QString &user) -> QSharedPointer<ChatCore> {
			for (const auto &chat : list.getSharedList<ChatCore>())
				if (chat->getChatRoomAddress().contains(user)) return chat;
			return nullptr;
		};
		const auto bob = coreOf("bob");
		QVERIFY(bob);
		bob->setSendingText(QStringLiteral("see you"));
		coreOf("carl")->setSendingText(QStringLiteral("gone"));
		coreOf("carl")->setSendingText(QString());
		// A search that leaves bob out, then one that brings him back on a new core.
		emit list.filterChanged("carl");
		QVERIFY(waitSettled(list));
		QCOMPARE(rows(list), QStringList{"carl"});
		emit list.filterChanged("");
		QVERIFY(waitSettled(list));
		QVERIFY(coreOf("bob") != bob);
		QCOMPARE(coreOf("bob")->getSendingText(), QStringLiteral("see you"));
		QCOMPARE(coreOf("carl")->getSendingText(), QString());
		// Sent: the draft is empty, and so it stays after the next reload.
		coreOf("bob")->setSendingText(QString());
		emit list.lUpdate();
		QVERIFY(waitSettled(list));
		QCOMPARE(coreOf("bob")->getSendingText(), QString());
	}

	void reloadWithoutDefaultAccountKeepsTheRows() {
		room("bob");
		auto &list = load();
		QStringList events;
		QObject context;
		connect(&list, &ChatList::isUpdatingChanged, &context,
		        [&] { events << (list.isUpdating() ? "updating" : "idle"); });
		connect(&list, &ChatList::modelReset, &context, [&] { events << "reset"; });
		// The change of default account itself asks for the reload.
		kvtest::onSdkThread([] {
			sdkCore()->setDefaultAccount(nullptr);
			return true;
		});
		QTRY_COMPARE(events, (QStringList{"updating", "idle", "reset"}));
		QVERIFY(settled(list));
		QCOMPARE(rows(list), QStringList{"bob"});
		QVERIFY(!list.isUpdating());
		kvtest::onSdkThread([] { return kvtest::useDefaultAccount(Me) != nullptr; });
		QTRY_COMPARE(events.size(), 6);
		QVERIFY(settled(list));
		QCOMPARE(rows(list), QStringList{"bob"});
	}

	void messagesAddTheirConversation() {
		auto bob = room("bob");
		auto &list = load();
		QSignalSpy added(&list, &ChatList::chatAdded);
		kvtest::MessageCapture capture;

		// Listed: nothing, not even a line.
		receive(bob);
		QVERIFY(settled(list));
		QCOMPARE(rows(list), QStringList{"bob"});
		QCOMPARE(capture.countContaining(QtInfoMsg, "[ChatList]"), 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "[ChatList]"), 0);

		// Unlisted, of the default account: the last row, unannounced; a reaction does the same.
		auto dan = room("dan");
		receive(dan);
		QTRY_COMPARE(rows(list), (QStringList{"bob", "dan"}));
		auto eve = room("eve");
		kvtest::onSdkThread([eve] {
			auto mine = sim::createChatMessage(eve, "mine", true);
			sim::receiveReaction(mine, at("eve"), "👍");
			return true;
		});
		QTRY_COMPARE(rows(list), (QStringList{"bob", "dan", "eve"}));
		QCOMPARE(added.count(), 0);

		// Another account's: a line, no row; a batch of three is handled once.
		auto far = room("fay", Other);
		kvtest::onSdkThread([far] {
			std::list<std::shared_ptr<kestrova::ChatMessage>> batch;
			for (int i = 0; i < 3; ++i)
				batch.push_back(sim::createReceivedMessage(far, {}));
			sim::deliverChatMessages(far, batch);
			return true;
		});
		// One line for each list that heard it: the application's and this one.
		QTRY_COMPARE(capture.countContaining(QtInfoMsg, "Chat room does not refer to current account, return"), 2);
		// An empty batch: not even that.
		kvtest::onSdkThread([far] {
			emit CoreModel::instance()->messagesReceived(sdkCore(), far, {});
			return true;
		});
		QVERIFY(settled(list));
		QCOMPARE(capture.countContaining(QtInfoMsg, "Chat room does not refer to current account, return"), 2);
		QCOMPARE(rows(list), (QStringList{"bob", "dan", "eve"}));

		// A batch of the default account's: its room, once.
		auto gus = room("gus");
		kvtest::onSdkThread([gus] {
			sim::deliverChatMessages(gus, {sim::createReceivedMessage(gus, {}), sim::createReceivedMessage(gus, {})});
			return true;
		});
		QTRY_COMPARE(rows(list), (QStringList{"bob", "dan", "eve", "gus"}));
		QCOMPARE(added.count(), 0);
	}

	// While a search is shown, only what it would find joins it.
	void messagesRespectTheSearch() {
		room("bob");
		auto &list = load();
		emit list.filterChanged("bob");
		QVERIFY(waitSettled(list));
		auto eve = room("eve");
		receive(eve);
		QVERIFY(settled(list));
		QCOMPARE(rows(list), QStringList{"bob"});
		auto bobby = room("bobby");
		receive(bobby);
		QTRY_COMPARE(rows(list), (QStringList{"bob", "bobby"}));
	}

	void createdRooms() {
		auto &list = load();
		QSignalSpy added(&list, &ChatList::chatAdded);
		kvtest::MessageCapture capture;

		// The program's: the last row, announced.
		kvtest::onSdkThread([] { return ToolModel::createChat(kestrova::Address::parse(at("ann"))) != nullptr; });
		QTRY_COMPARE(rows(list), QStringList{"ann"});
		QTRY_COMPARE(added.count(), 1);
		QCOMPARE(peers(QList<QSharedPointer<ChatCore>>{added.at(0).at(0).value<QSharedPointer<ChatCore>>()}),
		         QStringList{"ann"});
		QVERIFY(kvtest::onSdkThread([] { return !CoreModel::instance()->lastCreatedChatRoom; }));

		// A party's: the last row, unannounced (its message finds it listed).
		kvtest::onSdkThread([] { return sim::openChatRoom(sdkCore(), at("ben"), "hello") != nullptr; });
		QTRY_COMPARE(rows(list), (QStringList{"ann", "ben"}));
		QVERIFY(settled(list));
		QCOMPARE(added.count(), 1);

		// Another account's: a warning, no row.
		kvtest::onSdkThread([] {
			auto other = ToolModel::findAccount(QString::fromStdString(Other));
			return sim::openChatRoom(sdkCore(), at("cid"), "", other) != nullptr;
		});
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Chatroom does not refer to current account, return"), 2);

		// A conference's: its warning, no row; the record of the program's last room is cleared all the same.
		sim::ChatRoomShape pending;
		pending.state = kestrova::ChatRoom::State::Instantiated;
		auto meeting = room("meeting", Me, pending);
		auto unrelated = room("zed");
		kvtest::onSdkThread([meeting, unrelated] {
			auto params = sdkCore()->createConferenceParams(nullptr);
			params->setAccount(sdkCore()->getDefaultAccount());
			sim::setConferenceChatRoom(sdkCore()->createConferenceWithParams(params), meeting);
			CoreModel::instance()->lastCreatedChatRoom = unrelated;
			sim::setChatRoomState(meeting, kestrova::ChatRoom::State::Created);
			return true;
		});
		QTRY_COMPARE(capture.countContaining(QtWarningMsg, "Chatroom created during a conference, return"), 2);
		QVERIFY(kvtest::onSdkThread([] { return !CoreModel::instance()->lastCreatedChatRoom; }));

		// Any other state: nothing.
		kvtest::onSdkThread([unrelated] {
			for (auto state : {kestrova::ChatRoom::State::CreationPending, kestrova::ChatRoom::State::Terminated})
				sim::setChatRoomState(unrelated, state);
			return true;
		});
		QVERIFY(settled(list));
		QCOMPARE(rows(list), (QStringList{"ann", "ben"}));
		QCOMPARE(added.count(), 1);
	}

	void addChatInList() {
		room("bob");
		auto &list = load();
		QSignalSpy added(&list, &ChatList::chatAdded);
		auto coreOf = [](const RoomP &room) { return kvtest::onSdkThread([room] { return ChatCore::create(room); }); };
		sim::ChatRoomShape nameless;
		nameless.withoutIdentifier = true;
		{
			kvtest::MessageCapture capture;
			QVERIFY(!list.addChatInList(coreOf(room("nameless", Me, nameless)), true));
			QCOMPARE(capture.countContaining(QtWarningMsg,
			                                 "ChatRoom with invalid identifier cannot be added to the list, return"),
			         1);
		}
		QVERIFY(!list.addChatInList(coreOf(mRooms.front()), true));
		QVERIFY(list.addChatInList(coreOf(room("quiet")), false));
		QCOMPARE(added.count(), 0);
		QVERIFY(list.addChatInList(coreOf(room("loud")), true));
		QCOMPARE(added.count(), 1);
		QCOMPARE(rows(list), (QStringList{"bob", "quiet", "loud"}));
	}

	void rowsFollowTheirConversation() {
		room("bob");
		room("carl");
		auto &list = load();
		auto carl = list.getAt<ChatCore>(1);
		QSignalSpy changed(&list, &ChatList::dataChanged);
		auto account = App::instance()->getAccountList()->getDefaultAccountCore();
		QVERIFY(account);
		QSignalSpy refreshes(account.get(), &AccountCore::lRefreshNotifications);
		carl->setUnreadMessagesCount(carl->getUnreadMessagesCount() + 4);
		QCOMPARE(changed.count(), 1);
		QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
		QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
		QCOMPARE(refreshes.count(), 1);
		carl->setLastUpdatedTime(carl->getLastUpdatedTime().addSecs(60));
		QCOMPARE(changed.count(), 2);

		// Deleted: the row goes, and the core no longer reaches the list.
		emit carl->lDelete();
		QTRY_COMPARE(rows(list), QStringList{"bob"});
		changed.clear();
		carl->setLastUpdatedTime(carl->getLastUpdatedTime().addSecs(60));
		carl->setUnreadMessagesCount(0);
		QCOMPARE(changed.count(), 0);
		QCOMPARE(refreshes.count(), 1);
	}

	// A reload cuts the links of the rows it replaces at once, and lets go of them over later turns: every one goes,
	// also when the list itself goes first.
	// A reload keeps the rows of the conversations listed before (nothing made, nothing let go of); the rows a
	// reload leaves out are unfollowed at once and released on later turns.
	void replacedRowsGo() {
		for (int i = 0; i < 45; ++i)
			room("c" + std::to_string(i));
		auto &list = load();
		QCOMPARE(list.getCount(), 45);
		const auto coresOf = [](const ChatList &of) {
			std::vector<QPointer<ChatCore>> cores;
			for (const auto &core : of.getSharedList<ChatCore>())
				cores.emplace_back(core.get());
			return cores;
		};
		const auto allGone = [](const std::vector<QPointer<ChatCore>> &cores) {
			return std::all_of(cores.begin(), cores.end(), [](const auto &core) { return core.isNull(); });
		};
		const auto before = coresOf(list);
		emit list.lUpdate();
		QVERIFY(waitSettled(list));
		QCOMPARE(coresOf(list), before);

		// "c1" holds c1 and c10 to c19: their rows stay, the 34 others go; c0's is held here.
		QSharedPointer<ChatCore> held;
		for (const auto &core : list.getSharedList<ChatCore>())
			if (core->getPeerAddress().startsWith("sip:c0@")) held = core;
		QVERIFY(held);
		QSignalSpy changed(&list, &ChatList::dataChanged);
		emit list.filterChanged("c1");
		QVERIFY(waitSettled(list));
		QCOMPARE(list.getCount(), 11);
		const auto after = coresOf(list);
		std::vector<QPointer<ChatCore>> replaced;
		for (const auto &core : before)
			if (std::find(after.begin(), after.end(), core) == after.end() && core != held.get()) replaced.push_back(core);
		QCOMPARE(replaced.size(), size_t(33));
		QCOMPARE(after.size(), size_t(11));
		for (const auto &core : after)
			QVERIFY(std::find(before.begin(), before.end(), core) != before.end());
		held->setLastUpdatedTime(held->getLastUpdatedTime().addSecs(60));
		held->setUnreadMessagesCount(held->getUnreadMessagesCount() + 1);
		QCOMPARE(changed.count(), 0);
		QTRY_VERIFY(allGone(replaced));
		QVERIFY(held);

		// Destroying the list with replaced rows pending releases them.
		const auto shown = coresOf(list);
		emit list.filterChanged("c2");
		QTRY_VERIFY(!list.isUpdating());
		mList.reset();
		QTRY_VERIFY(allGone(shown));
	}

	void dataAndFind() {
		room("bob");
		auto &list = load();
		QVERIFY(!list.data(list.index(0), 1).isValid());
		QVERIFY(!list.data(list.index(list.rowCount()), 0).isValid());
		auto *gui = list.data(list.index(0), 0).value<ChatGui *>();
		QVERIFY(gui);
		QCOMPARE(list.findChatIndex(gui), 0);
		delete gui;
		QCOMPARE(list.findChatIndex(nullptr), -1);
		auto eve = room("eve");
		ChatGui unlisted(kvtest::onSdkThread([eve] { return ChatCore::create(eve); }));
		QCOMPARE(list.findChatIndex(&unlisted), -1);
	}
};

class ChatProxyTest : public ChatListBase {
	Q_OBJECT

	// A conversation whose last activity is at that minute of a day (a message from the peer then).
	RoomP roomAt(const std::string &user, int minute) {
		auto made = room(user);
		kvtest::onSdkThread([made, minute] {
			sim::PastConversation past;
			past.messages = 2;
			// Ahead of the room's creation, which counts as activity too.
			past.start = std::time(nullptr) + 86400 + minute * 60 - 60;
			return !sim::writePastConversation(made, past).empty();
		});
		return made;
	}
	static bool loaded(ChatProxy &proxy) {
		return settled(*proxy.getOwnList());
	}

private slots:
	void initTestCase() {
		start();
	}
	void cleanup() {
		releaseRooms();
	}

	void latestActivityFirst() {
		roomAt("early", 600); // 10:00
		roomAt("late", 605);  // 10:05
		roomAt("tie1", 300);
		roomAt("tie2", 300);
		ChatProxy proxy;
		kvtest::ModelTester tester(&proxy, kvtest::ModelTester::Data::FreshObjects);
		QTRY_VERIFY(loaded(proxy));
		QCOMPARE(rows(*proxy.getOwnList()), (QStringList{"early", "late", "tie1", "tie2"}));
		QCOMPARE(rows(proxy), (QStringList{"late", "early", "tie1", "tie2"}));
		// Any search text: the list's order.
		proxy.setFilterText("sip");
		QTRY_VERIFY(loaded(proxy));
		QCOMPARE(rows(proxy), (QStringList{"early", "late", "tie1", "tie2"}));
		proxy.setFilterText("");
		QTRY_VERIFY(loaded(proxy));
		QCOMPARE(rows(proxy), (QStringList{"late", "early", "tie1", "tie2"}));
		// A new activity moves its row up.
		auto tie1 = proxy.getOwnList()->getAt<ChatCore>(2);
		tie1->setLastUpdatedTime(tie1->getLastUpdatedTime().addDays(1));
		QCOMPARE(rows(proxy), (QStringList{"tie1", "late", "early", "tie2"}));
	}

	void searchTextReloadsTheList() {
		room("bob");
		room("carl");
		ChatProxy proxy;
		QTRY_VERIFY(loaded(proxy));
		const size_t before = filtersSoFar().size();
		QSignalSpy resets(proxy.getOwnList().get(), &ChatList::modelReset);
		proxy.setFilterText("bob");
		QTRY_VERIFY(loaded(proxy));
		QCOMPARE(rows(proxy), QStringList{"bob"});
		QCOMPARE(filtersSoFar().size(), before + 1);
		QCOMPARE(filtersSoFar().back(), std::string("bob"));
		proxy.setFilterText("bob");
		QVERIFY(loaded(proxy));
		QCOMPARE(resets.count(), 1);
		QCOMPARE(filtersSoFar().size(), before + 1);
	}

	void addAndFind() {
		roomAt("early", 1);
		roomAt("late", 5);
		ChatProxy proxy;
		QTRY_VERIFY(loaded(proxy));
		ChatGui early(proxy.getOwnList()->getAt<ChatCore>(0));
		QCOMPARE(proxy.findChatIndex(&early), 1);
		QSignalSpy added(&proxy, &ChatProxy::chatAdded);
		QVERIFY(!proxy.addChatInList(nullptr));
		QCOMPARE(proxy.findChatIndex(nullptr), -1);
		QCOMPARE(added.count(), 0);
		auto made = room("new");
		ChatGui fresh(kvtest::onSdkThread([made] { return ChatCore::create(made); }));
		QCOMPARE(proxy.findChatIndex(&fresh), -1);
		QVERIFY(proxy.addChatInList(&fresh));
		QCOMPARE(added.count(), 1);
		auto *announced = added.at(0).at(0).value<ChatGui *>();
		QCOMPARE(announced->getCore(), fresh.getCore());
		delete announced;
		QVERIFY(!proxy.addChatInList(&fresh));
		QCOMPARE(rows(proxy), (QStringList{"late", "early", "new"}));
		QCOMPARE(proxy.findChatIndex(&fresh), 2);
	}

	void anotherModel() {
		room("bob");
		room("carl");
		ChatProxy proxy;
		QTRY_VERIFY(loaded(proxy));
		auto shared = App::instance()->getChatList();
		QVERIFY(shared);
		emit shared->lUpdate();
		QVERIFY(waitSettled(*shared));
		QSignalSpy changed(&proxy, &ChatProxy::modelChanged);
		proxy.setProperty("model", QVariant::fromValue<QAbstractItemModel *>(shared.get()));
		QCOMPARE(changed.count(), 1);
		QCOMPARE(proxy.sourceModel(), shared.get());
		QCOMPARE(rows(proxy), rows(*shared));

		// The own list keeps following the account, and no longer feeds the proxy.
		QSignalSpy added(&proxy, &ChatProxy::chatAdded);
		receive(room("dan"));
		QTRY_COMPARE(rows(*proxy.getOwnList()), (QStringList{"bob", "carl", "dan"}));
		QTRY_COMPARE(rows(*shared), (QStringList{"bob", "carl", "dan"}));
		auto eve = room("eve");
		proxy.getOwnList()->addChatInList(kvtest::onSdkThread([eve] { return ChatCore::create(eve); }), true);
		QCOMPARE(added.count(), 0);
		QCOMPARE(rows(proxy).size(), 3);

		QStringListModel strings({"a", "b"});
		proxy.setProperty("model", QVariant::fromValue<QAbstractItemModel *>(&strings));
		QCOMPARE(changed.count(), 2);
		QCOMPARE(proxy.rowCount(), 0);
		QVERIFY(!proxy.property("model").value<QAbstractItemModel *>());
		ChatGui gui(shared->getAt<ChatCore>(0));
		QCOMPARE(proxy.findChatIndex(&gui), -1);
		QVERIFY(!proxy.addChatInList(&gui));
	}

	// Through reloads, insertions and removals, list and proxy stay well-formed models.
	void modelsStayWellFormed() {
		room("bob");
		room("carl");
		ChatProxy proxy;
		kvtest::ModelTester onProxy(&proxy, kvtest::ModelTester::Data::FreshObjects);
		kvtest::ModelTester onList(proxy.getOwnList().get(), kvtest::ModelTester::Data::FreshObjects);
		QTRY_VERIFY(loaded(proxy));
		proxy.setFilterText("bo");
		QTRY_VERIFY(loaded(proxy));
		proxy.setFilterText("");
		QTRY_VERIFY(loaded(proxy));
		receive(room("dan"));
		QTRY_COMPARE(proxy.rowCount(), 3);
		auto bob = proxy.getOwnList()->getAt<ChatCore>(0);
		emit bob->lDelete();
		QTRY_COMPARE(proxy.rowCount(), 2);
		QCOMPARE(rows(proxy).contains("bob"), false);
	}

	// The demo's echo: a new conversation with it comes first once written to, and its answer is the last
	// message; deleted, its row goes.
	void demoEcho() {
		ChatProxy proxy;
		QTRY_VERIFY(loaded(proxy));
		QSignalSpy added(&proxy, &ChatProxy::chatAdded);
		kvtest::onSdkThread(
		    [] { return ToolModel::createChat(kestrova::Address::parse("sip:echo@sip.kestrova.example")) != nullptr; });
		QTRY_COMPARE(added.count(), 1);
		auto *gui = added.at(0).at(0).value<ChatGui *>();
		auto echo = gui->getSharedCore();
		delete gui;
		// Something newer meanwhile.
		QTest::qWait(1100);
		auto bob = room("bob");
		receive(bob);
		QTRY_COMPARE(rows(proxy), (QStringList{"bob", "echo"}));
		// echo answers within the second at the tests' pace: what it sends and answers is newer still.
		const qint64 bobsSecond = kvtest::onSdkThread([bob] { return qint64(bob->getLastUpdateTime()); });
		QTRY_VERIFY(QDateTime::currentSecsSinceEpoch() > bobsSecond);
		emit echo->lSendTextMessage("hello");
		QTRY_COMPARE_WITH_TIMEOUT(rows(proxy), (QStringList{"echo", "bob"}), 15000);
		QTRY_VERIFY_WITH_TIMEOUT(echo->getLastMessage() && echo->getLastMessage()->isRemoteMessage(), 15000);
		QCOMPARE(echo->getLastMessageText(), QString("hello"));
		QCOMPARE(rows(proxy), (QStringList{"echo", "bob"}));
		emit echo->lDelete();
		QTRY_COMPARE(rows(proxy), QStringList{"bob"});
	}
};

KV_TEST(ChatListTest)
KV_TEST(ChatProxyTest)
#include "tst_ChatList.moc"
