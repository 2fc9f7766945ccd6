/*
 * Tests CaptureGraph, which links a capture card to a playback card through a meter, a resampler
 * and a mute stage, on simulated devices. A test builds the graph on the SDK thread, finds its
 * filters by following the links from the capture card's reader, and compares the method calls the
 * simulator recorded with the expected ones. Levels and formats are changed on the simulated
 * cards, and the effect is polled because the graph reacts in its own time. The cards outlive each
 * graph, so their formats and levels are reset before every test and the graph is deleted after
 * it.
 */
#include <QTest>
#include <kestrova/kestrova_c.h>
#include <sonaframe/sonaframe_sim.h>
#include <vector>

#include "MessageCapture.hpp"
#include "TestRegistry.hpp"
#include "model/core/CoreFixture.hpp"
#include "model/setting/CaptureGraph.hpp"

using namespace kvtest;

namespace {

// One method call on a filter. The defaulted comparison lets whole lists be compared, so the order
// of the calls and their exact values both count.
struct Call {
	uint method;
	double value;
	bool operator==(const Call &) const = default;
};

std::vector<Call> callsOf(SfFilter *filter) {
	// The call without a buffer only asks for the number of recorded calls, which sizes the vector
	// for the second one.
	std::vector<SfSimMethodCall> raw(sf_sim_get_method_calls(filter, nullptr, 0));
	raw.resize(sf_sim_get_method_calls(filter, raw.data(), raw.size()));
	std::vector<Call> calls;
	// Calls that returned something other than 0 are left out, so the expected lists name only
	// those that succeeded.
	for (const auto &c : raw)
		if (c.result == 0) calls.push_back({c.method, c.value});
	return calls;
}

bool received(SfFilter *filter, uint method) {
	for (const auto &c : callsOf(filter))
		if (c.method == method) return true;
	return false;
}

// The card of the core's media factory; on the SDK thread.
SfSndCard *card(const char *id) {
	// The core and its factory are used on the SDK thread only; the test thread gets just the card
	// pointer back.
	return onSdk([id] {
		SfFactory *factory = kestrova_core_get_sf_factory(CoreModel::instance()->getCore()->getCPtr());
		return sf_snd_card_manager_get_card(sf_factory_get_snd_card_manager(factory), id);
	});
}

// The filters the graph linked, found from its reader.
struct Chain {
	// Holds plain pointers into the current graph. They are of no use once that graph is deleted,
	// so a new graph needs a new Chain.
	SfFilter *reader = nullptr, *meter = nullptr, *resampler = nullptr, *muteStage = nullptr, *writer = nullptr;
	explicit Chain(const char *captureId) {
		reader = sf_sim_card_get_reader(card(captureId));
		meter = sf_sim_filter_get_next(reader);
		resampler = sf_sim_filter_get_next(meter);
		muteStage = sf_sim_filter_get_next(resampler);
		writer = sf_sim_filter_get_next(muteStage);
	}
};

} // namespace

// Needed for the table column that holds a list of expected calls.
Q_DECLARE_METATYPE(std::vector<Call>)

// The microphone test's graph on the simulated devices of a started core; graph code runs on the SDK thread.
class CaptureGraphTest : public QObject {
	Q_OBJECT
	CaptureGraph *mGraph = nullptr;

	// With start false the filters are created and linked but not attached, so a Chain can already
	// be taken from them. Card formats that a test wants the graph to begin with must be set
	// before this call.
	void build(const char *captureId, const char *playbackId, bool start) {
		onSdk([=, this] {
			// Overwrites the pointer, so an earlier graph has to be released with cleanup() first.
			mGraph = new CaptureGraph(captureId, playbackId);
			if (start) mGraph->start();
		});
	}
	template <class F>
	auto onGraph(F f) {
		// Runs f with the graph on the SDK thread and returns its result; build() must have been
		// called before.
		return onSdk([this, f] { return f(*mGraph); });
	}

private slots:
	void initTestCase() {
		startCore();
	}

	void init() {
		for (const char *id : {"sim:mic", "sim:headset"}) {
			QCOMPARE(sf_sim_set_capture_format(card(id), SF_SIM_DEFAULT_CAPTURE_RATE, SF_SIM_DEFAULT_CAPTURE_CHANNELS),
			         0);
			sf_sim_set_capture_level_db(card(id), SF_SIM_DEFAULT_CAPTURE_LEVEL_DB);
		}
		for (const char *id : {"sim:speakers", "sim:headset"})
			QCOMPARE(
			    sf_sim_set_playback_format(card(id), SF_SIM_DEFAULT_PLAYBACK_RATE, SF_SIM_DEFAULT_PLAYBACK_CHANNELS),
			    0);
	}

