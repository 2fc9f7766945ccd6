#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"
#include "private.hh"

using namespace kestrova;
using namespace std::chrono_literals;

namespace {

struct EofRecorder : PlayerListener {
	std::vector<std::shared_ptr<Player>> ends;
	void onEofReached(const std::shared_ptr<Player> &player) override {
		ends.push_back(player);
	}
};

struct Received : CoreListener {
	std::vector<std::shared_ptr<ChatMessage>> messages;
	void onMessageReceived(const std::shared_ptr<Core> &,
	                       const std::shared_ptr<ChatRoom> &,
	                       const std::shared_ptr<ChatMessage> &message) override {
		messages.push_back(message);
	}
};

void writeBytes(const QString &path, const QByteArray &bytes) {
	QFile file(path);
	QVERIFY(file.open(QIODevice::WriteOnly));
	file.write(bytes);
}

} // namespace

// The local players: what they open, how they move on the layer's clock, their end of file, their cards, and
// the received voice recordings they play.
class PlayerTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;

	std::shared_ptr<Core> startCore(const std::shared_ptr<CoreListener> &listener = {}) {
		auto core = kvtest::startChatCore(mDir.path() + "/data", mDir.path() + "/rc", listener);
		core->iterate();
		return core;
	}
	static void run(const std::shared_ptr<Core> &core, std::chrono::milliseconds time) {
		for (auto done = 0ms; done < time; done += 20ms) {
			sim::Clock::advance(20ms);
			core->iterate();
		}
	}
	// A voice message as the recorder writes it, of that length.
	QString recording(const QString &name, std::chrono::milliseconds length, const std::shared_ptr<Core> &core) {
		auto recorder = core->createRecorder(core->createRecorderParams());
		const QString path = mDir.path() + "/" + name;
		if (recorder->open(path.toStdString()) != 0 || recorder->start() != 0) return {};
		sim::Clock::advance(length);
		recorder->close();
		return path;
	}

