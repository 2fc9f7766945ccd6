/*
 * Exercises the sonaframe C library through its simulation hooks: cards create filters, filters
 * are configured through numeric method codes and linked into chains, and a ticker drives a chain
 * from its own thread. The graph tests run without a ticker, so their results are immediate. The
 * ticker tests poll block counts and recorded callbacks instead, because processing and
 * notifications happen on another thread. Handles are held in owning pointers, and the order in
 * which these are declared or reset matters, since some tests destroy objects while blocks are
 * still flowing.
 */
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <sonaframe/sonaframe.h>
#include <sonaframe/sonaframe_device.h>
#include <sonaframe/sonaframe_sim.h>
#include <thread>
#include <vector>

#include "TestRegistry.hpp"

namespace {

using FactoryPtr = std::unique_ptr<SfFactory, decltype(&sf_factory_destroy)>;
using FilterPtr = std::unique_ptr<SfFilter, decltype(&sf_filter_destroy)>;
using TickerPtr = std::unique_ptr<SfTicker, decltype(&sf_ticker_destroy)>;

FactoryPtr makeFactory() {
	// The deleter is a plain function pointer, so it has to be passed with the pointer; the type
	// alone doesn't say which function to call.
	return FactoryPtr(sf_factory_new(), &sf_factory_destroy);
}
FilterPtr own(SfFilter *filter) {
	// A null filter may be passed in: the result is then an empty pointer, whose deleter is not
	// run. Tests rely on this to check that a creation was refused.
	return FilterPtr(filter, &sf_filter_destroy);
}
TickerPtr makeTicker() {
	return TickerPtr(sf_ticker_new(), &sf_ticker_destroy);
}

// Plain polling: these tests run without any Qt event loop.
template <class P>
bool waitFor(P predicate, int timeoutMs = 5000) {
	// The steady clock keeps the timeout right even if the system time is changed during a run.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	// The predicate is tried before the deadline is looked at, so a condition that already holds
	// returns true at once, without a sleep.
	while (!predicate()) {
		if (std::chrono::steady_clock::now() > deadline) return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

// Waits until the filter has handled blocks made after this call.
bool waitForFreshBlocks(SfFilter *filter) {
	const unsigned long seen = sf_sim_filter_get_block_count(filter);
	// Two more blocks are needed, not one. With 7 blocks counted, block 8 may already be under way
	// with the old settings, while block 9 starts after them, so the wait ends at 9.
	return waitFor([&] { return sf_sim_filter_get_block_count(filter) >= seen + 2; });
}

std::vector<SfSimMethodCall> methodCalls(SfFilter *filter) {
	// The first call passes no buffer and only asks how many calls are held; the second fills a
	// buffer of that size. The returned count is the total held, not the number copied, so nothing
	// else may call methods on the filter in between.
	std::vector<SfSimMethodCall> calls(sf_sim_get_method_calls(filter, nullptr, 0));
	calls.resize(sf_sim_get_method_calls(filter, calls.data(), calls.size()));
	return calls;
}

float levelOf(SfFilter *volume) {
	float db = 0.0f;
	// A failed read gives 1000, far above any level the tests expect, so the comparison that
	// follows fails instead of passing on a leftover 0 dB.
	return sf_filter_call_method(volume, 2818052, &db) == 0 ? db : 1000.0f;
}

// One capture and playback card ("both"), one capture only ("mic"), one playback only ("speakers").
struct Cards {
	// Must stay declared before the manager: members are initialised in declaration order, and the
	// manager is fetched from this factory. The manager is a borrowed pointer that is not
	// destroyed here.
	FactoryPtr factory = makeFactory();
	SfSndCardManager *manager = sf_factory_get_snd_card_manager(factory.get());
	Cards() {
		// The last number is a set of capability bits: 1 for capture, 2 for playback, and 3 for
		// both.
		const SfSndCardDesc cards[] = {{"both", "Headset", 3}, {"mic", "Microphone", 1}, {"speakers", "Speakers", 2}};
		sf_snd_card_manager_set_cards(manager, cards, 3);
	}
	// Returns a borrowed handle, or null when no current card has this id.
	SfSndCard *card(const char *id) const {
		return sf_snd_card_manager_get_card(manager, id);
	}
	// The result is empty when the card cannot capture, as with "speakers"; writer() does the same
	// for a card that cannot play, as with "mic".
	FilterPtr reader(const char *id = "both") const {
		return own(sf_snd_card_create_reader(card(id)));
	}
	FilterPtr writer(const char *id = "both") const {
		return own(sf_snd_card_create_writer(card(id)));
	}
	FilterPtr filter(int number) const {
		return own(sf_factory_create_filter(factory.get(), number));
	}
};

// Machine devices as the SDK layer plugs them in: "mic" is one, capturing a steady -20 dB (0.1 of full scale)
// while it flows; other cards are not.
struct FakeDevices {
	// Guards the opened list and the closed count inside the callbacks. The flowing flag is atomic
	// instead, because a test flips it while the ticker keeps the reads coming.
	std::mutex mutex;
	std::vector<std::string> opened;
	int closed = 0;
	std::atomic<bool> flowing{true};
	// Null tells the library that the card is not one of these devices, and its reader then keeps
	// the simulated tone. Otherwise the object itself serves as the capture handle, which is how
	// read and close get back to it.
	static void *open(void *user, const char *id, int rate, int channels) {
		auto *self = static_cast<FakeDevices *>(user);
		if (std::string(id) != "mic") return nullptr;
		std::lock_guard<std::mutex> lock(self->mutex);
		// Records the format along with the id, for example "mic 48000/1", so that a test can
		// check both in one comparison.
		self->opened.push_back(std::string(id) + " " + std::to_string(rate) + "/" + std::to_string(channels));
		return self;
	}
	static size_t read(void *capture, float *samples, size_t maxFrames) {
		auto *self = static_cast<FakeDevices *>(capture);
		// Zero frames means that nothing was captured, which is how a test stalls the device
		// without closing it.
		if (!self->flowing) return 0;
		const size_t frames = std::min<size_t>(maxFrames, 480);
		// Writes one sample per frame, which fits the mono format that the test's reader opens
		// with. A constant 0.1 measures 20 * log10(0.1) = -20 dB.
		std::fill_n(samples, frames, 0.1f);
		return frames;
	}
	static void close(void *capture) {
		auto *self = static_cast<FakeDevices *>(capture);
		std::lock_guard<std::mutex> lock(self->mutex);
		++self->closed;
	}
};

} // namespace

// Cards, filters, method codes and links, without any ticker.
class SonaframeGraphTest : public QObject {
	Q_OBJECT
private slots:
	void cardsKeepTheirHandlesAcrossARefresh() {
		Cards cards;
		SfSndCard *both = cards.card("both");
		SfSndCard *mic = cards.card("mic");
		QVERIFY(both && mic && cards.card("speakers"));
		QVERIFY(!cards.card("nowhere"));
		QCOMPARE(sf_snd_card_manager_get_card_count(cards.manager), size_t(3));
		FilterPtr reader = own(sf_snd_card_create_reader(mic));

		const SfSndCardDesc next[] = {{"new", "New", 1}, {"both", "Renamed", 2}};
		// The new list replaces the old one. "both" is in each, so it keeps its handle and takes
		// the new name and capabilities, while "mic" and "speakers" can no longer be found by id.
		sf_snd_card_manager_set_cards(cards.manager, next, 2);
		QCOMPARE(sf_snd_card_manager_get_card_count(cards.manager), size_t(2));
		QCOMPARE(cards.card("both"), both);
		// QCOMPARE compares C strings by their text, whereas the card handles above are compared
		// by address.
		QCOMPARE(sf_snd_card_get_name(both), "Renamed");
		QCOMPARE(sf_snd_card_get_capabilities(both), 2u);
		QVERIFY(!cards.card("mic"));
		QVERIFY(!cards.card("speakers"));
		QVERIFY(cards.card("new"));
		// A card that went stays usable through its handle, and through the filters it made.
		QCOMPARE(sf_snd_card_get_id(mic), "mic");
		QCOMPARE(sf_sim_card_get_reader(mic), reader.get());
		// The factory goes before the reader it served, and the reader must still answer. The
		// manager belonged to that factory, so nothing below may use it or look up a card.
		cards.factory.reset();
		int rate = 0;
		QCOMPARE(sf_filter_call_method(reader.get(), 131332, &rate), 0);
		QCOMPARE(rate, SF_SIM_DEFAULT_CAPTURE_RATE);
	}

	// Qt Test runs the slot of the same name without "_data" once per row added here, and QFETCH
	// reads the columns of the current row by name.
	void cardsMakeFiltersByCapability_data() {
		QTest::addColumn<QByteArray>("card");
		QTest::addColumn<bool>("reader");
		QTest::addColumn<bool>("writer");
		QTest::newRow("capture and playback") << QByteArray("both") << true << true;
		QTest::newRow("capture only") << QByteArray("mic") << true << false;
		QTest::newRow("playback only") << QByteArray("speakers") << false << true;
	}
	void cardsMakeFiltersByCapability() {
		QFETCH(QByteArray, card);
		QFETCH(bool, reader);
		QFETCH(bool, writer);
		Cards cards;
		FilterPtr r = cards.reader(card.constData()), w = cards.writer(card.constData());
		QCOMPARE(r != nullptr, reader);
		QCOMPARE(w != nullptr, writer);
		if (r) QCOMPARE(sf_sim_filter_get_number(r.get()), SF_SIM_FILTER_READER);
		if (w) QCOMPARE(sf_sim_filter_get_number(w.get()), SF_SIM_FILTER_WRITER);
		// 42 lies between two numbers that do work, so this shows that an unknown number is
		// refused with null rather than mapped to a neighbour.
		QVERIFY(!sf_factory_create_filter(cards.factory.get(), 42));
		QCOMPARE(sf_sim_filter_get_number(cards.filter(41).get()), 41);
		QCOMPARE(sf_sim_filter_get_number(cards.filter(43).get()), 43);
	}

	// Each row calls one method with one value; "read" is what a later read gives back (for outputs: at once).
	void methodCodes_data() {
		QTest::addColumn<QByteArray>("filter");
		QTest::addColumn<uint>("code");
		QTest::addColumn<bool>("isFloat");
		QTest::addColumn<double>("value"); // written; ignored for outputs
		QTest::addColumn<int>("result");
		QTest::addColumn<uint>("readCode"); // 0: nothing to read back
		QTest::addColumn<double>("read");
		QTest::newRow("reader sample rate")
		    << QByteArray("reader") << 131332u << false << 0.0 << 0 << 131332u << 48000.0;
		QTest::newRow("reader channels") << QByteArray("reader") << 132356u << false << 0.0 << 0 << 132356u << 1.0;
		QTest::newRow("writer sample rate")
		    << QByteArray("writer") << 131332u << false << 0.0 << 0 << 131332u << 44100.0;
		QTest::newRow("writer channels") << QByteArray("writer") << 132356u << false << 0.0 << 0 << 132356u << 2.0;
		// Gains use separate codes for writing and reading: 1074331652 sets the capture gain and
		// 1074331908 reads it. Output rows such as the sample rate have one code, which is
		// therefore also their readCode.
		QTest::newRow("capture gain") << QByteArray("reader") << 1074331652u << true << 0.25 << 0 << 1074331908u
		                              << 0.25;
		QTest::newRow("capture gain default")
		    << QByteArray("reader") << 1074331908u << true << 0.0 << 0 << 1074331908u << 1.0;
		QTest::newRow("playback gain") << QByteArray("writer") << 1074397188u << true << 2.0 << 0 << 1074397444u << 2.0;
		QTest::newRow("meter level before any signal")
		    << QByteArray("volume") << 2818052u << true << 0.0 << 0 << 2818052u << -120.0;
		// A readCode of 0 skips the read-back, so for this row and the resampler rows only the
		// result of the call is checked.
		QTest::newRow("volume gain") << QByteArray("volume") << 2818564u << true << 0.0 << 0 << 0u << 0.0;
		QTest::newRow("resampler input rate")
		    << QByteArray("resampler") << 131076u << false << 16000.0 << 0 << 0u << 0.0;
		QTest::newRow("resampler output rate")
		    << QByteArray("resampler") << 134404u << false << 8000.0 << 0 << 0u << 0.0;
		QTest::newRow("resampler input channels")
		    << QByteArray("resampler") << 132612u << false << 2.0 << 0 << 0u << 0.0;
		QTest::newRow("resampler output channels")
		    << QByteArray("resampler") << 138244u << false << 1.0 << 0 << 0u << 0.0;
		// What a filter does not have.
		QTest::newRow("capture gain on a writer")
		    << QByteArray("writer") << 1074331652u << true << 0.5 << -1 << 0u << 0.0;
		QTest::newRow("playback gain on a reader")
		    << QByteArray("reader") << 1074397444u << true << 0.0 << -1 << 0u << 0.0;
		QTest::newRow("sample rate of a volume filter")
		    << QByteArray("volume") << 131332u << false << 0.0 << -1 << 0u << 0.0;
		QTest::newRow("sample rate of a resampler")
		    << QByteArray("resampler") << 131332u << false << 0.0 << -1 << 0u << 0.0;
		QTest::newRow("level of a reader") << QByteArray("reader") << 2818052u << true << 0.0 << -1 << 0u << 0.0;
		QTest::newRow("unknown code") << QByteArray("volume") << 12345u << false << 0.0 << -1 << 0u << 0.0;
		// Values out of range leave the filter as it was.
		QTest::newRow("negative gain") << QByteArray("reader") << 1074331652u << true << -1.0 << -1 << 1074331908u
		                               << 1.0;
		QTest::newRow("rate 0") << QByteArray("resampler") << 131076u << false << 0.0 << -1 << 0u << 0.0;
		QTest::newRow("9 channels") << QByteArray("resampler") << 138244u << false << 9.0 << -1 << 0u << 0.0;
	}
	void methodCodes() {
		QFETCH(QByteArray, filter);
		QFETCH(uint, code);
		QFETCH(bool, isFloat);
		QFETCH(double, value);
		QFETCH(int, result);
		QFETCH(uint, readCode);
		QFETCH(double, read);
		Cards cards;
		// The names in the rows choose the filter: 43 is the volume filter, also used as a meter,
		// and any name not matched here falls through to 41, the resampler.
		FilterPtr f = filter == "reader"   ? cards.reader()
		              : filter == "writer" ? cards.writer()
		              : filter == "volume" ? cards.filter(43)
		                                   : cards.filter(41);
		int i = int(value);
		float x = float(value);
		// The argument is an untyped pointer, so the library cannot tell a float from an int. The
		// row's isFloat has to match what the code expects, or the bits would be misread.
		QCOMPARE(sf_filter_call_method(f.get(), code, isFloat ? static_cast<void *>(&x) : &i), result);
		// A null argument is refused for every row, including codes that have just succeeded.
		QCOMPARE(sf_filter_call_method(f.get(), code, nullptr), -1);
		if (readCode) {
			// Neither variable may keep the written value: a read that returns 0 without storing
			// anything would then look correct. No row expects -99.
			x = -99.0f;
			i = -99;
			QCOMPARE(sf_filter_call_method(f.get(), readCode, isFloat ? static_cast<void *>(&x) : &i), 0);
			QCOMPARE(isFloat ? double(x) : double(i), read);
		}
	}

	void inspectionKeepsTheLastCallsInOrder() {
		Cards cards;
		FilterPtr resampler = cards.filter(41);
		int rate = 16000, bad = 0;
		float gain = 0.5f;
		sf_filter_call_method(resampler.get(), 131076, &rate);
		sf_filter_call_method(resampler.get(), 131076, &bad);
		// The resampler has no capture gain, so this call fails, yet it is still logged with its
		// result of -1, just like the rejected rate of 0 before it.
		sf_filter_call_method(resampler.get(), 1074331652, &gain);
		const auto calls = methodCalls(resampler.get());
		QCOMPARE(calls.size(), size_t(3));
		QCOMPARE(calls[0].method, 131076u);
		QCOMPARE(calls[0].value, 16000.0);
		QCOMPARE(calls[0].result, 0);
		QCOMPARE(calls[1].value, 0.0);
		QCOMPARE(calls[1].result, -1);
		QCOMPARE(calls[2].method, 1074331652u);
		QCOMPARE(calls[2].result, -1);
		SfSimMethodCall first;
		// With room for one entry the call still returns the total of 3, and the entry copied is
		// the oldest.
		QCOMPARE(sf_sim_get_method_calls(resampler.get(), &first, 1), size_t(3));
		QCOMPARE(first.value, 16000.0);

		// Three calls are already logged and this adds the log size plus 10 more, so the oldest 13
		// must drop out. The last value of r is 1000 + size + 9, which has to be the newest entry
		// kept.
		for (int r = 1000; r < 1000 + SF_SIM_METHOD_LOG_SIZE + 10; ++r)
			sf_filter_call_method(resampler.get(), 134404, &r);
		const auto bounded = methodCalls(resampler.get());
		QCOMPARE(bounded.size(), size_t(SF_SIM_METHOD_LOG_SIZE));
		QCOMPARE(bounded.back().value, double(1000 + SF_SIM_METHOD_LOG_SIZE + 9));
		sf_sim_clear_method_calls(resampler.get());
		QCOMPARE(sf_sim_get_method_calls(resampler.get(), nullptr, 0), size_t(0));
	}

	void linksJoinPinZeroOnce() {
		Cards cards;
		FilterPtr reader = cards.reader(), writer = cards.writer();
		FilterPtr a = cards.filter(43), b = cards.filter(41), c = cards.filter(43);
		QCOMPARE(sf_filter_link(reader.get(), 0, a.get(), 0), 0);
		QCOMPARE(sf_sim_filter_get_next(reader.get()), a.get());
		QCOMPARE(sf_filter_link(reader.get(), 0, b.get(), 0), -1); // output taken
		QCOMPARE(sf_filter_link(b.get(), 0, a.get(), 0), -1);      // input taken
		QCOMPARE(sf_filter_link(a.get(), 1, b.get(), 0), -1);
		QCOMPARE(sf_filter_link(a.get(), 0, b.get(), 1), -1);
		QCOMPARE(sf_filter_link(b.get(), 0, reader.get(), 0), -1); // a reader has no input
		QCOMPARE(sf_filter_link(writer.get(), 0, b.get(), 0), -1); // a writer has no output
		// A filter cannot feed itself, even though both of its pins involved would otherwise allow
		// a link or be checked for one.
		QCOMPARE(sf_filter_link(a.get(), 0, a.get(), 0), -1);
		QCOMPARE(sf_filter_link(a.get(), 0, b.get(), 0), 0);
		QCOMPARE(sf_filter_link(b.get(), 0, c.get(), 0), 0);
		// Frees the input of a. The output of c is free too, so the refusal that follows can only
		// come from the loop, not from an occupied pin.
		QCOMPARE(sf_filter_unlink(reader.get(), 0, a.get(), 0), 0);
		QCOMPARE(sf_filter_link(c.get(), 0, a.get(), 0), -1); // a loop a -> b -> c -> a
		QCOMPARE(sf_filter_unlink(reader.get(), 0, a.get(), 0), -1);
		// a reaches c only through b; unlinking needs a direct link between the two.
		QCOMPARE(sf_filter_unlink(a.get(), 0, c.get(), 0), -1);
		QCOMPARE(sf_filter_link(c.get(), 0, writer.get(), 0), 0);
		QCOMPARE(sf_filter_link(reader.get(), 0, a.get(), 0), 0);
		// Destroying a linked filter frees its neighbours' pins.
		b.reset();
		QVERIFY(!sf_sim_filter_get_next(a.get()));
		// This works only if destroying b released both the output of a and the input of c.
		QCOMPARE(sf_filter_link(a.get(), 0, c.get(), 0), 0);
	}
};

namespace {

// Records what the callbacks receive, from any thread.
struct Events {
	std::mutex mutex;
	struct Event {
		SfFilter *filter;
		unsigned int event;
		std::thread::id thread;
		int rate;   // the filter's rate as the callback read it
		int detach; // what detaching from inside the callback gave
	};
	std::vector<Event> received;
	// When set, each callback also tries to detach its filter from this ticker. It is read without
	// the mutex, so set it before any event can arrive.
	SfTicker *ticker = nullptr;

	// Static, so that it can be passed as a C callback; the Events object travels in userData and
	// must outlive the deliveries.
	static void record(void *userData, SfFilter *filter, unsigned int event, void *) {
		auto *self = static_cast<Events *>(userData);
		int rate = 0;
		// The rate stays 0 for a filter that has no sample rate, such as a volume filter. Both
		// library calls come before the lock, so the mutex is held only while the entry is stored.
		sf_filter_call_method(filter, 131332, &rate);
		const int detach = self->ticker ? sf_ticker_detach(self->ticker, filter) : 0;
		std::lock_guard<std::mutex> lock(self->mutex);
		self->received.push_back({filter, event, std::this_thread::get_id(), rate, detach});
	}
	// Returns a copy made under the lock, so a test can look through it while further callbacks
	// append to the original.
	std::vector<Event> get() {
		std::lock_guard<std::mutex> lock(mutex);
		return received;
	}
	size_t count() {
		return get().size();
	}
};

} // namespace

// The ticker's thread: processing, levels and notifications.
class SonaframeTickerTest : public QObject {
	Q_OBJECT
private slots:
	void meterFollowsLevelAndCaptureGain_data() {
		QTest::addColumn<float>("levelDb");
		QTest::addColumn<float>("gain");
		QTest::addColumn<float>("expectedDb");
		QTest::newRow("-20 dB") << -20.0f << 1.0f << -20.0f;
		QTest::newRow("-30 dB") << -30.0f << 1.0f << -30.0f;
		QTest::newRow("full scale") << 0.0f << 1.0f << 0.0f;
		// Halving the amplitude lowers the level by 20 * log10(2) = 6.0206 dB, so -20 becomes
		// -26.0206.
		QTest::newRow("half gain") << -20.0f << 0.5f << -26.0206f;
		QTest::newRow("gain 0.1") << 0.0f << 0.1f << -20.0f;
		// A gain of 0 has no finite value in decibels, so the meter is expected to stop at its
		// floor.
		QTest::newRow("gain 0: silence") << -20.0f << 0.0f << SF_VOLUME_MIN_DB;
	}
	void meterFollowsLevelAndCaptureGain() {
		QFETCH(float, levelDb);
		QFETCH(float, gain);
		QFETCH(float, expectedDb);
		Cards cards;
		FilterPtr reader = cards.reader("mic"), meter = cards.filter(43);
		TickerPtr ticker = makeTicker();
		QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
		QVERIFY(waitForFreshBlocks(meter.get()));
		// Checks the default tone first, which shows that the meter is already measuring before
		// the level and the gain change under a running ticker.
		QVERIFY(qAbs(levelOf(meter.get()) - SF_SIM_DEFAULT_CAPTURE_LEVEL_DB) < 0.01f);

		sf_sim_set_capture_level_db(cards.card("mic"), levelDb);
		QCOMPARE(sf_filter_call_method(reader.get(), 1074331652, &gain), 0);
		QVERIFY(waitForFreshBlocks(meter.get()));
		QVERIFY2(qAbs(levelOf(meter.get()) - expectedDb) < 0.01f, qPrintable(QString::number(levelOf(meter.get()))));
	}

	// reader -> meter -> resampler -> volume -> writer, the resampler converting the reader's format.
	void volumeStageDecidesWhatIsPlayed_data() {
		QTest::addColumn<float>("gain");
		QTest::addColumn<float>("playedDb");
		QTest::newRow("muted") << 0.0f << SF_VOLUME_MIN_DB;
		QTest::newRow("unchanged") << 1.0f << -20.0f;
		QTest::newRow("halved") << 0.5f << -26.0206f;
	}
	void volumeStageDecidesWhatIsPlayed() {
		QFETCH(float, gain);
		QFETCH(float, playedDb);
		Cards cards;
		FilterPtr reader = cards.reader("mic"), meter = cards.filter(43), resampler = cards.filter(41);
		FilterPtr volume = cards.filter(43), writer = cards.writer("speakers");
		// These match the default formats at both ends: the reader gives 48000 Hz mono and the
		// writer takes 44100 Hz stereo.
		int in = 48000, out = 44100, inChannels = 1, outChannels = 2;
		QCOMPARE(sf_filter_call_method(resampler.get(), 131076, &in), 0);
		QCOMPARE(sf_filter_call_method(resampler.get(), 134404, &out), 0);
		QCOMPARE(sf_filter_call_method(resampler.get(), 132612, &inChannels), 0);
		QCOMPARE(sf_filter_call_method(resampler.get(), 138244, &outChannels), 0);
		QCOMPARE(sf_filter_call_method(volume.get(), 2818564, &gain), 0);
		QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
		QCOMPARE(sf_filter_link(meter.get(), 0, resampler.get(), 0), 0);
		QCOMPARE(sf_filter_link(resampler.get(), 0, volume.get(), 0), 0);
		QCOMPARE(sf_filter_link(volume.get(), 0, writer.get(), 0), 0);
		sf_sim_set_capture_level_db(cards.card("mic"), -20.0f);
		TickerPtr ticker = makeTicker();
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
		QVERIFY(waitForFreshBlocks(writer.get()));
		QVERIFY(waitForFreshBlocks(writer.get()));
		// The volume filter measures what enters it: the resampled tone, whatever its own gain.
		QVERIFY(qAbs(levelOf(volume.get()) + 20.0f) < 0.5f);
		const float played = sf_sim_get_playback_level_db(writer.get());
		// The tolerance is 0.5 dB rather than the 0.01 dB of the plain meter test, because this
		// signal has been through the resampler. In the "halved" row the volume filter still reads
		// about -20 dB while about -26 dB is played.
		QVERIFY2(qAbs(played - playedDb) < 0.5f, qPrintable(QString::number(played)));
	}

	void attachmentControlsProcessing() {
		Cards cards;
		FilterPtr reader = cards.reader(), meter = cards.filter(43);
		TickerPtr ticker = makeTicker(), other = makeTicker();
		QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		// Being linked is not enough: without a ticker no block is made.
		QCOMPARE(sf_sim_filter_get_block_count(reader.get()), 0ul);

		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
		QVERIFY(sf_sim_filter_is_attached(reader.get()));
		// A filter has at most one ticker, so a second attach is refused, whether it comes from
		// the same ticker or from another. Likewise only the ticker that holds it can detach it.
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), -1);
		QCOMPARE(sf_ticker_attach(other.get(), reader.get()), -1);
		QVERIFY(waitForFreshBlocks(meter.get()));
		QCOMPARE(sf_ticker_detach(other.get(), reader.get()), -1);

		QCOMPARE(sf_ticker_detach(ticker.get(), reader.get()), 0);
		QVERIFY(!sf_sim_filter_is_attached(reader.get()));
		QCOMPARE(sf_ticker_detach(ticker.get(), reader.get()), -1);
		// Read right after the detach and expected to stay the same, so detaching must not return
		// while a tick is still working on the chain.
		const unsigned long blocks = sf_sim_filter_get_block_count(meter.get());
		std::this_thread::sleep_for(std::chrono::milliseconds(40));
		QCOMPARE(sf_sim_filter_get_block_count(meter.get()), blocks);

		QCOMPARE(sf_ticker_attach(other.get(), reader.get()), 0);
		QVERIFY(waitForFreshBlocks(meter.get()));
	}