	// Also called by destructionTearsTheGraphDown() in the middle of the test. Resetting the
	// pointer makes a second call harmless, since deleting null does nothing.
	void cleanup() {
		onSdk([this] {
			delete mGraph;
			mGraph = nullptr;
		});
	}

	// Rates and channel counts differ between the two sides in every row, so a value taken from
	// the wrong card shows up in the resampler's calls.
	void buildsTheGraphOnTheCardFormats_data() {
		QTest::addColumn<QByteArray>("capture");
		QTest::addColumn<QByteArray>("playback");
		QTest::addColumn<int>("captureRate");
		QTest::addColumn<int>("captureChannels");
		QTest::addColumn<int>("playbackRate");
		QTest::addColumn<int>("playbackChannels");
		QTest::newRow("microphone to speakers")
		    << QByteArray("sim:mic") << QByteArray("sim:speakers") << 16000 << 1 << 44100 << 2;
		QTest::newRow("headset both ways")
		    << QByteArray("sim:headset") << QByteArray("sim:headset") << 48000 << 2 << 8000 << 1;
		QTest::newRow("microphone to headset")
		    << QByteArray("sim:mic") << QByteArray("sim:headset") << 32000 << 1 << 48000 << 2;
	}
	void buildsTheGraphOnTheCardFormats() {
		QFETCH(QByteArray, capture);
		QFETCH(QByteArray, playback);
		QFETCH(int, captureRate);
		QFETCH(int, captureChannels);
		QFETCH(int, playbackRate);
		QFETCH(int, playbackChannels);
		QCOMPARE(sf_sim_set_capture_format(card(capture), captureRate, captureChannels), 0);
		QCOMPARE(sf_sim_set_playback_format(card(playback), playbackRate, playbackChannels), 0);
		build(capture, playback, true);

		Chain chain(capture);
		QVERIFY(chain.reader);
		// The meter and the mute stage are the same kind of filter, 43, so only their place before
		// or after the resampler tells them apart.
		QCOMPARE(sf_sim_filter_get_number(chain.meter), 43);
		QCOMPARE(sf_sim_filter_get_number(chain.resampler), 41);
		QCOMPARE(sf_sim_filter_get_number(chain.muteStage), 43);
		QCOMPARE(chain.writer, sf_sim_card_get_writer(card(playback)));
		QVERIFY(received(chain.reader, 131332));
		QVERIFY(received(chain.reader, 132356));
		QVERIFY(received(chain.writer, 131332));
		QVERIFY(received(chain.writer, 132356));
		// The first row gives 16000, 44100, 1 and 2: input rate, output rate, input channels,
		// output channels, in that order.
		const std::vector<Call> resampler{{131076, double(captureRate)},
		                                  {134404, double(playbackRate)},
		                                  {132612, double(captureChannels)},
		                                  {138244, double(playbackChannels)}};
		QCOMPARE(callsOf(chain.resampler), resampler);
		// The mute stage gets a single call, with 0.0; the playback level at the end of the test
		// confirms that nothing is heard.
		QCOMPARE(callsOf(chain.muteStage), (std::vector<Call>{{2818564, 0.0}}));

		QVERIFY(onGraph([](CaptureGraph &g) { return g.isRunning(); }));
		QVERIFY(sf_sim_filter_is_attached(chain.reader));
		// The tone goes all the way and the speakers get silence.
		sf_sim_set_capture_level_db(card(capture), -10.0f);
		// Waits for more than one further block, so that the level read below belongs to sound
		// captured after the change and not to a block already on its way.
		const unsigned long blocks = sf_sim_filter_get_block_count(chain.writer);
		QTRY_VERIFY(sf_sim_filter_get_block_count(chain.writer) > blocks + 1);
		QCOMPARE(sf_sim_get_playback_level_db(chain.writer), SF_VOLUME_MIN_DB);
	}

