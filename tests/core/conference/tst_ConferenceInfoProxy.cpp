// The meeting list's proxy over the application's shared list, with the real SDK thread: the order by start with
// the current-date row at today's place, when that row shows, the search and the time filters, paging up to a
// meeting, the relays to the views, two proxies on one list, and both models under the item-model tester.
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>

#include "MeetingListFixture.hpp"
#include "ModelTester.hpp"
#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/conference/ConferenceInfoList.hpp"
#include "core/conference/ConferenceInfoProxy.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// shown() writes this for a row whose record is null, so an expected list can name the
// current-date row. No test meeting may take it as its subject.
const QString TodayRow = QStringLiteral("<today>");

// With the defaults a meeting of today runs from 10:00 to 10:30, so at the fixed noon it has
// already ended.
struct Meeting {
	QString subject;
	int days = 0; // from today
	QTime start = QTime(10, 0);
	int minutes = 30;
};

// Meetings of the default account, in this order in the SDK.
void receiveMeetings(const QList<Meeting> &meetings) {
	// The numbers start again at 0 with each call, and the address is what identifies a meeting. A
	// second call in one test must therefore repeat the earlier meetings first and in the same
	// order: in twoProxiesShareTheList() "Tomorrow" is m0 both times and stays one row.
	int n = 0;
	for (const auto &meeting : meetings)
		receiveMeeting(ListMe, "sip:m" + std::to_string(n++) + "@conf.example.org", meeting.subject.toStdString(),
		               todayAt(meeting.start.hour(), meeting.start.minute(), meeting.days), meeting.minutes);
}

// The App keeps the ownership. init() takes the list away, so a test makes its first proxy before
// it calls this.
ConferenceInfoList *sharedList() {
	return App::instance()->getConferenceInfoList().get();
}

// The shared list has loaded, and the proxies have heard of it.
bool settled() {
	if (!settle(sharedList())) return false;
	// The end of the load in the list is not enough: what is queued for the proxies is delivered
	// in these passes. Their number is fixed, so a proxy that hears of nothing cannot hang the
	// test.
	for (int i = 0; i < 3; ++i)
		QCoreApplication::processEvents();
	return true;
}

// The record behind a row of the proxy, through its inner list.
QSharedPointer<ConferenceInfoCore> recordAt(const ConferenceInfoProxy &proxy, int row) {
	// Two mappings are needed, from the proxy's row to its inner model's and from there to the
	// list's, because sorting, filtering and paging lie between them. The row must be below the
	// proxy's count. The record is null for the current-date row.
	auto inner = qobject_cast<QAbstractProxyModel *>(proxy.sourceModel());
	const QModelIndex listIndex = inner->mapToSource(proxy.mapToSource(proxy.index(row, 0)));
	return sharedList()->getAt<ConferenceInfoCore>(listIndex.row());
}

// The subjects in view order, up to getCount(): a row beyond the page is left out like a filtered
// one.
QStringList shown(const ConferenceInfoProxy &proxy) {
	QStringList out;
	for (int row = 0; row < proxy.getCount(); ++row) {
		auto info = recordAt(proxy, row);
		out << (info ? info->getSubject() : TodayRow);
	}
	return out;
}

// Searches the list and not a proxy, so it also finds a meeting that a search or the page hides.
// The null record of the current-date row is skipped, and a subject that is not there gives null.
QSharedPointer<ConferenceInfoCore> listed(const QString &subject) {
	auto list = sharedList();
	for (int row = 0; row < list->getCount(); ++row)
		if (auto info = list->getAt<ConferenceInfoCore>(row); info && info->getSubject() == subject) return info;
	return nullptr;
}

} // namespace

// addColumn() and QFETCH carry the column through Qt's metatype system. The macro specializes a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Meeting>)

class ConferenceInfoProxyTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startMeetingListCore();
	}
	void init() {
		// The clock comes first, since the days and hours of the test meetings are counted from
		// it. This runs again before each data row.
		fixNoon();
		onSdk([] {
			forgetMeetings();
			useDefaultAccount(ListMe);
		});
		// Every case starts on a list of its own, made by its first proxy.
		App::instance()->setConferenceInfoList(nullptr);
	}
	void cleanup() {
		fixed_now::set(QDateTime());
		// The list goes before the two threads get a turn, so that work this case left queued runs
		// here and not in the next case.
		App::instance()->setConferenceInfoList(nullptr);
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		QCoreApplication::processEvents();
	}

	void currentDateRow_data() {
		QTest::addColumn<QList<Meeting>>("meetings");
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("expected");
		QTest::addColumn<QByteArray>("zone"); // empty: the machine's
		// Received with the later one first, so the expected order cannot be the order of arrival.
		const QList<Meeting> around{{"Tomorrow", 1}, {"Yesterday", -1}};
		QTest::newRow("between yesterday and tomorrow")
		    << around << QString() << QStringList{"Yesterday", TodayRow, "Tomorrow"} << QByteArray();
		// A meeting of today takes the place of the current-date row even though it ended at
		// 10:30, before the fixed noon.
		QTest::newRow("a meeting today") << QList<Meeting>{{"Tomorrow", 1}, {"Now", 0}, {"Yesterday", -1}} << QString()
		                                 << QStringList{"Yesterday", "Now", "Tomorrow"} << QByteArray();
		// A search hides the current-date row, whatever the meetings around it.
		QTest::newRow("a search") << around << "MORROW" << QStringList{"Tomorrow"} << QByteArray();
		// "Zero" starts an hour before "Tomorrow" and would come first if a meeting of no duration
		// were shown.
		QTest::newRow("no duration") << QList<Meeting>{{"Tomorrow", 1}, {"Zero", 1, QTime(9, 0), 0}} << QString()
		                             << QStringList{TodayRow, "Tomorrow"} << QByteArray();
		// The current-date row stays although no meeting is shown, unlike in
		// currentDateRowAlone(), where the invitation is not the account's.
		QTest::newRow("only meetings of no duration")
		    << QList<Meeting>{{"Zero", 1, QTime(9, 0), 0}} << QString() << QStringList{TodayRow} << QByteArray();
		// Days on the local calendar, where each edge lies on today's UTC date.
		const QList<Meeting> edges{{"Early tomorrow", 1, QTime(0, 30)}, {"Late yesterday", -1, QTime(23, 30)}};
		// 23:30 yesterday in New York is 03:30 or 04:30 UTC today, depending on the season.
		// Comparing UTC dates would take it for a meeting of today and hide the row.
		QTest::newRow("edges, New York") << edges << QString()
		                                 << QStringList{"Late yesterday", TodayRow, "Early tomorrow"}
		                                 << QByteArray("America/New_York");
		// The other edge: 00:30 tomorrow in Tokyo is 15:30 UTC today.
		QTest::newRow("edges, Tokyo") << edges << QString() << QStringList{"Late yesterday", TodayRow, "Early tomorrow"}
		                              << QByteArray("Asia/Tokyo");
	}
	void currentDateRow() {
		QFETCH(QList<Meeting>, meetings);
		QFETCH(QString, filter);
		QFETCH(QStringList, expected);
		QFETCH(QByteArray, zone);
		// Declared before the proxy, so the zone outlasts it. A null pointer leaves the machine's
		// zone in place.
		std::unique_ptr<SystemTimeZone> inZone(zone.isEmpty() ? nullptr : new SystemTimeZone(zone.constData()));
		// init() fixed noon in the machine's zone; it has to be fixed again in the zone of this
		// row before todayAt() counts from it.
		fixNoon();
		receiveMeetings(meetings);
		ConferenceInfoProxy proxy;
		// Set before the load, so the rows are filtered as they arrive. search() covers the other
		// order.
		proxy.setFilterText(filter);
		QVERIFY(settled());
		QCOMPARE(shown(proxy), expected);
	}

	// The list holds the current-date row alone when the SDK's one meeting is not the account's.
	void currentDateRowAlone() {
		// The invitation arrives at the account of ListMe, but names ListParty and ListOther
		// alone.
		onSdk([] {
			sim::receiveInvitation(
			    accountOf(ListMe), ListParty,
			    meetingInfo("sip:fwd@conf.example.org", "Forwarded", todayAt(10, 0, 1), 30, ListParty, {ListOther}));
		});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		// The list's one row is the current-date row, which the proxy hides. A null handle asks
		// loadUntil() for that row, hence -1. The cast picks the overload that takes a handle.
		QCOMPARE(sharedList()->getCount(), 1);
		QCOMPARE(proxy.getCount(), 0);
		QCOMPARE(proxy.loadUntil(static_cast<ConferenceInfoGui *>(nullptr)), -1);
	}

	// The search text is matched literally. As a pattern, "a.c" would also find "abc", and "*"
	// would let everything through.
	void search_data() {
		QTest::addColumn<QString>("filter");
		QTest::addColumn<QStringList>("expected");
		QTest::newRow("any case") << "stand" << QStringList{"STANDUP"};
		QTest::newRow("a dot is a dot") << "a.c" << QStringList{"a.c review"};
		QTest::newRow("a star is a star") << "*" << QStringList{};
		QTest::newRow("markup is text") << "<b>" << QStringList{"<b>Bold</b>"};
		QTest::newRow("none") << "" << QStringList{TodayRow, "STANDUP", "abc", "a.c review", "<b>Bold</b>"};
	}
	void search() {
		QFETCH(QString, filter);
		QFETCH(QStringList, expected);
		receiveMeetings({{"STANDUP", 1}, {"abc", 2}, {"a.c review", 3}, {"<b>Bold</b>", 4}});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		QSignalSpy changed(&proxy, &ConferenceInfoProxy::filterTextChanged);
		proxy.setFilterText(filter);
		QCOMPARE(shown(proxy), expected);
		// Setting an empty text on a proxy that has none is no change, so no signal is expected.
		QCOMPARE(changed.count(), filter.isEmpty() ? 0 : 1);
	}

	void timeFilter_data() {
		QTest::addColumn<int>("type");
		QTest::addColumn<QStringList>("expected");
		// In order of start: 11:29 and 11:30 today, then 9:00 and 10:00 tomorrow. The two meetings
		// of today keep the current-date row out.
		const QStringList all{"Ended", "EndsNow", "Off", "Later"};
		QTest::newRow("None") << int(ConferenceInfoProxy::None) << all;
		QTest::newRow("-1") << -1 << all;
		// A meeting that ends at this very moment still counts: 11:30 plus 30 minutes is 12:00,
		// the fixed now, while 11:29 gives 11:59 and is dropped. A cancelled meeting is kept like
		// another.
		QTest::newRow("Future") << int(ConferenceInfoProxy::Future) << QStringList{"EndsNow", "Off", "Later"};
		// With this value no meeting passes, yet the proxy stores it and returns it unchanged.
		QTest::newRow("2") << 2 << QStringList{};
	}
	void timeFilter() {
		QFETCH(int, type);
		QFETCH(QStringList, expected);
		// Now is today's noon: one meeting ended a minute ago, one ends now.
		receiveMeetings({{"Later", 1, QTime(10, 0)}, {"EndsNow", 0, QTime(11, 30)}, {"Ended", 0, QTime(11, 29)}});
		// Sent on its own because receiveMeetings() sets no state, and under an address outside
		// the m0, m1, m2 series.
		onSdk([] {
			auto info = meetingInfo("sip:off@conf.example.org", "Off", todayAt(9, 0, 1), 30, ListParty, {ListMe});
			info->setState(kestrova::ConferenceInfo::State::Cancelled);
			sim::receiveInvitation(accountOf(ListMe), ListParty, info);
		});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		proxy.setFilterType(type);
		QCOMPARE(proxy.getFilterType(), type);
		QCOMPARE(shown(proxy), expected);
	}

	// The current-date row keeps its own rule whatever the time filter.
	void currentDateRowUnderTimeFilters() {
		receiveMeetings({{"Tomorrow", 1}, {"Yesterday", -1}});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		// This value hides both meetings, so what remains is the current-date row's own doing.
		proxy.setFilterType(2);
		QCOMPARE(shown(proxy), QStringList{TodayRow});
		proxy.setFilterType(ConferenceInfoProxy::Future);
		// The extra parentheses are for the macro: a comma inside braces would otherwise split its
		// argument.
		QCOMPARE(shown(proxy), (QStringList{TodayRow, "Tomorrow"}));
	}

	// Two meetings with the same start are received both ways round. A tie broken by subject would
	// pass one row and fail the other.
	void equalStartsKeepTheListOrder_data() {
		QTest::addColumn<QStringList>("received");
		QTest::newRow("first, second") << QStringList{"First", "Second"};
		QTest::newRow("second, first") << QStringList{"Second", "First"};
	}
	void equalStartsKeepTheListOrder() {
		QFETCH(QStringList, received);
		receiveMeetings({{"Earlier", 2, QTime(9, 0)}, {received.at(0), 2}, {received.at(1), 2}});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		QCOMPARE(shown(proxy), (QStringList{TodayRow, "Earlier"} + received));
	}

	// A row beyond the page moves the limit to its position plus one step, 30 + 10 = 40. A row
	// already on the page leaves the limit alone.
	void loadUntil_data() {
		QTest::addColumn<int>("position");
		QTest::addColumn<int>("max");
		QTest::addColumn<int>("step");
		QTest::addColumn<int>("expectedMax");
		QTest::newRow("beyond the page") << 30 << 20 << 10 << 40;
		// Rows count from 0, so a page of 20 ends at row 19 and row 20 is the first one outside:
		// 20 + 10 = 30.
		QTest::newRow("first row past the page") << 20 << 20 << 10 << 30;
		QTest::newRow("on the page") << 5 << 20 << 10 << 20;
		// A negative limit shows the whole list, but loadUntil() still sets one: 7 + 5 = 12.
		QTest::newRow("no limit") << 7 << -1 << 5 << 12;
	}
	void loadUntil() {
		QFETCH(int, position);
		QFETCH(int, max);
		QFETCH(int, step);
		QFETCH(int, expectedMax);
		// One meeting a day from today on: today's hides the current-date row, so meeting n is at place n.
		QList<Meeting> meetings;
		// Received from the last day to the first, so a place equal to n comes from the sort.
		for (int n = 39; n >= 0; --n)
			meetings.append({QStringLiteral("M%1").arg(n), n, QTime(15, 0)});
		receiveMeetings(meetings);
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		// The step has to be known before loadUntil(), which adds it to the position.
		proxy.setDisplayItemsStep(step);
		proxy.setMaxDisplayItems(max);
		QCOMPARE(proxy.getCount(), max < 0 ? 40 : max);
		// Taken from the list, since at this point the proxy may not show the row yet.
		auto target = listed(QStringLiteral("M%1").arg(position));
		QCOMPARE(proxy.loadUntil(target), position);
		QCOMPARE(proxy.getMaxDisplayItems(), expectedMax);
		QCOMPARE(recordAt(proxy, position), target);
		// Through a handle the views hold.
		ConferenceInfoGui handle(target);
		QCOMPARE(proxy.loadUntil(&handle), position);
	}

	void loadUntilWithoutARow() {
		receiveMeetings({{"Tomorrow", 1}, {"Yesterday", -1}});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		// The page holds "Yesterday" alone, and the current-date row is at place 1, just beyond
		// it. The limit becomes 1 plus a step of 5, which this test leaves at its default, so the
		// three rows show.
		proxy.setMaxDisplayItems(1);
		QCOMPARE(proxy.loadUntil(static_cast<ConferenceInfoGui *>(nullptr)), 1);
		QCOMPARE(proxy.getMaxDisplayItems(), 6);
		QCOMPARE(shown(proxy), (QStringList{"Yesterday", TodayRow, "Tomorrow"}));
		// A new meeting (no address yet), and a meeting the search hides: the page stays.
		ConferenceInfoGui composed(ConferenceInfoCore::create(nullptr));
		QCOMPARE(proxy.loadUntil(&composed), -1);
		proxy.setFilterText("Yester");
		QCOMPARE(proxy.loadUntil(listed("Tomorrow")), -1);
		// A null record finds nothing, while a null handle, as above, means the current-date row.
		QCOMPARE(proxy.loadUntil(QSharedPointer<ConferenceInfoCore>()), -1);
		QCOMPARE(proxy.getMaxDisplayItems(), 6);
	}

	// A record a reload replaced, or a copy of one, still finds its meeting's row: by its address.
	void loadUntilAfterAReload() {
		receiveMeetings({{"Tomorrow", 1}, {"Yesterday", -1}});
		ConferenceInfoProxy proxy;
		QVERIFY(settled());
		// The shared pointer keeps the old record alive after the reload drops it from the list.
		auto before = listed("Tomorrow");
		QSharedPointer<ConferenceInfoCore> copy(new ConferenceInfoCore(*before), &QObject::deleteLater);
		emit sharedList()->lUpdate();
		QVERIFY(settled());
		// The reload made new records. Had it kept the old ones, a comparison of pointers would
		// pass the checks below.
		QVERIFY(listed("Tomorrow") != before);
		QCOMPARE(proxy.loadUntil(before), 2);
		QCOMPARE(proxy.loadUntil(copy), 2);
		QCOMPARE(recordAt(proxy, 2)->getUri(), before->getUri());
	}

	// What the proxy relays of the list: today, the account, the saves.
	void relays() {
		receiveMeetings({{"Tomorrow", 1}});
		ConferenceInfoProxy proxy;
		// Placed before the load, because the account's connection is reported along with it.
		QSignalSpy account(&proxy, &ConferenceInfoProxy::accountConnectedChanged);
		QVERIFY(settled());
		QVERIFY(proxy.getAccountConnected());
		QCOMPARE(account.count(), 1);
		QVERIFY(!proxy.getHaveCurrentDate());
		QVERIFY(!proxy.getCurrentDateConfInfo());

		QSignalSpy today(&proxy, &ConferenceInfoProxy::haveCurrentDateChanged);
		auto moved = listed("Tomorrow");
		// This changes the record alone. The list looks at the day again on dataSaved, emitted by
		// hand below without a save in the SDK.
		moved->setDateTime(todayAt(15, 0));
		QList<ConferenceInfoCore *> updated;
		// The handler receives a handle of its own and has to delete it; the record it points to
		// is what the test compares.
		connect(&proxy, &ConferenceInfoProxy::conferenceInfoUpdated, this, [&updated](ConferenceInfoGui *gui) {
			updated << gui->getCore();
			delete gui;
		});
		emit moved->dataSaved();
		QTRY_COMPARE(today.count(), 1);
		QTRY_COMPARE(updated, QList<ConferenceInfoCore *>{moved.get()});
		QVERIFY(proxy.getHaveCurrentDate());
		QCOMPARE(shown(proxy), QStringList{"Tomorrow"});
		// The caller owns the returned handle.
		std::unique_ptr<ConferenceInfoGui> current(proxy.getCurrentDateConfInfo());
		QCOMPARE(current->getCore(), moved.get());

		// Losing the registration is relayed as a second change of the account, and the proxy's
		// rows go, the current-date row included.
		onSdk([] { sim::setRegistrationState(accountOf(ListMe), kestrova::RegistrationState::Failed); });
		QVERIFY(settled());
		QVERIFY(!proxy.getAccountConnected());
		QCOMPARE(account.count(), 2);
		QCOMPARE(proxy.getCount(), 0);
		onSdk([] { sim::setRegistrationState(accountOf(ListMe), kestrova::RegistrationState::Ok); });
		QVERIFY(settled());
	}

	void twoProxiesShareTheList() {
		receiveMeetings({{"Tomorrow", 1}});
		ConferenceInfoProxy first;
		ConferenceInfoProxy second;
		// Each proxy has its own search over the one list: this text must not touch what the first
		// one shows.
		second.setFilterText("Next");
		QVERIFY(settled());
		QCOMPARE(shown(first), (QStringList{TodayRow, "Tomorrow"}));
		QCOMPARE(shown(second), QStringList{});
		receiveMeetings({{"Tomorrow", 1}, {"Next week", 7}});
		QVERIFY(settled());
		QCOMPARE(shown(first), (QStringList{TodayRow, "Tomorrow", "Next week"}));
		QCOMPARE(shown(second), QStringList{"Next week"});
		// Clearing through one proxy empties the shared list, so the other loses its rows too.
		second.clear();
		QCOMPARE(first.getCount(), 0);
		QCOMPARE(second.getCount(), 0);
		QCOMPARE(sharedList()->getCount(), 0);
	}

	// A proxy made over a list already loaded sorts and filters its rows as one made before the load.
	void proxyMadeOverALoadedList_data() {
		QTest::addColumn<QList<Meeting>>("meetings");
		QTest::addColumn<QStringList>("expected");
		QTest::newRow("today's place between two days")
		    << QList<Meeting>{{"Tomorrow", 1}, {"Yesterday", -1}} << QStringList{"Yesterday", TodayRow, "Tomorrow"};
		QTest::newRow("a meeting of today: no current-date row")
		    << QList<Meeting>{{"Tomorrow", 1}, {"Now", 0}} << QStringList{"Now", "Tomorrow"};
	}
	void proxyMadeOverALoadedList() {
		QFETCH(QList<Meeting>, meetings);
		QFETCH(QStringList, expected);
		receiveMeetings(meetings);
		ConferenceInfoProxy first;
		QVERIFY(settled());
		QCOMPARE(shown(first), expected);
		// Read at once, without settled(): the rows must be right from construction, as no load
		// follows to put them in order.
		ConferenceInfoProxy later;
		QCOMPARE(shown(later), expected);
	}

	void itemModels() {
		receiveMeetings({{"Tomorrow", 1}, {"Yesterday", -1}});
		ConferenceInfoProxy proxy;
		// Both testers are attached before the load, so they follow the insertions, removals,
		// moves and resets of the steps below. The proxy comes first because it makes the list.
		ModelTester listTester(sharedList(), ModelTester::Data::FreshObjects);
		ModelTester proxyTester(&proxy, ModelTester::Data::FreshObjects);
		proxy.setMaxDisplayItems(2);
		QVERIFY(settled());
		receiveMeetings({{"Tomorrow", 1}, {"Yesterday", -1}, {"Today", 0}});
		QVERIFY(settled());
		// "r" is in "Yesterday" and "Tomorrow" but not in "Today", and a search hides the
		// current-date row. That puts "Tomorrow" at row 1, within the page of 2.
		proxy.setFilterText("r");
		proxy.loadUntil(listed("Tomorrow"));
		// Held here so that the record outlives its own removal from the list below.
		auto today = listed("Today");
		today->setDateTime(todayAt(10, 0, 3));
		emit today->dataSaved();
		QVERIFY(settled());
		emit today->removed(today.get());
		QVERIFY(settled());
		QCOMPARE(shown(proxy), (QStringList{"Yesterday", "Tomorrow"}));
		proxy.clear();
		QCOMPARE(proxy.getCount(), 0);
	}
};

// The .moc file is included after the class because its Q_OBJECT class is defined in this source
// file.
KV_TEST(ConferenceInfoProxyTest)
#include "tst_ConferenceInfoProxy.moc"
