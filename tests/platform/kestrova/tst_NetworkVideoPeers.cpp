// Video turned on during an audio call between two instances of the program: two SDK cores of the network back
// end, each registered at the lab's Kamailio, each with the test pattern for a camera. The call is placed and
// answered as the program does (an audio call, answered without the camera); then one side turns its camera on,
// as the calls window's camera button does (new parameters, video sent and received, Call::update: a re-INVITE).
// The other side takes the video as the program's video policy says ("video"/"automatically_accept" with its
// direction): its call goes through UpdatedByRemote to StreamsRunning with the remote video on, and it draws the
// pictures that arrive.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "PulseAudio.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "video/video_sources.hh"

using namespace kestrova;
using kvtest::PulseAudio;
using kvtest::SipLab;

namespace {

bool sendsVideo(MediaDirection direction) {
	return direction == MediaDirection::SendRecv || direction == MediaDirection::SendOnly;
}

// What the program reads when a call reaches StreamsRunning (CallModel's state handler): the call's own and
// remote parameters, kept for each time the state is reached.
struct Reached {
	Call::State state;
	bool localVideo = false;  // own parameters: video enabled, sending
	bool remoteVideo = false; // remote parameters: video enabled, the peer sending
	bool takesVideo = false;  // own parameters: video enabled, receiving
};

struct StateRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> incoming;
	std::vector<Reached> states;
	void onCallStateChanged(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<Call> &call,
	                        Call::State state,
	                        const std::string &) override {
		if (state == Call::State::IncomingReceived) incoming.push_back(call);
		Reached reached{state};
		if (state == Call::State::StreamsRunning) {
			auto params = call->getParams();
			auto remote = call->getRemoteParams();
			reached.localVideo = params && params->videoEnabled() && sendsVideo(params->getVideoDirection());
			reached.takesVideo = params && params->videoEnabled() &&
			                     (params->getVideoDirection() == MediaDirection::RecvOnly ||
			                      params->getVideoDirection() == MediaDirection::SendRecv);
			reached.remoteVideo = remote && remote->videoEnabled() && sendsVideo(remote->getVideoDirection());
		}
		states.push_back(reached);
	}
};

struct Side {
	std::shared_ptr<Core> core;
	std::shared_ptr<Account> account;
	std::shared_ptr<StateRecorder> recorder = std::make_shared<StateRecorder>();
	std::shared_ptr<Call> call;
	void *window = nullptr;
};

} // namespace

class NetworkVideoPeersTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	Side mCaller, mCallee;

	template <class Condition>
	bool waitFor(Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    mCaller.core->iterate();
			    mCallee.core->iterate();
			    return condition();
		    },
		    timeoutMs);
	}

	QByteArray story() {
		for (const Side *side : {&mCaller, &mCallee})
			if (side->call)
				qInfo() << (side == &mCaller ? "caller" : "callee") << "state" << int(side->call->getState())
				        << "video" << int(videoDirection(side->call)) << "received" << receivedDefinition(side->call)
				        << "drawn" << (side->window ? sim::nativeWindowFrame(side->window) : 0);
		const auto lines = mLog.lines();
		for (const auto &line : lines.mid(std::max<qsizetype>(0, lines.size() - 16)))
			qInfo().noquote() << "SDK:" << line.left(3000);
		return "see the log above";
	}

	static MediaDirection videoDirection(const std::shared_ptr<Call> &call) {
		auto current = call ? call->getCurrentParams() : nullptr;
		return current && current->videoEnabled() ? current->getVideoDirection() : MediaDirection::Inactive;
	}
	static QString receivedDefinition(const std::shared_ptr<Call> &call) {
		auto current = call->getCurrentParams();
		auto definition = current ? current->getReceivedVideoDefinition() : nullptr;
		return definition ? QString("%1x%2").arg(definition->getWidth()).arg(definition->getHeight()) : QString();
	}

	void startSide(Side &side, const SipLab::User &user, const QString &name) {
		side.core = kvtest::startSdkCore(mDir.filePath(name + "rc"), side.recorder);
		auto config = side.core->getConfig();
		config->setBool("sip", "trace_messages", true);
		// The program's video policy (CoreModelServices): a peer's video is taken, received only.
		config->setInt("video", "automatically_accept", 1);
		config->setInt("video", "automatically_initiate", 0);
		config->setInt("video", "automatically_accept_direction", 2);
		config->setString("video", "test_source", "pattern");
		side.core->reloadVideoDevices();
		config->setString("video", "device", kestrova::detail::video::TestPatternDevice);
		for (const auto &codec : side.core->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "PCMU");
		side.core->addAuthInfo(Factory::get()->createAuthInfo(user.name, "", user.password, "", "", SipLab::Domain));
		side.account = kvtest::addSdkAccount(side.core, std::string("sip:") + user.name + "@" + SipLab::Domain, true,
		                                     [&](const std::shared_ptr<AccountParams> &params) {
			                                     params->setServerAddress(
			                                         Address::parse(mLab.registrar("udp").toStdString()));
		                                     });
	}

	// The camera button of the calls window (CallModel::setCameraEnabled): new parameters of the call, video as
	// the settings allow, sent and received while the camera is wanted, received only otherwise.
	static int setCamera(const Side &side, bool on) {
		auto params = side.core->createCallParams(side.call);
		params->enableVideo(side.core->videoEnabled());
		params->setVideoDirection(on ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
		params->enableCamera(on);
		return side.call->update(params);
	}

	// The window of each call draws what its call receives.
	void showVideo(Side &side) {
		side.window = side.call->createNativeVideoWindowId();
		side.call->setNativeVideoWindowId(side.window);
	}
	bool draws(const Side &side) {
		const uint64_t drawn = sim::nativeWindowFrame(side.window);
		return waitFor([&] { return sim::nativeWindowFrame(side.window) >= drawn + 10; }, 20000);
	}
	bool drawsNothing(const Side &side) {
		waitFor([] { return false; }, 500);
		const uint64_t drawn = sim::nativeWindowFrame(side.window);
		waitFor([] { return false; }, 1000);
		return sim::nativeWindowFrame(side.window) == drawn;
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		startSide(mCaller, SipLab::Alice, "caller");
		startSide(mCallee, SipLab::Bob, "callee");
		QVERIFY2(waitFor([&] {
			         return mCaller.account->getState() == RegistrationState::Ok &&
			                mCallee.account->getState() == RegistrationState::Ok;
		         }),
		         story().constData());
	}
	void cleanupTestCase() {
		for (Side *side : {&mCaller, &mCallee}) {
			if (!side->core) continue;
			side->core->terminateAllCalls();
			side->core->stop();
			side->core.reset();
		}
	}
	// An audio call as the program places and answers it: placed without video (ToolModel's call options),
	// answered without the camera (CallModel::accept: video as the settings allow, received only).
	void init() {
		mLog.clear();
		for (Side *side : {&mCaller, &mCallee}) {
			side->recorder->incoming.clear();
			side->recorder->states.clear();
		}
		auto params = mCaller.core->createCallParams(nullptr);
		params->setAccount(mCaller.account);
		params->enableVideo(false);
		params->enableCamera(false);
		params->setVideoDirection(MediaDirection::RecvOnly);
		mCaller.call = mCaller.core->inviteAddressWithParams(
		    Address::parse(std::string("sip:") + SipLab::Bob.name + "@" + SipLab::Domain), params);
		QVERIFY(mCaller.call);
		QVERIFY2(waitFor([&] { return !mCallee.recorder->incoming.empty(); }), story().constData());
		mCallee.call = mCallee.recorder->incoming.front();
		auto answer = mCallee.core->createCallParams(mCallee.call);
		answer->setAccount(mCallee.account);
		answer->enableVideo(mCallee.core->videoEnabled());
		answer->setVideoDirection(MediaDirection::RecvOnly);
		answer->enableCamera(false);
		QCOMPARE(mCallee.call->acceptWithParams(answer), 0);
		QVERIFY2(waitFor([&] {
			         return mCaller.call->getState() == Call::State::StreamsRunning &&
			                mCallee.call->getState() == Call::State::StreamsRunning;
		         }),
		         story().constData());
		// An audio call: no video either way.
		QCOMPARE(videoDirection(mCaller.call), MediaDirection::Inactive);
		QCOMPARE(videoDirection(mCallee.call), MediaDirection::Inactive);
		showVideo(mCaller);
		showVideo(mCallee);
	}
	void cleanup() {
		for (Side *side : {&mCaller, &mCallee}) {
			if (side->call && side->call->getState() != Call::State::Released) side->call->terminate();
		}
		waitFor([&] { return mCaller.core->getCallsNb() == 0 && mCallee.core->getCallsNb() == 0; }, 10000);
		for (Side *side : {&mCaller, &mCallee}) {
			if (side->window) sim::deleteNativeWindow(side->window);
			side->window = nullptr;
			side->call.reset();
		}
	}

	// One side turns its camera on: its pictures reach the other, which shows them (its call reached
	// StreamsRunning again with the remote video on) and sends nothing back (the policy takes video received
	// only); the first sends only. Then the camera goes off again: the video stops, and the other side's call
	// says so; neither side sends, so both say inactive (as the simulated service does).
	void cameraTurnedOn_data() {
		QTest::addColumn<bool>("byCaller");
		QTest::newRow("by the caller") << true;
		QTest::newRow("by the callee") << false;
	}
	void cameraTurnedOn() {
		QFETCH(bool, byCaller);
		Side &turner = byCaller ? mCaller : mCallee;
		Side &other = byCaller ? mCallee : mCaller;
		other.recorder->states.clear();
		QCOMPARE(setCamera(turner, true), 0);
		QVERIFY2(waitFor([&] {
			         return turner.call->getState() == Call::State::StreamsRunning &&
			                videoDirection(turner.call) == MediaDirection::SendOnly;
		         }),
		         story().constData());
		QVERIFY2(waitFor([&] {
			         return other.call->getState() == Call::State::StreamsRunning &&
			                videoDirection(other.call) == MediaDirection::RecvOnly;
		         }),
		         story().constData());
		// The other side's program was told: its call was updated by the remote and streams again, its
		// parameters saying it takes video and the peer sends it (CallCore's remoteVideoEnabled).
		QVERIFY2(waitFor([&] {
			         const auto &states = other.recorder->states;
			         return std::any_of(states.begin(), states.end(), [](const Reached &r) {
				         return r.state == Call::State::StreamsRunning && r.remoteVideo && r.takesVideo;
			         });
		         }),
		         story().constData());
		const auto &states = other.recorder->states;
		QVERIFY2(!states.empty() && states.front().state == Call::State::UpdatedByRemote, story().constData());
		QVERIFY2(!states.back().localVideo, "the policy takes the peer's video without sending the camera");
		// Frames arrive and are decoded: the window draws them, the statistics measure the pattern's size.
		QVERIFY2(draws(other), story().constData());
		QVERIFY2(waitFor([&] { return receivedDefinition(other.call) == "640x480"; }, 20000), story().constData());
		QVERIFY2(drawsNothing(turner), "the other side sends nothing back");

		// The camera off again: the offer receives only, the other side has nothing to receive any more.
		other.recorder->states.clear();
		QCOMPARE(setCamera(turner, false), 0);
		QVERIFY2(waitFor([&] {
			         return turner.call->getState() == Call::State::StreamsRunning &&
			                !sendsVideo(videoDirection(turner.call));
		         }),
		         story().constData());
		QVERIFY2(waitFor([&] {
			         const auto &states = other.recorder->states;
			         return !states.empty() && states.back().state == Call::State::StreamsRunning &&
			                !states.back().remoteVideo;
		         }),
		         story().constData());
		QVERIFY2(drawsNothing(other), story().constData());
		QCOMPARE(videoDirection(turner.call), MediaDirection::Inactive);
		QCOMPARE(videoDirection(other.call), MediaDirection::Inactive);
		QCOMPARE(turner.call->getParams()->getVideoDirection(), MediaDirection::RecvOnly);
		QCOMPARE(turner.call->getRemoteParams()->getVideoDirection(), MediaDirection::Inactive);
	}

	// The other side then turns its own camera on too: video both ways, each drawing the other's pictures.
	void bothCamerasOn() {
		QCOMPARE(setCamera(mCaller, true), 0);
		QVERIFY2(waitFor([&] { return videoDirection(mCallee.call) == MediaDirection::RecvOnly; }), story().constData());
		QVERIFY2(draws(mCallee), story().constData());
		QVERIFY2(waitFor([&] { return mCallee.call->getState() == Call::State::StreamsRunning; }), story().constData());
		QCOMPARE(setCamera(mCallee, true), 0);
		QVERIFY2(waitFor([&] {
			         return videoDirection(mCaller.call) == MediaDirection::SendRecv &&
			                videoDirection(mCallee.call) == MediaDirection::SendRecv &&
			                mCaller.call->getState() == Call::State::StreamsRunning &&
			                mCallee.call->getState() == Call::State::StreamsRunning;
		         }),
		         story().constData());
		QVERIFY2(draws(mCaller), story().constData());
		QVERIFY2(draws(mCallee), story().constData());
		// One camera off again: that side still receives, the other still sends.
		QCOMPARE(setCamera(mCaller, false), 0);
		QVERIFY2(waitFor([&] {
			         return videoDirection(mCaller.call) == MediaDirection::RecvOnly &&
			                videoDirection(mCallee.call) == MediaDirection::SendOnly &&
			                mCaller.call->getState() == Call::State::StreamsRunning &&
			                mCallee.call->getState() == Call::State::StreamsRunning;
		         }),
		         story().constData());
		QCOMPARE(mCallee.call->getRemoteParams()->getVideoDirection(), MediaDirection::RecvOnly);
		QCOMPARE(mCaller.call->getRemoteParams()->getVideoDirection(), MediaDirection::SendOnly);
		QVERIFY2(draws(mCaller), story().constData());
	}
};

KV_TEST(NetworkVideoPeersTest)
KV_TEST_PRIVATE_NETWORK(NetworkVideoPeersTest)
#include "tst_NetworkVideoPeers.moc"
