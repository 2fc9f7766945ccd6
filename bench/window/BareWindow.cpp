// The floor the program is measured against: a bare Qt Quick window of the main window's size (its rule: 1512 x 982
// within the screen's available area, at least 1020 x 700), made and linked the same way as the program (optimised,
// from QML), and nothing else.
//   kvbench-window            one Text in the window; prints "First frame <ms since the epoch>" when its first
//                             frame is on screen
//   kvbench-window --empty    the window alone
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
	const bool empty = app.arguments().contains(QStringLiteral("--empty"));
	engine.loadData(QByteArray("import QtQuick\n"
	                           "Window { visible: true; color: \"#FFFFFF\"\n"
	                           "  width: Math.max(1020, Math.min(1512, Screen.desktopAvailableWidth))\n"
	                           "  height: Math.max(700, Math.min(982, Screen.desktopAvailableHeight))\n") +
	                (empty ? "}\n" : "  Text { anchors.centerIn: parent; text: \"Kestrova-varno\"; font.pixelSize: 28 } }\n"));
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
