// The meeting information and scheduler models on the real SDK thread, with the demo conference server: fields
// and their conversions, publishing, invitations by chat when the meeting is ready, detaching and deleting.
#include <mutex>
#include <QSignalSpy>
#include <QTest>
#include <kestrova/chat_params.hh>

#include "MeetingFixture.hpp"
#include "TestRegistry.hpp"
#include "model/conference/ConferenceInfoModel.hpp"
#include "model/conference/ConferenceSchedulerModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using SchedulerState = kestrova::ConferenceScheduler::State;

namespace {

// What the model's signals reported. The connected lambdas append on the SDK thread while the test
// thread polls the lists, so both sides take the mutex.
struct Journal {
	mutable std::mutex mutex;
	QList<int> states;
	// One entry per invitationsSent signal, holding the addresses that could not be invited. An
	// empty entry means a round in which nobody failed, so the size counts rounds, not failures.
	QList<QStringList> failed;
	int deleted = 0;
};

// A handle to copy freely: the copies share the models and the journal, so a lambda that captured
// one by value still sees what is recorded later.
struct Meeting {
	std::shared_ptr<ConferenceInfoModel> info;
	std::shared_ptr<ConferenceSchedulerModel> scheduler;
	std::shared_ptr<Journal> journal = std::make_shared<Journal>();

	// Hands out a copy made under the lock, so the caller can compare it while the SDK thread goes
	// on recording.
	QList<int> states() const {
		std::lock_guard locker(journal->mutex);
		return journal->states;
	}
	QList<QStringList> failed() const {
		std::lock_guard locker(journal->mutex);
		return journal->failed;
	}
};

// On the SDK thread: a new meeting's model with these parties, a scheduler attached as the meetings views do.
Meeting makeMeeting(const QStringList &parties, bool attach = true) {
	Meeting m;
	auto info = kestrova::Factory::get()->createConferenceInfo();
	m.info = Utils::makeQObject_ptr<ConferenceInfoModel>(info);
	std::list<std::shared_ptr<kestrova::ParticipantInfo>> infos;
	for (const auto &party : parties)
		infos.push_back(kestrova::Factory::get()->createParticipantInfo(ToolModel::interpretUrl(party)));
	m.info->setParticipantInfos(infos);
	m.info->setSubject(QStringLiteral("Budget"));
	m.scheduler = Utils::makeQObject_ptr<ConferenceSchedulerModel>(sdk()->createConferenceScheduler());
	// The lambdas capture the journal alone. Capturing the whole Meeting would let the model's own
	// connections hold the model, and it would never be freed.
	auto journal = m.journal;
	auto *model = m.info.get();
	QObject::connect(model, &ConferenceInfoModel::schedulerStateChanged, model, [journal](SchedulerState state) {
		std::lock_guard locker(journal->mutex);
		journal->states << int(state);
	});
	QObject::connect(model, &ConferenceInfoModel::invitationsSent, model, [journal](const auto &failed) {
		QStringList addresses;
		// The addresses are turned into text before the lock is taken, which then covers only the
		// append.
		for (const auto &address : failed)
			addresses << ToolModel::addressText(address);
		std::lock_guard locker(journal->mutex);
		journal->failed << addresses;
	});
	QObject::connect(model, &ConferenceInfoModel::conferenceInfoDeleted, model, [journal]() {
		std::lock_guard locker(journal->mutex);
		++journal->deleted;
	});
	// Attached last, when the parties and subject are set and the journal is listening, so no
	// state reported from here on is missed.
	if (attach) m.info->setConferenceScheduler(m.scheduler);
	return m;
}

} // namespace

class ConferenceInfoModelTest : public QObject {
	Q_OBJECT
	QList<Meeting> mMeetings;

