// The call model on the real SDK thread, against the simulated service: levels, accepting and declining, end
// reasons, conference layouts, key-pad tones, and a call to the demo service's echo party.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <mutex>
#include <QRegularExpression>
#include <QTest>
#include <kestrova/error_info.hh>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/call/CallModel.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/SettingsModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"

using namespace kvtest;
namespace sim = kestrova::sim;
using State = kestrova::Call::State;

namespace {

// What a model emitted, recorded on the SDK thread where it emits.
struct Probe {
	// Mutable, so that the const read() can lock it too. The models' signals write on the SDK
	// thread while a case polls from its own.
	mutable std::mutex mutex;
	QList<float> levels;
	// Entry i is the time of entry i of levels.
	QList<qint64> levelTimes; // ms of a steady clock
	QList<QString> errors;
	QList<int> layouts; // KestrovaEnums::ConferenceLayout
	QList<State> states;
	QList<int> durations;
	QList<bool> localVideo, camera, endedByUser;
	QList<bool> transferRefusals; // one entry per transferRefused

	// Returns a copy taken under the lock, so a case can walk it while the model goes on
	// reporting. Two reads are two snapshots: the second may hold more than the first.
	template <class T>
	QList<T> read(const QList<T> Probe::*list) const {
		std::lock_guard locker(mutex);
		return this->*list;
	}
};

// Milliseconds since the first call of this function, from one clock shared by all threads. A time
// taken inside onSdk can therefore be compared with one taken in a signal handler.
qint64 steadyMs() {
	static QElapsedTimer clock = [] {
		QElapsedTimer t;
		t.start();
		return t;
	}();
	return clock.elapsed();
}

// Copies share the same call, model and probe, which is why lambdas can capture a Watched by value
// and still see the later reports.
struct Watched {
	std::shared_ptr<kestrova::Call> call;
	std::shared_ptr<CallModel> model;
	std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

// On the SDK thread: a model for the call, registered on it as its creator would, and watched.
Watched watch(const std::shared_ptr<kestrova::Call> &call) {
	Watched w;
	w.call = call;
	w.model = Utils::makeQObject_ptr<CallModel>(call);
	w.model->setSelf(w.model);
	// The handlers hold the probe itself and not the Watched, so what they write to lives as long
	// as their connections, whatever becomes of w.
	auto probe = w.probe;
	auto *model = w.model.get();
	auto record = [probe](auto member, auto value) {
		std::lock_guard locker(probe->mutex);
		((*probe).*member) << value;
	};
	QObject::connect(model, &CallModel::microphoneVolumeChanged, model, [probe](float level) {
		// Level and time go in under a single lock. Two calls of record would let a reader in
		// between see a level that has no time yet.
		std::lock_guard locker(probe->mutex);
		probe->levels << level;
		probe->levelTimes << steadyMs();
	});
	QObject::connect(model, &CallModel::errorMessageChanged, model,
	                 [record](const QString &error) { record(&Probe::errors, error); });
	QObject::connect(model, &CallModel::conferenceVideoLayoutChanged, model,
	                 [record](KestrovaEnums::ConferenceLayout layout) { record(&Probe::layouts, int(layout)); });
	QObject::connect(model, &CallModel::stateChanged, model,
	                 [record](auto, State state, auto) { record(&Probe::states, state); });
	QObject::connect(model, &CallModel::durationChanged, model, [record](int seconds) { record(&Probe::durations, seconds); });
	QObject::connect(model, &CallModel::localVideoEnabledChanged, model,
	                 [record](bool enabled) { record(&Probe::localVideo, enabled); });
	QObject::connect(model, &CallModel::cameraEnabledChanged, model, [record](bool enabled) { record(&Probe::camera, enabled); });
	QObject::connect(model, &CallModel::endedByUserChanged, model,
	                 [record](bool byUser) { record(&Probe::endedByUser, byUser); });
	// The signal carries no value: the number of entries is what the cases check.
	QObject::connect(model, &CallModel::transferRefused, model, [record]() { record(&Probe::transferRefusals, true); });
	return w;
}

} // namespace

// Lets these two enums be columns of the data tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(kestrova::Reason)
Q_DECLARE_METATYPE(kestrova::MediaDirection)

class CallModelTest : public QObject {
	Q_OBJECT
	QList<Watched> mWatched;

