// The default account's meeting list against the real SDK thread and the simulated service: its rows and the
// current-date row, today on the local calendar in zones ahead of and behind UTC, the month labels, the reloads and
// how requests made meanwhile collapse, and what keeps it current (received and scheduled meetings, account and
// registration changes, a meeting removed or saved, midnight).
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "MeetingListFixture.hpp"
#include "MessageCapture.hpp"
#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "app/App.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/conference/ConferenceInfoList.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// Stands for the row without a record in the lists compared below, so no meeting of these cases
// may use it as its subject.
const QString TodayRow = QStringLiteral("<today>");

// Turns the list into one subject per row, so a single comparison checks order, content and the
// place of the current-date row, for which getAt returns null.
QStringList rows(const ConferenceInfoList &list) {
	QStringList out;
	for (int row = 0; row < list.getCount(); ++row) {
		auto info = list.getAt<ConferenceInfoCore>(row);
		out << (info ? info->getSubject() : TodayRow);
	}
	return out;
}

// Returns the first row with that subject and skips the current-date row, or returns null if there
// is none. The pointer shares ownership: a case that keeps it also keeps the record alive after
// the list has dropped it.
QSharedPointer<ConferenceInfoCore> rowOf(const ConferenceInfoList &list, const QString &subject) {
	for (int row = 0; row < list.getCount(); ++row)
		if (auto info = list.getAt<ConferenceInfoCore>(row); info && info->getSubject() == subject) return info;
	return nullptr;
}

// A list of its own, its first load done.
QSharedPointer<ConferenceInfoList> loadedList() {
	auto list = ConferenceInfoList::create();
	// A load that does not finish only warns. The list is returned anyway, and the comparisons of
	// the case then fail.
	if (!settle(list.get())) qWarning() << "The meeting list never loaded";
	return list;
}

void setRegistration(const std::string &identity, kestrova::RegistrationState state) {
	onSdk([identity, state] { sim::setRegistrationState(accountOf(identity), state); });
}

} // namespace

