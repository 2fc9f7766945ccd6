// Voice-message recorders of the views (RecorderGui, RecorderCore, RecorderModel) on the running application, the
// real SDK thread and the simulated capture cards.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <kestrova/config.hh>
#include <kestrova/kestrova_c.h>
#include <kestrova/sim.hh>
#include <kestrova/chat_room.hh>
#include <semaphore>
#include <tuple>
#include <sonaframe/sonaframe_sim.h>
#include <sys/stat.h>

#include "RecordedSound.hpp"
#include "SystemTimeZone.hpp"
#include "TestRegistry.hpp"
#include "app/AppFixture.hpp"
#include "platform/kestrova/SdkCoreFixture.hpp"
#include "core/recorder/RecorderCore.hpp"
#include "core/recorder/RecorderGui.hpp"
#include "model/recorder/RecorderModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/Utils.hpp"

namespace sim = kestrova::sim;
using State = KestrovaEnums::RecorderState;
using std::chrono::milliseconds;

namespace {

// Anchored at both ends, so a numbered name such as "vocal_2024-03-07_14-05-09-042 (1).mka" does
// not match; the plain name without " (1)" does.
const QRegularExpression RecordingName(QStringLiteral(R"(^vocal_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-\d{3}\.mka$)"));

// Sets the level on the simulated card behind the selected input device, or behind the default one
// when none is selected. The card is looked up by the device's id, on the SDK thread.
void setCaptureLevel(float levelDb) {
	kvtest::onSdkThread([levelDb] {
		auto core = CoreModel::instance()->getCore();
		auto device = core->getInputAudioDevice() ? core->getInputAudioDevice() : core->getDefaultInputAudioDevice();
		SfSndCardManager *manager = sf_factory_get_snd_card_manager(kestrova_core_get_sf_factory(core->getCPtr()));
		sf_sim_set_capture_level_db(sf_snd_card_manager_get_card(manager, device->getId().c_str()), levelDb);
	});
}

// Moves the simulated clock, which init() makes manual. Recorded time comes from these steps, so a
// two-second recording needs no two-second wait.
void advance(int ms) {
	kvtest::onSdkThread([ms] { sim::Clock::advance(milliseconds(ms)); });
}

// A handle whose `ready` came; null when it did not.
std::unique_ptr<RecorderGui> readyRecorder() {
	// The spy can be attached after construction because the handle becomes ready through this
	// thread's event loop, which does not run before the wait below.
	auto recorder = std::make_unique<RecorderGui>();
	QSignalSpy ready(recorder.get(), &RecorderGui::ready);
	return ready.wait(10000) ? std::move(recorder) : nullptr;
}

// Waits up to ten seconds while running the event loop, which is what lets a state sent from the
// SDK thread reach the core.
bool reaches(RecorderCore *core, State state) {
	return QTest::qWaitFor([core, state] { return core->getState() == state; }, 10000);
}

// Keeps the nine permission bits: a regular file's 0100600 gives 0600. A path that cannot be read
// gives 0, so comparing it with 0600 fails as it would for a wrong mode.
mode_t modeOf(const QString &path) {
	struct stat info {};
	return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

} // namespace

class RecorderCoreTest : public QObject {
	Q_OBJECT
	QSharedPointer<App> mSelf;
	// One folder for the whole test object; init() empties it before each test function and each
	// data row.
	QTemporaryDir mFolder;

