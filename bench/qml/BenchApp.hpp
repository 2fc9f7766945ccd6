#pragma once
// What the benchmarks of views share: the application object as the program makes it, in a home of their own,
// and an engine that finds the views' module and its pictures.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <cstdio>

#include "app/App.hpp"
#include "tool/provider/AvatarProvider.hpp"
#include "tool/provider/EmojiProvider.hpp"
#include "tool/provider/ImageProvider.hpp"
#include "tool/provider/ThumbnailProvider.hpp"

class BenchApp {
public:
	// name: the benchmark's, for its single-instance key.
	BenchApp(char *program, const char *name) {
		const QByteArray homePath = mHome.path().toUtf8();
		qputenv("HOME", homePath);
		qputenv("XDG_CONFIG_HOME", homePath + "/.config");
		qputenv("XDG_DATA_HOME", homePath + "/.local/share");
		qputenv("XDG_CACHE_HOME", homePath + "/.cache");
		qputenv("KV_SINGLE_INSTANCE_KEY",
		        QByteArray(name) + "-" + QByteArray::number(QCoreApplication::applicationPid()));
		mArgv[0] = program;
		mApp = new App(mArgc, mArgv);
		mApp->initCore();
		mApp->initCppInterfaces();
		// The settings reach the application with the first turns of the event loop.
		QElapsedTimer waiting;
		waiting.start();
		while (!mApp->getSettings() && waiting.elapsed() < 10000)
			QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
		if (!mApp->getSettings()) std::fprintf(stderr, "the settings did not arrive\n");
		// The figures only: the program's log goes, its warnings stay.
		qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
			if (type != QtDebugMsg && type != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
		});
	}
	~BenchApp() {
		mApp->clean();
		delete mApp;
	}
	BenchApp(const BenchApp &) = delete;
	BenchApp &operator=(const BenchApp &) = delete;

	bool started() const {
		return mApp->getSettings() != nullptr;
	}

	static void prepare(QQmlEngine &engine) {
		engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
		// The pictures the views ask for as the program serves them: a picture that fails prints a warning,
		// whose cost would count in the figures.
		engine.addImageProvider(ImageProvider::ProviderId, new ImageProvider());
		engine.addImageProvider(EmojiProvider::ProviderId, new EmojiProvider());
		engine.addImageProvider(AvatarProvider::ProviderId, new AvatarProvider());
		engine.addImageProvider(ThumbnailProvider::ProviderId, new ThumbnailProvider());
	}

private:
	QTemporaryDir mHome;
	int mArgc = 1;
	char *mArgv[2] = {nullptr, nullptr};
	App *mApp = nullptr;
};
