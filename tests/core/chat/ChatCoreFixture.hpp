#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "app/AppFixture.hpp"

namespace kvtest {

// Lets the SDK thread run what was posted, and its answers come back.
inline void settleBothThreads() {
	onSdkThread([] {});
	onSdkThread([] {});
	QCoreApplication::processEvents();
	QCoreApplication::processEvents();
}

// The descriptions of the main window's toasts of that kind, oldest first.
inline QStringList toastTexts(bool success) {
	QStringList out;
	for (auto *toast : toasts(App::instance()->getMainWindow()))
		if (toast->property("isSuccess").toBool() == success) out << toast->property("description").toString();
	return out;
}

inline void closeToasts() {
	for (auto *toast : toasts(App::instance()->getMainWindow()))
		QMetaObject::invokeMethod(toast, "close");
}

} // namespace kvtest
