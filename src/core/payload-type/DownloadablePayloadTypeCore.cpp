/*
 * Fetches a codec archive, checks it against an expected digest, extracts the library and records
 * beside it what was installed. downloadAndExtract() validates its inputs and starts the transfer,
 * onDownloadFinished() compares digests before the extractor may run, and onExtractFinished()
 * writes the library's own digest, then the version file, before it emits extractSuccess. The
 * bridge made in setSelf() carries that signal to the model's loadLibrary and brings the result
 * back as loaded. mDownloader doubles as the busy flag: dropDownload() clears it before an outcome
 * of the transfer or extraction is signalled, so a handler may start again at once.
 */
#include "DownloadablePayloadTypeCore.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSaveFile>

#include "model/core/CoreModel.hpp"
#include "model/payload-type/DownloadablePayloadTypeModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/file/FileDownloader.hpp"
#include "tool/file/FileExtractor.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(DownloadablePayloadTypeCore)

// A codec library is a few megabytes: anything far larger is not the archive asked for.
qint64 DownloadablePayloadTypeCore::maxArchiveSize = 64 * 1024 * 1024;
// Bounded apart from the archive, as a small archive can expand a lot. The product is computed in
// int: 268,435,456 fits, but 2048 * 1024 * 1024 would overflow before widening to qint64.
qint64 DownloadablePayloadTypeCore::maxLibrarySize = 256 * 1024 * 1024;
// Read, like the two limits above, when a download starts: a change does not affect one under way.
int DownloadablePayloadTypeCore::transferTimeoutMs = 5000;

