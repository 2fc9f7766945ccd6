// A network call's video without its signalling: two video streams on loopback, on the network loop thread,
// fed by a synthetic source. Pictures go both ways at their sizes; a picture-loss or intra-frame request brings a
// key frame; a lost packet is asked for again and the picture recovers; stop ends it all; rubbish is refused.
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "TestRegistry.hpp"
#include "VideoPictures.hpp"
#include "net/loop.hh"
#include "net/media/video_stream.hh"
#include "net/media/vp8_rtp.hh"
#include "net/re.hh"

using namespace kestrova::detail::net;
using namespace kestrova::detail::net::media;

namespace {

template <typename F>
auto onLoop(Loop &loop, F fn) {
	auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
	auto result = task->get_future();
	loop.post([task] { (*task)(); });
	return result.get();
}

// The moving picture, at a pace, on a thread of its own.
class TestSource : public VideoSource {
public:
	TestSource(int width, int height, int fps) : mWidth(width), mHeight(height), mFps(fps) {
	}
	~TestSource() override {
		stop();
	}
	void start(VideoFrameHandler handler) override {
		stop();
		std::lock_guard lock(mMutex);
		mRunning = true;
		++starts;
		mThread = std::thread([this, handler = std::move(handler)] {
			for (int i = 0;; ++i) {
				auto frame = kvtest::picture(mWidth, mHeight, i);
				frame.captureUs = std::chrono::duration_cast<std::chrono::microseconds>(
				                      std::chrono::steady_clock::now().time_since_epoch())
				                      .count();
				handler(frame);
				std::unique_lock lock(mMutex);
				if (mWake.wait_for(lock, std::chrono::milliseconds(1000 / mFps), [this] { return !mRunning; })) return;
			}
		});
	}
	void stop() override {
		{
			std::lock_guard lock(mMutex);
			mRunning = false;
			mWake.notify_all();
		}
		if (mThread.joinable()) mThread.join();
	}
	bool running() {
		std::lock_guard lock(mMutex);
		return mRunning;
	}
	std::atomic<int> starts{0};

private:
	int mWidth, mHeight, mFps;
	std::mutex mMutex;
	std::condition_variable mWake;
	bool mRunning = false;
	std::thread mThread;
};

// What a stream's frame handler saw; any thread. The test's own, not a case's: the handler runs until the
// streams go in cleanup.
struct Seen {
	std::atomic<int> frames{0}, width{0}, height{0};
	std::atomic<bool> valid{true};
	void clear() {
		frames = width = height = 0;
		valid = true;
	}
	VideoFrameHandler handler() {
		return [this](const VideoFrame &frame) {
			if (!frame.valid()) valid = false;
			width = frame.width;
			height = frame.height;
			++frames;
		};
	}
};

// A relay between a sender and its receiver for RTP and RTCP; the test says which RTP packets it drops.
class Relay {
public:
	Relay(quint16 toRtp, quint16 toRtcp) : mToRtp(toRtp), mToRtcp(toRtcp) {
		mRtp.bind(QHostAddress::LocalHost, 0);
		mRtcp.bind(QHostAddress::LocalHost, 0);
		QObject::connect(&mRtp, &QUdpSocket::readyRead, [this] { pass(mRtp, mToRtp, true); });
		QObject::connect(&mRtcp, &QUdpSocket::readyRead, [this] { pass(mRtcp, mToRtcp, false); });
	}
	quint16 rtpPort() const {
		return mRtp.localPort();
	}
	quint16 rtcpPort() const {
		return mRtcp.localPort();
	}
	int dropNext = 0; // RTP packets
	int dropped = 0;
	int dropFeedback = 0; // RTCP datagrams asking for a key frame
	int feedbackDropped = 0;
	QList<bool> frameKeys; // of each VP8 frame passed on, in order: a key frame or not
	// Passes on at once what has come.
	void drain() {
		pass(mRtp, mToRtp, true);
		pass(mRtcp, mToRtcp, false);
	}

private:
	static bool asksForKeyFrame(const QByteArray &data) {
		for (qsizetype at = 0; at + 4 <= data.size();) {
			const uint8_t pt = uint8_t(data[at + 1]);
			if (pt == 206 || pt == 192) return true;
			at += (qsizetype(uint8_t(data[at + 2]) << 8 | uint8_t(data[at + 3])) + 1) * 4;
		}
		return false;
	}
	// A frame's first packet: its VP8 header's inverse key frame bit.
	void noteFrame(const QByteArray &packet) {
		if (packet.size() <= 12) return;
		const auto payload = std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(packet.constData()) + 12,
		                                              size_t(packet.size() - 12));
		Vp8Depayloader::Descriptor descriptor;
		if (!Vp8Depayloader::readDescriptor(payload, descriptor) || !descriptor.start || descriptor.partition != 0 ||
		    descriptor.size >= payload.size())
			return;
		frameKeys << !(payload[descriptor.size] & 1);
	}
	void pass(QUdpSocket &socket, quint16 to, bool rtp) {
		while (socket.hasPendingDatagrams()) {
			const auto datagram = socket.receiveDatagram();
			if (rtp && dropNext > 0) {
				--dropNext;
				++dropped;
				continue;
			}
			if (rtp) noteFrame(datagram.data());
			if (!rtp && dropFeedback > 0 && asksForKeyFrame(datagram.data())) {
				--dropFeedback;
				++feedbackDropped;
				continue;
			}
			socket.writeDatagram(datagram.data(), QHostAddress::LocalHost, to);
		}
	}
	quint16 mToRtp, mToRtcp;
	QUdpSocket mRtp, mRtcp;
};

