#pragma once

#include <QQuickImageProvider>

// "image://window/<native handle>": a live capture of that window.
class WindowProvider : public QQuickImageProvider {
public:
	static const QString ProviderId;
	WindowProvider();
	QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