namespace {

// QSaveFile writes to a temporary file and renames it on commit, so a failure leaves any earlier
// file at this path as it was.
bool writeWhole(const QString &path, const QByteArray &bytes) {
	QSaveFile file(path);
	return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Keeps the installed file directly inside the codecs folder: "a.so" passes, while "../a.so" has
// the file name "a.so", differs and is refused. Backslashes, "." and ".." need tests of their own
// because the fileName() comparison can let them through.
bool isPlainFileName(const QString &name) {
	return !name.isEmpty() && QFileInfo(name).fileName() == name && !name.contains(QLatin1Char('\\')) &&
	       name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QSharedPointer<DownloadablePayloadTypeCore> DownloadablePayloadTypeCore::create(Family family,
                                                                                const QString &mimeType,
                                                                                const QString &encoderDescription,
                                                                                const QString &downloadUrl,
                                                                                const QString &installName,
                                                                                const QString &checkSum) {
	QSharedPointer<DownloadablePayloadTypeCore> core(
	    new DownloadablePayloadTypeCore(family, mimeType, encoderDescription, downloadUrl, installName, checkSum),
	    &::deleteLater);
	// The bridge needs the shared pointer, so it cannot be made in the constructor. It comes
	// before the move, while the object still belongs to the calling thread.
	core->setSelf(core);
	Thread::moveToUiThread(core.get());
	return core;
}

void DownloadablePayloadTypeCore::setSelf(const QSharedPointer<DownloadablePayloadTypeCore> &me) {
	mModelConnection = SafeConnection<DownloadablePayloadTypeCore, DownloadablePayloadTypeModel>::create(me, mModel);
	mModelConnection->relayToModel(&DownloadablePayloadTypeCore::extractSuccess,
	                               &DownloadablePayloadTypeModel::loadLibrary);
	mModelConnection->relayToCore(&DownloadablePayloadTypeModel::loaded,
	                              [](DownloadablePayloadTypeCore *core, bool success) { emit core->loaded(success); });
}

DownloadablePayloadTypeCore::DownloadablePayloadTypeCore(Family family,
                                                         const QString &mimeType,
                                                         const QString &encoderDescription,
                                                         const QString &downloadUrl,
                                                         const QString &installName,
                                                         const QString &checkSum)
    : PayloadTypeCore(family, mimeType, encoderDescription), mDownloadUrl(downloadUrl), mInstallName(installName),
      mCheckSum(checkSum) {
	mModel = Utils::makeQObject_ptr<DownloadablePayloadTypeModel>();
	// Loading a library has the core reload its plug-ins: that happens on the SDK thread, wherever this was made.
	if (auto coreModel = CoreModel::instance(); coreModel && !Thread::isSdkThread())
		mModel->moveToThread(coreModel->thread());
}

DownloadablePayloadTypeCore::~DownloadablePayloadTypeCore() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	// The bridge goes before the members it connects, so that nothing is relayed to an object half
	// destroyed.
	mModelConnection.reset();
	// A download still running is cancelled, and its partial archive goes with it; no outcome is signalled.
	if (mDownloader) {
		// Disconnected before the delete: the handlers use this object and would emit its signals
		// during destruction. The extractor is a child of the downloader and is deleted with it.
		disconnect(mDownloader, nullptr, this, nullptr);
		if (mExtractor) disconnect(mExtractor, nullptr, this, nullptr);
		delete mDownloader;
	}
}

// For "a.so" this gives "a.so.txt" in the codecs folder. No separator is added, so codecsFolder()
// has to end with one.
QString DownloadablePayloadTypeCore::versionFilePath(const QString &installName) {
	return AppPaths::codecsFolder() + installName + QStringLiteral(".txt");
}

bool DownloadablePayloadTypeCore::shouldDownloadUpdate() const {
	const QString version = versionFilePath(mInstallName);
	// Only when both the version file and the library are absent does the codec count as not
	// installed. A library alone goes on to the failed open below and is fetched again.
	if (!QFileInfo::exists(version) && !QFileInfo::exists(AppPaths::codecsFolder() + mInstallName)) {
		qWarning().noquote() << log().arg(QStringLiteral("Codec `%1` is not installed.").arg(mInstallName));
		return false;
	}
	QFile file(version);
	if (!file.open(QIODevice::ReadOnly)) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Codec `%1` : unable to read codec version, attempting download.").arg(mInstallName));
		return true;
	}
	// The address serves as the version: an archive published under a new address is an update,
	// but new content under the same address goes unnoticed.
	if (QString::fromUtf8(file.readAll()) == mDownloadUrl) {
		qInfo().noquote() << log().arg(QStringLiteral("Codec `%1` is installed and up to date.").arg(mInstallName));
		return false;
	}
	return true;
}

void DownloadablePayloadTypeCore::downloadAndExtract(bool isUpdate) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	qInfo().noquote() << log().arg(QStringLiteral("Downloading `%1` codec…").arg(getMimeType()));
	if (mDownloader) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to download file. Already downloading!"));
		return;
	}
	// Nothing unchecked is ever installed: without an expected digest there is nothing to check against.
	if (mCheckSum.isEmpty()) {
		qWarning().noquote() << log().arg(QStringLiteral("Codec `%1` has no expected digest: not downloaded.")
		                                      .arg(getMimeType()));
		emit downloadError();
		return;
	}
	if (!isPlainFileName(mInstallName)) {
		qWarning().noquote() << log().arg(QStringLiteral("Codec install name refused: `%1`").arg(mInstallName));
		emit downloadError();
		return;
	}
	const QUrl url(mDownloadUrl, QUrl::TolerantMode);
	// An address without a scheme, such as "codecs/a.bz2", parses as valid but is relative, hence
	// the second test.
	if (!url.isValid() || url.isRelative()) {
		qWarning().noquote() << log().arg(QStringLiteral("The codec address is not valid: `%1`").arg(mDownloadUrl));
		emit downloadError();
		return;
	}
	auto downloader = new FileDownloader(this);
	downloader->setUrl(url);
	downloader->setDownloadFolder(AppPaths::codecsFolder());
	downloader->setMaximumSize(maxArchiveSize);
	downloader->setStallInterval(transferTimeoutMs);
	auto extractor = new FileExtractor(downloader);
	extractor->setExtractFolder(AppPaths::codecsFolder());
	// For "a.so" a first install extracts to "a.so" and an update to "a.so.in", which leaves the
	// installed library untouched for now.
	extractor->setExtractName(mInstallName + (isUpdate ? QStringLiteral(".in") : QString()));
	extractor->setMaximumSize(maxLibrarySize);
	mDownloader = downloader;
	mExtractor = extractor;
	connect(downloader, &FileDownloader::downloadFinished, this, &DownloadablePayloadTypeCore::onDownloadFinished);
	connect(downloader, &FileDownloader::downloadFailed, this, [this]() {
		dropDownload();
		emit downloadError();
	});
	connect(extractor, &FileExtractor::extractFinished, this, &DownloadablePayloadTypeCore::onExtractFinished);
	connect(extractor, &FileExtractor::extractFailed, this, [this]() {
		dropDownload();
		emit extractError();
	});
	// Started last, once both pointers are set and the handlers connected, so that an early
	// outcome is not missed.
	downloader->download();
}