VideoParams paramsFor(quint16 remotePort, quint16 remoteRtcpPort, bool send, bool receive) {
	VideoParams p;
	p.receivePts = {96};
	p.remoteHost = "127.0.0.1";
	p.remotePort = remotePort;
	p.remoteRtcpPort = remoteRtcpPort;
	p.send = send;
	p.receive = receive;
	p.width = 320;
	p.height = 240;
	p.fps = 30;
	return p;
}

QByteArray rtcpFeedback(int fmt, uint32_t mediaSsrc) {
	QByteArray out;
	auto u32 = [&out](uint32_t v) {
		char b[4];
		qToBigEndian(v, b);
		out.append(b, 4);
	};
	if (fmt == 1) {
		out.append(char(0x81)).append(char(206)).append(char(0)).append(char(2));
		u32(0x11223344);
		u32(mediaSsrc);
	} else {
		out.append(char(0x84)).append(char(206)).append(char(0)).append(char(4));
		u32(0x11223344);
		u32(0);
		u32(mediaSsrc);
		out.append(char(1)).append(3, char(0));
	}
	return out;
}

QByteArray rtcpReceiverReport(uint32_t about, uint8_t fractionLost) {
	QByteArray out;
	auto u32 = [&out](uint32_t v) {
		char b[4];
		qToBigEndian(v, b);
		out.append(b, 4);
	};
	out.append(char(0x81)).append(char(201)).append(char(0)).append(char(7));
	u32(0x55667788);
	u32(about);
	u32(uint32_t(fractionLost) << 24 | 10);
	u32(1000);
	u32(0);
	u32(0);
	u32(0);
	return out;
}

QByteArray rtpPacket(uint8_t pt, uint16_t seq, uint32_t ssrc, const QByteArray &payload) {
	QByteArray out;
	out.append(char(0x80)).append(char(pt | 0x80));
	char b[4];
	qToBigEndian(seq, b);
	out.append(b, 2);
	qToBigEndian(uint32_t(seq) * 3000, b);
	out.append(b, 4);
	qToBigEndian(ssrc, b);
	out.append(b, 4);
	return out + payload;
}

} // namespace

class NetworkVideoTest : public QObject {
	Q_OBJECT

