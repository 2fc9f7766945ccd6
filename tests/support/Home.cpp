#include <QDir>

#include "TestRegistry.hpp"

namespace kvtest {

void useHome(const QString &folder) {
	const QByteArray home = folder.toUtf8();
	qputenv("HOME", home);
	qputenv("XDG_CONFIG_HOME", home + "/.config");
	qputenv("XDG_DATA_HOME", home + "/.local/share");
	qputenv("XDG_CACHE_HOME", home + "/.cache");
	qputenv("XDG_STATE_HOME", home + "/.local/state");
	QDir().mkpath(folder + "/Documents");
}

} // namespace kvtest
