#include "QmlDiskCache.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

#ifdef Q_OS_UNIX
namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The folder, made with its missing parents for the user alone when asked; one of the user's own that others may
// enter loses those rights. A cache that cannot be made is no fault: Qt does without.
void makePrivate(const QString &path, bool create) {
	QStringList missing;
	for (QString level = QDir::cleanPath(path); create && !QFileInfo::exists(level);) {
		missing.prepend(level);
		const QString parent = QFileInfo(level).path();
		if (parent == level) break;
		level = parent;
	}
	for (const QString &level : missing)
		if (!QDir().mkdir(level, OwnerOnly)) return;
	const QFileInfo info(path);
	if (info.isDir() && info.ownerId() == uint(::geteuid()) && (info.permissions() & Others))
		QFile::setPermissions(path, info.permissions() & ~Others);
}

} // namespace
#endif

void QmlDiskCache::keepFoldersPrivate() {
#ifdef Q_OS_UNIX
	// Where Qt's program binary cache of the scene graph goes: the user's cache, or the program's own when that
	// cannot be written.
	const QString shaders = QStringLiteral("/qtshadercache-") + QSysInfo::buildAbi();
	const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
	const QString own = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
	if (!shared.isEmpty()) makePrivate(shared + shaders, true);
	if (!own.isEmpty()) {
		makePrivate(own, false);
		makePrivate(own + shaders, false);
	}
#endif
}
