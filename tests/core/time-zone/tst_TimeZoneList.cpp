// The time-zone picker's list, built on the global thread pool from the system's tz database: what arrives, in
// which order, the row texts, finding a zone's row, and lists that go before their build ends.
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>
#include <future>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "core/time-zone/TimeZoneList.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "core/time-zone/TimeZoneProxy.hpp"

using namespace kvtest;

namespace {

TimeZoneModel *zoneAt(const QAbstractItemModel &model, int row) {
	return model.data(model.index(row, 0), TimeZoneList::TimeZoneModelRole).value<TimeZoneModel *>();
}

// While alive, the global pool runs one task at a time and is busy: what is started meanwhile waits.
class BusyPool {
public:
	BusyPool() : mPreviousMax(QThreadPool::globalInstance()->maxThreadCount()) {
		QThreadPool::globalInstance()->setMaxThreadCount(1);
		QThreadPool::globalInstance()->start([released = mRelease.get_future().share()]() { released.wait(); });
	}
	~BusyPool() {
		release();
		QThreadPool::globalInstance()->setMaxThreadCount(mPreviousMax);
	}
	void release() {
		if (mReleased) return;
		mReleased = true;
		mRelease.set_value();
	}

private:
	int mPreviousMax;
	std::promise<void> mRelease;
	bool mReleased = false;
};

} // namespace

class TimeZoneListTest : public QObject {
	Q_OBJECT

private slots:
	void textRule_data() {
		QTest::addColumn<int>("offset");
		QTest::addColumn<QString>("country");
		QTest::addColumn<QString>("comment");
		QTest::addColumn<QString>("text");
		QTest::newRow("half an hour west") << -12600 << "Canada"
		                                   << ""
		                                   << "(GMT-03:30) Canada ";
		QTest::newRow("half an hour east") << 19800 << "India"
		                                   << ""
		                                   << "(GMT+05:30) India ";
		QTest::newRow("three quarters") << 20700 << "Nepal"
		                                << ""
		                                << "(GMT+05:45) Nepal ";
		QTest::newRow("west by minutes only") << -1800 << "Nowhere"
		                                      << ""
		                                      << "(GMT-00:30) Nowhere ";
		QTest::newRow("UTC") << 0 << "Ghana"
		                     << ""
		                     << "(GMT+00:00) Ghana ";
		QTest::newRow("with a comment") << -36000 << "United States"
		                                << "Hawaii"
		                                << "(GMT-10:00) United States  - Hawaii";
		QTest::newRow("double digits") << 46800 << "Tonga"
		                               << ""
		                               << "(GMT+13:00) Tonga ";
	}
	void textRule() {
		QFETCH(int, offset);
		QFETCH(QString, country);
		QFETCH(QString, comment);
		QFETCH(QString, text);
		QCOMPARE(TimeZoneModel::displayText(offset, country, comment), text);
	}

