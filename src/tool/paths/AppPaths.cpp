/*
 * Works out where the program's files lie, from two starting points: QStandardPaths for what
 * belongs to the user, and the executable's own folder, through packageFolder() and
 * packageDataRoot(), for what is shipped with it. Many getters also act on the disk:
 * appLocalDataFolder() creates what is missing and withdraws other users' rights on each call,
 * while the configuration ones create only when asked for a writable path. Both sources depend on
 * QCoreApplication, so it has to be set up before the first call.
 */
#include "AppPaths.hpp"

#include <QCoreApplication>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// What the program keeps for its user (history, logs, secrets, configuration) is theirs alone: 0700 folders,
// 0600 files.
static constexpr QFileDevice::Permissions OwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
static constexpr QFileDevice::Permissions OwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A folder of the program left open to others by an older version keeps its owner's rights only.
static void keepPrivate(const QString &folder) {
#ifndef Q_OS_WIN // the user's profile folders are private there
	static constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
	                                                   QFileDevice::ExeGroup | QFileDevice::ReadOther |
	                                                   QFileDevice::WriteOther | QFileDevice::ExeOther;
	const QFileInfo info(folder);
	// Left alone: what is not a folder, what another user owns, and what is already private. A
	// 0755 folder becomes 0700; its contents are not touched.
	if (!info.isDir() || info.ownerId() != uint(::geteuid()) || !(info.permissions() & Others)) return;
	QFile::setPermissions(folder, info.permissions() & ~Others);
#else
	Q_UNUSED(folder)
#endif
}

