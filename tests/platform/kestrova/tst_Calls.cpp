// The SDK layer's calls against the simulated service: states from iterate, the demo parties, recording files,
// transfers, key-pad tones, ZRTP strings and statistics.
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <atomic>
#include <set>

#include "DemoTimeScale.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "VoiceFile.hpp"

using namespace kestrova;
using State = Call::State;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kestrova::sim::CallAnswer)
Q_DECLARE_METATYPE(kestrova::Call::State)
Q_DECLARE_METATYPE(kestrova::Reason)
Q_DECLARE_METATYPE(kestrova::sim::DemoActivity)
Q_DECLARE_METATYPE(std::vector<kestrova::Call::State>)

namespace {

// Everything a call tells its listener.
struct CallRecorder : CallListener {
	std::vector<State> states, transferStates;
	std::vector<int> dtmfs;
	std::vector<std::pair<bool, std::string>> encryptions;
	std::vector<bool> verifications;
	std::vector<std::shared_ptr<const CallStats>> stats;
	void onStateChanged(const CallP &, State state, const std::string &) override {
		states.push_back(state);
	}
	void onTransferStateChanged(const CallP &, State state) override {
		transferStates.push_back(state);
	}
	void onDtmfReceived(const CallP &, int dtmf) override {
		dtmfs.push_back(dtmf);
	}
	void onEncryptionChanged(const CallP &, bool on, const std::string &token) override {
		encryptions.emplace_back(on, token);
	}
	void onAuthenticationTokenVerified(const CallP &, bool verified) override {
		verifications.push_back(verified);
	}
	void onStatsUpdated(const CallP &, const std::shared_ptr<const CallStats> &report) override {
		stats.push_back(report);
	}
};

struct CoreRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> created;
	std::vector<int> dtmfs;
	void onCallCreated(const CoreP &, const std::shared_ptr<Call> &call) override {
		created.push_back(call);
	}
	void onDtmfReceived(const CoreP &, const std::shared_ptr<Call> &, int dtmf) override {
		dtmfs.push_back(dtmf);
	}
};

const std::string Demo = "sip.kestrova.example";

} // namespace

class CallsTest : public QObject {
	Q_OBJECT
	// The demo parties' own times are what these cases check.
	kvtest::DemoTimeScale mOwnTimes{100};
	QTemporaryDir mDir;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<CoreRecorder> mCoreRecorder;

	// Advances the service's clock and lets the core deliver.
	void advance(std::chrono::milliseconds delta) {
		sim::Clock::advance(delta);
		mCore->iterate();
	}

	// A call placed to the address, with a recorder registered before the first iterate.
	std::pair<std::shared_ptr<Call>, std::shared_ptr<CallRecorder>>
	place(const std::string &to, MediaEncryption encryption = MediaEncryption::None, bool video = false) {
		auto params = mCore->createCallParams(nullptr);
		params->setMediaEncryption(encryption);
		params->enableVideo(video);
		params->setRecordFile((mDir.path() + "/call.mkv").toStdString());
		auto call = mCore->inviteAddressWithParams(Address::parse(to), params);
		auto recorder = std::make_shared<CallRecorder>();
		if (call) call->addListener(recorder);
		return {call, recorder};
	}

	// A call whose media flow, through a party that answers at once.
	std::pair<std::shared_ptr<Call>, std::shared_ptr<CallRecorder>>
	established(const std::string &to, MediaEncryption encryption = MediaEncryption::None, bool video = false) {
		sim::setCallAnswer(to, sim::CallAnswer::Answer);
		auto placed = place(to, encryption, video);
		mCore->iterate();
		return placed;
	}

private slots:
	void initTestCase() {
		sim::Clock::setManual(true);
		Factory::get()->setDataDir(mDir.path().toStdString());
		mCore = kvtest::startSdkCore(mDir.path() + "/rc");
		kvtest::addSdkAccount(mCore, "sip:me@x.org", true);
		mCoreRecorder = std::make_shared<CoreRecorder>();
		mCore->addListener(mCoreRecorder);
		mCore->iterate();
	}
	void cleanup() {
		advance(10s); // what the demo parties still had to do
		mCore->terminateAllCalls();
		mCore->iterate();
	}
	void cleanupTestCase() {
		sim::Clock::setManual(false);
	}

	// A call said under way for a while: longer by as much, its log too; a call not connected yet is not moved.
	void aBackdatedCallIsLonger() {
		sim::setCallAnswer("sip:bob@x.org", sim::CallAnswer::Ring);
		auto [call, recorder] = place("sip:bob@x.org");
		mCore->iterate();
		sim::backdateConnection(mCore, call, 5s);
		QCOMPARE(call->getDuration(), 0);
		sim::answerCall(mCore, call);
		mCore->iterate();
		QCOMPARE(call->getDuration(), 0);
		sim::backdateConnection(mCore, call, 2s);
		QCOMPARE(call->getDuration(), 2);
		advance(1s);
		QCOMPARE(call->getDuration(), 3);
		QCOMPARE(call->terminate(), 0);
		mCore->iterate();
		QCOMPARE(call->getCallLog()->getDuration(), 3);
	}

	void answeredCallLivesAndEndsInTheLog() {
		sim::setCallAnswer("sip:ann@x.org", sim::CallAnswer::Answer);
		auto [call, recorder] = place("sip:ann@x.org");
		QVERIFY(call);
		QVERIFY(recorder->states.empty()); // nothing before iterate
		mCore->iterate();
		QCOMPARE(recorder->states, (std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::OutgoingRinging,
		                                              State::Connected, State::StreamsRunning}));
		QVERIFY(call->getCurrentParams());
		QCOMPARE(call->getCurrentParams()->getUsedAudioPayloadType()->getClockRate(), 48000);
		advance(3s);
		QCOMPARE(call->getDuration(), 3);
		QCOMPARE(call->pause(), 0);
		QCOMPARE(call->pause(), -1);
		QCOMPARE(call->resume(), 0);
		mCore->iterate();
		QCOMPARE(std::vector<State>(recorder->states.end() - 4, recorder->states.end()),
		         (std::vector<State>{State::Pausing, State::Paused, State::Resuming, State::StreamsRunning}));
		advance(2s);
		QCOMPARE(call->terminate(), 0);
		mCore->iterate();
		QCOMPARE(std::vector<State>(recorder->states.end() - 2, recorder->states.end()),
		         (std::vector<State>{State::End, State::Released}));
		QCOMPARE(call->getReason(), Reason::None);
		auto log = mCore->getCallLogs().front();
		QCOMPARE(log, call->getCallLog());
		QCOMPARE(log->getStatus(), Call::Status::Success);
		QCOMPARE(log->getDuration(), 5);
		QVERIFY(!log->getCallId().empty());
		QCOMPARE(log->getLocalAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		// A listener that left hears nothing more.
		call->removeListener(recorder);
		const size_t heard = recorder->states.size();
		QCOMPARE(call->terminate(), -1);
		mCore->iterate();
		QCOMPARE(recorder->states.size(), heard);
	}

