/*
 * Tests the chain from a list, through a sorting and filtering model, to a proxy that shows only
 * its first rows. A change to the list passes through the filter and then the limit before
 * values() reads back what is shown. Filter settings go the other way: they are set on the outer
 * proxy and take effect in the inner filter. The tests cover paging, the limit as rows come and
 * go, resets and replacing the inner model.
 */
#include "ModelTester.hpp"
#include <QSignalSpy>
#include <QTest>

#include "TestRegistry.hpp"
#include "core/proxy/LimitProxy.hpp"
#include "core/proxy/ListProxy.hpp"

namespace {

class Number : public QObject {
	Q_OBJECT
public:
	explicit Number(int v) : value(v) {
	}
	int value;
};

class NumberList : public ListProxy {
	Q_OBJECT
public:
	// Wraps the values and adds them in one call, so they arrive as a single batch in the order
	// given; sorting is left to the filter.
	void addNumbers(const QList<int> &values) {
		QList<QSharedPointer<QObject>> items;
		for (int v : values)
			items << QSharedPointer<QObject>(new Number(v));
		add(items);
	}
};

// Sorted ascending; filter type 1 keeps even numbers; filter text must appear in the number.
class NumberSortFilter : public SortFilterProxy {
	Q_OBJECT
public:
	explicit NumberSortFilter(QAbstractItemModel *list) : SortFilterProxy(list, Qt::AscendingOrder) {
	}
	// Counts the rows evaluated, so a test can set it to zero and see whether a filter change had
	// any effect.
	int filterRuns = 0;

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override {
		// The overridden method is const, so counting needs the cast. The filters here are created
		// non-const, which makes the write legal.
		const_cast<NumberSortFilter *>(this)->filterRuns++;
		auto number = getItemAtSource<NumberList, Number>(sourceRow);
		// Something that is not a Number is hidden, which also keeps it out of lessThan, where the
		// items are dereferenced without a check.
		if (!number) return false;
		// Only the lowest bit of the type is looked at: with type 1, 3 is dropped and 4 goes on to
		// the text check.
		if ((mFilterType & 1) && number->value % 2) return false;
		return mFilterText.isEmpty() || QString::number(number->value).contains(mFilterText);
	}
	bool lessThan(const QModelIndex &left, const QModelIndex &right) const override {
		return getItemAtSource<NumberList, Number>(left.row())->value <
		       getItemAtSource<NumberList, Number>(right.row())->value;
	}
};

class NumberProxy : public LimitProxy {
	Q_OBJECT
public:
	void setList(NumberList *list) {
		// Each call installs a new inner filter, so a pointer taken from sourceModel() before it
		// no longer refers to the current one.
		setSourceModels(new NumberSortFilter(list));
	}
};

// Reads only the rows within the limit, in sorted order; rows held back by the limit are absent.
QList<int> values(const LimitProxy &proxy) {
	QList<int> out;
	for (const auto &v : proxy.getAll())
		out << qobject_cast<Number *>(v.value<QObject *>())->value;
	return out;
}

// Both ends are included, and the result is empty when from is greater than to.
QList<int> range(int from, int to) {
	QList<int> out;
	for (int i = from; i <= to; ++i)
		out << i;
	return out;
}

} // namespace

class ProxiesTest : public QObject {
	Q_OBJECT
private slots:
	void freshProxyShowsEverything() {
		NumberList list;
		list.addNumbers(range(1, 12));
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setList(&list);
		QCOMPARE(proxy.getCount(), 12);
		QVERIFY(!proxy.getHaveMore());
		// With no limit, shown as -1, there is nothing to extend and the limit must stay -1.
		proxy.displayMore();
		QCOMPARE(proxy.getCount(), 12);
		QCOMPARE(proxy.getMaxDisplayItems(), -1);
	}

