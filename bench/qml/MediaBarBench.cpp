// CPU of one playing voice message: a ChatAudioContent bubble in a window, on a real voice message (a WAV file of
// a minute in a conversation of the SDK core), played by its sound player (SoundPlayerGui, its core and model, the
// SDK's local player) whose position the bar asks for every 5 ms. Measured as process CPU time over --seconds
// for: no bubble, the bubble idle (the baseline, the SDK thread's iterate included), playing at its default
// refresh (5 ms), paused, and playing at --interval ms.
//
// Usage: kvbench-mediabar [--seconds S] [--interval MS]   (bench/media-bar builds and runs it)
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <kestrova/kestrova.hh>
#include <memory>

#include "BenchApp.hpp"
#include "ViewModules.hpp"
#include "VoiceFile.hpp"
#include "core/chat/message/ChatMessageContentGui.hpp"
#include "core/chat/message/ChatMessageCore.hpp"
#include "core/chat/message/ChatMessageGui.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"

namespace {

double processCpuMs() {
	timespec ts{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return double(ts.tv_sec) * 1000 + double(ts.tv_nsec) / 1e6;
}

void runFor(int ms) {
	QEventLoop loop;
	QTimer::singleShot(ms, &loop, &QEventLoop::quit);
	loop.exec();
}

// A message holding that voice recording, in a conversation of the SDK core, as the history hands it to the views.
ChatMessageGui *voiceMessage(const QString &path, int ms) {
	auto core = invokeBlocking(CoreModel::instance().get(), [path, ms]() -> QSharedPointer<ChatMessageCore> {
		auto sdk = CoreModel::instance()->getCore();
		// A conversation needs a local account: the bench's own home has none.
		if (!sdk->getDefaultAccount()) {
			auto accountParams = sdk->createAccountParams();
			accountParams->setIdentityAddress(kestrova::Address::parse("sip:listener@sip.kestrova.example"));
			auto account = sdk->createAccount(accountParams);
			sdk->addAccount(account);
			sdk->setDefaultAccount(account);
		}
		auto params = sdk->createConferenceParams(nullptr);
		params->enableChat(true);
		params->getChatParams()->setBackend(kestrova::ChatRoom::Backend::Basic);
		auto room = sdk->createChatRoom(params, {kestrova::Address::parse("sip:echo@sip.kestrova.example")});
		if (!room) return nullptr;
		auto content = std::make_shared<kestrova::Content>();
		content->setType("audio");
		content->setSubtype("wav");
		content->setName("bench.wav");
		content->setFilePath(path.toStdString());
		content->setVoiceRecording(true);
		content->setFileDuration(ms);
		auto message = room->createEmptyMessage();
		message->addFileContent(content);
		return ChatMessageCore::create(message);
	});
	return core ? new ChatMessageGui(core) : nullptr;
}

double measure(int seconds) {
	const double cpu = processCpuMs();
	QElapsedTimer wall;
	wall.start();
	runFor(seconds * 1000);
	return 100 * (processCpuMs() - cpu) / double(wall.elapsed());
}

} // namespace

int main(int argc, char **argv) {
	BenchApp app(argv[0], "kvbench-mediabar");
	if (!app.started()) return 2;

	QCommandLineParser parser;
	parser.addOption({QStringLiteral("seconds"), QStringLiteral("Seconds per measure."), QStringLiteral("S"), QStringLiteral("10")});
	parser.addOption({QStringLiteral("interval"), QStringLiteral("A raised interval, ms."), QStringLiteral("MS"), QStringLiteral("50")});
	QStringList arguments;
	for (int i = 0; i < argc; ++i)
		arguments << QString::fromLocal8Bit(argv[i]);
	parser.process(arguments);
	const int seconds = std::max(1, parser.value(QStringLiteral("seconds")).toInt());
	const int raised = std::max(1, parser.value(QStringLiteral("interval")).toInt());
	// Long enough for every measure: the message never ends while it is measured.
	const int length = 1000 * (5 * seconds + 30);

	QTemporaryDir folder;
	const QString file = folder.filePath(QStringLiteral("vocal_bench.wav"));
	if (!kvtest::writeVoiceFile(file, length)) {
		std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
		return 1;
	}
	int result = 0;
	{
		QQmlEngine engine;
		BenchApp::prepare(engine);
		QQuickWindow window;
		window.resize(400, 100);
		window.show();
		std::printf("one voice-message bubble, %d s per measure; platform %s\n", seconds,
		            qPrintable(QGuiApplication::platformName()));
		std::printf("%-28s %14s\n", "bubble", "CPU (% core)");
		const auto print = [](const char *label, double cpu) {
			std::printf("%-28s %14.2f\n", label, cpu);
			std::fflush(stdout);
		};
		runFor(500);
		print("none", measure(seconds));

		std::unique_ptr<ChatMessageGui> message(voiceMessage(file, length));
		if (!message) {
			std::fprintf(stderr, "no conversation to hold the message\n");
			return 1;
		}
		QQmlComponent component(&engine);
		component.setData("import QtQuick\nimport Kestrova\nChatAudioContent { width: 269; height: 48 }",
		                  QUrl(QStringLiteral("qrc:/bench/VoiceBubble.qml")));
		auto *bubble = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
		    {{QStringLiteral("chatMessageContentGui"),
		      QVariant::fromValue<QObject *>(message->getCore()->getVoiceRecordingContent())}}));
		if (!bubble) {
			std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
			return 1;
		}
		bubble->setParentItem(window.contentItem());
		auto *bar = bubble->property("mediaProgressBar").value<QQuickItem *>();
		const auto playing = [bubble] { return bubble->property("isPlaying").toBool(); };
		const auto waitFor = [](const std::function<bool()> &done) {
			QElapsedTimer waiting;
			waiting.start();
			while (!done() && waiting.elapsed() < 10000)
				QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
			return done();
		};
		runFor(500);
		print("idle (baseline)", measure(seconds));

		QMetaObject::invokeMethod(bubble, "requestPlaying");
		if (!waitFor(playing)) {
			std::fprintf(stderr, "the voice message does not play\n");
			result = 1;
		} else {
			const int before = bar->property("progressPosition").toInt();
			print("playing, every 5 ms", measure(seconds));
			std::printf("%-28s %14.1f\n", "  position moved (s)",
			            (bar->property("progressPosition").toInt() - before) / 1000.0);
			QMetaObject::invokeMethod(bar, "playStopButtonToggled");
			waitFor([&] { return !playing(); });
			print("paused", measure(seconds));
			bar->setProperty("refreshInterval", raised);
			QMetaObject::invokeMethod(bar, "playStopButtonToggled");
			waitFor(playing);
			const QByteArray label = "playing, every " + QByteArray::number(raised) + " ms";
			print(label.constData(), measure(seconds));
		}
		delete bubble;
		message.reset();
		runFor(500);
	}
	return result;
}
