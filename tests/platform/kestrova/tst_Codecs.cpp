#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;

namespace {

std::shared_ptr<PayloadType> find(const std::list<std::shared_ptr<PayloadType>> &codecs, const std::string &mimeType) {
	for (const auto &codec : codecs)
		if (codec->getMimeType() == mimeType) return codec;
	return nullptr;
}

struct UploadListener : CoreListener {
	std::vector<Core::LogCollectionUploadState> states;
	void onLogCollectionUploadStateChanged(const CoreP &, Core::LogCollectionUploadState state, const std::string &) override {
		states.push_back(state);
	}
};

} // namespace

// libkestrova: the codecs a core offers keep their switch in its configuration; the upload of the collected logs.
class CoreCodecsTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

private slots:
	void cleanup() {
		sim::resetService();
	}

	// Switched, the core stopped: the next core on the same file starts with those switches, the others as built.
	void switchesReadBackAtStart_data() {
		QTest::addColumn<QString>("family");
		QTest::addColumn<QString>("mimeType");
		QTest::addColumn<bool>("enabled");
		QTest::newRow("audio off") << "audio" << "opus" << false;
		QTest::newRow("audio on") << "audio" << "G722" << true;
		QTest::newRow("video off") << "video" << "VP8" << false;
		QTest::newRow("text off") << "text" << "t140" << false;
	}
	void switchesReadBackAtStart() {
		QFETCH(QString, family);
		QFETCH(QString, mimeType);
		QFETCH(bool, enabled);
		const QString rc = mDir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'));
		auto listOf = [&family](const std::shared_ptr<Core> &core) {
			return family == "audio" ? core->getAudioPayloadTypes()
			       : family == "video" ? core->getVideoPayloadTypes()
			                           : core->getTextPayloadTypes();
		};
		auto first = kvtest::startSdkCore(rc);
		auto codec = find(listOf(first), mimeType.toStdString());
		QVERIFY(codec);
		QVERIFY(codec->enabled() != enabled);
		codec->enable(enabled);
		const bool pcmuBefore = find(first->getAudioPayloadTypes(), "PCMU")->enabled();
		first->stop();
		first.reset();

		auto second = kvtest::startSdkCore(rc);
		auto again = find(listOf(second), mimeType.toStdString());
		QVERIFY(again);
		QCOMPARE(again->enabled(), enabled);
		QCOMPARE(find(second->getAudioPayloadTypes(), "PCMU")->enabled(), pcmuBefore);
		second->stop();
	}

	// A server that keeps the upload without an answer: it starts, and no end is ever told.
	void unansweredUploadNeverEnds() {
		auto listener = std::make_shared<UploadListener>();
		auto core = kvtest::startSdkCore(mDir.filePath("upload-rc"), listener);
		core->setLogCollectionUploadServerUrl("https://logs.example.org/upload");
		sim::leaveLogUploadsUnanswered(true);
		core->uploadLogCollection();
		for (int i = 0; i < 20; ++i)
			core->iterate();
		QCOMPARE(listener->states, std::vector<Core::LogCollectionUploadState>{Core::LogCollectionUploadState::InProgress});
		// Answered again: the next upload ends.
		sim::leaveLogUploadsUnanswered(false);
		core->uploadLogCollection();
		for (int i = 0; i < 20 && listener->states.size() < 3; ++i)
			core->iterate();
		QCOMPARE(listener->states.size(), size_t(3));
		QVERIFY(listener->states.back() != Core::LogCollectionUploadState::InProgress);
		core->stop();
	}
};

KV_TEST_WITHOUT_APP(CoreCodecsTest)
#include "tst_Codecs.moc"
