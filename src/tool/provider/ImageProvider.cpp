#include "ImageProvider.hpp"

#include <QColor>
#include <QPainter>

#include "ResourcePicture.hpp"
#include "tool/thread/Tsan.hpp"

const QString ImageProvider::ProviderId = QStringLiteral("internal");

namespace {

// "color=<#rgb, #rrggbb or #aarrggbb without the #>" from the id's query; invalid when absent or unreadable.
QColor tintOf(const QString &query) {
	for (const QString &pair : query.split(QLatin1Char('&'))) {
		if (pair.startsWith(QLatin1String("color=")))
			return QColor::fromString(QLatin1Char('#') + pair.mid(6));
	}
	return QColor();
}

} // namespace

// The work is done here, on the thread that asks: the response is complete when it is returned.
ImageAsyncImageResponse::ImageAsyncImageResponse(const QString &id, const QSize &requestedSize) {
	const qsizetype query = id.indexOf(QLatin1Char('?'));
	mImage = ResourcePicture::load(QStringLiteral(":/data/image/"), QStringLiteral("ImageProvider"), id.left(query),
	                               requestedSize, &mPath);
	// A tinted icon: its silhouette in that colour, alpha and anti-aliased edges kept, the colour's own alpha on top.
	// Drawn here once rather than by an effect on each icon shown.
	const QColor tint = query >= 0 ? tintOf(id.mid(query + 1)) : QColor();
	if (tint.isValid()) {
		mImage.convertTo(QImage::Format_ARGB32_Premultiplied);
		QPainter painter(&mImage);
		painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
		painter.fillRect(mImage.rect(), tint);
	}
	emit finished();
}

QQuickTextureFactory *ImageAsyncImageResponse::textureFactory() const {
	return QQuickTextureFactory::textureFactoryForImage(mImage);
}

QQuickImageResponse *ImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize) {
	return new ImageAsyncImageResponse(id, takeFromQt(requestedSize));
}
