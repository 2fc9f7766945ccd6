/*
 * Answers window capture requests by passing DesktopTools::takeWindowSnapshot to
 * WindowPicture::request; fast scaling trades smoothness for speed, as a whole window can hold
 * many pixels.
 */
#include "WindowProvider.hpp"

#include "WindowPicture.hpp"
#include "tool/DesktopTools.hpp"
#include "tool/thread/Tsan.hpp"

const QString WindowProvider::ProviderId = QStringLiteral("window");

WindowProvider::WindowProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {
}

QImage WindowProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
	return WindowPicture::request(id, size, takeFromQt(requestedSize), &DesktopTools::takeWindowSnapshot,
	                              Qt::FastTransformation);
}
