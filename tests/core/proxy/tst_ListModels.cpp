/*
 * Checks the list models on their own, with no view or sort filter above them. An integer list
 * covers row ranges and notifications, ListProxy covers shared ownership of QObjects, and
 * VariantList covers plain variants. Each test builds its own lists, puts its spies in place
 * before the change it measures, then compares signal counts and contents, so no state passes from
 * one test to the next.
 */
#include "ModelTester.hpp"
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "core/proxy/ListProxy.hpp"
#include "core/proxy/VariantList.hpp"

namespace {

class Item : public QObject {
	Q_OBJECT
public:
	explicit Item(int v) : value(v) {
	}
	int value;
};

// A QObject that is not an Item, so a cast to Item must fail on it.
class OtherItem : public QObject {
	Q_OBJECT
};

using IntList = AbstractListProxy<int>;

// The pointer is typed as QObject because that is what the lists store; a test needs a cast back
// to Item to read the value.
QSharedPointer<QObject> item(int v) {
	return QSharedPointer<QObject>(new Item(v));
}

} // namespace

class ListModelsTest : public QObject {
	Q_OBJECT
private slots:
	void batchesEmitOneNotification() {
		IntList list;
		kvtest::ModelTester tester(&list);
		QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
		QSignalSpy count(&list, &Proxy::countChanged);
		list.add(QList<int>{});
		list.prepend(QList<int>{});
		QCOMPARE(inserted.count(), 0);
		QCOMPARE(count.count(), 0);
		// The contents go 3 4 5, then 1 2 3 4 5, then 0 to 5, then 0 to 6. Each value ends up
		// equal to its row, which the loop below relies on.
		list.add(QList<int>{3, 4, 5});
		list.prepend(QList<int>{1, 2});
		list.prepend(0);
		list.add(6);
		QCOMPARE(inserted.count(), 4);
		QCOMPARE(count.count(), 4);
		// Arguments 1 and 2 of rowsInserted are the first and last new row, both inclusive: three
		// items put into an empty list give 0 and 2.
		QCOMPARE(inserted.at(0).at(1).toInt(), 0);
		QCOMPARE(inserted.at(0).at(2).toInt(), 2);
		QCOMPARE(list.getCount(), 7);
		for (int i = 0; i < 7; ++i)
			QCOMPARE(list.getAt(i), i);
		// A row out of range yields 0, the same as row 0 holds here, so a caller must use the
		// count to tell them apart.
		QCOMPARE(list.getAt(7), 0);
		QCOMPARE(list.getAt(-1), 0);
		QCOMPARE(list.property("count").toInt(), 7);
		QCOMPARE(list.property("length").toInt(), 7);
	}

	void removeRowsChecksItsRange() {
		IntList list;
		kvtest::ModelTester tester(&list);
		list.add(QList<int>{10, 11, 12, 13});
		QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
		QSignalSpy count(&list, &Proxy::countChanged);
		// 2 + 3 is past the 4 rows, so the whole request is refused, not cut down to the two rows
		// that exist.
		QVERIFY(!list.removeRows(2, 3));
		QVERIFY(!list.removeRows(-1, 1));
		QVERIFY(!list.removeRows(0, -1));
		// Removing nothing succeeds but must stay silent.
		QVERIFY(list.removeRows(0, 0));
		QCOMPARE(removed.count(), 0);
		QVERIFY(list.removeRows(1, 3));
		QCOMPARE(removed.count(), 1);
		QCOMPARE(count.count(), 1);
		QCOMPARE(list.getCount(), 1);
		QCOMPARE(list.getAt(0), 10);
		QVERIFY(!list.remove(1));
		QVERIFY(list.remove(0));
	}

	void resetsAlwaysNotify() {
		IntList list;
		QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
		QSignalSpy count(&list, &Proxy::countChanged);
		// The list is already empty, and both signals are still expected.
		list.clearData();
		QCOMPARE(reset.count(), 1);
		QCOMPARE(count.count(), 1);
		list.resetData(QList<int>{1, 2});
		QCOMPARE(list.getCount(), 2);
		QCOMPARE(count.count(), 2);
	}

	void dataOnlyForRoleZeroAndValidRows() {
		IntList list;
		list.add(QList<int>{5, 6});
		QCOMPARE(list.roleNames(), (QHash<int, QByteArray>{{0, "$modelData"}}));
		QCOMPARE(list.data(list.index(1), 0), QVariant(6));
		QVERIFY(!list.data(list.index(1), 1).isValid());
		QVERIFY(!list.data(list.index(2), 0).isValid());
		IntList other;
		other.add(1);
		// Row 0 exists in both lists, so checking the row alone would return 5; the index must
		// also belong to this model.
		QVERIFY(!list.data(other.index(0), 0).isValid());
	}

