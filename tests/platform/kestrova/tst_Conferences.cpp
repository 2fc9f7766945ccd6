// The SDK layer's conferences and meetings against the simulated service: the scheduler's states, the
// conference server's meetings joined by a call, invited parties answering, and listeners.
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <map>
#include <set>

#include "DemoTimeScale.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "WarningRecorder.hpp"

using namespace kestrova;

namespace {

struct SchedulerRecorder : ConferenceSchedulerListener {
	std::vector<ConferenceScheduler::State> states;
	std::vector<std::list<std::shared_ptr<Address>>> sent;
	void onStateChanged(const SchedulerP &, ConferenceScheduler::State state) override {
		states.push_back(state);
	}
	void onInvitationsSent(const SchedulerP &, const std::list<std::shared_ptr<Address>> &failed) override {
		sent.push_back(failed);
	}
};

struct ConferenceRecorder : ConferenceListener {
	std::vector<std::string> events;
	void onParticipantAdded(const ConferenceP &, const ParticipantP &p) override {
		events.push_back("added " + p->getAddress()->getUsername());
	}
	void onParticipantRemoved(const ConferenceP &, const ParticipantP &p) override {
		events.push_back("removed " + p->getAddress()->getUsername());
	}
	void onParticipantDeviceStateChanged(const ConferenceP &, const DeviceP &d, ParticipantDevice::State state) override {
		events.push_back("state " + d->getName() + " " + std::to_string(int(state)));
	}
	void onParticipantDeviceScreenSharingChanged(const ConferenceP &, const DeviceP &d, bool on) override {
		events.push_back("sharing " + d->getName() + " " + std::to_string(on));
	}
	void onParticipantAdminStatusChanged(const ConferenceP &, const ParticipantP &p) override {
		events.push_back("admin " + p->getAddress()->getUsername() + " " + std::to_string(p->isAdmin()));
	}
};

struct CallStates : CallListener {
	std::vector<Call::State> states;
	void onStateChanged(const std::shared_ptr<Call> &, Call::State state, const std::string &) override {
		states.push_back(state);
	}
};

std::shared_ptr<ConferenceInfo> invitation(const std::string &text) {
	auto content = std::make_shared<Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(text);
	return Factory::get()->createConferenceInfoFromIcalendarContent(content);
}

std::shared_ptr<ParticipantInfo> invited(const std::string &address, Participant::Role role) {
	auto participant = Factory::get()->createParticipantInfo(Address::parse(address));
	participant->setRole(role);
	return participant;
}

std::string describe(const ConferenceInfo &info) {
	auto text = [](const std::shared_ptr<const Address> &a) { return a ? a->asStringUriOnly() : std::string(); };
	std::string out = info.getSubject() + "|" + info.getDescription() + "|" + text(info.getUri()) + "|" +
	                  text(info.getOrganizer()) + "|" + std::to_string(info.getDateTime()) + "|" +
	                  std::to_string(info.getDuration()) + "|" + info.getIcsUid() + "|" +
	                  std::to_string(info.getIcsSequence()) + "|" + std::to_string(int(info.getState()));
	for (const auto &participant : info.getParticipantInfos())
		out += "|" + text(participant->getAddress()) + "/" + std::to_string(int(participant->getRole()));
	return out;
}

struct MeetingReports : CoreListener, AccountListener {
	std::vector<std::string> received;                // subjects the core heard of
	std::map<std::string, std::vector<size_t>> lists; // per account: the size of each list reported
	void onConferenceInfoReceived(const std::shared_ptr<Core> &,
	                              const std::shared_ptr<const ConferenceInfo> &info) override {
		received.push_back(info->getSubject());
	}
	void onConferenceInformationUpdated(const std::shared_ptr<Account> &account,
	                                    const std::list<std::shared_ptr<ConferenceInfo>> &infos) override {
		lists[account->getParams()->getIdentityAddress()->asStringUriOnly()].push_back(infos.size());
	}
};

std::shared_ptr<ConferenceInfo> meetingFor(const std::string &uri,
                                           const std::string &subject,
                                           unsigned sequence,
                                           const std::vector<std::string> &parties) {
	auto info = Factory::get()->createConferenceInfo();
	info->setUri(Address::parse(uri));
	info->setSubject(subject);
	info->setDateTime(time_t(1767261600));
	info->setDuration(30);
	info->setOrganizer(Address::parse("sip:ann@x.org"));
	info->setIcsSequence(sequence);
	std::list<std::shared_ptr<ParticipantInfo>> infos;
	for (const auto &party : parties)
		infos.push_back(invited(party, Participant::Role::Listener));
	info->setParticipantInfos(infos);
	return info;
}

std::vector<std::string> subjects(const std::shared_ptr<Account> &account) {
	std::vector<std::string> out;
	for (const auto &info : account->getConferenceInformationList())
		out.push_back(info->getSubject());
	return out;
}

// A started core on that data folder, its account "sip:me@x.org" registered with a conference server.
std::shared_ptr<Core> startMeetingCore(const QString &folder) {
	Factory::get()->setDataDir(folder.toStdString());
	auto core = Factory::get()->createCore((folder + "/rc").toStdString(), std::string(), nullptr);
	core->start();
	if (!core->getDefaultAccount()) {
		auto params = core->createAccountParams();
		params->setIdentityAddress(Address::parse("sip:me@x.org"));
		params->setConferenceFactoryAddress(Address::parse("sip:factory@conf.x.org"));
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
	}
	sim::setRegistrationState(core->getDefaultAccount(), RegistrationState::Ok);
	core->iterate();
	return core;
}

} // namespace

