#pragma once

#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>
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

// "image://internal-now/<path>": the same pictures, made on the thread that asks for them, at once. For the icons
// of a view's first frame, which must not arrive in later frames one after another; any other stays on
// "image://internal/", made off the UI thread.
class ImageNowProvider : public QQuickImageProvider {
public:
	static const QString ProviderId;
	ImageNowProvider();
	QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
