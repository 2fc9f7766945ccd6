// The country picker's list against the SDK's own dial-plan table: read once on the SDK thread, sorted by name in
// code units, filtered literally on name or calling code, and looked up by calling code.
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/dial_plan.hh>
#include <kestrova/factory.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "ModelTester.hpp"
#include "TestRegistry.hpp"
#include "core/phone-number/PhoneNumber.hpp"
#include "core/phone-number/PhoneNumberList.hpp"
#include "core/phone-number/PhoneNumberProxy.hpp"
#include "model/core/CoreFixture.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;

namespace {

struct Plan {
	QString country, code;
};

// The SDK's plans, in its order.
QList<Plan> sdkPlans() {
	QList<Plan> plans;
	for (const auto &plan : kestrova::Factory::get()->getDialPlans())
		plans.append({QString::fromStdString(plan->getCountry()), QString::fromStdString(plan->getCountryCallingCode())});
	return plans;
}

PhoneNumber *numberAt(const PhoneNumberProxy &proxy, int row) {
	return qobject_cast<PhoneNumber *>(proxy.getAt(row).value<QObject *>());
}

QStringList shownCountries(const PhoneNumberProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.getCount(); ++row)
		out << numberAt(proxy, row)->getCountry();
	return out;
}

} // namespace

class PhoneNumbersTest : public QObject {
	Q_OBJECT
	int mPlanCount = 0;

private slots:
	void initTestCase() {
		startCore();
		mPlanCount = int(sdkPlans().size());
		QVERIFY(mPlanCount > 200);
	}

