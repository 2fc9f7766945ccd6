#pragma once

#include <QFile>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>

#include "RunOn.hpp"
#include "app/App.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

namespace kvtest {

// The SDK's core the core owner holds (on the SDK thread only).
inline std::shared_ptr<kestrova::Core> sdk() {
	return CoreModel::instance()->getCore();
}

// Runs f on the SDK thread and waits for it.
template <class F>
auto onSdk(F f) {
	return runOn(App::getSdkThread()->getContextObject(), f);
}

// The configuration file the core owner starts from.
inline void writeCoreConfig(const QByteArray &content) {
	QFile file(AppPaths::configFile(QString(), true));
	QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
	file.write(content);
}

inline QByteArray readCoreConfig() {
	QFile file(AppPaths::configFile(QString(), false));
	return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts (or starts again, on a new core) the core owner from the configuration file.
inline std::shared_ptr<kestrova::Core> startCore() {
	return onSdk([] {
		CoreModel::instance()->start();
		return CoreModel::instance()->getCore();
	});
}

// Lets the core deliver what it queued, then lets queued signals reach the UI thread.
inline void deliver() {
	onSdk([] { CoreModel::instance()->getCore()->iterate(); });
	QCoreApplication::processEvents();
}

} // namespace kvtest
