// VP8 on its own: pictures through the encoder and the decoder, and frames through packets and back, in order,
// out of order, with losses and duplicates, and from a sender that sends rubbish or too much.
#include <QTest>
#include <random>

#include "TestRegistry.hpp"
#include "VideoPictures.hpp"
#include "net/media/vp8.hh"
#include "net/media/vp8_rtp.hh"

using namespace kestrova::detail::net::media;

namespace {

// A packet as the depayloader gets it, with its bytes.
struct Sent {
	int frame = 0, fragment = 0;
	uint16_t seq = 0;
	uint32_t ts = 0;
	bool marker = false;
	std::vector<uint8_t> payload;
};

// Encoded frames of the moving picture: a key frame first; the frames listed in keys are key frames too.
std::vector<Vp8Encoded> encodedFrames(int count, const std::vector<int> &keys, int width = 320, int height = 240) {
	auto encoder = Vp8Encoder::make(width, height, 30, 800);
	std::vector<Vp8Encoded> frames;
	for (int i = 0; i < count; ++i) {
		if (std::find(keys.begin(), keys.end(), i) != keys.end()) encoder->requestKeyFrame();
		Vp8Encoded out;
		if (!encoder->encode(kvtest::picture(width, height, i, true), int64_t(i) * 33333, out) || out.data.empty()) return {};
		frames.push_back(std::move(out));
	}
	return frames;
}

std::vector<Sent> packetsOf(const std::vector<Vp8Encoded> &frames, uint16_t firstSeq, size_t maxPayload) {
	Vp8Payloader payloader(maxPayload);
	std::vector<Sent> packets;
	uint16_t seq = firstSeq;
	for (size_t f = 0; f < frames.size(); ++f) {
		const auto parts = payloader.packetize(frames[f].data);
		for (size_t p = 0; p < parts.size(); ++p)
			packets.push_back({int(f), int(p), seq++, uint32_t(3000 * f + 90000), p + 1 == parts.size(), parts[p]});
	}
	return packets;
}

std::vector<Vp8Frame> deliver(Vp8Depayloader &depayloader, const std::vector<Sent> &packets, int64_t stepUs = 1000) {
	std::vector<Vp8Frame> out;
	int64_t now = 1000000;
	for (const auto &p : packets) {
		depayloader.push({p.seq, p.ts, p.marker, p.payload, now}, out);
		now += stepUs;
	}
	return out;
}

// Where a fragment sits: "F.P", P a number or "last"; -1 when there is none.
qsizetype find(const std::vector<Sent> &packets, const QString &where) {
	const auto parts = where.split('.');
	const int frame = parts[0].toInt();
	qsizetype found = -1;
	for (size_t i = 0; i < packets.size(); ++i)
		if (packets[i].frame == frame && (parts[1] == "last" || packets[i].fragment == parts[1].toInt())) {
			found = qsizetype(i);
			if (parts[1] != "last") break;
		}
	return found;
}

// Applies a row's script: "drop F.P", "dup F.P", "swap F.P F.P", "dropframe F", "late F.P" (sent last).
std::vector<Sent> rearranged(std::vector<Sent> packets, const QString &script) {
	for (const QString &step : script.split(';', Qt::SkipEmptyParts)) {
		const auto words = step.trimmed().split(' ');
		for (const auto &word : words.mid(1))
			if (word.contains('.') && find(packets, word) < 0) qFatal("no fragment %s", qPrintable(word));
		if (words[0] == "drop") packets.erase(packets.begin() + find(packets, words[1]));
		else if (words[0] == "dup") {
			const auto i = find(packets, words[1]);
			const Sent copy = packets[size_t(i)];
			packets.insert(packets.begin() + std::min<qsizetype>(i + 2, qsizetype(packets.size())), copy);
		}
		else if (words[0] == "swap") std::swap(packets[size_t(find(packets, words[1]))], packets[size_t(find(packets, words[2]))]);
		else if (words[0] == "late") {
			const auto i = find(packets, words[1]);
			auto p = packets[size_t(i)];
			packets.erase(packets.begin() + i);
			packets.push_back(p);
		} else if (words[0] == "dropframe")
			std::erase_if(packets, [&](const Sent &s) { return s.frame == words[1].toInt(); });
	}
	return packets;
}

QList<int> framesOf(const std::vector<Vp8Frame> &frames) {
	QList<int> out;
	for (const auto &f : frames)
		out << int((f.timestamp - 90000) / 3000);
	return out;
}

} // namespace