	// Changes the setting on the SDK thread, where the configuration is used. It must come before
	// the start whose file it is meant to place.
	void useFolder(const QString &folder) {
		kvtest::onSdkThread([folder] {
			CoreModel::instance()->getCore()->getConfig()->setString("ui", "saved_calls_folder", folder.toStdString());
		});
	}
	// Files alone, by name: the "locked" subfolder of startFailures() is not counted, and the
	// result can be compared with a sorted list.
	QStringList recordings() const {
		return QDir(mFolder.path()).entryList(QDir::Files, QDir::Name);
	}

private slots:
	void initTestCase() {
		mSelf = kvtest::startApplication();
		QVERIFY(mSelf);
	}
	void init() {
		QVERIFY(mFolder.isValid());
		// Tests compare the exact content of the folder, so a file left by the previous one would
		// change their counts.
		for (const QString &name : recordings())
			QFile::remove(mFolder.filePath(name));
		useFolder(mFolder.path());
		// The clock has to be manual before a recorder starts; otherwise real time would add to
		// the durations that the tests compare exactly.
		kvtest::onSdkThread([] { sim::Clock::setManual(true); });
		setCaptureLevel(-20.f);
	}
	void cleanup() {
		// Also runs after a failed test. A name clock or a creation failure left in place would
		// otherwise carry over to the recorders of the next test.
		RecorderModel::setNameClock(nullptr);
		kvtest::onSdkThread([] {
			sim::Clock::setManual(false);
			sim::setRecorderCreationFails(CoreModel::instance()->getCore(), false);
		});
	}

	// ready once, on the UI thread; start, refresh, pause, stop; a Matroska file of the Running time, 0600.
	void aRecordingFromReadyToClosed() {
		auto recorder = std::make_unique<RecorderGui>();
		RecorderCore *core = recorder->getCore();
		QList<bool> readyOnUiThread;
		connect(recorder.get(), &RecorderGui::ready, this,
		        [&readyOnUiThread] { readyOnUiThread << (QThread::currentThread() == qApp->thread()); });
		QSignalSpy states(recorder.get(), &RecorderGui::stateChanged);
		QSignalSpy files(core, &RecorderCore::fileChanged);
		QTRY_COMPARE(readyOnUiThread.size(), 1);
		QCOMPARE(readyOnUiThread, QList<bool>{true});
		QVERIFY(core->getModel());
		QCOMPARE(recorder->getCore(), core);

		// The l… signals are requests carried out on the SDK thread. Their effects come back
		// later, which is why the checks after them wait.
		emit core->lStart();
		QTRY_COMPARE(states.size(), 1);
		QCOMPARE(states.at(0).at(0).value<State>(), State::Running);
		// The file is announced after the Running state, so having seen the state is not enough to
		// read getFile().
		QTRY_COMPARE(files.size(), 1);
		const QFileInfo file(core->getFile());
		QVERIFY2(RecordingName.match(file.fileName()).hasMatch(), qPrintable(file.fileName()));
		QCOMPARE(QDir(file.absolutePath()), QDir(mFolder.path()));
		QCOMPARE(modeOf(file.filePath()), mode_t(0600));

		advance(1500);
		QSignalSpy durations(core, &RecorderCore::durationChanged);
		emit core->lRefresh();
		QTRY_COMPARE(core->getDuration(), 1500);
		// Checked without waiting, so the volume of a refresh has to arrive no later than its
		// duration.
		QCOMPARE(core->getCaptureVolume(), -20.f);
		emit core->lRefresh(); // the same duration: no signal
		// An absent signal cannot be waited for; this leaves time for an unwanted second one to
		// arrive before the count is checked.
		QTest::qWait(100);
		QCOMPARE(durations.size(), 1);

		emit core->lPause();
		QTRY_COMPARE(core->getState(), State::Paused);
		advance(4000); // paused: not in the file
		// No resume: a start opens a new file, which a paused recorder refuses; it stays as it was.
		QSignalSpy errors(recorder.get(), &RecorderGui::errorChanged);
		emit core->lStart();
		QVERIFY(errors.wait(10000));
		QVERIFY2(errors.at(0).at(0).toString().startsWith("Unable to open safe file path for : vocal_"),
		         qPrintable(errors.at(0).at(0).toString()));
		QTest::qWait(100);
		QCOMPARE(core->getState(), State::Paused);
		QCOMPARE(core->getFile(), file.filePath());
		emit core->lStop();
		QTRY_COMPARE(core->getState(), State::Closed);
		// The refused start added no state of its own, or there would be a fourth.
		QCOMPARE(states.size(), 3); // Running, Paused, Closed
		const auto sound = kvtest::readRecordedSound(core->getFile());
		QCOMPARE(sound.format, QStringLiteral("matroska"));
		// 1500 ms and not 5500: the 4000 ms spent paused are left out. Both the container's
		// duration and the length of its samples are checked, within 100 ms.
		QVERIFY2(std::abs(sound.durationMs - 1500) <= 100, qPrintable(QString::number(sound.durationMs)));
		QVERIFY2(std::abs(sound.samplesMs() - 1500) <= 100, qPrintable(QString::number(sound.samplesMs())));
		QCOMPARE(modeOf(core->getFile()), mode_t(0600));

		// A start after a stop: a new file.
		emit core->lStart();
		// The second announcement: the first start made one and the refused start none.
		QTRY_COMPARE(files.size(), 2);
		QVERIFY(core->getFile() != file.filePath());
		QTRY_COMPARE(core->getState(), State::Running);
		advance(700);
		emit core->lStop();
		QTRY_COMPARE(core->getState(), State::Closed);
		// No pause in this one, so the samples are expected to last exactly the 700 ms by which
		// the clock moved.
		QCOMPARE(kvtest::readRecordedSound(core->getFile()).samplesMs(), 700.0);
		// Two successful starts, two files: the refused one left nothing in the folder.
		QCOMPARE(recordings().size(), 2);
		QTest::qWait(100);
		QCOMPARE(readyOnUiThread.size(), 1);
	}

