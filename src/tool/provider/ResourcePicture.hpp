#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ResourcePicture {
// A picture of the resources below prefix: svg rendered at the requested size (or its own size times the
// primary screen's ratio), other formats as stored; the warning-circle picture when it cannot be had. tag names
// the provider in the log. path receives the resolved path.
QImage load(const QString &prefix, const QString &tag, const QString &id, const QSize &requestedSize, QString *path);
} // namespace ResourcePicture
