#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace WindowPicture {
// The window and window-icon providers differ only in the picture's source and the smoothing of its scaling:
// the placeholder for an unusable id or a null requested size, else the source's picture scaled to the
// requested size (an empty picture when the source has none).
QImage request(const QString &id,
               QSize *size,
               const QSize &requestedSize,
               QImage (*source)(qulonglong),
               Qt::TransformationMode mode);
} // namespace WindowPicture