	void everyPlanSortedByCodeUnits() {
		PhoneNumberProxy proxy;
		ModelTester tester(&proxy);
		QSignalSpy resets(&proxy, &PhoneNumberProxy::modelReset);
		QTRY_COMPARE(proxy.getCount(), mPlanCount);
		const QStringList shown = shownCountries(proxy);
		QStringList expected;
		for (const auto &plan : sdkPlans())
			expected << plan.country;
		std::sort(expected.begin(), expected.end(),
		          [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
		QCOMPARE(shown, expected);
		// A name beginning with a letter outside ASCII comes after every ASCII one.
		QCOMPARE(shown.last(), QStringLiteral("Åland Islands"));

		// The six values of a plan, as the SDK gives them.
		const int row = proxy.findIndexByCountryCallingCode("33");
		PhoneNumber *france = numberAt(proxy, row);
		QCOMPARE(france->getCountry(), QStringLiteral("France"));
		QCOMPARE(france->property("isoCountryCode").toString(), QStringLiteral("FR"));
		QCOMPARE(france->property("flag").toString(), QStringLiteral("🇫🇷"));
		QCOMPARE(france->property("internationalCallPrefix").toString(), QStringLiteral("00"));
		QVERIFY(france->property("nationalNumberLength").toInt() > 0);
		QCOMPARE(france->thread(), QThread::currentThread());
	}

	void filterIsLiteralOnNameOrCode_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<int>("atLeast");
		QTest::addColumn<int>("atMost");
		const int all = int(sdkPlans().size());
		QTest::newRow("empty") << "" << all << all;
		QTest::newRow("star") << "*" << all << all;
		QTest::newRow("plus one") << "+1" << 0 << 0; // the codes are held without "+"
		QTest::newRow("one") << "1" << 25 << all - 1;
		QTest::newRow("name in another case") << "FRANCE" << 1 << 1;
		QTest::newRow("accented name in another case") << QStringLiteral("åLAND") << 1 << 1;
		QTest::newRow("a dot is a dot") << "." << 1 << 5;
		QTest::newRow("two stars") << "**" << 0 << 0;
	}
	void filterIsLiteralOnNameOrCode() {
		QFETCH(QString, filter);
		QFETCH(int, atLeast);
		QFETCH(int, atMost);
		PhoneNumberProxy proxy;
		QTRY_COMPARE(proxy.getCount(), mPlanCount);
		proxy.setFilterText(filter);
		QStringList expected;
		for (const auto &plan : sdkPlans())
			if (filter.isEmpty() || filter == "*" || plan.country.contains(filter, Qt::CaseInsensitive) ||
			    plan.code.contains(filter))
				expected << plan.country;
		std::sort(expected.begin(), expected.end(),
		          [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
		QCOMPARE(shownCountries(proxy), expected);
		QVERIFY2(expected.size() >= atLeast && expected.size() <= atMost, qPrintable(QString::number(expected.size())));
	}

	void lookupByCallingCode() {
		PhoneNumberProxy proxy;
		QTRY_COMPARE(proxy.getCount(), mPlanCount);
		// Several plans share "1": the first of them in the SDK's order, whatever sorts first.
		QString firstWithOne;
		for (const auto &plan : sdkPlans())
			if (plan.code == "1" && firstWithOne.isEmpty()) firstWithOne = plan.country;
		const int row = proxy.findIndexByCountryCallingCode("1");
		QVERIFY(row >= 0);
		QCOMPARE(numberAt(proxy, row)->getCountry(), firstWithOne);

		for (const QString &code : {QString(), QStringLiteral("+33"), QStringLiteral("999"), QStringLiteral(" 33")})
			QCOMPARE(proxy.findIndexByCountryCallingCode(code), -1);

		// Hidden by the filter: not found.
		proxy.setFilterText("Germany");
		QCOMPARE(proxy.findIndexByCountryCallingCode("33"), -1);
		QCOMPARE(proxy.findIndexByCountryCallingCode("49"), 0);
	}

	// Until the SDK thread answered: nothing shown and nothing found; then everything at once.
	void beforeTheFetchArrives() {
		QSemaphore gate;
		Thread::postToSdk([&gate] { gate.acquire(); });
		PhoneNumberProxy proxy;
		ModelTester tester(&proxy);
		QSignalSpy resets(&proxy, &PhoneNumberProxy::modelReset);
		QCoreApplication::processEvents();
		QCOMPARE(proxy.getCount(), 0);
		QVERIFY(!proxy.getAt(0).isValid());
		QCOMPARE(proxy.findIndexByCountryCallingCode("33"), -1);
		gate.release();
		QTRY_COMPARE(proxy.getCount(), mPlanCount);
		QCOMPARE(resets.count(), 1);
	}

	// Proxies alive together show the same rows of one fetch; one made after they are gone fetches anew.
	void proxiesAliveTogetherShareOneFetch() {
		auto first = std::make_unique<PhoneNumberProxy>();
		QTRY_COMPARE(first->getCount(), mPlanCount);
		PhoneNumberProxy second;
		QCOMPARE(second.getCount(), mPlanCount); // nothing to wait for
		second.setFilterText("France");
		QCOMPARE(second.getCount(), 1);
		QCOMPARE(first->getCount(), mPlanCount); // the filters stay apart
		const int row = first->findIndexByCountryCallingCode("33");
		QCOMPARE(numberAt(second, 0), numberAt(*first, row));

		// A table the service gives from now on reaches only a list fetched from now on.
		onSdk([] {
			kestrova::sim::setDialPlans({std::make_shared<kestrova::DialPlan>("Zeta", "ZZ", "7", "", 10, "00")});
		});
		PhoneNumberProxy third;
		QCOMPARE(third.getCount(), mPlanCount);
		second.setFilterText("");
		first.reset();
		// "second" and "third" still hold the list of the first fetch.
		PhoneNumberProxy fourth;
		QCOMPARE(fourth.getCount(), mPlanCount);
		onSdk([] { kestrova::sim::setDialPlans({}); });
	}

	// A proxy takes its inner list with it, though the list it sorts is shared and outlives it.
	void aProxyLeavesNothingOnTheSharedList() {
		PhoneNumberProxy held;
		QTRY_COMPARE(held.getCount(), mPlanCount);
		auto shared = PhoneNumberList::getShared();
		for (int i = 0; i < 3; ++i) {
			PhoneNumberProxy proxy;
			QCOMPARE(proxy.getCount(), mPlanCount);
		}
		QCOMPARE(shared->findChildren<QSortFilterProxyModel *>().size(), 0);
	}

	// A table of the service's: a code shared by two countries gives the first in the service's order, a
	// country may have no flag.
	void aScriptedTable() {
		onSdk([] {
			using kestrova::DialPlan;
			kestrova::sim::setDialPlans({std::make_shared<DialPlan>("Wonderland", "WL", "44", "", 9, "00"),
			                             std::make_shared<DialPlan>("Atlantis", "AT", "44", "🇦🇹", 9, "00"),
			                             std::make_shared<DialPlan>("Middle", "MD", "33", "🇫🇷", 9, "00")});
		});
		PhoneNumberProxy proxy;
		QTRY_COMPARE(proxy.getCount(), 3);
		QCOMPARE(shownCountries(proxy), QStringList({"Atlantis", "Middle", "Wonderland"}));
		QCOMPARE(proxy.findIndexByCountryCallingCode("44"), 2);
		QCOMPARE(numberAt(proxy, 2)->property("flag").toString(), QString());
		onSdk([] { kestrova::sim::setDialPlans({}); });
	}

	// A proxy gone before its plans arrived: they are dropped, nothing else happens.
	void aProxyGoneBeforeTheFetch() {
		MessageCapture capture;
		QSemaphore gate;
		Thread::postToSdk([&gate] { gate.acquire(); });
		auto proxy = std::make_unique<PhoneNumberProxy>();
		proxy.reset();
		gate.release();
		onSdk([] {});
		QTest::qWait(50);
		QCOMPARE(capture.count(QtCriticalMsg), 0);
	}
};

KV_TEST(PhoneNumbersTest)
#include "tst_PhoneNumbers.moc"
