#include "DownloadablePayloadTypeCore.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <bzlib.h>

#include "model/core/CoreModel.hpp"
#include "model/payload-type/DownloadablePayloadTypeModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/paths/AppPaths.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(DownloadablePayloadTypeCore)

// A codec library is a few megabytes: anything far larger is not the archive asked for.
qint64 DownloadablePayloadTypeCore::maxArchiveSize = 64 * 1024 * 1024;
int DownloadablePayloadTypeCore::transferTimeoutMs = 5000;

namespace {

// Decompresses a bzip2 file, made of one stream or several in a row, into out.
bool bunzip2(QFile &in, QIODevice &out, QString *error) {
	constexpr int chunk = 64 * 1024;
	bz_stream stream{};
	if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) {
		*error = QStringLiteral("cannot start the decompression");
		return false;
	}
	QByteArray input;
	QByteArray output(chunk, Qt::Uninitialized);
	bool eof = false;
	bool betweenStreams = true;
	bool anyStream = false;
	bool ok = true;
	for (;;) {
		if (stream.avail_in == 0 && !eof) {
			input = in.read(chunk);
			if (input.isEmpty()) {
				if (in.error() != QFileDevice::NoError) {
					*error = in.errorString();
					ok = false;
					break;
				}
				eof = true;
			} else {
				stream.next_in = input.data();
				stream.avail_in = unsigned(input.size());
			}
		}
		if (eof && stream.avail_in == 0 && betweenStreams) break;
		stream.next_out = output.data();
		stream.avail_out = unsigned(output.size());
		const int status = BZ2_bzDecompress(&stream);
		if (status != BZ_OK && status != BZ_STREAM_END) {
			*error = QStringLiteral("corrupt data (%1)").arg(status);
			ok = false;
			break;
		}
		const qint64 produced = output.size() - qint64(stream.avail_out);
		if (produced > 0 && out.write(output.constData(), produced) != produced) {
			*error = out.errorString();
			ok = false;
			break;
		}
		if (status == BZ_STREAM_END) {
			anyStream = betweenStreams = true;
			char *next = stream.next_in;
			const unsigned rest = stream.avail_in;
			BZ2_bzDecompressEnd(&stream);
			stream = bz_stream{};
			if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) {
				*error = QStringLiteral("cannot start the decompression");
				return false;
			}
			stream.next_in = next;
			stream.avail_in = rest;
		} else {
			betweenStreams = false;
			if (eof && stream.avail_in == 0 && produced == 0) {
				*error = QStringLiteral("truncated archive");
				ok = false;
				break;
			}
		}
	}
	BZ2_bzDecompressEnd(&stream);
	if (ok && !anyStream) *error = QStringLiteral("empty archive");
	return ok && anyStream;
}

bool writeWhole(const QString &path, const QByteArray &bytes) {
	QSaveFile file(path);
	return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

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
	mModelConnection.reset();
	// A download still running is cancelled, and its partial archive goes with it.
	if (mReply) {
		disconnect(mReply, nullptr, this, nullptr);
		mReply->abort();
	}
	dropDownload(true);
}

QString DownloadablePayloadTypeCore::versionFilePath(const QString &installName) {
	return AppPaths::codecsFolder() + installName + QStringLiteral(".txt");
}

bool DownloadablePayloadTypeCore::shouldDownloadUpdate() const {
	const QString version = versionFilePath(mInstallName);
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
	if (QString::fromUtf8(file.readAll()) == mDownloadUrl) {
		qInfo().noquote() << log().arg(QStringLiteral("Codec `%1` is installed and up to date.").arg(mInstallName));
		return false;
	}
	return true;
}

