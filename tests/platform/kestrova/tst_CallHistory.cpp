// The call history of the SDK layer: kept in the database across a restart, by account and by address, and
// deleted there for good.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"

using namespace kestrova;

namespace {

struct LogListener : CoreListener {
	std::vector<std::shared_ptr<CallLog>> updated;
	void onCallLogUpdated(const CoreP &, const std::shared_ptr<CallLog> &log) override {
		updated.push_back(log);
	}
};

sim::CallLogSpec spec(const std::string &remote,
                     Call::Dir dir,
                     Call::Status status,
                     time_t start,
                     int duration,
                     const std::string &local = "",
                     const std::string &callId = "") {
	sim::CallLogSpec made;
	made.remote = remote;
	made.dir = dir;
	made.status = status;
	made.startDate = start;
	made.duration = duration;
	made.local = local;
	made.callId = callId;
	return made;
}

QStringList describe(const std::list<std::shared_ptr<CallLog>> &logs) {
	QStringList out;
	for (const auto &log : logs)
		out << QString::fromStdString(log->getRemoteAddress()->asStringUriOnly());
	return out;
}

} // namespace

class CallHistoryStorageTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	std::shared_ptr<Core> start() {
		auto core = kvtest::startChatCore(mDir.path() + "/data", mDir.path() + "/rc");
		core->iterate();
		return core;
	}

private slots:
	void logsComeBackAfterARestart() {
		std::string endedId;
		{
			auto core = start();
			auto listener = std::make_shared<LogListener>();
			core->addListener(listener);
			auto call = sim::startOutgoingCall(core, "sip:bob@x.org");
			sim::answerCall(core, call);
			sim::endCall(core, call, Call::Status::Success);
			endedId = call->getCallLog()->getCallId();
			sim::addCallLog(core, spec("sip:carol@x.org", Call::Dir::Incoming, Call::Status::Missed, 1000, 0));
			sim::addCallLog(core, spec("sip:bob@x.org", Call::Dir::Incoming, Call::Status::Success, 2000, 3725));
			auto meeting = spec("sip:room@conf.x.org", Call::Dir::Outgoing, Call::Status::Success, 3000, 60);
			meeting.conferenceUri = "sip:room@conf.x.org";
			meeting.conferenceSubject = "Weekly";
			sim::addCallLog(core, meeting);
			sim::addCallLog(core,
			                spec("sip:dan@x.org", Call::Dir::Outgoing, Call::Status::Declined, 4000, 0, "sip:other@x.org"));
			core->iterate();
			QCOMPARE(listener->updated.size(), size_t(5));
			core->stop();
		}
		auto core = start();
		auto account = core->getDefaultAccount();
		auto logs = account->getCallLogs();
		// Oldest first, the other account's left out.
		QCOMPARE(describe(logs), QStringList({"sip:bob@x.org", "sip:carol@x.org", "sip:bob@x.org", "sip:room@conf.x.org"}));
		QCOMPARE(core->getCallLogs().size(), size_t(5));
		auto it = logs.begin();
		QCOMPARE((*it)->getCallId(), endedId);
		QCOMPARE(int((*it)->getDir()), int(Call::Dir::Outgoing));
		auto carol = *++it;
		QCOMPARE(int(carol->getStatus()), int(Call::Status::Missed));
		QCOMPARE(int(carol->getDir()), int(Call::Dir::Incoming));
		QCOMPARE(carol->getStartDate(), time_t(1000));
		QCOMPARE((*++it)->getDuration(), 3725);
		auto room = *++it;
		QVERIFY(room->wasConference());
		QVERIFY(room->getConferenceInfo());
		QCOMPARE(room->getConferenceInfo()->getSubject(), std::string("Weekly"));
		QCOMPARE(room->getConferenceInfo()->getUri()->asStringUriOnly(), std::string("sip:room@conf.x.org"));
		QVERIFY(!carol->wasConference());
		// Between two addresses only.
		auto me = account->getParams()->getIdentityAddress();
		QCOMPARE(core->getCallHistory(Address::parse("sip:bob@x.org"), me).size(), size_t(2));
		QCOMPARE(core->getCallHistory(Address::parse("sip:dan@x.org"), me).size(), size_t(0));
		QCOMPARE(core->getCallHistory(Address::parse("sip:dan@x.org"), Address::parse("sip:other@x.org")).size(),
		         size_t(1));
	}

	void deletionsAreForGood() {
		{
			auto core = start();
			auto me = core->getDefaultAccount()->getParams()->getIdentityAddress();
			for (const auto &log : core->getCallHistory(Address::parse("sip:bob@x.org"), me))
				core->removeCallLog(log);
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:carol@x.org", "sip:room@conf.x.org"}));
			core->stop();
		}
		{
			auto core = start();
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:carol@x.org", "sip:room@conf.x.org"}));
			core->getDefaultAccount()->clearCallLogs();
			QVERIFY(core->getDefaultAccount()->getCallLogs().empty());
			// Another account's logs stay.
			QCOMPARE(describe(core->getCallLogs()), QStringList({"sip:dan@x.org"}));
			core->stop();
		}
		auto core = start();
		QVERIFY(core->getDefaultAccount()->getCallLogs().empty());
		QCOMPARE(core->getCallLogs().size(), size_t(1));
	}

	// A call is listed where it began: one that outlasted a later one stays before it, live as after a restart.
	void callsAreListedByTheirStart() {
		{
			auto core = start();
			core->getDefaultAccount()->clearCallLogs();
			auto longer = sim::startOutgoingCall(core, "sip:long@x.org");
			sim::answerCall(core, longer);
			auto shorter = sim::startOutgoingCall(core, "sip:short@x.org");
			sim::endCall(core, shorter, Call::Status::Success);
			sim::endCall(core, longer, Call::Status::Success);
			QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
			         QStringList({"sip:long@x.org", "sip:short@x.org"}));
			core->stop();
		}
		auto core = start();
		QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()),
		         QStringList({"sip:long@x.org", "sip:short@x.org"}));
		core->getDefaultAccount()->clearCallLogs();
	}

	void anUpdatedLogKeepsItsPlace() {
		auto core = start();
		auto first = sim::addCallLog(core, spec("sip:eve@x.org", Call::Dir::Incoming, Call::Status::Success, 10, 1, "", "id-1"));
		sim::addCallLog(core, spec("sip:fay@x.org", Call::Dir::Incoming, Call::Status::Success, 20, 1, "", "id-2"));
		auto again = sim::addCallLog(core, spec("sip:eve@x.org", Call::Dir::Incoming, Call::Status::Success, 10, 99, "", "id-1"));
		QCOMPARE(again, first);
		QCOMPARE(describe(core->getDefaultAccount()->getCallLogs()), QStringList({"sip:eve@x.org", "sip:fay@x.org"}));
		core->stop();
		core = start();
		auto logs = core->getDefaultAccount()->getCallLogs();
		QCOMPARE(describe(logs), QStringList({"sip:eve@x.org", "sip:fay@x.org"}));
		QCOMPARE(logs.front()->getDuration(), 99);
		core->getDefaultAccount()->clearCallLogs();
	}
};

KV_TEST_WITHOUT_APP(CallHistoryStorageTest)
#include "tst_CallHistory.moc"
