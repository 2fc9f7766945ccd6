#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QThread>

// Hands an object made on another thread (the SDK thread) to the application's thread, the UI thread.
inline void moveToApplicationThread(QObject *object) {
	if (QCoreApplication *app = QCoreApplication::instance()) object->moveToThread(app->thread());
}