// One run of the program over the data folder its parent names: two calls merged on the account's server, then
// ended, which leaves the conference's call in the history.
class ChildMergedConferenceRun : public QObject {
	Q_OBJECT
private slots:
	void run() {
		const QString folder = qEnvironmentVariable("KV_CONFERENCE_DATA");
		QVERIFY(!folder.isEmpty());
		sim::Clock::setManual(true);
		auto core = startMeetingCore(folder);
		std::list<std::shared_ptr<Call>> calls;
		for (int i = 0; i < 2; ++i)
			calls.push_back(core->inviteAddressWithParams(Address::parse("sip:echo@sip.kestrova.example"),
			                                              core->createCallParams(nullptr)));
		core->iterate();
		sim::Clock::advance(std::chrono::seconds(1));
		core->iterate();
		auto params = core->createConferenceParams(nullptr);
		params->setAccount(core->getDefaultAccount());
		auto conference = core->createConferenceWithParams(params);
		QVERIFY(conference && conference->getCall());
		QCOMPARE(conference->addParticipants(calls), 0);
		core->iterate();
		sim::Clock::advance(std::chrono::seconds(1));
		core->iterate();
		QCOMPARE(conference->getCall()->getState(), Call::State::StreamsRunning);
		core->terminateAllCalls();
		core->iterate();
		core->stop();
	}
};

class ConferencesTest : public QObject {
	Q_OBJECT
	// The demo parties' own times are what these cases check.
	kvtest::DemoTimeScale mOwnTimes{100};
	QTemporaryDir mDir;
	std::shared_ptr<Core> mCore;

	std::shared_ptr<ConferenceScheduler> schedule(const std::vector<std::string> &parties,
	                                              std::shared_ptr<SchedulerRecorder> recorder) {
		auto info = Factory::get()->createConferenceInfo();
		info->setSubject("Plan");
		std::list<std::shared_ptr<ParticipantInfo>> infos;
		for (const auto &party : parties)
			infos.push_back(Factory::get()->createParticipantInfo(Address::parse(party)));
		info->setParticipantInfos(infos);
		auto scheduler = mCore->createConferenceScheduler();
		scheduler->addListener(recorder);
		scheduler->setInfo(info);
		mCore->iterate();
		return scheduler;
	}

	// A conference of the demo service on the manual clock, its parties not yet invited; null if none was made.
	std::shared_ptr<Conference> startDemoConference() {
		sim::Clock::setManual(true);
		auto account = mCore->getDefaultAccount();
		auto accountParams = account->getParams()->clone();
		accountParams->setConferenceFactoryAddress(Address::parse("sip:conference-factory@sip.kestrova.example"));
		account->setParams(accountParams);
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(account);
		return mCore->createConferenceWithParams(params);
	}
	bool inviteDemoParties(const std::shared_ptr<Conference> &conference) {
		std::list<std::shared_ptr<Address>> invited;
		for (const char *user : {"echo", "hold", "recorder"})
			invited.push_back(Address::parse(std::string("sip:") + user + "@sip.kestrova.example"));
		const bool invitedAll = conference->inviteParticipants(invited, nullptr) == 0;
		mCore->iterate();
		return invitedAll;
	}
	// The account's factory and the clock as the other cases have them.
	void endDemoConferences() {
		auto account = mCore->getDefaultAccount();
		auto accountParams = account->getParams()->clone();
		accountParams->setConferenceFactoryAddress(Address::parse("sip:factory@conf.x.org"));
		account->setParams(accountParams);
		sim::Clock::setManual(false);
	}

private slots:
	void initTestCase() {
		Factory::get()->setDataDir(mDir.path().toStdString());
		mCore = kvtest::startSdkCore(mDir.path() + "/rc");
		auto account =
		    kvtest::addSdkAccount(mCore, "sip:me@x.org", true, [](const std::shared_ptr<AccountParams> &params) {
			    params->setConferenceFactoryAddress(Address::parse("sip:factory@conf.x.org"));
		    });
		sim::setRegistrationState(account, RegistrationState::Ok);
		mCore->iterate();
	}
	void cleanup() {
		sim::refuseMeetings(false);
		sim::setSchedulerAnswer(sim::SchedulerAnswer::Server);
		mCore->terminateAllCalls();
		mCore->iterate();
	}

	void schedulingAMeeting() {
		auto recorder = std::make_shared<SchedulerRecorder>();
		auto scheduler = schedule({"sip:ann@x.org"}, recorder);
		using S = ConferenceScheduler::State;
		QCOMPARE(recorder->states, (std::vector<S>{S::AllocationPending, S::Ready}));
		auto uri = scheduler->getInfo()->getUri();
		QVERIFY(uri);
		QCOMPARE(uri->getDomain(), std::string("conf.x.org"));
		QCOMPARE(scheduler->getInfo()->getOrganizer()->asStringUriOnly(), std::string("sip:me@x.org"));
		QVERIFY(mCore->findConferenceInformationFromUri(uri));
		// An update keeps the address; a cancellation is kept as such.
		scheduler->setInfo(scheduler->getInfo());
		mCore->iterate();
		QCOMPARE(recorder->states.back(), S::Ready);
		QCOMPARE(scheduler->getInfo()->getUri()->asStringUriOnly(), uri->asStringUriOnly());
		scheduler->cancelConference(scheduler->getInfo());
		mCore->iterate();
		QCOMPARE(recorder->states, (std::vector<S>{S::AllocationPending, S::Ready, S::Updating, S::Ready, S::Updating, S::Ready}));
		QCOMPARE(mCore->findConferenceInformationFromUri(uri)->getState(), ConferenceInfo::State::Cancelled);
		mCore->deleteConferenceInformation(scheduler->getInfo());
		QVERIFY(!mCore->findConferenceInformationFromUri(uri));
		// Refused by the server, or without a conference server: Error.
		sim::refuseMeetings(true);
		auto refused = std::make_shared<SchedulerRecorder>();
		schedule({}, refused);
		QCOMPARE(refused->states, (std::vector<S>{S::AllocationPending, S::Error}));
	}

