// Saving meetings through their records, against the real SDK thread and the demo conference server: creation,
// invitations, updates and read-backs, the meeting's zone, refusals, a second save while one runs, and the
// record's requests (cancel, delete, give up a creation) as they reach the SDK.
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "MessageCapture.hpp"
#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "core/conference/ConferenceInfoCore.hpp"
#include "core/time-zone/TimeZoneModel.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/conference/ConferenceSchedulerModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;

namespace {

// The account is a std::string for the SDK's calls, the two parties are QString for the records.
// Tests convert where one side meets the other.
const std::string Me = "sip:me@sip.kestrova.example";
const QString Echo = "sip:echo@sip.kestrova.example", NoAnswer = "sip:noanswer@sip.kestrova.example";
// Compared with the logged warning, so a change to the message's wording has to be made here too.
const QString Disconnected = "No window for the popup: Error - Your account is disconnected";

// Lets both threads run dry: the empty call waits for its turn on the SDK thread, behind what was
// queued there, and processEvents() then delivers what came back. Three rounds cover a request
// that goes to and fro. Tests call it after a wait has succeeded, to show that no second signal
// follows.
void settle() {
	for (int i = 0; i < 3; ++i) {
		onSdk([] {});
		QCoreApplication::processEvents();
	}
}

// The meeting announcements of the core owner, counted on the SDK thread as it emits.
struct Announcements {
	// Atomic, because the SDK thread counts while the test's thread reads.
	std::atomic<int> count{0};
	QMetaObject::Connection connection;
	Announcements() {
		// The direct connection counts at the moment of the emission. A queued one would count
		// later and could not show what had been announced by the time the meeting was ready.
		connection = QObject::connect(
		    CoreModel::instance().get(), &CoreModel::conferenceInfoReceived, CoreModel::instance().get(),
		    [this](const auto &, const auto &) { ++count; }, Qt::DirectConnection);
	}
	// The connected lambda holds this object's address, so the connection must not outlive it.
	~Announcements() {
		QObject::disconnect(connection);
	}
};

// The SDK recognizes an invitation by its text/calendar type, so both parts are set before the
// parsing. Its callers run it on the SDK thread.
std::shared_ptr<kestrova::ConferenceInfo> readInvitation(const std::string &text) {
	auto content = std::make_shared<kestrova::Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(text);
	return kestrova::Factory::get()->createConferenceInfoFromIcalendarContent(content);
}

// The invitations of the party about the meeting with that subject, read back, oldest first.
std::vector<std::shared_ptr<kestrova::ConferenceInfo>> invitationsOf(const QString &party, const QString &subject) {
	// A text that cannot be read, or one with another subject, is skipped. cleanup() does not
	// empty what the parties received, which is why the tests each use a subject of their own.
	return onSdk([party, subject] {
		std::vector<std::shared_ptr<kestrova::ConferenceInfo>> out;
		for (const auto &text : sim::receivedInvitations(sdk(), party.toStdString()))
			if (auto info = readInvitation(text); info && info->getSubject() == subject.toStdString())
				out.push_back(info);
		return out;
	});
}

// The SDK meetings of the default account with that subject.
int storedMeetings(const QString &subject) {
	// Without a default account the answer is 0, the same as for no such meeting. A test that
	// takes the account away puts it back before it asks.
	return onSdk([subject] {
		int count = 0;
		if (auto account = sdk()->getDefaultAccount())
			for (const auto &info : account->getConferenceInformationList())
				count += info->getSubject() == subject.toStdString();
		return count;
	});
}

// The shape in which a record takes its participants and gives them back. The role is kept as an
// int so that two lists compare equal.
QVariantMap participant(const QString &address, KestrovaEnums::ParticipantRole role) {
	return {{"address", address}, {"role", int(role)}};
}

// A new meeting with echo as a Speaker and noanswer as a Listener, tomorrow, its organizer lookup done.
QSharedPointer<ConferenceInfoCore> newMeeting(const QString &subject) {
	// The organizer is looked up asynchronously, so the fields are set after it has arrived. A
	// timeout merely warns and leaves the failing to the test's own checks.
	auto record = ConferenceInfoCore::create(nullptr);
	if (!QTest::qWaitFor([record] { return !record->getOrganizerAddress().isEmpty(); }, 60000))
		qWarning() << "No organizer for the new meeting";
	record->setSubject(subject);
	record->setDescription("Agenda; items, and more");
	record->setDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(10, 0), Qt::LocalTime));
	record->setDuration(45);
	record->resetParticipants(QVariantList{participant(Echo, KestrovaEnums::ParticipantRole::Speaker),
	                                       participant(NoAnswer, KestrovaEnums::ParticipantRole::Listener)});
	return record;
}