	// The call is received and watched in one step on the SDK thread. What happens inside
	// receiveCall itself comes before the model exists and is not in the probe.
	Watched incoming(const std::string &from) {
		auto w = onSdk([from] { return watch(sim::receiveCall(sdk(), from)); });
		mWatched << w;
		return w;
	}
	// A call whose media flow, to a party scripted to answer.
	Watched established(const std::string &to) {
		// Scripted before the invitation goes out, so that the answer is known when the call
		// reaches the party.
		sim::setCallAnswer(to, sim::CallAnswer::Answer);
		auto w = onSdk([to] {
			auto params = sdk()->createCallParams(nullptr);
			return watch(sdk()->inviteAddressWithParams(kestrova::Address::parse(to), params));
		});
		mWatched << w;
		// Looks through the recorded states and not at the current one, so a state that has
		// already passed still counts. A timeout only warns: the call is returned all the same,
		// and the case's own checks have to notice.
		if (!QTest::qWaitFor([w] { return w.probe->read(&Probe::states).contains(State::StreamsRunning); }))
			qWarning() << "The call to" << to.c_str() << "never streamed";
		return w;
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
	}
	void cleanup() {
		// Runs after every data row. The calls end while their models still listen, then the
		// listeners go, and only then are the references dropped. The core itself stays and is
		// shared by the cases.
		onSdk([this] {
			sdk()->terminateAllCalls();
			for (const auto &w : mWatched)
				emit w.model->removeListener();
		});
		mWatched.clear();
		onSdk([] { sdk()->iterate(); });
	}

	void microphoneLevel_data() {
		QTest::addColumn<float>("recordDb");
		QTest::addColumn<float>("level");
		// The rows fit a straight line from -20 dB (0) to 4 dB (1), cut off at both ends: -8 gives
		// (-8 + 20) / 24 = 0.5, while -25 stays at 0 and 10 at 1.
		QTest::newRow("-25") << -25.f << 0.f;
		QTest::newRow("-20") << -20.f << 0.f;
		QTest::newRow("-8") << -8.f << 0.5f;
		QTest::newRow("4") << 4.f << 1.f;
		QTest::newRow("10") << 10.f << 1.f;
	}
	void microphoneLevel() {
		QFETCH(float, recordDb);
		QFETCH(float, level);
		auto w = incoming("sip:lev@example.org");
		onSdk([w] { sim::setCallVolumes(w.call, 0.f, -60.f); }); // level 5/6: none of the table's
		// Shows that reports are coming in before the value under test is set; it also makes
		// last() below valid.
		QTRY_VERIFY(!w.probe->read(&Probe::levels).isEmpty());
		// The time is taken on the SDK thread straight after the change, so a report made there
		// later cannot carry a smaller one.
		const qint64 set = onSdk([w, recordDb] {
			sim::setCallVolumes(w.call, recordDb, -60.f);
			return steadyMs();
		});
		QTRY_COMPARE(w.probe->read(&Probe::levels).last(), level);
		// The 50 ms timer reports it at its next round: at most one report (one already under way) comes first,
		// however slow the machine.
		const auto levels = w.probe->read(&Probe::levels);
		// Read after levels, so it is at least as long and times.at(i) exists for each level
		// looked at.
		const auto times = w.probe->read(&Probe::levelTimes);
		// Counts the other levels reported from the change until the expected one. With set = 85,
		// times 40, 90, 140 and levels 5/6, 5/6, 0.5, the first is skipped, the second counts as 1
		// and the third is the match, which passes. One more stale report would make 2 and fail.
		int before = 0;
		bool found = false;
		for (int i = 0; i < levels.size() && !found; ++i) {
			if (times.at(i) < set) continue;
			if (levels.at(i) == level) found = true;
			else ++before;
		}
		QVERIFY(found);
		QVERIFY2(before <= 1, qPrintable(QString::number(before)));
	}