	// A participant's role is its own: every copy keeps it, the conference server's included, and a change in one
	// copy stays there.
	void participantRoles() {
		using R = Participant::Role;
		auto roles = [](const std::shared_ptr<const ConferenceInfo> &info) {
			std::vector<R> out;
			for (const auto &participant : info->getParticipantInfos())
				out.push_back(participant->getRole());
			return out;
		};
		auto speaker = Factory::get()->createParticipantInfo(Address::parse("sip:ann@x.org"));
		QCOMPARE(speaker->getRole(), R::Unknown);
		speaker->setRole(R::Speaker);
		auto listener = Factory::get()->createParticipantInfo(Address::parse("sip:bob@x.org"));
		listener->setRole(R::Listener);
		auto info = Factory::get()->createConferenceInfo();
		info->setParticipantInfos({speaker, listener});
		auto copy = info->clone();
		QCOMPARE(roles(copy), (std::vector<R>{R::Speaker, R::Listener}));
		copy->getParticipantInfos().front()->setRole(R::Listener);
		QCOMPARE(roles(info), (std::vector<R>{R::Speaker, R::Listener}));
		auto scheduler = mCore->createConferenceScheduler();
		scheduler->setInfo(info);
		mCore->iterate();
		QCOMPARE(scheduler->getState(), ConferenceScheduler::State::Ready);
		QCOMPARE(roles(scheduler->getInfo()), (std::vector<R>{R::Speaker, R::Listener}));
		QCOMPARE(roles(mCore->findConferenceInformationFromUri(scheduler->getInfo()->getUri())),
		         (std::vector<R>{R::Speaker, R::Listener}));
	}

	void invitations() {
		sim::setCallAnswer("sip:nope@x.org", sim::CallAnswer::Refuse);
		auto recorder = std::make_shared<SchedulerRecorder>();
		auto scheduler = schedule({"sip:ann@x.org", "sip:nope@x.org"}, recorder);
		auto params = mCore->createConferenceParams(nullptr);
		// No chat parameters: nobody can be invited.
		scheduler->sendInvitations(params);
		params->enableChat(true);
		scheduler->sendInvitations(params);
		mCore->iterate();
		QCOMPARE(recorder->sent.size(), size_t(2));
		QCOMPARE(recorder->sent[0].size(), size_t(2));
		QCOMPARE(recorder->sent[1].size(), size_t(1));
		QCOMPARE(recorder->sent[1].front()->asStringUriOnly(), std::string("sip:nope@x.org"));
		QCOMPARE(sim::invitedAddresses(scheduler), std::vector<std::string>{"sip:ann@x.org"});
	}

	// Each participant receives the invitation as a message of its one-to-one conversation with the organizer:
	// the meeting as it stands, a new revision of it for each update, then its cancellation.
	void invitationsAreMessages() {
		auto info = Factory::get()->createConferenceInfo();
		info->setSubject("Plan, v2");
		info->setDescription("Agenda:\n1. dates; 2. rooms");
		info->setDateTime(time_t(1767261600));
		info->setDuration(90);
		info->setParticipantInfos({invited("sip:amy@x.org", Participant::Role::Speaker),
		                           invited("sip:ben@x.org", Participant::Role::Listener)});
		auto recorder = std::make_shared<SchedulerRecorder>();
		auto scheduler = mCore->createConferenceScheduler();
		scheduler->addListener(recorder);
		scheduler->setInfo(info);
		mCore->iterate();
		auto params = mCore->createConferenceParams(nullptr);
		params->enableChat(true);
		params->enableGroup(false);
		auto send = [&]() {
			scheduler->sendInvitations(params);
			mCore->iterate();
			QVERIFY(recorder->sent.back().empty());
		};
		send();
		const auto made = scheduler->getInfo();
		QVERIFY(!made->getIcsUid().empty());
		for (const char *party : {"sip:amy@x.org", "sip:ben@x.org"}) {
			const auto received = sim::receivedInvitations(mCore, party);
			QCOMPARE(received.size(), size_t(1));
			QVERIFY(received[0].find("METHOD:REQUEST") != std::string::npos);
			QCOMPARE(describe(*invitation(received[0])), describe(*made));
		}
		scheduler->setInfo(made);
		mCore->iterate();
		send();
		scheduler->cancelConference(scheduler->getInfo());
		mCore->iterate();
		send();
		const auto received = sim::receivedInvitations(mCore, "sip:amy@x.org");
		QCOMPARE(received.size(), size_t(3));
		const auto update = invitation(received[1]), cancel = invitation(received[2]);
		QCOMPARE(update->getIcsSequence(), 1u);
		QCOMPARE(update->getState(), ConferenceInfo::State::Updated);
		QCOMPARE(cancel->getIcsSequence(), 2u);
		QCOMPARE(cancel->getState(), ConferenceInfo::State::Cancelled);
		QVERIFY(received[2].find("METHOD:CANCEL") != std::string::npos);
		QCOMPARE(update->getIcsUid(), made->getIcsUid());
		QCOMPARE(cancel->getIcsUid(), made->getIcsUid());
		// One conversation per party, kept with its messages.
		int rooms = 0;
		for (const auto &room : mCore->getChatRooms())
			if (room->getPeerAddress()->weakEqual(Address::parse("sip:amy@x.org"))) {
				++rooms;
				QVERIFY(!room->isGroup());
				QCOMPARE(room->getHistorySize(), 3);
			}
		QCOMPARE(rooms, 1);
	}

