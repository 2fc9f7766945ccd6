#pragma once

#include <QQuickImageProvider>

// "image://avatar/<file name>": a picture of the avatars folder, nothing outside it.
class AvatarProvider : public QQuickImageProvider {
public:
	static const QString ProviderId;
	AvatarProvider();
	QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
	QString mAvatarsFolder; // ends with a separator
};