	void declineEndsWithErrorInformation() {
		auto w = incoming("sip:dee@example.org");
		onSdk([w] { w.model->decline(); });
		QTRY_VERIFY(w.probe->read(&Probe::states).contains(State::Released));
		auto info = onSdk([w] { return w.call->getErrorInfo(); });
		QVERIFY(info);
		QCOMPARE(info->getProtocol(), std::string("SIP"));
		// Compared as a number, so a renumbered enum fails here too.
		QCOMPARE(int(info->getReason()), 3);
		QCOMPARE(info->getProtocolCode(), 603);
		QCOMPARE(info->getPhrase(), std::string("Decline"));
		// The user's own decline, said as such.
		QCOMPARE(w.probe->read(&Probe::errors), QList<QString>{"You declined the call"});
		// Comparing the whole list also checks that the end was told exactly once.
		QCOMPARE(w.probe->read(&Probe::endedByUser), QList<bool>{true});
	}

	void acceptWithVideo_data() {
		QTest::addColumn<bool>("withVideo");
		QTest::addColumn<bool>("screenSharing");
		QTest::addColumn<kestrova::MediaDirection>("direction");
		// Video stays enabled in the parameters for all three rows; only the direction tells them
		// apart. An audio answer just receives, unless a shared screen has to be sent.
		QTest::newRow("audio") << false << false << kestrova::MediaDirection::RecvOnly;
		QTest::newRow("audio, sharing the screen") << false << true << kestrova::MediaDirection::SendRecv;
		QTest::newRow("video") << true << false << kestrova::MediaDirection::SendRecv;
	}
	void acceptWithVideo() {
		QFETCH(bool, withVideo);
		QFETCH(bool, screenSharing);
		QFETCH(kestrova::MediaDirection, direction);
		// Kept to be compared with the answered call's account below, after another account has
		// become the default.
		auto me = onSdk([] { return useDefaultAccount("sip:me@example.org"); });
		auto w = incoming("sip:vic@example.org");
		onSdk([w, screenSharing, withVideo] {
			SettingsModel::instance()->setVideoEnabled(true);
			// The account the call reached is no longer the default one when the user answers.
			useDefaultAccount("sip:other@example.org");
			auto params = w.call->getParams()->clone();
			params->enableScreenSharing(screenSharing);
			sim::setCallParams(w.call, params);
			w.model->accept(withVideo);
		});
		QTRY_VERIFY(w.probe->read(&Probe::states).contains(State::StreamsRunning));
		auto params = onSdk([w] { return w.call->getParams(); });
		QVERIFY(params->videoEnabled());
		QCOMPARE(params->getVideoDirection(), direction);
		QCOMPARE(params->getAccount(), me);
		// Captures folder, date and time, the caller's user name and an empty second name.
		const QString file = QString::fromStdString(params->getRecordFile());
		QVERIFY2(file.startsWith(AppPaths::capturesFolder()), qPrintable(file));
		// The pattern below starts at the first digit of the date, so capturesFolder() has to end
		// with its separator.
		const QString name = file.mid(AppPaths::capturesFolder().size());
		QVERIFY2(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_vic_\\.mkv$").match(name).hasMatch(),
		         qPrintable(name));
		QCOMPARE(w.probe->read(&Probe::localVideo).first(), withVideo);
		// Answered with video, the camera is on (what goes out is the camera's); without, off.
		QCOMPARE(w.probe->read(&Probe::camera).first(), withVideo);
		QCOMPARE(params->cameraEnabled(), withVideo);
		// Later cases use the same core and expect the earlier default account.
		onSdk([me] { sdk()->setDefaultAccount(me); });
	}

