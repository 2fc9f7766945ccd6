#pragma once

#include <QQuickImageProvider>

// "image://window_icon/<native handle>": the icon of that window.
class WindowIconProvider : public QQuickImageProvider {
public:
	static const QString ProviderId;
	WindowIconProvider();
	QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
