/*
 * Checks when a core does its work: state callbacks, posted functions, scheduled timers and
 * configuration writes wait for iterate(), whereas stop() announces its own states at once. A
 * recording listener keeps the states in the order of their arrival, and sim functions queue work,
 * move the clock and set the codecs. The tests make their cores on one configuration path in a
 * shared temporary folder, so what one test writes there is still present for the next. The clock
 * and the codec table are set without naming a core, so tests put them into a known state
 * themselves. Calls from a wrong thread are tried in a forked child, because the expected abort
 * would end the test program.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <dlfcn.h>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

// Keeps only the states, in order of arrival; a state delivered twice would appear twice.
struct RecordingListener : CoreListener {
	std::vector<GlobalState> states;
	void onGlobalStateChanged(const std::shared_ptr<Core> &, GlobalState state, const std::string &) override {
		states.push_back(state);
	}
};

// Runs fn in a forked child and returns how the child ended.
int runInChild(const std::function<void()> &fn) {
	// The child leaves through _exit, so the exit handlers and unflushed output copied from the
	// parent do not run or appear a second time. The raw wait status is returned and has to be
	// read with macros such as WIFEXITED and WIFSIGNALED, not as an exit code.
	pid_t pid = fork();
	if (pid == 0) {
		fn();
		_exit(0);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	return status;
}

} // namespace

class CoreTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	// The core is made but not started, so tests can register listeners before the first state
	// change.
	std::shared_ptr<Core> makeCore() {
		return kvtest::newSdkCore(mDir.path() + "/rc");
	}

private slots:
	void callbacksArriveOnlyFromIterate() {
		auto core = makeCore();
		auto listener = std::make_shared<RecordingListener>();
		core->addListener(listener);
		QCOMPARE(core->getGlobalState(), GlobalState::Ready);
		QCOMPARE(core->start(), 0);
		// The state itself changes inside start(), but the listener has heard nothing yet. The two
		// announcements, Startup and On, wait in the queue for the first iterate(), and the second
		// one finds nothing left to deliver.
		QCOMPARE(core->getGlobalState(), GlobalState::On);
		QVERIFY(listener->states.empty());
		core->iterate();
		QCOMPARE(listener->states, (std::vector<GlobalState>{GlobalState::Startup, GlobalState::On}));
		core->iterate();
		QCOMPARE(listener->states.size(), size_t(2));
	}

	void deliveryGoesToListenersRegisteredAtDeliveryTime() {
		auto core = makeCore();
		auto early = std::make_shared<RecordingListener>();
		auto late = std::make_shared<RecordingListener>();
		core->addListener(early);
		core->addListener(early); // registered once only
		// Queued while only "early" is registered. By the time of delivery "early" is gone and
		// "late" is there, so "late" alone hears it: the listeners are looked up at delivery, not
		// at queueing.
		sim::queueCoreCallback(core, [](CoreListener &l, const std::shared_ptr<Core> &c) {
			l.onGlobalStateChanged(c, GlobalState::Configuring, "");
		});
		core->addListener(late);
		core->removeListener(early);
		QCOMPARE(sim::pendingCallbacks(core), size_t(1));
		core->iterate();
		QVERIFY(early->states.empty());
		QCOMPARE(late->states, (std::vector<GlobalState>{GlobalState::Configuring}));
		// Also shows that one removal was enough for "early", which had been added twice.
		QCOMPARE(sim::listenerCount(core), size_t(1));
	}

	void callbacksQueuedDuringDeliveryKeepTheirOrder() {
		auto core = makeCore();
		std::vector<int> order;
		// The function posted from within the first one goes behind the second, which was already
		// waiting, and still runs in the same iterate(). This gives 1, 2, 3 and not 1, 3, 2.
		sim::post(core, [&]() {
			order.push_back(1);
			sim::post(core, [&]() { order.push_back(3); });
		});
		sim::post(core, [&]() { order.push_back(2); });
		core->iterate();
		QCOMPARE(order, (std::vector<int>{1, 2, 3}));
	}

	void stopAnnouncesAndDropsPendingWork() {
		auto core = makeCore();
		auto listener = std::make_shared<RecordingListener>();
		core->addListener(listener);
		core->start();
		core->stop(); // Startup/On were never delivered: they are dropped
		QCOMPARE(listener->states, (std::vector<GlobalState>{GlobalState::Shutdown, GlobalState::Off}));
		QCOMPARE(core->getGlobalState(), GlobalState::Off);
		QCOMPARE(sim::pendingCallbacks(core), size_t(0));
		// A second stop() on a core that is already off announces nothing, so the listener still
		// has two states.
		core->stop();
		QCOMPARE(listener->states.size(), size_t(2));
	}

	void manualClockDrivesScheduledWork() {
		sim::Clock::setManual(true);
		auto core = makeCore();
		int fired = 0;
		// The two timers add 1 and 10, so the sum tells which have run: 0 at the start, 10 after
		// one second, 11 after thirty. They are scheduled in the reverse order of their due times.
		sim::schedule(core, std::chrono::seconds(30), [&]() { ++fired; });
		sim::schedule(core, std::chrono::seconds(1), [&]() { fired += 10; });
		core->iterate();
		QCOMPARE(fired, 0);
		sim::Clock::advance(std::chrono::milliseconds(1000));
		core->iterate();
		QCOMPARE(fired, 10);
		sim::Clock::advance(std::chrono::seconds(29));
		core->iterate();
		QCOMPARE(fired, 11);
		// The clock is shared, so it has to go back to real time for the tests that follow.
		sim::Clock::setManual(false);
	}

	// An iteration with nothing due returns early: work that becomes due later, or is added between iterations,
	// is still done at the next one.
	void workAddedAfterIdleIterations() {
		sim::Clock::setManual(true);
		auto core = makeCore();
		core->start();
		core->iterate();
		std::vector<std::string> fired;
		sim::schedule(core, std::chrono::seconds(30), [&]() { fired.push_back("late"); });
		core->iterate();
		core->iterate();
		// Earlier than the one waiting; from its callback, one due at once and one later than "late".
		sim::schedule(core, std::chrono::seconds(1), [&]() {
			fired.push_back("early");
			sim::schedule(core, std::chrono::milliseconds(0), [&]() { fired.push_back("chained"); });
			sim::schedule(core, std::chrono::seconds(40), [&]() { fired.push_back("last"); });
		});
		sim::Clock::advance(std::chrono::milliseconds(999));
		core->iterate();
		QVERIFY(fired.empty());
		sim::Clock::advance(std::chrono::milliseconds(1));
		core->iterate();
		QCOMPARE(fired, (std::vector<std::string>{"early", "chained"}));
		sim::Clock::advance(std::chrono::seconds(29));
		core->iterate();
		QCOMPARE(fired.back(), std::string("late"));
		sim::Clock::advance(std::chrono::seconds(11));
		core->iterate();
		QCOMPARE(fired, (std::vector<std::string>{"early", "chained", "late", "last"}));
		sim::Clock::setManual(false);

		// A change of the configuration after idle iterations is written by the next one.
		core->getConfig()->setString("ui", "after-idle", "yes");
		core->iterate();
		// A second configuration object reads the file, so the value is found only if iterate()
		// has written it. The core is still running at this point.
		auto config = Factory::get()->createConfig((mDir.path() + "/rc").toStdString());
		QCOMPARE(config->getString("ui", "after-idle", ""), std::string("yes"));
	}

	void configurationOfTheCoreIsPersisted() {
		{
			auto core = makeCore();
			core->start();
			core->getConfig()->setString("ui", "k", "v");
			core->iterate(); // iterate syncs what changed
		}
		auto config = Factory::get()->createConfig((mDir.path() + "/rc").toStdString());
		QCOMPARE(config->getString("ui", "k", ""), std::string("v"));
	}

	// The media engine's video codecs reach a core at its plug-in reloads; the codecs it had stay the same objects,
	// so that their switches hold.
	void codecLists() {
		auto names = [](const std::list<std::shared_ptr<PayloadType>> &codecs) {
			QStringList out;
			for (const auto &codec : codecs)
				out << QString::fromStdString(codec->getMimeType());
			return out;
		};
		// An empty table brings back the usual pair, VP8 and AV1. It is set first because another
		// test may have left a different table.
		sim::setVideoCodecs({});
		auto core = makeCore();
		core->start();
		QCOMPARE(names(core->getAudioPayloadTypes()), (QStringList{"opus", "PCMU", "PCMA", "G722"}));
		QCOMPARE(names(core->getVideoPayloadTypes()), (QStringList{"VP8", "AV1"}));
		QCOMPARE(names(core->getTextPayloadTypes()), QStringList{"t140"});
		const auto opus = core->getAudioPayloadTypes().front();
		QCOMPARE(opus->getClockRate(), 48000);
		QCOMPARE(opus->getRecvFmtp(), std::string("useinbandfec=1"));
		QVERIFY(opus->enabled());
		QCOMPARE(opus->enable(false), 0);
		// The switch is seen through a newly fetched list, so both lists refer to the same codec
		// state.
		QVERIFY(!core->getAudioPayloadTypes().front()->enabled());

		auto vp8 = core->getVideoPayloadTypes().front();
		vp8->enable(false);
		// The new table leaves out AV1 and names VP8 again. After the reload AV1 must be gone,
		// while VP8 must be the very object that was disabled above.
		sim::setVideoCodecs({{"H264", 90000, "packetization-mode=1", "a plug-in", true}, {"VP8", 90000, "", "", true}});
		QCOMPARE(names(core->getVideoPayloadTypes()), (QStringList{"VP8", "AV1"})); // not before a reload
		core->reloadSfPlugins("");
		const auto video = core->getVideoPayloadTypes();
		QCOMPARE(names(video), (QStringList{"H264", "VP8"}));
		QCOMPARE(video.front()->getEncoderDescription(), std::string("a plug-in"));
		QCOMPARE(video.back(), vp8);
		QVERIFY(!video.back()->enabled());
		// Setting the table does not count as a reload; only the call to reloadSfPlugins does.
		QCOMPARE(sim::pluginReloadCount(core), uint64_t(1));

		sim::setVideoCodecs({});
		core->reloadSfPlugins("");
		QCOMPARE(names(core->getVideoPayloadTypes()), (QStringList{"VP8", "AV1"}));
	}

	// A library named as the H.264 plug-in, loaded into the process: the codec is offered from the next look for
	// plug-ins while its file is installed, and no longer once the file is gone.
	void loadedH264PlugIn() {
		auto names = [](const std::list<std::shared_ptr<PayloadType>> &codecs) {
			QStringList out;
			for (const auto &codec : codecs)
				out << QString::fromStdString(codec->getMimeType());
			return out;
		};
		sim::setVideoCodecs({});
		auto core = makeCore();
		core->start();
		QVERIFY(!names(core->getVideoPayloadTypes()).contains("H264"));
		QTemporaryDir folder;
		const QString plugIn = folder.filePath(QStringLiteral("libopenh264.so.7"));
		// The copy is zlib under another name and contains no codec, so only the file's name can
		// make the core offer H264. The source path is that of a 64-bit x86 Linux with Debian's
		// library folders.
		QVERIFY(QFile::copy(QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1"), plugIn));
		void *handle = dlopen(QFile::encodeName(plugIn).constData(), RTLD_NOW | RTLD_LOCAL);
		QVERIFY2(handle, dlerror());
		core->reloadSfPlugins("");
		QCOMPARE(names(core->getVideoPayloadTypes()), (QStringList{"VP8", "AV1", "H264"}));
		// The library stays loaded while its file is deleted. H264 must therefore disappear
		// because the file is missing, not because the library was unloaded.
		QVERIFY(QFile::remove(plugIn));
		core->reloadSfPlugins("");
		QCOMPARE(names(core->getVideoPayloadTypes()), (QStringList{"VP8", "AV1"}));
		dlclose(handle);
	}

	void callsFromAnotherThreadAbort() {
#if defined(__SANITIZE_THREAD__)
		QSKIP("ThreadSanitizer does not support threads in a forked child");
#endif
		// The core is made inside the child, so the child's own thread is the one it belongs to
		// and "other" is the foreign one. With fatal checks the iterate() from there must abort
		// the process.
		const int status = runInChild([this]() {
			sim::setThreadChecksFatal(true);
			auto core = makeCore();
			core->start();
			std::thread other([&]() { core->iterate(); });
			other.join();
		});
		// The abort must show as an end by signal. Had the call gone through, the child would have
		// reached _exit(0) and ended normally.
		QVERIFY(WIFSIGNALED(status));
		QCOMPARE(WTERMSIG(status), SIGABRT);

		// With the checks not fatal, the same kind of call lets the child run to its end.
		const int warned = runInChild([this]() {
			sim::setThreadChecksFatal(false);
			auto core = makeCore();
			std::thread other([&]() { core->getConfig(); });
			other.join();
		});
		QVERIFY(WIFEXITED(warned));
	}
};

KV_TEST_WITHOUT_APP(CoreTest)
#include "tst_Core.moc"