	void recordFileStaysInTheCapturesFolder_data() {
		QTest::addColumn<QString>("from");
		// %2F stands for a slash and %5C for a backslash, so this user name reads "../x" once
		// decoded.
		QTest::newRow("parent folder") << "sip:..%2Fx@example.org";
		QTest::newRow("slash") << "sip:a%2Fb@example.org";
		QTest::newRow("backslashes") << "sip:..%5C..%5Cy@example.org";
	}
	void recordFileStaysInTheCapturesFolder() {
		QFETCH(QString, from);
		auto w = incoming(from.toStdString());
		const QString user = onSdk([w] { return Utils::fromSdkString(w.call->getRemoteAddress()->getUsername()); });
		// Checks the case itself: if the name came back without a separator, the checks below
		// would pass without proving anything.
		QVERIFY2(user.contains('/') || user.contains('\\'), qPrintable(user));
		onSdk([w] { w.model->accept(false); });
		// Read without waiting for a state, so the file has to be set by the time accept returns.
		const QString file = onSdk([w] { return QString::fromStdString(w.call->getParams()->getRecordFile()); });
		// Both paths are cleaned, so a trailing slash makes no difference. A name used as it
		// stands would give "folder/../x_.mkv", whose directory is the parent, and fail.
		QCOMPARE(QDir::cleanPath(QFileInfo(file).absolutePath()), QDir::cleanPath(AppPaths::capturesFolder()));
		QVERIFY2(QFileInfo(file).fileName().endsWith("_.mkv"), qPrintable(file));
	}

	void endReasons_data() {
		QTest::addColumn<kestrova::Reason>("reason");
		QTest::addColumn<QString>("text");
		using R = kestrova::Reason;
		QTest::newRow("NoResponse") << R::NoResponse << "No response";
		QTest::newRow("Forbidden") << R::Forbidden << "403 : Forbidden resource";
		// This is the other side's refusal; the user's own decline has a different text, checked
		// in declineEndsWithErrorInformation.
		QTest::newRow("Declined") << R::Declined << "User declined the call";
		QTest::newRow("NotFound") << R::NotFound << "User was not found";
		QTest::newRow("NotAnswered: a missed call") << R::NotAnswered << "Missed call";
		QTest::newRow("Transferred") << R::Transferred << "Call transferred";
		QTest::newRow("Busy") << R::Busy << "User is busy";
		QTest::newRow("IOError") << R::IOError << "Unavailable service or network error";
		QTest::newRow("DoNotDisturb") << R::DoNotDisturb << "User cannot be disturbed";
		QTest::newRow("NotAcceptable") << R::NotAcceptable << "User can't accept your call";
		QTest::newRow("TemporarilyUnavailable") << R::TemporarilyUnavailable << "Temporarily unavailable";
		QTest::newRow("ServerTimeout") << R::ServerTimeout << "Server timeout";
		// An empty text still means one report: the case expects a list with one empty string, and
		// no "Call terminated with error" line in the log.
		QTest::newRow("UnsupportedContent (7)") << R::UnsupportedContent << "";
		QTest::newRow("Unknown (22)") << R::Unknown << "";
		QTest::newRow("None: a hang-up") << R::None << "";
	}
	void endReasons() {
		QFETCH(kestrova::Reason, reason);
		QFETCH(QString, text);
		MessageCapture capture;
		auto w = incoming("sip:end@example.org");
		onSdk([w, reason] {
			// None is no failure to simulate, so this row hangs up from this side instead.
			if (reason == kestrova::Reason::None) w.call->terminate();
			else sim::failCall(sdk(), w.call, reason);
		});
		QTRY_VERIFY(w.probe->read(&Probe::states).contains(State::Released));
		QCOMPARE(w.probe->read(&Probe::errors), QList<QString>{text});
		QCOMPARE(capture.countContaining(QtInfoMsg, "Call terminated with error"), text.isEmpty() ? 0 : 1);
		// Only the hang-up here is this side's end.
		QCOMPARE(w.probe->read(&Probe::endedByUser), QList<bool>{reason == kestrova::Reason::None});
	}

