#pragma once

#include <QString>
#include <QtGlobal>

// The Exif orientation of JPEG files, read by Qt's own JPEG reader (which checks every length of the block).
class ExifReader {
public:
	static constexpr int OrientationTag = 274;

	// false for a file that is not JPEG or cannot be read.
	bool loadFromJpegFile(const QString &path);
	// The tag's value as a 16-bit number; 0 for any tag but the orientation, or without one.
	quint16 tagValue(int tag) const;

private:
	quint16 mOrientation = 0;
};
