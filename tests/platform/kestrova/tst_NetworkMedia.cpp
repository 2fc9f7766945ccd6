// The pieces of a network call's media on their own: the codecs, the jitter buffer and what it reports, key-pad
// events, and the rate conversion between sound devices and codecs.
#include <QTest>
#include <algorithm>
#include <random>

#include "TestRegistry.hpp"
#include "Tone.hpp"
#include "net/media/codec.hh"
#include "net/media/jitter.hh"
#include "net/media/pcm.hh"
#include "net/media/telephone_event.hh"

using namespace kestrova::detail::net::media;

namespace {

struct Coded {
	std::vector<std::vector<uint8_t>> payloads;
	std::vector<int16_t> decoded;
};

// A tone through the codec, 20 ms at a time.
Coded throughCodec(AudioCodec &encoder, AudioCodec &decoder, double hz, int frames) {
	Coded out;
	const size_t frame = encoder.sampleRate() / 50;
	std::vector<int16_t> pcm(MaxFrameSamples);
	for (int f = 0; f < frames; ++f) {
		const auto input = kvtest::sine(hz, encoder.sampleRate(), frame, 8000, size_t(f) * frame);
		std::vector<uint8_t> payload(1500);
		payload.resize(encoder.encode(input, payload));
		const size_t n = decoder.decode(payload, pcm);
		out.decoded.insert(out.decoded.end(), pcm.begin(), pcm.begin() + long(n));
		out.payloads.push_back(std::move(payload));
	}
	return out;
}

RtpPacket packet(uint16_t seq, uint32_t ts, uint32_t ssrc = 0x1234, size_t bytes = 160) {
	RtpPacket p;
	p.seq = seq;
	p.ts = ts;
	p.ssrc = ssrc;
	p.payload.assign(bytes, uint8_t(seq));
	return p;
}

// Every frame the buffer gives until it has nothing more, as sequence numbers (-1: lost).
std::vector<int> drain(JitterBuffer &buffer) {
	std::vector<int> played;
	for (int i = 0; i < 1000; ++i) {
		auto out = buffer.get();
		if (out.kind == JitterBuffer::Out::Kind::Empty) break;
		played.push_back(out.kind == JitterBuffer::Out::Kind::Packet ? int(out.packet.seq) : -1);
	}
	return played;
}

} // namespace

