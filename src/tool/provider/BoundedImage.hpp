#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QImageReader;

namespace BoundedImage {
// Pictures of files come from outside: larger ones are not decoded at all.
constexpr qint64 MaxPixels = 32LL * 1024 * 1024;

// The picture of the file, in the given format or the one the reader picks; empty when it cannot be read or
// its declared size is above MaxPixels (logged).
QImage read(const QString &path, const QByteArray &format = QByteArray());
// The same with a reader set up by the caller; who names the caller in the log line.
QImage read(QImageReader &reader, const char *who = "ImageProvider");
} // namespace BoundedImage
