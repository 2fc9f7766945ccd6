// Video of network calls, between the program and a real SIP phone (baresip with its fake camera and VP8, at the
// lab's Kamailio): the program's test pattern stands in for its camera. Frames each way, the camera switched off
// and on during the call by re-INVITE, the phone's own hold, a call without a camera, and the phone's video
// offers answered as the settings and the answer's parameters say.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <future>
#include <limits>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "SdkCoreFixture.hpp"
#include "SdkLog.hpp"
#include "SipLab.hpp"
#include "SipPeer.hpp"
#include "TestRegistry.hpp"
#include "Xvfb.hpp"
#include "video/video_sources.hh"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;

namespace {

struct CoreRecorder : CoreListener {
	std::vector<std::shared_ptr<Call>> incoming;
	void onCallStateChanged(const std::shared_ptr<Core> &,
	                        const std::shared_ptr<Call> &call,
	                        Call::State state,
	                        const std::string &) override {
		if (state == Call::State::IncomingReceived) incoming.push_back(call);
	}
};

// The picture is one: not a blank frame (the phone draws black before the first picture).
bool hasPicture(const QImage &image) {
	if (image.isNull()) return false;
	QSet<QRgb> colours;
	for (int y = 0; y < image.height(); y += 8)
		for (int x = 0; x < image.width(); x += 8)
			colours.insert(image.pixel(x, y) & 0xf0f0f0);
	return colours.size() > 4;
}

// Near that colour, each channel within the bound (the codec blurs a little).
bool near(QRgb pixel, QColor colour, int bound = 40) {
	return std::abs(qRed(pixel) - colour.red()) <= bound && std::abs(qGreen(pixel) - colour.green()) <= bound &&
	       std::abs(qBlue(pixel) - colour.blue()) <= bound;
}

// What the shared screen shows: its left half red, its right half green.
class Halves : public QRasterWindow {
protected:
	void paintEvent(QPaintEvent *) override {
		QPainter painter(this);
		painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
		painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::green);
	}
};

// The video part of a traced SIP message that carries one: from its m=video line to the end.
QString videoPart(const QString &message) {
	const qsizetype at = message.indexOf("m=video ");
	return at < 0 ? QString() : message.mid(at);
}

} // namespace

class NetworkVideoCallsTest : public QObject {
	Q_OBJECT

	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	SipLab mLab;
	PulseAudio mSound;
	std::unique_ptr<Baresip> mPeer;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<Account> mAccount, mTls;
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