class Vp8Test : public QObject {
	Q_OBJECT

private slots:
	// The decoded picture is close to the source, at even and odd sizes (the chroma planes round up); the
	// first frame and those asked for are key frames.
	void roundTrip_data() {
		QTest::addColumn<int>("width");
		QTest::addColumn<int>("height");
		QTest::newRow("VGA") << 640 << 480;
		QTest::newRow("QVGA") << 320 << 240;
		QTest::newRow("odd size") << 161 << 121;
	}
	void roundTrip() {
		QFETCH(int, width);
		QFETCH(int, height);
		auto encoder = Vp8Encoder::make(width, height, 30, 1500);
		auto decoder = Vp8Decoder::make();
		QVERIFY(encoder && decoder);
		double worst = 99;
		QList<int> keys;
		for (int i = 0; i < 30; ++i) {
			if (i == 20) encoder->requestKeyFrame();
			const auto source = kvtest::picture(width, height, i);
			Vp8Encoded coded;
			QVERIFY(encoder->encode(source, int64_t(i) * 33333, coded));
			QVERIFY(!coded.data.empty());
			if (coded.key) keys << i;
			Vp8FrameInfo info;
			QVERIFY(readVp8FrameHeader(coded.data, info));
			QCOMPARE(info.key, coded.key);
			if (info.key) QCOMPARE(info.width, width);
			VideoFrame decoded;
			QCOMPARE(decoder->decode(coded.data, decoded), Vp8Decoder::Result::Picture);
			QVERIFY(decoded.valid());
			QCOMPARE(decoded.width, width);
			QCOMPARE(decoded.height, height);
			// The first frames build up the quality; from then on it holds.
			if (i >= 5) worst = std::min(worst, kvtest::psnr(source, decoded));
		}
		QVERIFY2(worst > 30, qPrintable(QString::number(worst)));
		QCOMPARE(keys, (QList<int>{0, 20}));
	}

	// Key frames come every few seconds without being asked for; a lower rate makes smaller frames.
	void keyFramesAndRate() {
		auto encoder = Vp8Encoder::make(320, 240, 10, 1000, 1);
		QVERIFY(encoder);
		QList<int> keys;
		size_t highBytes = 0, lowBytes = 0;
		for (int i = 0; i < 60; ++i) {
			if (i == 30) encoder->setKbps(100);
			Vp8Encoded coded;
			QVERIFY(encoder->encode(kvtest::picture(320, 240, i, true), int64_t(i) * 100000, coded));
			if (coded.key) keys << i;
			else if (i >= 5 && i < 25) highBytes += coded.data.size();
			else if (i >= 40 && i < 60) lowBytes += coded.data.size();
		}
		QVERIFY2(keys.size() >= 5 && keys.first() == 0, qPrintable(QString::number(keys.size())));
		QVERIFY2(lowBytes * 3 < highBytes, qPrintable(QString("%1 %2").arg(lowBytes).arg(highBytes)));
	}

	// The decoder refuses what it cannot decode from: a delta frame first, rubbish, and the delta frames after
	// rubbish, until a key frame.
	void decoderRefuses() {
		const auto frames = encodedFrames(4, {3});
		QCOMPARE(frames.size(), size_t(4));
		auto decoder = Vp8Decoder::make();
		VideoFrame picture;
		QCOMPARE(decoder->decode(frames[1].data, picture), Vp8Decoder::Result::Error);
		QCOMPARE(decoder->decode(frames[0].data, picture), Vp8Decoder::Result::Picture);
		// A delta frame cut short: its first partition is longer than what came.
		const std::vector<uint8_t> cut(frames[1].data.begin(), frames[1].data.begin() + 6);
		QCOMPARE(decoder->decode(cut, picture), Vp8Decoder::Result::Error);
		QCOMPARE(decoder->decode(frames[2].data, picture), Vp8Decoder::Result::Error);
		QCOMPARE(decoder->decode(frames[3].data, picture), Vp8Decoder::Result::Picture);
		QCOMPARE(decoder->decode(std::vector<uint8_t>{}, picture), Vp8Decoder::Result::Error);
		QCOMPARE(decoder->decode(std::vector<uint8_t>{0x00, 0x00, 0x00, 0x9d}, picture), Vp8Decoder::Result::Error);
	}

	// Packets of each frame carry the descriptor with the picture id, one more each frame; the start bit on the
	// first; none longer than asked; the frame's bytes again once put together.
	void payloader() {
		const auto frames = encodedFrames(3, {});
		Vp8Payloader payloader(500);
		const uint16_t id = payloader.nextPictureId();
		for (size_t f = 0; f < frames.size(); ++f) {
			const auto packets = payloader.packetize(frames[f].data);
			QVERIFY(!packets.empty());
			std::vector<uint8_t> joined;
			for (size_t p = 0; p < packets.size(); ++p) {
				QVERIFY(packets[p].size() <= 500);
				Vp8Depayloader::Descriptor d;
				QVERIFY(Vp8Depayloader::readDescriptor(packets[p], d));
				QCOMPARE(d.start, p == 0);
				QVERIFY(d.hasPictureId);
				QCOMPARE(d.pictureId, uint16_t((id + f) & 0x7fff));
				joined.insert(joined.end(), packets[p].begin() + long(d.size), packets[p].end());
			}
			QVERIFY(joined == frames[f].data);
		}
		QVERIFY(Vp8Payloader().packetize({}).empty());
	}

