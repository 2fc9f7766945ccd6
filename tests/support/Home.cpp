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
	// No test reaches the user's sound server: a test that needs one starts its own (PulseAudio.hpp).
	qputenv("PULSE_SERVER", "unix:" + home + "/no-sound-server");
	QDir().mkpath(folder + "/Documents");
}

} // namespace kvtest