	// One call is heard at a time: placing or answering another holds the one whose media flow, before the new
	// one rings or connects; a call already held, or still ringing, is left as it is.
	void aSecondCallHoldsTheFirst_data() {
		QTest::addColumn<bool>("accepted");
		QTest::newRow("placed") << false;
		QTest::newRow("accepted") << true;
	}
	void aSecondCallHoldsTheFirst() {
		QFETCH(bool, accepted);
		auto [first, firstRecorder] = established("sip:first@x.org");
		auto [held, heldRecorder] = established("sip:held@x.org");
		QCOMPARE(first->getState(), State::Paused);
		auto ringing = sim::receiveCall(mCore, "sip:ringing@x.org");
		mCore->iterate();
		QCOMPARE(held->getState(), State::StreamsRunning);
		std::shared_ptr<Call> second;
		if (accepted) {
			second = sim::receiveCall(mCore, "sip:second@x.org");
			mCore->iterate();
			QCOMPARE(held->getState(), State::StreamsRunning); // ringing is not heard
			QCOMPARE(second->accept(), 0);
		} else {
			sim::setCallAnswer("sip:second@x.org", sim::CallAnswer::Ring);
			second = place("sip:second@x.org").first;
		}
		QCOMPARE(held->getState(), State::Paused);
		mCore->iterate();
		// Held first: its Paused comes before anything of the new call.
		QCOMPARE(std::vector<State>(heldRecorder->states.end() - 2, heldRecorder->states.end()),
		         (std::vector<State>{State::Pausing, State::Paused}));
		QCOMPARE(second->getState(), accepted ? State::StreamsRunning : State::OutgoingRinging);
		QCOMPARE(first->getState(), State::Paused);
		QCOMPARE(ringing->getState(), State::IncomingReceived);
		QCOMPARE(mCore->getCurrentCall(), second);
	}

	// An incoming call rings with the core's ring file on its ringer device until it is answered, declined or
	// given up; never while ringing is disabled (do not disturb), nor over a call under way, whose end lets it
	// ring. Without the machine's devices the ring is only noted; a file that is no sound rings nothing.
	void ringsWhileACallRings_data() {
		QTest::addColumn<QString>("how");
		QTest::addColumn<QString>("ringer");
		QTest::newRow("answered") << "answer" << "sim:headset";
		QTest::newRow("declined") << "decline" << "sim:speakers";
		QTest::newRow("given up") << "give up" << "sim:headset";
		QTest::newRow("ringing disabled") << "disabled" << "sim:headset";
		QTest::newRow("over a call") << "over a call" << "sim:headset";
		QTest::newRow("no sound in the file") << "not a sound" << "sim:headset";
	}
	void ringsWhileACallRings() {
		QFETCH(QString, how);
		QFETCH(QString, ringer);
		const QString ring = mDir.filePath("ring.wav");
		if (how == "not a sound") {
			QFile text(ring);
			QVERIFY(text.open(QIODevice::WriteOnly) && text.write("RIFF, but no sound") > 0);
		} else {
			QVERIFY(kvtest::writeWavFile(ring, 22050, 1, std::vector<int16_t>(22050, 4000)));
		}
		mCore->setRing(ring.toStdString());
		mCore->setRingerDevice(ringer.toStdString());
		mCore->getConfig()->setInt("sound", "disable_ringing", how == "disabled" ? 1 : 0);
		const size_t before = sim::rings(mCore).size();
		std::shared_ptr<Call> talking;
		if (how == "over a call") talking = established("sip:talking@x.org").first;
		auto call = sim::receiveCall(mCore, "sip:caller@x.org");
		mCore->iterate();
		QCOMPARE(call->getState(), State::IncomingReceived);
		if (how == "disabled" || how == "not a sound") {
			QVERIFY(!sim::ringing(mCore));
			QCOMPARE(sim::rings(mCore).size(), before);
			QCOMPARE(call->decline(Reason::Declined), 0);
			mCore->getConfig()->setInt("sound", "disable_ringing", 0);
			return;
		}
		if (talking) {
			QVERIFY(!sim::ringing(mCore));
			QCOMPARE(talking->terminate(), 0);
		}
		const auto now = sim::ringing(mCore);
		QVERIFY(now);
		QCOMPARE(QString::fromStdString(now->file), ring);
		QCOMPARE(QString::fromStdString(now->device), ringer);
		QVERIFY(!now->onMachine);
		advance(2s);
		QVERIFY(sim::ringing(mCore));
		QCOMPARE(sim::rings(mCore).size(), before + 1);
		if (how == "answer") QCOMPARE(call->accept(), 0);
		else if (how == "decline") QCOMPARE(call->decline(Reason::Declined), 0);
		else sim::endCall(mCore, call, Call::Status::Missed);
		QVERIFY(!sim::ringing(mCore));
		mCore->iterate();
		QVERIFY(!sim::ringing(mCore));
		QCOMPARE(sim::rings(mCore).size(), before + 1);
	}

