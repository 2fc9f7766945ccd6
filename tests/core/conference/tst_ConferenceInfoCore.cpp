// The meeting record on the UI thread: new meetings and meetings of the SDK read on the SDK thread, the rule that
// keeps start, end and duration together, the participant list, the texts and tests the views show, the
// meeting's zone, copies and resets, and the handle.
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <future>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/conference/ConferenceInfoGui.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/FixedNow.hpp"
#include "tool/Language.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// A Monday in the past, which is the weekday that the rows of startEndText_data spell out. Cases
// built on newRecord therefore count from 09:30, and the default hour ends at 10:30.
const QDateTime Start(QDate(2024, 2, 5), QTime(9, 30), Qt::LocalTime);

std::shared_ptr<kestrova::ParticipantInfo> participant(const std::string &address, kestrova::Participant::Role role) {
	auto info = kestrova::Factory::get()->createParticipantInfo(kestrova::Address::parse(address));
	info->setRole(role);
	return info;
}

// On the SDK thread: a meeting the core knows, starting at that second, of that many minutes, with a Speaker and
// a Listener.
std::shared_ptr<kestrova::ConferenceInfo> meetingAt(time_t start, int minutes) {
	// The meeting is added to the core first and filled in afterwards, so both steps have to stay
	// in one job on the SDK thread.
	auto info = sim::addConferenceInfo(CoreModel::instance()->getCore(), "sip:plan@conf.example.org", "Plan");
	info->setDateTime(start);
	info->setDuration(minutes);
	info->setDescription("Agenda");
	// The same address as the default account's, so the user is the organizer of these meetings.
	info->setOrganizer(kestrova::Address::parse("sip:me@example.org"));
	info->setParticipantInfos({participant("sip:ann@example.org", kestrova::Participant::Role::Speaker),
	                           participant("sip:bob@example.org", kestrova::Participant::Role::Listener)});
	return info;
}

// The meeting and its record are made in a single SDK job. The record that comes back belongs to
// the UI thread, as fromSdkMeeting checks, so the test may use it directly.
QSharedPointer<ConferenceInfoCore> recordOf(time_t start, int minutes) {
	return onSdk([start, minutes] { return ConferenceInfoCore::create(meetingAt(start, minutes)); });
}

// A new meeting whose start is Start, its organizer lookup done.
QSharedPointer<ConferenceInfoCore> newRecord() {
	auto record = ConferenceInfoCore::create(nullptr);
	// Waiting here keeps the late organizer answer out of the signal counts of the cases. A
	// timeout after 60 seconds only warns: the record is still returned, and the case goes on
	// without an organizer.
	if (!QTest::qWaitFor([record] { return !record->getOrganizerAddress().isEmpty(); }, 60000))
		qWarning() << "No organizer for the new meeting";
	// The start goes before the duration because a changed start recomputes the duration against
	// the old end. With the order reversed, the 60 minutes would be overwritten.
	record->setDateTime(Start);
	record->setDuration(60);
	return record;
}

// Keeps the order of the list and its repeats, so a comparison with the result also checks where
// an entry was added or removed.
QStringList addresses(const ConferenceInfoCore &record) {
	QStringList out;
	for (const auto &participant : record.getParticipants())
		out << participant.toMap().value("address").toString();
	return out;
}

} // namespace