	void listProxyHandsOutObjectsAndSharedPointers() {
		ListProxy list;
		kvtest::ModelTester tester(&list);
		auto a = item(1);
		auto other = QSharedPointer<QObject>(new OtherItem());
		list.add(QList<QSharedPointer<QObject>>{a, other, item(3)});
		QVariant raw = list.data(list.index(0), 0);
		QCOMPARE(raw.metaType(), QMetaType::fromType<QObject *>());
		QCOMPARE(raw.value<QObject *>(), a.get());

		AbstractListProxy<QSharedPointer<QObject>> plain;
		plain.add(a);
		QVariant shared = plain.data(plain.index(0), 0);
		QCOMPARE(QString(shared.metaType().name()), QString("QSharedPointer<QObject>"));
		QCOMPARE(shared.value<QObject *>(), a.get()); // converts to the object

		int row = 5;
		QCOMPARE(list.get(other.get(), &row), other);
		QCOMPARE(row, 1);
		// A failed lookup overwrites the row with -1, so the 1 from the previous call does not
		// linger.
		QVERIFY(!list.get(nullptr, &row));
		QCOMPARE(row, -1);

		// A failed cast leaves a null in its place, so positions still match the rows of the list.
		auto typed = list.getSharedList<Item>();
		QCOMPARE(typed.size(), 3);
		QCOMPARE(typed[0]->value, 1);
		QVERIFY(typed[1].isNull());
		QCOMPARE(list.getAt<Item>(2)->value, 3);
		QVERIFY(list.getAt<Item>(1).isNull());
		QVERIFY(list.getAt<Item>(3).isNull());
	}

	void listProxyRemoveByObject() {
		ListProxy list;
		kvtest::ModelTester tester(&list);
		auto a = item(1), b = item(2);
		// Watches the object without owning it and turns null once the last shared pointer lets
		// go.
		QPointer<QObject> watchB(b.get());
		list.add(QList<QSharedPointer<QObject>>{a, b});
		b.reset(); // the list is now the only owner

		kvtest::MessageCapture capture;
		QVERIFY(!list.remove(static_cast<QObject *>(nullptr)));
		QCOMPARE(capture.messages().size(), 0);

		auto stranger = item(9);
		QVERIFY(!list.remove(stranger.get()));
		QCOMPARE(capture.countContaining(QtWarningMsg, "Item not found. Unable to remove Item : "), 1);
		// The index reported for a missing item equals the count, one past the last row.
		QCOMPARE(capture.countContaining(QtWarningMsg, ", Count=2, index=2"), 1);

		QVERIFY(list.remove(static_cast<QObject *>(watchB.data())));
		// The capture has run since before the stranger was tried, so the total of 2 takes in the
		// refused attempt too.
		QCOMPARE(capture.countContaining(QtInfoMsg, "Removing Item : "), 2);
		QVERIFY(watchB.isNull()); // the list dropped its reference
		QVERIFY(list.remove(a));
		QCOMPARE(list.getCount(), 0);

		list.add(item(4));
		QSignalSpy updating(&list, &ListProxy::isUpdatingChanged);
		list.setIsUpdating(true);
		list.setIsUpdating(true);
		QCOMPARE(updating.count(), 1);
		list.resetData();
		QCOMPARE(list.getCount(), 0);
	}

	void destroyingAListResetsFirst() {
		auto *list = new ListProxy();
		auto a = item(1);
		list->add(a);
		QSignalSpy aboutToReset(list, &QAbstractItemModel::modelAboutToBeReset);
		QSignalSpy reset(list, &QAbstractItemModel::modelReset);
		// The spies are separate objects that keep their records, so they can still be read after
		// the list is gone.
		delete list;
		QCOMPARE(aboutToReset.count(), 1);
		QCOMPARE(reset.count(), 1);
		QCOMPARE(a.toWeakRef().toStrongRef().get(), a.get()); // still ours, the list released it
	}

	void variantListResetsOnEverySet() {
		VariantList list;
		kvtest::ModelTester tester(&list);
		QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
		QSignalSpy changed(&list, &VariantList::modelChanged);
		const QList<QVariant> values{"sip:a@x", "sip:b@x"};
		list.setProperty("model", QVariant::fromValue(values));
		// The same values again: the setter does not compare, so a second reset and a second
		// signal follow.
		list.setModel(values);
		QCOMPARE(reset.count(), 2);
		QCOMPARE(changed.count(), 2);
		QCOMPARE(list.getModel(), values);
		QCOMPARE(list.data(list.index(1), 0), QVariant("sip:b@x"));
		QCOMPARE(list.getClassName(), QString("VariantList"));
		VariantList fromList(values);
		QCOMPARE(fromList.getCount(), 2);
	}
};

KV_TEST(ListModelsTest)
#include "tst_ListModels.moc"