	void demoParties_data() {
		QTest::addColumn<QString>("user");
		QTest::addColumn<int>("afterMs");
		QTest::addColumn<State>("state");
		QTest::addColumn<Reason>("reason");
		QTest::newRow("echo answers after a ring") << "echo" << 1000 << State::StreamsRunning << Reason::None;
		QTest::newRow("busy") << "busy" << 500 << State::Released << Reason::Busy;
		QTest::newRow("noanswer rings on") << "noanswer" << 120000 << State::OutgoingRinging << Reason::None;
		QTest::newRow("callback declines") << "callback" << 2000 << State::Released << Reason::Declined;
		QTest::newRow("another name rings") << "erin" << 120000 << State::OutgoingRinging << Reason::None;
	}
	void demoParties() {
		QFETCH(QString, user);
		QFETCH(int, afterMs);
		QFETCH(State, state);
		QFETCH(Reason, reason);
		auto [call, recorder] = place("sip:" + user.toStdString() + "@" + Demo);
		mCore->iterate();
		QCOMPARE(recorder->states.back(), user == "busy" ? State::OutgoingProgress : State::OutgoingRinging);
		advance(std::chrono::milliseconds(afterMs - 1));
		QVERIFY(recorder->states.back() != State::StreamsRunning && recorder->states.back() != State::Released);
		advance(1ms);
		QCOMPARE(recorder->states.back(), state);
		QCOMPARE(call->getReason(), reason);
		if (reason != Reason::None) {
			QVERIFY(std::find(recorder->states.begin(), recorder->states.end(), State::Error) != recorder->states.end());
			QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Declined);
			QCOMPARE(call->getErrorInfo()->getProtocolCode(), reason == Reason::Busy ? 486 : 603);
		}
	}

	// At a shorter pace for calls the parties answer in proportion, a millisecond at least; how they answer stays.
	// The pace of messages is not theirs.
	void demoPartiesAtAShorterPace_data() {
		QTest::addColumn<sim::DemoActivity>("activity");
		QTest::addColumn<int>("percent");
		QTest::addColumn<QString>("user");
		QTest::addColumn<int>("afterMs");
		QTest::addColumn<State>("state");
		const auto calls = sim::DemoActivity::Calls;
		QTest::newRow("echo, a tenth") << calls << 10 << "echo" << 100 << State::StreamsRunning;
		QTest::newRow("busy, a tenth") << calls << 10 << "busy" << 50 << State::Released;
		QTest::newRow("callback, a tenth") << calls << 10 << "callback" << 200 << State::Released;
		QTest::newRow("echo, a hundredth") << calls << 1 << "echo" << 10 << State::StreamsRunning;
		QTest::newRow("busy, none asked") << calls << 0 << "busy" << 5 << State::Released; // 1 % at least
		QTest::newRow("echo, messages at a tenth")
		    << sim::DemoActivity::Messages << 10 << "echo" << 1000 << State::StreamsRunning;
	}
	void demoPartiesAtAShorterPace() {
		QFETCH(sim::DemoActivity, activity);
		QFETCH(int, percent);
		QFETCH(QString, user);
		QFETCH(int, afterMs);
		QFETCH(State, state);
		kvtest::DemoTimeScale pace(100);
		sim::setDemoTimeScale(activity, percent);
		auto [call, recorder] = place("sip:" + user.toStdString() + "@" + Demo);
		mCore->iterate();
		advance(std::chrono::milliseconds(afterMs - 1));
		QVERIFY(recorder->states.back() != State::StreamsRunning && recorder->states.back() != State::Released);
		advance(1ms);
		QCOMPARE(recorder->states.back(), state);
	}

	// What each demo party does over time, as the user sees the call: its state (the call the party placed, for
	// those that call back), and whether the other side sends video, records, or shows a code that matches none.
	void demoPartiesAct_data() {
		QTest::addColumn<QString>("user");
		QTest::addColumn<QStringList>("timeline"); // "<ms after the call is placed>=<what the user sees>"
		QTest::newRow("echo") << "echo" << QStringList{"999=OutgoingRinging", "1000=StreamsRunning"};
		QTest::newRow("hold") << "hold"
		                      << QStringList{"1000=StreamsRunning", "5999=StreamsRunning", "6000=PausedByRemote",
		                                     "11000=StreamsRunning", "16000=PausedByRemote"};
		QTest::newRow("hangup") << "hangup"
		                        << QStringList{"1000=StreamsRunning", "5999=StreamsRunning", "6000=Released None"};
		QTest::newRow("video") << "video"
		                       << QStringList{"1000=StreamsRunning video", "6000=StreamsRunning",
		                                      "11000=StreamsRunning video"};
		QTest::newRow("recorder") << "recorder"
		                          << QStringList{"1000=StreamsRunning", "4000=StreamsRunning recording",
		                                         "13999=StreamsRunning recording", "14000=StreamsRunning"};
		QTest::newRow("mismatch") << "mismatch" << QStringList{"1000=StreamsRunning zrtp mismatch"};
		QTest::newRow("callme") << "callme"
		                        << QStringList{"0=Released Declined", "999=none", "1000=IncomingReceived",
		                                       "30999=IncomingReceived", "31000=Released NotAnswered"};
		QTest::newRow("videocall") << "videocall" << QStringList{"1000=IncomingReceived video"};
		QTest::newRow("earlymedia") << "earlymedia" << QStringList{"1000=IncomingEarlyMedia"};
	}
	void demoPartiesAct() {
		QFETCH(QString, user);
		QFETCH(QStringList, timeline);
		const size_t created = mCoreRecorder->created.size();
		auto [call, recorder] = place("sip:" + user.toStdString() + "@" + Demo);
		mCore->iterate();
		auto seen = [&, call = call]() -> QString {
			// The party's own call to the user, once there is one.
			auto shown = call;
			if (mCoreRecorder->created.size() > created + 1) shown = mCoreRecorder->created.back();
			else if (call->getState() == State::Released && (user == "callme" || user == "videocall" || user == "earlymedia"))
				if (call->getReason() != Reason::Declined) return "none";
			static const QMap<State, QString> names{
			    {State::OutgoingRinging, "OutgoingRinging"},     {State::StreamsRunning, "StreamsRunning"},
			    {State::PausedByRemote, "PausedByRemote"},       {State::Released, "Released"},
			    {State::IncomingReceived, "IncomingReceived"},   {State::IncomingEarlyMedia, "IncomingEarlyMedia"}};
			QString text = names.value(shown->getState(), QString::number(int(shown->getState())));
			if (shown->getState() == State::Released) {
				static const QMap<Reason, QString> reasons{
				    {Reason::None, "None"}, {Reason::Declined, "Declined"}, {Reason::NotAnswered, "NotAnswered"}};
				return text + " " + reasons.value(shown->getReason(), "other");
			}
			auto remote = shown->getRemoteParams();
			if (remote && remote->videoEnabled() && remote->getVideoDirection() == MediaDirection::SendRecv)
				text += " video";
			if (remote && remote->isRecording()) text += " recording";
			auto current = shown->getCurrentParams();
			if (current && current->getMediaEncryption() == MediaEncryption::Zrtp) text += " zrtp";
			if (shown->getZrtpCacheMismatchFlag()) text += " mismatch";
			return text;
		};
		int64_t now = 0;
		for (const QString &entry : timeline) {
			const int64_t at = entry.section('=', 0, 0).toLongLong();
			advance(std::chrono::milliseconds(at - now));
			now = at;
			// Before the callback, "none": the party's call is not there yet.
			const QString expected = entry.section('=', 1);
			if (expected == "none") QCOMPARE(mCoreRecorder->created.size(), created + 1);
			else QCOMPARE(seen(), expected);
		}
		if (user == "mismatch") {
			// Whatever code the user picks, it does not match.
			const auto offered = call->getRemoteAuthenticationTokens();
			QCOMPARE(offered.size(), size_t(4));
			QVERIFY(std::find(offered.begin(), offered.end(), sim::remoteAuthenticationToken(call)) == offered.end());
			call->checkAuthenticationTokenSelected(offered.front());
			QVERIFY(!call->getAuthenticationTokenVerified());
		}
		if (user == "earlymedia") {
			auto back = mCoreRecorder->created.back();
			QCOMPARE(back->accept(), 0);
			mCore->iterate();
			QCOMPARE(back->getState(), State::StreamsRunning);
		}
	}

	void callbackPartyCallsBackAndEchoes() {
		auto [call, recorder] = place("sip:callback@" + Demo);
		mCore->iterate();
		advance(2s);
		QCOMPARE(call->getState(), State::Released);
		const size_t created = mCoreRecorder->created.size();
		advance(2999ms);
		QCOMPARE(mCoreRecorder->created.size(), created);
		advance(1ms);
		QCOMPARE(mCoreRecorder->created.size(), created + 1);
		auto back = mCoreRecorder->created.back();
		QCOMPARE(back->getDir(), Call::Dir::Incoming);
		QCOMPARE(back->getState(), State::IncomingReceived);
		QCOMPARE(back->getRemoteAddress()->getUsername(), std::string("callback"));
		QCOMPARE(back->getToAddress()->asStringUriOnly(), std::string("sip:me@x.org"));
		// Accepted, it plays back: tones come back, and its level is ours.
		auto backRecorder = std::make_shared<CallRecorder>();
		back->addListener(backRecorder);
		QCOMPARE(back->accept(), 0);
		mCore->iterate();
		QCOMPARE(backRecorder->states.back(), State::StreamsRunning);
		sim::setCallVolumes(back, -12.f, -60.f);
		QCOMPARE(back->getPlayVolume(), -12.f);
		QCOMPARE(back->sendDtmf('x'), -1);
		QCOMPARE(back->sendDtmf('7'), 0);
		QCOMPARE(sim::sentDtmfs(back), std::string("7"));
		advance(299ms);
		QVERIFY(backRecorder->dtmfs.empty());
		advance(1ms);
		QCOMPARE(backRecorder->dtmfs, std::vector<int>{'7'});
		QCOMPARE(mCoreRecorder->dtmfs.back(), int('7'));
	}

	void recordingWritesARealFile_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<bool>("stopByHangUp");
		QTest::newRow("matroska") << "rec.mkv" << false;
		QTest::newRow("wav") << "rec.wav" << false;
		QTest::newRow("matroska ended by the hang-up") << "end.mkv" << true;
	}
	void recordingWritesARealFile() {
		QFETCH(QString, name);
		QFETCH(bool, stopByHangUp);
		auto [call, recorder] = place("sip:rec@x.org");
		QCOMPARE(call->startRecording(), -1); // the media do not flow yet
		sim::answerCall(mCore, call);
		const QString path = mDir.path() + "/" + name;
		auto params = mCore->createCallParams(call);
		params->setRecordFile(path.toStdString());
		QCOMPARE(call->update(params), 0);
		mCore->iterate();
		sim::setCallVolumes(call, -6.f, -60.f);
		QCOMPARE(call->startRecording(), 0);
		QVERIFY(call->getParams()->isRecording());
		advance(2s);
		if (stopByHangUp) QCOMPARE(call->terminate(), 0);
		else QCOMPARE(call->stopRecording(), 0);
		QVERIFY(!call->getParams()->isRecording());
		QFile file(path);
		QVERIFY(file.open(QIODevice::ReadOnly));
		const QByteArray data = file.readAll();
		const int pcmBytes = 2 * 8000 * 2; // two seconds of 8 kHz 16-bit mono
		if (name.endsWith(".wav")) {
			QVERIFY(data.startsWith("RIFF"));
			QCOMPARE(data.size(), 44 + pcmBytes);
		} else {
			QVERIFY(data.startsWith(QByteArray::fromHex("1a45dfa3")));
			QVERIFY(data.contains("matroska"));
			QVERIFY(data.contains("A_PCM/INT/LIT"));
			QVERIFY2(data.size() > pcmBytes && data.size() < pcmBytes + 1500, QByteArray::number(data.size()));
		}
		// A tone, not silence: some sample is loud (-6 dB is about half of full scale).
		int loudest = 0;
		for (int i = data.size() - 2000; i + 1 < data.size(); i += 2)
			loudest = std::max(loudest, std::abs(int(int16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8)))));
		QVERIFY2(loudest > 12000, QByteArray::number(loudest));
	}

	void recordingThatCannotStart_data() {
		QTest::addColumn<QString>("file");
		QTest::newRow("no record file") << "";
		QTest::newRow("folder missing") << "/nonexistent/folder/x.mkv";
	}
	void recordingThatCannotStart() {
		QFETCH(QString, file);
		auto [call, recorder] = established("sip:rec2@x.org");
		auto params = mCore->createCallParams(call);
		params->setRecordFile(file.toStdString());
		QCOMPARE(call->update(params), 0);
		QCOMPARE(call->startRecording(), -1);
		QVERIFY(!call->getParams()->isRecording());
		QCOMPARE(call->stopRecording(), -1);
	}

	void blindTransfer_data() {
		QTest::addColumn<sim::CallAnswer>("answer");
		QTest::addColumn<int>("result");
		QTest::addColumn<std::vector<State>>("transferStates");
		QTest::addColumn<State>("callState");
		QTest::newRow("answers") << sim::CallAnswer::Answer << 0
		                         << std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::Connected}
		                         << State::Released;
		QTest::newRow("declines") << sim::CallAnswer::Decline << 0
		                          << std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::Error}
		                          << State::StreamsRunning;
		QTest::newRow("busy") << sim::CallAnswer::Busy << 0
		                      << std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::Error}
		                      << State::StreamsRunning;
		QTest::newRow("rings") << sim::CallAnswer::Ring << 0
		                       << std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::OutgoingRinging}
		                       << State::StreamsRunning;
		QTest::newRow("refused") << sim::CallAnswer::Refuse << -1 << std::vector<State>{} << State::StreamsRunning;
	}
	void blindTransfer() {
		QFETCH(sim::CallAnswer, answer);
		QFETCH(int, result);
		QFETCH(std::vector<State>, transferStates);
		QFETCH(State, callState);
		auto [call, recorder] = established("sip:caller@x.org");
		sim::setCallAnswer("sip:target@x.org", answer);
		QCOMPARE(call->transferTo(Address::parse("sip:target@x.org")), result);
		mCore->iterate();
		QCOMPARE(recorder->transferStates, transferStates);
		QCOMPARE(call->getState(), callState);
		if (callState == State::Released) QCOMPARE(call->getReason(), Reason::Transferred);
	}

	// A call still ringing goes on unanswered: it ends forwarded, without a transfer of its own; a refused target
	// leaves it ringing.
	void ringingCallTransferredOnward() {
		auto call = sim::receiveCall(mCore, "sip:caller@x.org");
		mCore->iterate();
		sim::setCallAnswer("sip:refused@x.org", sim::CallAnswer::Refuse);
		QCOMPARE(call->transferTo(Address::parse("sip:refused@x.org")), -1);
		QCOMPARE(sim::transferTarget(call), std::string());
		QCOMPARE(call->transferTo(Address::parse("sip:voicemail@x.org")), 0);
		QCOMPARE(sim::transferTarget(call), std::string("sip:voicemail@x.org"));
		QCOMPARE(call->getState(), State::IncomingReceived);
		mCore->iterate();
		QCOMPARE(call->getState(), State::Released);
		QCOMPARE(call->getReason(), Reason::Transferred);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Forwarded);
		QCOMPARE(call->getTransferState(), State::Idle);
		QCOMPARE(call->transferTo(Address::parse("sip:voicemail@x.org")), -1);
	}

	// A blind transfer to a demo party goes as a call to it would: it rings, then answers, is busy or declines;
	// to an address the service does not know it fails at once (the service's 404).
	void transferToDemoParties_data() {
		QTest::addColumn<QString>("target");
		QTest::addColumn<int>("afterMs");
		QTest::addColumn<State>("last");
		QTest::newRow("echo answers after its ring") << "sip:echo@" + QString::fromStdString(Demo) << 1000 << State::Connected;
		QTest::newRow("hold answers too") << "sip:hold@" + QString::fromStdString(Demo) << 1000 << State::Connected;
		QTest::newRow("busy") << "sip:busy@" + QString::fromStdString(Demo) << 500 << State::Error;
		QTest::newRow("callback declines") << "sip:callback@" + QString::fromStdString(Demo) << 2000 << State::Error;
		QTest::newRow("noanswer rings on") << "sip:noanswer@" + QString::fromStdString(Demo) << 60000
		                                   << State::OutgoingRinging;
		QTest::newRow("nobody on the demo domain") << "sip:nobody-here@" + QString::fromStdString(Demo) << 0
		                                           << State::Error;
		QTest::newRow("an unknown domain") << "sip:someone@nowhere.example" << 0 << State::Error;
	}
	void transferToDemoParties() {
		QFETCH(QString, target);
		QFETCH(int, afterMs);
		QFETCH(State, last);
		auto [call, recorder] = established("sip:transferred@x.org");
		QCOMPARE(call->transferTo(Address::parse(target.toStdString())), 0);
		mCore->iterate();
		if (afterMs > 0) {
			QCOMPARE(recorder->transferStates.back(), State::OutgoingRinging);
			advance(std::chrono::milliseconds(afterMs - 1));
			QCOMPARE(recorder->transferStates.back(), State::OutgoingRinging);
			advance(1ms);
		}
		QCOMPARE(recorder->transferStates.back(), last);
		QCOMPARE(call->getState(), last == State::Connected ? State::Released : State::StreamsRunning);
		if (last == State::Connected) QCOMPARE(call->getReason(), Reason::Transferred);
	}

	void attendedTransfer() {
		auto [a, aRecorder] = established("sip:alice@x.org");
		auto [b, bRecorder] = established("sip:bob@x.org");
		auto [ringing, ringingRecorder] = place("sip:carl@x.org");
		QCOMPARE(b->transferToAnother(b), -1);
		QCOMPARE(b->transferToAnother(ringing), -1);
		QCOMPARE(b->transferToAnother(nullptr), -1);
		mCore->iterate();
		QVERIFY(bRecorder->transferStates.empty());
		QCOMPARE(b->transferToAnother(a), 0);
		mCore->iterate();
		QCOMPARE(bRecorder->transferStates,
		         (std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::Connected}));
		QVERIFY(aRecorder->transferStates.empty());
		QCOMPARE(a->getState(), State::Released);
		QCOMPARE(b->getState(), State::Released);
		QCOMPARE(ringing->getState(), State::OutgoingRinging);
	}

	// The remote party cannot be put through to itself, whichever way its address is written or the transfer goes:
	// the transfer fails and the call goes on.
	void transferToTheCallsOwnParty_data() {
		QTest::addColumn<QString>("target");
		QTest::addColumn<bool>("attended");
		QTest::newRow("blind, the same address") << "sip:bea@x.org" << false;
		QTest::newRow("blind, a name and parameters") << "\"Bea\" <sip:bea@x.org;transport=tcp>" << false;
		QTest::newRow("attended, another call to the party") << "sip:bea@x.org" << true;
	}
	void transferToTheCallsOwnParty() {
		QFETCH(QString, target);
		QFETCH(bool, attended);
		auto [call, recorder] = established("sip:bea@x.org");
		std::shared_ptr<Call> other;
		if (attended) other = established(target.toStdString()).first; // this call is held meanwhile
		const State before = call->getState();
		if (attended) QCOMPARE(call->transferToAnother(other), 0);
		else QCOMPARE(call->transferTo(Address::parse(target.toStdString())), 0);
		mCore->iterate();
		advance(5s);
		QCOMPARE(recorder->transferStates,
		         (std::vector<State>{State::OutgoingInit, State::OutgoingProgress, State::Error}));
		QCOMPARE(call->getState(), before);
		QCOMPARE(call->getReason(), Reason::None);
		if (other) QCOMPARE(other->getState(), State::StreamsRunning);
	}

	void zrtpStringsAndVerification() {
		auto [call, recorder] = established("sip:zed@x.org", MediaEncryption::Zrtp);
		QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::Zrtp);
		const std::string local = call->getLocalAuthenticationToken();
		QCOMPARE(local.size(), size_t(2)); // this side's half of the string
		QCOMPARE(recorder->encryptions, (std::vector<std::pair<bool, std::string>>{{true, local}}));
		const auto candidates = call->getRemoteAuthenticationTokens();
		QCOMPARE(candidates.size(), size_t(4));
		const std::string right = sim::remoteAuthenticationToken(call);
		QVERIFY(std::find(candidates.begin(), candidates.end(), right) != candidates.end());
		call->checkAuthenticationTokenSelected(" "); // none of them matched
		mCore->iterate();
		QVERIFY(!call->getAuthenticationTokenVerified());
		QVERIFY(call->getZrtpCacheMismatchFlag());
		call->checkAuthenticationTokenSelected(right);
		mCore->iterate();
		QVERIFY(call->getAuthenticationTokenVerified());
		QVERIFY(!call->getZrtpCacheMismatchFlag());
		QCOMPARE(recorder->verifications, (std::vector<bool>{false, true}));
		// Its audio statistics name the ZRTP algorithms.
		advance(1s);
		QVERIFY(!recorder->stats.empty());
		QVERIFY(!recorder->stats.back()->getZrtpCipherAlgo().empty());
		QVERIFY(recorder->stats.back()->isZrtpKeyAgreementAlgoPostQuantum());
		// The cache keeps the confirmed code: the next call to zed starts verified, one to another party does not;
		// a wrong code forgets it.
		auto [again, againRecorder] = established("sip:zed@x.org", MediaEncryption::Zrtp);
		QVERIFY(again->getAuthenticationTokenVerified());
		auto [other, otherRecorder] = established("sip:zack@x.org", MediaEncryption::Zrtp);
		QVERIFY(!other->getAuthenticationTokenVerified());
		again->checkAuthenticationTokenSelected(" ");
		mCore->iterate();
		auto [third, thirdRecorder] = established("sip:zed@x.org", MediaEncryption::Zrtp);
		QVERIFY(!third->getAuthenticationTokenVerified());

		// SRTP: encrypted, without strings; none: no encryption callback.
		auto [srtp, srtpRecorder] = established("sip:sam@x.org", MediaEncryption::Srtp);
		QCOMPARE(srtpRecorder->encryptions, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
		QVERIFY(srtp->getRemoteAuthenticationTokens().empty());
		auto [plain, plainRecorder] = established("sip:pat@x.org");
		QVERIFY(plainRecorder->encryptions.empty());
	}

	// A cache that stops matching on a running ZRTP call: the code is unverified again, and the encryption is
	// reported anew; on an SRTP call nothing is reported.
	void zrtpCacheMismatchReportsTheEncryption() {
		auto [call, recorder] = established("sip:zoe@x.org", MediaEncryption::Zrtp);
		call->checkAuthenticationTokenSelected(sim::remoteAuthenticationToken(call));
		mCore->iterate();
		QVERIFY(call->getAuthenticationTokenVerified());
		const std::string local = call->getLocalAuthenticationToken();
		sim::setZrtpCacheMismatch(call, true);
		QCOMPARE(recorder->encryptions.size(), size_t(1)); // from the next iterate
		mCore->iterate();
		QCOMPARE(recorder->encryptions, (std::vector<std::pair<bool, std::string>>{{true, local}, {true, local}}));
		QVERIFY(call->getZrtpCacheMismatchFlag());
		QVERIFY(!call->getAuthenticationTokenVerified());

		auto [srtp, srtpRecorder] = established("sip:sid@x.org", MediaEncryption::Srtp);
		sim::setZrtpCacheMismatch(srtp, true);
		mCore->iterate();
		QCOMPARE(srtpRecorder->encryptions.size(), size_t(1));
	}

	void statisticsEverySecond() {
		auto [call, recorder] = established("sip:vid@x.org", MediaEncryption::None, true);
		QVERIFY(recorder->stats.empty());
		QVERIFY(call->getAudioStats()); // measured from the start, reported every second
		advance(1s);
		QCOMPARE(recorder->stats.size(), size_t(2));
		QCOMPARE(recorder->stats[0]->getType(), StreamType::Audio);
		QCOMPARE(recorder->stats[1]->getType(), StreamType::Video);
		QVERIFY(recorder->stats[0]->getZrtpCipherAlgo().empty());
		QCOMPARE(call->getVideoStats(), recorder->stats[1]);
		QVERIFY(!call->getTextStats());
		QCOMPARE(call->getCurrentParams()->getSentVideoDefinition()->getName(), std::string("vga"));
		CallStats::Values values;
		values.type = StreamType::Audio;
		values.uploadBandwidth = 34.5f;
		sim::setCallStats(call, values);
		mCore->iterate();
		QCOMPARE(call->getAudioStats()->getUploadBandwidth(), 34.5f);
		// No more reports once the call ended.
		call->terminate();
		mCore->iterate();
		const size_t reports = recorder->stats.size();
		advance(5s);
		QCOMPARE(recorder->stats.size(), reports);
	}

	// Unscripted, the media live: the microphone's level follows speech and pauses (silence when muted), the echo
	// plays it back, and the quality and measured values drift from second to second.
	void liveMedia() {
		auto [call, recorder] = place("sip:echo@" + Demo);
		mCore->iterate();
		advance(1s);
		QCOMPARE(call->getState(), State::StreamsRunning);
		std::set<float> levels;
		bool paused = false;
		for (int step = 0; step < 40; ++step) {
			const float level = call->getRecordVolume();
			QVERIFY2(level >= -60.f && level <= 0.f, qPrintable(QString::number(level)));
			QCOMPARE(call->getPlayVolume(), level);
			paused = paused || level <= -50.f;
			levels.insert(level);
			advance(50ms);
		}
		QVERIFY2(levels.size() >= 10, qPrintable(QString::number(levels.size())));
		QVERIFY(paused); // between words
		call->setMicrophoneMuted(true);
		QCOMPARE(call->getRecordVolume(), -60.f);
		call->setMicrophoneMuted(false);
		std::set<float> qualities, bandwidths;
		for (int second = 0; second < 6; ++second) {
			advance(1s);
			qualities.insert(call->getCurrentQuality());
			bandwidths.insert(call->getAudioStats()->getUploadBandwidth());
			QVERIFY(call->getCurrentQuality() >= 1.f && call->getCurrentQuality() <= 5.f);
		}
		QVERIFY(qualities.size() >= 3);
		QVERIFY(bandwidths.size() >= 3);
	}

	void endedWithErrorInformation() {
		auto call = sim::receiveCall(mCore, "sip:dan@x.org");
		auto info = Factory::get()->createErrorInfo();
		info->set("SIP", Reason::Declined, 603, "Decline", "");
		QCOMPARE(call->terminateWithErrorInfo(info), 0);
		mCore->iterate();
		QCOMPARE(call->getState(), State::Released);
		QCOMPARE(call->getReason(), Reason::Declined);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Declined);
		QCOMPARE(call->getCallLog()->getErrorInfo()->getProtocolCode(), 603);
		QCOMPARE(call->getErrorInfo()->getPhrase(), std::string("Decline"));
		QCOMPARE(call->terminateWithErrorInfo(info), -1);
	}

	// A native window hears of what it has not drawn yet: a source come or gone, and the frames of a source with
	// video, at most 30 a second while they flow; nothing while they stop, or once its listener is removed.
	void videoWindowsTellTheirNewFrames() {
		auto [video, videoRecorder] = established("sip:vid@x.org", MediaEncryption::None, true);
		auto [audio, audioRecorder] = established("sip:aud@x.org");
		QVERIFY(video && audio);
		QVERIFY(video->getCurrentParams()->videoEnabled());
		sim::setVideoFramesFlowing(true);
		void *videoWindow = video->createNativeVideoWindowId();
		void *audioWindow = audio->createNativeVideoWindowId();
		QVERIFY(videoWindow && audioWindow);
		std::atomic<int> videoTold{0}, audioTold{0};
		Core::setNativeWindowFrameListener(videoWindow, [&videoTold] { ++videoTold; });
		Core::setNativeWindowFrameListener(audioWindow, [&audioTold] { ++audioTold; });
		QElapsedTimer since;
		since.start();
		video->setNativeVideoWindowId(videoWindow);
		audio->setNativeVideoWindowId(audioWindow);
		QTRY_VERIFY(videoTold >= 12);
		// The source came (one), then a frame every 33 ms at most.
		QVERIFY2(since.elapsed() >= 10 * 33, qPrintable(QString::number(since.elapsed())));
		QVERIFY(sim::nativeWindowFrame(videoWindow) >= 11);
		QCOMPARE(audioTold.load(), 1);
		QCOMPARE(sim::nativeWindowFrame(audioWindow), uint64_t(0));

		sim::setVideoFramesFlowing(false);
		const uint64_t still = sim::nativeWindowFrame(videoWindow);
		const int told = videoTold;
		QTest::qWait(200);
		QCOMPARE(sim::nativeWindowFrame(videoWindow), still);
		QCOMPARE(videoTold.load(), told);

		Core::setNativeWindowFrameListener(videoWindow, nullptr);
		sim::setVideoFramesFlowing(true);
		QTRY_VERIFY(sim::nativeWindowFrame(videoWindow) >= still + 3);
		QCOMPARE(videoTold.load(), told);
		// The audio call's window left: it goes black, and is told so.
		audio->setNativeVideoWindowId(nullptr);
		QCOMPARE(audioTold.load(), 2);
		// Only Qt's scene graph may delete a window: these two stay, heard by nobody.
		Core::setNativeWindowFrameListener(audioWindow, nullptr);
		video->setNativeVideoWindowId(nullptr);
	}

	// Video turned on during an audio call, as over the network. The remote party's camera: its new offer is
	// taken as the video policy says (UpdatedByRemote, then StreamsRunning, the call's own parameters with video
	// received only), its pictures drawn; without the policy the call stays without video. This side's camera:
	// the simulated party takes it received only; once it goes off again neither side sends, and both say inactive
	// (as a network peer answers a receive-only offer it has nothing to send for); on again, it is taken again.
	void videoTurnedOnDuringAnAudioCall_data() {
		QTest::addColumn<bool>("policy");
		QTest::newRow("taken automatically") << true;
		QTest::newRow("not taken") << false;
	}
	void videoTurnedOnDuringAnAudioCall() {
		QFETCH(bool, policy);
		auto config = mCore->getConfig();
		config->setInt("video", "automatically_accept", policy ? 1 : 0);
		config->setInt("video", "automatically_accept_direction", int(MediaDirection::RecvOnly));
		auto [call, recorder] = established("sip:cam@x.org");
		QVERIFY(call);
		QCOMPARE(call->getState(), State::StreamsRunning);
		QVERIFY(!call->getParams()->videoEnabled());
		QVERIFY(!call->getCurrentParams()->videoEnabled());
		sim::setVideoFramesFlowing(true);
		void *window = call->createNativeVideoWindowId();
		call->setNativeVideoWindowId(window);
		recorder->states.clear();

		auto camera = std::make_shared<CallParams>();
		camera->enableVideo(true);
		camera->setVideoDirection(MediaDirection::SendRecv);
		sim::updateByRemote(call, camera);
		mCore->iterate();
		QCOMPARE(recorder->states, (std::vector<State>{State::UpdatedByRemote, State::StreamsRunning}));
		QCOMPARE(call->getParams()->videoEnabled(), policy);
		auto current = call->getCurrentParams();
		QCOMPARE(current->videoEnabled(), policy);
		QCOMPARE(current->getReceivedVideoDefinition() != nullptr, policy);
		if (policy) {
			QCOMPARE(call->getParams()->getVideoDirection(), MediaDirection::RecvOnly);
			QVERIFY(!call->getParams()->cameraEnabled());
			QVERIFY(!current->getSentVideoDefinition());
			QTRY_VERIFY(sim::nativeWindowFrame(window) >= 3);
		} else {
			QTest::qWait(200);
			QCOMPARE(sim::nativeWindowFrame(window), uint64_t(0));
		}
		call->setNativeVideoWindowId(nullptr);
		call->terminate();
		mCore->iterate();

		// This side's camera, in another audio call: the party takes it, receiving.
		auto [own, ownRecorder] = established("sip:cam2@x.org");
		QVERIFY(own && !own->getRemoteParams()->videoEnabled());
		auto params = mCore->createCallParams(own);
		params->enableVideo(true);
		params->setVideoDirection(MediaDirection::SendRecv);
		params->enableCamera(true);
		QCOMPARE(own->update(params), 0);
		mCore->iterate();
		QCOMPARE(own->getState(), State::StreamsRunning);
		QVERIFY(own->getRemoteParams()->videoEnabled());
		QCOMPARE(own->getRemoteParams()->getVideoDirection(), MediaDirection::RecvOnly);
		QCOMPARE(own->getCurrentParams()->getVideoDirection(), MediaDirection::SendOnly);
		QVERIFY(own->getCurrentParams()->getSentVideoDefinition());
		QVERIFY(!own->getCurrentParams()->getReceivedVideoDefinition());
		for (const bool camera : {false, true}) {
			auto change = mCore->createCallParams(own);
			change->enableVideo(true);
			change->setVideoDirection(camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
			change->enableCamera(camera);
			QCOMPARE(own->update(change), 0);
			mCore->iterate();
			QCOMPARE(own->getState(), State::StreamsRunning);
			QCOMPARE(own->getParams()->getVideoDirection(), camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
			QCOMPARE(own->getRemoteParams()->getVideoDirection(),
			         camera ? MediaDirection::RecvOnly : MediaDirection::Inactive);
			QCOMPARE(own->getCurrentParams()->getVideoDirection(),
			         camera ? MediaDirection::SendOnly : MediaDirection::Inactive);
			QCOMPARE(own->getCurrentParams()->getSentVideoDefinition() != nullptr, camera);
		}
		config->setInt("video", "automatically_accept", 0);
	}

	// The video party's camera goes off and on every five seconds: off, it still takes what this side's camera
	// sends (receive-only, this side sending only); without this side's camera, off leaves the video inactive.
	void videoPartyCameraOff_data() {
		QTest::addColumn<bool>("camera");
		QTest::newRow("this side's camera on") << true;
		QTest::newRow("this side's camera off") << false;
	}
	void videoPartyCameraOff() {
		QFETCH(bool, camera);
		auto params = mCore->createCallParams(nullptr);
		params->enableVideo(true);
		params->enableCamera(camera);
		params->setVideoDirection(camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
		auto call = mCore->inviteAddressWithParams(Address::parse("sip:video@" + Demo), params);
		QVERIFY(call);
		mCore->iterate();
		advance(1000ms);
		QCOMPARE(call->getState(), State::StreamsRunning);
		QCOMPARE(call->getRemoteParams()->getVideoDirection(), MediaDirection::SendRecv);
		QCOMPARE(call->getCurrentParams()->getVideoDirection(), camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
		advance(5000ms);
		QCOMPARE(call->getState(), State::StreamsRunning);
		QCOMPARE(call->getRemoteParams()->getVideoDirection(), camera ? MediaDirection::RecvOnly : MediaDirection::Inactive);
		QCOMPARE(call->getCurrentParams()->getVideoDirection(), camera ? MediaDirection::SendOnly : MediaDirection::Inactive);
		advance(5000ms);
		QCOMPARE(call->getRemoteParams()->getVideoDirection(), MediaDirection::SendRecv);
		call->terminate();
		mCore->iterate();
	}

	// A window the render thread deleted is no window: every call given its id looks the id up, never uses it.
	void aDeletedWindowIsNeverUsed() {
		void *window = mCore->createNativePreviewWindowId(nullptr);
		QVERIFY(window);
		const size_t alive = sim::nativeWindowCount();
		sim::deleteNativeWindow(window);
		QCOMPARE(sim::nativeWindowCount(), alive - 1);
		mCore->setNativePreviewWindowId(window);
		QCOMPARE(mCore->getNativePreviewWindowId(), nullptr);
		Core::setNativeWindowFrameListener(window, [] {});
		QCOMPARE(sim::nativeWindowFrame(window), uint64_t(0));
	}
};

KV_TEST_WITHOUT_APP(CallsTest)
#include "tst_Calls.moc"