// True at once if the record is Ready already. After an update, tests therefore wait first for a
// signal of that save, or the Ready of the save before it would do.
bool waitReady(const QSharedPointer<ConferenceInfoCore> &record) {
	return QTest::qWaitFor(
	    [record] { return record->getConferenceSchedulerState() == KestrovaEnums::ConferenceSchedulerState::Ready; },
	    60000);
}

// A meeting created and ready on the demo server.
QSharedPointer<ConferenceInfoCore> createdMeeting(const QString &subject) {
	auto record = newMeeting(subject);
	// The spy has to be in place before the save. The record is returned even when the creation
	// fails, so the warning is what tells a broken setup from a broken test.
	QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
	record->save();
	if (!QTest::qWaitFor([&saved] { return saved.count() == 1; }, 60000) || !waitReady(record))
		qWarning() << "The meeting was never created";
	return record;
}

} // namespace

// The tests share one core, one default account and the demo server with whatever it has received.
// They stay apart through distinct subjects, and cleanup() puts back the account and the
// scheduler's answer.
class ConferenceInfoSaveTest : public QObject {
	Q_OBJECT

private slots:
	void initTestCase() {
		startCore();
		onSdk([] {
			// Created on the SDK thread, and not a second time if the settings are there already.
			if (!SettingsModel::instance()) SettingsModel::create();
			useDefaultAccount(Me);
		});
	}
	void cleanup() {
		onSdk([] {
			// Undoes what readyAtOnceAndTwoQuickSaves() and refusedWithoutAConnectedAccount()
			// change, even when one of them stops at a failed check.
			sim::setSchedulerAnswer(sim::SchedulerAnswer::Server);
			useDefaultAccount(Me);
		});
		settle();
	}

	// Two ways to be without a connection: an account whose registration failed, and no default
	// account at all. Both must end in the same warning and the same signal.
	void refusedWithoutAConnectedAccount_data() {
		QTest::addColumn<bool>("withAccount");
		QTest::newRow("disconnected") << true;
		QTest::newRow("no account") << false;
	}
	void refusedWithoutAConnectedAccount() {
		QFETCH(bool, withAccount);
		// Made while the account is still connected, because newMeeting() waits for an organizer.
		// The account goes afterwards.
		auto record = newMeeting("Refused");
		onSdk([withAccount] {
			if (withAccount) useDefaultAccount(Me, kestrova::RegistrationState::Failed);
			else sdk()->setDefaultAccount(nullptr);
		});
		MessageCapture capture;
		QSignalSpy failed(record.get(), &ConferenceInfoCore::saveFailed);
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		record->save();
		QTRY_COMPARE(failed.count(), 1);
		// The first failure has arrived. This gives a second one, or a late dataSaved, the time to
		// show up before the counts are checked again.
		settle();
		QCOMPARE(capture.countContaining(QtWarningMsg, Disconnected), 1);
		QCOMPARE(failed.count(), 1);
		QCOMPARE(saved.count(), 0);
		// A refused save must leave the record as new, with no model that a later save could take
		// for a stored meeting.
		QVERIFY(!record->getHaveModel() && !record->getModel());
		// storedMeetings() reads the default account and would return 0 without one, whatever had
		// been stored.
		onSdk([] { useDefaultAccount(Me); });
		QCOMPARE(storedMeetings("Refused"), 0);
	}

