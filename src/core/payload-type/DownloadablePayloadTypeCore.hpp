#pragma once

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <memory>

#include "PayloadTypeCore.hpp"
#include "tool/thread/SafeConnection.hpp"

class DownloadablePayloadTypeModel;
class FileDownloader;
class FileExtractor;

// A codec library fetched on demand into the codecs folder: a bzip2 archive whose SHA-256 must match the
// expected one before anything is extracted; once extracted, the SDK thread loads it (`loaded`). Made on any
// thread, it lives on the UI thread.
class DownloadablePayloadTypeCore : public PayloadTypeCore {
	Q_OBJECT
public:
	static QSharedPointer<DownloadablePayloadTypeCore> create(Family family,
	                                                          const QString &mimeType,
	                                                          const QString &encoderDescription,
	                                                          const QString &downloadUrl,
	                                                          const QString &installName,
	                                                          const QString &checkSum);
	~DownloadablePayloadTypeCore() override;

	bool isDownloadable() const override {
		return true;
	}
	// Without an expected digest a download is refused: nothing to offer.
	bool isAvailable() const override {
		return !mCheckSum.isEmpty();
	}
	QString getDownloadUrl() const {
		return mDownloadUrl;
	}
	QString getInstallName() const {
		return mInstallName;
	}
	QString getCheckSum() const {
		return mCheckSum;
	}

	// Whether an installed copy came from another archive than the current one, or cannot tell.
	bool shouldDownloadUpdate() const;
	// Downloads, checks and extracts into the codecs folder: under the install name, or for an update under the
	// install name + ".in", which the next start puts in place. Exactly one of the three outcome signals
	// follows. UI thread.
	Q_INVOKABLE void downloadAndExtract(bool isUpdate = false);

	// The version file of a codec: the address of the archive its library came from.
	static QString versionFilePath(const QString &installName);
	// Starts, on the application's thread, the download of every codec of the list that has an update; each
	// codec is kept alive until its download has ended.
	static void downloadUpdates(const QList<QSharedPointer<DownloadablePayloadTypeCore>> &codecs);

	// The largest archive accepted, and the largest library extracted from one, in bytes.
	static qint64 maxArchiveSize;
	static qint64 maxLibrarySize;
	// A transfer that receives nothing for this long fails.
	static int transferTimeoutMs;

signals:
	void extractSuccess(QString filePath);
	void downloadError();
	void extractError();
	void loaded(bool success);

private:
	DownloadablePayloadTypeCore(Family family,
	                            const QString &mimeType,
	                            const QString &encoderDescription,
	                            const QString &downloadUrl,
	                            const QString &installName,
	                            const QString &checkSum);
	void setSelf(const QSharedPointer<DownloadablePayloadTypeCore> &me);
	void onDownloadFinished(const QString &archivePath);
	void onExtractFinished();
	// Ends the current download: its archive and the downloader go.
	void dropDownload();

	QString mDownloadUrl;
	QString mInstallName;
	QString mCheckSum;
	std::shared_ptr<DownloadablePayloadTypeModel> mModel;
	QSharedPointer<SafeConnection<DownloadablePayloadTypeCore, DownloadablePayloadTypeModel>> mModelConnection;
	// The download under way, and its extractor (a child of it).
	QPointer<FileDownloader> mDownloader;
	FileExtractor *mExtractor = nullptr;

	DECLARE_ABSTRACT_OBJECT
};