	// The expected volume is gain squared times 10^(dB/10). At -10 dB and gain 1 that is 0.1; at
	// -20 dB and gain 0.1 it is 0.01 * 0.01 = 0.0001.
	void captureVolumeIsALinearPowerRatio_data() {
		QTest::addColumn<float>("levelDb");
		QTest::addColumn<float>("gain");
		QTest::addColumn<float>("volume");
		QTest::newRow("0 dB") << 0.0f << 1.0f << 1.0f;
		QTest::newRow("-10 dB") << -10.0f << 1.0f << 0.1f;
		QTest::newRow("-20 dB") << -20.0f << 1.0f << 0.01f;
		QTest::newRow("-30 dB") << -30.0f << 1.0f << 0.001f;
		QTest::newRow("-20 dB at gain 0.1") << -20.0f << 0.1f << 0.0001f;
	}
	void captureVolumeIsALinearPowerRatio() {
		QFETCH(float, levelDb);
		QFETCH(float, gain);
		QFETCH(float, volume);
		build("sim:mic", "sim:speakers", true);
		// Comes after the start, as a gain set on an idle graph is dropped.
		onGraph([gain](CaptureGraph &g) { g.setCaptureGain(gain); });
		sf_sim_set_capture_level_db(card("sim:mic"), levelDb);
		auto read = [this] { return onGraph([](CaptureGraph &g) { return g.getCaptureVolume(); }); };
		// The tolerance is one percent of the expected value, so it is as strict for 0.0001 as for
		// 1. Polling gives the meter time to see blocks at the new level.
		QTRY_VERIFY2(qAbs(read() - volume) <= volume * 0.01f, qPrintable(QString::number(read())));
	}

	// The capture gain belongs to the reader and the playback gain to the writer, each with its
	// own pair of method codes.
	void gainsOnlyWhileRunning_data() {
		QTest::addColumn<bool>("capture");
		QTest::addColumn<uint>("getCode");
		QTest::addColumn<uint>("setCode");
		QTest::newRow("capture") << true << 1074331908u << 1074331652u;
		QTest::newRow("playback") << false << 1074397444u << 1074397188u;
	}
	void gainsOnlyWhileRunning() {
		QFETCH(bool, capture);
		QFETCH(uint, getCode);
		QFETCH(uint, setCode);
		build("sim:mic", "sim:speakers", false);
		Chain chain("sim:mic");
		SfFilter *filter = capture ? chain.reader : chain.writer;
		auto get = [&] {
			return onGraph([capture](CaptureGraph &g) { return capture ? g.getCaptureGain() : g.getPlaybackGain(); });
		};
		auto set = [&](float gain) {
			onGraph([capture, gain](CaptureGraph &g) {
				if (capture) g.setCaptureGain(gain);
				else g.setPlaybackGain(gain);
			});
		};
		// Forgets the calls made while the graph was built, so the lists compared below begin
		// here.
		sf_sim_clear_method_calls(filter);
		// On an idle graph the getter answers 0 and the setter does nothing, both without calling
		// the filter.
		QCOMPARE(get(), 0.0f);
		set(0.5f);
		QVERIFY(!received(filter, getCode));
		QVERIFY(!received(filter, setCode));

		onGraph([](CaptureGraph &g) { g.start(); });
		// Still 1.0: the 0.5 set before the start was not saved up for later.
		QCOMPARE(get(), 1.0f);
		set(0.5f);
		QCOMPARE(get(), 0.5f);
		// One get, one set and one get since the list was cleared, which also shows that start()
		// made no successful call of its own on this filter.
		QCOMPARE(callsOf(filter), (std::vector<Call>{{getCode, 1.0}, {setCode, 0.5}, {getCode, 0.5}}));

		onGraph([](CaptureGraph &g) { g.stop(); });
		QVERIFY(!sf_sim_filter_is_attached(chain.reader));
		sf_sim_clear_method_calls(filter);
		QCOMPARE(get(), 0.0f);
		set(0.75f);
		QVERIFY(callsOf(filter).empty());
		onGraph([](CaptureGraph &g) { g.start(); });
		// The 0.75 set while stopped is lost, but the filter kept the 0.5 from the previous run.
		QCOMPARE(get(), 0.5f);
	}

	// All four values are sent again although only one card changed. The other side keeps its
	// default: 44100 and 2 channels for the speakers, 48000 and 1 channel for the microphone.
	void formatChangeReconfiguresTheResampler_data() {
		QTest::addColumn<bool>("captureSide");
		QTest::addColumn<std::vector<Call>>("expected");
		QTest::newRow("microphone") << true
		                            << std::vector<Call>{{131076, 16000}, {134404, 44100}, {132612, 2}, {138244, 2}};
		QTest::newRow("speakers") << false
		                          << std::vector<Call>{{131076, 48000}, {134404, 22050}, {132612, 1}, {138244, 1}};
	}
	void formatChangeReconfiguresTheResampler() {
		QFETCH(bool, captureSide);
		QFETCH(std::vector<Call>, expected);
		build("sim:mic", "sim:speakers", true);
		Chain chain("sim:mic");
		sf_sim_clear_method_calls(chain.resampler);
		// Changing the format of a running card has to reach the graph through the filter's event;
		// nothing here tells the graph directly.
		if (captureSide) QCOMPARE(sf_sim_set_capture_format(card("sim:mic"), 16000, 2), 0);
		else QCOMPARE(sf_sim_set_playback_format(card("sim:speakers"), 22050, 1), 0);
		QTRY_COMPARE(callsOf(chain.resampler), expected);
	}

