#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/kestrova_c.h>
#include <kestrova/sim.hh>
#include <sonaframe/sonaframe_sim.h>

#include "RecordedSound.hpp"
#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;
using std::chrono::milliseconds;

// The voice-message recorder: the capture card's signal, for the time spent Running, into the file.
class RecorderTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::shared_ptr<Core> startCore() {
		return kvtest::startSdkCore(mDir.path() + "/rc");
	}
	static SfSndCard *card(const std::shared_ptr<Core> &core, const std::string &id) {
		return sf_snd_card_manager_get_card(sf_factory_get_snd_card_manager(kestrova_core_get_sf_factory(core->getCPtr())),
		                                    id.c_str());
	}
	static std::shared_ptr<AudioDevice> device(const std::shared_ptr<Core> &core, const std::string &id) {
		for (const auto &d : core->getExtendedAudioDevices())
			if (d->getId() == id) return d;
		return nullptr;
	}

private slots:
	void init() {
		sim::Clock::setManual(true);
	}
	void cleanup() {
		sim::Clock::setManual(false);
		sim::resetService();
	}

	// Run 1.2 s, paused 5 s (not recorded), run 0.8 s: a Matroska file of 2 s of the chosen card's tone at its
	// level; the capture volume follows that level while Running only.
	void recordsTheChosenCardForTheRunningTime_data() {
		QTest::addColumn<float>("levelDb");
		QTest::newRow("-20 dB") << -20.f;
		QTest::newRow("-40 dB") << -40.f;
	}
	void recordsTheChosenCardForTheRunningTime() {
		QFETCH(float, levelDb);
		auto core = startCore();
		core->setInputAudioDevice(device(core, "sim:headset"));
		sf_sim_set_capture_level_db(card(core, "sim:headset"), levelDb);
		sf_sim_set_capture_level_db(card(core, "sim:mic"), -3.f); // not the chosen one
		auto params = core->createRecorderParams();
		params->setFileFormat(MediaFileFormat::Mkv);
		params->setVideoCodec("");
		auto recorder = core->createRecorder(params);
		QVERIFY(recorder);
		QCOMPARE(recorder->getParams()->getFileFormat(), MediaFileFormat::Mkv);
		QCOMPARE(recorder->getState(), Recorder::State::Closed);
		const QString path = mDir.filePath(QStringLiteral("voice %1.mka").arg(levelDb));
		QCOMPARE(recorder->open(path.toStdString()), 0);
		QCOMPARE(recorder->getState(), Recorder::State::Paused);
		QCOMPARE(recorder->getCaptureVolume(), -120.f);
		QCOMPARE(recorder->start(), 0);
		QCOMPARE(recorder->getCaptureVolume(), levelDb);
		sim::Clock::advance(milliseconds(1200));
		QCOMPARE(recorder->getDuration(), 1200);
		QCOMPARE(recorder->pause(), 0);
		sim::Clock::advance(milliseconds(5000));
		QCOMPARE(recorder->getDuration(), 1200);
		QCOMPARE(recorder->start(), 0);
		sf_sim_set_capture_level_db(card(core, "sim:headset"), levelDb - 6);
		QCOMPARE(recorder->getCaptureVolume(), levelDb - 6);
		sim::Clock::advance(milliseconds(800));
		recorder->close();
		QCOMPARE(recorder->getState(), Recorder::State::Closed);
		QCOMPARE(recorder->getDuration(), 2000);

		const auto sound = kvtest::readRecordedSound(path);
		QCOMPARE(sound.format, QStringLiteral("matroska"));
		QCOMPARE(sound.durationMs, 2000.0);
		QCOMPARE(sound.samplesMs(), 2000.0);
		// A sine's RMS is 3 dB under its peak; the file keeps the level it was started at.
		QVERIFY2(std::abs(sound.rmsDb() - (levelDb - 3.01)) < 0.2, qPrintable(QString::number(sound.rmsDb())));
	}

	// A ".wav" name gives a WAV file; with no input device chosen the default one is recorded.
	void wavNameAndDefaultCard() {
		auto core = startCore();
		core->setInputAudioDevice(nullptr);
		core->setDefaultInputAudioDevice(device(core, "sim:mic"));
		sf_sim_set_capture_level_db(card(core, "sim:mic"), -10.f);
		auto recorder = core->createRecorder(nullptr);
		const QString path = mDir.filePath(QStringLiteral("voice.wav"));
		QCOMPARE(recorder->open(path.toStdString()), 0);
		recorder->start();
		sim::Clock::advance(milliseconds(500));
		recorder->close();
		const auto sound = kvtest::readRecordedSound(path);
		QCOMPARE(sound.format, QStringLiteral("wav"));
		QCOMPARE(sound.samplesMs(), 500.0);
		QVERIFY2(std::abs(sound.rmsDb() - (-13.01)) < 0.2, qPrintable(QString::number(sound.rmsDb())));
	}

	// Refusals: a folder that cannot be written, a second open, a start before an open; the scripted device that
	// makes no recorder.
	void refusals() {
		auto core = startCore();
		auto recorder = core->createRecorder(core->createRecorderParams());
		QVERIFY(recorder->start() < 0);
		const QString folder = mDir.filePath(QStringLiteral("locked"));
		QVERIFY(QDir().mkpath(folder));
		QVERIFY(kvtest::setReadOnly(folder, true, 0500, 0700));
		QVERIFY(recorder->open((folder + "/v.mka").toStdString()) < 0);
		QCOMPARE(recorder->getState(), Recorder::State::Closed);
		QVERIFY(kvtest::setReadOnly(folder, false, 0500, 0700));
		QCOMPARE(recorder->open((folder + "/v.mka").toStdString()), 0);
		QVERIFY(recorder->open((folder + "/w.mka").toStdString()) < 0);
		recorder->close();

		sim::setRecorderCreationFails(core, true);
		QVERIFY(!core->createRecorder(core->createRecorderParams()));
		sim::setRecorderCreationFails(core, false);
		QVERIFY(core->createRecorder(core->createRecorderParams()));
	}
};

KV_TEST_WITHOUT_APP(RecorderTest)

#include "tst_Recorder.moc"