	// Two recorders at once, each its own file: one started at -20 dB, the other at -40 dB.
	void twoRecordersAndTheCardsLevel() {
		auto first = readyRecorder(), second = readyRecorder();
		QVERIFY(first && second);
		emit first->getCore()->lStart();
		QVERIFY(reaches(first->getCore(), State::Running));
		// Changed after the first recorder is Running and before the second is asked to start, so
		// that they start at different levels of the same card.
		setCaptureLevel(-40.f);
		emit second->getCore()->lStart();
		QVERIFY(reaches(second->getCore(), State::Running));
		advance(2000);
		emit first->getCore()->lStop();
		emit second->getCore()->lStop();
		QVERIFY(reaches(first->getCore(), State::Closed) && reaches(second->getCore(), State::Closed));
		QVERIFY(first->getCore()->getFile() != second->getCore()->getFile());
		QVERIFY(first->getCore()->getModel()->getRecorder() != second->getCore()->getModel()->getRecorder());
		const auto loud = kvtest::readRecordedSound(first->getCore()->getFile());
		const auto quiet = kvtest::readRecordedSound(second->getCore()->getFile());
		QCOMPARE(loud.samplesMs(), 2000.0);
		QCOMPARE(quiet.samplesMs(), 2000.0);
		// A recorder keeps the level it started with: -20 - (-40) = 20 dB. If the first followed
		// the card down to -40 dB, the difference would be near 0.
		const double difference = loud.rmsDb() - quiet.rmsDb();
		QVERIFY2(std::abs(difference - 20) <= 1, qPrintable(QString::number(difference)));
	}

	// Requests before `ready` are not acted upon: the SDK thread is held until they are sent.
	void requestsBeforeReadyDoNothing() {
		auto held = std::make_shared<std::binary_semaphore>(0);
		// The semaphore starts at 0, so this job blocks the SDK thread until release(). The work
		// that makes the recorder's model queues behind it. The shared pointer keeps the semaphore
		// alive for the job.
		Thread::postToSdk([held] { held->acquire(); });
		auto recorder = std::make_unique<RecorderGui>();
		RecorderCore *core = recorder->getCore();
		QSignalSpy ready(recorder.get(), &RecorderGui::ready);
		emit core->lStart();
		emit core->lPause();
		emit core->lStop();
		emit core->lRefresh();
		// Confirms that the four requests were sent while there was still no model to receive
		// them.
		QVERIFY(!core->getModel());
		held->release();
		QVERIFY(ready.wait(10000));
		QTest::qWait(100);
		QCOMPARE(core->getState(), State::Closed);
		QCOMPARE(core->getFile(), QString());
		QCOMPARE(recordings(), QStringList());
	}

