// The participants of a message in one delivery state, for the tabs of the message-status panel.
#include <QSignalSpy>
#include <QTest>

#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/chat/message/ImdnStatusProxy.hpp"

using S = KestrovaEnums::ChatMessageState;

namespace {

// A fixed UTC time, so the records compare equal on every run and in any time zone.
const QDateTime At = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

// The two displayed records stand on either side of the delivered one, so filtering has to skip a
// row in the middle and keep the order of the rest.
QList<ImdnStatus> records() {
	return {{"sip:a@x.org", S::StateDisplayed, At},
	        {"sip:b@x.org", S::StateDeliveredToUser, At.addSecs(60)},
	        {"sip:c@x.org", S::StateDisplayed, At.addSecs(120)}};
}

// Reads through the proxy's data() in row order, so comparing the result checks the number of rows
// and their order as well as the addresses.
QStringList addresses(const ImdnStatusProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.rowCount(); ++row)
		out << proxy.data(proxy.index(row, 0)).value<ImdnStatus>().address;
	return out;
}

} // namespace

class ImdnStatusProxyTest : public QObject {
	Q_OBJECT

private slots:
	void byState_data() {
		QTest::addColumn<S>("state");
		QTest::addColumn<QStringList>("shown");
		QTest::newRow("Displayed") << S::StateDisplayed << QStringList{"sip:a@x.org", "sip:c@x.org"};
		QTest::newRow("DeliveredToUser") << S::StateDeliveredToUser << QStringList{"sip:b@x.org"};
		QTest::newRow("NotDelivered") << S::StateNotDelivered << QStringList();
		QTest::newRow("Idle, as made") << S::StateIdle << QStringList();
	}
	// Here the list is set before the filter, while notifications() does it the other way round.
	// Both orders have to end with the same rows.
	void byState() {
		QFETCH(S, state);
		QFETCH(QStringList, shown);
		ImdnStatusProxy proxy;
		kvtest::ModelTester tester(&proxy);
		proxy.setImdnStatusList(records());
		proxy.setFilter(state);
		QCOMPARE(addresses(proxy), shown);
		QCOMPARE(proxy.getCount(), shown.size());
		// Every record is read back, whatever the filter.
		QVERIFY(proxy.getImdnStatusList() == records());
		// The same read by property name, which is how a QML binding reaches the list.
		QVERIFY(proxy.property("imdnStatusList").value<QList<ImdnStatus>>() == records());
		// The paging limit does not hide any of them.
		proxy.setMaxDisplayItems(1);
		// In the "Displayed" case two rows remain although the limit is 1.
		QCOMPARE(addresses(proxy), shown);
	}

	void rowsCarryTheWholeRecord() {
		ImdnStatusProxy proxy;
		proxy.setImdnStatusList(records());
		proxy.setFilter(S::StateDeliveredToUser);
		// Only the second record passes the filter, so the proxy's row 0 is the source's row 1.
		// The time 60 seconds after At confirms which record came back.
		const QVariant row = proxy.data(proxy.index(0, 0));
		const ImdnStatus record = row.value<ImdnStatus>();
		QVERIFY(record.state == S::StateDeliveredToUser);
		QCOMPARE(record.lastUpdatedTime, At.addSecs(60));
		// The source answers with an invalid QVariant both for a role it does not serve and for
		// row 5, past its three records.
		QVERIFY(!proxy.sourceModel()->data(proxy.sourceModel()->index(0, 0), Qt::UserRole).isValid());
		QVERIFY(!proxy.sourceModel()->data(proxy.sourceModel()->index(5, 0)).isValid());
	}

	void notifications() {
		ImdnStatusProxy proxy;
		QSignalSpy listChanged(&proxy, &ImdnStatusProxy::imdnStatusListChanged);
		QSignalSpy filterChanged(&proxy, &ImdnStatusProxy::filterChanged);
		proxy.setFilter(S::StateDisplayed);
		proxy.setImdnStatusList(records());
		QCOMPARE(addresses(proxy), (QStringList{"sip:a@x.org", "sip:c@x.org"}));
		// An equal list is a new list: the views' binding writes it whenever the message announces one.
		proxy.setImdnStatusList(records());
		// Two writes of equal lists give two signals. The filter differs: writing the same state
		// again, below, adds none.
		QCOMPARE(listChanged.count(), 2);
		QCOMPARE(addresses(proxy), (QStringList{"sip:a@x.org", "sip:c@x.org"}));
		proxy.setFilter(S::StateDisplayed);
		QCOMPARE(filterChanged.count(), 1);
		proxy.setImdnStatusList({});
		QCOMPARE(proxy.getCount(), 0);
	}

	// With no inner list, the paging proxy's filter type and text have nothing to act on.
	void inheritedFiltersDoNothing() {
		ImdnStatusProxy proxy;
		proxy.setImdnStatusList(records());
		proxy.setFilter(S::StateDisplayed);
		QSignalSpy typeChanged(&proxy, &LimitProxy::filterTypeChanged);
		QSignalSpy textChanged(&proxy, &LimitProxy::filterTextChanged);
		// setProperty() returning true means only that the property exists and can be written, not
		// that the value was kept, so both are read back below.
		QVERIFY(proxy.setProperty("filterType", 3));
		QVERIFY(proxy.setProperty("filterText", "sip:a"));
		QCOMPARE(proxy.property("filterType").toInt(), 0);
		QCOMPARE(proxy.property("filterText").toString(), QString());
		QCOMPARE(typeChanged.count() + textChanged.count(), 0);
		// A text filter on "sip:a" would have left one row. Both displayed records are still
		// there.
		QCOMPARE(proxy.getCount(), 2);
	}
};

KV_TEST(ImdnStatusProxyTest)
#include "tst_ImdnStatusProxy.moc"