	Loop mLoop;
	std::unique_ptr<VideoStream> mA, mB;
	Seen mSeenA, mSeenB;
	// Holds a stream's codec thread in its frame handler while closed: a decoder that cannot keep up.
	struct Gate {
		std::mutex mutex;
		std::condition_variable changed;
		bool closed = false;
		std::atomic<int> held{0}; // what waits at it now
		void set(bool close) {
			std::lock_guard lock(mutex);
			closed = close;
			changed.notify_all();
		}
		void pass() {
			std::unique_lock lock(mutex);
			++held;
			changed.wait(lock, [this] { return !closed; });
			--held;
		}
	} mGate, mLoopGate;

	// What the receiver shows, held at the gate while it is closed (a decoder that falls behind).
	VideoFrameHandler gated(Seen &seen) {
		return [this, show = seen.handler()](const VideoFrame &frame) {
			mGate.pass();
			show(frame);
		};
	}

	void open() {
		QVERIFY(onLoop(mLoop, [&] {
			mA = VideoStream::open("127.0.0.1", 42000, 42999);
			mB = VideoStream::open("127.0.0.1", 42000, 42999);
			return mA && mB;
		}));
	}
	VideoStats stats(std::unique_ptr<VideoStream> &stream) {
		return onLoop(mLoop, [&] { return stream->takeStats(); });
	}

private slots:
	void initTestCase() {
		QVERIFY(mLoop.start());
	}
	void cleanupTestCase() {
		mLoop.stop([](std::function<void()> done) { done(); }, std::chrono::milliseconds(1000));
	}
	void cleanup() {
		mGate.set(false);
		mLoopGate.set(false);
		onLoop(mLoop, [&] {
			mA.reset();
			mB.reset();
			return true;
		});
		mSeenA.clear();
		mSeenB.clear();
	}

