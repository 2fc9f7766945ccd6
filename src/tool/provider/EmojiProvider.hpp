/*
 * Serves emoji pictures to QML: the provider makes one response per request, whose constructor has
 * already loaded the picture when Qt asks textureFactory() to wrap it.
 */
#pragma once

#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>

// "image://emoji/<path below :/data/emoji/>": emoji pictures ("emojiSvgs") and the picker's icons ("icons").
class EmojiAsyncImageResponse : public QQuickImageResponse {
public:
	EmojiAsyncImageResponse(const QString &id, const QSize &requestedSize);
	QQuickTextureFactory *textureFactory() const override;

	const QImage &image() const {
		return mImage;
	}

private:
	QImage mImage;
	// Full resource path, filled in by ResourcePicture::load().
	QString mPath;
};

class EmojiProvider : public QQuickAsyncImageProvider {
public:
	static const QString ProviderId;
	QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};