	void creation() {
		Announcements announced;
		auto record = newMeeting("Creation");
		// Taken before the save and compared with the invitations, which count in whole seconds.
		// 10:00 sharp loses nothing on the way.
		const QDateTime start = record->getDateTimeUtc();
		// -1 tells a Ready that was not seen from a Ready that came before the announcement, which
		// would give 0.
		int announcedWhenReady = -1;
		connect(record.get(), &ConferenceInfoCore::conferenceSchedulerStateChanged, this, [&]() {
			if (record->getConferenceSchedulerState() == KestrovaEnums::ConferenceSchedulerState::Ready)
				announcedWhenReady = announced.count;
		});
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		// The model must be reported once, although the save and the early undo both concern it.
		QSignalSpy haveModel(record.get(), &ConferenceInfoCore::haveModelChanged);
		record->save();
		// Asked while the creation runs: the meeting is read back once it has its model.
		record->undo();
		QTRY_COMPARE(saved.count(), 1);
		QVERIFY(record->getHaveModel() && record->getModel());
		QCOMPARE(haveModel.count(), 1);
		QCOMPARE(record->getOrganizerAddress(), QString::fromStdString(Me));
		QVERIFY(waitReady(record));
		QCOMPARE(announcedWhenReady, 1);
		QCOMPARE(record->getConferenceInfoState(), KestrovaEnums::ConferenceInfoState::New);
		QTRY_VERIFY(!record->getOrganizerName().isEmpty()); // the read-back of the early undo
		auto model = record->getModel();
		// The scheduler belongs to the SDK thread, so its meeting is fetched there and looked at
		// in a second call.
		const auto made = onSdk([model] { return model->getConferenceScheduler()->getConferenceInfo(); });
		onSdk([made] {
			QVERIFY(made->getCapability(kestrova::StreamType::Text));
			// The contact address without its device mark.
			QCOMPARE(made->getOrganizer()->asStringUriOnly(), Me);
		});
		QCOMPARE(storedMeetings("Creation"), 1);
		for (const auto &party : {Echo, NoAnswer}) {
			// Sent once the meeting is ready, in a turn of the SDK thread of their own.
			QTRY_COMPARE_WITH_TIMEOUT(invitationsOf(party, "Creation").size(), size_t(1), 20000);
			const auto invitations = invitationsOf(party, "Creation");
			const auto &invitation = invitations.front();
			QCOMPARE(QDateTime::fromSecsSinceEpoch(invitation->getDateTime(), Qt::UTC), start);
			QCOMPARE(invitation->getDuration(), 45);
			QCOMPARE(invitation->getDescription(), std::string("Agenda; items, and more"));
			QCOMPARE(invitation->getOrganizer()->asStringUriOnly(), Me);
			QVERIFY(invitation->getUri()->weakEqual(made->getUri()));
			// The first invitation has sequence 0. The update in updateOfTheSubject() must arrive
			// with 1.
			QCOMPARE(invitation->getIcsSequence(), 0u);
			std::vector<std::pair<std::string, kestrova::Participant::Role>> attendees;
			for (const auto &p : invitation->getParticipantInfos())
				attendees.emplace_back(p->getAddress()->asStringUriOnly(), p->getRole());
			// Compared as a list, so the order of the record's participants and their roles have
			// to survive the trip. The organizer is not among them.
			QCOMPARE(attendees, (std::vector<std::pair<std::string, kestrova::Participant::Role>>{
			                        {Echo.toStdString(), kestrova::Participant::Role::Speaker},
			                        {NoAnswer.toStdString(), kestrova::Participant::Role::Listener}}));
		}
		// Counted again at the end: sending the invitations must not announce the meeting a second
		// time.
		QCOMPARE(announced.count.load(), 1);
	}

	// A scheduler that reports Ready inside setInfo, and a second save before the first has ended.
	void readyAtOnceAndTwoQuickSaves() {
		// The state then comes back while setInfo is still running, so whatever handles Ready has
		// to be in place before that call.
		onSdk([] { sim::setSchedulerAnswer(sim::SchedulerAnswer::ReadyAtOnce); });
		Announcements announced;
		auto record = newMeeting("At once");
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		MessageCapture capture;
		// Nothing runs on the event loop between the two calls, so the record cannot have heard of
		// the first save's end when the second arrives. The refusal is logged before save()
		// returns, which is why it is checked without waiting.
		record->save();
		record->save();
		QCOMPARE(capture.countContaining(QtInfoMsg, "Save refused: the previous save of the meeting is still running"),
		         1);
		QTRY_COMPARE(saved.count(), 1);
		QVERIFY(waitReady(record));
		// A second save that had slipped through would show here as another dataSaved,
		// announcement or stored meeting.
		settle();
		QCOMPARE(saved.count(), 1);
		QCOMPARE(announced.count.load(), 1);
		QCOMPARE(storedMeetings("At once"), 1);
		QTRY_COMPARE_WITH_TIMEOUT(invitationsOf(Echo, "At once").size(), size_t(1), 20000);
		QTRY_COMPARE_WITH_TIMEOUT(invitationsOf(NoAnswer, "At once").size(), size_t(1), 20000);
	}

