#include "ThumbnailProvider.hpp"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <cmath>
#include <kestrova/content.hh>
#include <kestrova/factory.hh>

#include "BoundedImage.hpp"
#include "ExifReader.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Tsan.hpp"

DEFINE_ABSTRACT_OBJECT(ThumbnailAsyncImageResponse)

const QString ThumbnailProvider::ProviderId = QStringLiteral("thumbnail");

namespace {

// Rotation in degrees (clockwise on screen) and left-right mirror of each Exif orientation.
struct Orientation {
	int rotation;
	bool mirror;
};

Orientation orientation(quint16 value) {
	switch (value) {
		case 2: return {0, true};
		case 3: return {180, false};
		case 4: return {180, true};
		case 5: return {90, true};
		case 6: return {90, false};
		case 7: return {-90, true};
		case 8: return {-90, false};
		default: return {0, false};
	}
}

// The scaled picture, cut to its top-left Width x Height for the expanding mode. Only the part of the source
// that survives the cut is scaled, so a 1 x 100000 picture never grows into a 285 x 28500000 one.
QImage scaled(const QImage &source, Qt::AspectRatioMode mode) {
	const QSize box(ThumbnailAsyncImageResponse::Width, ThumbnailAsyncImageResponse::Height);
	if (mode != Qt::KeepAspectRatioByExpanding) return source.scaled(box, mode, Qt::SmoothTransformation);
	const QSize full = source.size().scaled(box, mode);
	const double factor = double(full.width()) / source.width();
	const QSize kept(std::min(source.width(), int(std::ceil(box.width() / factor)) + 1),
	                 std::min(source.height(), int(std::ceil(box.height() / factor)) + 1));
	const QSize target(std::min(full.width(), int(std::lround(kept.width() * factor))),
	                   std::min(full.height(), int(std::lround(kept.height() * factor))));
	const QImage part = source.copy(QRect(QPoint(0, 0), kept))
	                        .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
	return part.copy(QRect(QPoint(0, 0), box));
}

} // namespace

// The id is the path as its URL carries it (Utils::getThumbnailUrl): "%" and what would end the path are encoded.
ThumbnailAsyncImageResponse::ThumbnailAsyncImageResponse(const QString &id, const QSize &)
    : mPath(QUrl::fromPercentEncoding(id.toUtf8())) {
	const QFileInfo info(mPath);
	if (info.exists() && info.isFile()) {
		// An encrypted file is read through a plain copy that the SDK makes; a file it does not hold encrypted
		// (its content exports nothing) is read as it is.
		const auto settings = SettingsModel::instance();
		QString plainCopy;
		if (settings && settings->getVfsEncrypted())
			if (auto content = kestrova::Factory::get()->createContentFromFile(Utils::toSdkString(mPath)))
				plainCopy = Utils::fromSdkString(content->exportPlainFile());
		const QString path = plainCopy.isEmpty() ? mPath : plainCopy;
		QImage source = BoundedImage::read(path);
		if (source.isNull()) {
			QImageReader reader(path);
			reader.setDecideFormatFromContent(true);
			const QByteArray format = reader.format();
			if (!format.isEmpty()) source = BoundedImage::read(path, format);
		}
		if (!source.isNull()) mImage = createThumbnail(path, source);
		if (!plainCopy.isEmpty() && !QFile::remove(plainCopy))
			qWarning().noquote() << log().arg(QStringLiteral("Cannot delete the plain copy `%1`").arg(plainCopy));
	}
	emit finished();
}

QImage ThumbnailAsyncImageResponse::createThumbnail(const QString &path, const QImage &source) {
	ExifReader exif;
	const quint16 exifOrientation = exif.loadFromJpegFile(path) ? exif.tagValue(ExifReader::OrientationTag) : 0;
	const double ratio = double(source.width()) / source.height();
	const Qt::AspectRatioMode mode =
	    ratio < 0.2 || ratio > 5 ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;

	QImage thumbnail;
	if (QImageReader(path).format() == "svg") {
		QSvgRenderer renderer(path);
		if (renderer.isValid()) {
			thumbnail = QImage(Width, Height, source.format());
			thumbnail.fill(Qt::transparent);
			renderer.setAspectRatioMode(mode);
			QPainter painter(&thumbnail);
			renderer.render(&painter);
		}
	}
	if (thumbnail.isNull()) {
		// Transparent parts come out white. Laid on white after the scaling, which gives the same picture as
		// before it without a canvas of the source's whole size.
		const QImage picture = scaled(source, mode);
		thumbnail = QImage(picture.size(), QImage::Format_RGB32);
		thumbnail.fill(Qt::white);
		QPainter painter(&thumbnail);
		painter.drawImage(0, 0, picture);
	}
	if (exifOrientation != 0) {
		const Orientation turn = orientation(exifOrientation);
		thumbnail = thumbnail.transformed(QTransform().rotate(turn.rotation), Qt::FastTransformation);
		if (turn.mirror) thumbnail = thumbnail.mirrored(true, false);
	}
	return thumbnail;
}

QQuickTextureFactory *ThumbnailAsyncImageResponse::textureFactory() const {
	return QQuickTextureFactory::textureFactoryForImage(mImage);
}

QQuickImageResponse *ThumbnailProvider::requestImageResponse(const QString &id, const QSize &requestedSize) {
	return new ThumbnailAsyncImageResponse(id, takeFromQt(requestedSize));
}
