#pragma once
// The application object as the program makes it, with its SDK thread and the core model on it, in a home and a
// single-instance group of the benchmark's own. Offscreen unless the caller chose a platform.
#include <QString>
#include <QTemporaryDir>

#include "BenchHome.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

inline App *startBenchApp(const QTemporaryDir &home, const char *name, char *program) {
	useBenchHome(home, name);
	if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
	// The application keeps both for its whole life.
	static int argc = 1;
	static char *argv[] = {program, nullptr};
	auto *app = new App(argc, argv);
	CoreModel::create(QString(), App::getSdkThread());
	return app;
}