	void built() {
		MessageCapture messages;
		TimeZoneProxy proxy;
		auto *list = qobject_cast<QSortFilterProxyModel *>(proxy.sourceModel())->sourceModel();
		ModelTester listTester(list), proxyTester(&proxy);
		// Nothing before the hand-over.
		QCOMPARE(proxy.getCount(), 0);
		QCOMPARE(proxy.getIndex(), -1);
		QCOMPARE(proxy.property("defaultIndex").toInt(), -1);
		QVERIFY(!proxy.data(proxy.index(0, 0)).isValid());
		QSignalSpy resets(list, &QAbstractItemModel::modelReset);
		QSignalSpy defaults(&proxy, &TimeZoneProxy::defaultIndexChanged);
		QTRY_VERIFY_WITH_TIMEOUT(proxy.getCount() > 0, 60000);
		QCOMPARE(resets.count(), 1);
		QCOMPARE(defaults.count(), 1);
		QCOMPARE(messages.countContaining(QtDebugMsg,
		                                  QStringLiteral("[TimeZoneList]: Sorting %1 TZ : ").arg(proxy.getCount())),
		         1);

		// Every zone of a territory, once, and UTC, by offset now then country.
		QSet<QByteArray> expected{QTimeZone(QTimeZone::utc()).id()};
		for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
			if (QTimeZone(id).territory() != QLocale::AnyTerritory) expected.insert(id);
		QSet<QByteArray> ids;
		TimeZoneModel *previous = nullptr;
		for (int row = 0; row < proxy.getCount(); ++row) {
			TimeZoneModel *zone = zoneAt(proxy, row);
			QVERIFY(zone);
			QVERIFY2(!ids.contains(zone->getTimeZone().id()), zone->getTimeZone().id().constData());
			ids.insert(zone->getTimeZone().id());
			if (previous) {
				QVERIFY(previous->getOffsetFromUtc() <= zone->getOffsetFromUtc());
				if (previous->getOffsetFromUtc() == zone->getOffsetFromUtc())
					QVERIFY(previous->getCountryName() <= zone->getCountryName());
			}
			previous = zone;
			QCOMPARE(proxy.data(proxy.index(row, 0), Qt::DisplayRole).toString(), zone->getDisplayText());
		}
		QCOMPARE(ids, expected);

		// Roles: the zone object under its own, the text under every other.
		QCOMPARE(list->roleNames().value(Qt::DisplayRole), QByteArray("$modelData"));
		QCOMPARE(list->roleNames().value(TimeZoneList::TimeZoneModelRole), QByteArray("$timeZoneModel"));
		const int kolkata = proxy.getIndex(std::make_unique<TimeZoneModel>(QTimeZone("Asia/Kolkata")).get());
		QVERIFY(proxy.data(proxy.index(kolkata, 0)).toString().startsWith("(GMT+05:30) India"));
		QCOMPARE(proxy.data(proxy.index(kolkata, 0), Qt::ToolTipRole), proxy.data(proxy.index(kolkata, 0)));
		const int kathmandu = proxy.getIndex(std::make_unique<TimeZoneModel>(QTimeZone("Asia/Kathmandu")).get());
		QVERIFY(proxy.data(proxy.index(kathmandu, 0)).toString().startsWith("(GMT+05:45) Nepal"));
		QVERIFY(kolkata < kathmandu);
	}

	void findingARow() {
		TimeZoneProxy proxy;
		QTRY_VERIFY_WITH_TIMEOUT(proxy.getCount() > 0, 60000);
		// A zone object of its own (as a meeting keeps one) finds the row of its zone.
		TimeZoneModel tokyo(QTimeZone("Asia/Tokyo"));
		const int row = proxy.getIndex(&tokyo);
		QVERIFY(row >= 0);
		QVERIFY(zoneAt(proxy, row) != &tokyo);
		QCOMPARE(zoneAt(proxy, row)->getTimeZone(), tokyo.getTimeZone());
		{
			SystemTimeZone paris("Europe/Paris");
			QCOMPARE(zoneAt(proxy, proxy.getIndex())->getTimeZone(), QTimeZone("Europe/Paris"));
			QCOMPARE(proxy.property("defaultIndex").toInt(), proxy.getIndex());
		}
		// A machine in UTC, by any of its names, has UTC's own row: no country that happens to share its offset.
		const QDateTime now = QDateTime::currentDateTimeUtc();
		auto keepsAllYear = [&now](const QTimeZone &zone, int offset) {
			return zone.offsetFromUtc(now) == offset && zone.offsetFromUtc(now.addDays(182)) == offset;
		};
		for (const char *name : {"UTC", "Etc/UTC", "GMT"}) {
			SystemTimeZone utc(name);
			const int row = proxy.getIndex();
			QCOMPARE(zoneAt(proxy, row)->getTimeZone(), QTimeZone(QTimeZone::utc()));
			QCOMPARE(proxy.data(proxy.index(row, 0)).toString(), QStringLiteral("(GMT+00:00) UTC "));
		}
		// A fixed offset of an hour east: a row at one hour all year round, none with a summer time.
		TimeZoneModel eastOne(QTimeZone(3600));
		QVERIFY(keepsAllYear(zoneAt(proxy, proxy.getIndex(&eastOne))->getTimeZone(), 3600));
		// No row at that offset: the first row.
		TimeZoneModel odd(QTimeZone(3 * 3600 + 17 * 60));
		QCOMPARE(proxy.getIndex(&odd), 0);
	}