	void formatChangeIsNotifiedOnTheTickerThread() {
		Cards cards;
		FilterPtr reader = cards.reader(), writer = cards.writer();
		// Declared before the ticker, so the ticker is destroyed first when the test ends and
		// cannot deliver into an Events that is gone.
		Events async, sync;
		sf_filter_add_notify_callback(reader.get(), &Events::record, &async, 0);
		// The last argument selects how the callback is run: 1 runs it inside the call that raises
		// the event, on that thread, and 0 leaves it to the ticker's thread.
		sf_filter_add_notify_callback(reader.get(), &Events::record, &sync, 1);
		sf_filter_add_notify_callback(writer.get(), &Events::record, &async, 0);
		TickerPtr ticker = makeTicker();
		// Set before attaching, since the ticker's thread reads it in the callback.
		async.ticker = ticker.get();
		QCOMPARE(sf_filter_link(reader.get(), 0, writer.get(), 0), 0);
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);

		QCOMPARE(sf_sim_set_capture_format(cards.card("both"), 16000, 2), 0);
		// The synchronous callback has run, here; the other one comes from the ticker.
		QCOMPARE(sync.count(), size_t(1));
		QCOMPARE(sync.get()[0].thread, std::this_thread::get_id());
		QVERIFY(waitFor([&] { return async.count() == 1; }));
		const auto event = async.get()[0];
		QCOMPARE(event.filter, reader.get());
		QCOMPARE(event.event, 131072u);
		QVERIFY(event.thread != std::this_thread::get_id());
		// The new format is already in place when the callback runs, so a handler can read the
		// rate instead of expecting it in the event.
		QCOMPARE(event.rate, 16000);
		QCOMPARE(event.detach, -1); // refused there: it would wait for the tick it runs in
		QVERIFY(sf_sim_filter_is_attached(reader.get()));
		int channels = 0;
		QCOMPARE(sf_filter_call_method(reader.get(), 132356, &channels), 0);
		QCOMPARE(channels, 2);

