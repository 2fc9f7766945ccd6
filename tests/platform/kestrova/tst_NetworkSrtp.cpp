// Encrypted media of network calls: SRTP with SDES keys between the program and a real SIP phone (baresip with its
// srtp module, at the lab's Kamailio), following the media-encryption setting and its mandatory switch, over TLS
// only; and the streams' SRTP on their own (both suites, a wrong key, plain packets thrown at it).
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <future>
#include <kestrova/kestrova.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"
#include "net/loop.hh"
#include "net/media/audio_stream.hh"
#include "net/media/srtp.hh"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;
namespace net = kestrova::detail::net;

namespace {

// The two pitches differ so that a passing tone check shows which side the sound came from: our
// own microphone tone looping back to the speaker would not pass for the phone's.
constexpr double PeerHz = 1000, OursHz = 600;

// Keeps what the call reports about its encryption, so the tests can check the last report and
// that no report ever said "on" for a call in the clear.
struct CallRecorder : CallListener {
	std::vector<bool> encryption; // what each onEncryptionChanged said
	void onEncryptionChanged(const std::shared_ptr<Call> &, bool on, const std::string &token) override {
		encryption.push_back(on);
		// Appended rather than replaced, so a code given in an early report still shows at the
		// end, where the encrypted calls require this to be empty.
		tokens += token;
	}
	std::string tokens;
};

// Collects the calls that rang here. A refused call must leave the list empty, and cleanup()
// empties it so that front() is the current row's call.
struct CoreRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> incoming;
	void onCallStateChanged(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<Call> &call,
	                        Call::State state,
	                        const std::string &) override {
		if (state == Call::State::IncomingReceived) incoming.push_back(call);
	}
};

// Runs fn on the loop's thread and hands its result back. get() blocks until the task has run,
// which is why callers may capture their locals by reference; it must be called from outside the
// loop's thread. A packaged_task can only be moved, so the shared pointer is what lets the posted
// lambda be copied.
template <typename F>
auto onLoop(net::Loop &loop, F fn) {
	auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
	auto result = task->get_future();
	loop.post([task] { (*task)(); });
	return result.get();
}

// One side of a PCMU stream to a port on this machine. Payload type 0 is the fixed number of PCMU,
// and RTCP goes to the port after RTP: 41000 gives 41001.
net::media::AudioParams pcmuTo(uint16_t remotePort, bool send, bool receive) {
	net::media::AudioParams p;
	p.codec = "PCMU";
	p.sendPt = 0;
	p.receivePts = {0};
	p.remoteHost = "127.0.0.1";
	p.remotePort = remotePort;
	p.remoteRtcpPort = uint16_t(remotePort + 1);
	p.send = send;
	p.receive = receive;
	return p;
}

// A key written as a line would carry it: what no log line may hold.
const QRegularExpression WrittenKey("inline:[A-Za-z0-9+/]{40}");

} // namespace

