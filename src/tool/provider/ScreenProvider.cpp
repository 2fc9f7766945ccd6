/*
 * Grabs a screen anew for each request, fits the grab to the asked size and reports the final size
 * to the caller. Loading is forced asynchronous, so requestImage is called off the GUI thread. A
 * null size or an index outside the current screen list ends early with the grey placeholder.
 */
#include "ScreenProvider.hpp"
#include "tool/thread/Tsan.hpp"

#include <QDebug>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

const QString ScreenProvider::ProviderId = QStringLiteral("screen");

QImage screenPlaceholder() {
	QImage image(10, 10, QImage::Format_Indexed8);
	image.fill(Qt::gray);
	return image;
}

ScreenProvider::ScreenProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {
}

QImage ScreenProvider::requestImage(const QString &id, QSize *size, const QSize &request) {
	const QSize requestedSize = takeFromQt(request);
	auto placeholder = [size]() {
		if (size) *size = QSize(10, 10);
		return screenPlaceholder();
	};
	// Null means exactly 0 x 0; an unset size (-1 x -1) passes and yields the grab unscaled.
	if (requestedSize.isNull()) return placeholder();
	const int index = id.toInt(); // not a number: 0
	const QList<QScreen *> screens = QGuiApplication::screens();
	if (index < 0 || index >= screens.size()) return placeholder();
	QScreen *screen = screens.at(index);
	const QRect geometry = screen->geometry();
	QImage grab = screen->grabWindow(0, 0, 0, geometry.width(), geometry.height()).toImage();
	// Both sides must be positive: 1920 x 1080 asked at 320 x 320 becomes 320 x 180.
	if (requestedSize.width() > 0 && requestedSize.height() > 0 && !grab.isNull())
		grab = grab.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
	if (size) *size = grab.size();
	qDebug() << "Screen(" << index << ") = " << geometry << " VG:" << screen->virtualGeometry() << " / "
	         << screen->size() << " VS:" << screen->virtualSize() << " DeviceRatio: " << screen->devicePixelRatio()
	         << ", " << grab.size() << " / " << requestedSize;
	return grab;
}