	void conferenceLayout() {
		// Outside a conference: active speaker, whatever the parameters say.
		auto single = established("sip:solo@example.org");
		QCOMPARE(single.probe->read(&Probe::layouts), QList<int>{int(KestrovaEnums::ConferenceLayout::ActiveSpeaker)});
		// The parameters do say Grid, which shows that the model did not take its layout from
		// them.
		QCOMPARE(onSdk([single] { return single.call->getParams()->getConferenceVideoLayout(); }), kestrova::Conference::Layout::Grid);

		auto joined = established("sip:conf@example.org");
		onSdk([joined] {
			auto params = sdk()->createConferenceParams(nullptr);
			params->setAccount(sdk()->getDefaultAccount());
			auto conference = sdk()->createConferenceWithParams(params);
			sim::joinConference(joined.call, conference);
			// Video off: audio only, whatever layout the parameters hold.
			auto callParams = sdk()->createCallParams(joined.call);
			callParams->enableVideo(false);
			callParams->setConferenceVideoLayout(kestrova::Conference::Layout::Grid);
			joined.call->update(callParams);
		});
		// The first report dates from when the call began to stream outside the conference, the
		// second from this update.
		QTRY_COMPARE(joined.probe->read(&Probe::layouts).size(), 2);
		QCOMPARE(joined.probe->read(&Probe::layouts).last(), int(KestrovaEnums::ConferenceLayout::AudioOnly));
		// Streams running again with the same layout: nothing more.
		const int states = joined.probe->read(&Probe::states).size();
		onSdk([joined] { joined.call->update(sdk()->createCallParams(joined.call)); });
		// Waits for two more states, so that the update has run its course. Checked at once, the
		// layout count would be unchanged simply because nothing had happened yet.
		QTRY_VERIFY(joined.probe->read(&Probe::states).size() >= states + 2);
		QCOMPARE(joined.probe->read(&Probe::layouts).size(), 2);
		// Video on: the parameters' layout.
		onSdk([joined] { joined.model->changeConferenceVideoLayout(KestrovaEnums::ConferenceLayout::Grid); });
		QTRY_COMPARE(joined.probe->read(&Probe::layouts).size(), 3);
		QCOMPARE(joined.probe->read(&Probe::layouts).last(), int(KestrovaEnums::ConferenceLayout::Grid));
	}

	void dtmfSendsAndPlaysTheFirstKey() {
		auto w = established("sip:keys@example.org");
		// The core is shared, so tones of earlier cases may be in the list: only the increase
		// counts.
		const auto played = onSdk([] { return sim::playedTones(sdk()).size(); });
		MessageCapture capture;
		onSdk([w] {
			// Only "#" may be sent and played; "1" and "2" are dropped.
			w.model->sendDtmf("#12");
			w.model->sendDtmf(""); // nothing
		});
		QCOMPARE(onSdk([w] { return sim::sentDtmfs(w.call); }), std::string("#"));
		const auto tones = onSdk([] { return sim::playedTones(sdk()); });
		QCOMPARE(tones.size(), played + 1);
		QCOMPARE(tones.back(), std::make_pair('#', 200));
		// The key never reaches a log line.
		for (const auto &message : capture.messages())
			QVERIFY2(!message.second.contains(QLatin1Char('#')), qPrintable(message.second));
	}