	// The schedulers tests script: every state reported inside setInfo.
	void scriptedSchedulers() {
		using S = ConferenceScheduler::State;
		sim::setSchedulerAnswer(sim::SchedulerAnswer::ReadyAtOnce);
		auto atOnce = std::make_shared<SchedulerRecorder>();
		auto scheduler = mCore->createConferenceScheduler();
		scheduler->addListener(atOnce);
		scheduler->setInfo(Factory::get()->createConferenceInfo());
		QCOMPARE(atOnce->states, (std::vector<S>{S::AllocationPending, S::Ready}));
		QVERIFY(mCore->findConferenceInformationFromUri(scheduler->getInfo()->getUri()));
		sim::setSchedulerAnswer(sim::SchedulerAnswer::Error);
		auto failing = std::make_shared<SchedulerRecorder>();
		auto refused = mCore->createConferenceScheduler();
		refused->addListener(failing);
		refused->setInfo(Factory::get()->createConferenceInfo());
		QCOMPARE(failing->states, std::vector<S>{S::Error});
		mCore->iterate();
		QCOMPARE(failing->states, std::vector<S>{S::Error});
	}

	// A meeting scheduled on the core's server; its address, or empty.
	static std::string scheduleOn(const std::shared_ptr<Core> &core, const std::string &subject) {
		auto info = Factory::get()->createConferenceInfo();
		info->setSubject(subject);
		auto scheduler = core->createConferenceScheduler();
		scheduler->setInfo(info);
		core->iterate();
		return scheduler->getState() == ConferenceScheduler::State::Ready
		           ? scheduler->getInfo()->getUri()->asStringUriOnly()
		           : std::string();
	}

	// A meeting's address is its own for the life of the data folder: a core started again gives none of the
	// stored ones, nor that of a meeting deleted before.
	void meetingAddressesAreNeverGivenTwice() {
		QTemporaryDir dir;
		std::set<std::string> given;
		std::string deleted;
		for (int run = 0; run < 3; ++run) {
			sim::resetService(); // as in a new process: the server knows only what the database keeps
			auto core = startMeetingCore(dir.path());
			auto account = core->getDefaultAccount();
			const size_t stored[] = {0, 5, 9};
			QCOMPARE(account->getConferenceInformationList().size(), stored[run]);
			for (int i = 0; i < (run < 2 ? 5 : 1); ++i) {
				const std::string uri = scheduleOn(core, "Run " + std::to_string(run));
				QVERIFY(!uri.empty());
				QVERIFY2(given.insert(uri).second, uri.c_str());
			}
			if (run == 1) {
				QCOMPARE(account->getConferenceInformationList().size(), size_t(10));
				deleted = account->getConferenceInformationList().back()->getUri()->asStringUriOnly();
				core->deleteConferenceInformation(core->findConferenceInformationFromUri(Address::parse(deleted)));
			}
			core->stop();
		}
		QCOMPARE(given.size(), size_t(11));
		QVERIFY(!deleted.empty());
		Factory::get()->setDataDir(mDir.path().toStdString());
	}

	// Another meeting (of another invitation identifier) at the address of a stored one is refused and said in
	// the log; the stored one stays, over a restart too.
	void anotherMeetingNeverTakesAStoredOnesPlace() {
		QTemporaryDir dir;
		auto warnings = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(warnings);
		{
			sim::resetService();
			auto core = startMeetingCore(dir.path());
			const std::string uri = scheduleOn(core, "Ours");
			QVERIFY(!uri.empty());
			auto theirs = meetingFor(uri, "Theirs", 3, {"sip:me@x.org"});
			theirs->setIcsUid("another-meeting@elsewhere.org");
			auto reports = std::make_shared<MeetingReports>();
			core->addListener(reports);
			sim::receiveInvitation(core->getDefaultAccount(), "sip:ann@x.org", theirs);
			core->iterate();
			QCOMPARE(subjects(core->getDefaultAccount()), std::vector<std::string>{"Ours"});
			QVERIFY(reports->received.empty());
			QCOMPARE(warnings->count("meeting " + uri + " not kept: its address belongs to another meeting"),
			         size_t(1));
			core->stop();
		}
		LoggingService::get()->removeListener(warnings);
		sim::resetService();
		auto core = startMeetingCore(dir.path());
		QCOMPARE(subjects(core->getDefaultAccount()), std::vector<std::string>{"Ours"});
		core->stop();
		Factory::get()->setDataDir(mDir.path().toStdString());
	}

