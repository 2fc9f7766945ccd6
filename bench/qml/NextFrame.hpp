// The benchmarks' wait for a frame of a window.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

// Waits for the window's next frame to be on screen; false after 5 s without one.
inline bool nextFrame(QQuickWindow *window) {
	QEventLoop loop;
	bool swapped = false;
	auto connection = QObject::connect(
	    window, &QQuickWindow::frameSwapped, &loop,
	    [&] {
		    swapped = true;
		    loop.quit();
	    },
	    Qt::QueuedConnection);
	QTimer::singleShot(5000, &loop, &QEventLoop::quit);
	window->update();
	loop.exec();
	QObject::disconnect(connection);
	return swapped;
}
