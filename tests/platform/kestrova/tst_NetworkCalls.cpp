// Audio calls of the SDK layer's network back end with a real SIP phone: baresip registered at the lab's Kamailio,
// sending a 1,000 Hz sine and writing what it receives into a WAV file; the machine's sound devices are those of
// a PulseAudio of the test's own (the program's microphone hears a 600 Hz sine, its speaker is probed).
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "RecordedSound.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;

namespace {

constexpr double PeerHz = 1000, OursHz = 600;

struct CallRecorder : CallListener {
	std::vector<Call::State> states;
	std::string digits;
	void onStateChanged(const std::shared_ptr<Call> &, Call::State state, const std::string &) override {
		states.push_back(state);
	}
	void onDtmfReceived(const std::shared_ptr<Call> &, int dtmf) override {
		digits += char(dtmf);
	}
	bool saw(Call::State state) const {
		return std::find(states.begin(), states.end(), state) != states.end();
	}
};

struct CoreRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> incoming;
	void onCallStateChanged(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<Call> &call,
	                        Call::State state,
	                        const std::string &) override {
		if (state == Call::State::IncomingReceived) incoming.push_back(call);
	}
};

} // namespace

class NetworkCallsTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	std::unique_ptr<Baresip> mPeer;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<Account> mAccount;
	std::shared_ptr<CoreRecorder> mCoreRecorder = std::make_shared<CoreRecorder>();

	template <class Condition>
	bool waitFor(Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    mCore->iterate();
			    return condition();
		    },
		    timeoutMs);
	}

	// Only that codec enabled, in the core's settings.
	void useCodec(const std::string &name) {
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == name);
	}

	// What went wrong, told before a failure: the end of the SDK's log (with its SIP trace) and the peer's.
	QByteArray story() {
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 15)))
			qInfo().noquote() << "SDK:" << line;
		qInfo().noquote() << "baresip:" << mPeer->log().right(4000);
		return "see the log above";
	}

	std::shared_ptr<AudioDevice> device(const char *id) {
		for (const auto &d : mCore->getExtendedAudioDevices())
			if (d->getId() == id) return d;
		return nullptr;
	}

	std::shared_ptr<Call> callPeer(const std::shared_ptr<CallRecorder> &recorder) {
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(mAccount);
		auto call = mCore->inviteAddressWithParams(Address::parse(mPeer->aor().toStdString()), params);
		if (call) call->addListener(recorder);
		return call;
	}

	// What the program's speaker plays now: half a second of it.
	std::vector<int16_t> speaker() {
		return mSound.record(PulseAudio::SpeakerProbe, 8000, 4000);
	}
	bool speakerHears(double hz) {
		mCore->iterate();
		return kvtest::toneShare(speaker(), hz, 8000) > 0.8;
	}
	bool peerHears(double hz) {
		int rate = 8000;
		const auto got = mPeer->received(&rate);
		// The last second of what it wrote.
		if (got.size() < size_t(rate)) return false;
		return kvtest::toneShare(std::span(got).last(size_t(rate)), hz, uint32_t(rate)) > 0.8;
	}

	void hangUp(const std::shared_ptr<Call> &call) {
		if (call && call->priv() && call->getState() != Call::State::Released) call->terminate();
		waitFor([&] { return !call || call->getState() == Call::State::Released; });
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_CLOSED"), 20000);
		mPeer->clearEvents();
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		QVERIFY(mSound.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(OursHz, 8000, 8000 * 900)));
		mPeer = std::make_unique<Baresip>(mLab, Baresip::Options{SipLab::Bob.name, SipLab::Bob.password});
		QVERIFY2(mPeer->start(&why), qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc", mCoreRecorder);
		mCore->getConfig()->setBool("sip", "trace_messages", true);
		mCore->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		mAccount =
		    kvtest::addSdkAccount(mCore, std::string("sip:alice@") + SipLab::Domain, true,
		                          [this](const std::shared_ptr<AccountParams> &params) {
			                          params->setServerAddress(Address::parse(mLab.registrar("udp").toStdString()));
		                          });
		QVERIFY(waitFor([&] { return mAccount->getState() == RegistrationState::Ok; }));
		// The machine's devices, as the settings would choose them.
		QVERIFY(device(PulseAudio::Microphone) && device(PulseAudio::Speaker));
		mCore->setInputAudioDevice(device(PulseAudio::Microphone));
		mCore->setOutputAudioDevice(device(PulseAudio::Speaker));
	}
	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		mPeer.reset();
	}

	// The program calls the phone, which answers: the phone's tone reaches the program's speaker and the
	// program's microphone reaches the phone, for each codec; the statistics say what flows on loopback.
	void callsThePhone_data() {
		QTest::addColumn<QString>("codec");
		QTest::addColumn<int>("clockRate");
		QTest::newRow("PCMU") << "PCMU" << 8000;
		QTest::newRow("PCMA") << "PCMA" << 8000;
		QTest::newRow("Opus") << "opus" << 48000;
	}
	void callsThePhone() {
		QFETCH(QString, codec);
		QFETCH(int, clockRate);
		useCodec(codec.toStdString());
		auto recorder = std::make_shared<CallRecorder>();
		auto call = callPeer(recorder);
		QVERIFY(call);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		QVERIFY(recorder->saw(Call::State::OutgoingProgress));
		QVERIFY(recorder->saw(Call::State::Connected));
		auto used = call->getCurrentParams()->getUsedAudioPayloadType();
		QVERIFY(used);
		QCOMPARE(QString::fromStdString(used->getMimeType()), codec);
		QCOMPARE(used->getClockRate(), clockRate);
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);

		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		QVERIFY(waitFor([&] { return call->getDuration() >= 3 && peerHears(OursHz); }, 40000));
		QVERIFY(call->getRecordVolume() > -40.f);
		QVERIFY(call->getPlayVolume() > -40.f);

		auto stats = call->getAudioStats();
		QVERIFY(stats);
		QVERIFY2(stats->getDownloadBandwidth() > 10 && stats->getUploadBandwidth() > 10,
		         qPrintable(QString("%1 %2").arg(stats->getDownloadBandwidth()).arg(stats->getUploadBandwidth())));
		QCOMPARE(stats->getReceiverLossRate(), 0.f);
		QCOMPARE(stats->getSenderLossRate(), 0.f);
		QVERIFY2(stats->getInterarrivalJitterMs() < 20.f,
		         qPrintable(QString::number(stats->getInterarrivalJitterMs())));
		QVERIFY(stats->getJitterBufferSizeMs() >= 40.f);
		QVERIFY(call->getCurrentQuality() > 3.5f);
		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
		QVERIFY(call->getCallLog()->getDuration() >= 3);
	}
};

KV_TEST(NetworkCallsTest)
KV_TEST_PRIVATE_NETWORK(NetworkCallsTest)
#include "tst_NetworkCalls.moc"