	// A transfer that does not start is logged and told (transferRefused), never left to a state that will not come;
	// the call's own party, however written, is not even asked of the SDK.
	void transferRefusals_data() {
		QTest::addColumn<QString>("target");
		QTest::addColumn<bool>("refused");
		QTest::addColumn<QString>("sentTo"); // where the SDK was asked to send the party; empty: never asked
		QTest::newRow("another party") << "sip:carl@example.org" << false << "sip:carl@example.org";
		QTest::newRow("refused by the service") << "sip:wall@example.net" << true << "";
		QTest::newRow("its own party") << "sip:tx@example.org" << true << "";
		// The text differs from the call's address, but user and host are the same, so it has to
		// count as the same party.
		QTest::newRow("its own party, with a name and parameters")
		    << "\"Tex\" <sip:tx@example.org;transport=tcp>" << true << "";
	}
	void transferRefusals() {
		QFETCH(QString, target);
		QFETCH(bool, refused);
		QFETCH(QString, sentTo);
		MessageCapture capture;
		auto w = established("sip:tx@example.org");
		sim::setCallAnswer("sip:wall@example.net", sim::CallAnswer::Refuse);
		// Transfer and reading happen in one step and nothing is waited for afterwards, so a
		// refusal has to be told before transferTo returns.
		const auto sent = onSdk([w, target] {
			w.model->transferTo(kestrova::Address::parse(target.toStdString()));
			return QString::fromStdString(sim::transferTarget(w.call));
		});
		QCOMPARE(sent, sentTo);
		QCOMPARE(w.probe->read(&Probe::transferRefusals).size(), refused ? 1 : 0);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to transfer"), refused ? 1 : 0);
		if (refused) QCOMPARE(onSdk([w] { return w.call->getTransferState(); }), State::Idle);
	}
	void transferToAnotherRefusals() {
		MessageCapture capture;
		auto w = established("sip:tx@example.org");
		// A second call to the same party: w.call below is the very same call, this one another
		// call with the same address. Both have to be refused.
		auto same = established("sip:tx@example.org");
		onSdk([w, same] {
			w.model->transferToAnother(nullptr); // nothing, no log
			w.model->transferToAnother(w.call);
			w.model->transferToAnother(same.call);
		});
		QCOMPARE(w.probe->read(&Probe::transferRefusals).size(), 2);
		QCOMPARE(capture.countContaining(QtWarningMsg, "Unable to transfer: `sip:tx@example.org`."), 2);
		QCOMPARE(onSdk([same] { return same.call->getTransferState(); }), State::Idle);
	}

	void callToTheEchoParty() {
		QString error;
		auto w = onSdk([&error] {
			useDefaultAccount("sip:me@example.org");
			const bool placed = ToolModel::createCall("sip:" + QString(sim::DemoEcho) + "@sip.kestrova.example", {},
			                                          QString(), {}, kestrova::MediaEncryption::None, &error);
			// createCall only says whether it worked, so the new call is taken from the end of the
			// core's list, in the same step, before later states can be missed.
			return placed ? watch(sdk()->getCalls().back()) : Watched{};
		});
		QVERIFY2(w.call, qPrintable(error));
		// Added only once the call is known to exist: cleanup uses the model of each entry, and an
		// empty Watched has none.
		mWatched << w;
		QTRY_VERIFY_WITH_TIMEOUT(w.probe->read(&Probe::states).contains(State::StreamsRunning), 5000);
		// The duration ticks every second.
		QTRY_VERIFY_WITH_TIMEOUT(w.probe->read(&Probe::durations).size() >= 2, 5000);
		const auto durations = w.probe->read(&Probe::durations);
		QVERIFY(durations.first() >= 0);
		// A late tick may skip a second or repeat one: 0, 1, 1, 3 passes, while 0, 3 or 2, 1
		// fails.
		for (int i = 1; i < durations.size(); ++i)
			QVERIFY2(durations.at(i) >= durations.at(i - 1) && durations.at(i) - durations.at(i - 1) <= 2,
			         qPrintable(QString::number(durations.at(i))));
		QVERIFY(durations.last() >= 1);
		onSdk([w] { w.model->terminate(); });
		QTRY_VERIFY(w.probe->read(&Probe::states).contains(State::Released));
		// From the first End on, nothing but Released may follow, and each comes once.
		QCOMPARE(w.probe->read(&Probe::states).mid(w.probe->read(&Probe::states).indexOf(State::End)),
		         (QList<State>{State::End, State::Released}));
		QCOMPARE(w.probe->read(&Probe::errors), QList<QString>{QString()});
		auto log = onSdk([] { return sdk()->getCallLogs().front(); });
		QCOMPARE(log, w.call->getCallLog());
		QCOMPARE(log->getStatus(), kestrova::Call::Status::Success);
		QVERIFY(log->getDuration() >= 1);
		// The duration stops with the call.
		const int ticks = w.probe->read(&Probe::durations).size();
		// Longer than the one-second tick, so a timer still running would add at least one entry.
		QTest::qWait(1500);
		QCOMPARE(w.probe->read(&Probe::durations).size(), ticks);
	}
};

KV_TEST(CallModelTest)
#include "tst_CallModel.moc"
