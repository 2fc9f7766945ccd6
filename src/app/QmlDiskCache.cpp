#include "QmlDiskCache.hpp"

#include <QtGlobal>

void QmlDiskCache::disable() {
	qputenv("QML_DISABLE_DISK_CACHE", "true");
#ifdef Q_OS_UNIX
	// Qt 6.4's loader also takes that to mean "compile every file from source", the views compiled into the
	// program included. Forcing the cache back on lets it use the compiled views; the folder it would read and
	// write cache files in cannot exist, so there is still no disk cache.
	qputenv("QML_FORCE_DISK_CACHE", "1");
	qputenv("QML_DISK_CACHE_PATH", "/dev/null");
#endif
}