	// An invitation beyond any meeting's reaches its conversation as a message but no meeting list, is logged,
	// and is refused at once: the times are printed, the bound kept loose.
	void anOversizedInvitationIsRefusedAtOnce_data() {
		QTest::addColumn<int>("attendees");
		QTest::addColumn<int>("summaryBytes");
		QTest::newRow("a 20 MB summary") << 0 << 20 * 1024 * 1024;
		QTest::newRow("200,000 attendees") << 200000 << 0;
	}
	void anOversizedInvitationIsRefusedAtOnce() {
		QFETCH(int, attendees);
		QFETCH(int, summaryBytes);
		std::string text =
		    "BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nUID:huge\r\nX-CONFURI:sip:huge@conf.x.org\r\n"
		    "ORGANIZER:sip:ann@x.org\r\nATTENDEE:sip:me@x.org\r\nSUMMARY:" +
		    std::string(size_t(summaryBytes), 'x') + "\r\n";
		for (int i = 0; i < attendees; ++i)
			text += "ATTENDEE:sip:a" + std::to_string(i) + "@x.org\r\n";
		text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
		auto content = std::make_shared<Content>();
		content->setType("text");
		content->setSubtype("calendar");
		content->setUtf8Text(text);
		auto account = mCore->getDefaultAccount();
		const auto before = subjects(account);
		// A conversation the database keeps: the message is written there too.
		auto params = mCore->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		auto room = mCore->createChatRoom(params, {Address::parse("sip:ann@x.org")});
		QVERIFY(room);
		auto warnings = std::make_shared<WarningRecorder>();
		LoggingService::get()->addListener(warnings);
		auto reports = std::make_shared<MeetingReports>();
		mCore->addListener(reports);
		QElapsedTimer busy;
		busy.start();
		auto message = sim::createReceivedMessage(room, {content}); // in the history and the database
		const qint64 stored = busy.restart();
		sim::deliverChatMessages(room, {message}); // the invitation taken in, or not
		mCore->iterate();
		const qint64 refused = busy.elapsed();
		mCore->removeListener(reports);
		LoggingService::get()->removeListener(warnings);
		qInfo("a message of %zu bytes stored in %lld ms, its invitation refused in %lld ms", text.size(),
		      qint64(stored), qint64(refused));
		QVERIFY2(refused < 1000, qPrintable(QString::number(refused)));
		QCOMPARE(room->getHistory().back(), message);
		QCOMPARE(subjects(account), before);
		QVERIFY(reports->received.empty());
		QCOMPARE(warnings->count("meeting invitation refused: its text is"), size_t(1));
	}

	// The meetings are kept in the core's database: a core started again on it has them, with every field, and
	// the conference server hosts them again.
	void meetingsSurviveARestart() {
		QTemporaryDir dir;
		auto startCore = [&]() { return startMeetingCore(dir.path()); };
		std::string before, cancelledUri;
		{
			auto core = startCore();
			auto info = Factory::get()->createConferenceInfo();
			info->setSubject("Kept");
			info->setDescription("over; a restart");
			info->setDateTime(time_t(1767261600));
			info->setDuration(45);
			info->setCapability(StreamType::Text, true);
			info->setParticipantInfos({invited("sip:ann@x.org", Participant::Role::Speaker),
			                           invited("sip:bob@x.org", Participant::Role::Listener)});
			auto scheduler = core->createConferenceScheduler();
			scheduler->setInfo(info);
			core->iterate();
			QCOMPARE(scheduler->getState(), ConferenceScheduler::State::Ready);
			before = describe(*scheduler->getInfo());
			auto other = core->createConferenceScheduler();
			other->setInfo(Factory::get()->createConferenceInfo());
			core->iterate();
			other->cancelConference(other->getInfo());
			core->iterate();
			cancelledUri = other->getInfo()->getUri()->asStringUriOnly();
			core->stop();
		}
		sim::resetService();
		auto core = startCore();
		const auto meetings = core->getDefaultAccount()->getConferenceInformationList();
		// Both organized by the account, in the order they were made.
		QCOMPARE(meetings.size(), size_t(2));
		QCOMPARE(describe(*meetings.front()), before);
		QCOMPARE(meetings.back()->getUri()->asStringUriOnly(), cancelledUri);
		QVERIFY(meetings.front()->getCapability(StreamType::Text));
		QVERIFY(!meetings.front()->getCapability(StreamType::Video));
		QCOMPARE(core->findConferenceInformationFromUri(Address::parse(cancelledUri))->getState(),
		         ConferenceInfo::State::Cancelled);
		auto call = core->inviteAddressWithParams(meetings.front()->getUri(), core->createCallParams(nullptr));
		QVERIFY(call && call->getConference());
		core->iterate();
		QCOMPARE(call->getConference()->getState(), Conference::State::Created);
		QCOMPARE(call->getConference()->getParticipantList().size(), size_t(2));
		// A cancelled meeting is not hosted any more.
		auto refused = core->inviteAddressWithParams(Address::parse(cancelledUri), core->createCallParams(nullptr));
		QVERIFY(!refused || !refused->getConference());
		core->terminateAllCalls();
		core->iterate();
		core->stop();
		Factory::get()->setDataDir(mDir.path().toStdString());
	}

