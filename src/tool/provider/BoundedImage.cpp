#include "BoundedImage.hpp"

#include <QDebug>
#include <QImageReader>

QImage BoundedImage::read(const QString &path, const QByteArray &format) {
	QImageReader reader(path, format);
	const QSize size = reader.size();
	if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels) {
		qWarning().noquote() << QStringLiteral("[ImageProvider] Picture too large to decode (%1x%2): `%3`.")
		                            .arg(size.width())
		                            .arg(size.height())
		                            .arg(path);
		return QImage();
	}
	return reader.read();
}