static QString appLocalData() {
	return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QDir AppPaths::packageFolder() {
	QDir dir(QCoreApplication::applicationDirPath());
	// In a macOS bundle the executable is in Contents/MacOS, and Contents is the root.
	if (dir.dirName() == QLatin1String("MacOS")) {
		dir.cdUp();
		return dir;
	}
	// A lib folder beside the executable makes its folder the root; otherwise the parent is taken,
	// so /opt/app/bin gives /opt/app. A layout that still does not fit is logged and returned all
	// the same.
	if (!dir.exists(QStringLiteral("lib")) && !dir.exists(QStringLiteral("lib64"))) {
		dir.cdUp();
		if (!dir.exists(QStringLiteral("lib")) && !dir.exists(QStringLiteral("lib64")) &&
		    !dir.exists(QStringLiteral("plugins")))
			qWarning() << "The application's location is not correct: You have to put your 'bin/' folder next to "
			              "'lib/' or 'plugins/' folder.";
	}
	return dir;
}

QString AppPaths::packageDataRoot() {
	QDir dir = packageFolder();
	if (!dir.cd(QStringLiteral("share"))) {
		dir.mkdir(QStringLiteral("share"));
		dir.cd(QStringLiteral("share"));
	}
	return dir.absolutePath();
}

void AppPaths::ensureDirPath(const QString &path) {
	QDir dir(path);
	if (dir.exists()) return;
	if (!dir.mkpath(path)) qFatal("Unable to access at directory: `%s`", path.toUtf8().constData());
}

void AppPaths::ensurePrivateDirPath(const QString &path) {
	// A folder already there keeps its rights; narrowing them is the job of keepPrivate().
	if (QDir(path).exists()) return;
	// Each missing level, from the top, for the user alone.
	QStringList missing;
	// With only /home/u present, /home/u/a/b/ lists /home/u/a, then /home/u/a/b, the order mkdir()
	// needs as it makes one level at a time. cleanPath() drops the trailing slash, which would
	// otherwise put the last folder in the list twice.
	for (QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(level);) {
		missing.prepend(level);
		const QString parent = QFileInfo(level).path();
		// At the root, path() answers the same folder, and the walk would never end.
		if (parent == level) break;
		level = parent;
	}
	// A mkdir() that fails because another thread or process made the folder meanwhile is
	// accepted.
	for (const QString &level : missing)
		if (!QDir().mkdir(level, OwnerFolder) && !QFileInfo(level).isDir())
			qFatal("Unable to access at directory: `%s`", path.toUtf8().constData());
}

void AppPaths::ensureFilePath(const QString &path) {
	QFileInfo info(path);
	ensurePrivateDirPath(info.path());
	if (info.exists()) return;
	// Made with its final rights: never open to others, even for a moment.
	QFile file(path);
	// ReadWrite does not truncate: a file that appeared since the check keeps its content.
	if (!file.open(QIODevice::ReadWrite, OwnerFile)) qFatal("Unable to access at path: `%s`", path.toUtf8().constData());
	file.close();
}

bool AppPaths::filePathExists(const QString &path, bool isWritable) {
	QFileInfo info(path);
	if (!info.dir().exists() || !info.exists()) return false;
	return !isWritable || info.isWritable();
}

QString AppPaths::appLocalDataFolder(const QString &subFolder) {
	QString path = appLocalData() + QStringLiteral("/") + subFolder;
	ensurePrivateDirPath(path);
	// Only the top folder is narrowed: without search rights on it, other users cannot reach what
	// lies below.
	keepPrivate(appLocalData());
	// The trailing separator of subFolder is kept; AvatarProvider appends file names directly to
	// it.
	return QDir::toNativeSeparators(path);
}

QString AppPaths::dataFolder() {
	return appLocalDataFolder(QString());
}
QString AppPaths::avatarsFolder() {
	return appLocalDataFolder(QStringLiteral("avatars/"));
}
QString AppPaths::codecsFolder() {
	return appLocalDataFolder(QStringLiteral("codecs/"));
}
QString AppPaths::crashpadFolder() {
	return appLocalDataFolder(QStringLiteral("crashpad/"));
}
QString AppPaths::downloadFolder() {
	return appLocalDataFolder(QStringLiteral("files/"));
}
QString AppPaths::logsFolder() {
	return appLocalDataFolder(QStringLiteral("logs/"));
}
QString AppPaths::metricsFolder() {
	return appLocalDataFolder(QStringLiteral("metrics/"));
}
QString AppPaths::toolsFolder() {
	return appLocalDataFolder(QStringLiteral("tools/"));
}
QString AppPaths::userCertificatesFolder() {
	return appLocalDataFolder(QStringLiteral("usr-crt/"));
}
QString AppPaths::vcardFolder() {
	return appLocalDataFolder(QStringLiteral("vcards/"));
}

QString AppPaths::zrtpSecretsFile() {
	QString path = appLocalData() + QStringLiteral("/zidcache");
	ensureFilePath(path);
	return QDir::toNativeSeparators(path);
}

QString AppPaths::capturesFolder() {
	const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
	const QString own = documents + QStringLiteral("/kestrova-varno");
	QString path = own + QStringLiteral("/captures/");
	// The user's documents folder is theirs to set; the program's folders in it hold recordings: its user's alone,
	// those an older version made too.
	ensureDirPath(documents);
	// The documents folder exists by now; otherwise this call would make it 0700 too.
	ensurePrivateDirPath(path);
	keepPrivate(own);
	keepPrivate(path);
	return QDir::toNativeSeparators(path);
}

QString AppPaths::configFolder(bool writable) {
	QString path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QDir::separator();
	if (writable) {
		ensurePrivateDirPath(path);
		keepPrivate(path);
	}
	return QDir::toNativeSeparators(path);
}

// An empty configPath gives the default file, existing or not. A writable path is taken as given
// and created if missing. A read-only one is tried as given, against the current directory if
// relative, then inside the config folder; found in neither, the result is empty.
QString AppPaths::configFile(const QString &configPath, bool writable) {
	QString path;
	if (configPath.isEmpty()) {
		path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/kestrovarc");
	} else {
		QFileInfo given(configPath);
		if (writable || (given.exists() && given.isFile())) path = given.absoluteFilePath();
		else {
			QFileInfo inConfig(configFolder(false) + QDir::separator() + configPath);
			if (inConfig.exists() && inConfig.isFile()) path = inConfig.absoluteFilePath();
		}
	}
	if (path.isEmpty()) return path;
	if (writable) ensureFilePath(path);
	return QDir::toNativeSeparators(path);
}

QString AppPaths::factoryConfigFile() {
	return QDir::toNativeSeparators(packageDataRoot() + QStringLiteral("/kestrova-varno/kestrovarc-factory"));
}

QString AppPaths::packageTopFolder() {
	return QDir::toNativeSeparators(packageDataRoot());
}

QString AppPaths::packageDataFolder() {
	return QDir::toNativeSeparators(packageDataRoot() + QStringLiteral("/kestrova-varno"));
}

QString AppPaths::packageSoundsResourcesFolder() {
	return QDir::toNativeSeparators(packageDataRoot() + QStringLiteral("/sounds/kestrova"));
}

QString AppPaths::packageSfpluginsFolder() {
	QDir dir = packageFolder();
	dir.cd(QStringLiteral("lib/sonaframe/plugins"));
	return QDir::toNativeSeparators(dir.absolutePath());
}

QString AppPaths::crashpadHandlerFile() {
#ifdef Q_OS_WIN
	return packageFolder().absolutePath() + QStringLiteral("/bin/crashpad_handler.exe");
#else
	return packageFolder().absolutePath() + QStringLiteral("/bin/crashpad_handler");
#endif
}

// Unlike the ensure functions, a failure here returns an empty string instead of ending the
// program; a missing file is created empty.
QString AppPaths::rootCaFile() {
	QString path = packageDataRoot() + QStringLiteral("/kestrova-varno/rootca.pem");
	if (filePathExists(path, false)) return QDir::toNativeSeparators(path);
	qInfo() << "Root ca path does not exist. Create it";
	QFileInfo info(path);
	if (!info.dir().exists() && !QDir().mkpath(info.path())) {
		qCritical() << "ERROR : COULD NOT CREATE DIRECTORY WITH PATH" << "/kestrova-varno/rootca.pem";
		return QString();
	}
	QFile file(path);
	if (!file.open(QIODevice::ReadWrite)) {
		qCritical() << "ERROR : COULD NOT CREATE ROOTCA WITH PATH" << path;
		return QString();
	}
	file.close();
	return QDir::toNativeSeparators(path);
}
