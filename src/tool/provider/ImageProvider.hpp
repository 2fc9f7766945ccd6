#pragma once

#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>

// "image://internal/<path below :/data/image/>[?color=<rrggbb or aarrggbb>]": the program's icons and pictures,
// an icon given a colour drawn as its silhouette in that colour.
class ImageAsyncImageResponse : public QQuickImageResponse {
public:
	ImageAsyncImageResponse(const QString &id, const QSize &requestedSize);
	QQuickTextureFactory *textureFactory() const override;

	const QImage &image() const {
		return mImage;
	}

private:
	QImage mImage;
	QString mPath;
};

class ImageProvider : public QQuickAsyncImageProvider {
public:
	static const QString ProviderId;
	QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};
