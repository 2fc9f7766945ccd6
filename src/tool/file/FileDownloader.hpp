#pragma once

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include "tool/AbstractObject.hpp"

// Fetches one URL over HTTP or HTTPS into a file of a folder, streaming the body to disk. A transfer that makes no
// progress for a whole stall interval is abandoned. Every started transfer ends in exactly one of
// downloadFinished and downloadFailed, and after a failure no file of it is left. Lives on its creator's thread.
class FileDownloader : public QObject, public AbstractObject {
	Q_OBJECT
	Q_PROPERTY(QUrl url READ getUrl WRITE setUrl NOTIFY urlChanged)
	Q_PROPERTY(QString downloadFolder READ getDownloadFolder WRITE setDownloadFolder NOTIFY downloadFolderChanged)
	Q_PROPERTY(qlonglong readBytes READ getReadBytes NOTIFY readBytesChanged)
	Q_PROPERTY(qlonglong totalBytes READ getTotalBytes NOTIFY totalBytesChanged)
	Q_PROPERTY(bool downloading READ isDownloading NOTIFY downloadingChanged)
	Q_PROPERTY(QString checksum READ getChecksum WRITE setChecksum NOTIFY checksumChanged)
public:
	explicit FileDownloader(QObject *parent = nullptr);
	~FileDownloader() override;

	QUrl getUrl() const {
		return mUrl;
	}
	void setUrl(const QUrl &url);
	QString getDownloadFolder() const {
		return mDownloadFolder;
	}
	void setDownloadFolder(const QString &folder);
	QString getChecksum() const {
		return mChecksum;
	}
	// The expected SHA-256 of the finished file, lower-case hexadecimal; empty: no check.
	void setChecksum(const QString &checksum);
	qlonglong getReadBytes() const {
		return mReadBytes;
	}
	qlonglong getTotalBytes() const {
		return mTotalBytes;
	}
	bool isDownloading() const {
		return mDownloading;
	}
	// An existing file of the chosen name is deleted instead of taking a numbered name.
	void setReplaceExisting(bool replace) {
		mReplaceExisting = replace;
	}
	// A transfer of more bytes fails; 0: no limit.
	void setMaximumSize(qint64 bytes) {
		mMaximumSize = bytes;
	}
	// How long a transfer may go without a new byte (5000 ms).
	void setStallInterval(int ms) {
		mStallTimer.setInterval(ms);
	}

	Q_INVOKABLE void download();
	// Deletes the file of the last transfer when it exists and is not being written.
	Q_INVOKABLE bool remove();

	// Downloads into folder and waits for at most 5000 ms while processing events; the file's path, or empty.
	static QString downloadAndWait(const QUrl &url, const QString &folder, bool replaceExisting);

signals:
	void urlChanged(QUrl url);
	void downloadFolderChanged(QString downloadFolder);
	void readBytesChanged(qlonglong readBytes);
	void totalBytesChanged(qlonglong totalBytes);
	void downloadingChanged(bool downloading);
	void downloadFinished(QString filePath);
	void downloadFailed();
	void checksumChanged();

private:
	void handleReadyRead();
	void handleDownloadProgress(qint64 received, qint64 total);
	void handleError(QNetworkReply::NetworkError code);
	void handleFinished();
	void handleRedirected();
	void handleSslErrors(const QList<QSslError> &errors);
	void handleTimeout();

	QString targetPath() const;
	void setDownloading(bool downloading);
	void failWrite(const QString &reason = QString());
	void cancel();
	void endTransfer();
	void fail();

	QUrl mUrl;
	QString mDownloadFolder;
	QFile mFile;
	QString mChecksum;
	qlonglong mReadBytes = 0;
	qlonglong mTotalBytes = 0;
	bool mDownloading = false;
	bool mReplaceExisting = false;
	qint64 mMaximumSize = 0;
	// What this transfer wrote, and the length its server announced (-1: none).
	qint64 mWritten = 0;
	qint64 mAnnounced = -1;
	QPointer<QNetworkReply> mReply;
	QNetworkAccessManager mManager;
	qlonglong mCheckedBytes = 0;
	QTimer mStallTimer;

	DECLARE_ABSTRACT_OBJECT
};
