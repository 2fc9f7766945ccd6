#pragma once

#include <QQuickAsyncImageProvider>
#include <QQuickImageResponse>

#include "tool/AbstractObject.hpp"

// "image://thumbnail/<local path, percent-encoded>": a preview of a picture file of at most 285 x 345 pixels.
class ThumbnailAsyncImageResponse : public QQuickImageResponse, public AbstractObject {
public:
	static constexpr int Width = 285;
	static constexpr int Height = 345;

	ThumbnailAsyncImageResponse(const QString &id, const QSize &requestedSize);
	QQuickTextureFactory *textureFactory() const override;

	const QImage &image() const {
		return mImage;
	}
	// source is the picture read from path (not empty).
	static QImage createThumbnail(const QString &path, const QImage &source);

private:
	QImage mImage;
	QString mPath;

	DECLARE_ABSTRACT_OBJECT
};

class ThumbnailProvider : public QQuickAsyncImageProvider {
public:
	static const QString ProviderId;
	QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};
