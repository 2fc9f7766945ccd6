// The CardDAV address books as the settings views list them: built on the SDK thread from the core's friend lists
// of the CardDAV type, sorted by name, rebuilt when any list goes, emptied and trimmed through the proxy; and the
// handle a view makes for a new book.
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <kestrova/core.hh>
#include <kestrova/friend.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/carddav/CarddavCore.hpp"
#include "core/carddav/CarddavGui.hpp"
#include "core/carddav/CarddavList.hpp"
#include "core/carddav/CarddavProxy.hpp"
#include "core/friend/FriendFixture.hpp"

using namespace kvtest;

namespace {

constexpr int Wait = 30000;

// On the SDK thread: a friend list of the core.
void addList(const std::string &name, kestrova::FriendList::Type type, const std::string &uri = "") {
	auto list = sdk()->createFriendList();
	list->setType(type);
	list->setDisplayName(name);
	list->setUri(uri);
	sdk()->addFriendList(list);
}

QStringList shownNames(const CarddavProxy &proxy) {
	QStringList names;
	for (int row = 0; row < proxy.rowCount(); ++row) {
		auto *gui = proxy.getAt(row).value<CarddavGui *>();
		names << (gui && gui->getCore() ? gui->getCore()->getDisplayName() : QStringLiteral("?"));
	}
	return names;
}

QStringList bookNames() {
	return onSdk([] {
		QStringList names;
		for (const auto &list : sdk()->getFriendsLists())
			if (list->getType() == kestrova::FriendList::Type::CardDav) names << QString::fromStdString(list->getDisplayName());
		return names;
	});
}

// The core owner's list removals, counted where they are told: on the SDK thread, where a QSignalSpy's list would
// be written while the test reads it.
class RemovalCount {
public:
	RemovalCount() {
		mConnection = QObject::connect(CoreModel::instance().get(), &CoreModel::friendListRemoved, [this] { ++mCount; });
	}
	~RemovalCount() {
		QObject::disconnect(mConnection);
	}
	int count() const {
		return mCount.load();
	}

private:
	std::atomic<int> mCount{0};
	QMetaObject::Connection mConnection;
};

} // namespace

class CarddavListTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startContactsCore();
	}
	void cleanup() {
		// The core owner tells each removal a little later: the next case starts once it has.
		RemovalCount removed;
		const int count = onSdk([] {
			int n = 0;
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getType() == kestrova::FriendList::Type::CardDav || list->getDisplayName() == "other") {
					sdk()->removeFriendList(list);
					++n;
				}
			return n;
		});
		QTRY_COMPARE_WITH_TIMEOUT(removed.count(), count, Wait);
		settleContacts();
	}

	void onlyAddressBooksByName() {
		onSdk([] {
			addList("a", kestrova::FriendList::Type::CardDav);
			addList("other", kestrova::FriendList::Type::VCard4);
			addList("B", kestrova::FriendList::Type::CardDav);
			addList("a", kestrova::FriendList::Type::CardDav, "https://second.example/");
		});
		CarddavProxy proxy;
		ModelTester tester(&proxy, ModelTester::Data::FreshObjects);
		ModelTester listTester(proxy.getList(), ModelTester::Data::FreshObjects);
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, Wait);
		QCOMPARE(shownNames(proxy), (QStringList{"B", "a", "a"}));
		// Equal names keep the SDK's order.
		auto *second = proxy.getAt(2).value<CarddavGui *>();
		QCOMPARE(second->getCore()->getUri(), QStringLiteral("https://second.example/"));
		// Each read is a new handle over the same core.
		auto *list = proxy.getList();
		const auto index = list->index(0);
		auto *one = list->data(index).value<CarddavGui *>();
		auto *two = list->data(index).value<CarddavGui *>();
		QVERIFY(one && two && one != two);
		QCOMPARE(one->getCore(), two->getCore());
		QCOMPARE(list->data(index, 1), QVariant());
		QCOMPARE(list->data(list->index(-1)), QVariant());
		QCOMPARE(list->data(list->index(list->rowCount())), QVariant());
		delete one;
		delete two;
		// A rebuild gives the same rows in new cores.
		QSignalSpy reset(list, &QAbstractItemModel::modelReset);
		auto *before = list->getAt<CarddavCore>(0).get();
		proxy.updateView();
		QVERIFY(reset.wait(Wait));
		QCOMPARE(shownNames(proxy), (QStringList{"B", "a", "a"}));
		QVERIFY(list->getAt<CarddavCore>(0).get() != before);
	}

	void anyListRemovedRebuildsOnce() {
		onSdk([] {
			addList("Book", kestrova::FriendList::Type::CardDav);
			addList("other", kestrova::FriendList::Type::VCard4);
		});
		CarddavProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 1, Wait);
		settleContacts();
		QSignalSpy reset(proxy.getList(), &QAbstractItemModel::modelReset);
		onSdk([] {
			for (const auto &list : sdk()->getFriendsLists())
				if (list->getDisplayName() == "other") sdk()->removeFriendList(list);
		});
		QVERIFY(reset.wait(Wait));
		settleContacts();
		QCOMPARE(reset.count(), 1);
		QCOMPARE(shownNames(proxy), QStringList{"Book"});
	}

	void removingAllAsksEachBookLastFirst() {
		onSdk([] {
			addList("n0", kestrova::FriendList::Type::CardDav, "https://u0/");
			addList("n1", kestrova::FriendList::Type::CardDav, "https://u1/");
			addList("n2", kestrova::FriendList::Type::CardDav, "https://u2/");
		});
		CarddavProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, Wait);
		MessageCapture messages;
		QSignalSpy reset(proxy.getList(), &QAbstractItemModel::modelReset);
		RemovalCount removed;
		proxy.removeAllEntries();
		QCOMPARE(reset.count(), 1);
		QCOMPARE(proxy.rowCount(), 0);
		QTRY_COMPARE_WITH_TIMEOUT(bookNames(), QStringList(), Wait);
		QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 3, Wait);
		reset.clear();
		settleContacts();
		QStringList order;
		for (const auto &[type, text] : messages.messages())
			if (text.contains("Friend list removed:")) order << text.section(' ', -1);
		QCOMPARE(order, (QStringList{"https://u2/", "https://u1/", "https://u0/"}));
		// Empty, it resets once more and asks nothing.
		const int resets = reset.count();
		proxy.removeAllEntries();
		QCOMPARE(reset.count(), resets + 1);
	}

	void removingTheShownRemovesOnlyThose() {
		onSdk([] {
			addList("c", kestrova::FriendList::Type::CardDav);
			addList("a", kestrova::FriendList::Type::CardDav);
			addList("b", kestrova::FriendList::Type::CardDav);
		});
		CarddavProxy proxy;
		QTRY_COMPARE_WITH_TIMEOUT(proxy.rowCount(), 3, Wait);
		proxy.setMaxDisplayItems(1);
		QCOMPARE(proxy.rowCount(), 1);
		RemovalCount removed;
		proxy.removeEntriesWithFilter();
		QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, Wait);
		QTRY_COMPARE_WITH_TIMEOUT(bookNames(), (QStringList{"c", "b"}), Wait);
		QCOMPARE(proxy.getList()->rowCount(), 2);
	}

	void aViewsNewHandleHasABlankBook() {
		CarddavGui gui;
		QVERIFY(gui.getCore());
		QCOMPARE(gui.getCore()->getDisplayName(), QString());
		QCOMPARE(gui.getCore()->getUri(), QString());
		QCOMPARE(gui.getCore()->getStoreNewFriendsInIt(), false);
		QCOMPARE(gui.getCore()->thread(), QThread::currentThread());
		QVERIFY(!gui.getCore()->isValid());
		// Writing a value it has emits nothing; the switch toggled twice emits twice.
		QSignalSpy name(gui.getCore(), &CarddavCore::displayNameChanged);
		QSignalSpy store(gui.getCore(), &CarddavCore::storeNewFriendsInItChanged);
		gui.getCore()->setDisplayName(QString());
		gui.getCore()->setStoreNewFriendsInIt(true);
		gui.getCore()->setStoreNewFriendsInIt(false);
		QCOMPARE(name.count(), 0);
		QCOMPARE(store.count(), 2);
	}
};

KV_TEST(CarddavListTest)
#include "tst_CarddavList.moc"