	void updateOfTheSubject() {
		auto record = createdMeeting("Before");
		QStringList events;
		connect(record.get(), &ConferenceInfoCore::dataSaved, this, [&]() { events << "saved"; });
		connect(record.get(), &ConferenceInfoCore::organizerNameChanged, this, [&]() { events << "organizer name"; });
		connect(record.get(), &ConferenceInfoCore::subjectChanged, this, [&]() { events << "subject"; });
		record->setSubject("After");
		// setSubject() itself reported the new subject. From here on, a "subject" event would mean
		// that the read-back had changed it.
		events.clear();
		record->save();
		// The organizer's name comes with the read-back after the save, so it marks the end of the
		// update.
		QTRY_VERIFY(events.contains("organizer name"));
		QVERIFY(waitReady(record));
		settle();
		// The subject did not change again when read back.
		QCOMPARE(events, (QStringList{"saved", "organizer name"}));
		auto model = record->getModel();
		QCOMPARE(onSdk([model] { return model->getSubject(); }), QString("After"));
		QCOMPARE(record->getParticipants(),
		         (QVariantList{participant(Echo, KestrovaEnums::ParticipantRole::Speaker),
		                       participant(NoAnswer, KestrovaEnums::ParticipantRole::Listener)}));
		for (const auto &party : {Echo, NoAnswer}) {
			// The creation's invitation has the subject "Before", so the update's is the one
			// counted here.
			QTRY_COMPARE_WITH_TIMEOUT(invitationsOf(party, "After").size(), size_t(1), 20000);
			const auto invitations = invitationsOf(party, "After");
			QCOMPARE(invitations.front()->getIcsSequence(), 1u);
			QCOMPARE(invitations.front()->getState(), kestrova::ConferenceInfo::State::Updated);
		}
		// The update replaces the stored meeting under its address and does not add a second one.
		QCOMPARE(storedMeetings("After"), 1);
		QCOMPARE(storedMeetings("Before"), 0);
	}

	void startInTheMeetingsZone() {
		// The machine's zone differs from the meeting's, so a mix-up of the two shows up as a
		// wrong hour. In January Paris is at UTC+1 and Tokyo at UTC+9.
		SystemTimeZone paris("Europe/Paris");
		auto record = createdMeeting("Zoned");
		const QDate day(2027, 1, 15);
		// The zone model is destroyed at the end of this statement, so the record must not hold on
		// to the pointer.
		record->setTimeZoneModel(std::make_unique<TimeZoneModel>(QTimeZone("Asia/Tokyo")).get());
		// Marked as local time, but meant as the wall clock of the meeting's zone: 10:00 in Tokyo,
		// not in Paris.
		record->setDateTime(QDateTime(day, QTime(10, 0), Qt::LocalTime));
		// The spies come after the setters, so they count what the save and its read-back change,
		// which should be nothing.
		QSignalSpy timeZone(record.get(), &ConferenceInfoCore::timeZoneModelChanged);
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		QSignalSpy start(record.get(), &ConferenceInfoCore::dateTimeChanged);
		record->save();
		// 10:00 in Tokyo less 9 hours. Read as Paris time it would be 09:00 UTC.
		const QDateTime instant(day, QTime(1, 0), Qt::UTC);
		QTRY_COMPARE(saved.count(), 1);
		QVERIFY(waitReady(record));
		settle();
		// Read back: the zone it was saved in, and the start as its wall clock there.
		QCOMPARE(timeZone.count(), 0);
		QCOMPARE(start.count(), 0);
		QCOMPARE(record->getTimeZoneModel()->getTimeZone(), QTimeZone("Asia/Tokyo"));
		QCOMPARE(record->getDateTime(), QDateTime(day, QTime(10, 0), Qt::LocalTime));
		QCOMPARE(record->getDateTimeUtc(), instant);
		auto model = record->getModel();
		QCOMPARE(onSdk([model] { return qint64(model->getConferenceInfo()->getDateTime()); }),
		         instant.toSecsSinceEpoch());
		// Opened again (a record of the stored meeting, as the list makes), and as the parties read it.
		auto reopened = onSdk([model] { return ConferenceInfoCore::create(model->getConferenceInfo()); });
		QCOMPARE(reopened->getTimeZoneModel()->getTimeZone(), QTimeZone("Asia/Tokyo"));
		QCOMPARE(reopened->getDateTime(), QDateTime(day, QTime(10, 0), Qt::LocalTime));
		QCOMPARE(reopened->getDateTimeUtc(), instant);
		// The creation's invitation, in the machine's zone, then the update's.
		QTRY_COMPARE(invitationsOf(Echo, "Zoned").size(), size_t(2));
		const auto invitations = invitationsOf(Echo, "Zoned");
		QCOMPARE(invitations.front()->getTimeZone(), std::string("Europe/Paris"));
		QCOMPARE(invitations.back()->getTimeZone(), std::string("Asia/Tokyo"));
		QCOMPARE(qint64(invitations.back()->getDateTime()), instant.toSecsSinceEpoch());
	}