	// Builds and publishes a meeting in one step on the SDK thread, then waits on the test thread
	// for Ready. A timeout only warns and the meeting is still returned: QVERIFY cannot be used in
	// a function that returns a value, so the caller's own checks have to fail.
	Meeting published(const QStringList &parties) {
		auto m = onSdk([parties] {
			auto m = makeMeeting(parties);
			m.info->updateConferenceInfo();
			return m;
		});
		// Stored before the wait, so cleanup() detaches the scheduler even if Ready never comes.
		mMeetings << m;
		if (!QTest::qWaitFor([m] { return m.states().contains(int(SchedulerState::Ready)); }))
			qWarning() << "The meeting was never published";
		return m;
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	// Qt Test runs this after each test function, failed ones included. The chat and refusal
	// switches are therefore put back here and not at the end of the tests that change them.
	void cleanup() {
		onSdk([this] {
			for (const auto &m : mMeetings)
				m.info->setConferenceScheduler(nullptr);
			sim::setChatAvailable(sdk(), true);
			sim::refuseMeetings(false);
		});
		// Safe to empty only now: onSdk() has waited for the loop that walks this list on the
		// other thread.
		mMeetings.clear();
	}

	// The stored value is in whole seconds since 1970 in UTC, with -1 for an invalid date. 0.999 s
	// becomes 0, and 18 December 2026 at 9:30 is 20805 days * 86400 + 34200 = 1797586200.
	void dateTime_data() {
		QTest::addColumn<QDateTime>("date");
		QTest::addColumn<qint64>("stored");
		QTest::newRow("invalid") << QDateTime() << qint64(-1);
		QTest::newRow("milliseconds dropped") << QDateTime::fromString("1970-01-01T00:00:00.999Z", Qt::ISODateWithMs) << qint64(0);
		QTest::newRow("a meeting") << QDateTime(QDate(2026, 12, 18), QTime(9, 30), Qt::UTC) << qint64(1797586200);
	}
	void dateTime() {
		QFETCH(QDateTime, date);
		QFETCH(qint64, stored);
		auto [kept, read] = onSdk([date] {
			auto model = Utils::makeQObject_ptr<ConferenceInfoModel>(kestrova::Factory::get()->createConferenceInfo());
			model->setDateTime(date);
			// Both the stored number and the model's reading of it are returned. Comparing only
			// the round trip would let two opposite conversion errors cancel out.
			return std::make_pair(qint64(model->getConferenceInfo()->getDateTime()), model->getDateTime());
		});
		QCOMPARE(kept, stored);
		QCOMPARE(read.timeSpec(), Qt::LocalTime);
		QCOMPARE(read.toSecsSinceEpoch(), stored);
	}

	void organizerMustBeAnAddress() {
		auto [address, name, emitted] = onSdk([] {
			auto model = Utils::makeQObject_ptr<ConferenceInfoModel>(kestrova::Factory::get()->createConferenceInfo());
			int emitted = 0;
			// A plain int is enough: the signal is emitted, counted and read within this one call
			// on the SDK thread.
			QObject::connect(model.get(), &ConferenceInfoModel::organizerChanged, [&emitted]() { ++emitted; });
			model->setOrganizer(QStringLiteral("\"Ola Nordmann\" <sip:ola@example.org>"));
			model->setOrganizer(QString()); // no address: nothing
			return std::make_tuple(model->getOrganizerAddress(), model->getOrganizerName(), emitted);
		});
		// The display name and the address are split from the one string given. The second
		// setOrganizer() neither cleared them nor emitted, hence the count of 1.
		QCOMPARE(address, QStringLiteral("sip:ola@example.org"));
		QCOMPARE(name, QStringLiteral("Ola Nordmann"));
		QCOMPARE(emitted, 1);
	}

	// Three calls give one signal: on to on is silent, on to off emits false, off to off is silent
	// again.
	void inviteFlag() {
		auto counts = onSdk([] {
			auto model = Utils::makeQObject_ptr<ConferenceInfoModel>(kestrova::Factory::get()->createConferenceInfo());
			QList<bool> emitted;
			QObject::connect(model.get(), &ConferenceInfoModel::inviteEnabledChanged, [&emitted](bool on) { emitted << on; });
			model->enableInvite(true); // already on
			model->enableInvite(false);
			model->enableInvite(false);
			return emitted;
		});
		QCOMPARE(counts, QList<bool>{false});
	}

	void readyWithInvitationsSendsThemByChat() {
		// Set before publishing, because the invitations leave as soon as the meeting is ready.
		sim::setCallAnswer("sip:refuser@example.org", sim::CallAnswer::Refuse);
		auto m = published({"sip:anna@example.org", "sip:refuser@example.org"});
		QTRY_COMPARE(m.failed().size(), 1);
		QCOMPARE(m.failed().first(), QStringList{"sip:refuser@example.org"});
		// Plain values copied out of the SDK's objects on their own thread, so that the
		// comparisons below need no further access to them.
		struct Sent {
			bool chat, group;
			std::string subject;
			kestrova::ChatRoom::Backend backend;
			kestrova::Conference::SecurityLevel security;
			long ephemeral;
			bool sameAccount;
			std::vector<std::string> invited;
			QString uri, stateFromCopy;
		};
		auto sent = onSdk([m] {
			auto scheduler = m.scheduler->getMonitor();
			auto params = sim::lastInvitationParams(scheduler);
			auto chat = params->getChatParams();
			return Sent{params->chatEnabled(), params->groupEnabled(), params->getSubject(), chat->getBackend(),
			            params->getSecurityLevel(), chat->getEphemeralLifetime(),
			            params->getAccount() == sdk()->getDefaultAccount(), sim::invitedAddresses(scheduler),
			            m.scheduler->getUri(), ToolModel::addressText(m.info->getConferenceInfo()->getUri())};
		});
		QVERIFY(sent.chat);
		QVERIFY(!sent.group);
		QCOMPARE(sent.subject, std::string("Meeting invitation"));
		QCOMPARE(int(sent.backend), 2);
		QCOMPARE(int(sent.security), 2);
		QCOMPARE(sent.ephemeral, 0L);
		QVERIFY(sent.sameAccount);
		// Both parties were asked, but only the one who accepted is listed here; the other appears
		// only in the failed list.
		QCOMPARE(sent.invited, std::vector<std::string>{"sip:anna@example.org"});
		// The info model holds the server's copy: the meeting has its address.
		QVERIFY(sent.uri.startsWith("sip:meeting-"));
		QCOMPARE(sent.stateFromCopy, sent.uri);
		QCOMPARE(m.states(), (QList<int>{int(SchedulerState::AllocationPending), int(SchedulerState::Ready)}));
	}

	void readyTwiceSendsTwice() {
		auto m = published({"sip:anna@example.org"});
		// The first round must be over before Ready is reported again, or the two rounds could not
		// be told apart.
		QTRY_COMPARE(m.failed().size(), 1);
		onSdk([m] { sim::reportSchedulerState(m.scheduler->getMonitor(), SchedulerState::Ready); });
		QTRY_COMPARE(m.failed().size(), 2);
		// The same party is listed once per round, so one participant and two Ready reports make
		// 2.
		QCOMPARE(onSdk([m] { return sim::invitedAddresses(m.scheduler->getMonitor()).size(); }), size_t(2));
	}

	void readyWithoutInvitations() {
		// Built by hand and not with published(), since the invitations must be switched off
		// before updateConferenceInfo().
		auto m = onSdk([] {
			auto m = makeMeeting({"sip:anna@example.org"});
			m.info->enableInvite(false);
			m.info->updateConferenceInfo();
			return m;
		});
		mMeetings << m;
		QTRY_COMPARE(m.states().size(), 2);
		QCOMPARE(m.states().last(), int(SchedulerState::Ready));
		// No parameters means that the scheduler was never asked to send anything. The failed list
		// then stays without even an empty entry, unlike after a round where everybody was
		// reached.
		QVERIFY(onSdk([m] { return sim::lastInvitationParams(m.scheduler->getMonitor()) == nullptr; }));
		QVERIFY(m.failed().isEmpty());
	}

	// Without chat parameters nobody is invited: the failure is reported, and so is Ready.
	void readyWithoutChatReportsTheFailure() {
		// Switched off before publishing, because the chat is looked for when Ready arrives.
		onSdk([] { sim::setChatAvailable(sdk(), false); });
		auto m = published({"sip:anna@example.org", "sip:bert@example.org"});
		QTRY_COMPARE(m.failed().size(), 1);
		QCOMPARE(m.failed().first(), (QStringList{"sip:anna@example.org", "sip:bert@example.org"}));
		QCOMPARE(m.states().last(), int(SchedulerState::Ready));
		QVERIFY(onSdk([m] { return sim::lastInvitationParams(m.scheduler->getMonitor()) == nullptr; }));
	}

	void serverRefusesTheMeeting() {
		onSdk([] { sim::refuseMeetings(true); });
		// published() would wait in vain for Ready here, so the meeting is made directly and
		// recorded for cleanup().
		auto m = onSdk([] {
			auto m = makeMeeting({"sip:anna@example.org"});
			m.info->updateConferenceInfo();
			return m;
		});
		mMeetings << m;
		QTRY_COMPARE(m.states(), (QList<int>{int(SchedulerState::AllocationPending), int(SchedulerState::Error)}));
		QVERIFY(m.failed().isEmpty());
	}

	void schedulersAreSwappedAndDetached() {
		auto m = published({});
		auto [other, uri] = onSdk([m] {
			auto other = Utils::makeQObject_ptr<ConferenceSchedulerModel>(sdk()->createConferenceScheduler());
			// Kept as text so that the meeting can be looked up in the core after the schedulers
			// have changed.
			const QString uri = ToolModel::addressText(m.info->getConferenceInfo()->getUri());
			m.info->setConferenceScheduler(m.scheduler); // the same: nothing
			m.info->setConferenceScheduler(other);
			sim::reportSchedulerState(m.scheduler->getMonitor(), SchedulerState::Error); // no longer heard
			return std::make_pair(other, uri);
		});
		// Gives a late Error from the old scheduler its chance to arrive. Without this the count
		// of 2, from the publication alone, could be checked too early.
		onSdk([] { sdk()->iterate(); });
		QCOMPARE(m.states().size(), 2);
		// Detaching never deletes the meeting.
		onSdk([m] { m.info->setConferenceScheduler(nullptr); });
		QVERIFY(onSdk([uri] { return sdk()->findConferenceInformationFromUri(ToolModel::interpretUrl(uri)) != nullptr; }));
		QCOMPARE(m.journal->deleted, 0);
		// Deleting does.
		onSdk([m] { m.info->deleteConferenceInfo(); });
		QVERIFY(onSdk([uri] { return sdk()->findConferenceInformationFromUri(ToolModel::interpretUrl(uri)) == nullptr; }));
		QCOMPARE(m.journal->deleted, 1);
		QVERIFY(other);
	}

	void cancelling() {
		auto m = published({});
		QSignalSpy canceled(m.info.get(), &ConferenceInfoModel::conferenceInfoCanceled);
		onSdk([m] { m.info->cancelConference(); });
		// No waiting is needed: the signal is emitted inside cancelConference(), and onSdk()
		// returns only after that.
		QCOMPARE(canceled.size(), 1);
		// Two states from the publication and two from the cancellation; mid(2) below skips the
		// first pair.
		QTRY_COMPARE(m.states().size(), 4);
		QCOMPARE(m.states().mid(2), (QList<int>{int(SchedulerState::Updating), int(SchedulerState::Ready)}));
		QCOMPARE(onSdk([m] { return m.info->getState(); }), kestrova::ConferenceInfo::State::Cancelled);
		// Without a scheduler: nothing at all.
		onSdk([m] {
			m.info->setConferenceScheduler(nullptr);
			m.info->cancelConference();
		});
		// Still the 1 from the first cancellation.
		QCOMPARE(canceled.size(), 1);
	}
};

KV_TEST(ConferenceInfoModelTest)
#include "tst_ConferenceInfoModel.moc"