// The lab, sound server and core are started once and shared by all rows. What keeps rows apart is
// that each call test picks its phone with usePeer(), sets both encryption settings anew and
// clears the log before it calls, and cleanup() then ends leftover calls.
class NetworkSrtpTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	std::unique_ptr<Baresip> mPeer;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<Account> mTls, mUdp;
	std::shared_ptr<CoreRecorder> mCoreRecorder = std::make_shared<CoreRecorder>();
	QString mPeerMedia = "unset";

	// Iterates the core before each look at the condition, so its state changes arrive while
	// waiting. The QTRY macros process Qt's events without iterating the core; here they wait on
	// the phone, the lab or the bare streams.
	template <class Condition>
	bool waitFor(Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    mCore->iterate();
			    return condition();
		    },
		    timeoutMs);
	}

	// Prints the state of things for a failed check and returns a short text for QVERIFY2.
	QByteArray story(const std::shared_ptr<Call> &call = {}) {
		if (call) qInfo() << "call state" << int(call->getState()) << errorPhrase(call);
		// The last 15 lines: a log of 40 starts at 25, and one of 10 is held at 0 instead of going
		// to -5.
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 15)))
			qInfo().noquote() << "SDK:" << line;
		if (mPeer) qInfo().noquote() << "baresip:" << mPeer->log().right(3000);
		return "see the log above";
	}

	// Bob with that media encryption on his account ("" for none), started again when it changes.
	bool usePeer(const QString &media) {
		// The running phone serves again when its setting is the same. Its old events go first, or
		// the CALL_CLOSED of an earlier row would satisfy this one.
		if (mPeer && mPeerMedia == media) {
			mPeer->clearEvents();
			return true;
		}
		// The old phone goes before the new one is made, so two phones are not running as bob at
		// once.
		mPeer.reset();
		auto options = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
		options.modules = {"srtp.so"};
		options.accountParams = media;
		mPeer = std::make_unique<Baresip>(mLab, options);
		QString why;
		if (!mPeer->start(&why)) {
			qWarning().noquote() << why;
			return false;
		}
		mPeerMedia = media;
		return true;
	}

	// Finds a device by its exact id, or gives null; initTestCase() checks both ids before it
	// hands the devices to the core.
	std::shared_ptr<AudioDevice> device(const char *id) {
		for (const auto &d : mCore->getExtendedAudioDevices())
			if (d->getId() == id) return d;
		return nullptr;
	}

	// True when the wanted pitch makes up more than 0.8 of what the speaker played, so noise or a
	// broken tone does not pass.
	bool speakerHears(double hz) {
		mCore->iterate();
		return kvtest::toneShare(mSound.record(PulseAudio::SpeakerProbe, 8000, 4000), hz, 8000) > 0.8;
	}
	// Judges only the newest second, as many samples as the phone's rate says (8000 at 8000 Hz),
	// so silence from before the audio started does not count against the tone. With less than a
	// second recorded the answer is false, which also keeps last() within its bounds.
	bool peerHears(double hz) {
		int rate = 8000;
		const auto got = mPeer->received(&rate);
		if (got.size() < size_t(rate)) return false;
		return kvtest::toneShare(std::span(got).last(size_t(rate)), hz, uint32_t(rate)) > 0.8;
	}

	// Sets both values every time, so a mandatory switch from an earlier row cannot linger. The
	// tests do this before the call is made or offered.
	void setEncryption(MediaEncryption encryption, bool mandatory) {
		mCore->setMediaEncryption(encryption);
		mCore->setMediaEncryptionMandatory(mandatory);
	}

	// Both sides hear each other, the call shows SRTP, and nothing of its keys reached the log.
	void checkEncryptedCall(const std::shared_ptr<Call> &call, const std::shared_ptr<CallRecorder> &recorder) {
		QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::Srtp);
		// The emptiness check must come first, as back() on an empty vector is undefined. Only the
		// last report has to say "on".
		QVERIFY(!recorder->encryption.empty() && recorder->encryption.back());
		QVERIFY(recorder->tokens.empty()); // SRTP has no code to compare
		QVERIFY2(waitFor([&] { return speakerHears(PeerHz); }), story().constData());
		QVERIFY2(waitFor([&] { return peerHears(OursHz); }, 40000), story().constData());
		// Nothing fails the checks while the call runs (a packet the phone sent before its own keys were set may).
		QVERIFY(waitFor([&] { return call->getAudioStats() != nullptr; }));
		const uint64_t failed = call->getAudioStats()->getDecryptionFailures();
		QVERIFY2(failed < 5, qPrintable(QString::number(failed)));
		// Lets the call's duration grow by 3, from 7 to 10 say, and then wants the same failure
		// count as before: the few early failures are forgiven, new ones in the running call are
		// not.
		const int at = call->getDuration();
		QVERIFY(waitFor([&] { return call->getDuration() >= at + 3; }));
		QCOMPARE(call->getAudioStats()->getDecryptionFailures(), failed);
		// The keys went in the descriptions, hidden in the trace.
		QVERIFY2(mLog.count("a=crypto:") >= 2, story().constData());
		QVERIFY(mLog.count("inline:<hidden>") >= 2);
		// A written key is 40 base64 characters, which carry 30 bytes: a 16-byte key and a 14-byte
		// salt. The hidden form does not match, since "<" is not a base64 character.
		for (const auto &line : mLog.lines())
			QVERIFY2(!WrittenKey.match(line).hasMatch(), qPrintable(line.left(2000)));
	}

	// Ends the call unless it is over already, then waits for both sides: Released here,
	// CALL_CLOSED at the phone. The phone's events are cleared last, so the next row starts
	// without them.
	void hangUp(const std::shared_ptr<Call> &call) {
		if (call && call->getState() != Call::State::Released && call->getState() != Call::State::End &&
		    call->getState() != Call::State::Error)
			call->terminate();
		waitFor([&] { return !call || call->getState() == Call::State::Released; });
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_CLOSED"), 20000);
		mPeer->clearEvents();
	}

	QString errorPhrase(const std::shared_ptr<Call> &call) {
		auto info = call->getErrorInfo();
		return info ? QString::fromStdString(info->getPhrase()) : QString();
	}

