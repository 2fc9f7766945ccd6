#include "EmojiProvider.hpp"

#include "ResourcePicture.hpp"
#include "tool/thread/Tsan.hpp"

const QString EmojiProvider::ProviderId = QStringLiteral("emoji");

// The work is done here, on the thread that asks: the response is complete when it is returned.
EmojiAsyncImageResponse::EmojiAsyncImageResponse(const QString &id, const QSize &requestedSize) {
	mImage = ResourcePicture::load(QStringLiteral(":/data/emoji/"), QStringLiteral("EmojiProvider"), id, requestedSize,
	                               &mPath);
	emit finished();
}

QQuickTextureFactory *EmojiAsyncImageResponse::textureFactory() const {
	return QQuickTextureFactory::textureFactoryForImage(mImage);
}

QQuickImageResponse *EmojiProvider::requestImageResponse(const QString &id, const QSize &requestedSize) {
	return new EmojiAsyncImageResponse(id, takeFromQt(requestedSize));
}
