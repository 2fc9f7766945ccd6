// The machine's sound devices for network calls, against a sound server of the test's own: what is listed, and
// streams that play and capture through it at a codec's rate, with gains, mute and levels.
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <link.h>

#include "PulseAudio.hpp"
#include "TestRegistry.hpp"
#include "Tone.hpp"
#include "net/media/pcm.hh"
#include "net/media/sound_devices.hh"

using namespace kestrova::detail::net::media;
using kvtest::PulseAudio;

namespace {

// A steady tone for a stream's playout, at the stream's rate.
struct ToneSource {
	double hz;
	uint32_t rate;
	std::atomic<size_t> position{0};
	void fill(std::span<int16_t> block) {
		const auto tone = kvtest::sine(hz, rate, block.size(), 8000, position.fetch_add(block.size()));
		std::copy(tone.begin(), tone.end(), block.begin());
	}
};

// Takes what the stream captured, 20 ms at a time, until it holds that many samples.
bool gather(SoundStream &stream, std::vector<int16_t> &into, size_t samples, uint32_t rate) {
	std::vector<int16_t> frame(rate / 50);
	while (into.size() < samples && stream.takeCapture(frame))
		into.insert(into.end(), frame.begin(), frame.end());
	return into.size() >= samples;
}

const SoundDevice *find(const std::vector<SoundDevice> &list, const char *id) {
	auto it = std::find_if(list.begin(), list.end(), [id](const SoundDevice &d) { return d.id == id; });
	return it == list.end() ? nullptr : &*it;
}

// Whether the media module (Qt Multimedia's side of the layer) is loaded in this process.
bool mediaModuleLoaded() {
	bool found = false;
	dl_iterate_phdr(
	    [](dl_phdr_info *info, size_t, void *data) {
		    if (info->dlpi_name && std::strstr(info->dlpi_name, "libkestrova-media.so"))
			    *static_cast<bool *>(data) = true;
		    return 0;
	    },
	    &found);
	return found;
}

} // namespace

class SoundDevicesTest : public QObject {
	Q_OBJECT

	PulseAudio mServer;

private slots:
	void initTestCase() {
		QString why;
		QVERIFY2(mServer.start(&why), qPrintable(why));
	}

	// While no sound server answers, nothing of Qt Multimedia is loaded: no devices, and a stream that takes and
	// plays nothing; a server that answers later is found (the first test of the process: nothing loaded before).
	void moduleWaitsForASoundServer() {
#if defined(__SANITIZE_THREAD__)
		const bool loadedFirst = true; // by the test harness (CrashTrace.cpp)
#else
		const bool loadedFirst = false;
#endif
		QCOMPARE(mediaModuleLoaded(), loadedFirst);
		const QByteArray server = qgetenv("PULSE_SERVER");
		qputenv("PULSE_SERVER", "unix:" + server.mid(5) + ".gone");
		auto &devices = SoundDevices::instance();
		QVERIFY(devices.list().empty());
		QCOMPARE(devices.generation(), uint64_t(0));
		StreamSetup setup;
		setup.playout = [](std::span<int16_t> block) { std::fill(block.begin(), block.end(), int16_t(1000)); };
		auto silent = devices.open(setup);
		QVERIFY(silent);
		std::vector<int16_t> frame(160);
		QVERIFY(!silent->takeCapture(frame));
		QVERIFY(!silent->capturing() && !silent->playing());
		QCOMPARE(silent->captureLevelDb(), FloorDb);
		silent->close();
		QCOMPARE(mediaModuleLoaded(), loadedFirst);

		qputenv("PULSE_SERVER", server);
		QVERIFY(find(devices.list(), PulseAudio::Speaker));
		QVERIFY(mediaModuleLoaded());
		QVERIFY(devices.generation() > 0);
	}

	// The server's sinks are playback devices, its sources capture devices, the monitors hidden; a sink loaded
	// later moves the generation and joins the list.
	void listed() {
		auto &devices = SoundDevices::instance();
		const auto list = devices.list();
		const auto *speaker = find(list, PulseAudio::Speaker);
		QVERIFY(speaker);
		QCOMPARE(speaker->capabilities, 2);
		QVERIFY(!speaker->name.empty());
		for (const char *id : {PulseAudio::Microphone, PulseAudio::SpeakerProbe}) {
			QVERIFY2(find(list, id), id);
			QCOMPARE(find(list, id)->capabilities, 1);
		}
		QVERIFY(std::none_of(list.begin(), list.end(),
		                     [](const SoundDevice &d) { return d.id.find(".monitor") != std::string::npos; }));
		QCOMPARE(std::count_if(list.begin(), list.end(), [](const SoundDevice &d) { return d.isDefault; }), 2);

		const uint64_t before = devices.generation();
		QVERIFY(mServer.addSink("kv_plugged"));
		QTRY_VERIFY_WITH_TIMEOUT(devices.generation() != before && find(devices.list(), "kv_plugged"), 10000);
	}