	void pagesByStep() {
		NumberList list;
		list.addNumbers(range(1, 12));
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setList(&list);
		QSignalSpy haveMore(&proxy, &LimitProxy::haveMoreChanged);
		// Setting the initial number also sets the limit when there was none, so 5 of the 12 rows
		// remain.
		proxy.setInitialDisplayItems(5);
		QCOMPARE(proxy.getMaxDisplayItems(), 5);
		QCOMPARE(proxy.getCount(), 5);
		QVERIFY(proxy.getHaveMore());
		QVERIFY(haveMore.count() > 0);
		QList<int> counts;
		for (int i = 0; i < 3; ++i) {
			proxy.displayMore();
			counts << proxy.getCount();
		}
		// The step is 5: 5 + 5 shows 10, the next step reaches the end at 12, and a third adds
		// nothing.
		QCOMPARE(counts, (QList<int>{10, 12, 12}));
		QVERIFY(!proxy.getHaveMore());
		QCOMPARE(values(proxy), range(1, 12));
	}

	void propertyRulesBetweenTheThreeNumbers() {
		NumberProxy proxy;
		QSignalSpy step(&proxy, &LimitProxy::displayItemsStepChanged);
		proxy.setDisplayItemsStep(0);
		proxy.setDisplayItemsStep(-3);
		proxy.setDisplayItemsStep(5);
		// Zero and negative steps are refused, and 5 is already the value, so none of the three
		// calls signals.
		QCOMPARE(step.count(), 0);
		QCOMPARE(proxy.getDisplayItemsStep(), 5);

		proxy.setInitialDisplayItems(5);
		QSignalSpy initial(&proxy, &LimitProxy::initialDisplayItemsChanged);
		QSignalSpy max(&proxy, &LimitProxy::maxDisplayItemsChanged);
		// The initial number may not exceed the limit, so lowering the limit from 5 to 2 pulls it
		// down as well.
		proxy.setMaxDisplayItems(2);
		QCOMPARE(proxy.getInitialDisplayItems(), 2);
		QCOMPARE(initial.count(), 1);
		QCOMPARE(max.count(), 1);
		proxy.setMaxDisplayItems(2);
		QCOMPARE(max.count(), 1);
		proxy.setInitialDisplayItems(1); // below the limit: the limit stays
		QCOMPARE(proxy.getMaxDisplayItems(), 2);
	}

	void zeroLimitShowsNothingAndStaysZero() {
		NumberList list;
		list.addNumbers(range(1, 4));
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setList(&list);
		// Zero is a real limit, unlike -1. It must not grow when a row is inserted, as a limit of
		// 5 does in the next test.
		proxy.setMaxDisplayItems(0);
		QCOMPARE(proxy.getCount(), 0);
		list.addNumbers({7});
		QVERIFY(list.remove(0));
		QCOMPARE(proxy.getMaxDisplayItems(), 0);
		QCOMPARE(proxy.getCount(), 0);
	}

	void insertionsAndRemovalsKeepTheWindowFull() {
		NumberList list;
		list.addNumbers({10, 20, 30, 40, 50, 60, 70, 80});
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setList(&list);
		proxy.setInitialDisplayItems(5);
		QCOMPARE(values(proxy), (QList<int>{10, 20, 30, 40, 50}));
		list.addNumbers({5}); // sorts first
		// The new row lands inside the window, so the limit grows from 5 to 6 and 50 stays
		// visible.
		QCOMPARE(proxy.getMaxDisplayItems(), 6);
		QCOMPARE(values(proxy), (QList<int>{5, 10, 20, 30, 40, 50}));
		// Row 1 counts in the list's insertion order; the proxy shows 20 at row 2. The limit stays
		// 6, so 60 moves up into the free place.
		QVERIFY(list.remove(1)); // the 20
		QCOMPARE(values(proxy), (QList<int>{5, 10, 30, 40, 50, 60}));

		QSignalSpy count(&proxy, &LimitProxy::countChanged);
		QSignalSpy haveMore(&proxy, &LimitProxy::haveMoreChanged);
		list.clearData();
		QCOMPARE(proxy.getCount(), 0);
		QVERIFY(!proxy.getHaveMore());
		QVERIFY(count.count() > 0);
		QVERIFY(haveMore.count() > 0);
	}

