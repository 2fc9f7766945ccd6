// The SDK-thread model of one sound player, over the core owner's core on the real SDK thread: each request's
// outcome as signals, in their order, and the end of its own file only.
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <mutex>

#include "TestRegistry.hpp"
#include "model/sound-player/SoundPlayerModel.hpp"
#include "model/tool/DefaultAccountFixture.hpp"
#include "tool/Utils.hpp"

using namespace kvtest;
using namespace std::chrono_literals;
namespace sim = kestrova::sim;

namespace {

struct Files {
	QString oneSecond, fourSeconds, tenSeconds, garbage;
};
using Work = std::function<void(SoundPlayerModel *, const Files &)>;

class Heard {
public:
	void add(const QString &text) {
		std::lock_guard lock(mMutex);
		mEvents << text;
	}
	QStringList take() {
		std::lock_guard lock(mMutex);
		return std::exchange(mEvents, {});
	}

private:
	std::mutex mMutex;
	QStringList mEvents;
};

// On the SDK thread: a model around a new player, registered as its listener as the core does, every signal heard.
std::shared_ptr<SoundPlayerModel> newModel(Heard &heard) {
	auto model = Utils::makeQObject_ptr<SoundPlayerModel>(sdk()->createLocalPlayer("", "", nullptr));
	model->setSelf(std::static_pointer_cast<kestrova::PlayerListener>(model));
	using M = SoundPlayerModel;
	auto *m = model.get();
	QObject::connect(m, qOverload<>(&M::open), m, [&heard] { heard.add("open"); });
	QObject::connect(m, &M::playing, m, [&heard] { heard.add("playing"); });
	QObject::connect(m, &M::paused, m, [&heard] { heard.add("paused"); });
	QObject::connect(m, &M::stopped, m, [&heard](bool force) { heard.add(force ? "stopped true" : "stopped false"); });
	QObject::connect(m, &M::positionChanged, m, [&heard](int position) { heard.add(QString("position %1").arg(position)); });
	QObject::connect(m, &M::errorChanged, m, [&heard](const QString &error) { heard.add("error " + error); });
	QObject::connect(m, &M::playbackStateChanged, m,
	                 [&heard](KestrovaEnums::PlaybackState state) { heard.add(QString("state %1").arg(int(state))); });
	QObject::connect(m, &M::eofReached, m, [&heard](const auto &) { heard.add("eof"); });
	return model;
}

QString recording(const QTemporaryDir &dir, const QString &name, std::chrono::milliseconds length) {
	auto recorder = sdk()->createRecorder(sdk()->createRecorderParams());
	const QString path = dir.filePath(name);
	recorder->open(path.toStdString());
	recorder->start();
	sim::Clock::advance(length);
	recorder->close();
	return path;
}

} // namespace

Q_DECLARE_METATYPE(Work)

class SoundPlayerModelTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	Files mFiles;

