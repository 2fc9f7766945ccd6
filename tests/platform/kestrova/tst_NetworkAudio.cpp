// A network call's audio without its signalling: two streams on loopback, on the network loop thread, through a
// sound server of the test's own. What one captures the other plays, for each codec; key-pad events, statistics,
// the recording, and a peer that sends rubbish.
#include <QTest>
#include <QUdpSocket>
#include <future>
#include <random>

#include "PulseAudio.hpp"
#include "RecordedSound.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"
#include "net/loop.hh"
#include "net/media/audio_stream.hh"

using namespace kestrova::detail::net;
using namespace kestrova::detail::net::media;
using kvtest::PulseAudio;

namespace {

// Runs fn on the loop thread and waits for what it returns.
template <typename F>
auto onLoop(Loop &loop, F fn) {
	auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
	auto result = task->get_future();
	loop.post([task] { (*task)(); });
	return result.get();
}

AudioParams paramsFor(const QString &codec, uint16_t remotePort, bool send, bool receive) {
	AudioParams p;
	p.codec = codec.toStdString();
	p.clockRate = codec == "opus" ? 48000 : 8000;
	p.sendPt = codec == "PCMU" ? 0 : codec == "PCMA" ? 8 : 96;
	p.receivePts = {p.sendPt};
	p.sendEventPt = 101;
	p.eventRate = 8000;
	p.receiveEventPts = {101};
	p.remoteHost = "127.0.0.1";
	p.remotePort = remotePort;
	p.remoteRtcpPort = uint16_t(remotePort + 1);
	p.send = send;
	p.receive = receive;
	return p;
}

} // namespace

class NetworkAudioTest : public QObject {
	Q_OBJECT

	PulseAudio mServer;
	Loop mLoop;
	std::shared_ptr<AudioControls> mSenderControls = std::make_shared<AudioControls>();
	std::shared_ptr<AudioControls> mReceiverControls = std::make_shared<AudioControls>();
	std::unique_ptr<AudioStream> mSender, mReceiver;
	std::atomic<int> mDigits{0};
	std::string mHeard; // on the loop thread