	// No recorder from the SDK: the error text, never `ready`, an empty model.
	void noRecorder() {
		// Set before the handle is built, since building it is what asks the SDK for a recorder;
		// cleanup() lifts it again.
		kvtest::onSdkThread([] { sim::setRecorderCreationFails(CoreModel::instance()->getCore(), true); });
		RecorderGui recorder;
		QSignalSpy ready(&recorder, &RecorderGui::ready);
		QSignalSpy errors(&recorder, &RecorderGui::errorChanged);
		QVERIFY(errors.wait(10000));
		QCOMPARE(errors.at(0).at(0).toString(), RecorderCore::noRecorderError());
		QTest::qWait(100);
		QCOMPARE(ready.size(), 0);
		QVERIFY(!recorder.getCore()->getModel());
	}

	// Start failures, with the names' clock fixed: what the model signals, in order, and what the folder holds.
	void startFailures_data() {
		QTest::addColumn<int>("taken"); // numbered names already there (-1: none, not even the plain one)
		QTest::addColumn<bool>("locked");
		QTest::addColumn<QStringList>("events");
		QTest::addColumn<QString>("file");
		const QString name = QStringLiteral("vocal_2024-03-07_14-05-09-042");
		QTest::newRow("free") << -1 << false << QStringList{"state 2", "file"} << name + ".mka";
		QTest::newRow("name taken") << 0 << false << QStringList{"state 2", "file"} << name + " (1).mka";
		QTest::newRow("and (1) to (3)") << 3 << false << QStringList{"state 2", "file"} << name + " (4).mka";
		// With the plain name and (1) to (99) in use, the search for a name gives up: "create" in
		// the text, against "open" in the next row, where the name is free but the file cannot be
		// made. In both the file is still announced, with an empty path.
		QTest::newRow("all 99 taken") << 99 << false
		                              << QStringList{"error Unable to create safe file path for : " + name + ".mka.",
		                                             "state 0", "file"}
		                              << QString();
		QTest::newRow("unwritable folder") << -1 << true
		                                   << QStringList{"error Unable to open safe file path for : " + name + ".mka.",
		                                                  "state 0", "file"}
		                                   << QString();
	}
	void startFailures() {
		QFETCH(int, taken);
		QFETCH(bool, locked);
		QFETCH(QStringList, events);
		QFETCH(QString, file);
		const QString name = QStringLiteral("vocal_2024-03-07_14-05-09-042");
		const QDateTime at(QDate(2024, 3, 7), QTime(14, 5, 9, 42));
		// Fixes the time the name is built from: 14:05:09 and 42 ms gives "14-05-09-042", so the
		// names made below really collide with it.
		RecorderModel::setNameClock([at] { return at; });
		QStringList before;
		// Runs from 0 to taken inclusive: -1 makes no file, 0 the plain name, 3 the plain name and
		// (1) to (3), leaving (4) as the next free one.
		for (int n = 0; n <= taken; ++n) {
			const QString path = mFolder.filePath(n == 0 ? name + ".mka" : QStringLiteral("%1 (%2).mka").arg(name).arg(n));
			QFile made(path);
			QVERIFY(made.open(QIODevice::WriteOnly));
			before << QFileInfo(path).fileName();
		}
		const QString lockedFolder = mFolder.filePath(QStringLiteral("locked"));
		if (locked) {
			QVERIFY(QDir().mkpath(lockedFolder));
			QVERIFY(kvtest::setReadOnly(lockedFolder, true, 0500, 0700));
			useFolder(lockedFolder);
		}
		// The model is made, started and destroyed within one job on the SDK thread, so its
		// signals call the lambdas directly and the list is complete, in order, when start()
		// returns.
		const auto outcome = kvtest::onSdkThread([] {
			auto core = CoreModel::instance()->getCore();
			auto model = Utils::makeQObject_ptr<RecorderModel>(core->createRecorder(core->createRecorderParams()));
			auto seen = std::make_shared<QStringList>();
			QObject::connect(model.get(), &RecorderModel::errorChanged, [seen](const QString &e) { *seen << "error " + e; });
			// The number is the state as getState() gives it while the signal is being handled,
			// not the one reached at the end.
			QObject::connect(model.get(), &RecorderModel::stateChanged,
			                 [seen, m = model.get()] { *seen << QStringLiteral("state %1").arg(int(m->getState())); });
			QObject::connect(model.get(), &RecorderModel::fileChanged, [seen] { *seen << "file"; });
			model->start();
			// Copied before stop(), whose own signals would otherwise be added to the expected
			// events.
			const auto outcome = std::make_pair(*seen, model->getFile());
			model->stop();
			return outcome;
		});
		if (locked) {
			// The failed start must not leave a partial file. This is read before the folder is
			// unlocked and removed.
			QVERIFY(QDir(lockedFolder).isEmpty());
			QVERIFY(kvtest::setReadOnly(lockedFolder, false, 0500, 0700));
			QVERIFY(QDir(lockedFolder).removeRecursively());
		}
		QCOMPARE(outcome.first, events);
		QCOMPARE(QFileInfo(outcome.second).fileName(), file);
		if (!file.isEmpty()) before << file;
		// The names were added in numeric order, but the folder lists them as text, where "(10)"
		// comes before "(2)".
		before.sort();
		QCOMPARE(recordings(), before);
	}