	QByteArray story(const std::shared_ptr<Call> &call = {}) {
		if (call) qInfo() << "call state" << int(call->getState());
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 12)))
			qInfo().noquote() << "SDK:" << line.left(3000);
		if (mPeer) qInfo().noquote() << "baresip:" << mPeer->log().right(3000);
		return "see the log above";
	}

	// The SIP messages traced since the last clear that carry a video stream, as written.
	QStringList tracedWithVideo(const QString &startLine) const {
		QStringList found;
		for (const auto &line : mLog.lines())
			if (line.contains(startLine) && line.contains("m=video ")) found << line;
		return found;
	}

	std::shared_ptr<CallParams> videoParams(bool camera, const std::shared_ptr<Account> &account = {}) {
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(account ? account : mAccount);
		params->enableVideo(true);
		params->enableCamera(camera);
		params->setVideoDirection(camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly);
		return params;
	}

	std::shared_ptr<Call> callPeer(bool camera) {
		return call(*mPeer, videoParams(camera));
	}
	std::shared_ptr<Call> call(Baresip &peer, const std::shared_ptr<CallParams> &params) {
		auto call = mCore->inviteAddressWithParams(Address::parse(peer.aor().toStdString()), params);
		if (!call) return nullptr;
		if (!waitFor([&] { return call->getState() == Call::State::StreamsRunning; })) return nullptr;
		return call;
	}

	// What the current parameters say the video does now.
	static MediaDirection videoDirection(const std::shared_ptr<Call> &call) {
		auto current = call->getCurrentParams();
		return current && current->videoEnabled() ? current->getVideoDirection() : MediaDirection::Inactive;
	}
	static QString receivedDefinition(const std::shared_ptr<Call> &call) {
		auto current = call->getCurrentParams();
		auto definition = current ? current->getReceivedVideoDefinition() : nullptr;
		return definition ? QString("%1x%2").arg(definition->getWidth()).arg(definition->getHeight()) : QString();
	}
	static QString sentDefinition(const std::shared_ptr<Call> &call) {
		auto current = call->getCurrentParams();
		auto definition = current ? current->getSentVideoDefinition() : nullptr;
		return definition ? QString("%1x%2").arg(definition->getWidth()).arg(definition->getHeight()) : QString();
	}

	// The phone decodes the program's pictures: a snapshot of what it received shows the pattern at its size.
	bool peerSeesPicture(const QString &name, QSize size, Baresip *peer = nullptr) {
		const QString path = mDir.filePath(name + ".png");
		return waitFor(
		    [&] {
			    if (!(peer ? peer : mPeer.get())->snapshotReceived(path)) return false;
			    const QImage image(path);
			    return image.size() == size && hasPicture(image);
		    },
		    20000);
	}

	// The phone decodes nothing more: its snapshot of what it receives, taken at its next decoded picture, does not
	// come (what was on its way when the sending stopped has arrived by then).
	bool peerSeesNothing(const QString &name) {
		QTest::qWait(1000);
		mCore->iterate();
		return !mPeer->snapshotReceived(mDir.filePath(name + ".png"));
	}

	// The program receives the phone's pictures: the statistics measure them at the phone's size.
	bool programReceives(const std::shared_ptr<Call> &call) {
		return waitFor(
		    [&] {
			    auto stats = call->getVideoStats();
			    auto current = call->getCurrentParams();
			    return receivedDefinition(call) == "320x240" && stats && stats->getDownloadBandwidth() > 0 &&
			           current->getReceivedFramerate() > 0;
		    },
		    20000);
	}

	void hangUp(const std::shared_ptr<Call> &call) {
		if (call && call->getState() != Call::State::Released && call->getState() != Call::State::End &&
		    call->getState() != Call::State::Error)
			call->terminate();
		waitFor([&] { return !call || call->getState() == Call::State::Released; });
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_CLOSED"), 20000);
		mPeer->clearEvents();
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mLab.start(&why), qPrintable(why));
		QVERIFY2(mSound.start(&why), qPrintable(why));
		auto options = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
		options.video = true;
		options.codecs = "pcmu";
		mPeer = std::make_unique<Baresip>(mLab, options);
		QVERIFY2(mPeer->start(&why), qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc", mCoreRecorder);
		auto config = mCore->getConfig();
		config->setBool("sip", "trace_messages", true);
		// The test pattern stands in for a camera.
		config->setString("video", "test_source", "pattern");
		mCore->reloadVideoDevices();
		config->setString("video", "device", kestrova::detail::video::TestPatternDevice);
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "PCMU");
		mCore->setRootCa(mLab.authority().toStdString());
		for (const auto &user : {SipLab::Alice, SipLab::Peer})
			mCore->addAuthInfo(Factory::get()->createAuthInfo(user.name, "", user.password, "", "", SipLab::Domain));
		mAccount = kvtest::addSdkAccount(mCore, std::string("sip:") + SipLab::Alice.name + "@" + SipLab::Domain, true,
		                                 [&](const std::shared_ptr<AccountParams> &params) {
			                                 params->setServerAddress(
			                                     Address::parse(mLab.registrar("udp").toStdString()));
		                                 });
		// A second one over TLS, for SRTP.
		mTls = kvtest::addSdkAccount(mCore, std::string("sip:") + SipLab::Peer.name + "@" + SipLab::Domain, false,
		                             [&](const std::shared_ptr<AccountParams> &params) {
			                             params->setServerAddress(Address::parse(mLab.registrar("tls").toStdString()));
		                             });
		QVERIFY2(waitFor([&] {
			         return mAccount->getState() == RegistrationState::Ok && mTls->getState() == RegistrationState::Ok;
		         }),
		         story().constData());
		QCOMPARE(QString::fromStdString(mCore->getVideoDevice()),
		         QString(kestrova::detail::video::TestPatternDevice));
	}
	void cleanupTestCase() {
		if (mCore) mCore->stop();
		mCore.reset();
		mPeer.reset();
	}
	void cleanup() {
		mCore->terminateAllCalls();
		waitFor([&] { return mCore->getCallsNb() == 0; }, 10000);
		mCoreRecorder->incoming.clear();
		mCore->getConfig()->setBool("video", "capture", true);
		mCore->getConfig()->setString("video", "test_source", "pattern");
		mCore->reloadVideoDevices();
		mCore->getConfig()->setString("video", "device", kestrova::detail::video::TestPatternDevice);
	}

	// Of the network's video codecs VP8 is there, and it is what a video call uses.
	void codecList() {
		QStringList names;
		for (const auto &codec : mCore->getVideoPayloadTypes())
			names << QString::fromStdString(codec->getMimeType());
		QVERIFY2(names.contains("VP8"), qPrintable(names.join(',')));
	}

	// Over TLS with SRTP both streams are encrypted, the video with keys of its own (hidden in the trace), and the
	// pictures go both ways.
	void encryptedVideo() {
		auto options = Baresip::Options::of(SipLab::Carol.name, SipLab::Carol.password);
		options.video = true;
		options.codecs = "pcmu";
		options.modules = {"srtp.so"};
		options.accountParams = ";mediaenc=srtp-mand";
		Baresip carol(mLab, options);
		QString why;
		QVERIFY2(carol.start(&why), qPrintable(why));
		mCore->setMediaEncryption(MediaEncryption::Srtp);
		mLog.clear();
		auto call = this->call(carol, videoParams(true, mTls));
		mCore->setMediaEncryption(MediaEncryption::None);
		QVERIFY2(call, story().constData());
		QCOMPARE(call->getCurrentParams()->getMediaEncryption(), MediaEncryption::Srtp);
		QCOMPARE(videoDirection(call), MediaDirection::SendRecv);
		const auto offers = tracedWithVideo("INVITE sip:");
		QVERIFY2(!offers.isEmpty(), story().constData());
		QVERIFY2(videoPart(offers.first()).contains("a=crypto:") && videoPart(offers.first()).contains("inline:<hidden>"),
		         qPrintable(offers.first()));
		QVERIFY2(programReceives(call), story(call).constData());
		QVERIFY2(peerSeesPicture("encrypted", QSize(640, 480), &carol), story(call).constData());
		call->terminate();
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
	}

	// The program calls the phone with its camera on: pictures both ways, each side decoding the other's at its
	// size, the statistics and the parameters saying so.
	void videoBothWays() {
		mLog.clear();
		auto call = callPeer(true);
		QVERIFY2(call, story().constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);
		QCOMPARE(videoDirection(call), MediaDirection::SendRecv);
		QCOMPARE(QString::fromStdString(call->getCurrentParams()->getUsedVideoPayloadType()->getMimeType()),
		         QStringLiteral("VP8"));
		// The offer had VP8 with its feedback and the settings' rate.
		const auto offers = tracedWithVideo("INVITE sip:");
		QVERIFY2(!offers.isEmpty(), story().constData());
		for (const char *line : {"VP8/90000", "a=rtcp-fb:96 nack pli", "a=rtcp-fb:96 ccm fir", "b=AS:1000", "a=sendrecv"})
			QVERIFY2(videoPart(offers.first()).contains(line), qPrintable(line + QString("\n") + offers.first()));
		// The call's window draws what arrives, frame after frame.
		void *window = call->createNativeVideoWindowId();
		QVERIFY(window);
		call->setNativeVideoWindowId(window);
		const uint64_t drawn = sim::nativeWindowFrame(window);
		QVERIFY2(waitFor([&] { return sim::nativeWindowFrame(window) >= drawn + 10; }, 20000), story(call).constData());
		QVERIFY2(programReceives(call), story(call).constData());
		QVERIFY2(peerSeesPicture("both-ways", QSize(640, 480)), story(call).constData());
		QVERIFY(waitFor([&] { return sentDefinition(call) == "640x480" && call->getCurrentParams()->getSentFramerate() > 0; }));
		QVERIFY(call->getVideoStats()->getUploadBandwidth() > 0);
		// The names the statistics panel shows.
		QCOMPARE(QString::fromStdString(call->getCurrentParams()->getReceivedVideoDefinition()->getName()), "qvga");
		QCOMPARE(QString::fromStdString(call->getCurrentParams()->getSentVideoDefinition()->getName()), "vga");
		hangUp(call);
		// Nothing more is drawn once the call ended.
		const uint64_t ended = sim::nativeWindowFrame(window);
		QTest::qWait(300);
		QCOMPARE(sim::nativeWindowFrame(window), ended);
		sim::deleteNativeWindow(window);
	}

	// The camera goes off during the call (a re-INVITE, video received only: the phone's answer sends only)
	// and on again: the pictures flow again both ways.
	void cameraOffAndOn() {
		auto call = callPeer(true);
		QVERIFY2(call, story().constData());
		QVERIFY2(programReceives(call), story(call).constData());
		for (const bool camera : {false, true}) {
			mLog.clear();
			QCOMPARE(call->update(videoParams(camera)), 0);
			const MediaDirection expected = camera ? MediaDirection::SendRecv : MediaDirection::RecvOnly;
			QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning && videoDirection(call) == expected; }),
			         story(call).constData());
			const auto offers = tracedWithVideo("INVITE sip:");
			const auto answers = tracedWithVideo("SIP/2.0 200 OK");
			QVERIFY2(!offers.isEmpty() && !answers.isEmpty(), story(call).constData());
			QVERIFY2(videoPart(offers.last()).contains(camera ? "a=sendrecv" : "a=recvonly"), qPrintable(offers.last()));
			// The phone's answer: it sends only while the program's camera is off.
			QVERIFY2(videoPart(answers.last()).contains(camera ? "a=sendrecv" : "a=sendonly"), qPrintable(answers.last()));
			QVERIFY2(programReceives(call), story(call).constData());
			if (camera) {
				QVERIFY2(peerSeesPicture("on-again", QSize(640, 480)), story(call).constData());
			} else {
				QVERIFY(waitFor([&] { return sentDefinition(call).isEmpty(); }));
				QCOMPARE(call->getCurrentParams()->getSentFramerate(), 0.f);
				QVERIFY2(peerSeesNothing("camera-off"), story(call).constData());
			}
		}
		hangUp(call);
	}

	// The phone holds the call (sendonly): this side's video stops going to it, and goes again with its resume.
	void peerHolds() {
		auto call = callPeer(true);
		QVERIFY2(call, story().constData());
		QVERIFY(programReceives(call));
		mPeer->command("hold");
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::PausedByRemote; }), story(call).constData());
		QVERIFY2(waitFor([&] { return videoDirection(call) == MediaDirection::RecvOnly; }), story(call).constData());
		QVERIFY(waitFor([&] { return sentDefinition(call).isEmpty(); }));
		QVERIFY2(peerSeesNothing("held"), story(call).constData());
		mPeer->command("resume");
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story(call).constData());
		QCOMPARE(videoDirection(call), MediaDirection::SendRecv);
		QVERIFY2(peerSeesPicture("resumed", QSize(640, 480)), story(call).constData());
		hangUp(call);
	}

	// Without a camera (no device that has pictures, or capture off) the program still receives the phone's video; it
	// offers to receive only.
	void withoutCamera_data() {
		QTest::addColumn<bool>("device");
		QTest::newRow("no camera") << false;
		QTest::newRow("capture off") << true;
	}
	void withoutCamera() {
		QFETCH(bool, device);
		if (!device) {
			// The demo service's devices are left: they have no pictures for the network.
			mCore->getConfig()->setString("video", "test_source", "");
			mCore->reloadVideoDevices();
			if (!kestrova::detail::video::cameraDevices().empty()) QSKIP("this machine has a camera");
			QVERIFY(!mCore->getVideoDevice().empty());
		} else {
			mCore->getConfig()->setBool("video", "capture", false);
		}
		mLog.clear();
		auto call = callPeer(true);
		QVERIFY2(call, story().constData());
		QCOMPARE(videoDirection(call), MediaDirection::RecvOnly);
		const auto offers = tracedWithVideo("INVITE sip:");
		QVERIFY2(!offers.isEmpty() && videoPart(offers.first()).contains("a=recvonly"), story().constData());
		QVERIFY2(programReceives(call), story(call).constData());
		QVERIFY(sentDefinition(call).isEmpty());
		hangUp(call);
	}

	// The phone calls with video: answered as the settings and the answer's parameters say, the video refused
	// with port 0 when the answer takes none.
	// A phone that changes its video by UPDATE: sending only, inactive, refused (port 0), then both ways again;
	// each answered the right way round, the program's packets going to it only while it takes them. Then a
	// re-INVITE this call cannot take (SRTP on a call in the clear): refused, the log naming the call by the id
	// its call log has.
	void theirVideoUpdates() {
		kvtest::SipPeer phone(mLab, SipLab::Peer);
		QUdpSocket audio, video;
		QVERIFY(audio.bind(QHostAddress::LocalHost, 0) && video.bind(QHostAddress::LocalHost, 0));
		const auto offer = [&](int version, const QByteArray &videoPort, const char *direction) {
			return "v=0\r\no=peer 7 " + QByteArray::number(version) +
			       " IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\nm=audio " +
			       QByteArray::number(audio.localPort()) + " RTP/AVP 0\r\na=rtpmap:0 PCMU/8000\r\nm=video " +
			       videoPort + " RTP/AVP 100\r\na=rtpmap:100 VP8/90000\r\na=rtcp-fb:100 nack pli\r\na=" + direction +
			       "\r\n";
		};
		const QByteArray port = QByteArray::number(video.localPort());
		// What reaches the phone's video socket in a second, once what was on its way has come.
		const auto packets = [&] {
			waitFor([] { return false; }, 300);
			while (video.hasPendingDatagrams())
				video.receiveDatagram();
			waitFor([] { return false; }, 1000);
			int count = 0;
			while (video.hasPendingDatagrams())
				if (video.receiveDatagram().data().size() > 12) ++count;
			return count;
		};
		auto answered = std::async(std::launch::async, [&] {
			return phone.invite(QString("sip:%1@%2").arg(SipLab::Alice.name, SipLab::Domain), offer(1, port, "sendrecv"));
		});
		QVERIFY(waitFor([&] { return !mCoreRecorder->incoming.empty(); }));
		auto call = mCoreRecorder->incoming.front();
		QCOMPARE(call->accept(), 0);
		QVERIFY(waitFor([&] { return answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
		auto dialog = answered.get();
		QVERIFY2(dialog.established(), dialog.answer.constData());
		QVERIFY(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }));
		QCOMPARE(videoDirection(call), MediaDirection::SendRecv);
		QVERIFY(packets() > 5);
		struct Step {
			bool port;
			const char *direction, *answered;
			MediaDirection shown;
			bool sends;
		};
		int version = 1;
		for (const Step step : {Step{true, "sendonly", "a=recvonly", MediaDirection::RecvOnly, false},
		                        Step{true, "recvonly", "a=sendonly", MediaDirection::SendOnly, true},
		                        Step{true, "inactive", "a=inactive", MediaDirection::Inactive, false},
		                        Step{false, "sendrecv", "m=video 0 ", MediaDirection::Inactive, false},
		                        Step{true, "sendrecv", "a=sendrecv", MediaDirection::SendRecv, true}}) {
			const QByteArray answer = phone.inDialog(dialog, "UPDATE", "application/sdp",
			                                         offer(++version, step.port ? port : "0", step.direction));
			QVERIFY2(answer.startsWith("SIP/2.0 200"), answer.constData());
			const QString body = videoPart(QString::fromUtf8(kvtest::SipPeer::bodyOf(answer)));
			QVERIFY2(body.contains(step.answered) && body.startsWith("m=video 0 ") == !step.port,
			         qPrintable(step.direction + QString("\n") + answer));
			QVERIFY2(waitFor([&] { return videoDirection(call) == step.shown; }), step.direction);
			QCOMPARE(packets() > 5, step.sends);
		}
		mLog.clear();
		const QByteArray secure = QByteArray(offer(++version, port, "sendrecv"))
		                              .replace(" RTP/AVP 0\r\n", " RTP/SAVP 0\r\na=crypto:1 AES_CM_128_HMAC_SHA1_80 "
		                                                          "inline:WVNfX19zZW1jdGwgKCkgewkyMjA7fQp9CnVubGVz\r\n");
		const QByteArray refused = phone.inDialog(dialog, "INVITE", "application/sdp", secure);
		QVERIFY2(refused.startsWith("SIP/2.0 488"), refused.constData());
		const QString named = "Call " + QString::fromStdString(call->getCallLog()->getCallId()) + ": a new offer refused";
		QVERIFY2(waitFor([&] { return mLog.count(named) == 1; }), story(call).constData());
		QCOMPARE(mLog.count(QString::number(std::numeric_limits<uint64_t>::max())), 0);
		QCOMPARE(call->getState(), Call::State::StreamsRunning);
		QCOMPARE(call->terminate(), 0);
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
	}

	void peerCallsWithVideo_data() {
		QTest::addColumn<bool>("capture");
		QTest::addColumn<int>("acceptWith"); // 0: the call's own parameters, 1: video with the camera, 2: no video
		QTest::addColumn<int>("direction");
		QTest::addColumn<QString>("answerLine");
		QTest::newRow("as offered") << true << 0 << int(MediaDirection::SendRecv) << "a=sendrecv";
		QTest::newRow("capture off") << false << 0 << int(MediaDirection::RecvOnly) << "a=recvonly";
		QTest::newRow("with the camera") << true << 1 << int(MediaDirection::SendRecv) << "a=sendrecv";
		QTest::newRow("without video") << true << 2 << int(MediaDirection::Inactive) << "m=video 0 ";
	}
	void peerCallsWithVideo() {
		QFETCH(bool, capture);
		QFETCH(int, acceptWith);
		QFETCH(int, direction);
		QFETCH(QString, answerLine);
		mCore->getConfig()->setBool("video", "capture", capture);
		mLog.clear();
		mPeer->command("dial", QString("sip:%1@%2").arg(SipLab::Alice.name, SipLab::Domain));
		QVERIFY2(waitFor([&] { return !mCoreRecorder->incoming.empty(); }), story().constData());
		auto call = mCoreRecorder->incoming.front();
		// What the phone offers shows before the answer.
		QVERIFY(call->getRemoteParams() && call->getRemoteParams()->videoEnabled());
		if (acceptWith == 0) {
			QCOMPARE(call->accept(), 0);
		} else {
			auto params = mCore->createCallParams(call);
			params->enableVideo(acceptWith == 1);
			params->enableCamera(acceptWith == 1);
			params->setVideoDirection(acceptWith == 1 ? MediaDirection::SendRecv : MediaDirection::Inactive);
			QCOMPARE(call->acceptWithParams(params), 0);
		}
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story(call).constData());
		QTRY_VERIFY_WITH_TIMEOUT(mPeer->hasEvent("CALL_ESTABLISHED"), 20000);
		QCOMPARE(int(videoDirection(call)), direction);
		const auto answers = tracedWithVideo("SIP/2.0 200 OK");
		QVERIFY2(!answers.isEmpty(), story(call).constData());
		QVERIFY2(answers.first().contains(answerLine), qPrintable(answers.first()));
		if (direction == int(MediaDirection::Inactive)) {
			QVERIFY(!call->getVideoStats());
		} else {
			QVERIFY2(programReceives(call), story(call).constData());
			if (direction == int(MediaDirection::SendRecv))
				QVERIFY2(peerSeesPicture("answered", QSize(640, 480)), story(call).constData());
		}
		hangUp(call);
	}
};

