#include "FileDownloader.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QThread>

#include "app/App.hpp"
#include "core/setting/SettingsCore.hpp"
#include "tool/Utils.hpp"

DEFINE_ABSTRACT_OBJECT(FileDownloader)

namespace {

constexpr int StallIntervalMs = 5000;
const QString FallbackName = QStringLiteral("download");

// The name a URL gives its file, as a plain name of one folder.
QString fileNameOf(const QUrl &url) {
	const QString path = url.path(QUrl::FullyDecoded);
	const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
	if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
	    name.contains(QLatin1Char('\\')) || name.contains(QDir::separator()))
		return FallbackName;
	return name;
}

} // namespace

FileDownloader::FileDownloader(QObject *parent) : QObject(parent) {
	mStallTimer.setInterval(StallIntervalMs);
	mStallTimer.setSingleShot(false);
	// A coarse timer may fire up to 5 % early: a transfer would be cut before a whole interval passed silent.
	mStallTimer.setTimerType(Qt::PreciseTimer);
	connect(&mStallTimer, &QTimer::timeout, this, &FileDownloader::handleTimeout);
}

FileDownloader::~FileDownloader() {
	// The cancellation path runs from here: the partial file goes, downloadFailed() is emitted.
	if (mReply) mReply->abort();
}

void FileDownloader::setUrl(const QUrl &url) {
	if (mDownloading) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set url, a file is downloading."));
		return;
	}
	if (url == mUrl) return;
	mUrl = url;
	emit urlChanged(mUrl);
}

void FileDownloader::setDownloadFolder(const QString &folder) {
	if (mDownloading) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to set download folder, a file is downloading."));
		return;
	}
	if (folder == mDownloadFolder) return;
	mDownloadFolder = folder;
	emit downloadFolderChanged(mDownloadFolder);
}

void FileDownloader::setChecksum(const QString &checksum) {
	if (checksum == mChecksum) return;
	mChecksum = checksum;
	emit checksumChanged();
}

void FileDownloader::setDownloading(bool downloading) {
	if (downloading == mDownloading) return;
	mDownloading = downloading;
	emit downloadingChanged(mDownloading);
}

void FileDownloader::download() {
	if (mDownloading) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to download file. Already downloading!"));
		return;
	}
	setDownloading(true);
	mWritten = 0;
	mAnnounced = -1;

	QNetworkReply *reply = mManager.get(QNetworkRequest(mUrl));
	mReply = reply;
	// Each handler ignores a reply that is no longer the current one.
	connect(reply, &QNetworkReply::readyRead, this, [this, reply]() {
		if (reply == mReply) handleReadyRead();
	});
	connect(reply, &QNetworkReply::finished, this, [this, reply]() {
		if (reply == mReply) handleFinished();
	});
	connect(reply, &QNetworkReply::errorOccurred, this, [this, reply](QNetworkReply::NetworkError code) {
		if (reply == mReply) handleError(code);
	});
	connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
		if (reply == mReply) handleDownloadProgress(received, total);
	});
	connect(reply, &QNetworkReply::sslErrors, this, [this, reply](const QList<QSslError> &errors) {
		if (reply == mReply) handleSslErrors(errors);
	});
	connect(reply, &QNetworkReply::redirected, this, [this, reply]() {
		if (reply == mReply) handleRedirected();
	});

	if (mDownloadFolder.isEmpty()) {
		if (App *app = App::instance(); app && app->getSettings()) {
			mDownloadFolder = app->getSettings()->getDownloadFolder();
			emit downloadFolderChanged(mDownloadFolder);
		}
	}
	mFile.setFileName(targetPath());
	if (mFile.fileName().isEmpty()) return failWrite(QStringLiteral("no download folder"));
	// Unbuffered, so that a write the disk refuses fails at once rather than at close.
	if (!mFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return failWrite();
	mCheckedBytes = 0;
	mStallTimer.start();
}

QString FileDownloader::targetPath() const {
	// Without a folder (no settings to take one from) nothing is written, least of all at the root.
	if (mDownloadFolder.isEmpty()) return QString();
	const QString prefix = QDir::cleanPath(mDownloadFolder) + QDir::separator();
	const QString name = fileNameOf(mUrl);
	const QString candidate = prefix + name;
	if (mReplaceExisting && QFileInfo::exists(candidate)) QFile::remove(candidate);
	if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
	const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
	QString base = dot < 0 ? name : name.left(dot);
	if (base.isEmpty()) base = FallbackName;
	const QString suffix = dot < 0 ? QString() : name.mid(dot);
	for (int n = 1;; ++n) {
		const QString numbered = prefix + base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + suffix;
		if (!QFileInfo::exists(numbered) && !QFileInfo(numbered).isSymLink()) return numbered;
	}
}

bool FileDownloader::remove() {
	if (mFile.fileName().isEmpty() || mFile.isOpen() || !QFileInfo::exists(mFile.fileName())) return false;
	return mFile.remove();
}

void FileDownloader::failWrite(const QString &reason) {
	qWarning().noquote() << log().arg(QStringLiteral("Could not write into `%1` (%2).")
	                                      .arg(mFile.fileName(), reason.isEmpty() ? mFile.errorString() : reason));
	cancel();
}

void FileDownloader::cancel() {
	// A running reply takes the cancellation path of handleError; one already finished cannot be aborted.
	if (mReply && mReply->isRunning()) mReply->abort();
	else if (mDownloading) fail();
}

