// Audio calls of the SDK layer's network back end with a real SIP phone: baresip registered at the lab's Kamailio,
// sending a 1,000 Hz sine and writing what it receives into a WAV file; the machine's sound devices are those of
// a PulseAudio of the test's own (the program's microphone hears a 600 Hz sine, its speaker is probed).
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <future>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "RecordedSound.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"
#include "VoiceFile.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;

namespace {

constexpr double PeerHz = 1000, OursHz = 600, RingHz = 2000;
constexpr const char *Ringer = "kv_ringer";

struct CallRecorder : CallListener {
	std::vector<Call::State> states;
	std::string digits;
	void onStateChanged(const std::shared_ptr<Call> &, Call::State state, const std::string &) override {
		states.push_back(state);
	}
	void onDtmfReceived(const std::shared_ptr<Call> &, int dtmf) override {
		digits += char(dtmf);
	}
	bool encrypted = false;
	void onEncryptionChanged(const std::shared_ptr<Call> &, bool on, const std::string &) override {
		encrypted = encrypted || on;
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
		// Asked for as the settings may ask; what the call has is told by its current parameters.
		params->setMediaEncryption(MediaEncryption::Srtp);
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
		QVERIFY(mSound.addSink(Ringer));
		QVERIFY(mSound.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(OursHz, 8000, 8000 * 900)));
		mPeer = std::make_unique<Baresip>(mLab, Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password));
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
		// Its media goes as plain RTP: the call does not claim the encryption it was asked for.
		QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::None);
		QVERIFY(!recorder->encrypted);
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);

		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		QVERIFY(waitFor([&] { return call->getDuration() >= 3 && peerHears(OursHz); }, 40000));
		// The levels of the last blocks captured and played (one played before its packet came is silent).
		QVERIFY(waitFor([&] { return call->getRecordVolume() > -40.f && call->getPlayVolume() > -40.f; }));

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
		// The round trip, from the phone's RTCP reports of ours: measured, and short on loopback. Both sides report
		// every 5 s or so, and a round trip needs one of ours to reach the phone before its next report: seen 9 to
		// 20 s into the call.
		QVERIFY2(waitFor(
		             [&] {
			             auto now = call->getAudioStats();
			             return now && now->getRoundTripDelayMs() > 0.f;
		             },
		             60000),
		         story().constData());
		QVERIFY2(call->getAudioStats()->getRoundTripDelayMs() < 50.f,
		         qPrintable(QString::number(call->getAudioStats()->getRoundTripDelayMs())));
		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
		QVERIFY(call->getCallLog()->getDuration() >= 3);
	}
	// Other codecs enabled during a call: Call::update offers them, and the call goes on in the new codec with the
	// phone's tone still heard here and ours decoded there in the new codec (Opus is told by its lower rate as
	// well). baresip 1.0 after a codec change within a call: its recording of what it receives stops (the sndfile
	// filter leaves its receiving pipeline), so what it decodes is read from its audio_debug; and its own sender
	// stops when its codec goes from 8 kHz to 48 kHz (its tx time stands still), so its tone is not awaited there.
	void changesCodec_data() {
		QTest::addColumn<QString>("from");
		QTest::addColumn<QString>("to");
		QTest::addColumn<bool>("phoneSends");
		QTest::newRow("PCMU to PCMA") << "PCMU"
		                              << "PCMA" << true;
		QTest::newRow("PCMU to Opus") << "PCMU"
		                              << "opus" << false;
		QTest::newRow("Opus to PCMU") << "opus"
		                              << "PCMU" << true;
	}
	void changesCodec() {
		QFETCH(QString, from);
		QFETCH(QString, to);
		QFETCH(bool, phoneSends);
		useCodec(from.toStdString());
		auto recorder = std::make_shared<CallRecorder>();
		auto call = callPeer(recorder);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		const auto used = [&] {
			auto type = call->getCurrentParams() ? call->getCurrentParams()->getUsedAudioPayloadType() : nullptr;
			return type ? QString::fromStdString(type->getMimeType()) : QString();
		};
		QCOMPARE(used(), from);
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));

		useCodec(to.toStdString());
		QCOMPARE(call->update(call->getParams()->clone()), 0);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning && used() == to; }),
		         story().constData());
		QVERIFY(recorder->saw(Call::State::Updating));
		const int changedAt = call->getDuration();
		const auto media = [&] {
			auto stats = call->getAudioStats();
			return QString("down %1 kbit/s, up %2 kbit/s; the phone: %3")
			    .arg(stats ? stats->getDownloadBandwidth() : -1.f)
			    .arg(stats ? stats->getUploadBandwidth() : -1.f)
			    .arg(mPeer->command("audio_debug"));
		};
		if (phoneSends) QVERIFY2(waitFor([&] { return speakerHears(PeerHz); }), qPrintable(media()));
		const QString decoded = to == "opus" ? "decode: opus 48000Hz" : "decode: " + to + " 8000Hz";
		QVERIFY2(waitFor([&] { return call->getDuration() >= changedAt + 2 && media().contains(decoded); }),
		         qPrintable(media()));
		// Opus's rate is far under G.711's 80 kbit/s.
		const bool opus = to == "opus";
		QVERIFY2(waitFor([&] {
			         auto stats = call->getAudioStats();
			         if (!stats || stats->getUploadBandwidth() < 10 ||
			             (phoneSends && stats->getDownloadBandwidth() < 10))
				         return false;
			         return opus == (stats->getUploadBandwidth() < 70) &&
			                (!phoneSends || opus == (stats->getDownloadBandwidth() < 70));
		         }),
		         qPrintable(media()));
		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
	}

	// In one call: key-pad tones both ways (as RTP events, or as SIP INFO when the settings ask), the phone's
	// hold and resume, ours (the phone is told sendonly: it only receives), the microphone's mute, and the
	// phone's BYE.
	void tonesHoldMuteAndTheirBye_data() {
		QTest::addColumn<bool>("byInfo");
		QTest::newRow("RTP events") << false;
		QTest::newRow("SIP INFO") << true;
	}
	void tonesHoldMuteAndTheirBye() {
		QFETCH(bool, byInfo);
		useCodec("PCMU");
		mCore->getConfig()->setBool("sip", "use_info", byInfo);
		auto recorder = std::make_shared<CallRecorder>();
		auto call = callPeer(recorder);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);

		QCOMPARE(call->sendDtmf('5'), 0);
		QJsonObject tone;
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_DTMF_START", &tone), 20000);
		QCOMPARE(tone.value("param").toString(), QStringLiteral("5"));
		mPeer->command("sndcode", "7");
		QVERIFY(waitFor([&] { return recorder->digits == "7"; }));

		// The microphone's mute: the phone gets silence, not the tone.
		QVERIFY(waitFor([&] { return peerHears(OursHz); }));
		call->setMicrophoneMuted(true);
		QVERIFY(waitFor([&] {
			int rate = 8000;
			kvtest::RecordedSound got;
			got.samples = mPeer->received(&rate);
			if (got.samples.size() < size_t(rate / 2)) return false;
			got.samples.erase(got.samples.begin(), got.samples.end() - rate / 2);
			return got.rmsDb() < -60;
		}));
		call->setMicrophoneMuted(false);
		QVERIFY(waitFor([&] { return peerHears(OursHz); }));
		// The speaker's mute: nothing is played, then the phone's tone again.
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		call->setSpeakerMuted(true);
		QVERIFY(waitFor([&] {
			mCore->iterate();
			kvtest::RecordedSound played;
			played.samples = speaker();
			return played.rmsDb() < -60;
		}));
		call->setSpeakerMuted(false);
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));

		mPeer->command("hold");
		QVERIFY(waitFor([&] { return call->getState() == Call::State::PausedByRemote; }));
		mPeer->command("resume");
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));

		QCOMPARE(call->pause(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Paused; }));
		QVERIFY(recorder->saw(Call::State::Pausing));
		QVERIFY2(mPeer->command("audio_debug").contains("dir=recvonly"), qPrintable(mPeer->command("audio_debug")));
		QCOMPARE(call->resume(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		QVERIFY(recorder->saw(Call::State::Resuming));
		QVERIFY(mPeer->command("audio_debug").contains("dir=sendrecv"));
		// Sound flows both ways again (the phone's own player stays still after its re-INVITEs: what this side
		// sends is seen in the statistics of a second after the resume).
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		const auto resumed = call->getAudioStats();
		QVERIFY(waitFor([&] {
			auto now = call->getAudioStats();
			return now && now != resumed && now->getUploadBandwidth() > 10 && now->getDownloadBandwidth() > 10;
		}));

		mPeer->command("hangup");
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
		QVERIFY(recorder->saw(Call::State::End));
		QCOMPARE(call->getReason(), Reason::None);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
		mPeer->clearEvents();
		mCore->getConfig()->setBool("sip", "use_info", false);
	}

	// A phone that answers early (183 with its description; baresip's early answer sends nothing): its tone is
	// heard while the call is still OutgoingEarlyMedia; its answer then connects the call, the tone going on.
	void thePhoneAnswersEarly() {
		useCodec("PCMU");
		kvtest::SipPeer phone(mLab, SipLab::Peer);
		QVERIFY(phone.registerAtLab());
		phone.answerEarly(PeerHz);
		auto recorder = std::make_shared<CallRecorder>();
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(mAccount);
		auto call = mCore->inviteAddressWithParams(Address::parse(phone.address().toStdString()), params);
		QVERIFY(call);
		call->addListener(recorder);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::OutgoingEarlyMedia; }), story().constData());
		QVERIFY2(waitFor([&] { return speakerHears(PeerHz); }), story().constData());
		QCOMPARE(call->getState(), Call::State::OutgoingEarlyMedia);
		QVERIFY(!recorder->saw(Call::State::Connected));
		// This side's sound flows early too.
		QTRY_VERIFY_WITH_TIMEOUT(phone.heardTheCaller(), 20000);

		QVERIFY(phone.answerEarlyCall());
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		QVERIFY(recorder->saw(Call::State::Connected));
		QCOMPARE(QString::fromStdString(call->getCurrentParams()->getUsedAudioPayloadType()->getMimeType()),
		         QStringLiteral("PCMU"));
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		QCOMPARE(call->terminate(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
		QTRY_VERIFY_WITH_TIMEOUT(!phone.received("BYE").isEmpty(), 20000);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
	}

	// The phone's call is let hear this side before it is answered (183 with the answer): IncomingEarlyMedia, the
	// program's tone reaching the phone while it still rings; then answered, the call connects.
	void theProgramAnswersEarly() {
		useCodec("PCMU");
		mPeer->clearEvents();
		mPeer->forgetReceived();
		mCoreRecorder->incoming.clear();
		mPeer->command("answermode", "manual");
		mPeer->command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
		QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
		auto call = mCoreRecorder->incoming.front();
		auto recorder = std::make_shared<CallRecorder>();
		call->addListener(recorder);
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_RINGING"), 20000);
		QCOMPARE(call->acceptEarlyMedia(), 0);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::IncomingEarlyMedia; }), story().constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_PROGRESS"), 20000);
		QVERIFY2(waitFor([&] { return peerHears(OursHz); }), story().constData());
		// Asked once only; still unanswered.
		QCOMPARE(call->acceptEarlyMedia(), -1);
		QCOMPARE(call->getState(), Call::State::IncomingEarlyMedia);
		QVERIFY(!mPeer->hasEvent("CALL_ESTABLISHED"));

		QCOMPARE(call->accept(), 0);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		QVERIFY(recorder->saw(Call::State::Connected));
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		QVERIFY(waitFor([&] { return peerHears(OursHz); }));
		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
		mPeer->command("answermode", "auto");
	}

	// A phone that holds and resumes by UPDATE rather than re-INVITE: each offer is answered in the UPDATE's 200,
	// read the right way round, and followed as a re-INVITE's is. An UPDATE without an offer is agreed to; one of
	// no call here is refused.
	void theirUpdates() {
		useCodec("PCMU");
		mCoreRecorder->incoming.clear();
		kvtest::SipPeer phone(mLab, SipLab::Peer);
		QUdpSocket media;
		QVERIFY(media.bind(QHostAddress::LocalHost, 0));
		const auto offer = [&](int version, const char *direction) {
			return QByteArray("v=0\r\no=peer 7 ") + QByteArray::number(version) +
			       " IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=audio " +
			       QByteArray::number(media.localPort()) + " RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\na=" + direction +
			       "\r\n";
		};
		const QString alice = QStringLiteral("sip:alice@%1").arg(SipLab::Domain);
		auto answered = std::async(std::launch::async, [&] { return phone.invite(alice, offer(1, "sendrecv")); });
		QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
		auto call = mCoreRecorder->incoming.front();
		// While it rings here, nothing answers an offer yet: the phone is asked to wait.
		kvtest::SipPeer::Dialog ringing;
		QVERIFY(waitFor([&] { return (ringing = phone.earlyDialog()).established(); }));
		const QByteArray early = phone.inDialog(ringing, "UPDATE", "application/sdp", offer(2, "sendonly"));
		QVERIFY2(early.startsWith("SIP/2.0 500") && kvtest::SipPeer::headerOf(early, "Retry-After") == "1",
		         early.constData());
		QCOMPARE(call->getState(), Call::State::IncomingReceived);
		QCOMPARE(call->accept(), 0);
		QVERIFY(waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
		auto dialog = answered.get();
		dialog.cseq = ringing.cseq;
		QVERIFY2(dialog.established(), dialog.answer.constData());
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		QVERIFY2(kvtest::SipPeer::headerOf(dialog.answer, "Allow").contains("UPDATE"), dialog.answer.constData());

		struct Step {
			const char *direction, *answered;
			Call::State state;
		};
		int version = 2;
		for (const Step step : {Step{"sendonly", "a=recvonly", Call::State::PausedByRemote},
		                        Step{"sendrecv", "a=sendrecv", Call::State::StreamsRunning},
		                        Step{"inactive", "a=inactive", Call::State::PausedByRemote},
		                        Step{"sendrecv", "a=sendrecv", Call::State::StreamsRunning}}) {
			// Answered on the loop thread: the core is not needed for it.
			const QByteArray answer =
			    phone.inDialog(dialog, "UPDATE", "application/sdp", offer(++version, step.direction));
			QVERIFY2(answer.startsWith("SIP/2.0 200"), answer.constData());
			QVERIFY2(kvtest::SipPeer::bodyOf(answer).contains(step.answered), answer.constData());
			QVERIFY2(waitFor([&] { return call->getState() == step.state; }), step.direction);
		}
		QVERIFY(phone.inDialog(dialog, "UPDATE").startsWith("SIP/2.0 200"));
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		auto stranger = dialog;
		stranger.remoteTag = "nobody";
		QVERIFY(phone.inDialog(stranger, "UPDATE", "application/sdp", offer(++version, "sendonly"))
		            .startsWith("SIP/2.0 481"));

		QCOMPARE(call->terminate(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
		QTRY_VERIFY_WITH_TIMEOUT(!phone.received("BYE").isEmpty(), 20000);
	}

	// The phone calls: the call rings here, is answered from the core, and carries sound both ways; it is
	// recorded (both sides, in the program's recording format); this side's BYE ends it.
	void thePhoneCalls() {
		useCodec("PCMA");
		const int missedBefore = mCore->getMissedCallsCount();
		mCoreRecorder->incoming.clear();
		mPeer->command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
		QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
		auto call = mCoreRecorder->incoming.front();
		QCOMPARE(call->getDir(), Call::Dir::Incoming);
		QCOMPARE(QString::fromStdString(call->getRemoteAddress()->asStringUriOnly()), mPeer->aor());
		QCOMPARE(call->getState(), Call::State::IncomingReceived);
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_RINGING"), 20000);
		QCOMPARE(call->accept(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		QCOMPARE(QString::fromStdString(call->getCurrentParams()->getUsedAudioPayloadType()->getMimeType()),
		         QStringLiteral("PCMA"));
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));
		QVERIFY(waitFor([&] { return peerHears(OursHz); }));
		// Both a transfer and a merge go over the network (tst_NetworkTransfer, tst_NetworkConference).
		QVERIFY(call->isTransferAvailable() && call->isConferenceAvailable());

		const QString file = mDir.filePath("incoming.mkv");
		auto params = call->getParams()->clone();
		params->setRecordFile(file.toStdString());
		QCOMPARE(call->update(params), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		QCOMPARE(call->startRecording(), 0);
		QTest::qWait(2000);
		QCOMPARE(call->stopRecording(), 0);
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::readRecordedSound(file).samplesMs() > 1500, 20000);
		const auto sound = kvtest::readRecordedSound(file);
		QCOMPARE(sound.format, QStringLiteral("matroska"));
		QVERIFY(kvtest::toneShare(sound.samples, OursHz, 8000) > 0.3);
		QVERIFY(kvtest::toneShare(sound.samples, PeerHz, 8000) > 0.3);

		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
		QCOMPARE(call->getCallLog()->getDir(), Call::Dir::Incoming);
		QCOMPARE(mCore->getMissedCallsCount(), missedBefore);
	}

	// A call that comes in rings, a network call as a demo call does: the core's ring file plays on the ringer
	// device of the settings (heard on that sink's monitor, by its frequency; not on the speaker), and stops when
	// the call is answered or given up. With ringing disabled (do not disturb) nothing rings.
	void ringsOnTheRingerDevice_data() {
		QTest::addColumn<bool>("network");
		QTest::addColumn<QString>("how");
		QTest::newRow("network, answered") << true << "answer";
		QTest::newRow("network, given up there") << true << "give up";
		QTest::newRow("network, ringing disabled") << true << "disabled";
		QTest::newRow("demo, answered") << false << "answer";
		QTest::newRow("demo, given up there") << false << "give up";
	}
	void ringsOnTheRingerDevice() {
		QFETCH(bool, network);
		QFETCH(QString, how);
		useCodec("PCMU");
		// Stereo at 16 kHz: the file is read as it is and played at the device's rate.
		const QString ring = mDir.filePath("ring.wav");
		std::vector<int16_t> stereo;
		for (int16_t s : kvtest::sine(RingHz, 16000, 16000 * 3, 12000))
			stereo.insert(stereo.end(), {s, s});
		QVERIFY(kvtest::writeWavFile(ring, 16000, 2, stereo));
		mCore->setRing(ring.toStdString());
		QVERIFY(device(Ringer));
		mCore->setRingerDevice(Ringer);
		mCore->getConfig()->setInt("sound", "disable_ringing", how == "disabled" ? 1 : 0);
		auto ringer = [this](size_t samples) {
			mCore->iterate();
			kvtest::RecordedSound heard;
			heard.samples = mSound.record(QString(Ringer) + ".monitor", 16000, samples);
			return heard;
		};
		double heardDb = 0, heardShare = 0;
		auto ringing = [&] {
			const auto heard = ringer(8000);
			heardDb = heard.rmsDb();
			heardShare = kvtest::toneShare(heard.samples, RingHz, 16000);
			return heardDb > -30 && heardShare > 0.8;
		};
		auto quiet = [&] { return (heardDb = ringer(4000).rmsDb()) < -60; };

		mCoreRecorder->incoming.clear();
		mPeer->clearEvents();
		std::shared_ptr<Call> call;
		if (network) {
			mPeer->command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
			QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
			call = mCoreRecorder->incoming.front();
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_RINGING"), 20000);
		} else {
			call = sim::receiveCall(mCore, "sip:caller@sip.kestrova.example");
		}
		QCOMPARE(call->getState(), Call::State::IncomingReceived);
		if (how == "disabled") {
			QVERIFY(!sim::ringing(mCore));
			QVERIFY(quiet());
			QTest::qWait(500);
			QVERIFY(quiet());
			QCOMPARE(call->decline(Reason::Declined), 0);
			QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_CLOSED"), 20000);
			mCore->getConfig()->setInt("sound", "disable_ringing", 0);
			return;
		}
		const auto now = sim::ringing(mCore);
		QVERIFY(now && now->onMachine);
		QCOMPARE(now->device, std::string(Ringer));
		QVERIFY2(waitFor([&] { return ringing(); }, 10000), story().constData());
		qInfo("the ringer: %.1f dB, %.2f of it at %.0f Hz", heardDb, heardShare, RingHz);
		// The speaker plays nothing of it.
		kvtest::RecordedSound speakerHeard;
		speakerHeard.samples = speaker();
		QVERIFY2(speakerHeard.rmsDb() < -60, qPrintable(QString::number(speakerHeard.rmsDb())));

		if (how == "answer") {
			QCOMPARE(call->accept(), 0);
			QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		} else if (network) {
			mPeer->command("hangup");
		} else {
			sim::endCall(mCore, call, Call::Status::Missed);
		}
		QVERIFY(waitFor([&] { return quiet(); }, 10000));
		qInfo("then: %.1f dB", heardDb);
		QVERIFY(!sim::ringing(mCore));
		if (how == "answer") {
			if (network) {
				hangUp(call);
			} else {
				QCOMPARE(call->terminate(), 0);
				QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
			}
		} else {
			QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
			QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Missed);
		}
		mPeer->clearEvents();
	}

	// Each way a call ends unanswered, with the state, the reason and the log's status it shows.
	void unanswered_data() {
		QTest::addColumn<QString>("how");
		QTest::addColumn<int>("endState");
		QTest::addColumn<int>("reason");
		QTest::addColumn<int>("code");
		QTest::addColumn<int>("status");
		QTest::addColumn<QString>("peerHears");
		QTest::newRow("busy") << "busy" << int(Call::State::Error) << int(Reason::Busy) << 486
		                      << int(Call::Status::Declined) << "";
		QTest::newRow("not found") << "not found" << int(Call::State::Error) << int(Reason::NotFound) << 404
		                           << int(Call::Status::Aborted) << "";
		QTest::newRow("cancelled here") << "cancel" << int(Call::State::End) << int(Reason::None) << 0
		                                << int(Call::Status::Aborted) << "";
		QTest::newRow("declined here") << "decline" << int(Call::State::End) << int(Reason::Declined) << 0
		                               << int(Call::Status::Declined) << "603";
		// As the views decline: the call ended with the reason's error, which the phone must hear, not a hang-up.
		QTest::newRow("declined here with its reason")
		    << "decline with info" << int(Call::State::End) << int(Reason::Declined) << 0 << int(Call::Status::Declined)
		    << "603";
		QTest::newRow("cancelled there") << "missed" << int(Call::State::End) << int(Reason::None) << 0
		                                 << int(Call::Status::Missed) << "";
		QTest::newRow("no answer") << "no answer" << int(Call::State::End) << int(Reason::NotAnswered) << 480
		                           << int(Call::Status::Missed) << "480";
		// Ours rings there until the settings' time is up: a failure to reach, as the views tell it.
		QTest::newRow("no answer there") << "unanswered there" << int(Call::State::Error) << int(Reason::NotAnswered)
		                                 << 408 << int(Call::Status::Aborted) << "";
	}
	void unanswered() {
		QFETCH(QString, how);
		QFETCH(int, endState);
		QFETCH(int, reason);
		QFETCH(int, code);
		QFETCH(int, status);
		QFETCH(QString, peerHears);
		useCodec("PCMU");
		mPeer->command("answermode", "manual");
		mPeer->clearEvents();
		mCoreRecorder->incoming.clear();
		const int missedBefore = mCore->getMissedCallsCount();
		auto recorder = std::make_shared<CallRecorder>();
		std::shared_ptr<Call> call;
		const bool incoming = how.startsWith("decline") || how == "missed" || how == "no answer";
		if (how == "no answer") mCore->getConfig()->setInt("sip", "inc_timeout", 1);
		if (how == "unanswered there") mCore->getConfig()->setInt("sip", "out_timeout", 2);
		if (incoming) {
			mPeer->command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
			QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
			call = mCoreRecorder->incoming.front();
			call->addListener(recorder);
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_RINGING"), 20000);
			if (how == "decline") QCOMPARE(call->decline(Reason::Declined), 0);
			if (how == "decline with info") {
				auto info = Factory::get()->createErrorInfo();
				info->set("SIP", Reason::Declined, 603, "Decline", "");
				QCOMPARE(call->terminateWithErrorInfo(info), 0);
			}
			if (how == "missed") mPeer->command("hangup");
		} else if (how == "not found") {
			auto params = mCore->createCallParams(nullptr);
			params->setAccount(mAccount);
			call = mCore->inviteAddressWithParams(Address::parse(std::string("sip:nobody@") + SipLab::Domain), params);
			call->addListener(recorder);
		} else {
			call = callPeer(recorder);
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_INCOMING"), 20000);
			QVERIFY(waitFor([&] { return call->getState() == Call::State::OutgoingRinging; }));
			if (how == "busy") mPeer->command("hangup");
			else if (how == "cancel") QCOMPARE(call->terminate(), 0);
		}
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::Released; }), story().constData());
		QVERIFY(recorder->saw(Call::State(endState)));
		QCOMPARE(int(call->getReason()), reason);
		if (code) QCOMPARE(call->getErrorInfo() ? call->getErrorInfo()->getProtocolCode() : 0, code);
		QCOMPARE(int(call->getCallLog()->getStatus()), status);
		QCOMPARE(mCore->getMissedCallsCount(), missedBefore + (status == int(Call::Status::Missed) ? 1 : 0));
		QJsonObject closed;
		if (how != "not found") {
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_CLOSED", &closed), 20000);
			if (!peerHears.isEmpty())
				QVERIFY2(closed.value("param").toString().contains(peerHears),
				         qPrintable(closed.value("param").toString()));
		}
		mCore->getConfig()->setInt("sip", "inc_timeout", 30);
		mCore->getConfig()->setInt("sip", "out_timeout", 0);
		mPeer->command("answermode", "auto");
	}

	// A second call holds the first, placed from here or answered here: the first goes Paused and its phone is told
	// (it only receives), the second carries sound; the first is resumed once the second is over.
	void aSecondCallHoldsTheFirst_data() {
		QTest::addColumn<bool>("answered");
		QTest::newRow("placed") << false;
		QTest::newRow("answered") << true;
	}
	void aSecondCallHoldsTheFirst() {
		QFETCH(bool, answered);
		useCodec("PCMU");
		QString why;
		Baresip other(mLab, Baresip::Options::of(SipLab::Peer.name, SipLab::Peer.password));
		QVERIFY2(other.start(&why), qPrintable(why));
		mPeer->clearEvents();
		auto recorder = std::make_shared<CallRecorder>();
		auto first = callPeer(recorder);
		QVERIFY2(waitFor([&] { return first->getState() == Call::State::StreamsRunning; }), story().constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);

		std::shared_ptr<Call> second;
		if (answered) {
			mCoreRecorder->incoming.clear();
			other.command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
			QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
			second = mCoreRecorder->incoming.front();
			QCOMPARE(first->getState(), Call::State::StreamsRunning);
			QCOMPARE(second->accept(), 0);
		} else {
			auto params = mCore->createCallParams(nullptr);
			params->setAccount(mAccount);
			second = mCore->inviteAddressWithParams(Address::parse(other.aor().toStdString()), params);
			QVERIFY(second);
		}
		QVERIFY2(waitFor([&] { return first->getState() == Call::State::Paused; }), story().constData());
		QVERIFY(waitFor([&] { return second->getState() == Call::State::StreamsRunning; }));
		QVERIFY2(mPeer->command("audio_debug").contains("dir=recvonly"), qPrintable(mPeer->command("audio_debug")));
		QTRY_VERIFY_WITH_TIMEOUT(other.hasEvent("CALL_ESTABLISHED"), 20000);
		QVERIFY(waitFor([&] { return speakerHears(PeerHz); }));

		QCOMPARE(second->terminate(), 0);
		QVERIFY(waitFor([&] { return second->getState() == Call::State::Released; }));
		QTRY_VERIFY_WITH_TIMEOUT(other.hasEvent("CALL_CLOSED"), 20000);
		QCOMPARE(first->getState(), Call::State::Paused);
		QCOMPARE(first->resume(), 0);
		QVERIFY(waitFor([&] { return first->getState() == Call::State::StreamsRunning; }));
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->command("audio_debug").contains("dir=sendrecv"), 20000);
		hangUp(first);
	}

	// Without a codec both sides have, nothing rings: the phone's call is refused (488), ours fails with the
	// reason the views call incompatible media.
	void noCommonCodec() {
		useCodec("none");
		mCoreRecorder->incoming.clear();
		mPeer->clearEvents();
		mPeer->command("dial", QStringLiteral("sip:alice@%1").arg(SipLab::Domain));
		QJsonObject closed;
		// The refusal is the core's: it runs as the core is iterated.
		QVERIFY(waitFor([&] { return mPeer->hasEvent("CALL_CLOSED", &closed); }));
		QVERIFY2(closed.value("param").toString().contains("488"), qPrintable(closed.value("param").toString()));
		mCore->iterate();
		QVERIFY(mCoreRecorder->incoming.empty());

		auto recorder = std::make_shared<CallRecorder>();
		auto call = callPeer(recorder);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
		QVERIFY(recorder->saw(Call::State::Error));
		QCOMPARE(call->getReason(), Reason::NotAcceptable);
		mPeer->clearEvents();
	}
};

KV_TEST(NetworkCallsTest)
KV_TEST_PRIVATE_NETWORK(NetworkCallsTest)
#include "tst_NetworkCalls.moc"