void DownloadablePayloadTypeCore::onDownloadFinished(const QString &archivePath) {
	const QString computed = Utils::getFileChecksum(archivePath);
	// The comparison is exact, letter case included. An empty result is a failed computation and
	// never counts as a match.
	if (computed.isEmpty() || computed != mCheckSum) {
		qWarning().noquote() << log().arg(QStringLiteral("File cannot be downloaded : Bad checksum : ") + computed);
		dropDownload();
		emit downloadError();
		return;
	}
	mExtractor->setFile(archivePath);
	mExtractor->extract();
}

void DownloadablePayloadTypeCore::dropDownload() {
	if (!mDownloader) return;
	// No archive ever stays in the codecs folder, whatever the outcome.
	mDownloader->remove();
	disconnect(mDownloader, nullptr, this, nullptr);
	disconnect(mExtractor, nullptr, this, nullptr);
	// Deferred because this runs inside handlers of the downloader's or extractor's own signals:
	// deleting the sender there would pull it from under its emission.
	mDownloader->deleteLater();
	mDownloader = nullptr;
	mExtractor = nullptr;
}

void DownloadablePayloadTypeCore::onExtractFinished() {
	// Read before dropDownload(), which sets mExtractor to null.
	const QString target = AppPaths::codecsFolder() + mExtractor->getExtractName();
	dropDownload();
	// This digest is that of the extracted library, not mCheckSum, which covers the archive.
	if (!writeWhole(ToolModel::codecDigestFilePath(target), Utils::getFileChecksum(target).toLatin1())) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to record the digest of `%1`.").arg(target));
		QFile::remove(target);
		emit extractError();
		return;
	}
	// Named after the install name even for an update: "a.so.in" is recorded in "a.so.txt", so the
	// next check finds the new address and does not download again.
	const QString version = versionFilePath(mInstallName);
	QFile file(version);
	if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to write codec version in: `%1`.").arg(version));
		emit extractError();
		return;
	}
	const QByteArray bytes = mDownloadUrl.toUtf8();
	// write() may only fill a buffer; flush() brings out errors such as a full disk. On failure
	// the version file, library and digest all go, so no partial record remains.
	if (file.write(bytes) != bytes.size() || !file.flush()) {
		file.close();
		file.remove();
		QFile::remove(target);
		QFile::remove(ToolModel::codecDigestFilePath(target));
		emit extractError();
		return;
	}
	file.close();
	emit extractSuccess(target);
}

// Null entries and codecs without an update are skipped. The check runs on the calling thread, and
// only the download is posted.
void DownloadablePayloadTypeCore::downloadUpdates(const QList<QSharedPointer<DownloadablePayloadTypeCore>> &codecs) {
	QCoreApplication *app = QCoreApplication::instance();
	for (const auto &codec : codecs) {
		if (!codec || !codec->shouldDownloadUpdate()) continue;
		if (!app) {
			qWarning().noquote() << codec->log().arg(QStringLiteral("No application to download the update in."));
			continue;
		}
		Thread::postToUi([codec]() {
			// The table's objects have no other owner: this one lets go once the download has ended.
			auto keep = std::make_shared<QSharedPointer<DownloadablePayloadTypeCore>>(codec);
			// The three connections share one reference through keep, so whichever outcome comes
			// first drops it. They are made before downloadAndExtract() because a refusal emits
			// downloadError at once.
			const auto release = [keep]() { keep->reset(); };
			DownloadablePayloadTypeCore *raw = codec.get();
			connect(raw, &DownloadablePayloadTypeCore::downloadError, raw, release);
			connect(raw, &DownloadablePayloadTypeCore::extractError, raw, release);
			connect(raw, &DownloadablePayloadTypeCore::extractSuccess, raw, release);
			raw->downloadAndExtract(true);
		});
	}
}
