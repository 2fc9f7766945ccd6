// The floor the program is measured against: a bare Qt Quick window of the main window's size, made and linked
// the same way as the program (optimised, from QML), and nothing else.
//   kvbench-window            prints "First frame <ms since the epoch>" when its first frame is on screen
//   kvbench-window --timer    adds one 20 ms timer on a thread of its own, the floor the SDK thread's iterate sets
#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
	QGuiApplication app(argc, argv);
	QQmlApplicationEngine engine;
	engine.loadData("import QtQuick\n"
	                "Window { width: 1024; height: 720; visible: true; color: \"#FFFFFF\"\n"
	                "  Text { anchors.centerIn: parent; text: \"Kestrova-varno\"; font.pixelSize: 28 } }\n");
	if (engine.rootObjects().isEmpty()) return 1;
	auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
	if (!window) return 1;
	QObject::connect(
	    window, &QQuickWindow::frameSwapped, &app,
	    [] {
		    std::printf("First frame %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
		    std::fflush(stdout);
	    },
	    Qt::SingleShotConnection);

	QThread timerThread;
	QTimer ticker;
	if (app.arguments().contains(QStringLiteral("--timer"))) {
		ticker.setInterval(20);
		ticker.moveToThread(&timerThread);
		QObject::connect(&timerThread, &QThread::started, &ticker, qOverload<>(&QTimer::start));
		timerThread.start();
	}
	const int result = app.exec();
	if (timerThread.isRunning()) {
		QMetaObject::invokeMethod(&ticker, &QTimer::stop, Qt::BlockingQueuedConnection);
		timerThread.quit();
		timerThread.wait();
	}
	return result;
}
