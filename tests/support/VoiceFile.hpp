#pragma once

// A voice message as the recorder writes it: 8 kHz mono 16-bit PCM WAV, silence of the given length. For the view
// tests and the benchmarks alike.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace kvtest {

inline bool writeVoiceFile(const QString &path, int ms) {
	const quint32 data = quint32(ms) * 16;
	QByteArray bytes("RIFF");
	auto u32 = [&bytes](quint32 v) {
		for (int i = 0; i < 4; ++i, v >>= 8)
			bytes.append(char(v & 0xff));
	};
	auto u16 = [&bytes](quint16 v) {
		bytes.append(char(v & 0xff));
		bytes.append(char(v >> 8));
	};
	u32(36 + data);
	bytes.append("WAVEfmt ");
	u32(16);
	u16(1);     // PCM
	u16(1);     // mono
	u32(8000);  // samples per second
	u32(16000); // bytes per second
	u16(2);     // bytes per frame
	u16(16);    // bits per sample
	bytes.append("data");
	u32(data);
	bytes.append(QByteArray(int(data), '\0'));
	QFile file(path);
	return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace kvtest