		// Raises the event without changing the format, so the writer still reports its default
		// rate. It is delivered because the attached reader leads to this writer.
		sf_sim_notify_format_change(writer.get());
		QVERIFY(waitFor([&] { return async.count() == 2; }));
		QCOMPARE(async.get()[1].filter, writer.get());
		QCOMPARE(async.get()[1].rate, SF_SIM_DEFAULT_PLAYBACK_RATE);
		// Refused because this card cannot capture; the next call is refused for its rate of 0.
		QCOMPARE(sf_sim_set_capture_format(cards.card("speakers"), 16000, 1), -1);
		QCOMPARE(sf_sim_set_playback_format(cards.card("both"), 0, 1), -1);
	}

	void eventsWaitForATickerToReachTheFilter() {
		Cards cards;
		FilterPtr reader = cards.reader(), meter = cards.filter(43);
		Events async;
		sf_filter_add_notify_callback(meter.get(), &Events::record, &async, 0);
		TickerPtr ticker = makeTicker();
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
		sf_sim_notify_format_change(meter.get());
		// The ticker is running but cannot reach the unlinked meter, so blocks at the reader show
		// that ticks went by without a delivery. Linking the meter then releases the event that
		// was held.
		QVERIFY(waitForFreshBlocks(reader.get()));
		QCOMPARE(async.count(), size_t(0));
		QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
		QVERIFY(waitFor([&] { return async.count() == 1; }));
	}

	// A card that is a machine's device reads it: its reader opens the device at its format, the meter reads the
	// device's signal after the capture gain, nothing flows while the device gives nothing, and the device is let
	// go with the reader. Other cards keep their simulated tone.
	void readersOfADeviceTakeWhatItCaptured() {
		// Declared first so that it is destroyed last: the readers still call close on it when
		// they go.
		FakeDevices devices;
		const SfDeviceBackend backend{&FakeDevices::open, &FakeDevices::read, &FakeDevices::close, &devices};
		// The backend applies to the whole library and must be set before the readers are made,
		// since a device is opened on creation of its reader.
		sf_set_device_backend(&backend);
		Cards cards;
		FilterPtr reader = cards.reader("mic"), meter = cards.filter(43);
		FilterPtr simulated = cards.reader("both"), simulatedMeter = cards.filter(43);
		// The reader of "both" was offered to the backend as well, but open returned null for it,
		// so only "mic" is recorded.
		QCOMPARE(devices.opened, std::vector<std::string>{"mic 48000/1"});
		TickerPtr ticker = makeTicker();
		QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
		QCOMPARE(sf_filter_link(simulated.get(), 0, simulatedMeter.get(), 0), 0);
		QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
		QCOMPARE(sf_ticker_attach(ticker.get(), simulated.get()), 0);
		QVERIFY(waitForFreshBlocks(meter.get()));
		QVERIFY(waitForFreshBlocks(simulatedMeter.get()));
		QVERIFY2(qAbs(levelOf(meter.get()) - -20.0f) < 0.01f, qPrintable(QString::number(levelOf(meter.get()))));
		QVERIFY(qAbs(levelOf(simulatedMeter.get()) - SF_SIM_DEFAULT_CAPTURE_LEVEL_DB) < 0.01f);
		float gain = 0.5f;
		QCOMPARE(sf_filter_call_method(reader.get(), 1074331652, &gain), 0);
		QVERIFY(waitForFreshBlocks(meter.get()));
		QVERIFY(qAbs(levelOf(meter.get()) - -26.0206f) < 0.01f);

		devices.flowing = false;
		std::this_thread::sleep_for(std::chrono::milliseconds(100)); // a tick that read before
		const unsigned long blocks = sf_sim_filter_get_block_count(meter.get());
		std::this_thread::sleep_for(std::chrono::milliseconds(60));
		QCOMPARE(sf_sim_filter_get_block_count(meter.get()), blocks);
		// The simulated chain on the same ticker must keep going, which shows that the device
		// chain stood still for lack of samples and not because the ticker stopped.
		QVERIFY(waitForFreshBlocks(simulatedMeter.get()));
		devices.flowing = true;
		QVERIFY(waitForFreshBlocks(meter.get()));

		reader.reset();
		simulated.reset();
		// Checked straight after the resets, so the close must have happened by the time the
		// reader is destroyed. The simulated reader had no device and adds nothing to the count.
		QCOMPARE(devices.closed, 1);
		// Takes the backend out before the local FakeDevices goes out of scope. The reader made
		// next must not reach it, so the opened list stays at one entry.
		sf_set_device_backend(nullptr);
		FilterPtr after = cards.reader("mic");
		QCOMPARE(devices.opened.size(), size_t(1));
	}

	// Destroying is safe in any order, even while ticking and delivering: nothing runs on what is gone.
	void destroyWhileAttachedIsSafe_data() {
		QTest::addColumn<bool>("tickerFirst");
		QTest::newRow("filters first") << false;
		QTest::newRow("ticker first") << true;
	}
	void destroyWhileAttachedIsSafe() {
		QFETCH(bool, tickerFirst);
		Cards cards;
		// The result depends on where the threads happen to be when something is destroyed, so the
		// sequence is repeated to meet different timings.
		for (int round = 0; round < 20; ++round) {
			FilterPtr reader = cards.reader(), meter = cards.filter(43), writer = cards.writer();
			Events async;
			sf_filter_add_notify_callback(reader.get(), &Events::record, &async, 0);
			QCOMPARE(sf_filter_link(reader.get(), 0, meter.get(), 0), 0);
			QCOMPARE(sf_filter_link(meter.get(), 0, writer.get(), 0), 0);
			TickerPtr ticker = makeTicker();
			QCOMPARE(sf_ticker_attach(ticker.get(), reader.get()), 0);
			std::atomic<bool> stop{false};
			// A third thread raises events about every 200 microseconds, so that destruction
			// overlaps with raising, processing and delivery.
			std::thread raiser([&] {
				while (!stop) {
					sf_sim_notify_format_change(reader.get());
					std::this_thread::sleep_for(std::chrono::microseconds(200));
				}
			});
			// Waits for a first delivery, so the destruction starts only once the ticker is known
			// to be calling back.
			QVERIFY(waitFor([&] { return async.count() > 0; }));
			if (tickerFirst) ticker.reset();
			// Removes the middle of the chain. In the "filters first" case the ticker is still
			// running through it at this point.
			meter.reset();
			stop = true;
			// The raiser uses the reader's raw pointer, so it has to be finished before the reader
			// is destroyed.
			raiser.join();
			reader.reset();
			// From here on the count must not grow: with the reader gone, an event still waiting
			// for it has to be dropped, even if the ticker is alive.
			const size_t delivered = async.count();
			writer.reset();
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			QCOMPARE(async.count(), delivered);
		}
	}
};

KV_TEST_WITHOUT_APP(SonaframeGraphTest)
KV_TEST_WITHOUT_APP(SonaframeTickerTest)

#include "tst_Sonaframe.moc"