	// Invitations received: kept for the account they reached, one copy per meeting address, reported to the core's
	// and the account's listeners, and kept over a restart with the account they belong to.
	void receivedInvitations() {
		QTemporaryDir dir;
		const std::string rc = (dir.path() + "/rc").toStdString();
		Factory::get()->setDataDir(dir.path().toStdString());
		auto core = Factory::get()->createCore(rc, std::string(), nullptr);
		core->start();
		auto me = kvtest::addSdkAccount(core, "sip:me@x.org", true);
		auto two = kvtest::addSdkAccount(core, "sip:two@x.org");
		auto reports = std::make_shared<MeetingReports>();
		core->addListener(reports);
		me->addListener(reports);
		two->addListener(reports);
		core->iterate();

		sim::receiveInvitation(me, "sip:ann@x.org", meetingFor("sip:m1@conf.x.org", "Weekly", 0, {"sip:me@x.org"}));
		// Forwarded to the second account: it names another.
		sim::receiveInvitation(two, "sip:ann@x.org",
		                       meetingFor("sip:m2@conf.x.org", "Forwarded", 0, {"sip:bob@x.org"}));
		core->iterate();
		QCOMPARE(reports->received, (std::vector<std::string>{"Weekly", "Forwarded"}));
		QCOMPARE(subjects(me), std::vector<std::string>{"Weekly"});
		QCOMPARE(subjects(two), std::vector<std::string>{"Forwarded"});
		QCOMPARE(reports->lists["sip:me@x.org"], std::vector<size_t>{1});
		QCOMPARE(reports->lists["sip:two@x.org"], std::vector<size_t>{1});
		// In the one-to-one conversation of the account it reached.
		auto room =
		    core->searchChatRoom(nullptr, me->getParams()->getIdentityAddress(), Address::parse("sip:ann@x.org"), {});
		QVERIFY(room && room->getHistorySize() == 1);
		QVERIFY(room->getLastMessageInHistory()->hasConferenceInvitationContent());

		// A newer revision updates the meeting in place; an older one, come late, changes nothing of it.
		sim::receiveInvitation(me, "sip:ann@x.org",
		                       meetingFor("sip:m1@conf.x.org", "Weekly, moved", 1, {"sip:me@x.org"}));
		sim::receiveInvitation(me, "sip:ann@x.org",
		                       meetingFor("sip:m1@conf.x.org", "Weekly, old", 0, {"sip:me@x.org"}));
		core->iterate();
		QCOMPARE(subjects(me), std::vector<std::string>{"Weekly, moved"});
		QCOMPARE(me->getConferenceInformationList().front()->getState(), ConferenceInfo::State::Updated);
		QCOMPARE(reports->received.back(), std::string("Weekly, moved"));
		// The same meeting reaching the other account too: still one copy, listed for both.
		sim::receiveInvitation(two, "sip:ann@x.org",
		                       meetingFor("sip:m1@conf.x.org", "Weekly, moved", 1, {"sip:me@x.org"}));
		core->iterate();
		QCOMPARE(subjects(two), (std::vector<std::string>{"Weekly, moved", "Forwarded"}));
		QCOMPARE(subjects(me), std::vector<std::string>{"Weekly, moved"});
		core->stop();
		core.reset();

		auto again = Factory::get()->createCore(rc, std::string(), nullptr);
		again->start();
		std::shared_ptr<Account> meAgain, twoAgain;
		for (const auto &account : again->getAccountList())
			(account->getParams()->getIdentityAddress()->getUsername() == "me" ? meAgain : twoAgain) = account;
		QVERIFY(meAgain && twoAgain);
		QCOMPARE(subjects(meAgain), std::vector<std::string>{"Weekly, moved"});
		QCOMPARE(subjects(twoAgain), (std::vector<std::string>{"Weekly, moved", "Forwarded"}));
		// A deletion reaches the accounts that listed it.
		auto listener = std::make_shared<MeetingReports>();
		meAgain->addListener(listener);
		twoAgain->addListener(listener);
		again->deleteConferenceInformation(meAgain->getConferenceInformationList().front());
		again->iterate();
		QCOMPARE(listener->lists["sip:me@x.org"], std::vector<size_t>{0});
		QCOMPARE(listener->lists["sip:two@x.org"], std::vector<size_t>{1});
		again->stop();
		Factory::get()->setDataDir(mDir.path().toStdString());
	}

	void joiningAMeeting() {
		auto scheduler = schedule({"sip:ann@x.org", "sip:bob@x.org"}, std::make_shared<SchedulerRecorder>());
		auto uri = scheduler->getInfo()->getUri();
		auto call = mCore->inviteAddressWithParams(uri, mCore->createCallParams(nullptr));
		auto conference = call->getConference();
		QVERIFY(conference);
		QCOMPARE(conference->getState(), Conference::State::CreationPending);
		auto recorder = std::make_shared<ConferenceRecorder>();
		conference->addListener(recorder);
		QCOMPARE(sim::conferenceListenerCount(conference), size_t(1));
		mCore->iterate();
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		QCOMPARE(conference->getState(), Conference::State::Created);
		QCOMPARE(conference->getCall(), call);
		QCOMPARE(conference->getSubject(), std::string("Plan"));
		QVERIFY(conference->getConferenceAddress()->weakEqual(uri));
		QVERIFY(conference->getMe()->isAdmin()); // its organizer
		QCOMPARE(conference->getParticipantDeviceList().size(), size_t(3));
		QCOMPARE(conference->getParticipantDeviceList().front()->getName(), std::string("me"));
		QCOMPARE(recorder->events, (std::vector<std::string>{"added ann", "added bob"}));
		recorder->events.clear();
		// Parties invited during the call answer as scripted.
		sim::setCallAnswer("sip:cy@x.org", sim::CallAnswer::Answer);
		sim::setCallAnswer("sip:dee@x.org", sim::CallAnswer::Decline);
		QCOMPARE(conference->addParticipant(Address::parse("sip:cy@x.org")), 0);
		QCOMPARE(conference->addParticipant(Address::parse("sip:dee@x.org")), 0);
		mCore->iterate();
		QCOMPARE(recorder->events, (std::vector<std::string>{"added cy", "added dee", "state cy 1", "state dee 3", "removed dee"}));
		recorder->events.clear();
		// This side shares its screen through the call's parameters.
		auto params = mCore->createCallParams(call);
		params->enableVideo(true);
		params->enableScreenSharing(true);
		QVERIFY(params->isValid());
		call->update(params);
		mCore->iterate();
		QCOMPARE(recorder->events, std::vector<std::string>{"sharing me 1"});
		QCOMPARE(conference->getScreenSharingParticipant(), conference->getMe());
		params->setVideoDirection(MediaDirection::RecvOnly);
		QVERIFY(!params->isValid());
		conference->removeListener(recorder);
		QCOMPARE(sim::conferenceListenerCount(conference), size_t(0));
	}

