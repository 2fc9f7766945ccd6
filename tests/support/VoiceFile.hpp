#pragma once

// Sound files as the program reads them: 16-bit PCM WAV. A voice message as the recorder writes it is 8 kHz mono
// silence of the given length. For the view tests, the SDK layer's and the benchmarks alike.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace kvtest {

// Interleaved samples when there are several channels.
inline bool writeWavFile(const QString &path, quint32 rate, quint16 channels, const std::vector<int16_t> &samples) {
	const quint32 data = quint32(samples.size()) * 2;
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
	u16(1); // PCM
	u16(channels);
	u32(rate);                // samples per second
	u32(rate * channels * 2); // bytes per second
	u16(channels * 2);        // bytes per frame
	u16(16);                  // bits per sample
	bytes.append("data");
	u32(data);
	for (int16_t s : samples)
		u16(quint16(s));
	QFile file(path);
	return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeVoiceFile(const QString &path, int ms) {
	return writeWavFile(path, 8000, 1, std::vector<int16_t>(size_t(ms) * 8, 0));
}

} // namespace kvtest
