#include "ImageProvider.hpp"

#include "ResourcePicture.hpp"
#include "tool/thread/Tsan.hpp"

const QString ImageProvider::ProviderId = QStringLiteral("internal");

// The work is done here, on the thread that asks: the response is complete when it is returned.
ImageAsyncImageResponse::ImageAsyncImageResponse(const QString &id, const QSize &requestedSize) {
	mImage = ResourcePicture::load(QStringLiteral(":/data/image/"), QStringLiteral("ImageProvider"), id, requestedSize,
	                               &mPath);
	emit finished();
}

QQuickTextureFactory *ImageAsyncImageResponse::textureFactory() const {
	return QQuickTextureFactory::textureFactoryForImage(mImage);
}

QQuickImageResponse *ImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize) {
	return new ImageAsyncImageResponse(id, takeFromQt(requestedSize));
}