private slots:
	// The order matters: the lab gives the core its authority and registrar addresses, and the
	// sound server must run before its devices can be found and chosen.
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		// 8000 * 900 samples at 8000 a second make 15 minutes of tone, playing in the background
		// for all the rows.
		QVERIFY(mSound.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(OursHz, 8000, 8000 * 900)));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc", mCoreRecorder);
		// checkEncryptedCall() counts the crypto lines of the traced messages, so without the
		// trace it would find none.
		mCore->getConfig()->setBool("sip", "trace_messages", true);
		// Leaves PCMU as the only codec.
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "PCMU");
		// The TLS registration has to accept the lab's own certificate authority, so this comes
		// before the accounts are added.
		mCore->setRootCa(mLab.authority().toStdString());
		for (const auto &user : {SipLab::Alice, SipLab::Peer})
			mCore->addAuthInfo(Factory::get()->createAuthInfo(user.name, "", user.password, "", "", SipLab::Domain));
		const auto add = [&](const SipLab::User &user, const char *transport) {
			return kvtest::addSdkAccount(
			    mCore, std::string("sip:") + user.name + "@" + SipLab::Domain, std::string(transport) == "tls",
			    [&](const std::shared_ptr<AccountParams> &params) {
				    params->setServerAddress(Address::parse(mLab.registrar(transport).toStdString()));
			    });
		};
		// One account for each transport. The tests choose TLS or UDP by choosing the account,
		// with alice for "tls" and the other user for "udp".
		mTls = add(SipLab::Alice, "tls");
		mUdp = add(SipLab::Peer, "udp");
		QVERIFY2(waitFor([&] {
			         return mTls->getState() == RegistrationState::Ok && mUdp->getState() == RegistrationState::Ok;
		         }),
		         story().constData());
		// Calls to alice are sent to this contact, so it has to name TLS for the incoming rows to
		// arrive over it.
		QVERIFY(mTls->getContactAddress()->asStringUriOnly().find("transport=tls") != std::string::npos);
		QVERIFY(device(PulseAudio::Microphone) && device(PulseAudio::Speaker));
		mCore->setInputAudioDevice(device(PulseAudio::Microphone));
		mCore->setOutputAudioDevice(device(PulseAudio::Speaker));
	}
	// The core may be missing if the setup failed early. It is stopped before the phone goes.
	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		mPeer.reset();
	}
	// Runs after every row, also a failed one, so a call left open cannot reach into the next.
	void cleanup() {
		mCore->terminateAllCalls();
		waitFor([&] { return mCore->getCallsNb() == 0; }, 10000);
		mCoreRecorder->incoming.clear();
	}

	// The program calls bob as its settings say: SRTP where both sides can, refused with its reason where one
	// side must have it and the other has not, and never SDES keys over a transport other than TLS.
	void callsThePhone_data() {
		QTest::addColumn<QString>("peerMedia");
		QTest::addColumn<int>("encryption");
		QTest::addColumn<bool>("mandatory");
		QTest::addColumn<QString>("transport");
		QTest::addColumn<bool>("encrypted");
		QTest::addColumn<bool>("connects");
		// Empty when the phone refuses: every text contains the empty one, so the check of the
		// phrase then passes whatever the phone said.
		QTest::addColumn<QString>("phrase"); // of the refusal, when it is the program's own
		QTest::addColumn<bool>("peerRings"); // an INVITE went out
		// The enum values travel through the table as int, a type QFETCH knows without
		// registration, and are cast back when set.
		const int srtp = int(MediaEncryption::Srtp), none = int(MediaEncryption::None);
		QTest::newRow("SRTP, the phone's mandatory")
		    << ";mediaenc=srtp-mand" << srtp << false << "tls" << true << true << "" << true;
		QTest::newRow("both mandatory") << ";mediaenc=srtp-mand" << srtp << true << "tls" << true << true << "" << true;
		QTest::newRow("None, the phone's mandatory")
		    << ";mediaenc=srtp-mand" << none << false << "tls" << false << false << "" << true;
		QTest::newRow("mandatory, a phone without SRTP") << "" << srtp << true << "tls" << false << false << "" << true;
		QTest::newRow("SRTP, a phone without it") << "" << srtp << false << "tls" << false << true << "" << true;
		QTest::newRow("mandatory over UDP")
		    << ";mediaenc=srtp-mand" << srtp << true << "udp" << false << false << "TLS" << false;
		QTest::newRow("SRTP over UDP, a phone without it")
		    << "" << srtp << false << "udp" << false << true << "" << true;
		// No ZRTP on the network: never claimed, a call that must have it refused before it goes out.
		QTest::newRow("ZRTP") << "" << int(MediaEncryption::Zrtp) << false << "tls" << false << true << "" << true;
		QTest::newRow("ZRTP mandatory") << "" << int(MediaEncryption::Zrtp) << true << "tls" << false << false
		                                << "ZRTP is not available" << false;
	}
	void callsThePhone() {
		QFETCH(QString, peerMedia);
		QFETCH(int, encryption);
		QFETCH(bool, mandatory);
		QFETCH(QString, transport);
		QFETCH(bool, encrypted);
		QFETCH(bool, connects);
		QFETCH(QString, phrase);
		QFETCH(bool, peerRings);
		QVERIFY(usePeer(peerMedia));
		setEncryption(MediaEncryption(encryption), mandatory);
		// From here the log holds this call only, so the crypto lines counted later cannot be
		// those of an earlier row.
		mLog.clear();
		const char *user = transport == "tls" ? SipLab::Alice.name : SipLab::Peer.name;
		// The lab's count runs on across rows, so an INVITE of this call shows as growth over the
		// number taken now.
		const int invitesBefore = mLab.received("INVITE", user);
		auto recorder = std::make_shared<CallRecorder>();
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(transport == "tls" ? mTls : mUdp);
		auto call = mCore->inviteAddressWithParams(Address::parse(mPeer->aor().toStdString()), params);
		QVERIFY(call);
		call->addListener(recorder);
		if (!connects) {
			QVERIFY2(waitFor([&] { return call->getState() == Call::State::Released; }), story().constData());
			// The same reason is expected whether the program refused by itself or the phone did.
			QCOMPARE(call->getReason(), Reason::NotAcceptable);
			QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Aborted);
			QVERIFY2(errorPhrase(call).contains(phrase), qPrintable(errorPhrase(call)));
			QVERIFY(!call->getCurrentParams() ||
			        call->getCurrentParams()->getMediaEncryption() == MediaEncryption::None);
			// Refused here before anything went out, or by the phone.
			QTRY_COMPARE_WITH_TIMEOUT(mLab.received("INVITE", user) > invitesBefore, peerRings, 5000);
			mPeer->clearEvents();
			return;
		}
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story(call).constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);
		if (encrypted) {
			checkEncryptedCall(call, recorder);
			QJsonObject menc;
			QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_MENC", &menc), 10000);
			// The text stops before the tag length, so either suite, 80 or 32, is accepted.
			QVERIFY2(menc.value("param").toString().contains("AES_CM_128_HMAC_SHA1"),
			         qPrintable(menc.value("param").toString()));
		} else {
			// In the clear, and shown so.
			QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::None);
			// Also true when nothing was reported at all: a call in the clear may stay silent, but
			// must not say "on".
			QVERIFY(std::none_of(recorder->encryption.begin(), recorder->encryption.end(), [](bool on) { return on; }));
			QVERIFY2(waitFor([&] { return speakerHears(PeerHz); }), story().constData());
		}
		// The status is read after this because hangUp() waits for the release. A call that ran
		// ends as Success, unlike the refused ones, which are Aborted.
		hangUp(call);
		QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
	}

	// Bob calls the program: taken encrypted when both sides can, in the clear when allowed; a call that could
	// only fail once answered is refused with its reason before it rings here.
	void answersThePhone_data() {
		QTest::addColumn<QString>("peerMedia");
		QTest::addColumn<int>("encryption");
		QTest::addColumn<bool>("mandatory");
		QTest::addColumn<QString>("transport"); // of the account bob calls
		QTest::addColumn<bool>("encrypted");
		QTest::addColumn<QString>("phrase"); // of the refusal; empty: the call is taken
		const int srtp = int(MediaEncryption::Srtp), none = int(MediaEncryption::None);
		QTest::newRow("SRTP, the phone's mandatory") << ";mediaenc=srtp-mand" << srtp << false << "tls" << true << "";
		// The phone offers SRTP under the plain profile here, and the program must still count it
		// as encrypted although encryption is mandatory.
		QTest::newRow("SRTP offered in RTP/AVP") << ";mediaenc=srtp" << srtp << true << "tls" << true << "";
		QTest::newRow("SRTP over UDP, a phone without it") << "" << srtp << false << "udp" << false << "";
		QTest::newRow("None, the phone's mandatory")
		    << ";mediaenc=srtp-mand" << none << false << "tls" << false << "encrypts its media";
		QTest::newRow("mandatory, a phone without SRTP") << "" << srtp << true << "tls" << false << "does not encrypt";
		// This phone offers no SRTP either, yet the reason wanted is the transport: the TLS rule
		// is reported ahead of what the offer lacks. The next row expects the same precedence for
		// ZRTP.
		QTest::newRow("mandatory over UDP") << "" << srtp << true << "udp" << false << "needs the account to use TLS";
		QTest::newRow("ZRTP mandatory")
		    << "" << int(MediaEncryption::Zrtp) << true << "tls" << false << "ZRTP is not available";
	}
	void answersThePhone() {
		QFETCH(QString, peerMedia);
		QFETCH(int, encryption);
		QFETCH(bool, mandatory);
		QFETCH(QString, transport);
		QFETCH(bool, encrypted);
		QFETCH(QString, phrase);
		QVERIFY(usePeer(peerMedia));
		setEncryption(MediaEncryption(encryption), mandatory);
		mLog.clear();
		const char *user = transport == "tls" ? SipLab::Alice.name : SipLab::Peer.name;
		mPeer->command("dial", QStringLiteral("sip:%1@%2").arg(user, SipLab::Domain));
		if (!phrase.isEmpty()) {
			// Waits through the core because it is the core that has to answer the INVITE with its
			// refusal.
			QVERIFY2(waitFor([&] { return mPeer->hasEvent("CALL_CLOSED"); }, 20000), story().constData());
			QJsonObject closed;
			// Asked a second time to fetch the event's details, where the 488 (Not Acceptable
			// Here) is looked for.
			mPeer->hasEvent("CALL_CLOSED", &closed);
			QVERIFY2(closed.value("param").toString().contains("488"), qPrintable(closed.value("param").toString()));
			// One more round, so an incoming call still waiting to be reported would show up
			// before the list is checked.
			mCore->iterate();
			QVERIFY2(mCoreRecorder->incoming.empty(), "the refused call rang here");
			// The reason is looked for in the program's log, as no call object reaches the test
			// here.
			QVERIFY2(mLog.count(phrase) > 0, story().constData());
			mPeer->clearEvents();
			return;
		}
		QVERIFY2(waitFor([&] { return !mCoreRecorder->incoming.empty(); }), story().constData());
		auto call = mCoreRecorder->incoming.front();
		auto recorder = std::make_shared<CallRecorder>();
		// Added before accept(), so the encryption reports that follow the answer are recorded.
		call->addListener(recorder);
		QCOMPARE(call->accept(), 0);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		if (encrypted) {
			checkEncryptedCall(call, recorder);
		} else {
			QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::None);
			QVERIFY(std::none_of(recorder->encryption.begin(), recorder->encryption.end(), [](bool on) { return on; }));
		}
		hangUp(call);
	}

	// The streams' SRTP without signalling: each suite carries the tone; a receiver with another key hears
	// nothing and counts what it refused; plain packets thrown at an encrypted stream are counted and dropped.
	void streams_data() {
		QTest::addColumn<int>("suite");
		QTest::addColumn<bool>("sameKey");
		QTest::newRow("80") << int(net::CryptoSuite::AesCm128HmacSha1_80) << true;
		QTest::newRow("32") << int(net::CryptoSuite::AesCm128HmacSha1_32) << true;
		QTest::newRow("another key") << int(net::CryptoSuite::AesCm128HmacSha1_80) << false;
	}
	void streams() {
		QFETCH(int, suite);
		QFETCH(bool, sameKey);
		net::Loop loop;
		QVERIFY(loop.start());
		auto senderControls = std::make_shared<net::media::AudioControls>();
		auto receiverControls = std::make_shared<net::media::AudioControls>();
		senderControls->setDevices(PulseAudio::Microphone, PulseAudio::MicrophoneFeed);
		// Only the receiver is given the speaker, so a tone heard there has come through the
		// receiving stream.
		receiverControls->setDevices(PulseAudio::Microphone, PulseAudio::Speaker);
		std::unique_ptr<net::media::AudioStream> sender, receiver;
		// Declared after the streams, so on an early return the sessions are destroyed before the
		// streams whose sockets they use.
		std::unique_ptr<net::media::SrtpSession> sending, receiving;
		const auto keys = net::freshCryptoLines();
		const auto other = net::freshCryptoLines();
		QCOMPARE(keys.size(), size_t(2));
		// Opening, attaching and starting all happen in one task on the loop. Both streams must be
		// open before either starts, since each needs the other's port, and a null at any step
		// makes the result false.
		QVERIFY(onLoop(loop, [&] {
			sender = net::media::AudioStream::open("127.0.0.1", 41000, 41999, senderControls);
			receiver = net::media::AudioStream::open("127.0.0.1", 41000, 41999, receiverControls);
			if (!sender || !receiver) return false;
			// The first key is the side's own, the second the one it expects from the other, so
			// the two agreements mirror each other. In the "another key" row the receiver expects
			// other[0] while the sender still uses keys[0].
			const net::SrtpAgreement out{net::CryptoSuite(suite), 1, keys[0].key, keys[1].key};
			const net::SrtpAgreement in{net::CryptoSuite(suite), 1, keys[1].key, sameKey ? keys[0].key : other[0].key};
			// Attached before start(), so the first packet sent is already encrypted.
			sending = net::media::SrtpSession::attach(sender->rtpSocket(), out);
			receiving = net::media::SrtpSession::attach(receiver->rtpSocket(), in);
			return sending && receiving && sender->start(pcmuTo(receiver->port(), true, false)) &&
			       receiver->start(pcmuTo(sender->port(), false, true));
		}));
		// Read on the loop, where the session does its work, instead of from the test's thread.
		const auto failures = [&] { return onLoop(loop, [&] { return receiving->failures(); }); };
		const auto hears = [&] {
			return kvtest::toneShare(mSound.record(PulseAudio::SpeakerProbe, 8000, 4000), OursHz, 8000) > 0.9;
		};
		if (sameKey) {
			QTRY_VERIFY_WITH_TIMEOUT(hears(), 20000);
			QCOMPARE(failures(), uint64_t(0));
			// Plain RTP at the encrypted stream: refused below it, counted, the tone goes on.
			const auto port = onLoop(loop, [&] { return receiver->port(); });
			QUdpSocket socket;
			for (int i = 0; i < 50; ++i) {
				// 172 bytes are a 12-byte RTP header and 160 bytes of sound. The fill also sets
				// the high byte of the sequence number, so packet i carries 257 * i (0, 257, 514
				// and so on) and no two are the same.
				QByteArray packet(172, char(i));
				// RTP version 2 with no padding, extension or extra sources; the zero after it is
				// payload type 0, PCMU. These are well-formed packets of the expected codec, so
				// what gets them refused is the lack of SRTP.
				packet[0] = char(0x80);
				packet[1] = 0;
				packet[3] = char(i); // its sequence number
				socket.writeDatagram(packet, QHostAddress::LocalHost, port);
			}
			// Exactly 50, as the count stood at 0 before: one for each plain packet and none for
			// the sender's own, which keep arriving meanwhile.
			QTRY_COMPARE_WITH_TIMEOUT(failures(), uint64_t(50), 10000);
			QTRY_VERIFY_WITH_TIMEOUT(hears(), 20000);
		} else {
			// Waiting for failures first shows that packets do arrive and are refused; silence
			// alone could also mean that nothing was sent.
			QTRY_VERIFY_WITH_TIMEOUT(failures() > 50, 10000);
			QVERIFY(!hears());
			// Refused packets never reach the stream, so its own statistics stay at zero.
			QCOMPARE(onLoop(loop, [&] { return receiver->takeStats().packetsReceived; }), uint64_t(0));
		}
		// Torn down on the loop that uses them, the sessions before the streams whose sockets they
		// are attached to.
		onLoop(loop, [&] {
			sending.reset();
			receiving.reset();
			sender.reset();
			receiver.reset();
			return true;
		});
		// Nothing is left to wind up by now, so the callback reports done at once.
		loop.stop([](std::function<void()> done) { done(); }, std::chrono::milliseconds(1000));
	}
};

KV_TEST(NetworkSrtpTest)
KV_TEST_PRIVATE_NETWORK(NetworkSrtpTest)
#include "tst_NetworkSrtp.moc"
