/*
 * Turns a textual window handle into a picture through the source function its caller passes in.
 */
#include "WindowPicture.hpp"

#include "ScreenProvider.hpp"

QImage WindowPicture::request(const QString &id,
                              QSize *size,
                              const QSize &requestedSize,
                              QImage (*source)(qulonglong),
                              Qt::TransformationMode mode) {
	// Parsed as signed so that a negative id is refused before the cast to unsigned could make it
	// a huge handle.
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