class NetworkMediaTest : public QObject {
	Q_OBJECT

private slots:
	// A tone comes out of each codec as the same tone, in payloads of the size its format says.
	void codecsCarryTheTone_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<uint>("clockRate");
		QTest::addColumn<int>("minPayload");
		QTest::addColumn<int>("maxPayload");
		QTest::newRow("PCMU") << "PCMU" << 8000u << 160 << 160;
		QTest::newRow("PCMA") << "pcma" << 8000u << 160 << 160;
		QTest::newRow("Opus") << "opus" << 48000u << 10 << 400;
	}
	void codecsCarryTheTone() {
		QFETCH(QString, name);
		QFETCH(uint, clockRate);
		QFETCH(int, minPayload);
		QFETCH(int, maxPayload);
		auto encoder = makeAudioCodec(name.toStdString(), clockRate);
		auto decoder = makeAudioCodec(name.toStdString(), clockRate);
		QVERIFY(encoder && decoder);
		QCOMPARE(encoder->clockRate(), clockRate);
		const auto coded = throughCodec(*encoder, *decoder, 1000, 25);
		for (const auto &payload : coded.payloads) {
			QVERIFY2(int(payload.size()) >= minPayload && int(payload.size()) <= maxPayload,
			         qPrintable(QString::number(payload.size())));
			QCOMPARE(decoder->samplesIn(payload), size_t(encoder->sampleRate() / 50));
		}
		QCOMPARE(coded.decoded.size(), size_t(25 * encoder->sampleRate() / 50));
		// The codec's own delay is behind us after the first frames.
		const std::span<const int16_t> settled(coded.decoded.begin() + long(coded.decoded.size() / 5),
		                                       coded.decoded.end());
		QVERIFY2(kvtest::toneShare(settled, 1000, encoder->sampleRate()) > 0.9, qPrintable(name));
		QVERIFY(kvtest::toneShare(settled, 1500, encoder->sampleRate()) < 0.1);
	}

	void unknownCodecs() {
		QVERIFY(!makeAudioCodec("G722", 8000));
		QVERIFY(!makeAudioCodec("opus", 8000));
		QVERIFY(!makeAudioCodec("PCMU", 16000));
		QVERIFY(haveAudioCodec("OPUS", 48000));
	}

	// What a peer sends never makes a decoder write past its output or read past the payload: garbage, a
	// packet longer than the output, an empty one.
	void decodersTakeAnything() {
		std::mt19937 random(7);
		for (const char *name : {"PCMU", "PCMA", "opus"}) {
			auto codec = makeAudioCodec(name, std::string(name) == "opus" ? 48000 : 8000);
			std::vector<int16_t> pcm(MaxFrameSamples + 64, int16_t(0x5a5a));
			const std::span<int16_t> out(pcm.data(), 960);
			for (int round = 0; round < 500; ++round) {
				std::vector<uint8_t> junk(size_t(random() % 1400));
				for (auto &b : junk)
					b = uint8_t(random());
				QVERIFY(codec->decode(junk, out) <= out.size());
				(void)codec->samplesIn(junk);
			}
			QCOMPARE(codec->decode({}, out), size_t(0));
			QVERIFY(std::all_of(pcm.begin() + 960, pcm.end(), [](int16_t s) { return s == 0x5a5a; }));
		}
		// 60 ms of Opus does not fit a 20 ms output: refused, not cut.
		auto encoder = makeAudioCodec("opus", 48000), decoder = makeAudioCodec("opus", 48000);
		const auto long60 = kvtest::sine(1000, 48000, 2880);
		std::vector<uint8_t> payload(1500);
		payload.resize(encoder->encode(long60, payload));
		QVERIFY(!payload.empty());
		std::vector<int16_t> small(960);
		QCOMPARE(decoder->decode(payload, small), size_t(0));
		std::vector<int16_t> big(MaxFrameSamples);
		QCOMPARE(decoder->decode(payload, big), size_t(2880));
	}

	// A lost Opus frame is concealed, or rebuilt from the next packet's redundancy; G.711 has no concealment
	// and plays silence.
	void concealment() {
		auto encoder = makeAudioCodec("opus", 48000), decoder = makeAudioCodec("opus", 48000);
		QVERIFY(decoder->conceals());
		const auto coded = throughCodec(*encoder, *decoder, 1000, 20);
		std::vector<int16_t> lost(960);
		QCOMPARE(decoder->conceal(lost), size_t(960));
		QVERIFY(kvtest::toneShare(lost, 1000, 48000) > 0.5);
		// Rebuilt from what frame 21 carries of frame 20.
		const auto next = kvtest::sine(1000, 48000, 960, 8000, 20 * 960);
		std::vector<uint8_t> payload(1500);
		payload.resize(encoder->encode(next, payload));
		QCOMPARE(decoder->conceal(lost, payload), size_t(960));
		QVERIFY(kvtest::toneShare(lost, 1000, 48000) > 0.5);

		auto g711 = makeAudioCodec("PCMU", 8000);
		QVERIFY(!g711->conceals());
		std::vector<int16_t> silence(160, 99);
		g711->conceal(silence);
		QVERIFY(std::all_of(silence.begin(), silence.end(), [](int16_t s) { return s == 0; }));
	}

	// What arrives is played in order once two frames are held; what the stream lost, repeated or brought too
	// late is told apart, and counted as a receiver reports it.
	void jitterBufferOrdersAndCounts_data() {
		QTest::addColumn<QList<int>>("arrivals"); // sequence numbers in arrival order
		QTest::addColumn<QList<int>>("played");   // -1: a lost frame
		QTest::addColumn<int>("lost");
		QTest::addColumn<int>("duplicates");
		QTest::addColumn<int>("late");
		QTest::newRow("in order") << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5} << 0 << 0 << 0;
		QTest::newRow("swapped") << QList<int>{1, 3, 2, 5, 4} << QList<int>{1, 2, 3, 4, 5} << 0 << 0 << 0;
		QTest::newRow("one lost") << QList<int>{1, 2, 4, 5} << QList<int>{1, 2, -1, 4, 5} << 1 << 0 << 0;
		QTest::newRow("duplicates") << QList<int>{1, 2, 2, 3, 1} << QList<int>{1, 2, 3} << 0 << 2 << 0;
		QTest::newRow("wrapping") << QList<int>{65534, 65535, 0, 1} << QList<int>{65534, 65535, 0, 1} << 0 << 0 << 0;
	}
	void jitterBufferOrdersAndCounts() {
		QFETCH(QList<int>, arrivals);
		QFETCH(QList<int>, played);
		QFETCH(int, lost);
		QFETCH(int, duplicates);
		QFETCH(int, late);
		JitterBuffer buffer({});
		for (int i = 0; i < arrivals.size(); ++i) {
			// Sent every 20 ms from the first number on, which the timestamps follow across the wrap.
			const auto sent = uint16_t(arrivals[i] - arrivals[0]);
			buffer.put(packet(uint16_t(arrivals[i]), uint32_t(sent) * 160u), int64_t(sent) * 20000);
		}
		QCOMPARE(buffer.frameSamples(), 160u);
		const auto out = drain(buffer);
		QCOMPARE(QList<int>(out.begin(), out.end()), played);
		const auto stats = buffer.stats();
		QCOMPARE(int(stats.lost), lost);
		QCOMPARE(int(stats.duplicates), duplicates);
		QCOMPARE(int(stats.late), late);
		QCOMPARE(int(stats.expected), played.size());
	}

	// Nothing plays before two frames are held; a packet after its turn is late; the frame after a lost one
	// comes with it, for the codec's redundancy; an underrun waits for two frames again.
	void jitterBufferPlayout() {
		JitterBuffer buffer({});
		buffer.put(packet(10, 1600), 0);
		QCOMPARE(buffer.get().kind, JitterBuffer::Out::Kind::Empty);
		buffer.put(packet(12, 1920), 20000);
		buffer.put(packet(13, 2080), 40000);
		QCOMPARE(buffer.get().packet.seq, uint16_t(10));
		auto gap = buffer.get();
		QCOMPARE(gap.kind, JitterBuffer::Out::Kind::Lost);
		QVERIFY(gap.hasNext);
		QCOMPARE(gap.packet.seq, uint16_t(12));
		QCOMPARE(gap.samples, 160u);
		QCOMPARE(buffer.put(packet(11, 1760), 60000), JitterBuffer::Put::Late);
		QCOMPARE(buffer.get().packet.seq, uint16_t(12));
		QCOMPARE(buffer.get().packet.seq, uint16_t(13));
		QCOMPARE(buffer.get().kind, JitterBuffer::Out::Kind::Empty);
		QCOMPARE(buffer.stats().underruns, uint64_t(1));
		QCOMPARE(buffer.stats().lost, uint64_t(0)); // 11 came, late
		buffer.put(packet(14, 2240), 80000);
		QCOMPARE(buffer.get().kind, JitterBuffer::Out::Kind::Empty);
		buffer.put(packet(15, 2400), 100000);
		QCOMPARE(buffer.get().packet.seq, uint16_t(14));
	}

	// Interarrival jitter as RFC 3550 computes it: packets sent every 20 ms that arrive alternately on time
	// and 10 ms late vary their transit by 10 ms each time.
	void jitterOfAlternatingDelay() {
		JitterBuffer buffer({});
		for (int i = 0; i < 200; ++i) {
			buffer.put(packet(uint16_t(i), uint32_t(i) * 160u), int64_t(i) * 20000 + (i % 2) * 10000);
			buffer.get();
		}
		const auto stats = buffer.stats();
		QVERIFY2(stats.jitterMs > 9.5 && stats.jitterMs < 10.01, qPrintable(QString::number(stats.jitterMs)));
		QCOMPARE(stats.lost, uint64_t(0));
		// The delay aimed at grows with it, within its bounds.
		QVERIFY(stats.delayMs >= 40 && stats.delayMs <= 300);
		QVERIFY(stats.delayMs > 40);
		// Key-pad events repeat their timestamp: they are not timing.
		JitterBuffer events({});
		for (int i = 0; i < 50; ++i) {
			auto p = packet(uint16_t(i), 8000, 1, 4);
			p.timed = false;
			events.put(p, int64_t(i) * 20000);
		}
		QCOMPARE(events.stats().jitterMs, 0.0);
	}

	// A new source starts a numbering of its own; a jump within a source is believed once a second packet
	// follows it; a payload out of bounds is refused; what is held stays bounded, and a burst is played from
	// close to its end.
	void jitterBufferAgainstThePeer() {
		JitterBuffer buffer({});
		for (uint16_t s = 100; s < 110; ++s)
			buffer.put(packet(s, s * 160u, 1), 0);
		QCOMPARE(buffer.put(packet(5000, 0, 2), 0), JitterBuffer::Put::Restarted);
		buffer.put(packet(5001, 160, 2), 0);
		auto stats = buffer.stats();
		QCOMPARE(stats.expected, uint64_t(12));
		QCOMPARE(stats.lost, uint64_t(0));
		QCOMPARE(stats.restarts, uint64_t(1));
		QCOMPARE(buffer.put(packet(40000, 0, 2), 0), JitterBuffer::Put::Refused);
		QCOMPARE(buffer.put(packet(40001, 160, 2), 0), JitterBuffer::Put::Restarted);
		QCOMPARE(buffer.stats().lost, uint64_t(0));

		QCOMPARE(buffer.put(packet(40002, 320, 2, 1501), 0), JitterBuffer::Put::Refused);
		QCOMPARE(buffer.put(packet(40002, 320, 2, 0), 0), JitterBuffer::Put::Refused);

		JitterBuffer bounded({.clockRate = 8000, .maxPackets = 16});
		for (uint16_t s = 0; s < 100; ++s)
			bounded.put(packet(s, s * 160u), 0);
		QCOMPARE(bounded.stats().discarded, uint64_t(84));
		const auto out = drain(bounded);
		QVERIFY2(out.size() <= 1 + bounded.stats().delayMs / 20, qPrintable(QString::number(out.size())));
		QCOMPARE(out.back(), 99);
		// A long silence in the numbering is skipped, not concealed frame by frame.
		JitterBuffer gap({});
		for (uint16_t s : {1, 2, 3, 60, 61})
			gap.put(packet(s, s * 160u), int64_t(s) * 20000);
		const auto played = drain(gap);
		QCOMPARE(QList<int>(played.begin(), played.end()), (QList<int>{1, 2, 3, 60, 61}));
	}

	// A tone as the RFC's packets: the first marked, the same timestamp throughout, the duration growing, the
	// end sent three times; the receiver reads it once, also without its first packets.
	void telephoneEvents() {
		TelephoneEventSender sender(8000, 160);
		QVERIFY(!sender.queue('x'));
		QVERIFY(sender.queue('5', 100));
		std::vector<TelephoneEventSender::Packet> sent;
		for (uint32_t ts = 1000; sender.busy(); ts += 160)
			if (auto p = sender.next(ts)) sent.push_back(*p);
		QCOMPARE(sent.size(), size_t(7));
		QVERIFY(sent[0].marker);
		for (size_t i = 0; i < sent.size(); ++i) {
			QCOMPARE(sent[i].ts, 1000u);
			QCOMPARE(sent[i].payload[0], uint8_t(5));
			QCOMPARE(bool(sent[i].payload[1] & 0x80), i >= 4);
			QCOMPARE(int(sent[i].payload[1] & 0x3f), 10);
			const int duration = sent[i].payload[2] << 8 | sent[i].payload[3];
			QCOMPARE(duration, std::min<int>(int(i) + 1, 5) * 160);
			QCOMPARE(sent[i].marker, i == 0);
		}
		TelephoneEventReceiver receiver;
		std::string heard;
		for (const auto &p : sent)
			if (char c = receiver.put(9, p.ts, p.payload)) heard += c;
		// The same digit again, of which only the end came.
		const uint8_t end[] = {5, 0x8a, 0x03, 0x20};
		for (int i = 0; i < 3; ++i)
			if (char c = receiver.put(9, 5000, end)) heard += c;
		const uint8_t shortPayload[] = {5, 0x8a};
		const uint8_t flash[] = {16, 0x0a, 0, 160};
		if (char c = receiver.put(9, 6000, shortPayload)) heard += c;
		if (char c = receiver.put(9, 7000, flash)) heard += c;
		QCOMPARE(QString::fromStdString(heard), QStringLiteral("55"));
	}

	// Every key-pad character goes and comes back, each its own tone with a pause between.
	void telephoneEventRoundTrip() {
		const std::string digits = "0123456789*#ABCD";
		TelephoneEventSender sender(48000, 960);
		for (char c : digits)
			QVERIFY(sender.queue(c, 60));
		TelephoneEventReceiver receiver;
		std::string heard;
		int audioFrames = 0;
		for (uint32_t ts = 0xfffff000u; sender.busy(); ts += 960) {
			auto p = sender.next(ts);
			if (!p) {
				++audioFrames;
				continue;
			}
			if (char c = receiver.put(1, p->ts, p->payload)) heard += c;
		}
		QCOMPARE(QString::fromStdString(heard), QString::fromStdString(digits));
		QCOMPARE(audioFrames, int(digits.size()) - 1);
	}

	// Between the devices' rate and the codecs': the tone stays the tone, in the length the ratio says, whatever
	// the blocks' sizes; stereo comes down to mono.
	void rateConversion_data() {
		QTest::addColumn<uint>("inRate");
		QTest::addColumn<uint>("inChannels");
		QTest::addColumn<uint>("outRate");
		QTest::newRow("48k to 8k") << 48000u << 1u << 8000u;
		QTest::newRow("8k to 48k") << 8000u << 1u << 48000u;
		QTest::newRow("44.1k to 8k") << 44100u << 1u << 8000u;
		QTest::newRow("8k to 44.1k") << 8000u << 1u << 44100u;
		QTest::newRow("48k stereo to 48k") << 48000u << 2u << 48000u;
		QTest::newRow("48k stereo to 8k") << 48000u << 2u << 8000u;
	}
	void rateConversion() {
		QFETCH(uint, inRate);
		QFETCH(uint, inChannels);
		QFETCH(uint, outRate);
		Resampler resampler;
		QVERIFY(resampler.setup(inRate, inChannels, outRate, 1));
		const auto mono = kvtest::sine(1000, inRate, inRate); // one second
		std::vector<int16_t> in;
		for (auto s : mono)
			for (uint c = 0; c < inChannels; ++c)
				in.push_back(s);
		std::vector<int16_t> out, block;
		for (size_t at = 0; at < in.size();) {
			const size_t n = std::min(in.size() - at, size_t(437 * inChannels)); // blocks of no whole ratio
			resampler.process(std::span<const int16_t>(in.data() + at, n), block);
			out.insert(out.end(), block.begin(), block.end());
			at += n;
		}
		QVERIFY2(std::abs(long(out.size()) - long(outRate)) <= long(outRate / 100),
		         qPrintable(QString::number(out.size())));
		const std::span<const int16_t> settled(out.begin() + long(out.size() / 10), out.end());
		QVERIFY(kvtest::toneShare(settled, 1000, outRate) > 0.95);
		QVERIFY(!resampler.setup(0, 1, 8000, 1));
	}

	void levelsAndGain() {
		QCOMPARE(levelDb({}), FloorDb);
		const std::vector<int16_t> silence(160, 0);
		QCOMPARE(levelDb(silence), FloorDb);
		auto tone = kvtest::sine(1000, 8000, 800, 32767);
		QVERIFY(std::abs(levelDb(tone) - -3.01f) < 0.1f);
		auto quieter = tone;
		applyGain(quieter, 0.1f);
		QVERIFY(std::abs(levelDb(quieter) - -23.01f) < 0.1f);
		applyGain(tone, 4.f); // saturates, never wraps
		QVERIFY(std::all_of(tone.begin(), tone.begin() + 3, [](int16_t s) { return s >= 0; }));
		QCOMPARE(*std::max_element(tone.begin(), tone.end()), int16_t(32767));
	}
};

KV_TEST(NetworkMediaTest)
#include "tst_NetworkMedia.moc"