// Cases for the list of meetings. Meetings, accounts and registrations are changed on the SDK
// thread, the list reloads, and its rows are checked on the UI thread once settle reports that the
// loading is over. Reloads are counted through modelAboutToBeReset. The cases share one core, so
// init puts clock, meetings and accounts back to a known state before each of them.
class ConferenceInfoListTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startMeetingListCore();
	}
	void init() {
		fixNoon();
		onSdk([] {
			forgetMeetings();
			useDefaultAccount(ListMe);
			// The second account needs this too: defaultAccountChanges leaves its registration
			// failed.
			sim::setRegistrationState(accountOf(ListOther), kestrova::RegistrationState::Ok);
		});
	}
	void cleanup() {
		fixed_now::set(QDateTime());
		// What the case left queued reaches nothing of the next one.
		onSdk([] { CoreModel::instance()->getCore()->iterate(); });
		// Delivers what the SDK thread posted during the iteration above, after the clock has been
		// handed back.
		QCoreApplication::processEvents();
	}

	void rowsInTheSdkOrder() {
		// B takes place a day after A but is received first. The rows expected below keep that
		// order, so the list does not sort by date.
		receiveMeeting(ListMe, "sip:b@conf.example.org", "B", todayAt(10, 0, 2));
		receiveMeeting(ListMe, "sip:a@conf.example.org", "A", todayAt(10, 0, 1));
		receiveMeeting(ListOther, "sip:theirs@conf.example.org", "Theirs", todayAt(11, 0, 1));
		// Kept for the account, but naming neither it as organizer nor as participant: a forwarded invitation.
		onSdk([] {
			// The organizer and the invited address both belong to others, so this meeting must
			// not become a row although the default account received it.
			sim::receiveInvitation(accountOf(ListMe), ListParty,
			                       meetingInfo("sip:forwarded@conf.example.org", "Forwarded", todayAt(9, 0, 1), 30,
			                                   ListParty, {ListOther}));
		});
		auto list = loadedList();
		QCOMPARE(rows(*list), (QStringList{TodayRow, "B", "A"}));
		QVERIFY(list->getAccountConnected());
		QVERIFY(!list->getHaveCurrentDate());
		// With no meeting today, the index points to the current-date row, which comes first.
		QCOMPARE(list->getCurrentDateIndex(), 0);
		QVERIFY(!list->getCurrentDateConfInfo(true));
		QCOMPARE(list->roleNames(), (QHash<int, QByteArray>{{0, "$modelData"}, {1, "$sectionMonth"}}));
		// The handle returned by data() is taken over by the test, and the unique_ptr deletes it.
		// The current-date row has a handle as well, but one without a record.
		std::unique_ptr<ConferenceInfoGui> today(list->data(list->index(0), 0).value<ConferenceInfoGui *>());
		QVERIFY(today && !today->getCore());
		std::unique_ptr<ConferenceInfoGui> b(list->data(list->index(1), 0).value<ConferenceInfoGui *>());
		// The handle wraps the record of the row itself, not a copy.
		QCOMPARE(b->getCore(), rowOf(*list, "B").get());
		QVERIFY(!list->data(list->index(1), 2).isValid());
		// The rows are 0 to 2, so 3 is the first one past the end.
		QVERIFY(!list->data(list->index(3), 0).isValid());
	}

	void noRows_data() {
		QTest::addColumn<int>("state"); // -1: no default account
		QTest::addColumn<bool>("withMeetings");
		QTest::addColumn<bool>("connected");
		// Being connected is not enough for a current-date row: without meetings the list stays
		// empty.
		QTest::newRow("registered, no meeting") << int(kestrova::RegistrationState::Ok) << false << true;
		// Here and in the rows below a meeting of today exists, so the empty list comes from the
		// account's state and not from a lack of meetings.
		QTest::newRow("registering") << int(kestrova::RegistrationState::Progress) << true << false;
		QTest::newRow("registration failed") << int(kestrova::RegistrationState::Failed) << true << false;
		QTest::newRow("no account") << -1 << true << false;
	}
	void noRows() {
		QFETCH(int, state);
		QFETCH(bool, withMeetings);
		QFETCH(bool, connected);
		// Received before the account changes state or is unset, so the meeting is already stored
		// when the list loads.
		if (withMeetings) receiveMeeting(ListMe, "sip:today@conf.example.org", "Today", todayAt(15, 0));
		onSdk([state] {
			if (state < 0) CoreModel::instance()->getCore()->setDefaultAccount(nullptr);
			else sim::setRegistrationState(accountOf(ListMe), kestrova::RegistrationState(state));
		});
		auto list = loadedList();
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(list->getAccountConnected(), connected);
		QVERIFY(!list->getHaveCurrentDate());
		// -1 means that there is no row at all. A list holding just the current-date row gives 0.
		QCOMPARE(list->getCurrentDateIndex(), -1);
		QVERIFY(!list->getCurrentDateConfInfo(true));
	}

	// What the list keeps of one meeting of the SDK, however odd its addresses.
	void build_data() {
		const QString me = QString::fromStdString(ListMe), other = QString::fromStdString(ListOther),
		              party = QString::fromStdString(ListParty);
		QTest::addColumn<QString>("organizer");
		QTest::addColumn<QStringList>("invited");
		QTest::addColumn<bool>("kept");
		// Being the organizer is enough; the participants need not name the account.
		QTest::newRow("organized, nobody invited") << me << QStringList{} << true;
		// The account is the second participant, so a search that looked at the first one alone
		// would lose the meeting.
		QTest::newRow("invited second") << party << QStringList{other, me} << true;
		// The missing organizer and the participant without an address are passed over, and the
		// search goes on to the account behind them.
		QTest::newRow("no organizer, invited") << QString() << QStringList{"", me} << true;
		QTest::newRow("no organizer, an invitation without address") << QString() << QStringList{""} << false;
		QTest::newRow("another's") << party << QStringList{other} << false;
	}
	void build() {
		QFETCH(QString, organizer);
		QFETCH(QStringList, invited);
		QFETCH(bool, kept);
		std::vector<std::string> addresses;
		for (const auto &address : invited)
			addresses.push_back(address.toStdString());
		// Called directly on the SDK thread, without a list. The lambda captures its own copies of
		// the strings.
		auto record = onSdk([organizer, addresses] {
			return ConferenceInfoList::build(
			    meetingInfo("sip:odd@conf.example.org", "Odd", todayAt(10, 0), 30, organizer.toStdString(), addresses));
		});
		QCOMPARE(bool(record), kept);
		// Participants without an address are counted too: the row with an empty address and the
		// account expects 2.
		if (record) QCOMPARE(record->getParticipantCount(), int(invited.size()));
		QVERIFY(!onSdk([] { return ConferenceInfoList::build(nullptr); }));
	}

	void reloadsAskedMeanwhileGiveOneMore() {
		auto list = loadedList();
		// A load resets the model once, so this spy counts loads.
		QSignalSpy resets(list.get(), &ConferenceInfoList::modelAboutToBeReset);
		emit list->lUpdate();
		// The flag is already set when the emit returns, so the five requests that follow all fall
		// into the running load.
		QVERIFY(list->isUpdating());
		for (int i = 0; i < 5; ++i)
			emit list->lUpdate();
		QVERIFY(settle(list.get()));
		// Six requests give two loads: the first starts at once, and the five made meanwhile share
		// one more.
		QCOMPARE(resets.count(), 2);
	}

	// The first load is the list's own request; following the account asks for none.
	void firstLoadOnce() {
		receiveMeeting(ListMe, "sip:a@conf.example.org", "A", todayAt(10, 0, 1));
		// A received invitation itself causes a reload. This temporary list settles first, so that
		// the reports are used up and do not add to the count below.
		settle(loadedList().get()); // the reports of the invitation are delivered before the count
		auto list = ConferenceInfoList::create();
		QVERIFY(list->isUpdating());
		// Attaching the spy after create() loses nothing, because the reset comes later, when
		// settle lets the event loop run.
		QSignalSpy resets(list.get(), &ConferenceInfoList::modelAboutToBeReset);
		QVERIFY(settle(list.get()));
		QCOMPARE(resets.count(), 1);
		QCOMPARE(rows(*list), (QStringList{TodayRow, "A"}));
	}

	// The local day, in a zone ahead of UTC and one behind it: the edges of today belong to it, those of the
	// days around it do not.
	void todayOnTheLocalCalendar_data() {
		// The times are chosen so that local and UTC dates differ: 00:30 in Tokyo is 15:30 UTC of
		// the day before, and 23:30 in New York already lies on the next UTC day. Comparing UTC
		// dates would miss these meetings of today.
		QTest::addColumn<QByteArray>("zone");
		QTest::addColumn<int>("hour");
		QTest::addColumn<int>("minute");
		QTest::newRow("Tokyo, 00:30") << QByteArray("Asia/Tokyo") << 0 << 30;
		QTest::newRow("Tokyo, 23:30") << QByteArray("Asia/Tokyo") << 23 << 30;
		QTest::newRow("New York, 00:30") << QByteArray("America/New_York") << 0 << 30;
		QTest::newRow("New York, 23:30") << QByteArray("America/New_York") << 23 << 30;
	}
	void todayOnTheLocalCalendar() {
		QFETCH(QByteArray, zone);
		QFETCH(int, hour);
		QFETCH(int, minute);
		SystemTimeZone inZone(zone.constData());
		// init fixed the clock in the previous zone, so it is fixed again now that the zone has
		// changed.
		fixNoon();
		// The neighbours lie half an hour from midnight on either side, so comparing a distance in
		// hours instead of the date would take them for today.
		receiveMeeting(ListMe, "sip:before@conf.example.org", "Yesterday", todayAt(23, 30, -1));
		receiveMeeting(ListMe, "sip:today@conf.example.org", "Today", todayAt(hour, minute));
		receiveMeeting(ListMe, "sip:after@conf.example.org", "Tomorrow", todayAt(0, 30, 1));
		auto list = loadedList();
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Yesterday", "Today", "Tomorrow"}));
		QVERIFY(list->getHaveCurrentDate());
		// The index counts the current-date row: Yesterday is 1 and Today is 2.
		QCOMPARE(list->getCurrentDateIndex(), 2);
		QCOMPARE(list->getCurrentDateConfInfo(), rowOf(*list, "Today"));
		// Without today's meeting, its neighbours do not stand for today.
		emit rowOf(*list, "Today")->removed(rowOf(*list, "Today").get());
		QVERIFY(!list->getHaveCurrentDate());
		// The index falls back to the current-date row.
		QCOMPARE(list->getCurrentDateIndex(), 0);
	}

	void cancelledMeetingOfToday() {
		onSdk([] {
			auto info = meetingInfo("sip:off@conf.example.org", "Off", todayAt(15, 0), 30, ListParty, {ListMe});
			// The state is set before the invitation is sent, so the meeting reaches the account
			// already cancelled.
			info->setState(kestrova::ConferenceInfo::State::Cancelled);
			sim::receiveInvitation(accountOf(ListMe), ListParty, info);
		});
		auto list = loadedList();
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Off"}));
		auto off = rowOf(*list, "Off");
		QCOMPARE(off->getConferenceInfoState(), KestrovaEnums::ConferenceInfoState::Cancelled);
		QVERIFY(list->getHaveCurrentDate());
		// A cancelled meeting still counts as one of today for the flag and the index. Only
		// getCurrentDateConfInfo leaves it out, unless called with true.
		QCOMPARE(list->getCurrentDateIndex(), 1);
		QVERIFY(!list->getCurrentDateConfInfo(false));
		QCOMPARE(list->getCurrentDateConfInfo(true), off);
	}

	// Months on the local calendar, where a meeting just after midnight still lies in the previous UTC month.
	void monthLabels() {
		SystemTimeZone inZone("Asia/Tokyo");
		// 05:00 on 1 April in Tokyo is still 31 March in UTC, so the label of the current-date row
		// also depends on the local calendar.
		fixed_now::set(QDateTime(QDate(2026, 4, 1), QTime(5, 0), Qt::LocalTime));
		// At 00:30 in Tokyo it is 15:30 UTC of the day before. The January meeting would get both
		// the wrong month and the wrong year from its UTC date, 31 December 2026.
		const auto at = [](int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(0, 30)); };
		receiveMeeting(ListMe, "sip:aug@conf.example.org", "August", at(2026, 8, 1));
		receiveMeeting(ListMe, "sip:jan@conf.example.org", "January", at(2027, 1, 1));
		receiveMeeting(ListMe, "sip:dec@conf.example.org", "December", at(2025, 12, 30));
		auto list = loadedList();
		QCOMPARE(rows(*list), (QStringList{TodayRow, "August", "January", "December"}));
		const auto label = [&list](int row) { return list->data(list->index(row), 1).toString(); };
		const QLocale locale;
		QCOMPARE(label(0), locale.toString(QDate(2026, 4, 1), QStringLiteral("MMMM")));
		QCOMPARE(label(1), locale.toString(QDate(2026, 8, 1), QStringLiteral("MMMM")));
		// The year is added when it differs from the current one, whether later or earlier. August
		// 2026 goes without it.
		QCOMPARE(label(2), locale.toString(QDate(2027, 1, 1), QStringLiteral("MMMM yyyy")));
		QCOMPARE(label(3), locale.toString(QDate(2025, 12, 1), QStringLiteral("MMMM yyyy")));
	}

	void removedMeetings() {
		receiveMeeting(ListMe, "sip:today@conf.example.org", "Today", todayAt(15, 0));
		receiveMeeting(ListMe, "sip:after@conf.example.org", "Tomorrow", todayAt(10, 0, 1));
		auto list = loadedList();
		QVERIFY(list->getHaveCurrentDate());
		QSignalSpy flag(list.get(), &ConferenceInfoList::haveCurrentDateChanged);
		// A QPointer does not keep the record alive, so the wait below can see it deleted once the
		// list lets go.
		QPointer<ConferenceInfoCore> today(rowOf(*list, "Today").get());
		MessageCapture capture;
		emit today->removed(today.data());
		QVERIFY(!list->getHaveCurrentDate());
		QCOMPARE(flag.count(), 1);
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Tomorrow"}));
		// Held by nobody any more, the record goes.
		QTRY_VERIFY(today.isNull());

		// This time a shared pointer is held, because the record has to survive its removal to
		// send the signal again.
		auto tomorrow = rowOf(*list, "Tomorrow");
		emit tomorrow->removed(tomorrow.get());
		// The current-date row stays after the last meeting has been removed, whereas a load that
		// finds no meeting shows no row.
		QCOMPARE(rows(*list), (QStringList{TodayRow}));
		// The record is no longer in the list, so the second signal produces one warning and
		// leaves the rows alone.
		emit tomorrow->removed(tomorrow.get());
		QCOMPARE(capture.countContaining(QtWarningMsg, "Item not found. Unable to remove"), 1);
		QCOMPARE(rows(*list), (QStringList{TodayRow}));
		QVERIFY(!list->getHaveCurrentDate());
	}

	void savedMeetingMovedToToday() {
		receiveMeeting(ListMe, "sip:first@conf.example.org", "First", todayAt(10, 0, 1));
		receiveMeeting(ListMe, "sip:moved@conf.example.org", "Moved", todayAt(11, 0, 1));
		auto list = loadedList();
		QVERIFY(!list->getHaveCurrentDate());
		auto moved = rowOf(*list, "Moved");
		// One log for three signals, so the comparison checks their order as well as their number.
		QStringList heard;
		connect(list.get(), &ConferenceInfoList::haveCurrentDateChanged, this, [&heard] { heard << "flag"; });
		connect(list.get(), &ConferenceInfoList::confInfoUpdated, this,
		        [&heard, moved](const QSharedPointer<ConferenceInfoCore> &info) {
			        heard << (info == moved ? "updated" : "updated another");
		        });
		connect(list.get(), &ConferenceInfoList::dataChanged, this,
		        [&heard](const QModelIndex &first, const QModelIndex &last, const QList<int> &roles) {
			        heard << QStringLiteral("changed %1-%2 %3").arg(first.row()).arg(last.row()).arg(roles.size());
		        });
		moved->setDateTime(todayAt(15, 0));
		emit moved->dataSaved();
		// The flag changes before the update is announced, so a listener to confInfoUpdated
		// already finds it right. The row is 2, behind the current-date row and First, and an
		// empty role list tells views that all roles may have changed.
		QCOMPARE(heard, (QStringList{"flag", "updated", "changed 2-2 0"}));
		QVERIFY(list->getHaveCurrentDate());
		QCOMPARE(list->getCurrentDateConfInfo(), moved);

		// A record a reload replaced is no row any more: its saves change nothing.
		heard.clear();
		emit list->lUpdate();
		QVERIFY(settle(list.get()));
		// A reload builds new records, so the row has the same subject but is another object. The
		// old one lives on only through the pointer held here.
		QVERIFY(rowOf(*list, "Moved") != moved);
		// Drops what the reload itself reported, so that the log shows the effect of the save
		// alone.
		heard.clear();
		emit moved->dataSaved();
		QCOMPARE(heard, QStringList());
	}

	void defaultAccountChanges() {
		receiveMeeting(ListMe, "sip:mine@conf.example.org", "Mine", todayAt(10, 0, 1));
		receiveMeeting(ListOther, "sip:theirs@conf.example.org", "Theirs", todayAt(11, 0, 1));
		auto list = loadedList();
		QSignalSpy resets(list.get(), &ConferenceInfoList::modelAboutToBeReset);
		QSignalSpy connected(list.get(), &ConferenceInfoList::accountConnectedChanged);

		onSdk([] { CoreModel::instance()->getCore()->setDefaultAccount(nullptr); });
		QVERIFY(settle(list.get()));
		QCOMPARE(resets.count(), 1);
		QCOMPARE(list->getCount(), 0);
		QCOMPARE(connected.count(), 1);
		QVERIFY(!list->getAccountConnected());

		// Two changes reported at once: a reload each; the last account is the one followed.
		resets.clear();
		onSdk([] {
			auto core = CoreModel::instance()->getCore();
			// Both changes are made in one SDK job. The list ends up with the meetings of the
			// second account, whatever the first load found.
			core->setDefaultAccount(accountOf(ListMe));
			core->setDefaultAccount(accountOf(ListOther));
		});
		QVERIFY(settle(list.get()));
		QCOMPARE(resets.count(), 2);
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Theirs"}));
		QVERIFY(list->getAccountConnected());

		resets.clear();
		// This account is no longer the default one, so its failure causes no reload. The same
		// failure of the followed account, below, empties the list.
		setRegistration(ListMe, kestrova::RegistrationState::Failed);
		QVERIFY(settle(list.get()));
		QCOMPARE(resets.count(), 0);
		setRegistration(ListOther, kestrova::RegistrationState::Failed);
		QVERIFY(settle(list.get()));
		QCOMPARE(resets.count(), 1);
		QCOMPARE(list->getCount(), 0);
		QVERIFY(!list->getAccountConnected());
	}

	void invitationForAnotherAccount_data() {
		QTest::addColumn<QString>("subject");
		// Markup and an entity in the subject have to reach the log unchanged.
		QTest::newRow("with a subject") << "Theirs <b>&amp;</b>";
		QTest::newRow("without") << "";
	}
	void invitationForAnotherAccount() {
		QFETCH(QString, subject);
		receiveMeeting(ListMe, "sip:mine@conf.example.org", "Mine", todayAt(10, 0, 1));
		auto list = loadedList();
		QSignalSpy resets(list.get(), &ConferenceInfoList::modelAboutToBeReset);
		MessageCapture capture;
		receiveMeeting(ListOther, "sip:theirs@conf.example.org", subject.toStdString(), todayAt(11, 0, 1));
		QVERIFY(settle(list.get()));
		QCOMPARE(capture.countContaining(QtInfoMsg, "[ConferenceInfoList]: conference info received " + subject), 1);
		// The invitation went to the other account and still costs one reload, which leaves the
		// rows as they were.
		QCOMPARE(resets.count(), 1);
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Mine"}));
	}

	// A meeting scheduled here enters the list; its invitation, echoed back, keeps it one meeting.
	void scheduledMeetingEchoedBack() {
		// The list is loaded before the meeting exists, so the new row can only come from a report
		// and not from the first load.
		auto list = loadedList();
		auto record = ConferenceInfoCore::create(nullptr);
		// The organizer arrives from the SDK thread. Saving has to wait for it, or the meeting
		// would be scheduled without one.
		QTRY_VERIFY(!record->getOrganizerAddress().isEmpty());
		record->setSubject("Planning");
		// Start first, then duration: a start set later would change the 45 minutes.
		record->setDateTime(todayAt(10, 0, 1));
		record->setDuration(45);
		record->resetParticipants(QStringList{"sip:echo@example.org"});
		record->save();
		QTRY_COMPARE(record->getConferenceSchedulerState(), KestrovaEnums::ConferenceSchedulerState::Ready);
		QTRY_VERIFY(rowOf(*list, "Planning"));
		QVERIFY(settle(list.get()));
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Planning"}));
		onSdk([] {
			auto account = accountOf(ListMe);
			// init has forgotten the earlier meetings, so the first one of the account is the one
			// just scheduled.
			auto kept = account->getConferenceInformationList().front();
			sim::receiveInvitation(account, "sip:echo@example.org", kept);
		});
		QVERIFY(settle(list.get()));
		QCOMPARE(rows(*list), (QStringList{TodayRow, "Planning"}));
		// Checked on the SDK's side too: the echo must not store a second meeting behind an
		// unchanged row.
		QCOMPARE(onSdk([] { return accountOf(ListMe)->getConferenceInformationList().size(); }), size_t(1));
	}

	void midnight() {
		fixed_now::set(QDateTime(ListToday, QTime(23, 59), Qt::LocalTime));
		receiveMeeting(ListMe, "sip:early@conf.example.org", "Early", QDateTime(ListToday.addDays(1), QTime(9, 0)));
		auto list = loadedList();
		QVERIFY(!list->getHaveCurrentDate());
		QSignalSpy changed(list.get(), &ConferenceInfoList::dataChanged);
		QSignalSpy flag(list.get(), &ConferenceInfoList::haveCurrentDateChanged);
		// The clock moves before the signal is sent, because the list works out today while
		// handling it.
		fixed_now::set(QDateTime(ListToday.addDays(1), QTime(0, 1), Qt::LocalTime));
		emit App::instance()->currentDateChanged();
		QVERIFY(list->getHaveCurrentDate());
		QCOMPARE(flag.count(), 1);
		// Only row 0, the current-date row, is redrawn, and no reload is needed for the meeting to
		// become one of today.
		QCOMPARE(changed.count(), 1);
		QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
		QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 0);

		// Without a current-date row, nothing to redraw.
		list->resetData();
		// Cleared after resetData has emptied the list, so that the count covers the second date
		// change alone.
		changed.clear();
		emit App::instance()->currentDateChanged();
		QCOMPARE(changed.count(), 0);
	}
};

// As in the other test source, the moc include has to follow the class it describes.
KV_TEST(ConferenceInfoListTest)
#include "tst_ConferenceInfoList.moc"
