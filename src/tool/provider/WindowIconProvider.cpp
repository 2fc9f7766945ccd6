/*
 * Answers icon requests by passing DesktopTools::getWindowIcon to WindowPicture::request, which
 * checks the id, scales and sets size; smooth scaling costs more time than fast but keeps a
 * resized icon's edges even.
 */
#include "WindowIconProvider.hpp"

#include "WindowPicture.hpp"
#include "tool/DesktopTools.hpp"
#include "tool/thread/Tsan.hpp"

const QString WindowIconProvider::ProviderId = QStringLiteral("window_icon");

WindowIconProvider::WindowIconProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {
}

QImage WindowIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
	return WindowPicture::request(id, size, takeFromQt(requestedSize), &DesktopTools::getWindowIcon,
	                              Qt::SmoothTransformation);
}