private slots:
	void init() {
		sim::Clock::setManual(true);
	}
	void cleanup() {
		sim::Clock::setManual(false);
		sim::resetService();
	}

	// The file's length, read at the opening; anything else does not open and leaves the player as it was.
	void opensWhatItCanRead_data() {
		QTest::addColumn<QString>("kind");
		QTest::addColumn<int>("duration"); // -1: refused
		QTest::newRow("voice recording") << "voice" << 5000;
		QTest::newRow("call recording (Matroska)") << "mka" << 3200;
		QTest::newRow("call recording (WAV)") << "wav" << 1500;
		QTest::newRow("WAV cut short") << "cut" << 500;
		QTest::newRow("missing") << "missing" << -1;
		QTest::newRow("not a sound file") << "text" << -1;
		QTest::newRow("WAV header alone") << "header" << -1;
		QTest::newRow("Matroska without a length") << "nolength" << -1;
		QTest::newRow("folder") << "folder" << -1;
	}
	void opensWhatItCanRead() {
		QFETCH(QString, kind);
		QFETCH(int, duration);
		auto core = startCore();
		QString path = mDir.path() + "/" + kind;
		if (kind == "voice") path = recording("voice.wav", 5000ms, core);
		else if (kind == "mka") QVERIFY(detail::writeCallRecording((path += ".mka").toStdString(), 3200, -20));
		else if (kind == "wav") QVERIFY(detail::writeCallRecording((path += ".wav").toStdString(), 1500, -20));
		else if (kind == "cut") {
			QVERIFY(detail::writeCallRecording(path.toStdString() + ".wav", 2000, -20));
			QFile file(path + ".wav");
			QVERIFY(file.open(QIODevice::ReadOnly));
			writeBytes(path, file.read(44 + 8000)); // half a second of 8 kHz 16-bit samples
		} else if (kind == "text") writeBytes(path, "RIFF but not really a sound file at all");
		else if (kind == "header") writeBytes(path, QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
		else if (kind == "nolength") writeBytes(path, QByteArray::fromHex("1a45df a3 80 18538067 85 1549a966 80"));
		else if (kind == "folder") QVERIFY(QDir().mkpath(path));
		auto player = core->createLocalPlayer("", "", nullptr);
		QVERIFY(player);
		QCOMPARE(player->open(path.toStdString()), duration < 0 ? -1 : 0);
		QCOMPARE(player->getDuration(), std::max(duration, 0));
		QCOMPARE(player->getState(), duration < 0 ? Player::State::Closed : Player::State::Paused);
		QCOMPARE(player->getCurrentPosition(), 0);
		QVERIFY(!player->getIsVideoAvailable());
	}

	// Playing moves the position on the layer's clock; a pause keeps it, a start goes on from it, a seek stays
	// within the file; the end is told once, from iterate, and the player then stands paused at the end. Opening
	// the open file again changes nothing.
	void playsOnTheLayersClock() {
		auto core = startCore();
		const QString path = recording("five.wav", 5000ms, core);
		auto player = core->createLocalPlayer("", "", nullptr);
		auto listener = std::make_shared<EofRecorder>();
		player->addListener(listener);
		QCOMPARE(player->open(path.toStdString()), 0);
		QCOMPARE(player->start(), 0);
		run(core, 2000ms);
		QCOMPARE(player->getCurrentPosition(), 2000);
		QCOMPARE(player->pause(), 0);
		run(core, 1000ms);
		QCOMPARE(player->getCurrentPosition(), 2000);
		QCOMPARE(player->open(path.toStdString()), 0);
		QCOMPARE(player->getState(), Player::State::Paused);
		QCOMPARE(player->getCurrentPosition(), 2000);
		QCOMPARE(player->start(), 0);
		run(core, 1000ms);
		QCOMPARE(player->getCurrentPosition(), 3000);
		QCOMPARE(player->seek(9999), 0);
		QCOMPARE(player->getCurrentPosition(), 5000);
		QCOMPARE(player->seek(-5), 0);
		QCOMPARE(player->getCurrentPosition(), 0);
		QCOMPARE(player->seek(4000), 0);
		QVERIFY(listener->ends.empty());
		run(core, 1000ms);
		QCOMPARE(listener->ends, std::vector<std::shared_ptr<Player>>{player});
		run(core, 500ms);
		QCOMPARE(listener->ends.size(), size_t(1));
		QCOMPARE(player->getState(), Player::State::Paused);
		QCOMPARE(player->getCurrentPosition(), 5000);
		// From the end, a start plays it again; a removed listener hears nothing more.
		player->removeListener(listener);
		QCOMPARE(player->start(), 0);
		run(core, 5200ms);
		QCOMPARE(listener->ends.size(), size_t(1));
		player->close();
		QCOMPARE(player->getState(), Player::State::Closed);
		QCOMPARE(player->getCurrentPosition(), 0);
		QCOMPARE(player->getDuration(), 0);
	}

	// Without a file nothing plays; the service fails a start or a pause when the script asks.
	void refusals() {
		auto core = startCore();
		auto player = core->createLocalPlayer("", "", nullptr);
		QCOMPARE(player->start(), -1);
		QCOMPARE(player->pause(), -1);
		QCOMPARE(player->seek(10), -1);
		QCOMPARE(player->open(""), -1);
		QCOMPARE(player->open(recording("r.wav", 1000ms, core).toStdString()), 0);
		sim::failPlayerStart(core, true);
		QCOMPARE(player->start(), -1);
		QCOMPARE(player->getState(), Player::State::Paused);
		sim::failPlayerStart(core, false);
		QCOMPARE(player->start(), 0);
		sim::failPlayerPause(core, true);
		QCOMPARE(player->pause(), -1);
		QCOMPARE(player->getState(), Player::State::Playing);
		sim::failPlayerPause(core, false);
		QCOMPARE(player->pause(), 0);
	}

	// A player plays on the card named as the settings show it, or by its id; an unknown name gives the default
	// playback card, and no card that plays gives no player. The count follows the players that exist.
	void cardsAndCount() {
		auto core = startCore();
		sim::setAudioDevices(core, {{"sim:mic", "Simulated", "Microphone", 1},
		                            {"sim:speaker", "Simulated", "Speaker", 2},
		                            {"usb:dock", "USB", "Dock", 2}});
		QCOMPARE(core->createLocalPlayer("USB: Dock", "", nullptr)->getSoundCardName(), std::string("USB: Dock"));
		QCOMPARE(core->createLocalPlayer("usb:dock", "", nullptr)->getSoundCardName(), std::string("USB: Dock"));
		const std::string fallback = core->getDefaultOutputAudioDevice()->getDriverName() + ": " +
		                             core->getDefaultOutputAudioDevice()->getDeviceName();
		QCOMPARE(core->createLocalPlayer("Simulated: Microphone", "", nullptr)->getSoundCardName(), fallback);
		QCOMPARE(core->createLocalPlayer("unknown", "", nullptr)->getSoundCardName(), fallback);
		QCOMPARE(sim::playerCount(core), size_t(0));
		auto one = core->createLocalPlayer("", "", nullptr);
		auto two = core->createLocalPlayer("", "", nullptr);
		QCOMPARE(one->open(recording("c.wav", 1000ms, core).toStdString()), 0);
		QCOMPARE(sim::playerCount(core), size_t(2));
		QCOMPARE(sim::playerCount(core, true), size_t(1));
		one->close();
		QCOMPARE(sim::playerCount(core, true), size_t(0));
		two.reset();
		QCOMPARE(sim::playerCount(core), size_t(1));
		sim::setAudioDevices(core, {{"sim:mic", "Simulated", "Microphone", 1}});
		QVERIFY(!core->createLocalPlayer("", "", nullptr));
	}

	// Echo answers a voice message with it: the answer comes downloaded into the download folder (a name taken
	// there gets a number), and plays as long as the recording.
	void receivedVoiceRecordingsComeDownloaded() {
		const QString downloads = mDir.path() + "/downloads";
		Factory::get()->setDownloadDir(downloads.toStdString());
		QVERIFY(QDir().mkpath(downloads));
		writeBytes(downloads + "/hello.wav", "taken");
		auto listener = std::make_shared<Received>();
		auto core = startCore(listener);
		auto params = core->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(ChatRoom::Backend::Basic);
		auto room = core->createChatRoom(params, {Address::parse("sip:echo@sip.kestrova.example")});
		core->iterate();
		auto recorder = core->createRecorder(core->createRecorderParams());
		QCOMPARE(recorder->open((mDir.path() + "/hello.wav").toStdString()), 0);
		QCOMPARE(recorder->start(), 0);
		sim::Clock::advance(3000ms);
		recorder->close();
		auto message = room->createVoiceRecordingMessage(recorder);
		QVERIFY(message);
		message->send();
		run(core, 2500ms);
		QCOMPARE(listener->messages.size(), size_t(1));
		auto answer = listener->messages.front();
		QCOMPARE(answer->getState(), ChatMessage::State::FileTransferDone);
		std::shared_ptr<Content> voice;
		for (const auto &content : answer->getContents())
			if (content->isVoiceRecording()) voice = content;
		QVERIFY(voice);
		QCOMPARE(QString::fromStdString(voice->getFilePath()), downloads + "/hello (1).wav");
		QCOMPARE(voice->getFileDuration(), 3000);
		auto player = core->createLocalPlayer("", "", nullptr);
		QCOMPARE(player->open(voice->getFilePath()), 0);
		QCOMPARE(player->getDuration(), 3000);
		// After a restart, both the sent recording and the answer still play.
		const std::string sentId = message->getMessageId(), answerId = answer->getMessageId();
		player.reset();
		core->stop();
		core.reset();
		core = startCore();
		std::vector<std::string> paths;
		for (const auto &r : core->getChatRooms())
			for (const auto &m : r->getHistory())
				if (m->getMessageId() == sentId || m->getMessageId() == answerId)
					for (const auto &content : m->getContents())
						if (content->isVoiceRecording()) paths.push_back(content->getFilePath());
		QCOMPARE(paths.size(), size_t(2));
		player = core->createLocalPlayer("", "", nullptr);
		for (const auto &path : paths) {
			QCOMPARE(player->open(path), 0);
			QCOMPARE(player->getDuration(), 3000);
		}
		Factory::get()->setDownloadDir(std::string());
	}
};

KV_TEST_WITHOUT_APP(PlayerTest)

#include "tst_Player.moc"
