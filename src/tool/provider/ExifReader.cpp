#include "ExifReader.hpp"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

bool ExifReader::loadFromJpegFile(const QString &path) {
	mOrientation = 0;
	QFile file(path);
	if (!file.open(QIODevice::ReadOnly)) return false;
	QImageReader reader(&file);
	reader.setDecideFormatFromContent(true);
	if (reader.format() != "jpeg") return false;
	// The reader gives the orientation as the transformation it stands for; each of the eight is distinct.
	switch (reader.transformation()) {
		case QImageIOHandler::TransformationMirror: mOrientation = 2; break;
		case QImageIOHandler::TransformationRotate180: mOrientation = 3; break;
		case QImageIOHandler::TransformationFlip: mOrientation = 4; break;
		case QImageIOHandler::TransformationFlipAndRotate90: mOrientation = 5; break;
		case QImageIOHandler::TransformationRotate90: mOrientation = 6; break;
		case QImageIOHandler::TransformationMirrorAndRotate90: mOrientation = 7; break;
		case QImageIOHandler::TransformationRotate270: mOrientation = 8; break;
		default: mOrientation = 0; break; // 1, none, or a value out of range
	}
	return true;
}

quint16 ExifReader::tagValue(int tag) const {
	return tag == OrientationTag ? mOrientation : 0;
}
