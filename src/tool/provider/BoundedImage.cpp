/*
 * Compares the size a picture declares with MaxPixels before decoding, so an oversized one costs
 * no pixel memory.
 */
#include "BoundedImage.hpp"

#include <QDebug>
#include <QImageReader>

QImage BoundedImage::read(const QString &path, const QByteArray &format) {
	QImageReader reader(path, format);
	return read(reader);
}

QImage BoundedImage::read(QImageReader &reader, const char *who) {
	const QSize size = reader.size();
	// In qint64, as 65536 x 65536 would overflow an int; 8192 x 4096 is exactly the limit and
	// passes.
	if (size.isValid() && qint64(size.width()) * size.height() > MaxPixels) {
		qWarning().noquote() << QStringLiteral("[%1] Picture too large to decode (%2x%3): `%4`.")
		                            .arg(QLatin1String(who))
		                            .arg(size.width())
		                            .arg(size.height())
		                            .arg(reader.fileName());
		return QImage();
	}
	return reader.read();
}