	// A meeting stored before zones were kept names none: it reads in the machine's zone, as it did.
	void meetingOfNoZone() {
		SystemTimeZone paris("Europe/Paris");
		// The start is in UTC with no zone beside it: 09:00 UTC is 10:00 in Paris in January.
		const std::string stored = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nX-CONFURI:sip:old@conf.example.org\r\n"
		                           "DTSTART:20270115T090000Z\r\nDURATION:PT1H\r\nSUMMARY:Old\r\nEND:VEVENT\r\n"
		                           "END:VCALENDAR\r\n";
		auto record = onSdk([stored] { return ConferenceInfoCore::create(readInvitation(stored)); });
		QCOMPARE(record->getTimeZoneModel()->getTimeZone(), QTimeZone("Europe/Paris"));
		QCOMPARE(record->getDateTime(), QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::LocalTime));
	}

	void cancelThenDelete() {
		auto record = createdMeeting("Cancelled");
		QSignalSpy removed(record.get(), &ConferenceInfoCore::removed);
		// Both requests leave without waiting for an answer. The deletion has to wait for the
		// cancellation, or the parties would not be told.
		emit record->lCancelConferenceInfo();
		emit record->lDeleteConferenceInfo();
		QTRY_COMPARE(removed.count(), 1);
		settle();
		QCOMPARE(removed.count(), 1);
		// The signal carries the record itself, so whoever holds several can tell which one to
		// drop.
		QCOMPARE(removed.first().first().value<ConferenceInfoCore *>(), record.get());
		for (const auto &party : {Echo, NoAnswer}) {
			// The creation's invitation and the cancellation share the subject, hence two, with
			// the cancellation last.
			QTRY_COMPARE_WITH_TIMEOUT(invitationsOf(party, "Cancelled").size(), size_t(2), 20000);
			const auto invitations = invitationsOf(party, "Cancelled");
			QCOMPARE(invitations.back()->getState(), kestrova::ConferenceInfo::State::Cancelled);
		}
		// Deleted after the cancellation, not kept again by it.
		QCOMPARE(storedMeetings("Cancelled"), 0);
	}

	// Requests that must not reach the server: the meeting of another organizer, a meeting never saved.
	void requestsThatDoNothing() {
		// Stored in the SDK like a meeting of the account, but with an organizer other than the
		// default account.
		auto foreign = onSdk([] {
			auto info = sim::addConferenceInfo(sdk(), "sip:theirs@conf.example.org", "Theirs");
			info->setOrganizer(kestrova::Address::parse("sip:other@example.org"));
			return ConferenceInfoCore::create(info);
		});
		QSignalSpy foreignState(foreign.get(), &ConferenceInfoCore::conferenceSchedulerStateChanged);
		emit foreign->lCancelConferenceInfo();
		settle();
		QCOMPARE(foreignState.count(), 0);
		auto model = foreign->getModel();
		// Idle shows that the scheduler was not given the cancellation at all. The record's signal
		// alone could miss a state that did not come through.
		QCOMPARE(onSdk([model] { return model->getConferenceScheduler()->getState(); }),
		         kestrova::ConferenceScheduler::State::Idle);

		// Without a model there is nothing to cancel, give up or delete, so the three requests
		// must leave the record in place and send no removed.
		auto fresh = ConferenceInfoCore::create(nullptr);
		QSignalSpy removed(fresh.get(), &ConferenceInfoCore::removed);
		emit fresh->lCancelConferenceInfo();
		emit fresh->lCancelCreation();
		emit fresh->lDeleteConferenceInfo();
		settle();
		QCOMPARE(removed.count(), 0);
		QVERIFY(!fresh->getHaveModel());
	}

	void creationGivenUp() {
		auto record = newMeeting("Given up");
		QSignalSpy removed(record.get(), &ConferenceInfoCore::removed);
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		record->save();
		// Sent right behind the save, while the creation still runs. The meeting must then end as
		// removed and not as saved, with nothing stored and no one invited.
		emit record->lCancelCreation();
		QTRY_COMPARE(removed.count(), 1);
		// Giving up again after the removal must not report the record as removed twice.
		emit record->lCancelCreation();
		settle();
		QCOMPARE(removed.count(), 1);
		QCOMPARE(saved.count(), 0);
		QCOMPARE(storedMeetings("Given up"), 0);
		QVERIFY(invitationsOf(Echo, "Given up").empty());
		QVERIFY(invitationsOf(NoAnswer, "Given up").empty());
	}

	// A scheduler's Error reaches the record as a state only.
	void schedulerError() {
		// The meeting is created properly first, so the Error reported below comes apart from any
		// save of the record.
		auto record = createdMeeting("Failing");
		QSignalSpy failed(record.get(), &ConferenceInfoCore::saveFailed);
		QSignalSpy saved(record.get(), &ConferenceInfoCore::dataSaved);
		auto model = record->getModel();
		onSdk([model] {
			sim::reportSchedulerState(model->getConferenceScheduler()->getMonitor(),
			                          kestrova::ConferenceScheduler::State::Error);
		});
		QTRY_COMPARE(record->getConferenceSchedulerState(), KestrovaEnums::ConferenceSchedulerState::Error);
		settle();
		// saveFailed is for a save that was refused. A view that wants to show the scheduler's
		// Error has to watch the state.
		QCOMPARE(failed.count(), 0);
		QCOMPARE(saved.count(), 0);
	}

	void forwarding() {
		const QDateTime now = QDateTime::currentDateTime();
		// Started an hour ago with 30 minutes to run, so it ended half an hour ago.
		auto record = onSdk([start = now.addSecs(-3600)] {
			auto info = sim::addConferenceInfo(sdk(), "sip:forwarded@conf.example.org", "Forwarded");
			info->setDateTime(time_t(start.toSecsSinceEpoch()));
			info->setDuration(30);
			return ConferenceInfoCore::create(info);
		});
		QVERIFY(record->isEnded());
		QSignalSpy duration(record.get(), &ConferenceInfoCore::durationChanged);
		QSignalSpy ended(record.get(), &ConferenceInfoCore::isEndedChanged);
		QSignalSpy start(record.get(), &ConferenceInfoCore::dateTimeChanged);
		auto model = record->getModel();
		// With 90 minutes the same start gives an end half an hour from now. The change of the
		// duration alone must take back the ended state and report it once.
		onSdk([model] { model->setDuration(90); });
		QTRY_COMPARE(record->getDuration(), 90);
		QCOMPARE(duration.count(), 1);
		QVERIFY(!record->isEnded());
		QCOMPARE(ended.count(), 1);
		// Setting the start it already has must not reach the record as a change.
		onSdk([model, same = record->getDateTime()] { model->setDateTime(same); });
		settle();
		QCOMPARE(start.count(), 0);
		const QDateTime later = now.addDays(2);
		// The duration is set last and the changes arrive in order, so once the record shows 25
		// the new start is there as well.
		onSdk([model, later] {
			model->setDateTime(later);
			model->setDuration(25);
		});
		QTRY_COMPARE(record->getDuration(), 25);
		// Compared in seconds, because the current time has milliseconds that the SDK's time does
		// not keep.
		QCOMPARE(record->getDateTime().toSecsSinceEpoch(), later.toSecsSinceEpoch());
		QCOMPARE(record->getEndDateTime(), record->getDateTime().addSecs(25 * 60));
	}
};

KV_TEST(ConferenceInfoSaveTest)
#include "tst_ConferenceInfoSave.moc"
