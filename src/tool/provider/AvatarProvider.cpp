#include "AvatarProvider.hpp"

#include <QDir>
#include <QFileInfo>

#include "BoundedImage.hpp"
#include "tool/paths/AppPaths.hpp"

const QString AvatarProvider::ProviderId = QStringLiteral("avatar");

AvatarProvider::AvatarProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading),
      mAvatarsFolder(AppPaths::avatarsFolder()) {
}

QImage AvatarProvider::requestImage(const QString &id, QSize *size, const QSize &) {
	QImage image;
	// Ids are plain file names: nothing that could name a file of another folder is even looked at.
	const bool plainName = !id.isEmpty() && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
	                       !id.contains(QLatin1String(".."));
	if (plainName) {
		// A link inside the folder may still point elsewhere: the file itself must lie in the folder.
		const QString file = QFileInfo(mAvatarsFolder + id).canonicalFilePath();
		const QString folder = QFileInfo(mAvatarsFolder).canonicalFilePath();
		if (!file.isEmpty() && !folder.isEmpty() && QFileInfo(file).absolutePath() == folder)
			image = BoundedImage::read(file);
	}
	if (size) *size = image.size();
	return image;
}
