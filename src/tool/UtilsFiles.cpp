// Files of the views: avatars, contact cards, free names, digests and media types.
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "Utils.hpp"
#include "model/setting/SettingsModel.hpp"
#include "paths/AppPaths.hpp"
#include "provider/BoundedImage.hpp"
#include "provider/ThumbnailProvider.hpp"

namespace {

// What the media-type predicates learn of a file, kept per version of it (there or not, size, modification
// time): the tiles of a list of shared files ask them for each cell they show, several times, and every image
// reader looks its plugins up anew. A file changed on the disk is a new version and is asked again.
struct FileVerdict {
	bool exists = false;
	qint64 size = -1;
	QDateTime modified;
	QString mimeType;
	bool readerAsked = false;
	bool canRead = false;
	bool animation = false;
	int frames = 0;
};

QMutex verdictsMutex;
QHash<QString, FileVerdict> verdicts;
constexpr int MaxVerdicts = 4096;

// The verdict on the file at that path as it is now, its image reader's part asked when withReader.
FileVerdict fileVerdict(const QString &path, bool withReader) {
	const QFileInfo info(path);
	const bool exists = info.exists();
	const qint64 size = exists ? info.size() : -1;
	const QDateTime modified = exists ? info.lastModified() : QDateTime();
	{
		QMutexLocker lock(&verdictsMutex);
		const auto known = verdicts.constFind(path);
		if (known != verdicts.constEnd() && known->exists == exists && known->size == size &&
		    known->modified == modified && (known->readerAsked || !withReader))
			return *known;
	}
	FileVerdict verdict;
	verdict.exists = exists;
	verdict.size = size;
	verdict.modified = modified;
	verdict.mimeType = QMimeDatabase().mimeTypeForFile(path).name();
	if (withReader && exists) {
		QImageReader reader(path);
		verdict.canRead = reader.canRead();
		verdict.animation = verdict.canRead && reader.supportsAnimation();
		verdict.frames = verdict.canRead ? reader.imageCount() : 0;
	}
	verdict.readerAsked = withReader;
	QMutexLocker lock(&verdictsMutex);
	if (verdicts.size() >= MaxVerdicts && !verdicts.contains(path)) verdicts.clear();
	verdicts.insert(path, verdict);
	return verdict;
}

QString mimeTypeName(const QString &path) {
	return fileVerdict(path, false).mimeType;
}

// Something is at the path, a dangling link included: writing there would follow it.
bool occupied(const QFileInfo &info) {
	return info.exists() || info.isSymLink();
}

bool climbs(const QString &path) {
	const QStringList segments = path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
	return segments.contains(QStringLiteral(".."));
}

// The longest file name the usual file systems take, in bytes.
constexpr int MaxNameBytes = 255;

// The first whole characters of the text that take at most that many bytes of UTF-8.
QString cutToBytes(const QString &text, int bytes) {
	int used = 0;
	qsizetype i = 0;
	while (i < text.size()) {
		const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
		const char32_t code = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
		const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
		if (used + size > bytes) break;
		used += size;
		i += pair ? 2 : 1;
	}
	return text.left(i);
}

// base followed by tail, base cut so that the whole fits in a file name.
QString fitName(const QString &base, const QString &tail) {
	const int room = MaxNameBytes - int(tail.toUtf8().size());
	return room > 0 ? cutToBytes(base, room) + tail : cutToBytes(base + tail, MaxNameBytes);
}

// A name from outside, as a plain name of one folder: its last segment, without control or format characters
// (a right-to-left override would show "\u202Egnp.exe" as "exe.png"), cut to what a file name holds, keeping a
// short extension.
QString plainFileName(const QString &name) {
	const QString segment = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
	QList<uint> codes = segment.toUcs4();
	codes.removeIf([](uint code) {
		const auto category = QChar::category(char32_t(code));
		return category == QChar::Other_Control || category == QChar::Other_Format;
	});
	QString plain = QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), codes.size());
	if (plain == QLatin1String(".") || plain == QLatin1String("..")) return QString();
	if (plain.toUtf8().size() > MaxNameBytes) {
		const qsizetype dot = plain.lastIndexOf(QLatin1Char('.'));
		plain = dot > 0 && plain.size() - dot <= 16 ? fitName(plain.left(dot), plain.mid(dot)) : fitName(plain, {});
	}
	return plain;
}