	// The organizer's changes of administrators are carried out; once the server withdrew its rights, they are
	// refused. The server keeps every request in order, refused ones too.
	void administrators() {
		auto scheduler = schedule({"sip:ann@x.org", "sip:bob@x.org"}, std::make_shared<SchedulerRecorder>());
		auto call = mCore->inviteAddressWithParams(scheduler->getInfo()->getUri(), mCore->createCallParams(nullptr));
		auto conference = call->getConference();
		mCore->iterate();
		auto recorder = std::make_shared<ConferenceRecorder>();
		conference->addListener(recorder);
		auto ann = conference->getParticipantList().front();
		conference->setParticipantAdminStatus(ann, true);
		conference->setParticipantAdminStatus(ann, true); // no change, no report
		mCore->iterate();
		QVERIFY(ann->isAdmin());
		QCOMPARE(recorder->events, std::vector<std::string>{"admin ann 1"});
		recorder->events.clear();
		// The server's own changes, the local participant's too.
		QVERIFY(!sim::setConferenceAdmin(conference, "sip:nobody@x.org", true));
		QVERIFY(sim::setConferenceAdmin(conference, "sip:bob@x.org", true));
		QVERIFY(sim::setConferenceAdmin(conference, "sip:me@x.org", false));
		mCore->iterate();
		QVERIFY(!conference->getMe()->isAdmin());
		QCOMPARE(recorder->events, (std::vector<std::string>{"admin bob 1", "admin me 0"}));
		recorder->events.clear();
		conference->setParticipantAdminStatus(ann, false);
		mCore->iterate();
		QVERIFY(ann->isAdmin());
		QVERIFY(recorder->events.empty());
		QCOMPARE(conference->removeParticipant(ann), 0);
		QCOMPARE(sim::conferenceRequests(conference),
		         (std::vector<std::string>{"admin sip:ann@x.org 1", "admin sip:ann@x.org 1", "admin sip:ann@x.org 0",
		                                   "remove sip:ann@x.org"}));
		conference->removeListener(recorder);
	}

	// A conference made on the account's factory: the server hosts it at an address of the factory's domain, this
	// side joins it with a call of its own, and the parties invited act as the demo parties do when called: they
	// ring, then join, decline or ring on; an address nobody has is gone at once.
	void aConferenceOfOurOwn() {
		sim::Clock::setManual(true);
		const std::string demo = "@sip.kestrova.example"; // the demo service's own domain
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(mCore->getDefaultAccount());
		params->setSubject("Own");
		auto conference = mCore->createConferenceWithParams(params);
		QVERIFY(conference);
		auto call = conference->getCall();
		QVERIFY(call);
		QCOMPARE(call->getDir(), Call::Dir::Outgoing);
		QCOMPARE(call->getConference(), conference);
		QCOMPARE(conference->getConferenceAddress()->getDomain(), std::string("conf.x.org"));
		QVERIFY(call->getRemoteAddress()->weakEqual(conference->getConferenceAddress()));
		auto recorder = std::make_shared<ConferenceRecorder>();
		conference->addListener(recorder);
		std::list<std::shared_ptr<Address>> invited;
		for (const std::string &user : std::vector<std::string>{"sip:echo" + demo, "sip:busy" + demo, "sip:noanswer" + demo,
		                                                         "sip:nobody@nowhere.example"})
			invited.push_back(Address::parse(user));
		QCOMPARE(conference->inviteParticipants(invited, nullptr), 0);
		mCore->iterate();
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		QCOMPARE(recorder->events, (std::vector<std::string>{"added echo", "added busy", "added noanswer",
		                                                     "added nobody", "state nobody 3", "removed nobody"}));
		recorder->events.clear();
		sim::Clock::advance(std::chrono::milliseconds(1000));
		mCore->iterate();
		QCOMPARE(recorder->events, (std::vector<std::string>{"state busy 3", "removed busy", "state echo 1"}));
		sim::Clock::advance(std::chrono::seconds(60));
		mCore->iterate();
		QCOMPARE(conference->getParticipantList().size(), size_t(2)); // echo, and noanswer still ringing
		conference->removeListener(recorder);
		sim::Clock::setManual(false);
	}

	// Two calls to the echo, merged: the conference is on the server, which takes both parties over. They join
	// it as participants and their calls with this side end at the next iteration; the conference's own call is
	// the one left, streaming.
	void mergedCallsJoinTheServer() {
		sim::Clock::setManual(true);
		std::vector<std::shared_ptr<Call>> calls;
		std::vector<std::shared_ptr<CallStates>> recorders;
		for (int i = 0; i < 2; ++i) {
			calls.push_back(mCore->inviteAddressWithParams(Address::parse("sip:echo@sip.kestrova.example"),
			                                               mCore->createCallParams(nullptr)));
			recorders.push_back(std::make_shared<CallStates>());
			calls.back()->addListener(recorders.back());
		}
		mCore->iterate();
		sim::Clock::advance(std::chrono::seconds(1));
		mCore->iterate();
		for (const auto &call : calls)
			QCOMPARE(call->getState(), Call::State::StreamsRunning);
		auto params = mCore->createConferenceParams(nullptr);
		params->setAccount(mCore->getDefaultAccount());
		auto conference = mCore->createConferenceWithParams(params);
		QVERIFY(conference);
		for (auto &recorder : recorders)
			recorder->states.clear();
		QCOMPARE(conference->addParticipants({calls[0], calls[1]}), 0);
		QCOMPARE(conference->getParticipantList().size(), size_t(2));
		mCore->iterate();
		for (size_t i = 0; i < calls.size(); ++i) {
			QVERIFY(!calls[i]->getConference());
			QVERIFY2(!recorders[i]->states.empty() && recorders[i]->states.back() == Call::State::Released,
			         qPrintable(QString::number(recorders[i]->states.size())));
		}
		QVERIFY(conference->getCall());
		sim::Clock::advance(std::chrono::seconds(1));
		mCore->iterate();
		QCOMPARE(conference->getCall()->getState(), Call::State::StreamsRunning);
		QVERIFY(mCore->getCalls() == std::list<std::shared_ptr<Call>>{conference->getCall()});
		QCOMPARE(conference->getParticipantList().size(), size_t(2));
		// Its own call is no party to take over.
		QCOMPARE(conference->addParticipants({conference->getCall()}), 0);
		mCore->iterate();
		QCOMPARE(conference->getCall()->getState(), Call::State::StreamsRunning);
		for (size_t i = 0; i < calls.size(); ++i)
			calls[i]->removeListener(recorders[i]);
		sim::Clock::setManual(false);
	}

