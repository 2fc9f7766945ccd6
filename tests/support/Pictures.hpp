#pragma once
// Picture files made byte by byte, for the tests of the code that reads pictures from outside.
#include <QByteArray>
#include <QtEndian>

namespace kvtest {

inline quint32 crc32(const QByteArray &data) {
	quint32 crc = 0xffffffffu;
	for (const char byte : data) {
		crc ^= quint8(byte);
		for (int k = 0; k < 8; ++k)
			crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
	}
	return ~crc;
}

inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data) {
	QByteArray chunk(4, '\0');
	qToBigEndian<quint32>(quint32(data.size()), chunk.data());
	chunk += type + data;
	QByteArray crc(4, '\0');
	qToBigEndian<quint32>(crc32(type + data), crc.data());
	return chunk + crc;
}

// A PNG header that declares a picture of width x height pixels, without the pixels.
inline QByteArray hugePng(quint32 width, quint32 height) {
	QByteArray header(13, '\0');
	qToBigEndian<quint32>(width, header.data());
	qToBigEndian<quint32>(height, header.data() + 4);
	header[8] = 8; // 8 bits
	header[9] = 2; // RGB
	return QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", header) +
	       pngChunk("IDAT", QByteArray::fromHex("789c030000000001")) + pngChunk("IEND", QByteArray());
}

} // namespace kvtest