bool insideFolder(const QString &path, const QString &folder) {
	return QDir::cleanPath(QFileInfo(path).absolutePath()) == QDir::cleanPath(QDir(folder).absolutePath());
}

bool storageEncrypted() {
	const auto settings = SettingsModel::instance();
	return settings && settings->getVfsEncrypted();
}

} // namespace

QString Utils::createAvatar(const QUrl &fileUrl) {
	if (fileUrl.toString().startsWith(QLatin1String("image:"))) return fileUrl.toString();
	const QString path = fileUrl.toLocalFile();
	if (path.isEmpty()) return QString();
	if (!QFileInfo::exists(path)) {
		qWarning().noquote() << QStringLiteral("[Utils] Avatar not found at ") + path;
		return QString();
	}
	QImageReader reader(path);
	reader.setDecideFormatFromContent(true);
	if (reader.format().isEmpty()) {
		qWarning().noquote() << QStringLiteral("[Utils] Avatar extension not supported by QImageReader for ") + path;
		return QString();
	}
	const QString name = QStringLiteral("%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
	                                                  QFileInfo(path).suffix());
	const QString target = AppPaths::avatarsFolder() + name;
	if (!QFile::copy(path, target)) {
		qWarning().noquote() << QStringLiteral("[Utils] Avatar couldn't be created to ") + target;
		return QString();
	}
	return QStringLiteral("image://%1/%2").arg(QStringLiteral("avatar"), name);
}

QString Utils::createVCardFile(const QString &username, const QString &vcardAsString) {
	static const QRegularExpression forbidden(QStringLiteral("[/\\\\:\\x00-\\x1f\\x7f]"));
	if (username.contains(forbidden) || username == QLatin1String(".") || username == QLatin1String("..")) {
		qWarning().noquote() << QStringLiteral("[Utils] Contact card name refused: ") + username;
		return QString();
	}
	const QString folder = AppPaths::vcardFolder();
	const QString path = folder + username + QStringLiteral(".vcf");
	if (!insideFolder(path, folder)) {
		qWarning().noquote() << QStringLiteral("[Utils] Contact card name refused: ") + username;
		return QString();
	}
	// Written aside and renamed: a card is either the former one or the new one, never a mix.
	QSaveFile file(path);
	if (!file.open(QIODevice::WriteOnly)) return QString();
	file.write(vcardAsString.toUtf8());
	if (!file.commit()) return QString();
	return path;
}

QString Utils::getSafeFilePath(const QString &path, bool *soFar) {
	if (soFar) *soFar = true;
	if (climbs(path)) {
		qWarning().noquote() << QStringLiteral("[Utils] Refused a file path that climbs out of its folder: ") + path;
		if (soFar) *soFar = false;
		return QString();
	}
	const QFileInfo info(path);
	if (!occupied(info)) return path;
	const QString folder = info.absolutePath();
	const QString base = info.baseName(), suffix = info.completeSuffix();
	for (int n = 1; n < 100; ++n) {
		// Still a name the file system takes, with its counter.
		const QString name = fitName(base, QStringLiteral(" (%1).%2").arg(QString::number(n), suffix));
		const QString candidate = QStringLiteral("%1/%2").arg(folder, name);
		if (!occupied(QFileInfo(candidate))) return candidate;
	}
	if (soFar) *soFar = false;
	return QString();
}

QString Utils::getSafeFilePath(const QString &folder, const QString &fileName, bool *soFar) {
	const QString name = plainFileName(fileName);
	if (name.isEmpty()) {
		qWarning().noquote() << QStringLiteral("[Utils] Refused a file name: ") + fileName;
		if (soFar) *soFar = false;
		return QString();
	}
	const QString path = QDir(folder).absoluteFilePath(name);
	if (!insideFolder(path, folder)) {
		qWarning().noquote() << QStringLiteral("[Utils] Refused a file name: ") + fileName;
		if (soFar) *soFar = false;
		return QString();
	}
	return getSafeFilePath(path, soFar);
}

