// The UI-thread face of one sound player over the real SDK thread: its builds and rebuilds, the requests as the
// bubble makes them, the end of a file, errors, and what stays of it once it goes.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "TestRegistry.hpp"
#include "core/sound-player/SoundPlayerCore.hpp"
#include "core/sound-player/SoundPlayerGui.hpp"
#include "model/sound-player/SoundPlayerModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/thread/Thread.hpp"

using namespace kvtest;
using namespace std::chrono_literals;
namespace sim = kestrova::sim;
using PlaybackState = KestrovaEnums::PlaybackState;

namespace {

int openPlayers() {
	return onSdk([] { return int(sim::playerCount(sdk(), true)); });
}
int players() {
	return onSdk([] { return int(sim::playerCount(sdk())); });
}

} // namespace

class SoundPlayerCoreTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	QString mFive, mOne, mGarbage;

	QString recording(const QString &name, std::chrono::milliseconds length) {
		const QString path = mDir.filePath(name);
		onSdk([path, length] {
			auto recorder = sdk()->createRecorder(sdk()->createRecorderParams());
			recorder->open(path.toStdString());
			recorder->start();
			sim::Clock::advance(length);
			recorder->close();
		});
		return path;
	}
	// A core on that source, built (its requests reach a model).
	QSharedPointer<SoundPlayerCore> built(const QString &source) {
		auto core = SoundPlayerCore::create();
		if (!QTest::qWaitFor([&] { return core->currentModel() != nullptr; }, 30000)) return nullptr;
		auto model = core->currentModel();
		core->setSource(source);
		// The forced stop of the new source rebuilt it.
		if (!QTest::qWaitFor([&] { return core->currentModel() != model; }, 30000)) return nullptr;
		return core;
	}
	static bool reaches(const QSharedPointer<SoundPlayerCore> &core, PlaybackState state) {
		return QTest::qWaitFor([&] { return core->getPlaybackState() == state; }, 10000);
	}
	static bool positionIs(const QSharedPointer<SoundPlayerCore> &core, int position) {
		return QTest::qWaitFor(
		    [&] {
			    emit core->lRefreshPosition();
			    return core->getPosition() == position;
		    },
		    10000);
	}

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
		sim::Clock::setManual(true);
		mFive = recording("vocal_five.wav", 5000ms);
		mOne = recording("vocal_one.wav", 1000ms);
		mGarbage = mDir.filePath("garbage.wav");
		QFile garbage(mGarbage);
		QVERIFY(garbage.open(QIODevice::WriteOnly));
		garbage.write("no sound here");
	}
	void cleanupTestCase() {
		sim::Clock::setManual(false);
	}
	void cleanup() {
		onSdk([] {
			sim::failPlayerStart(sdk(), false);
			sim::failPlayerPause(sdk(), false);
		});
		QTRY_COMPARE(openPlayers(), 0);
	}

	// Until the first build has run on the SDK thread, no request has a link: none acts, and the core reads
	// stopped at 0 with no length, after the build too.
	void beforeTheFirstBuild() {
		std::promise<void> gate;
		auto opened = gate.get_future().share();
		Thread::postToSdk(CoreModel::instance().get(), [opened] { opened.wait(); });
		auto core = SoundPlayerCore::create();
		QSignalSpy states(core.get(), &SoundPlayerCore::playbackStateChanged);
		QSignalSpy positions(core.get(), &SoundPlayerCore::positionChanged);
		QSignalSpy errors(core.get(), &SoundPlayerCore::errorChanged);
		core->setSource(mFive);
		emit core->lOpen();
		emit core->lPlay();
		emit core->lSeek(2000);
		emit core->lPause();
		emit core->lRestart();
		emit core->lRefreshPosition();
		emit core->lStop();
		QCOMPARE(int(core->getPlaybackState()), 2);
		QCOMPARE(core->getPosition(), 0);
		QCOMPARE(core->getDuration(), 0);
		QVERIFY(!core->currentModel());
		gate.set_value();
		QTRY_VERIFY(core->currentModel());
		onSdk([] {});
		QCoreApplication::processEvents();
		QCOMPARE(openPlayers(), 0);
		QCOMPARE(core->getPlaybackState(), PlaybackState::StoppedState);
		QCOMPARE(core->getPosition(), 0);
		QCOMPARE(states.count(), 0);
		QCOMPARE(positions.count(), 0);
		QCOMPARE(errors.count(), 0);
	}

	// The same source again does nothing; a new one stops with force first, then tells the path, and the
	// forced stop builds a new player.
	void sources() {
		auto core = built(mFive);
		QVERIFY(core);
		QStringList heard;
		connect(core.get(), qOverload<bool>(&SoundPlayerCore::lStop), core.get(),
		        [&heard](bool force) { heard << (force ? "lStop(true)" : "lStop(false)"); });
		connect(core.get(), &SoundPlayerCore::sourceChanged, core.get(), [&heard](const QString &path) { heard << path; });
		core->setSource(mFive);
		QCOMPARE(heard, QStringList());
		auto model = core->currentModel();
		core->setSource(mOne);
		QCOMPARE(heard, (QStringList{"lStop(true)", mOne}));
		QTRY_VERIFY(core->currentModel() != model);
		QCOMPARE(core->getSource(), mOne);
	}

	void baseName_data() {
		QTest::addColumn<QString>("source");
		QTest::addColumn<QString>("baseName");
		QTest::newRow("recording") << "/data/vocal_2024-03-07_14-05-09-042.mka" << "vocal_2024-03-07_14-05-09-042";
		QTest::newRow("dots") << "/data/a.b.c" << "a";
		QTest::newRow("none") << "" << "";
	}
	void baseName() {
		QFETCH(QString, source);
		QFETCH(QString, baseName);
		auto core = SoundPlayerCore::create();
		core->setSource(source);
		QCOMPARE(core->getBaseName(), baseName);
		QVERIFY(!core->getCreationDateTime().isValid());
	}

	// lStop() while stopped makes no call to the model; with force it does, and rebuilds.
	void stopWhileStopped() {
		auto core = built(mFive);
		QVERIFY(core);
		auto model = core->currentModel();
		std::atomic<int> stops{0};
		onSdk([&stops, model] {
			QObject::connect(model.get(), &SoundPlayerModel::stopped, model.get(), [&stops](bool) { ++stops; });
		});
		emit core->lStop();
		onSdk([] {});
		QCOMPARE(stops.load(), 0);
		QCOMPARE(core->currentModel(), model);
		emit core->lStop(true);
		QTRY_VERIFY(core->currentModel() != model);
		QCOMPARE(stops.load(), 1);
	}

	// Play, pause keeps the place, play goes on, a seek moves it, a restart goes through Stopped to Playing.
	void playPauseSeekRestart() {
		auto core = built(mFive);
		QVERIFY(core);
		emit core->lPlay();
		QVERIFY(reaches(core, PlaybackState::PlayingState));
		onSdk([] { sim::Clock::advance(2000ms); });
		QVERIFY(positionIs(core, 2000));
		emit core->lPause();
		QVERIFY(reaches(core, PlaybackState::PausedState));
		onSdk([] { sim::Clock::advance(1000ms); });
		QVERIFY(positionIs(core, 2000));
		emit core->lPlay();
		QVERIFY(reaches(core, PlaybackState::PlayingState));
		onSdk([] { sim::Clock::advance(500ms); });
		QVERIFY(positionIs(core, 2500));
		emit core->lSeek(4000);
		QTRY_COMPARE(core->getPosition(), 4000);
		QList<int> states;
		connect(core.get(), &SoundPlayerCore::playbackStateChanged, core.get(),
		        [&states](PlaybackState state) { states << int(state); });
		emit core->lRestart();
		QTRY_COMPARE(states, (QList<int>{2, 0}));
		QVERIFY(positionIs(core, 0));
	}

	// At the end of the file: eofReached, then the model's StoppedState, once.
	void endOfFile() {
		auto core = built(mOne);
		QVERIFY(core);
		emit core->lPlay();
		QVERIFY(reaches(core, PlaybackState::PlayingState));
		QStringList heard;
		connect(core.get(), &SoundPlayerCore::eofReached, core.get(), [&heard] { heard << "eof"; });
		connect(core.get(), &SoundPlayerCore::playbackStateChanged, core.get(),
		        [&heard](PlaybackState state) { heard << QString("state %1").arg(int(state)); });
		onSdk([] { sim::Clock::advance(1000ms); });
		QTRY_COMPARE(heard, (QStringList{"eof", "state 2"}));
		onSdk([] { sim::Clock::advance(500ms); });
		onSdk([] {});
		QCoreApplication::processEvents();
		QCOMPARE(heard, (QStringList{"eof", "state 2"}));
		QCOMPARE(openPlayers(), 0);
	}

	// A new ringer device while playing rebuilds: stopped at 0, and the next play starts from the beginning
	// without an error.
	void ringerDeviceWhilePlaying() {
		auto core = built(mFive);
		QVERIFY(core);
		QSignalSpy errors(core.get(), &SoundPlayerCore::errorChanged);
		emit core->lPlay();
		QVERIFY(reaches(core, PlaybackState::PlayingState));
		onSdk([] { sim::Clock::advance(2000ms); });
		QVERIFY(positionIs(core, 2000));
		auto model = core->currentModel();
		onSdk([] {
			auto settings = SettingsModel::instance();
			settings->setRingerDevice(settings->getRingerDevice());
		});
		QVERIFY(reaches(core, PlaybackState::StoppedState));
		QTRY_COMPARE(core->getPosition(), 0);
		QVERIFY(core->currentModel() != model);
		QCOMPARE(openPlayers(), 0);
		emit core->lPlay();
		QVERIFY(reaches(core, PlaybackState::PlayingState));
		QVERIFY(positionIs(core, 0));
		QCOMPARE(errors.count(), 0);
	}

	// A file that does not open changes no state; a start or pause the service fails sets ErrorState. Each
	// error is told once, as the model gave it.
	void errors_data() {
		QTest::addColumn<QString>("what");
		QTest::addColumn<QString>("error");
		QTest::addColumn<int>("state");
		QTest::newRow("unreadable") << "garbage" << "sound_player_open_error" << 2;
		QTest::newRow("start fails") << "start" << "sound_player_play_error" << 3;
		QTest::newRow("pause fails") << "pause" << "sound_player_pause_error" << 3;
	}
	void errors() {
		QFETCH(QString, what);
		QFETCH(QString, error);
		QFETCH(int, state);
		auto core = built(what == "garbage" ? mGarbage : mFive);
		QVERIFY(core);
		QSignalSpy errors(core.get(), &SoundPlayerCore::errorChanged);
		if (what == "start") onSdk([] { sim::failPlayerStart(sdk(), true); });
		emit core->lPlay();
		if (what == "pause") {
			QVERIFY(reaches(core, PlaybackState::PlayingState));
			onSdk([] { sim::failPlayerPause(sdk(), true); });
			emit core->lPause();
		}
		QTRY_COMPARE(errors.count(), 1);
		QCOMPARE(errors.at(0).at(0).toString(), error);
		onSdk([] {});
		QCoreApplication::processEvents();
		QCOMPARE(int(core->getPlaybackState()), state);
		QCOMPARE(errors.count(), 1);
	}

	// A handle that goes while playing stops the sound: its player is closed and let go of, also after rebuilds.
	void goneWhilePlaying() {
		const int before = players();
		{
			auto *gui = new SoundPlayerGui();
			gui->setSource(mFive);
			auto *core = gui->getCore();
			QTRY_VERIFY(core->currentModel() && core->getSource() == mFive);
			emit core->lRestart();
			QTRY_COMPARE(core->getPlaybackState(), PlaybackState::PlayingState);
			QCOMPARE(openPlayers(), 1);
			delete gui;
		}
		QTRY_COMPARE(openPlayers(), 0);
		QTRY_COMPARE(players(), before);
	}
};

KV_TEST(SoundPlayerCoreTest)

#include "tst_SoundPlayerCore.moc"
