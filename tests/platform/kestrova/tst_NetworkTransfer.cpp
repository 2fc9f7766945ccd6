// Transfers and forwarding of the SDK layer's network calls with real SIP phones: two baresip phones (bob and
// carol) registered at the lab's Kamailio, watched through their control sockets, and a bare SIP peer of the
// test's own for the REFERs and NOTIFYs no phone would send. The program's sound devices are those of a
// PulseAudio of the test's own.
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <future>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;
using kvtest::SipPeer;

namespace {

struct TransferRecorder : CallListener {
	std::vector<Call::State> transferStates;
	std::vector<std::string> referredTo;
	void onTransferStateChanged(const std::shared_ptr<Call> &, Call::State state) override {
		transferStates.push_back(state);
	}
	void onReferRequested(const std::shared_ptr<Call> &, const std::shared_ptr<const Address> &to) override {
		referredTo.push_back(to ? to->asStringUriOnly() : std::string());
	}
	bool saw(Call::State state) const {
		return std::find(transferStates.begin(), transferStates.end(), state) != transferStates.end();
	}
};

struct CoreRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> incoming, created;
	void onCallCreated(const std::shared_ptr<Core> &, const std::shared_ptr<Call> &call) override {
		created.push_back(call);
	}
	void onCallStateChanged(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<Call> &call,
	                        Call::State state,
	                        const std::string &) override {
		if (state == Call::State::IncomingReceived) incoming.push_back(call);
	}
};

QString uriOf(const SipLab::User &user) {
	return QStringLiteral("sip:%1@%2").arg(user.name, SipLab::Domain);
}

bool ended(const std::shared_ptr<Call> &call) {
	return call->getState() == Call::State::Released;
}

} // namespace

class NetworkTransferTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	std::unique_ptr<Baresip> mBob, mCarol;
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

	// Iterates for a while: what must not happen has had its time.
	void settle(int ms = 1500) {
		(void)QTest::qWaitFor(
		    [&] {
			    mCore->iterate();
			    return false;
		    },
		    ms);
	}

	// The condition, and when it does not hold, what went wrong: the end of the SDK's log (its SIP trace) and the
	// phones'.
	bool told(bool ok) {
		if (!ok) story();
		return ok;
	}
	void story() {
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 40)))
			qInfo().noquote() << "SDK:" << line.left(1500);
		qInfo().noquote() << "bob:" << mBob->log().right(3000);
		qInfo().noquote() << "carol:" << mCarol->log().right(3000);
	}

	// Whether the phone has a call established with that user (its event says who the peer is).
	bool connectedTo(Baresip &phone, const SipLab::User &peer) {
		phone.hasEvent("CALL_ESTABLISHED");
		for (const auto &event : phone.events())
			if (event.value("type").toString() == "CALL_ESTABLISHED" &&
			    event.value("peeruri").toString().startsWith(uriOf(peer)))
				return true;
		return false;
	}

	std::shared_ptr<AudioDevice> device(const char *id) {
		for (const auto &d : mCore->getExtendedAudioDevices())
			if (d->getId() == id) return d;
		return nullptr;
	}

	// A call of the program to the user, once its media flow (null when they do not).
	std::shared_ptr<Call> callUp(const SipLab::User &user, const std::shared_ptr<CallListener> &listener) {
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(mAccount);
		auto call = mCore->inviteAddressWithParams(Address::parse(uriOf(user).toStdString()), params);
		if (!call) return nullptr;
		call->addListener(listener);
		if (!waitFor([&] { return call->getState() == Call::State::StreamsRunning; })) return nullptr;
		return call;
	}

	std::shared_ptr<Call> liveCallTo(const SipLab::User &user) {
		for (const auto &call : mCore->getCalls())
			if (call->getRemoteAddress() && call->getRemoteAddress()->asStringUriOnly() == uriOf(user).toStdString() &&
			    !ended(call))
				return call;
		return nullptr;
	}

	// A bare peer's offer of PCMU audio at the socket.
	static QByteArray offerFor(const QUdpSocket &media) {
		return "v=0\r\no=peer 7 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=audio " +
		       QByteArray::number(media.localPort()) + " RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\na=sendrecv\r\n";
	}

	// A bare peer's call to the program, answered here: its dialog, and the program's call.
	std::pair<SipPeer::Dialog, std::shared_ptr<Call>> peerCallsIn(SipPeer &peer, QUdpSocket &media) {
		const QByteArray offer = offerFor(media);
		mCoreRecorder->incoming.clear();
		auto answered = std::async(std::launch::async, [&] { return peer.invite(uriOf(SipLab::Alice), offer); });
		if (!waitFor([&] { return !mCoreRecorder->incoming.empty(); })) return {};
		auto call = mCoreRecorder->incoming.front();
		call->accept();
		if (!waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }))
			return {};
		auto dialog = answered.get();
		if (!waitFor([&] { return call->getState() == Call::State::StreamsRunning; })) return {};
		return {dialog, call};
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		QVERIFY(mSound.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(600, 8000, 8000 * 900)));
		auto bob = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
		bob.codecs = "pcmu";
		mBob = std::make_unique<Baresip>(mLab, bob);
		QVERIFY2(mBob->start(&why), qPrintable(why));
		auto carol = Baresip::Options::of(SipLab::Carol.name, SipLab::Carol.password);
		carol.codecs = "pcmu";
		carol.toneHz = 1500;
		mCarol = std::make_unique<Baresip>(mLab, carol);
		QVERIFY2(mCarol->start(&why), qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc", mCoreRecorder);
		mCore->getConfig()->setBool("sip", "trace_messages", true);
		mCore->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		mAccount = kvtest::addSdkAccount(
		    mCore, uriOf(SipLab::Alice).toStdString(), true, [this](const std::shared_ptr<AccountParams> &params) {
			    params->setServerAddress(Address::parse(mLab.registrar("udp").toStdString()));
		    });
		QVERIFY(waitFor([&] { return mAccount->getState() == RegistrationState::Ok; }));
		QVERIFY(device(PulseAudio::Microphone) && device(PulseAudio::Speaker));
		mCore->setInputAudioDevice(device(PulseAudio::Microphone));
		mCore->setOutputAudioDevice(device(PulseAudio::Speaker));
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "PCMU");
	}

	void init() {
		mCore->getConfig()->setBool("sip", "accept_refer", true);
		mCore->setCallForwardAddress(nullptr);
		mCoreRecorder->incoming.clear();
		mCoreRecorder->created.clear();
		mBob->clearEvents();
		mCarol->clearEvents();
		mLog.clear();
	}

	// Every call of the case ends, here and on the phones.
	void cleanup() {
		mCore->terminateAllCalls();
		waitFor([&] { return mCore->getCallsNb() == 0; }, 10000);
		for (Baresip *phone : {mBob.get(), mCarol.get()})
			for (int i = 0; i < 3; ++i)
				phone->command("hangup");
		settle(300);
		mBob->clearEvents();
		mCarol->clearEvents();
	}

	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		mBob.reset();
		mCarol.reset();
	}

	// The program sends bob on to an address (REFER): to carol, bob and carol end up in a call and the program's
	// call ends as transferred, its transfer states as for the demo service; to nobody, the transfer fails
	// (bob's call to the address gets 404) and the call goes on.
	void blindTransfer_data() {
		QTest::addColumn<QString>("target");
		QTest::addColumn<bool>("connects");
		QTest::newRow("to carol") << uriOf(SipLab::Carol) << true;
		QTest::newRow("to nobody") << QStringLiteral("sip:nobody@%1").arg(SipLab::Domain) << false;
	}
	void blindTransfer() {
		QFETCH(QString, target);
		QFETCH(bool, connects);
		auto recorder = std::make_shared<TransferRecorder>();
		auto call = callUp(SipLab::Bob, recorder);
		QVERIFY(told(call != nullptr));
		// Bob takes a REFER only once it holds its call established (it answers one that comes before its ACK with
		// a success of its own).
		QVERIFY(waitFor([&] { return connectedTo(*mBob, SipLab::Alice); }));
		QVERIFY(call->isTransferAvailable());
		QCOMPARE(call->transferTo(Address::parse(target.toStdString())), 0);
		QCOMPARE(call->getTransferState(), Call::State::OutgoingInit);
		if (connects) {
			QVERIFY(told(waitFor([&] { return ended(call); })));
			QCOMPARE(call->getReason(), Reason::Transferred);
			QCOMPARE(call->getCallLog()->getStatus(), Call::Status::Success);
			QCOMPARE(call->getTransferState(), Call::State::Connected);
			QVERIFY(recorder->saw(Call::State::OutgoingProgress));
			QCOMPARE(recorder->transferStates.front(), Call::State::OutgoingInit);
			QCOMPARE(recorder->transferStates.back(), Call::State::Connected);
			QVERIFY(
			    told(waitFor([&] { return connectedTo(*mBob, SipLab::Carol) && connectedTo(*mCarol, SipLab::Bob); })));
		} else {
			QVERIFY(told(waitFor([&] { return call->getTransferState() == Call::State::Error; })));
			QVERIFY(!ended(call));
			QCOMPARE(mLog.count("Transfer of call " + QString::fromStdString(call->getCallLog()->getCallId()) +
			                    " failed: 404"),
			         1);
			QVERIFY(!connectedTo(*mCarol, SipLab::Bob));
		}
	}

	// The program calls bob, then carol (bob is held meanwhile), and puts bob through to carol in its place
	// (Refer-To with the Replaces of its call with carol): bob and carol are connected, both calls of the
	// program end as transferred. A call is not transferred to itself.
	void attendedTransfer() {
		auto toBob = callUp(SipLab::Bob, std::make_shared<TransferRecorder>());
		QVERIFY(told(toBob != nullptr));
		auto recorder = std::make_shared<TransferRecorder>();
		auto toCarol = callUp(SipLab::Carol, recorder);
		QVERIFY(told(toCarol != nullptr));
		QVERIFY(waitFor([&] { return toBob->getState() == Call::State::Paused; }));
		QCOMPARE(toBob->transferToAnother(toBob), -1);
		QVERIFY(waitFor([&] { return connectedTo(*mBob, SipLab::Alice); }));
		// Carol's name of its call with the program: the SIP Call-ID of the program's INVITE.
		QString carolsCall;
		QVERIFY(waitFor([&] {
			for (const auto &event : mCarol->events())
				if (event.value("type").toString() == "CALL_ESTABLISHED") carolsCall = event.value("id").toString();
			return !carolsCall.isEmpty();
		}));
		mCarol->clearEvents();
		QCOMPARE(toBob->transferToAnother(toCarol), 0);
		QVERIFY(told(waitFor([&] { return ended(toBob) && ended(toCarol); })));
		QCOMPARE(toBob->getReason(), Reason::Transferred);
		QCOMPARE(toCarol->getReason(), Reason::Transferred);
		QCOMPARE(toBob->getTransferState(), Call::State::Connected);
		QVERIFY(told(waitFor([&] { return connectedTo(*mCarol, SipLab::Bob) && connectedTo(*mBob, SipLab::Carol); })));
		// The REFER named carol's call with the program, to be replaced.
		const auto refers = mLog.lines().filter("\nREFER sip:");
		QCOMPARE(refers.size(), 1);
		QVERIFY2(refers.front().contains("?Replaces=" + carolsCall + "%3Bto-tag%3D") &&
		             refers.front().contains("%3Bfrom-tag%3D"),
		         qPrintable(refers.front()));
	}

	// Bob transfers the program (baresip's transfer command, a REFER): the program calls the target when its
	// settings allow it, and bob's call ends as transferred; the settings refusing it, or a target that is no SIP
	// address, nothing is called and bob's call goes on.
	void peerTransfers_data() {
		QTest::addColumn<bool>("allowed");
		QTest::addColumn<QString>("target");
		QTest::addColumn<QString>("refusal"); // the log's word of it; empty: the program calls the target
		QTest::addColumn<QString>("answer");  // what the phone was answered
		QTest::newRow("allowed") << true << uriOf(SipLab::Carol) << QString() << QString();
		QTest::newRow("forbidden by the settings")
		    << false << uriOf(SipLab::Carol) << "the settings do not take transfers"
		    << "603 Decline";
		QTest::newRow("tel URI") << true << "tel:+4930123456"
		                         << "a tel URI"
		                         << "416 Unsupported URI Scheme";
	}
	void peerTransfers() {
		QFETCH(bool, allowed);
		QFETCH(QString, target);
		QFETCH(QString, refusal);
		QFETCH(QString, answer);
		mCore->getConfig()->setBool("sip", "accept_refer", allowed);
		auto recorder = std::make_shared<TransferRecorder>();
		auto call = callUp(SipLab::Bob, recorder);
		QVERIFY(told(call != nullptr));
		QVERIFY(waitFor([&] { return mBob->hasEvent("CALL_ESTABLISHED"); }));
		mCoreRecorder->created.clear();
		mBob->command("transfer", target);
		if (refusal.isEmpty()) {
			QVERIFY(told(waitFor([&] { return liveCallTo(SipLab::Carol) != nullptr; })));
			auto toCarol = liveCallTo(SipLab::Carol);
			QCOMPARE(toCarol->getDir(), Call::Dir::Outgoing);
			QVERIFY(told(waitFor([&] { return toCarol->getState() == Call::State::StreamsRunning; })));
			QVERIFY(waitFor([&] { return connectedTo(*mCarol, SipLab::Alice); }));
			QVERIFY(told(waitFor([&] { return ended(call); })));
			QCOMPARE(call->getReason(), Reason::Transferred);
			QCOMPARE(recorder->referredTo, std::vector<std::string>{uriOf(SipLab::Carol).toStdString()});
			return;
		}
		QVERIFY(told(waitFor([&] { return mLog.count(refusal) > 0; })));
		QTRY_VERIFY2_WITH_TIMEOUT(mBob->log().contains("transfer failed: " + answer),
		                          qPrintable(mBob->log().right(2000)), 10000);
		settle();
		QVERIFY(mCoreRecorder->created.empty());
		QVERIFY(recorder->referredTo.empty());
		// The phone hangs up after a failed transfer: an ordinary end, not a transfer.
		QVERIFY(!ended(call) || call->getReason() != Reason::Transferred);
		QVERIFY(!liveCallTo(SipLab::Carol));
	}

	// REFERs no phone would send, each answered as SIP wants and logged, nothing called: the program's own
	// address parser has the last word on a sip: URI it was given.
	void badRefers_data() {
		QTest::addColumn<QByteArray>("headers");
		QTest::addColumn<int>("status");
		QTest::addColumn<QByteArray>("notified"); // the status line of the NOTIFY that ends a REFER taken
		QTest::newRow("no Refer-To") << QByteArray() << 400 << QByteArray();
		QTest::newRow("two Refer-To") << QByteArray("Refer-To: <sip:carol@kv.test>\r\nRefer-To: <sip:bob@kv.test>\r\n")
		                              << 400 << QByteArray();
		QTest::newRow("unbalanced") << QByteArray("Refer-To: <sip:carol@kv.test\r\n") << 400 << QByteArray();
		QTest::newRow("tel") << QByteArray("Refer-To: <tel:+4930123456>\r\n") << 416 << QByteArray();
		QTest::newRow("https") << QByteArray("Refer-To: https://kv.test/call\r\n") << 416 << QByteArray();
		QTest::newRow("another method") << QByteArray("Refer-To: <sip:carol@kv.test;method=BYE>\r\n") << 501
		                                << QByteArray();
		QTest::newRow("control character")
		    << QByteArray("Refer-To: <sip:carol\x01@kv.test>\r\n") << 400 << QByteArray();
		QTest::newRow("sip URI the parser refuses")
		    << QByteArray("Refer-To: <sip:carol@>\r\n") << 202 << QByteArray("SIP/2.0 400");
	}
	void badRefers() {
		QFETCH(QByteArray, headers);
		QFETCH(int, status);
		QFETCH(QByteArray, notified);
		SipPeer peer(mLab, SipLab::Peer);
		QUdpSocket media;
		QVERIFY(media.bind(QHostAddress::LocalHost, 0));
		auto [dialog, call] = peerCallsIn(peer, media);
		// Ended while the peer is there to take the BYE.
		const auto hangUp = qScopeGuard([&] {
			mCore->terminateAllCalls();
			waitFor([&] { return mCore->getCallsNb() == 0; }, 5000);
		});
		QVERIFY(told(call && dialog.established()));
		mCoreRecorder->created.clear();
		const int warnings = mLog.count("refused");
		auto answered = std::async(std::launch::async, [&] { return peer.inDialog(dialog, "REFER", {}, {}, headers); });
		QVERIFY(waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
		const QByteArray answer = answered.get();
		QVERIFY2(answer.startsWith("SIP/2.0 " + QByteArray::number(status)), answer.constData());
		if (!notified.isEmpty()) {
			QVERIFY(told(waitFor([&] {
				const auto bodies = peer.bodies("NOTIFY");
				return !bodies.isEmpty() && bodies.last().startsWith(notified);
			})));
			QVERIFY(SipPeer::headerOf(peer.received("NOTIFY").last(), "Subscription-State").startsWith("terminated"));
		}
		QVERIFY(waitFor([&] { return mLog.count("refused") > warnings; }));
		settle(500);
		QVERIFY(mCoreRecorder->created.empty());
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
	}

	// The NOTIFYs of a transfer the program asked for, as a careless peer may send them: each wrong one is
	// refused with its status and logged, and a final one that says the referred call failed ends the transfer in
	// Error with the call kept. A NOTIFY before any transfer belongs to no subscription.
	void badNotifies_data() {
		QTest::addColumn<bool>("transferFirst");
		QTest::addColumn<QByteArray>("headers");
		QTest::addColumn<QByteArray>("body");
		QTest::addColumn<int>("status");
		QTest::newRow("before any transfer") << false << QByteArray("Event: refer\r\nSubscription-State: active\r\n")
		                                     << QByteArray("SIP/2.0 100 Trying\r\n") << 481;
		QTest::newRow("no event") << true << QByteArray("Subscription-State: active\r\n")
		                          << QByteArray("SIP/2.0 100 Trying\r\n") << 489;
		QTest::newRow("another event") << true << QByteArray("Event: dialog\r\nSubscription-State: active\r\n")
		                               << QByteArray("SIP/2.0 100 Trying\r\n") << 489;
		QTest::newRow("no subscription state")
		    << true << QByteArray("Event: refer\r\n") << QByteArray("SIP/2.0 100 Trying\r\n") << 400;
		QTest::newRow("no status line") << true << QByteArray("Event: refer\r\nSubscription-State: active\r\n")
		                                << QByteArray("hello\r\n") << 400;
		QTest::newRow("status out of range") << true << QByteArray("Event: refer\r\nSubscription-State: active\r\n")
		                                     << QByteArray("SIP/2.0 099 Odd\r\n") << 400;
	}
	void badNotifies() {
		QFETCH(bool, transferFirst);
		QFETCH(QByteArray, headers);
		QFETCH(QByteArray, body);
		QFETCH(int, status);
		SipPeer peer(mLab, SipLab::Peer);
		QUdpSocket media;
		QVERIFY(media.bind(QHostAddress::LocalHost, 0));
		auto [dialog, call] = peerCallsIn(peer, media);
		// Ended while the peer is there to take the BYE.
		const auto hangUp = qScopeGuard([&] {
			mCore->terminateAllCalls();
			waitFor([&] { return mCore->getCallsNb() == 0; }, 5000);
		});
		QVERIFY(told(call && dialog.established()));
		auto recorder = std::make_shared<TransferRecorder>();
		call->addListener(recorder);
		if (transferFirst) {
			QCOMPARE(call->transferTo(Address::parse(uriOf(SipLab::Carol).toStdString())), 0);
			QVERIFY(told(waitFor([&] { return !peer.received("REFER").isEmpty(); })));
			const QByteArray refer = peer.received("REFER").front();
			QCOMPARE(SipPeer::headerOf(refer, "Refer-To"), "<" + uriOf(SipLab::Carol).toUtf8() + ">");
			QVERIFY2(SipPeer::headerOf(refer, "Referred-By").contains(uriOf(SipLab::Alice).toUtf8()),
			         refer.constData());
			// The peer's 200 takes the REFER.
			QVERIFY(waitFor([&] { return call->getTransferState() == Call::State::OutgoingProgress; }));
		}
		const auto notify = [&](const QByteArray &h, const QByteArray &b) {
			auto answered = std::async(std::launch::async,
			                           [&] { return peer.inDialog(dialog, "NOTIFY", "message/sipfrag", b, h); });
			waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
			return answered.get();
		};
		const QByteArray answer = notify(headers, body);
		QVERIFY2(answer.startsWith("SIP/2.0 " + QByteArray::number(status)), answer.constData());
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		if (!transferFirst) return;
		QVERIFY(mLog.count("refused") > 0);
		QCOMPARE(call->getTransferState(), Call::State::OutgoingProgress);
		const QByteArray last = notify("Event: refer\r\nSubscription-State: terminated;reason=noresource\r\n",
		                               "SIP/2.0 503 Service Unavailable\r\n");
		QVERIFY2(last.startsWith("SIP/2.0 200"), last.constData());
		QVERIFY(waitFor([&] { return call->getTransferState() == Call::State::Error; }));
		settle(300);
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		QCOMPARE(recorder->transferStates.back(), Call::State::Error);
	}

	// An INVITE that takes the place of one of the program's calls (Replaces, as a peer's attended transfer
	// sends it): naming an established call as its peer knows it, it is answered at once and the call it
	// replaces ends as transferred; any other dialog, or an early-only one, is refused and nothing rings.
	void replacingInvites_data() {
		QTest::addColumn<QString>("replaces"); // {call}, {ours}, {theirs}: the program's call with the first peer
		QTest::addColumn<int>("status");
		QTest::newRow("the call's dialog") << "{call};to-tag={ours};from-tag={theirs}" << 200;
		QTest::newRow("tags the wrong way round") << "{call};to-tag={theirs};from-tag={ours}" << 481;
		QTest::newRow("another call") << "elsewhere-1@kvtest;to-tag={ours};from-tag={theirs}" << 481;
		QTest::newRow("early only") << "{call};from-tag={theirs};to-tag={ours};early-only" << 486;
		QTest::newRow("no tags") << "{call}" << 400;
	}
	void replacingInvites() {
		QFETCH(QString, replaces);
		QFETCH(int, status);
		SipPeer first(mLab, SipLab::Peer), second(mLab, SipLab::Bob);
		QUdpSocket media, otherMedia;
		QVERIFY(media.bind(QHostAddress::LocalHost, 0) && otherMedia.bind(QHostAddress::LocalHost, 0));
		auto [dialog, call] = peerCallsIn(first, media);
		const auto hangUp = qScopeGuard([&] {
			mCore->terminateAllCalls();
			waitFor([&] { return mCore->getCallsNb() == 0; }, 5000);
		});
		QVERIFY(told(call && dialog.established()));
		mCoreRecorder->incoming.clear();
		const QByteArray header = "Replaces: " +
		                          QString(replaces)
		                              .replace("{call}", dialog.callId)
		                              .replace("{ours}", dialog.remoteTag)
		                              .replace("{theirs}", dialog.localTag)
		                              .toUtf8() +
		                          "\r\n";
		auto answered = std::async(std::launch::async,
		                           [&] { return second.invite(uriOf(SipLab::Alice), offerFor(otherMedia), header); });
		QVERIFY(
		    waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 40000));
		const auto replacing = answered.get();
		QVERIFY2(replacing.answer.startsWith("SIP/2.0 " + QByteArray::number(status)), replacing.answer.constData());
		if (status != 200) {
			settle(500);
			QVERIFY(mCoreRecorder->incoming.empty());
			QCOMPARE(call->getState(), Call::State::StreamsRunning);
			QVERIFY(mLog.count("An INVITE to replace") > 0);
			return;
		}
		QVERIFY(told(waitFor([&] { return ended(call); })));
		QCOMPARE(call->getReason(), Reason::Transferred);
		QVERIFY(waitFor([&] { return !first.received("BYE").isEmpty(); }));
		QCOMPARE(mCoreRecorder->incoming.size(), size_t(1));
		auto taken = mCoreRecorder->incoming.front();
		QVERIFY(waitFor([&] { return taken->getState() == Call::State::StreamsRunning; }));
		QCOMPARE(QString::fromStdString(taken->getRemoteAddress()->asStringUriOnly()), uriOf(SipLab::Bob));
	}

	// With a forwarding address, bob's call never rings here: it is sent on (302), the lab's server rings carol
	// instead, and the history keeps it as forwarded; without one, bob's call rings here again. A call that
	// rings here may also be sent on by hand (transferTo on a ringing call).
	void forwarding_data() {
		QTest::addColumn<bool>("byHand");
		QTest::newRow("forwarding address") << false;
		QTest::newRow("ringing call sent on") << true;
	}
	void forwarding() {
		QFETCH(bool, byHand);
		const auto carol = Address::parse(uriOf(SipLab::Carol).toStdString());
		if (!byHand) mCore->setCallForwardAddress(carol);
		const auto logsBefore = mCore->getCallLogs().size();
		mBob->command("dial", uriOf(SipLab::Alice));
		if (byHand) {
			QVERIFY(told(waitFor([&] { return !mCoreRecorder->incoming.empty(); })));
			auto ringing = mCoreRecorder->incoming.front();
			QCOMPARE(ringing->transferTo(carol), 0);
			QVERIFY(waitFor([&] { return ended(ringing); }));
			QCOMPARE(ringing->getReason(), Reason::Transferred);
		}
		// Bob still names the address it called: the server put carol in its place.
		QVERIFY(told(waitFor([&] { return connectedTo(*mCarol, SipLab::Bob) && connectedTo(*mBob, SipLab::Alice); })));
		QVERIFY(mCore->getCallLogs().size() > logsBefore);
		QCOMPARE(mCore->getCallLogs().front()->getStatus(), Call::Status::Forwarded);
		if (byHand) return;
		QVERIFY(mCoreRecorder->incoming.empty());
		QCOMPARE(mCore->getCallsNb(), 0);

		mBob->command("hangup");
		QTRY_VERIFY_WITH_TIMEOUT(mCarol->hasEvent("CALL_CLOSED"), 20000);
		mCore->setCallForwardAddress(nullptr);
		mBob->command("dial", uriOf(SipLab::Alice));
		QVERIFY(told(waitFor([&] { return !mCoreRecorder->incoming.empty(); })));
	}
};

KV_TEST(NetworkTransferTest)
KV_TEST_PRIVATE_NETWORK(NetworkTransferTest)
#include "tst_NetworkTransfer.moc"
