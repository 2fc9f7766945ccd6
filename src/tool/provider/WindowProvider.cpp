#include "WindowProvider.hpp"

#include "ScreenProvider.hpp"
#include "tool/DesktopTools.hpp"

const QString WindowProvider::ProviderId = QStringLiteral("window");
const QString WindowIconProvider::ProviderId = QStringLiteral("window_icon");

namespace {

// The two differ only in the picture's source and the smoothing of its scaling.
QImage windowPicture(const QString &id,
                     QSize *size,
                     const QSize &requestedSize,
                     QImage (*source)(qulonglong),
                     Qt::TransformationMode mode) {
	const qlonglong handle = id.toLongLong(); // not a number: 0
	if (requestedSize.isNull() || handle <= 0) {
		if (size) *size = QSize(10, 10);
		return screenPlaceholder();
	}
	QImage image = source(qulonglong(handle));
	if (requestedSize.isValid() && !image.isNull()) image = image.scaled(requestedSize, Qt::KeepAspectRatio, mode);
	if (size) *size = image.size();
	return image;
}

} // namespace

WindowProvider::WindowProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {
}

QImage WindowProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
	return windowPicture(id, size, requestedSize, &DesktopTools::takeWindowSnapshot, Qt::FastTransformation);
}

WindowIconProvider::WindowIconProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {
}

QImage WindowIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
	return windowPicture(id, size, requestedSize, &DesktopTools::getWindowIcon, Qt::SmoothTransformation);
}