// Cases for one meeting record, run on the UI thread. Whatever touches SDK objects goes through
// onSdk or Thread::postToSdk, and answers posted back arrive once the event loop runs, which is
// why some cases process events or wait with the QTRY macros. The default account is set up once
// for all the cases, so a case that changes it has to put it back.
class ConferenceInfoCoreTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		// Runs after each case and each data row, so a time fixed by one does not reach the next.
		// fromSdkMeeting, for example, measures against the real clock.
		fixed_now::set(QDateTime());
	}

	void newMeeting() {
		// The odd seconds and milliseconds show that a new meeting takes the current time
		// unrounded: it starts at 14:07:31.250 and ends at 15:07:31.250.
		const QDateTime now(QDate(2026, 4, 20), QTime(14, 7, 31, 250), Qt::LocalTime);
		fixed_now::set(now);
		auto record = ConferenceInfoCore::create(nullptr);
		QCOMPARE(record->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(record->getDateTime(), now);
		QCOMPARE(record->getDuration(), 60);
		QCOMPARE(record->getEndDateTime(), now.addSecs(3600));
		QVERIFY(record->isScheduled() && !record->isEnded() && record->inviteEnabled());
		QVERIFY(!record->getHaveModel() && !record->getModel());
		QCOMPARE(record->getConferenceInfoState(), KestrovaEnums::ConferenceInfoState::New);
		QCOMPARE(record->getConferenceSchedulerState(), KestrovaEnums::ConferenceSchedulerState::Idle);
		QCOMPARE(record->getTimeZoneModel()->getTimeZone(), QTimeZone::systemTimeZone());
		QVERIFY(record->getUri().isEmpty() && record->getParticipantCount() == 0);
		// The shared pointer owns the record. If the script engine owned it too, its garbage
		// collector could delete a record that C++ still holds.
		QCOMPARE(QJSEngine::objectOwnership(record.get()), QJSEngine::CppOwnership);
		// The organizer is the default account's contact, without the device mark the registrar gave it.
		const QString contact = QString::fromStdString(onSdk([] {
			return CoreModel::instance()->getCore()->getDefaultAccount()->getContactAddress()->asStringUriOnly();
		}));
		// Checks the premise of the comparison below: if the contact carried no mark, finding the
		// bare address would not show that the mark is removed.
		QVERIFY2(contact.contains(";gr="), qPrintable(contact));
		// The spy has to be attached before the organizer's answer is delivered, or the count of 1
		// fails. Nothing above this line may process the UI thread's events.
		QSignalSpy organizer(record.get(), &ConferenceInfoCore::organizerAddressChanged);
		QTRY_COMPARE(record->getOrganizerAddress(), QString("sip:me@example.org"));
		QCOMPARE(organizer.count(), 1);
	}

	void newMeetingWithoutAccount() {
		onSdk([] { CoreModel::instance()->getCore()->setDefaultAccount(nullptr); });
		auto record = ConferenceInfoCore::create(nullptr);
		// The lookup ran on the SDK thread, and whatever it answered is delivered.
		onSdk([] {});
		QCoreApplication::processEvents();
		QCOMPARE(record->getOrganizerAddress(), QString());
		// The account is set up once in initTestCase, and later cases wait for an organizer, so it
		// has to be restored here.
		onSdk([] { useDefaultAccount("sip:me@example.org"); });
	}

	// The lookup's answer comes back after the record is gone: it reaches nothing.
	void recordGoneBeforeTheOrganizer() {
		std::promise<void> release;
		// A std::future can only be moved. The shared one can be copied into the job, which then
		// owns its part of the state.
		std::shared_future<void> released = release.get_future().share();
		// Holds up the SDK thread, so the organizer lookup queued behind this job cannot answer
		// until the promise is fulfilled.
		Thread::postToSdk([released]() { released.wait(); });
		auto record = ConferenceInfoCore::create(nullptr);
		QPointer<ConferenceInfoCore> guard(record.get());
		record.reset();
		// The record has to be gone before the SDK thread is released, otherwise the answer could
		// still find it. The wait allows for a deletion that happens later in the event loop.
		QTRY_VERIFY(guard.isNull());
		release.set_value();
		// An empty job that returns only after the jobs queued before it, the lookup among them.
		// Processing events then delivers whatever the lookup posted back.
		onSdk([] {});
		QCoreApplication::processEvents();
		QVERIFY(guard.isNull());
	}

	void fromSdkMeeting() {
		const QDateTime now = QDateTime::currentDateTime();
		// The SDK stores whole seconds, so the expected values are rebuilt from this number and
		// not from now, which carries milliseconds.
		const time_t start = time_t(now.addDays(1).toSecsSinceEpoch());
		auto record = recordOf(start, 45);
		QCOMPARE(record->thread(), QCoreApplication::instance()->thread());
		QCOMPARE(record->getDateTime(), QDateTime::fromSecsSinceEpoch(start));
		// QDateTime's equality compares instants and not how they are expressed, so the local and
		// UTC forms need their own checks.
		QCOMPARE(record->getDateTime().timeSpec(), Qt::LocalTime);
		QCOMPARE(record->getDuration(), 45);
		QCOMPARE(record->getEndDateTime(), QDateTime::fromSecsSinceEpoch(start + 45 * 60));
		QCOMPARE(record->getDateTimeUtc(), QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
		QCOMPARE(record->getDateTimeUtc().timeSpec(), Qt::UTC);
		QVERIFY(record->isScheduled() && !record->isEnded());
		QVERIFY(record->getHaveModel() && record->getModel());
		QCOMPARE(record->getUri(), QString("sip:plan@conf.example.org"));
		QCOMPARE(record->getSubject(), QString("Plan"));
		QCOMPARE(record->getDescription(), QString("Agenda"));
		QCOMPARE(record->getOrganizerAddress(), QString("sip:me@example.org"));
		// The order of the SDK's list is kept, and the roles appear as numbers: 0 for Speaker, 1
		// for Listener.
		QCOMPARE(record->getParticipants(),
		         (QVariantList{QVariantMap{{"address", "sip:ann@example.org"}, {"role", 0}},
		                       QVariantMap{{"address", "sip:bob@example.org"}, {"role", 1}}}));
		QCOMPARE(record->getConferenceSchedulerState(), KestrovaEnums::ConferenceSchedulerState::Idle);
		// The model is an SDK object, so it is captured and asked on the SDK thread while the
		// record stays here.
		QVERIFY(onSdk([model = record->getModel()] { return model->getConferenceScheduler() != nullptr; }));
		QCOMPARE(record->getTimeZoneModel()->getTimeZone(), QTimeZone::systemTimeZone());

		// Ended a minute ago.
		auto ended = recordOf(time_t(now.addSecs(-46 * 60).toSecsSinceEpoch()), 45);
		// The start lies 46 minutes back and the meeting lasts 45, so the end passed 60 seconds
		// ago. Both the stored flag and the fresh computation have to say so.
		QVERIFY(ended->isEnded() && ended->computeIsEnded());
		// Saved without a start: not scheduled, and not a meeting of 1970.
		auto unscheduled = recordOf(time_t(-1), 30);
		QVERIFY(!unscheduled->getDateTime().isValid() && !unscheduled->isScheduled() && !unscheduled->isEnded());
		QVERIFY(!unscheduled->getEndDateTime().isValid() && !unscheduled->getDateTimeUtc().isValid());
	}

	// Durations are whole minutes, cut towards zero, and the end shown is rebuilt from them. An
	// end 5430 seconds after the start is 90.5 minutes, so it gives 90 and is shown at 5400
	// seconds. An end before the start is neither refused nor clamped: -5430 gives -90, not -91.
	void endSetsTheDuration_data() {
		QTest::addColumn<int>("endAfter");
		QTest::addColumn<int>("duration");
		QTest::addColumn<int>("shownEndAfter");
		QTest::newRow("90 min 30 s") << 5430 << 90 << 5400;
		QTest::newRow("whole minutes") << 7200 << 120 << 7200;
		QTest::newRow("before the start") << -5430 << -90 << -5400;
	}
	void endSetsTheDuration() {
		QFETCH(int, endAfter);
		QFETCH(int, duration);
		QFETCH(int, shownEndAfter);
		auto record = newRecord();
		record->setEndDateTime(Start.addSecs(endAfter));
		QCOMPARE(record->getDuration(), duration);
		QCOMPARE(record->getEndDateTime(), Start.addSecs(shownEndAfter));
		QCOMPARE(record->getDateTime(), Start);
	}

	void startAndDuration() {
		auto record = newRecord();
		// Attached after newRecord, whose own setters would otherwise be counted.
		QSignalSpy ends(record.get(), &ConferenceInfoCore::endDateTimeChanged);
		QSignalSpy durations(record.get(), &ConferenceInfoCore::durationChanged);
		// A later start shortens the meeting; the end stays.
		record->setDateTime(Start.addSecs(30 * 60));
		// The start moves from 09:30 to 10:00 while the end stays at 10:30, which leaves 30 of the
		// 60 minutes.
		QCOMPARE(record->getDuration(), 30);
		QCOMPARE(record->getEndDateTime(), Start.addSecs(3600));
		QCOMPARE(ends.count(), 0);
		QCOMPARE(durations.count(), 1);
		// A new duration moves the end, once.
		record->setDuration(90);
		QCOMPARE(ends.count(), 1);
		// From the new start at 10:00, 90 minutes lead to 11:30, which is 120 minutes after Start.
		QCOMPARE(record->getEndDateTime(), Start.addSecs(120 * 60));
		QCOMPARE(durations.count(), 2);
		// The same start again: nothing.
		QSignalSpy starts(record.get(), &ConferenceInfoCore::dateTimeChanged);
		record->setDateTime(Start.addSecs(30 * 60));
		QCOMPARE(starts.count(), 0);
		// No start: an hour, not scheduled, and no end to show.
		QSignalSpy scheduled(record.get(), &ConferenceInfoCore::isScheduledChanged);
		record->setDateTime(QDateTime());
		// Without a start there is nothing to measure from, so the duration falls back from 90 to
		// the default 60.
		QCOMPARE(record->getDuration(), 60);
		QVERIFY(!record->isScheduled());
		QCOMPARE(scheduled.count(), 1);
		QVERIFY(!record->getEndDateTime().isValid());
		QVERIFY(!record->computeIsEnded());
		record->setDateTime(Start);
		QVERIFY(record->isScheduled());
	}

	void participants() {
		auto record = ConferenceInfoCore::create(nullptr);
		QSignalSpy changed(record.get(), &ConferenceInfoCore::participantsChanged);
		// A participant added by address alone becomes a Listener, role 1. Adding the same address
		// again is ignored and sends no signal.
		record->addParticipant("sip:ann@example.org");
		record->addParticipant("sip:ann@example.org");
		QCOMPARE(record->getParticipants(),
		         (QVariantList{QVariantMap{{"address", "sip:ann@example.org"}, {"role", 1}}}));
		QCOMPARE(changed.count(), 1);
		// Addresses are compared with their case, so Ann and ann are two participants.
		record->addParticipant("sip:Ann@example.org");
		QCOMPARE(record->getParticipantCount(), 2);
		QCOMPARE(changed.count(), 2);
		// Only listed ones: no signal. One new one given twice: added once.
		record->addParticipants({"sip:ann@example.org", "sip:Ann@example.org"});
		QCOMPARE(changed.count(), 2);
		record->addParticipants({"sip:bob@example.org", "sip:ann@example.org", "sip:bob@example.org"});
		QCOMPARE(addresses(*record),
		         (QStringList{"sip:ann@example.org", "sip:Ann@example.org", "sip:bob@example.org"}));
		// One signal for the whole batch, although it held a new address, a listed one and a
		// repeat.
		QCOMPARE(changed.count(), 3);
		QCOMPARE(record->getParticipantIndex("sip:bob@example.org"), 2);
		QCOMPARE(record->getParticipantIndex("sip:carl@example.org"), -1);

		// A reset keeps repeats, and signals even when nothing changed.
		const QStringList again{"sip:carl@example.org", "sip:dan@example.org", "sip:carl@example.org"};
		record->resetParticipants(again);
		QCOMPARE(addresses(*record), again);
		QCOMPARE(changed.count(), 4);
		record->resetParticipants(again);
		QCOMPARE(changed.count(), 5);
		// A doubled address: the first goes.
		record->removeParticipant(QString("sip:carl@example.org"));
		QCOMPARE(addresses(*record), (QStringList{"sip:dan@example.org", "sip:carl@example.org"}));
		QCOMPARE(changed.count(), 6);
		record->removeParticipant(QString("sip:nobody@example.org"));
		QCOMPARE(changed.count(), 6);

		// Outside the list: nothing.
		for (int index : {-1, 2}) {
			// Two participants are left, so -1 and 2 are the nearest indexes outside the list on
			// either side.
			record->removeParticipant(index);
			QCOMPARE(record->getParticipantAddressAt(index), QString());
		}
		QCOMPARE(changed.count(), 6);
		QCOMPARE(record->getParticipantAddressAt(1), QString("sip:carl@example.org"));
		record->removeParticipant(1);
		QCOMPARE(addresses(*record), QStringList{"sip:dan@example.org"});
		QCOMPARE(changed.count(), 7);
		// Clearing signals even when the list is already empty, so the two calls take the count
		// from 7 to 9.
		record->clearParticipants();
		record->clearParticipants();
		QCOMPARE(record->getParticipantCount(), 0);
		QCOMPARE(changed.count(), 9);
	}

	void startEndText_data() {
		QTest::addColumn<QDateTime>("start");
		QTest::addColumn<QDateTime>("end");
		QTest::addColumn<QString>("text");
		QTest::newRow("one day") << Start << QDateTime(QDate(2024, 2, 5), QTime(11, 15)) << "Mon 5 Feb - 09:30 - 11:15";
		// The start is on the hour and the end is not. A text that took the start's minutes for
		// the end would read 22:00 and fail here.
		QTest::newRow("the end's minutes") << QDateTime(QDate(2024, 2, 5), QTime(21, 0))
		                                   << QDateTime(QDate(2024, 2, 5), QTime(22, 30)) << "Mon 5 Feb - 21:00 - 22:30";
		// An end on another day brings its own date. On the same day, as in the rows above, the
		// end shows its time alone.
		QTest::newRow("over midnight") << QDateTime(QDate(2024, 2, 5), QTime(23, 0))
		                               << QDateTime(QDate(2024, 2, 6), QTime(1, 0))
		                               << "Mon 5 Feb - 23:00 - Tue 6 Feb - 01:00";
		QTest::newRow("no time") << QDateTime() << QDateTime() << "";
		QTest::newRow("no end") << Start << QDateTime() << "Mon 5 Feb - 09:30";
	}
	void startEndText() {
		QFETCH(QDateTime, start);
		QFETCH(QDateTime, end);
		QFETCH(QString, text);
		// The expected texts hold English weekday and month names, so the language is set before
		// any text is built.
		Language english("en");
		auto record = newRecord();
		// The start has to be set first, because the end is turned into a duration counted from
		// it.
		record->setDateTime(start);
		record->setEndDateTime(end);
		QCOMPARE(record->getStartEndDateString(), text);
	}

	void allDay_data() {
		QTest::addColumn<QTime>("start");
		QTest::addColumn<QTime>("end");
		QTest::addColumn<bool>("allDay");
		QTest::newRow("00:00 to 23:59") << QTime(0, 0) << QTime(23, 59) << true;
		// The seconds are dropped with the rest of the incomplete minute: 23:59:45 gives 1439
		// minutes, the same as 23:59. The next row gives 1438 and is no longer a whole day.
		QTest::newRow("seconds on the end") << QTime(0, 0) << QTime(23, 59, 45) << true;
		QTest::newRow("ends at 23:58") << QTime(0, 0) << QTime(23, 58) << false;
		QTest::newRow("starts at 00:01") << QTime(0, 1) << QTime(23, 59) << false;
	}
	void allDay() {
		QFETCH(QTime, start);
		QFETCH(QTime, end);
		QFETCH(bool, allDay);
		auto record = newRecord();
		record->setDateTime(QDateTime(Start.date(), start));
		record->setEndDateTime(QDateTime(Start.date(), end));
		QCOMPARE(record->isAllDayConf(), allDay);
	}

	void endedAtTheMillisecond() {
		auto record = newRecord();
		const QDateTime end = record->getEndDateTimeUtc();
		// At the exact end the meeting still counts as running. One millisecond later it has
		// ended.
		fixed_now::set(end);
		QVERIFY(!record->computeIsEnded());
		fixed_now::set(end.addMSecs(1));
		QVERIFY(record->computeIsEnded());
	}

	// Start and end are the wall-clock times of the meeting's zone, wherever the user is.
	void meetingZone() {
		// Set before the record is made, since a new meeting takes the system's zone. Paris is at
		// UTC+1 on this date, so 10:00 there is 09:00 UTC.
		SystemTimeZone paris("Europe/Paris");
		auto record = newRecord();
		const QDateTime tenOClock(QDate(2027, 3, 10), QTime(10, 0), Qt::LocalTime);
		record->setDateTime(tenOClock);
		record->setDuration(60);
		QCOMPARE(record->getDateTimeUtc(), QDateTime(QDate(2027, 3, 10), QTime(9, 0), Qt::UTC));
		QSignalSpy zones(record.get(), &ConferenceInfoCore::timeZoneModelChanged);
		QSignalSpy utc(record.get(), &ConferenceInfoCore::dateTimeUtcChanged);
		QSignalSpy starts(record.get(), &ConferenceInfoCore::dateTimeChanged);
		{
			// The model dies at the end of this block, so the record has to keep one of its own.
			// The checks after the block would otherwise read a destroyed object.
			TimeZoneModel tokyo(QTimeZone("Asia/Tokyo"));
			record->setTimeZoneModel(&tokyo);
			QVERIFY(record->getTimeZoneModel() != &tokyo);
		}
		QCOMPARE(record->getTimeZoneModel()->getTimeZone(), QTimeZone("Asia/Tokyo"));
		QCOMPARE(zones.count(), 1);
		QCOMPARE(utc.count(), 1);
		// Changing the zone keeps the clock time and moves the instant: 10:00 in Tokyo, at UTC+9,
		// is 01:00 UTC. The start therefore sends no signal, while its UTC form does.
		QCOMPARE(starts.count(), 0);
		QCOMPARE(record->getDateTime(), tenOClock);
		QCOMPARE(record->getDateTimeUtc(), QDateTime(QDate(2027, 3, 10), QTime(1, 0), Qt::UTC));
		QCOMPARE(record->getEndDateTimeUtc(), QDateTime(QDate(2027, 3, 10), QTime(2, 0), Qt::UTC));
		// Read in Tokyo it has ended; read in Paris it would lie ahead.
		fixed_now::set(QDateTime(QDate(2027, 3, 10), QTime(3, 0), Qt::UTC));
		// It is 03:00 UTC. The end in Tokyo was at 02:00 UTC, while in Paris the start would come
		// at 09:00 UTC.
		QVERIFY(record->computeIsEnded());

		// The same zone in another object: nothing; none at all: nothing.
		TimeZoneModel *kept = record->getTimeZoneModel();
		TimeZoneModel again(QTimeZone("Asia/Tokyo"));
		record->setTimeZoneModel(&again);
		record->setTimeZoneModel(nullptr);
		QCOMPARE(record->getTimeZoneModel(), kept);
		QCOMPARE(zones.count(), 1);
	}

	void copyAndReset() {
		auto source = recordOf(time_t(QDateTime::currentDateTime().addDays(2).toSecsSinceEpoch()), 45);
		ConferenceInfoCore copy(*source);
		// The copy takes over the flag that a model exists but not the model itself, so a true
		// flag does not mean that getModel returns one.
		QVERIFY(copy.getHaveModel() && !copy.getModel());
		QCOMPARE(copy.getConferenceSchedulerState(), KestrovaEnums::ConferenceSchedulerState::Idle);
		// This compares pointers: the copy and its source share one zone model.
		QCOMPARE(copy.getTimeZoneModel(), source->getTimeZoneModel());
		QCOMPARE(copy.getParticipants(), source->getParticipants());
		QCOMPARE(copy.getUri(), source->getUri());
		QCOMPARE(copy.getEndDateTime(), source->getEndDateTime());
		// A snapshot follows no rule.
		copy.setDateTime(copy.getDateTime().addSecs(600));
		// In a live record a start moved by 10 minutes would cut the 45 minutes to 35. The copy
		// keeps 45, so its end moves along with the start.
		QCOMPARE(copy.getDuration(), 45);

		// A reset takes the values through the setters, the participants without a signal.
		auto record = newRecord();
		// Gives the reset something to replace. The list must be taken over whole, not merged.
		record->addParticipant("sip:zoe@example.org");
		QSignalSpy participants(record.get(), &ConferenceInfoCore::participantsChanged);
		QSignalSpy subjects(record.get(), &ConferenceInfoCore::subjectChanged);
		record->reset(copy);
		QCOMPARE(record->getParticipants(), source->getParticipants());
		// Whoever shows the participants is not told about a reset through this signal.
		QCOMPARE(participants.count(), 0);
		QCOMPARE(subjects.count(), 1);
		QCOMPARE(record->getDateTime(), copy.getDateTime());
		QCOMPARE(record->getDuration(), 45);
		QCOMPARE(record->getEndDateTime(), copy.getDateTime().addSecs(45 * 60));
		QCOMPARE(record->getUri(), source->getUri());
		// Not taken: the model.
		QVERIFY(!record->getHaveModel() && !record->getModel());
		record->reset(copy);
		// The second reset brings the same subject, and the setter stays silent on an equal value.
		QCOMPARE(subjects.count(), 1);
	}

	void handles() {
		// The braces matter: with parentheses this line would declare a function. A handle around
		// a null pointer is allowed and simply has no record.
		ConferenceInfoGui none{QSharedPointer<ConferenceInfoCore>()};
		QVERIFY(!none.getCore());
		// Without an argument the handle makes a new meeting of its own.
		ConferenceInfoGui fresh;
		QVERIFY(fresh.getCore() && !fresh.getCore()->getHaveModel());
		// The script engine may collect the handle, while the record behind it stays with the
		// shared pointers that hold it.
		QCOMPARE(QJSEngine::objectOwnership(&fresh), QJSEngine::JavaScriptOwnership);
		QCOMPARE(QJSEngine::objectOwnership(fresh.getCore()), QJSEngine::CppOwnership);
	}
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it.
KV_TEST(ConferenceInfoCoreTest)
#include "tst_ConferenceInfoCore.moc"