	void open(const QString &codec) {
		onLoop(mLoop, [&] {
			mSender = AudioStream::open("127.0.0.1", 40000, 40999, mSenderControls);
			mReceiver = AudioStream::open("127.0.0.1", 40000, 40999, mReceiverControls);
			if (!mSender || !mReceiver) return false;
			mReceiver->onDigit([this](char c) {
				mHeard += c;
				++mDigits;
			});
			return mSender->start(paramsFor(codec, mReceiver->port(), true, false)) &&
			       mReceiver->start(paramsFor(codec, mSender->port(), false, true));
		});
	}
	void close() {
		onLoop(mLoop, [&] {
			mSender.reset();
			mReceiver.reset();
			return true;
		});
	}
	// What the speaker plays now, half a second of it.
	std::vector<int16_t> speaker() {
		return mServer.record(PulseAudio::SpeakerProbe, 8000, 4000);
	}

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mServer.start(&why), qPrintable(why));
		QVERIFY(mLoop.start());
		mSenderControls->setDevices(PulseAudio::Microphone, PulseAudio::MicrophoneFeed);
		mReceiverControls->setDevices(PulseAudio::Microphone, PulseAudio::Speaker);
		QVERIFY(mServer.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(600, 8000, 8000 * 600)));
	}
	void cleanupTestCase() {
		close();
		mLoop.stop([](std::function<void()> done) { done(); }, std::chrono::milliseconds(1000));
	}
	void cleanup() {
		close();
	}

	// The microphone's tone reaches the other side's speaker; what the statistics say of it is what the codec
	// sends on loopback.
	void toneThrough_data() {
		QTest::addColumn<QString>("codec");
		QTest::addColumn<double>("minKbps");
		QTest::addColumn<double>("maxKbps");
		QTest::newRow("PCMU") << "PCMU" << 78.0 << 82.0;
		QTest::newRow("PCMA") << "PCMA" << 78.0 << 82.0;
		QTest::newRow("Opus") << "opus" << 20.0 << 60.0;
	}
	void toneThrough() {
		QFETCH(QString, codec);
		QFETCH(double, minKbps);
		QFETCH(double, maxKbps);
		open(codec);
		QVERIFY(mSender && mReceiver);
		std::vector<int16_t> heard;
		QTRY_VERIFY_WITH_TIMEOUT((heard = speaker(), kvtest::toneShare(heard, 600, 8000) > 0.9), 20000);
		// The levels are those of the last block played and captured: a block the device asked for before the
		// next packet came is silent, so they are waited for.
		QTRY_VERIFY(mReceiverControls->playDb.load() > -30.f);
		QTRY_VERIFY(mSenderControls->recordDb.load() > -30.f);
		// A span of steady flow: the next reading covers only it.
		onLoop(mLoop, [&] {
			mSender->takeStats();
			return mReceiver->takeStats().codec;
		});
		QTest::qWait(2000);
		const auto sent = onLoop(mLoop, [&] { return mSender->takeStats(); });
		const auto got = onLoop(mLoop, [&] { return mReceiver->takeStats(); });
		QVERIFY2(sent.uploadKbps > minKbps && sent.uploadKbps < maxKbps, qPrintable(QString::number(sent.uploadKbps)));
		QVERIFY2(got.downloadKbps > minKbps && got.downloadKbps < maxKbps,
		         qPrintable(QString::number(got.downloadKbps)));
		QCOMPARE(got.receiverLossPercent, 0.f);
		QCOMPARE(got.packetsLost, uint64_t(0));
		QVERIFY2(got.jitterMs < 20.f, qPrintable(QString::number(got.jitterMs)));
		QVERIFY(got.jitterBufferMs >= 40.f);
		QVERIFY(got.quality > 4.f);
		QVERIFY(sent.captureToSendMs > 0.f && sent.captureToSendMs < 100.f);
		qInfo() << "delays: capture to send" << sent.captureToSendMs << "ms, arrival to play" << got.arrivalToPlayMs
		        << "ms";
		QVERIFY2(got.arrivalToPlayMs > 0.f && got.arrivalToPlayMs < 300.f,
		         qPrintable(QString::number(got.arrivalToPlayMs)));
	}

	// Key-pad tones go as events, each heard once; the microphone's mute sends silence, which still flows.
	void digitsAndMute() {
		open("PCMU");
		for (char c : std::string("5#0"))
			QVERIFY(onLoop(mLoop, [&] { return mSender->sendDigit(c); }));
		QTRY_COMPARE_WITH_TIMEOUT(mDigits.load(), 3, 10000);
		QCOMPARE(QString::fromStdString(onLoop(mLoop, [&] { return mHeard; })), QStringLiteral("5#0"));
		QVERIFY(!onLoop(mLoop, [&] { return mReceiver->sendDigit('1'); })); // it does not send
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::toneShare(speaker(), 600, 8000) > 0.9, 20000);
		mSenderControls->microphoneMuted = true;
		auto quiet = [this] {
			kvtest::RecordedSound heard;
			heard.samples = speaker();
			return heard.rmsDb() < -60;
		};
		QTRY_VERIFY_WITH_TIMEOUT(quiet(), 20000);
		QVERIFY(onLoop(mLoop, [&] { return mReceiver->takeStats().downloadKbps; }) > 60.f);
		mSenderControls->microphoneMuted = false;
	}

	// The recording holds what was heard, in the program's recording format.
	void recording() {
		open("PCMA");
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::toneShare(speaker(), 600, 8000) > 0.9, 20000);
		QTemporaryDir dir;
		const QString file = dir.filePath("call.mkv");
		QVERIFY(onLoop(mLoop, [&] { return mReceiver->startRecording(file.toStdString()); }));
		QTest::qWait(1500);
		QVERIFY(onLoop(mLoop, [&] { return mReceiver->stopRecording(); }));
		const auto sound = kvtest::readRecordedSound(file);
		QCOMPARE(sound.format, QStringLiteral("matroska"));
		QCOMPARE(sound.sampleRate, 8000);
		QVERIFY2(sound.samplesMs() > 1200 && sound.samplesMs() < 2000, qPrintable(QString::number(sound.samplesMs())));
		QVERIFY(kvtest::toneShare(std::span(sound.samples).subspan(sound.samples.size() / 2), 600, 8000) > 0.9);
		QVERIFY(!QFile::exists(file + ".part"));
	}

	// Rubbish at the receiver's port (not RTP, unknown types, huge, another source) is refused or survived:
	// the tone goes on.
	void rubbishFromThePeer() {
		open("PCMU");
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::toneShare(speaker(), 600, 8000) > 0.9, 20000);
		const auto port = onLoop(mLoop, [&] { return mReceiver->port(); });
		QUdpSocket socket;
		std::mt19937 random(3);
		// Forty at a time, each lot read before the next is sent: a busy receiver would otherwise see the kernel
		// drop what its socket's buffer cannot hold, and the count would say nothing of the stream.
		for (int lot = 0; lot < 10; ++lot) {
			const auto before = onLoop(mLoop, [&] { return mReceiver->refused(); });
			int unknown = 0;
			for (int i = lot * 40; i < lot * 40 + 40; ++i) {
				QByteArray datagram(int(random() % 1600) + (i % 40 == 0 ? 9000 : 0), '\0');
				for (auto &b : datagram)
					b = char(random());
				if (i % 4 == 1 && datagram.size() > 12) {
					datagram[0] = char(0x80), datagram[1] = char(77); // unknown type
					++unknown;
				}
				if (i % 4 == 2 && datagram.size() > 12)
					datagram[0] = char(0x80), datagram[1] = char(0); // PCMU, other source
				socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
			}
			QTRY_VERIFY_WITH_TIMEOUT(onLoop(mLoop, [&] { return mReceiver->refused(); }) >= before + uint64_t(unknown),
			                         10000);
		}
		QTRY_VERIFY_WITH_TIMEOUT(kvtest::toneShare(speaker(), 600, 8000) > 0.9, 20000);
	}
};

KV_TEST(NetworkAudioTest)
#include "tst_NetworkAudio.moc"