	// An invalid date as the expected value means that the name is refused. The month 13 row has
	// the right shape and fails as a date; the row with the extension shows that callers must
	// strip it first.
	void dateFromFileName_data() {
		QTest::addColumn<QString>("name");
		QTest::addColumn<QDateTime>("expected");
		QTest::newRow("valid") << "vocal_2024-03-07_14-05-09-042" << QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9, 42));
		QTest::newRow("capital V") << "Vocal_2024-03-07_14-05-09-042" << QDateTime();
		QTest::newRow("three time fields") << "vocal_2024-03-07_14-05-09" << QDateTime();
		QTest::newRow("doubled _") << "vocal__2024-03-07_14-05-09-042" << QDateTime();
		QTest::newRow("with its extension") << "vocal_2024-03-07_14-05-09-042.mka" << QDateTime();
		QTest::newRow("not a date") << "vocal_2024-13-07_14-05-09-042" << QDateTime();
		QTest::newRow("empty") << "" << QDateTime();
	}
	void dateFromFileName() {
		QFETCH(QString, name);
		QFETCH(QDateTime, expected);
		// Pins the zone so that the offset does not depend on the machine: 7 March is before
		// summer time in Paris, hence 3600 seconds.
		kvtest::SystemTimeZone zone("Europe/Paris");
		const QDateTime date = RecorderModel::getDateFromFileName(name);
		QCOMPARE(date.isValid(), expected.isValid());
		if (!expected.isValid()) return;
		QCOMPARE(date, expected);
		QCOMPARE(date.timeSpec(), Qt::LocalTime);
		QCOMPARE(date.offsetFromUtc(), 3600);
	}

	// Compared before truncation, stored truncated toward zero.
	void captureVolumeAndDuration() {
		RecorderCore core;
		QSignalSpy volumes(&core, &RecorderCore::captureVolumeChanged);
		QSignalSpy durations(&core, &RecorderCore::durationChanged);
		// Reading, stored value, signals so far. 2.9 is stored as 2; 2.0 equals that 2 and is
		// silent; 2.5 differs from it and signals, though 2 is stored again; -3.7 becomes -3, not
		// -4.
		const QList<std::tuple<float, int, int>> steps{{2.9f, 2, 1}, {2.0f, 2, 1}, {2.5f, 2, 2}, {-3.7f, -3, 3}};
		for (const auto &[reading, stored, emitted] : steps) {
			core.setCaptureVolume(reading);
			QCOMPARE(core.property("captureVolume").toInt(), stored);
			QCOMPARE(volumes.size(), emitted);
		}
		core.setDuration(1200);
		core.setDuration(1200);
		QCOMPARE(durations.size(), 1);
	}

	// The microphone stops with its view: a handle destroyed while Running, or once stopped, leaves its SDK recorder
	// closed and, no message having taken the recording, nothing of it (a voice message cancelled). A recording
	// made into a message stays that message's until the message goes unsent. The recordings are the user's alone,
	// in the captures folder (the default one) made so, also when an older version left it open.
	void cancelledRecordingsLeaveNothing_data() {
		QTest::addColumn<QString>("cancelled");
		QTest::newRow("while running") << "running";
		QTest::newRow("once stopped") << "stopped";
		QTest::newRow("made into a message, deleted unsent") << "message";
	}
	void cancelledRecordingsLeaveNothing() {
		QFETCH(QString, cancelled);
		const QString captures = AppPaths::capturesFolder();
		// Opens the folder to others beforehand, so that the 0700 found after the start can only
		// come from the recorder's side.
		QVERIFY(::chmod(QFile::encodeName(captures).constData(), 0755) == 0);
		useFolder(QString());
		auto recorder = readyRecorder();
		QVERIFY(recorder);
		emit recorder->getCore()->lStart();
		QVERIFY(reaches(recorder->getCore(), State::Running));
		const auto model = recorder->getCore()->getModel();
		// Holding the SDK recorder itself lets its state be read after the handle, the core and
		// the model are gone.
		const auto sdkRecorder = kvtest::onSdkThread([model] { return model->getRecorder(); });
		const QString file = recorder->getCore()->getFile();
		QCOMPARE(QFileInfo(file).absolutePath() + "/", captures);
		QCOMPARE(modeOf(file), mode_t(0600));
		QCOMPARE(modeOf(captures), mode_t(0700));
		advance(500);
		if (cancelled != "running") {
			emit recorder->getCore()->lStop();
			QVERIFY(reaches(recorder->getCore(), State::Closed));
			QCOMPARE(modeOf(file), mode_t(0600));
		}
		std::shared_ptr<kestrova::ChatMessage> message;
		std::shared_ptr<kestrova::ChatRoom> room;
		if (cancelled == "message") {
			std::tie(room, message) = kvtest::onSdkThread([model] {
				auto room = sim::createChatRoom(CoreModel::instance()->getCore(), "sip:bob@x.org");
				auto message = room->createVoiceRecordingMessage(model->getRecorder());
				// Tells the model that the message now has the file. Without it, the end of the
				// handle would remove the recording, as in the two other rows.
				model->markHandedOver();
				return std::make_pair(room, message);
			});
			QVERIFY(message);
		}
		// Becomes null when the core is destroyed, which may happen some turns of the event loop
		// after the handle is reset; hence the wait below.
		QPointer<RecorderCore> core(recorder->getCore());
		recorder.reset();
		QTRY_VERIFY(!core);
		kvtest::onSdkThread([] {}); // what the core's end asked of the SDK thread ran before this
		QVERIFY(kvtest::onSdkThread(
		    [sdkRecorder] { return sdkRecorder->getState() == kestrova::Recorder::State::Closed; }));
		// The file outlives its recorder here and goes when the message is deleted, so the check
		// that it is gone holds for all three rows.
		if (message) {
			QVERIFY(QFileInfo::exists(file)); // the message's
			QVERIFY(kvtest::onSdkThread([room, message] { return room->deleteMessage(message); }));
		}
		QVERIFY(!QFileInfo::exists(file));
		QCOMPARE(QDir(captures).entryList({"vocal_*"}, QDir::Files), QStringList());
	}
};

KV_TEST(RecorderCoreTest)

#include "tst_RecorderCore.moc"