	// Calls the event handler by hand. Event 131076 must be ignored, while 131072 sends the
	// resampler its four settings even though the graph is not running.
	void onlyTheFormatChangeEventCounts() {
		build("sim:mic", "sim:speakers", false);
		Chain chain("sim:mic");
		sf_sim_clear_method_calls(chain.resampler);
		onSdk([this, &chain] { CaptureGraph::onFilterEvent(mGraph, chain.reader, 131076, nullptr); });
		QVERIFY(callsOf(chain.resampler).empty());
		onSdk([this, &chain] { CaptureGraph::onFilterEvent(mGraph, chain.writer, 131072, nullptr); });
		QCOMPARE(callsOf(chain.resampler).size(), size_t(4));
	}

	void missingCardLeavesAnIdleGraph_data() {
		QTest::addColumn<QByteArray>("capture");
		QTest::addColumn<QByteArray>("playback");
		QTest::addColumn<QStringList>("warnings");
		QTest::newRow("capture") << QByteArray("sim:nowhere") << QByteArray("sim:speakers")
		                         << QStringList{"Cannot get capture card from SFFactory with : sim:nowhere"};
		QTest::newRow("playback") << QByteArray("sim:mic") << QByteArray("sim:gone")
		                          << QStringList{"Cannot get playback card from SFFactory with : sim:gone"};
		// With both cards missing the playback warning comes first, and the comparison below
		// depends on that order.
		QTest::newRow("both, empty") << QByteArray("") << QByteArray("")
		                             << QStringList{"Cannot get playback card from SFFactory with : ",
		                                            "Cannot get capture card from SFFactory with : "};
	}
	void missingCardLeavesAnIdleGraph() {
		QFETCH(QByteArray, capture);
		QFETCH(QByteArray, playback);
		QFETCH(QStringList, warnings);
		// In place before build(), because the warnings are written while the graph is
		// constructed.
		MessageCapture messages;
		build(capture, playback, true);
		QStringList seen;
		for (const auto &m : messages.messages())
			if (m.first == QtWarningMsg) seen << m.second;
		QCOMPARE(seen, warnings);
		QVERIFY(!onGraph([](CaptureGraph &g) { return g.isRunning(); }));
		QCOMPARE(onGraph([](CaptureGraph &g) { return g.getCaptureVolume(); }), 0.0f);
		QCOMPARE(onGraph([](CaptureGraph &g) { return g.getCaptureGain(); }), 0.0f);
		QCOMPARE(onGraph([](CaptureGraph &g) { return g.getPlaybackGain(); }), 0.0f);
		// Nothing may be left half built: in the "playback" row the microphone exists, yet no
		// reader may have been created on it.
		QVERIFY(!sf_sim_card_get_reader(card("sim:mic")));
		QVERIFY(!sf_sim_card_get_writer(card("sim:speakers")));
	}

	void destructionTearsTheGraphDown_data() {
		QTest::addColumn<int>("starts"); // start, stop, start...
		QTest::newRow("never started") << 0;
		QTest::newRow("running") << 1;
		QTest::newRow("stopped") << 2;
		QTest::newRow("running again") << 3;
	}
	void destructionTearsTheGraphDown() {
		QFETCH(int, starts);
		build("sim:headset", "sim:headset", false);
		// Even steps start and odd steps stop, so 3 means start, stop, start. An odd count
		// therefore leaves the graph running.
		for (int i = 0; i < starts; ++i)
			onGraph([i](CaptureGraph &g) { i % 2 ? g.stop() : g.start(); });
		QCOMPARE(onGraph([](CaptureGraph &g) { return g.isRunning(); }), starts % 2 == 1);
		Chain chain("sim:headset");
		QVERIFY(chain.writer);
		QCOMPARE(bool(sf_sim_filter_is_attached(chain.reader)), starts % 2 == 1);
		// Deletes the graph now; from here on the pointers in chain must not be used.
		cleanup();
		QVERIFY(!sf_sim_card_get_reader(card("sim:headset")));
		QVERIFY(!sf_sim_card_get_writer(card("sim:headset")));
		// A new graph on the same cards starts from scratch.
		build("sim:headset", "sim:headset", true);
		QVERIFY(onGraph([](CaptureGraph &g) { return g.isRunning(); }));
		// Takes a fresh Chain, as the earlier one pointed into the deleted graph. A writer at its
		// end means all five filters are linked again.
		QVERIFY(Chain("sim:headset").writer);
	}
};

KV_TEST(CaptureGraphTest)

#include "tst_CaptureGraph.moc"
