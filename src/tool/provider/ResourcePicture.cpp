/*
 * Loads a picture from the program's resources and answers a warning icon when that fails. load()
 * joins prefix and id, sends svg files to renderSvg() and leaves other formats to QImage; a null
 * image from either ends in fallback().
 */
#include "ResourcePicture.hpp"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace {

QImage fallback() {
	return QImage(QStringLiteral(":/data/image/warning-circle.svg"));
}

QImage renderSvg(const QString &path, const QSize &requestedSize) {
	QSvgRenderer renderer(path);
	if (!renderer.isValid()) {
		qWarning() << QStringLiteral("Invalid svg file: `%1`.").arg(path);
		return QImage(path);
	}
	renderer.setAspectRatioMode(Qt::KeepAspectRatio);
	QSize size = requestedSize;
	// Without a full requested size the SVG's own is used, in device pixels: 24x24 at a ratio of
	// 1.5 gives 36x36.
	if (size.width() <= 0 || size.height() <= 0) {
		const QScreen *screen = QGuiApplication::primaryScreen();
		const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
		size = QSize(qRound(renderer.defaultSize().width() * ratio), qRound(renderer.defaultSize().height() * ratio));
	}
	QImage image(size, QImage::Format_ARGB32_Premultiplied);
	if (image.isNull()) {
		qWarning() << QStringLiteral("Unable to create image from path: `%1`.").arg(path);
		return QImage(path);
	}
	// A new QImage holds uninitialised memory, which would show wherever the SVG draws nothing.
	image.fill(Qt::transparent);
	QPainter painter(&image);
	renderer.render(&painter);
	return image;
}

} // namespace

// path must not be null: it receives the full path even when the fallback is returned.
QImage ResourcePicture::load(const QString &prefix,
                             const QString &tag,
                             const QString &id,
                             const QSize &requestedSize,
                             QString *path) {
	*path = prefix + id;
	if (!QFileInfo::exists(*path)) {
		qDebug().noquote() << QStringLiteral("[%1] File doesn't exist: `%2`.").arg(tag, *path);
		return fallback();
	}
	QFile file(*path);
	if (!file.open(QIODevice::ReadOnly)) {
		qWarning() << QStringLiteral("[%1] Unable to open file: `%2`.").arg(tag, *path);
		return fallback();
	}
	// Only the lower-case suffix is rendered; "SVG" is read as any other picture.
	const QImage image =
	    QFileInfo(*path).suffix() == QLatin1String("svg") ? renderSvg(*path, requestedSize) : QImage(*path);
	return image.isNull() ? fallback() : image;
}