	// A view makes its rows again on a layout change without a hint: a reset of the list must reach it once,
	// as the reset, and nothing else.
	void listResetReachesTheViewOnce() {
		NumberList list;
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setList(&list);
		list.addNumbers({3, 1, 2});
		proxy.setInitialDisplayItems(2);
		QCOMPARE(values(proxy), (QList<int>{1, 2}));
		QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);
		QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
		QSignalSpy count(&proxy, &LimitProxy::countChanged);
		QList<QSharedPointer<QObject>> items;
		for (int v : {9, 7, 8, 6})
			items << QSharedPointer<QObject>(new Number(v));
		list.resetData(items);
		QCOMPARE(resets.count(), 1);
		QCOMPARE(layouts.count(), 0);
		QVERIFY(count.count() > 0);
		// The limit of 2 outlives the reset: 6 and 7 are shown, while 8 and 9 wait behind it.
		QCOMPARE(values(proxy), (QList<int>{6, 7}));
		QVERIFY(proxy.getHaveMore());
	}

	void filterChangesAreForwardedOnceAndSurviveANewInnerList() {
		NumberList list;
		list.addNumbers(range(1, 30));
		NumberProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setFilterText("1"); // before any inner list: kept for the first one
		proxy.setList(&list);
		// The text matches anywhere in the number, so 21 is in and 20 is out.
		QCOMPARE(values(proxy), (QList<int>{1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}));

		QSignalSpy text(&proxy, &LimitProxy::filterTextChanged);
		QSignalSpy type(&proxy, &LimitProxy::filterTypeChanged);
		auto inner = static_cast<NumberSortFilter *>(proxy.sourceModel());
		// Drops the runs made so far, so that only those caused by the next text are counted.
		inner->filterRuns = 0;
		proxy.setFilterText("2");
		proxy.setFilterText("2");
		QCOMPARE(text.count(), 1);
		const int runsForOneChange = inner->filterRuns;
		QVERIFY(runsForOneChange > 0);
		proxy.setProperty("filterType", 1);
		QCOMPARE(type.count(), 1);
		// Both conditions apply together: 21 contains a 2 but is odd, and 4 is even but has no 2.
		QCOMPARE(values(proxy), (QList<int>{2, 12, 20, 22, 24, 26, 28}));

		NumberList other;
		other.addNumbers({2, 3, 12});
		proxy.setList(&other); // a new inner list inherits type and text
		QCOMPARE(proxy.getFilterText(), QString("2"));
		QCOMPARE(proxy.getFilterType(), 1);
		QCOMPARE(values(proxy), (QList<int>{2, 12}));
	}

	void accessorsWithoutSourceAndOutOfRange() {
		SortFilterProxy bare;
		QVERIFY(!bare.getAt(0).isValid());
		NumberProxy proxy;
		QVERIFY(!proxy.getAt(0).isValid());
		QCOMPARE(proxy.getFilterText(), QString());
		QCOMPARE(proxy.getFilterType(), 0);

		NumberList list;
		list.addNumbers(range(1, 10));
		proxy.setList(&list);
		proxy.setMaxDisplayItems(3);
		QCOMPARE(proxy.getAll().size(), 3);
		QVERIFY(!proxy.getAt(3).isValid());
		auto inner = static_cast<NumberSortFilter *>(proxy.sourceModel());
		// The inner filter knows no limit, so its tenth row can be read while the proxy shows
		// three.
		QCOMPARE(qobject_cast<Number *>(inner->getAt(9).value<QObject *>())->value, 10);
		QVERIFY(!inner->getAt(10).isValid());
		// Removing through the filter removes from the list itself: 1 and 2 go, leaving 8.
		inner->remove(0, 2);
		QCOMPARE(list.getCount(), 8);
		inner->setSortOrder(Qt::DescendingOrder);
		// The limit applies after sorting, so reversing the order brings in the three largest
		// numbers rather than turning round the three shown before.
		QCOMPARE(values(proxy), (QList<int>{10, 9, 8}));
	}
};

KV_TEST(ProxiesTest)
#include "tst_Proxies.moc"
