// The codec libraries of the codecs folder: updates put in place, libraries loaded into the process.
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSet>

#include "ToolModel.hpp"
#include "model/core/CoreModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/Thread.hpp"

// The leading dot is part of the suffix. updateCodecs relies on it: "libfoo.so" ends with ".so",
// while a file named "foo_so" does not.
QString ToolModel::librarySuffix() {
#if defined(Q_OS_WIN)
	static const QString suffix = QStringLiteral(".%1").arg(QStringLiteral("dll"));
#elif defined(Q_OS_MACOS)
	static const QString suffix = QStringLiteral(".%1").arg(QStringLiteral("dylib"));
#else
	static const QString suffix = QStringLiteral(".%1").arg(QStringLiteral("so"));
#endif
	return suffix;
}

QList<ToolModel::DownloadableCodec> ToolModel::downloadableVideoCodecs() {
	// The publisher's build for this platform; its address and the expected digest of its archive are the build's.
#if defined(Q_OS_WIN)
	const QString installName = QStringLiteral("openh264.dll");
#elif defined(Q_OS_LINUX)
	const QString installName = QStringLiteral("libopenh264.so");
#else
	// On other platforms the table is empty, so loadDownloadedCodecs loads no library there,
	// whatever the folder holds.
	return {};
#endif
	return {{QStringLiteral("H264"), QStringLiteral("Provided by CISCO SYSTEM,INC"), openH264ArchiveUrl(), installName,
	         openH264ArchiveDigest()}};
}

// The name is appended to the full file name: "libopenh264.so" has its digest in
// "libopenh264.so.sha256". Whatever installs a codec must write it under this name, or the library
// is ignored at loading.
QString ToolModel::codecDigestFilePath(const QString &libraryPath) {
	return libraryPath + QStringLiteral(".sha256");
}

// Compares the library as it is on disk now with the digest recorded beside it. A missing digest
// file gives false. The comparison is exact, so the recorded text must hold the checksum alone,
// without a line break.
bool ToolModel::isCheckedCodecInstall(const QString &libraryPath) {
	QFile recorded(codecDigestFilePath(libraryPath));
	if (!recorded.open(QIODevice::ReadOnly)) return false;
	const QString expected = QString::fromLatin1(recorded.read(128));
	const QString actual = Utils::getFileChecksum(libraryPath);
	// The emptiness test keeps a library without a checksum from matching an empty digest file.
	return !actual.isEmpty() && actual == expected;
}

// Puts waiting updates in place of the installed libraries. It has to run before
// loadDownloadedCodecs, which ignores files still ending in ".in".
void ToolModel::updateCodecs() {
	Thread::checkSdkThread(logTemplate.arg(QString::fromUtf8(Q_FUNC_INFO)));
	const QString suffix = librarySuffix();
	// The names are collected first and the files renamed afterwards, so that the folder does not
	// change under the iterator.
	QStringList waiting;
	QDirIterator it(AppPaths::codecsFolder(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
	while (it.hasNext()) {
		it.next();
		const QFileInfo info = it.fileInfo();
		// "libopenh264.so.in" has the suffix "in" and the base name "libopenh264.so", so it is
		// taken. Its digest "libopenh264.so.in.sha256" has the suffix "sha256" and is not.
		if (info.suffix() == QLatin1String("in") && info.completeBaseName().endsWith(suffix))
			waiting << info.filePath();
	}
	for (const QString &update : waiting) {
		const QFileInfo info(update);
		const QString target = info.path() + QDir::separator() + info.completeBaseName();
		// QFile::rename does not overwrite an existing file, so the former library has to go
		// first.
		QFile::remove(target);
		if (!QFile::rename(update, target)) continue; // tried again at the next start
		// The digest recorded with the update goes with it; the former library's no longer applies.
		const QString digest = codecDigestFilePath(target);
		// If the update came without a digest, the second rename fails and none is left beside the
		// library; isCheckedCodecInstall then refuses it.
		QFile::remove(digest);
		QFile::rename(codecDigestFilePath(update), digest);
	}
}

void ToolModel::loadDownloadedCodecs() {
	Thread::checkSdkThread(logTemplate.arg(QString::fromUtf8(Q_FUNC_INFO)));
	const QString folder = AppPaths::codecsFolder();
	qInfo().noquote() << QStringLiteral("[ToolModel] Loading downloaded codecs in folder %1…").arg(folder);
	QSet<QString> known;
	for (const auto &codec : downloadableVideoCodecs())
		known.insert(codec.installName);
	QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
	while (it.hasNext()) {
		it.next();
		const QFileInfo info = it.fileInfo();
		const QString name = info.fileName();
		// This test looks at the file name only, not at the content.
		if (!QLibrary::isLibrary(name)) {
			qWarning().noquote() << QStringLiteral("[ToolModel] Found codec file `%1` that is not a library").arg(name);
			continue;
		}
		// Only what the codec table names, extracted from an archive whose digest matched, enters the process.
		if (!known.contains(name)) {
			qWarning().noquote() << QStringLiteral("[ToolModel] Ignored codec library `%1`: not a downloadable codec").arg(name);
			continue;
		}
		if (!isCheckedCodecInstall(info.filePath())) {
			qWarning().noquote()
			    << QStringLiteral("[ToolModel] Ignored codec library `%1`: not installed from a checked archive").arg(name);
			continue;
		}
		qInfo() << QStringLiteral("Loading `%1` symbols…").arg(name);
		// Destroying a QLibrary does not unload it: the symbols stay in the process after this
		// local object is gone.
		QLibrary library(info.filePath());
		if (library.load()) qInfo().noquote() << QStringLiteral("[ToolModel] Loaded `%1` symbols…").arg(name);
		else
			qWarning().noquote() << QStringLiteral("[ToolModel] Failed to load `%1` symbols.").arg(name) +
			                            QLatin1Char(' ') + library.errorString();
	}
	// The plug-ins are reloaded once, after the loop, so that the core looks for them when all
	// accepted libraries are already in the process.
	if (auto core = CoreModel::sdkCore()) core->reloadSfPlugins("");
	else qWarning().noquote() << QStringLiteral("[ToolModel] No core to reload the media plug-ins of.");
	qInfo() << QStringLiteral("Finished loading downloaded codecs.");
}