void FileDownloader::handleReadyRead() {
	const QByteArray data = mReply->readAll();
	if (data.isEmpty()) return;
	if (mMaximumSize > 0 && mWritten + data.size() > mMaximumSize) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Download of %1 failed: more than %2 bytes.").arg(mUrl.toString()).arg(mMaximumSize));
		return cancel();
	}
	if (mFile.write(data) != data.size()) return failWrite();
	mWritten += data.size();
}

void FileDownloader::handleDownloadProgress(qint64 received, qint64 total) {
	if (total >= 0) mAnnounced = total;
	if (received != mReadBytes) {
		mReadBytes = received;
		emit readBytesChanged(mReadBytes);
	}
	if (total != mTotalBytes) {
		mTotalBytes = total;
		emit totalBytesChanged(mTotalBytes);
	}
	// An announced length above the limit need not be waited for.
	if (mMaximumSize > 0 && total > mMaximumSize && mReply && mReply->isRunning()) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Download of %1 failed: more than %2 bytes.").arg(mUrl.toString()).arg(mMaximumSize));
		cancel();
	}
}

void FileDownloader::handleTimeout() {
	if (mReadBytes == mCheckedBytes) {
		qWarning().noquote() << log().arg(QStringLiteral("Download of %1 failed: timeout.").arg(mUrl.toString()));
		cancel();
		return;
	}
	mCheckedBytes = mReadBytes;
}

void FileDownloader::handleRedirected() {
	// 305 names a proxy to go through, not a new address of the file: it is never followed.
	if (mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 305) return;
	qWarning().noquote() << log().arg(QStringLiteral("Request was redirected."));
	cancel();
}

void FileDownloader::handleSslErrors(const QList<QSslError> &errors) {
	for (const QSslError &error : errors)
		qWarning().noquote() << log().arg(QStringLiteral("SSL error: %1").arg(error.errorString()));
}

void FileDownloader::endTransfer() {
	mStallTimer.stop();
	if (mReply) mReply->deleteLater();
	setDownloading(false);
}

void FileDownloader::fail() {
	if (!mFile.fileName().isEmpty()) mFile.remove();
	endTransfer();
	emit downloadFailed();
}

void FileDownloader::handleError(QNetworkReply::NetworkError code) {
	if (code != QNetworkReply::OperationCanceledError)
		qWarning().noquote() << log().arg(
		    QStringLiteral("Download of %1 failed: %2").arg(mUrl.toString(), mReply->errorString()));
	fail();
}

void FileDownloader::handleFinished() {
	if (mReply->error() != QNetworkReply::NoError) return;
	const int status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
	switch (status) {
		case 301:
		case 302:
		case 303:
		case 305:
		case 307:
		case 308:
			qWarning().noquote() << log().arg(QStringLiteral("Request was redirected."));
			return fail();
		default:
			break;
	}
	// What is still buffered, then a flush the disk may refuse: either is a write failure.
	if (mReply->bytesAvailable() > 0) handleReadyRead();
	if (!mDownloading) return;
	if (!mFile.flush()) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Could not write into `%1` (%2).").arg(mFile.fileName(), mFile.errorString()));
		return fail();
	}
	// A body that ends before its announced length is not the file, even when the connection closed cleanly.
	const QByteArray encoding = mReply->rawHeader("Content-Encoding").trimmed().toLower();
	if (mAnnounced >= 0 && mWritten < mAnnounced && (encoding.isEmpty() || encoding == "identity")) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Download of %1 failed: %2")
		        .arg(mUrl.toString(),
		             QStringLiteral("the body ended after %1 of %2 bytes.").arg(mWritten).arg(mAnnounced)));
		return fail();
	}
	const QString path = mFile.fileName();
	qInfo().noquote() << log().arg(QStringLiteral("Download of %1 finished to %2").arg(mUrl.toString(), path));
	mFile.close();
	endTransfer();
	const QString digest = Utils::getFileChecksum(path);
	if (mChecksum.isEmpty() || mChecksum == digest) {
		emit downloadFinished(path);
		return;
	}
	qCritical().noquote() << log().arg(QStringLiteral("File cannot be downloaded : Bad checksum ") + digest);
	mFile.remove();
	emit downloadFailed();
}

QString FileDownloader::downloadAndWait(const QUrl &url, const QString &folder, bool replaceExisting) {
	if (url.isRelative()) {
		qWarning() << "FileDownloader: The specified URL is not valid";
		return QString();
	}
	FileDownloader downloader;
	downloader.setUrl(url);
	downloader.setReplaceExisting(replaceExisting);
	downloader.setDownloadFolder(folder);
	bool ended = false;
	QString finished;
	connect(&downloader, &FileDownloader::downloadFinished, &downloader, [&](const QString &path) {
		ended = true;
		finished = path;
	});
	connect(&downloader, &FileDownloader::downloadFailed, &downloader, [&]() { ended = true; });
	downloader.download();
	QDeadlineTimer deadline(StallIntervalMs);
	while (!ended && !deadline.hasExpired()) {
		QCoreApplication::processEvents(QEventLoop::AllEvents);
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		if (ended) break;
		QThread::msleep(quint64(qBound(qint64(0), deadline.remainingTime(), qint64(10))));
	}
	if (!ended) return QString();
	const QString path = downloader.mFile.fileName();
	if (finished.isEmpty() || !QFileInfo::exists(path)) {
		qWarning() << "FileDownloader: Cannot download the specified file";
		return QString();
	}
	return path;
}
