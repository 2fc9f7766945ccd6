#pragma once

#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>

// "image://internal/<path below :/data/image/>": the program's icons and pictures.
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