QUrl Utils::getThumbnailUrl(const QString &path) {
	if (path.isEmpty()) return QUrl();
	QUrl url;
	url.setScheme(QStringLiteral("image"));
	url.setHost(ThumbnailProvider::ProviderId);
	url.setPath(QLatin1Char('/') + path, QUrl::DecodedMode);
	return url;
}

QString Utils::generateSavedFilename(const QString &from, const QString &to) {
	static const QRegularExpression unsafe(QStringLiteral("[<>:\"/\\\\|?*+_\\-]+"));
	const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
	return QStringLiteral("%1_%2_%3").arg(date, QString(from).remove(unsafe), QString(to).remove(unsafe));
}

QString Utils::getFileChecksum(const QString &filePath) {
	if (filePath.isEmpty()) return QString();
	QFile file(filePath);
	if (!file.open(QIODevice::ReadOnly)) return QString();
	QCryptographicHash hash(QCryptographicHash::Sha256);
	if (!hash.addData(&file)) return QString();
	return QString::fromLatin1(hash.result().toHex());
}

QString Utils::getFilename(const QUrl &url) {
	return url.fileName(QUrl::FullyDecoded);
}

bool Utils::fileExists(const QString &path) {
	return QFileInfo::exists(path);
}

bool Utils::isImage(const QString &path) {
	if (path.isEmpty()) return false;
	const FileVerdict named = fileVerdict(path, false);
	const bool isImageType = named.mimeType.contains(QLatin1String("image/"));
	if (!named.exists || storageEncrypted()) return isImageType;
	if (!isImageType) return false;
	const FileVerdict read = fileVerdict(path, true);
	return read.canRead && read.frames == 1;
}

bool Utils::isAnimatedImage(const QString &path) {
	if (path.isEmpty()) return false;
	const FileVerdict named = fileVerdict(path, false);
	if (!named.exists || !named.mimeType.contains(QLatin1String("image/"))) return false;
	const FileVerdict read = fileVerdict(path, true);
	return read.canRead && read.animation && read.frames > 1;
}

bool Utils::isVideo(const QString &path) {
	return !path.isEmpty() && mimeTypeName(path).contains(QLatin1String("video/"));
}

bool Utils::isPdf(const QString &path) {
	return !path.isEmpty() && mimeTypeName(path).contains(QLatin1String("application/pdf"));
}

bool Utils::isText(const QString &path) {
	return !path.isEmpty() && mimeTypeName(path).contains(QLatin1String("text"));
}

bool Utils::canHaveThumbnail(const QString &path) {
	return !path.isEmpty() && (isImage(path) || isAnimatedImage(path) || isVideo(path));
}

bool Utils::opensInDefaultApplication(const QString &path) {
	if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
	const auto allowed = [](const QString &name) {
		return name.startsWith(QLatin1String("image/")) || name.startsWith(QLatin1String("video/")) ||
		       name.startsWith(QLatin1String("audio/")) || name == QLatin1String("application/pdf") ||
		       name == QLatin1String("text/plain");
	};
	// The content must agree when it tells anything: a script named .txt is the script it is.
	const QString byContent = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
	return allowed(mimeTypeName(path)) && (allowed(byContent) || byContent == QLatin1String("application/octet-stream"));
}

QUrl Utils::toFileUrl(const QString &path) {
	return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

QImage Utils::getImage(const QString &pUri) {
	// Whether the file reads as the picture its name says, asked of its header: nothing is decoded before the
	// declared size is checked against the pixel limit.
	const bool plain = QImageReader(pUri).canRead();
	QImageReader reader(pUri);
	reader.setAutoTransform(true);
	if (!plain) reader.setDecideFormatFromContent(true);
	return BoundedImage::read(reader, "Utils");
}

bool Utils::isValidURL(const QString &url) {
	return !url.isEmpty() && QUrl(url, QUrl::TolerantMode).isValid();
}

QUrl Utils::getPicturesFolderUrl() {
	const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
	return folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first());
}