	// Frames 0 and 5 are key frames; a frame lost or broken drops those after it until the next key frame,
	// and the depayloader asks for one.
	void depayloader_data() {
		QTest::addColumn<QString>("script");
		QTest::addColumn<int>("firstSeq");
		QTest::addColumn<QList<int>>("frames");
		QTest::addColumn<bool>("keyWanted");
		const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7};
		QTest::newRow("in order") << "" << 1000 << all << false;
		QTest::newRow("sequence numbers wrap") << "" << 65530 << all << false;
		QTest::newRow("fragments swapped") << "swap 0.1 0.3; swap 2.0 2.1" << 1000 << all << false;
		QTest::newRow("a frame's end before the next frame") << "swap 1.last 2.0" << 1000 << all << false;
		QTest::newRow("a fragment a few packets late") << "swap 0.0 0.4" << 1000 << all << false;
		QTest::newRow("duplicates") << "dup 0.1; dup 3.0; dup 7.last" << 1000 << all << false;
		QTest::newRow("a duplicate after its frame") << "dup 2.last; late 2.last" << 1000 << all << false;
		QTest::newRow("a delta frame's fragment lost") << "drop 2.0" << 1000 << QList<int>{0, 1, 5, 6, 7} << true;
		QTest::newRow("a last fragment lost") << "drop 3.last" << 1000 << QList<int>{0, 1, 2, 5, 6, 7} << true;
		QTest::newRow("the key frame's fragment lost") << "drop 0.2" << 1000 << QList<int>{5, 6, 7} << true;
		QTest::newRow("a whole frame lost") << "dropframe 2" << 1000 << QList<int>{0, 1, 5, 6, 7} << true;
		QTest::newRow("a fragment too late") << "late 1.1" << 1000 << QList<int>{0, 5, 6, 7} << true;
		QTest::newRow("a lost fragment after the wrap") << "drop 1.1" << 65534 << QList<int>{0, 5, 6, 7} << true;
	}
	void depayloader() {
		QFETCH(QString, script);
		QFETCH(int, firstSeq);
		QFETCH(QList<int>, frames);
		QFETCH(bool, keyWanted);
		const auto encoded = encodedFrames(8, {5});
		QCOMPARE(encoded.size(), size_t(8));
		// Small packets: every frame takes a few, the key frames many.
		const auto inOrder = packetsOf(encoded, uint16_t(firstSeq), 120);
		for (int f = 0; f < 8; ++f) {
			const auto n = std::count_if(inOrder.begin(), inOrder.end(), [f](const Sent &s) { return s.frame == f; });
			QVERIFY2(n >= 3, qPrintable(QString("frame %1: %2 packets").arg(f).arg(n)));
		}
		const auto packets = rearranged(inOrder, script);
		Vp8Depayloader depayloader;
		const auto out = deliver(depayloader, packets);
		QCOMPARE(framesOf(out), frames);
		for (const auto &f : out) {
			const int index = int((f.timestamp - 90000) / 3000);
			QVERIFY(f.data == encoded[size_t(index)].data);
			QCOMPARE(f.key, encoded[size_t(index)].key);
			if (f.key) QCOMPARE(f.width, 320);
		}
		QCOMPARE(depayloader.takeKeyFrameWanted(), keyWanted);
		QCOMPARE(depayloader.refused(), uint64_t(0));
		// Every frame not given out is counted once as dropped.
		QCOMPARE(depayloader.framesDropped(), uint64_t(8 - frames.size()));
		// Everything given out or given up: nothing waits.
		QCOMPARE(depayloader.heldPackets(), size_t(0));
	}

	// A packet that follows a missing one waits a little for it, then the frame is given up without more
	// packets after it having to come.
	void gapGivenUpInTime() {
		const auto encoded = encodedFrames(3, {});
		auto packets = rearranged(packetsOf(encoded, 10, 120), "drop 1.0");
		Vp8Depayloader depayloader;
		std::vector<Vp8Frame> out;
		int64_t now = 0;
		for (const auto &p : packets)
			depayloader.push({p.seq, p.ts, p.marker, p.payload, now += 1000}, out);
		QCOMPARE(framesOf(out), QList<int>{0});
		// Later packets of a new frame after the wait.
		Vp8Payloader more(120);
		const auto late = more.packetize(encoded[2].data);
		uint16_t seq = uint16_t(packets.back().seq + 1);
		now += Vp8Depayloader::ReorderWaitUs + 1000;
		depayloader.push({seq, 99999, late.size() == 1, late[0], now}, out);
		QVERIFY(depayloader.takeKeyFrameWanted());
		QVERIFY(depayloader.waitingForKeyFrame());
	}

	// What a sender may not make this side do: hold a malformed descriptor, a picture beyond the bounds, a
	// frame without end; each is refused or dropped, counted, and frames after it go through again.
	void refusesMalformed_data() {
		QTest::addColumn<QByteArray>("payload");
		QTest::newRow("empty") << QByteArray();
		QTest::newRow("extension byte missing") << QByteArray("\x90", 1);
		QTest::newRow("picture id missing") << QByteArray("\x90\x80", 2);
		QTest::newRow("long picture id cut") << QByteArray("\x90\x80\x80", 3);
		QTest::newRow("TL0PICIDX missing") << QByteArray("\x90\x40", 2);
		QTest::newRow("key index missing") << QByteArray("\x90\xc0\x05\x01", 4);
		QTest::newRow("descriptor only") << QByteArray("\x90\x80\x81\x02", 4);
		QTest::newRow("longer than a packet") << QByteArray(1600, '\x10');
	}
	void refusesMalformed() {
		QFETCH(QByteArray, payload);
		Vp8Depayloader depayloader;
		std::vector<Vp8Frame> out;
		const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t *>(payload.constData()), size_t(payload.size()));
		depayloader.push({7, 1234, true, bytes, 1000}, out);
		QVERIFY(out.empty());
		QCOMPARE(depayloader.refused(), uint64_t(1));
		// The real stream that follows goes through.
		const auto encoded = encodedFrames(3, {});
		out = deliver(depayloader, packetsOf(encoded, 8, 1200));
		QCOMPARE(framesOf(out), (QList<int>{0, 1, 2}));
	}

	// A key frame that says it is larger than the bounds, and a frame that never ends: dropped, held memory
	// bounded, and a key frame is asked for.
	void refusesOversized() {
		auto key = encodedFrames(1, {}).at(0).data;
		// 5000 x 5000 in the key frame's header.
		key[6] = uint8_t(5000 & 0xff);
		key[7] = uint8_t(5000 >> 8);
		key[8] = uint8_t(5000 & 0xff);
		key[9] = uint8_t(5000 >> 8);
		Vp8Depayloader depayloader;
		auto out = deliver(depayloader, packetsOf({Vp8Encoded{key, true}}, 100, 1200));
		QVERIFY(out.empty());
		QCOMPARE(depayloader.refused(), uint64_t(1));
		QVERIFY(depayloader.takeKeyFrameWanted());

		// Six megabytes of one frame, in order, never marked.
		std::vector<uint8_t> payload(1200, 0x42);
		payload[0] = 0x10;
		const size_t count = 6 * 1024 * 1024 / 1200;
		std::vector<Vp8Frame> frames;
		size_t most = 0;
		for (size_t i = 0; i < count; ++i) {
			payload[0] = i == 0 ? 0x10 : 0x00;
			depayloader.push({uint16_t(200 + i), 777, false, payload, int64_t(i)}, frames);
			most = std::max(most, depayloader.heldBytes());
		}
		QVERIFY(frames.empty());
		QVERIFY(most <= Vp8Depayloader::MaxFrameBytes);
		QVERIFY(depayloader.refused() > 1);
	}

	// Random packets at random sequence numbers: nothing crashes, what is held stays within the bounds.
	void junkIsBounded() {
		std::mt19937 random(7);
		Vp8Depayloader depayloader;
		std::vector<Vp8Frame> out;
		size_t mostPackets = 0, mostBytes = 0;
		for (int i = 0; i < 20000; ++i) {
			std::vector<uint8_t> payload(random() % 1400);
			for (auto &b : payload)
				b = uint8_t(random());
			if (!payload.empty() && random() % 2) payload[0] = uint8_t(payload[0] & 0x9f);
			depayloader.push({uint16_t(random()), uint32_t(random() % 8), bool(random() % 3 == 0), payload, i * 100}, out);
			mostPackets = std::max(mostPackets, depayloader.heldPackets());
			mostBytes = std::max(mostBytes, depayloader.heldBytes());
		}
		QVERIFY(mostPackets <= Vp8Depayloader::MaxSpan);
		QVERIFY(mostBytes <= Vp8Depayloader::MaxFrameBytes);
		for (const auto &f : out)
			QVERIFY(f.data.size() <= Vp8Depayloader::MaxFrameBytes);
	}
};

KV_TEST(Vp8Test)
#include "tst_Vp8.moc"