	// Each run of the program, a process of its own over the same data folder, merges calls on the server. The
	// history calls a conference back at the address it kept, so no later run gives that address to another one.
	void aMergedConferenceAddressIsNeverGivenAgain() {
		QTemporaryDir dir;
		for (int run = 0; run < 2; ++run) {
			const auto child = kvtest::runChild("ChildMergedConferenceRun", {"KV_CONFERENCE_DATA=" + dir.path()});
			QVERIFY2(!child.crashed && child.exitCode == 0, qPrintable(child.out + child.err));
		}
		auto core = startMeetingCore(dir.path());
		std::set<std::string> addresses;
		for (const auto &log : core->getCallLogs()) {
			auto info = log->getConferenceInfo();
			if (!info) continue; // a merged party's own call
			QVERIFY(log->wasConference() && info->getUri());
			QVERIFY(log->getRemoteAddress()->weakEqual(info->getUri()));
			addresses.insert(info->getUri()->asStringUriOnly());
		}
		QCOMPARE(addresses.size(), size_t(2));
		core->stop();
		Factory::get()->setDataDir(mDir.path().toStdString());
	}

	// A conference of the demo service lives: its parties speak in turn, one switches its camera, one mutes, one
	// shares its screen for a while, then leaves and comes back.
	void aDemoConferenceLives() {
		const auto conference = startDemoConference();
		QVERIFY(conference);
		auto recorder = std::make_shared<ConferenceRecorder>();
		conference->addListener(recorder);
		struct Speakers : ConferenceListener {
			std::vector<std::string> speakers;
			std::vector<std::string> events;
			void onActiveSpeakerParticipantDevice(const ConferenceP &, const DeviceP &d) override {
				speakers.push_back(d ? d->getName() : std::string());
			}
			void onParticipantDeviceIsMuted(const ConferenceP &, const DeviceP &d, bool muted) override {
				events.push_back("muted " + d->getName() + " " + std::to_string(muted));
			}
		};
		auto speakers = std::make_shared<Speakers>();
		conference->addListener(speakers);
		QVERIFY(inviteDemoParties(conference));
		bool videoSwitched = false;
		for (int second = 0; second < 10; ++second) {
			sim::Clock::advance(std::chrono::seconds(1));
			mCore->iterate();
			for (const auto &device : conference->getParticipantDeviceList())
				videoSwitched = videoSwitched || device->getStreamCapability(StreamType::Video) == MediaDirection::SendRecv;
		}
		QVERIFY2(speakers->speakers.size() >= 3, qPrintable(QString::number(speakers->speakers.size())));
		QVERIFY(videoSwitched);
		QVERIFY(!speakers->events.empty());
		const auto count = [&](const std::string &prefix) {
			return std::count_if(recorder->events.begin(), recorder->events.end(),
			                     [&](const std::string &e) { return e.rfind(prefix, 0) == 0; });
		};
		QCOMPARE(count("sharing recorder 1"), 1);
		QCOMPARE(count("sharing recorder 0"), 0);
		for (int second = 0; second < 12; ++second) {
			sim::Clock::advance(std::chrono::seconds(1));
			mCore->iterate();
		}
		QCOMPARE(count("sharing recorder 0"), 1);
		QCOMPARE(count("removed recorder"), 1);
		QCOMPARE(count("added recorder"), 2); // invited, then back
		conference->removeListener(recorder);
		conference->removeListener(speakers);
		endDemoConferences();
	}

	// Held, a demo conference takes no step: the screen shared stays shared, nothing else changes; released, its
	// parties go on where they were.
	void aHeldDemoConferenceStandsStill() {
		const auto conference = startDemoConference();
		QVERIFY(conference);
		auto recorder = std::make_shared<ConferenceRecorder>();
		conference->addListener(recorder);
		QVERIFY(inviteDemoParties(conference));
		const auto seconds = [&](int count) {
			for (int second = 0; second < count; ++second) {
				sim::Clock::advance(std::chrono::seconds(1));
				mCore->iterate();
			}
		};
		const auto sharing = [&](bool on) {
			return std::count(recorder->events.begin(), recorder->events.end(),
			                  std::string("sharing recorder ") + (on ? "1" : "0"));
		};
		seconds(10);
		QCOMPARE(sharing(true), 1);
		sim::holdDemoConferences(true);
		// Released even when a check below fails: a held service would stall the cases after it.
		auto release = qScopeGuard([] { sim::holdDemoConferences(false); });
		const auto held = recorder->events;
		seconds(30);
		sim::holdDemoConferences(false);
		QCOMPARE(recorder->events, held);
		seconds(8);
		QCOMPARE(sharing(false), 1);
		conference->removeListener(recorder);
		endDemoConferences();
	}
};

KV_TEST(ChildMergedConferenceRun)
KV_TEST(ConferencesTest)
#include "tst_Conferences.moc"