	// Each side sends its own picture and shows the other's, at the sender's size; nothing lost on loopback.
	void bothWays() {
		open();
		auto sourceA = std::make_shared<TestSource>(320, 240, 30);
		auto sourceB = std::make_shared<TestSource>(176, 144, 15);
		Seen &seenA = mSeenA, &seenB = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mA->onFrame(seenA.handler());
			mB->onFrame(seenB.handler());
			mA->setSource(sourceA);
			mB->setSource(sourceB);
			auto pa = paramsFor(mB->port(), 0, true, true);
			auto pb = paramsFor(mA->port(), 0, true, true);
			pb.width = 176;
			pb.height = 144;
			pb.fps = 15;
			pb.maxKbps = 300;
			return mA->start(pa) && mB->start(pb);
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seenA.frames >= 10 && seenB.frames >= 20, 20000);
		QVERIFY(seenA.valid && seenB.valid);
		QCOMPARE(seenB.width.load(), 320);
		QCOMPARE(seenB.height.load(), 240);
		QCOMPARE(seenA.width.load(), 176);
		QCOMPARE(seenA.height.load(), 144);
		stats(mA);
		stats(mB);
		QTest::qWait(1500);
		const auto a = stats(mA), b = stats(mB);
		QCOMPARE(a.sentWidth, 320);
		QCOMPARE(a.receivedWidth, 176);
		QCOMPARE(b.sentHeight, 144);
		QCOMPARE(b.receivedHeight, 240);
		QVERIFY2(a.uploadKbps > 20 && a.uploadKbps < 1300, qPrintable(QString::number(a.uploadKbps)));
		QVERIFY2(b.downloadKbps > 20, qPrintable(QString::number(b.downloadKbps)));
		QVERIFY2(b.uploadKbps < 450, qPrintable(QString::number(b.uploadKbps)));
		QCOMPARE(a.targetKbps, 1000.f);
		QCOMPARE(b.targetKbps, 300.f);
		QVERIFY(a.sentFps > 5 && b.receivedFps > 5);
		QCOMPARE(a.receiverLossPercent, 0.f);
		QCOMPARE(b.receiverLossPercent, 0.f);
		QVERIFY(a.framesSent > 0 && b.framesDecoded > 0 && a.keyFramesSent >= 1);
		QCOMPARE(b.framesDropped, uint64_t(0));
		QCOMPARE(onLoop(mLoop, [&] { return mA->refused() + mB->refused(); }), uint64_t(0));
	}

	// A request from the peer, either kind, brings a key frame before the next one due.
	void requestBringsKeyFrame_data() {
		QTest::addColumn<int>("fmt");
		QTest::newRow("picture loss") << 1;
		QTest::newRow("intra frame") << 4;
	}
	void requestBringsKeyFrame() {
		QFETCH(int, fmt);
		open();
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			return mA->start(paramsFor(mB->port(), 0, true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		QCOMPARE(stats(mA).keyFramesSent, uint64_t(1));
		const auto ssrc = onLoop(mLoop, [&] { return rtp_sess_ssrc(mA->rtpSocket()); });
		const quint16 rtcpPort = quint16(onLoop(mLoop, [&] { return mA->port(); }) + 1);
		QUdpSocket peer;
		peer.writeDatagram(rtcpFeedback(fmt, ssrc), QHostAddress::LocalHost, rtcpPort);
		VideoStats a;
		QTRY_VERIFY_WITH_TIMEOUT((a = stats(mA), a.keyFramesSent >= 2), 10000);
		// The encoder's own key frame comes only after three seconds of frames.
		QVERIFY2(a.framesSent < 90, qPrintable(QString::number(a.framesSent)));
		QCOMPARE(fmt == 1 ? a.pliReceived : a.firReceived, uint64_t(1));
	}

	// A packet lost on the way: the receiver drops what it cannot decode, asks for a key frame the way the
	// sender takes it, and shows pictures again.
	void lossRecovers_data() {
		QTest::addColumn<bool>("pli");
		QTest::addColumn<int>("dropCount");
		QTest::newRow("picture loss, one packet") << true << 1;
		QTest::newRow("picture loss, a burst") << true << 12;
		QTest::newRow("intra frame only") << false << 1;
	}
	void lossRecovers() {
		QFETCH(bool, pli);
		QFETCH(int, dropCount);
		open();
		const quint16 portB = onLoop(mLoop, [&] { return mB->port(); });
		Relay relay(portB, quint16(portB + 1));
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			auto pb = paramsFor(mA->port(), 0, false, true);
			pb.pli = pli;
			pb.fir = true;
			return mA->start(paramsFor(relay.rtpPort(), relay.rtcpPort(), true, false)) && mB->start(pb);
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		relay.dropNext = dropCount;
		QTRY_COMPARE_WITH_TIMEOUT(relay.dropped, dropCount, 5000);
		VideoStats b;
		QTRY_VERIFY_WITH_TIMEOUT((b = stats(mB), b.pliSent >= 1), 5000);
		QVERIFY(b.framesDropped >= 1);
		VideoStats a;
		QTRY_VERIFY_WITH_TIMEOUT((a = stats(mA), a.keyFramesSent >= 2), 5000);
		// Sooner than the encoder's own key frame, after three seconds of frames.
		QVERIFY2(a.framesSent < 90, qPrintable(QString::number(a.framesSent)));
		QVERIFY((pli ? a.pliReceived : a.firReceived) >= 1);
		QCOMPARE(pli ? a.firReceived : a.pliReceived, uint64_t(0));
		const int before = seen.frames;
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= before + 10, 10000);
		QVERIFY(seen.valid);
	}

	// A decoder that only just keeps up (here a slow handler on its thread, fed at twice the rate it shows)
	// still leaves the encoder on that thread its turn: this side's pictures go on being sent.
	void slowDecoderStillSends() {
		open();
		auto sourceA = std::make_shared<TestSource>(320, 240, 60);
		auto sourceB = std::make_shared<TestSource>(176, 144, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame([show = seen.handler()](const VideoFrame &frame) {
				std::this_thread::sleep_for(std::chrono::milliseconds(25));
				show(frame);
			});
			mA->setSource(sourceA);
			mB->setSource(sourceB);
			auto pa = paramsFor(mB->port(), 0, true, true);
			pa.fps = 60;
			auto pb = paramsFor(mA->port(), 0, true, true);
			pb.width = 176;
			pb.height = 144;
			return mA->start(pa) && mB->start(pb);
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		const uint64_t sentBefore = stats(mB).framesSent;
		const int before = seen.frames;
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= before + 100, 30000);
		// Some 30 a second while it decodes at most 40: far more than one now and then.
		const uint64_t sent = stats(mB).framesSent - sentBefore;
		QVERIFY2(sent >= 30, qPrintable(QString::number(sent)));
	}

	// A decoder that fell behind drops what waits and asks for a key frame; that request lost on the way, it asks
	// again instead of waiting for the sender's own key frame (a sender may make them only when asked).
	void lostRequestRepeated() {
		open();
		const quint16 portA = onLoop(mLoop, [&] { return mA->port(); });
		const quint16 portB = onLoop(mLoop, [&] { return mB->port(); });
		Relay back(portA, quint16(portA + 1)); // the receiver's RTCP to the sender
		back.dropFeedback = 1;
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(gated(seen));
			mA->setSource(source);
			return mA->start(paramsFor(portB, 0, true, false)) &&
			       mB->start(paramsFor(portA, back.rtcpPort(), false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		mGate.set(true);
		QTRY_COMPARE_WITH_TIMEOUT(back.feedbackDropped, 1, 10000);
		mGate.set(false);
		VideoStats a;
		QTRY_VERIFY_WITH_TIMEOUT((a = stats(mA), a.pliReceived >= 1 && a.keyFramesSent >= 2), 10000);
		// Sooner than the encoder's own key frame, after three seconds of frames.
		QVERIFY2(a.framesSent < 90, qPrintable(QString::number(a.framesSent)));
		const auto b = stats(mB);
		QVERIFY2(b.pliSent >= 2, qPrintable(QString::number(b.pliSent)));
		QVERIFY(b.framesDropped >= 16);
		const int before = seen.frames;
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= before + 10, 10000);
		QVERIFY(seen.valid);
	}

	// A decoder that fell behind while a key frame waits for it goes on from that frame: what came before it is
	// dropped, and the peer is not asked for another.
	void decoderBehindKeepsKeyFrame() {
		open();
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(gated(seen));
			mA->setSource(source);
			return mA->start(paramsFor(mB->port(), 0, true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		const uint64_t asked = stats(mB).pliSent;
		mGate.set(true);
		QTRY_COMPARE_WITH_TIMEOUT(mGate.held.load(), 1, 10000);
		// A few frames wait behind the one held, then a key frame the peer asks for.
		const uint64_t sent = stats(mA).framesSent;
		QTRY_VERIFY_WITH_TIMEOUT(stats(mA).framesSent >= sent + 3, 10000);
		const auto ssrc = onLoop(mLoop, [&] { return rtp_sess_ssrc(mA->rtpSocket()); });
		const quint16 rtcpPort = quint16(onLoop(mLoop, [&] { return mA->port(); }) + 1);
		QUdpSocket peer;
		peer.writeDatagram(rtcpFeedback(1, ssrc), QHostAddress::LocalHost, rtcpPort);
		QTRY_VERIFY_WITH_TIMEOUT(stats(mA).keyFramesSent >= 2, 10000);
		// The queue overflows with the key frame in it, not at its head.
		VideoStats b;
		QTRY_VERIFY_WITH_TIMEOUT((b = stats(mB), b.framesDropped >= 1), 10000);
		QVERIFY2(b.framesDropped >= 3 && b.framesDropped < 16, qPrintable(QString::number(b.framesDropped)));
		QCOMPARE(b.pliSent, asked);
		mGate.set(false);
		const int before = seen.frames;
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= before + 10, 10000);
		QVERIFY(seen.valid);
	}

	// A sender whose loop falls behind drops frames before they are sent: what it sends next starts from a key
	// frame, the peer having missed what the frames in between refer to.
	void loopBehindSendsKeyFrame() {
		open();
		const quint16 portB = onLoop(mLoop, [&] { return mB->port(); });
		Relay relay(portB, quint16(portB + 1));
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			return mA->start(paramsFor(relay.rtpPort(), relay.rtcpPort(), true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 10, 20000);
		QCOMPARE(stats(mA).keyFramesSent, uint64_t(1));
		// The loop busy elsewhere: the codec goes on encoding, and what waits for the loop overflows.
		mLoopGate.set(true);
		mLoop.post([this] { mLoopGate.pass(); });
		QTRY_COMPARE_WITH_TIMEOUT(mLoopGate.held.load(), 1, 10000);
		QTRY_VERIFY_WITH_TIMEOUT(mA->unsent() >= 1, 10000);
		relay.drain();
		const qsizetype before = relay.frameKeys.size();
		mLoopGate.set(false);
		QTRY_VERIFY_WITH_TIMEOUT(relay.frameKeys.size() >= before + 10, 10000);
		QVERIFY2(relay.frameKeys.at(before), "the first frame sent after the loop fell behind is a key frame");
		QVERIFY(seen.valid);
		QCOMPARE(stats(mB).framesDropped, uint64_t(0));
	}

	// The sending rate: the maximum at first, at once lower on heavy loss, back up slowly on none, never beyond
	// the bounds; a few percent of loss changes nothing.
	void sendRate_data() {
		QTest::addColumn<uint32_t>("maxKbps");
		QTest::addColumn<QList<double>>("losses");
		QTest::addColumn<uint32_t>("least");
		QTest::addColumn<uint32_t>("most");
		QTest::newRow("no loss") << 1000u << QList<double>{0, 0, 0} << 1000u << 1000u;
		QTest::newRow("half lost") << 1000u << QList<double>{0.5} << 740u << 760u;
		QTest::newRow("half lost twice") << 1000u << QList<double>{0.5, 0.5} << 550u << 570u;
		QTest::newRow("noise") << 1000u << QList<double>{0.05, 0.08, 0.03} << 1000u << 1000u;
		QTest::newRow("back up slowly") << 1000u << QList<double>{0.5, 0, 0} << 870u << 880u;
		QTest::newRow("back up to the maximum") << 1000u << (QList<double>{0.5} + QList<double>(10, 0)) << 1000u << 1000u;
		QTest::newRow("all lost") << 1000u << QList<double>(20, 1.0) << SendRate::MinKbps << SendRate::MinKbps;
		QTest::newRow("a low maximum") << 200u << QList<double>{0, 0} << 200u << 200u;
		QTest::newRow("below the floor") << 10u << QList<double>{0} << SendRate::MinKbps << SendRate::MinKbps;
	}
	void sendRate() {
		QFETCH(uint32_t, maxKbps);
		QFETCH(QList<double>, losses);
		QFETCH(uint32_t, least);
		QFETCH(uint32_t, most);
		SendRate rate(maxKbps);
		for (double loss : losses)
			rate.reported(loss);
		QVERIFY2(rate.kbps() >= least && rate.kbps() <= most, qPrintable(QString::number(rate.kbps())));
		rate.setMax(maxKbps / 2);
		QVERIFY(rate.kbps() <= std::max(maxKbps / 2, SendRate::MinKbps));
	}

	// What the peer reports of the packets it lost sets the encoder's rate and the sender's loss.
	void peerLossLowersRate() {
		open();
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			return mA->start(paramsFor(mB->port(), 0, true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 5, 20000);
		const auto ssrc = onLoop(mLoop, [&] { return rtp_sess_ssrc(mA->rtpSocket()); });
		const quint16 rtcpPort = quint16(onLoop(mLoop, [&] { return mA->port(); }) + 1);
		QUdpSocket peer;
		// About another source: nothing changes.
		peer.writeDatagram(rtcpReceiverReport(ssrc + 1, 128), QHostAddress::LocalHost, rtcpPort);
		peer.writeDatagram(rtcpReceiverReport(ssrc, 128), QHostAddress::LocalHost, rtcpPort);
		VideoStats a;
		QTRY_VERIFY((a = stats(mA), a.targetKbps < 1000.f));
		QCOMPARE(a.targetKbps, 750.f);
		QCOMPARE(a.senderLossPercent, 50.f);
		peer.writeDatagram(rtcpReceiverReport(ssrc, 0), QHostAddress::LocalHost, rtcpPort);
		QTRY_VERIFY((a = stats(mA), a.targetKbps > 750.f));
		QVERIFY(a.targetKbps < 1000.f);
		QCOMPARE(a.senderLossPercent, 0.f);
	}

	// Once stop returns no frame reaches the handler and the source stops; the stream starts again.
	void stopEnds() {
		open();
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			return mA->start(paramsFor(mB->port(), 0, true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 5, 20000);
		onLoop(mLoop, [&] {
			mB->stop();
			return true;
		});
		const int atStop = seen.frames;
		QTest::qWait(500);
		QCOMPARE(seen.frames.load(), atStop);
		QVERIFY(source->running());
		onLoop(mLoop, [&] {
			mA->stop();
			return true;
		});
		QVERIFY(!source->running());
		QVERIFY(onLoop(mLoop, [&] {
			return mB->start(paramsFor(mA->port(), 0, false, true)) &&
			       mA->start(paramsFor(mB->port(), 0, true, false));
		}));
		QCOMPARE(source->starts.load(), 2);
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= atStop + 5, 20000);
		// Camera off: the source stops, nothing more is sent.
		onLoop(mLoop, [&] {
			mA->setSource(nullptr);
			return true;
		});
		QVERIFY(!source->running());
		QTest::qWait(300);
		stats(mA);
		QTest::qWait(500);
		QCOMPARE(stats(mA).uploadKbps, 0.f);
	}

	// What a peer sends that is not VP8 this side takes is counted and dropped; the pictures go on.
	void refusesRubbish_data() {
		QTest::addColumn<int>("pt");
		QTest::addColumn<QByteArray>("payload");
		QTest::newRow("payload type not agreed") << 97 << QByteArray("\x90\x80\x81\x02\x00\x01\x02", 7);
		QTest::newRow("descriptor cut") << 96 << QByteArray("\x90\x80", 2);
		QTest::newRow("no payload") << 96 << QByteArray();
		QTest::newRow("too long") << 96 << QByteArray(1600, '\x10');
	}
	void refusesRubbish() {
		QFETCH(int, pt);
		QFETCH(QByteArray, payload);
		open();
		auto source = std::make_shared<TestSource>(320, 240, 30);
		Seen &seen = mSeenB;
		QVERIFY(onLoop(mLoop, [&] {
			mB->onFrame(seen.handler());
			mA->setSource(source);
			return mA->start(paramsFor(mB->port(), 0, true, false)) &&
			       mB->start(paramsFor(mA->port(), 0, false, true));
		}));
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= 5, 20000);
		const quint16 portB = onLoop(mLoop, [&] { return mB->port(); });
		QUdpSocket peer;
		for (int i = 0; i < 20; ++i)
			peer.writeDatagram(rtpPacket(uint8_t(pt), uint16_t(i * 977), 0xdead0000 + uint32_t(i), payload),
			                   QHostAddress::LocalHost, portB);
		QTRY_COMPARE(onLoop(mLoop, [&] { return mB->refused(); }), uint64_t(20));
		const int before = seen.frames;
		QTRY_VERIFY_WITH_TIMEOUT(seen.frames >= before + 10, 10000);
		QCOMPARE(stats(mB).framesDropped, uint64_t(0));
	}
};

KV_TEST(NetworkVideoTest)
#include "tst_NetworkVideo.moc"