private slots:
	void initTestCase() {
		startCoreWithDefaultAccount();
		sim::Clock::setManual(true);
		mFiles = onSdk([this] {
			Files files{recording(mDir, "one.wav", 1000ms), recording(mDir, "four.wav", 4000ms),
			            recording(mDir, "ten.wav", 10000ms), mDir.filePath("garbage.wav")};
			QFile garbage(files.garbage);
			garbage.open(QIODevice::WriteOnly);
			garbage.write("no sound in here");
			return files;
		});
	}
	void cleanupTestCase() {
		sim::Clock::setManual(false);
	}
	void cleanup() {
		onSdk([] {
			sim::failPlayerStart(sdk(), false);
			sim::failPlayerPause(sdk(), false);
		});
	}

	// Each row: what runs on the model once it plays nothing (prepared by `before`, whose signals are dropped),
	// and what it emits, in order.
	void requestsAndTheirSignals_data() {
		QTest::addColumn<Work>("before");
		QTest::addColumn<Work>("work");
		QTest::addColumn<QStringList>("expected");
		const Work nothing = [](SoundPlayerModel *, const Files &) {};
		const Work playing = [](SoundPlayerModel *m, const Files &f) { m->play(f.tenSeconds, false); };
		QTest::newRow("play, empty path") << nothing << Work([](SoundPlayerModel *m, const Files &) {
			QVERIFY(!m->play("", false));
			QVERIFY(!m->play("", true));
		}) << QStringList();
		QTest::newRow("play") << nothing << Work([](SoundPlayerModel *m, const Files &f) { QVERIFY(m->play(f.tenSeconds, false)); })
		                      << QStringList{"open", "playing", "state 0"};
		QTest::newRow("restart while playing")
		    << playing << Work([](SoundPlayerModel *m, const Files &f) { QVERIFY(m->play(f.tenSeconds, true)); })
		    << QStringList{"stopped false", "state 2", "open", "playing", "state 0"};
		QTest::newRow("play, unreadable file")
		    << nothing << Work([](SoundPlayerModel *m, const Files &f) { QVERIFY(!m->play(f.garbage, false)); })
		    << QStringList{"error sound_player_open_error"};
		QTest::newRow("play, missing file")
		    << nothing << Work([](SoundPlayerModel *m, const Files &f) { QVERIFY(!m->play(f.garbage + ".gone", false)); })
		    << QStringList{"error sound_player_open_error"};
		QTest::newRow("play, the start fails") << nothing << Work([](SoundPlayerModel *m, const Files &f) {
			sim::failPlayerStart(sdk(), true);
			QVERIFY(!m->play(f.tenSeconds, false));
		}) << QStringList{"open", "error sound_player_play_error", "state 3"};
		QTest::newRow("pause") << playing << Work([](SoundPlayerModel *m, const Files &) { m->pause(); })
		                       << QStringList{"paused", "state 1"};
		QTest::newRow("pause fails") << playing << Work([](SoundPlayerModel *m, const Files &) {
			sim::failPlayerPause(sdk(), true);
			m->pause();
		}) << QStringList{"error sound_player_pause_error", "state 3"};
		QTest::newRow("pause, no file open") << nothing << Work([](SoundPlayerModel *m, const Files &) { m->pause(); })
		                                     << QStringList{"error sound_player_pause_error", "state 3"};
		QTest::newRow("seek 5000") << nothing << Work([](SoundPlayerModel *m, const Files &f) { m->seek(f.tenSeconds, 5000); })
		                           << QStringList{"open", "position 5000"};
		// The player's own position after the seek: a 4 s file ends at 4000.
		QTest::newRow("seek 5000, shorter file")
		    << nothing << Work([](SoundPlayerModel *m, const Files &f) { m->seek(f.fourSeconds, 5000); })
		    << QStringList{"open", "position 4000"};
		QTest::newRow("seek, unreadable file")
		    << nothing << Work([](SoundPlayerModel *m, const Files &f) { m->seek(f.garbage, 5000); })
		    << QStringList{"error sound_player_open_error"};
		QTest::newRow("forced stop") << playing << Work([](SoundPlayerModel *m, const Files &) { m->stop(true); })
		                             << QStringList{"stopped true", "state 2"};
		QTest::newRow("end of its file") << nothing << Work([](SoundPlayerModel *m, const Files &f) {
			m->play(f.oneSecond, false);
			sim::Clock::advance(1000ms);
			sdk()->iterate();
		}) << QStringList{"open", "playing", "state 0", "eof"};
		QTest::newRow("another player's end of file") << nothing << Work([](SoundPlayerModel *m, const Files &) {
			m->onEofReached(sdk()->createLocalPlayer("", "", nullptr));
		}) << QStringList();
	}
	void requestsAndTheirSignals() {
		QFETCH(Work, before);
		QFETCH(Work, work);
		QFETCH(QStringList, expected);
		Heard heard;
		auto model = onSdk([&heard] { return newModel(heard); });
		const Files files = mFiles;
		onSdk([&] { before(model.get(), files); });
		heard.take();
		onSdk([&] { work(model.get(), files); });
		QCOMPARE(heard.take(), expected);
		onSdk([model] { model->setSelf(nullptr); });
	}

	// A model let go of once its listener is removed goes, and closes its player.
	void releasedModelClosesItsPlayer() {
		Heard heard;
		const int before = onSdk([] { return int(sim::playerCount(sdk())); });
		auto model = onSdk([&heard] { return newModel(heard); });
		const QString file = mFiles.tenSeconds;
		onSdk([model, file] { model->play(file, false); });
		QCOMPARE(onSdk([] { return int(sim::playerCount(sdk(), true)); }), 1);
		onSdk([model] { model->setSelf(nullptr); });
		model.reset();
		QTRY_COMPARE(onSdk([] { return int(sim::playerCount(sdk())); }), before);
	}
};

KV_TEST(SoundPlayerModelTest)

#include "tst_SoundPlayerModel.moc"