void DownloadablePayloadTypeCore::downloadAndExtract(bool isUpdate) {
	Thread::checkMainThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	qInfo().noquote() << log().arg(QStringLiteral("Downloading `%1` codec…").arg(getMimeType()));
	if (mReply) {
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
	if (!url.isValid() || url.isRelative()) {
		qWarning().noquote() << log().arg(QStringLiteral("The codec address is not valid: `%1`").arg(mDownloadUrl));
		emit downloadError();
		return;
	}
	QString name = url.fileName();
	if (name.isEmpty()) name = QStringLiteral("download");
	const QString archivePath = Utils::getSafeFilePath(AppPaths::codecsFolder(), name);
	auto archive = std::make_unique<QFile>(archivePath);
	if (archivePath.isEmpty() || !archive->open(QIODevice::WriteOnly)) {
		qWarning().noquote() << log().arg(
		    QStringLiteral("Could not write into `%1` (%2).").arg(archivePath, archive->errorString()));
		emit downloadError();
		return;
	}
	mArchive = std::move(archive);
	mIsUpdate = isUpdate;
	mTooLarge = false;
	if (!mManager) mManager = new QNetworkAccessManager(this);
	QNetworkRequest request(url);
	request.setTransferTimeout(transferTimeoutMs);
	QNetworkReply *reply = mManager->get(request);
	mReply = reply;
	connect(reply, &QNetworkReply::readyRead, this, [this, reply]() { takeData(reply); });
	connect(reply, &QNetworkReply::finished, this, &DownloadablePayloadTypeCore::onDownloadFinished);
}

void DownloadablePayloadTypeCore::takeData(QNetworkReply *reply) {
	if (!mArchive || mTooLarge) return;
	const QByteArray data = reply->readAll();
	if (mArchive->size() + data.size() > maxArchiveSize) {
		mTooLarge = true;
		if (reply->isRunning()) reply->abort();
		return;
	}
	if (mArchive->write(data) != data.size() && reply->isRunning()) reply->abort();
}

void DownloadablePayloadTypeCore::onDownloadFinished() {
	QNetworkReply *reply = mReply;
	if (!reply) return;
	mReply = nullptr;
	reply->deleteLater();
	if (reply->error() == QNetworkReply::NoError) takeData(reply);
	const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
	QString failure;
	if (mTooLarge) failure = QStringLiteral("more than %1 bytes").arg(maxArchiveSize);
	else if (mArchive && mArchive->error() != QFileDevice::NoError) failure = mArchive->errorString();
	else if (reply->error() == QNetworkReply::OperationCanceledError)
		failure = QStringLiteral("nothing received for %1 ms").arg(transferTimeoutMs); // we cancel for no other cause
	else if (reply->error() != QNetworkReply::NoError) failure = reply->errorString();
	else if (status != 0 && (status < 200 || status >= 300)) failure = QStringLiteral("HTTP status %1").arg(status);
	else if (!mArchive || !mArchive->flush()) failure = mArchive ? mArchive->errorString() : QStringLiteral("no file");
	if (!failure.isEmpty()) {
		qWarning().noquote() << log().arg(QStringLiteral("Download of %1 failed: %2").arg(mDownloadUrl, failure));
		dropDownload(true);
		emit downloadError();
		return;
	}
	const QString archivePath = mArchive->fileName();
	mArchive->close();
	mArchive.reset();
	install(archivePath);
}

void DownloadablePayloadTypeCore::dropDownload(bool removeArchive) {
	if (!mArchive) return;
	mArchive->close();
	if (removeArchive) mArchive->remove();
	mArchive.reset();
}

void DownloadablePayloadTypeCore::install(const QString &archivePath) {
	const QString computed = Utils::getFileChecksum(archivePath);
	if (computed.isEmpty() || computed != mCheckSum) {
		qWarning().noquote() << log().arg(QStringLiteral("File cannot be downloaded : Bad checksum : ") + computed);
		QFile::remove(archivePath);
		emit downloadError();
		return;
	}
	const QString target = AppPaths::codecsFolder() + mInstallName + (mIsUpdate ? QStringLiteral(".in") : QString());
	QString error;
	bool extracted = false;
	{
		QFile in(archivePath);
		// Written aside and renamed at the end: the folder never holds a partial library.
		QSaveFile out(target);
		if (!in.open(QIODevice::ReadOnly)) error = in.errorString();
		else if (!out.open(QIODevice::WriteOnly)) error = out.errorString();
		else if (bunzip2(in, out, &error)) {
			extracted = out.commit();
			if (!extracted) error = out.errorString();
		}
	}
	QFile::remove(archivePath);
	if (!extracted) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to extract `%1`: %2").arg(target, error));
		emit extractError();
		return;
	}
	if (!writeWhole(ToolModel::codecDigestFilePath(target), Utils::getFileChecksum(target).toLatin1())) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to record the digest of `%1`.").arg(target));
		QFile::remove(target);
		emit extractError();
		return;
	}
	const QString version = versionFilePath(mInstallName);
	QFile file(version);
	if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
		qWarning().noquote() << log().arg(QStringLiteral("Unable to write codec version in: `%1`.").arg(version));
		emit extractError();
		return;
	}
	const QByteArray bytes = mDownloadUrl.toUtf8();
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

void DownloadablePayloadTypeCore::downloadUpdates(const QList<QSharedPointer<DownloadablePayloadTypeCore>> &codecs) {
	QCoreApplication *app = QCoreApplication::instance();
	for (const auto &codec : codecs) {
		if (!codec || !codec->shouldDownloadUpdate()) continue;
		if (!app) {
			qWarning().noquote() << codec->log().arg(QStringLiteral("No application to download the update in."));
			continue;
		}
		QMetaObject::invokeMethod(app, Handover([codec]() {
			// The table's objects have no other owner: this one lets go once the download has ended.
			auto keep = std::make_shared<QSharedPointer<DownloadablePayloadTypeCore>>(codec);
			const auto release = [keep]() { keep->reset(); };
			DownloadablePayloadTypeCore *raw = codec.get();
			connect(raw, &DownloadablePayloadTypeCore::downloadError, raw, release);
			connect(raw, &DownloadablePayloadTypeCore::extractError, raw, release);
			connect(raw, &DownloadablePayloadTypeCore::extractSuccess, raw, release);
			raw->downloadAndExtract(true);
		}));
	}
}
