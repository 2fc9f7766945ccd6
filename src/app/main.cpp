#include <QDebug>
#include <QSharedPointer>
#include <QSurfaceFormat>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "App.hpp"
#include "KeepLibraries.hpp"
#include "QmlDiskCache.hpp"
#include "TerminationSignals.hpp"
#include "model/logger/QtLogger.hpp"
#include "ViewModules.hpp"

int main(int argc, char *argv[]) {
	// --help and --version print their text and nothing else: these lines wait until the command line is read.
	QtLogger::hold();
	App::answerWithoutWindow(argc, argv);
	// No Qt::AA_ShareOpenGLContexts: each window draws its video in its own context and hands nothing to another.
	// A share context is made at start whether used or not (~3 MB and ~35 ms with the software renderer).
	qDebug() << "[Main] Disabling VSync";
	QSurfaceFormat format = QSurfaceFormat::defaultFormat();
	format.setSwapInterval(0);
	QSurfaceFormat::setDefaultFormat(format);
	qDebug() << "[Main] Disabling QML disk cache";
	QmlDiskCache::disable();
	// The scene graph's texture atlas is sized from the window (2048 x 1024 pixels, 8 MB, for the main window) and
	// made whole with the first image, where the views' icons take a few kilobytes: Qt's smallest, 512 x 512, still
	// holds a few hundred icons and emoji, and what does not fit is drawn from a texture of its own. A size set by
	// hand stays.
	if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
		qputenv("QSG_ATLAS_WIDTH", "512");
		qputenv("QSG_ATLAS_HEIGHT", "512");
	}
	// Without a GPU, Mesa's software renderer compiles every shader and drawing state it meets with LLVM, and on a
	// first start (its cache empty) those compiles are most of the time to the window's first complete frame. The
	// views' shaders are a few lines each: LLVM's optimisation passes shorten their drawing far less than they
	// lengthen their compiling. Only that renderer reads this; a value set by hand stays.
	if (!qEnvironmentVariableIsSet("GALLIVM_PERF")) qputenv("GALLIVM_PERF", "nopt");
	qDebug() << "[Main] Setting application to UTF8";
#ifdef Q_OS_WIN
	setlocale(LC_CTYPE, ".UTF8");
#else
	setlocale(LC_CTYPE, "C.UTF-8");
#endif
	qDebug() << "[Main] Creating application";
	auto app = QSharedPointer<App>::create(argc, argv);

	if (app->isSecondary()) {
		qDebug() << "[Main] Sending command from secondary application";
		const bool delivered = app->forwardCommand();
		if (delivered || app->isSecondary()) {
			const int code = delivered ? 0 : 1;
			if (delivered) qInfo() << "[Main] Running secondary app success. Kill it now.";
			else qWarning() << "[Main] Running secondary app failed: the command was not delivered.";
			if (!app->clean()) std::_Exit(code);
			app.reset();
			return code;
		}
		// The primary had ended meanwhile: this process takes its place.
	}

	QmlDiskCache::keepFoldersPrivate();
	qDebug() << "[Main] Initializing core for primary application";
	app->initCore();
	qDebug() << "[Main] Preparing application's connections";
	app->setSelf(app);
	// A session that ends, or Ctrl+C, quits like the user would.
	TerminationSignals::quitOnTermination(app.get());

	int result = 0;
	do {
		qDebug() << "[Main] Sending command from primary application";
		app->forwardCommand();
		qInfo() << "[Main] Running application";
		result = app->exec();
	} while (result == 1000);

	const QString exitLine = QStringLiteral("[Main] Exiting app with the code : %1").arg(result);
	if (result == 0) qInfo().noquote() << exitLine;
	else qWarning().noquote() << exitLine;
	if (!app->clean()) {
		// The SDK thread still runs: tearing down what it may use would crash, so leave at once.
		std::fflush(nullptr);
		std::_Exit(result);
	}
#ifdef __SANITIZE_ADDRESS__
	keepLoadedLibraries();
#endif
	app.reset();
	return result;
}
