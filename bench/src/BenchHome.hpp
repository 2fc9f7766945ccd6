#pragma once
// A benchmark runs in a home of its own and as a single instance of its own, so it meets no user data and no
// running program.
#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

inline void useBenchHome(const QTemporaryDir &home, const char *name) {
	const QByteArray folder = home.path().toUtf8();
	qputenv("HOME", folder);
	qputenv("XDG_CONFIG_HOME", folder + "/.config");
	qputenv("XDG_DATA_HOME", folder + "/.local/share");
	qputenv("XDG_CACHE_HOME", folder + "/.cache");
	qputenv("XDG_STATE_HOME", folder + "/.local/state");
	qputenv("KV_SINGLE_INSTANCE_KEY", QByteArray(name) + "-" + QByteArray::number(QCoreApplication::applicationPid()));
}