// A screen shared during a network call, on an X server of the case's own: the phone receives the screen instead
// of the camera, and the camera again once the sharing ends.
class NetworkScreenCallsTest : public QObject {
	Q_OBJECT

	int mArgc = 1;
	char mArg0[16] = "tst_platform";
	char *mArgv[2] = {mArg0, nullptr};
	std::unique_ptr<QGuiApplication> mApp;
	std::unique_ptr<Halves> mScreen;
	QTemporaryDir mDir;
	kvtest::SdkLog mLog;
	std::unique_ptr<SipLab> mLab;
	std::unique_ptr<PulseAudio> mSound;
	std::unique_ptr<Baresip> mPeer;
	std::shared_ptr<Core> mCore;
	std::shared_ptr<Account> mAccount;

	template <class Condition>
	bool waitFor(Condition condition, int timeoutMs = 30000) {
		return QTest::qWaitFor(
		    [&] {
			    mCore->iterate();
			    return condition();
		    },
		    timeoutMs);
	}
	QByteArray story() {
		for (const auto &line : mLog.lines().mid(std::max<qsizetype>(0, mLog.lines().size() - 12)))
			qInfo().noquote() << "SDK:" << line.left(2000);
		if (mPeer) qInfo().noquote() << "baresip:" << mPeer->log().right(3000);
		return "see the log above";
	}
	// The phone's snapshot of what it decodes, once it shows what the test asks of it.
	bool peerSees(const QString &name, const std::function<bool(const QImage &)> &what) {
		const QString path = mDir.filePath(name + ".png");
		return waitFor(
		    [&] {
			    if (!mPeer->snapshotReceived(path)) return false;
			    return what(QImage(path).convertToFormat(QImage::Format_RGB32));
		    },
		    20000);
	}
	static bool showsHalves(const QImage &image) {
		return image.width() > 16 && near(image.pixel(image.width() / 4, image.height() / 2), Qt::red) &&
		       near(image.pixel(image.width() * 3 / 4, image.height() / 2), Qt::green);
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(kvtest::startXvfb("640x480", &why), qPrintable(why));
		mApp = std::make_unique<QGuiApplication>(mArgc, mArgv);
		mScreen = std::make_unique<Halves>();
		mScreen->setGeometry(0, 0, 640, 480);
		mScreen->show();
		QVERIFY(QTest::qWaitForWindowExposed(mScreen.get()));
		mLab = std::make_unique<SipLab>();
		QVERIFY2(mLab->start(&why), qPrintable(why));
		mSound = std::make_unique<PulseAudio>();
		QVERIFY2(mSound->start(&why), qPrintable(why));
		auto options = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
		options.video = true;
		options.codecs = "pcmu";
		mPeer = std::make_unique<Baresip>(*mLab, options);
		QVERIFY2(mPeer->start(&why), qPrintable(why));
		mCore = kvtest::startSdkCore(mDir.path() + "/kestrovarc");
		mCore->getConfig()->setBool("sip", "trace_messages", true);
		mCore->getConfig()->setString("video", "test_source", "pattern");
		mCore->reloadVideoDevices();
		mCore->getConfig()->setString("video", "device", kestrova::detail::video::TestPatternDevice);
		for (const auto &codec : mCore->getAudioPayloadTypes())
			codec->enable(codec->getMimeType() == "PCMU");
		mCore->addAuthInfo(
		    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
		mAccount = kvtest::addSdkAccount(mCore, std::string("sip:") + SipLab::Alice.name + "@" + SipLab::Domain, true,
		                                 [&](const std::shared_ptr<AccountParams> &params) {
			                                 params->setServerAddress(
			                                     Address::parse(mLab->registrar("udp").toStdString()));
		                                 });
		QVERIFY2(waitFor([&] { return mAccount->getState() == RegistrationState::Ok; }), story().constData());
	}
	void cleanupTestCase() {
		if (mCore) {
			mCore->terminateAllCalls();
			mCore->stop();
		}
		mCore.reset();
		mPeer.reset();
		mSound.reset();
		mLab.reset();
		mScreen.reset();
		mApp.reset();
	}

	void sharesTheScreen() {
		auto params = mCore->createCallParams(nullptr);
		params->setAccount(mAccount);
		params->enableVideo(true);
		params->enableCamera(true);
		params->setVideoDirection(MediaDirection::SendRecv);
		auto call = mCore->inviteAddressWithParams(Address::parse(mPeer->aor().toStdString()), params);
		QVERIFY(call);
		QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
		// The camera first (the test pattern's bars), then the screen, then the camera again.
		QVERIFY2(peerSees("camera", [](const QImage &image) { return hasPicture(image) && !showsHalves(image); }),
		         story().constData());
		for (const bool sharing : {true, false}) {
			auto screen = Factory::get()->createVideoSourceDescriptor();
			if (sharing) screen->setScreenSharing(VideoSourceScreenSharingType::Display, 0);
			else screen->setCameraId(kestrova::detail::video::TestPatternDevice);
			call->setVideoSource(screen);
			auto again = mCore->createCallParams(call);
			again->enableScreenSharing(sharing);
			QCOMPARE(call->update(again), 0);
			QVERIFY2(waitFor([&] { return call->getState() == Call::State::StreamsRunning; }), story().constData());
			const QString name = sharing ? "screen" : "camera-again";
			if (sharing) {
				QVERIFY2(peerSees(name, showsHalves), story().constData());
				QVERIFY(QImage(mDir.filePath(name + ".png")).size() == QSize(640, 480));
			} else {
				QVERIFY2(peerSees(name, [](const QImage &image) { return hasPicture(image) && !showsHalves(image); }),
				         story().constData());
			}
		}
		call->terminate();
		QVERIFY(waitFor([&] { return call->getState() == Call::State::Released; }));
	}
};

KV_TEST(NetworkVideoCallsTest)
KV_TEST_WITHOUT_APP(NetworkScreenCallsTest)
#include "tst_NetworkVideoCalls.moc"
