#pragma once

#include <QQuickImageProvider>

// The grey 10 x 10 picture the screen and window providers give for an unusable request.
QImage screenPlaceholder();

// "image://screen/<index>": a live grab of that screen.
class ScreenProvider : public QQuickImageProvider {
public:
	static const QString ProviderId;
	ScreenProvider();
	QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