	// What the stream plays reaches the sink (an independent recorder hears it there), and what the sink's probe
	// hears comes back through the stream's capture: the tone, at its level; the speaker's gain and mute act on
	// what is played, the microphone's mute on what is taken (its level still reads the signal).
	void playsAndCaptures() {
		ToneSource tone{1000, 8000};
		StreamSetup setup;
		setup.inputId = PulseAudio::SpeakerProbe;
		setup.outputId = PulseAudio::Speaker;
		setup.rate = 8000;
		setup.playout = [&tone](std::span<int16_t> block) { tone.fill(block); };
		auto stream = SoundDevices::instance().open(setup);

		const auto heard = mServer.record(PulseAudio::SpeakerProbe, 8000, 8000);
		QCOMPARE(heard.size(), size_t(8000));
		QVERIFY(kvtest::toneShare(std::span(heard).subspan(4000), 1000, 8000) > 0.9);

		std::vector<int16_t> captured;
		QTRY_VERIFY_WITH_TIMEOUT(gather(*stream, captured, 8000, 8000), 10000);
		QVERIFY(stream->capturing() && stream->playing());
		const std::span<const int16_t> tail = std::span(captured).subspan(4000);
		QVERIFY(kvtest::toneShare(tail, 1000, 8000) > 0.9);
		const float full = levelDb(tail);
		QVERIFY2(std::abs(full - -15.3f) < 2.f, qPrintable(QString::number(full)));
		QTRY_VERIFY(std::abs(stream->playbackLevelDb() - -15.3f) < 1.f);
		QTRY_VERIFY(std::abs(stream->captureLevelDb() - full) < 2.f);

		// The last 100 ms taken, once all there is was taken.
		std::vector<int16_t> taken;
		auto recent = [&stream, &taken] {
			gather(*stream, taken, taken.size() + 80000, 8000);
			if (taken.size() > 800) taken.erase(taken.begin(), taken.end() - 800);
			return std::span<const int16_t>(taken);
		};
		auto recentLevel = [&recent] {
			const auto last = recent();
			return last.size() == 800 ? levelDb(last) : 0.f;
		};
		stream->setSpeakerGain(0.5f);
		QTRY_VERIFY_WITH_TIMEOUT(std::abs(recentLevel() - (full - 6.02f)) < 1.f, 10000);
		stream->setSpeakerGain(1.f);
		stream->setMicrophoneMuted(true);
		QTRY_VERIFY_WITH_TIMEOUT(
		    recent().size() == 800 && std::all_of(taken.begin(), taken.end(), [](int16_t s) { return s == 0; }), 10000);
		QTRY_VERIFY_WITH_TIMEOUT(stream->captureLevelDb() > full - 2.f, 10000);
		QVERIFY(recent().size() == 800 && std::all_of(taken.begin(), taken.end(), [](int16_t s) { return s == 0; }));
		stream->setMicrophoneMuted(false);
		stream->setSpeakerMuted(true);
		QTRY_VERIFY_WITH_TIMEOUT(recentLevel() < -60.f, 10000);
		QTRY_COMPARE(stream->playbackLevelDb(), FloorDb);
		stream->close();
		QVERIFY(!stream->playing() && !stream->capturing());
	}

	// Opus's rate from what a test plays to the microphone: it comes through as it is, and goes on.
	void capturesAtTheCodecRate() {
		QVERIFY(mServer.play(PulseAudio::MicrophoneFeed, 8000, kvtest::sine(600, 8000, 8000 * 30)));
		StreamSetup setup;
		setup.playback = false;
		setup.inputId = PulseAudio::Microphone;
		setup.rate = 48000;
		auto stream = SoundDevices::instance().open(setup);
		std::vector<int16_t> captured;
		QTRY_VERIFY_WITH_TIMEOUT(gather(*stream, captured, 48000, 48000), 10000);
		QVERIFY(kvtest::toneShare(std::span(captured).subspan(24000), 600, 48000) > 0.9);
		QVERIFY(!stream->playing());
	}

	// A device that is not there: the stream neither captures nor plays, nor fails; it closes at once.
	void missingDevice() {
		StreamSetup setup;
		setup.inputId = "kv_nothing";
		setup.outputId = "kv_nothing";
		std::atomic<int> asked{0};
		setup.playout = [&asked](std::span<int16_t>) { ++asked; };
		auto stream = SoundDevices::instance().open(setup);
		std::vector<int16_t> frame(160);
		QVERIFY(!QTest::qWaitFor([&] { return stream->takeCapture(frame) || stream->playing(); }, 300));
		stream.reset();
		QCOMPARE(asked.load(), 0);
	}
};

KV_TEST(SoundDevicesTest)
#include "tst_SoundDevices.moc"