	// Each zone's offset on the reference date, summer time included; the rows follow it.
	void offsetsOnADate_data() {
		QTest::addColumn<QDate>("date");
		QTest::addColumn<QString>("dublin");
		QTest::addColumn<QString>("sydney");
		QTest::newRow("December") << QDate(2026, 12, 10) << "(GMT+00:00) Ireland" << "(GMT+11:00) Australia";
		QTest::newRow("July") << QDate(2026, 7, 10) << "(GMT+01:00) Ireland" << "(GMT+10:00) Australia";
	}
	void offsetsOnADate() {
		QFETCH(QDate, date);
		QFETCH(QString, dublin);
		QFETCH(QString, sydney);
		TimeZoneProxy proxy;
		QSignalSpy moved(&proxy, &TimeZoneProxy::defaultIndexChanged);
		QTRY_VERIFY_WITH_TIMEOUT(proxy.getCount() > 0, 60000);
		proxy.setReferenceDate(QDateTime(date, QTime(21, 0)));
		QCOMPARE(moved.count(), 2);
		TimeZoneModel ireland(QTimeZone("Europe/Dublin")), australia(QTimeZone("Australia/Sydney"));
		QVERIFY(proxy.data(proxy.index(proxy.getIndex(&ireland), 0)).toString().startsWith(dublin));
		QVERIFY(proxy.data(proxy.index(proxy.getIndex(&australia), 0)).toString().startsWith(sydney));
		// In order of those offsets.
		const QDateTime at(date, QTime(21, 0));
		for (int row = 1; row < proxy.getCount(); ++row)
			QVERIFY(zoneAt(proxy, row - 1)->offsetFromUtcAt(at) <= zoneAt(proxy, row)->offsetFromUtcAt(at));
	}

	// A list released before its build ends, and one released after the build but before its rows arrived:
	// neither receives anything.
	void listGoneBeforeItsRows() {
		MessageCapture messages;
		{
			BusyPool pool;
			auto *list = new TimeZoneList();
			delete list;
			pool.release();
			QThreadPool::globalInstance()->waitForDone();
		}
		QCOMPARE(messages.countContaining(QtDebugMsg, QStringLiteral("[TimeZoneList]: Sorting ")), 1);
		auto *list = new TimeZoneList();
		QThreadPool::globalInstance()->waitForDone();
		QCOMPARE(messages.countContaining(QtDebugMsg, QStringLiteral("[TimeZoneList]: Sorting ")), 2);
		delete list;
		QCoreApplication::processEvents();
		// The same through the proxy the views make, released as a form closes: its list goes later, on the UI
		// thread's next turn.
		{
			BusyPool pool;
			auto proxy = std::make_unique<TimeZoneProxy>();
			QPointer<QAbstractItemModel> proxyList(
			    qobject_cast<QSortFilterProxyModel *>(proxy->sourceModel())->sourceModel());
			proxy.reset();
			QTRY_VERIFY(proxyList.isNull());
			pool.release();
			QThreadPool::globalInstance()->waitForDone();
		}
		QCoreApplication::processEvents();
		QCOMPARE(messages.countContaining(QtDebugMsg, QStringLiteral("[TimeZoneList]: Sorting ")), 3);
	}
};

KV_TEST(TimeZoneListTest)
#include "tst_TimeZoneList.moc"
