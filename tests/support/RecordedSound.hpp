#pragma once

// What a recording holds, read back from its file: the Matroska files of the SDK layer (EBML header, one segment
// of Info, Tracks and clusters of PCM SimpleBlocks) or a PCM WAV file. Only the elements those files use are read;
// anything else gives an empty result (`format` empty).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvtest {

struct RecordedSound {
	QString format; // "matroska", "wav" or empty
	int sampleRate = 0;
	double durationMs = 0; // Matroska: the Info's Duration; WAV: from the data size
	std::vector<int16_t> samples;

	double samplesMs() const {
		return sampleRate ? 1000.0 * double(samples.size()) / sampleRate : 0;
	}
	// Root mean square of the samples, in dB of full scale; -inf for none.
	double rmsDb() const {
		if (samples.empty()) return -INFINITY;
		double sum = 0;
		for (int16_t s : samples)
			sum += double(s) * double(s);
		return 20 * std::log10(std::sqrt(sum / double(samples.size())) / 32767.0);
	}
};

namespace detail {

struct EbmlReader {
	const QByteArray &data;
	qsizetype pos = 0;
	bool ok = true;

	uint64_t vint(bool keepMarker) {
		if (pos >= data.size()) return ok = false, 0;
		const auto first = uint8_t(data[pos]);
		int length = 1;
		while (length <= 8 && !(first & (0x80 >> (length - 1))))
			++length;
		if (length > 8 || pos + length > data.size()) return ok = false, 0;
		uint64_t value = keepMarker ? first : (first & (0xFF >> length));
		for (int i = 1; i < length; ++i)
			value = (value << 8) | uint8_t(data[pos + i]);
		pos += length;
		return value;
	}
	uint64_t uinteger(qsizetype size) {
		uint64_t value = 0;
		for (qsizetype i = 0; i < size; ++i)
			value = (value << 8) | uint8_t(data[pos + i]);
		return value;
	}
	double float64(qsizetype size) {
		if (size != 8) return 0;
		uint64_t bits = uinteger(8);
		double value;
		std::memcpy(&value, &bits, sizeof value);
		return value;
	}
};

inline void readMatroska(const QByteArray &data, qsizetype from, qsizetype to, RecordedSound &out, EbmlReader &r) {
	r.pos = from;
	while (r.ok && r.pos < to) {
		const uint64_t id = r.vint(true);
		const auto size = qsizetype(r.vint(false));
		const qsizetype start = r.pos, end = r.pos + size;
		if (!r.ok || end > to) return void(r.ok = false);
		switch (id) {
			case 0x18538067: // Segment
			case 0x1549A966: // Info
			case 0x1654AE6B: // Tracks
			case 0xAE:       // TrackEntry
			case 0xE1:       // Audio
			case 0x1F43B675: // Cluster
				readMatroska(data, start, end, out, r);
				break;
			case 0x4489: r.pos = start, out.durationMs = r.float64(size); break;
			case 0xB5: r.pos = start, out.sampleRate = int(r.float64(size)); break;
			case 0xA3: { // SimpleBlock: track, timecode (2), flags, then little-endian samples
				r.pos = start;
				r.vint(false);
				for (qsizetype i = r.pos + 3; i + 1 < end; i += 2)
					out.samples.push_back(int16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8)));
				break;
			}
			default: break;
		}
		r.pos = end;
	}
}

} // namespace detail

inline RecordedSound readRecordedSound(const QString &path) {
	RecordedSound out;
	QFile file(path);
	if (!file.open(QIODevice::ReadOnly)) return out;
	const QByteArray data = file.readAll();
	if (data.startsWith("RIFF") && data.size() >= 44 && data.mid(8, 4) == "WAVE") {
		out.format = QStringLiteral("wav");
		out.sampleRate = int(uint8_t(data[24]) | (uint8_t(data[25]) << 8) | (uint8_t(data[26]) << 16));
		for (qsizetype i = 44; i + 1 < data.size(); i += 2)
			out.samples.push_back(int16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8)));
		out.durationMs = out.samplesMs();
		return out;
	}
	detail::EbmlReader reader{data};
	detail::readMatroska(data, 0, data.size(), out, reader);
	if (reader.ok && data.contains("matroska")) out.format = QStringLiteral("matroska");
	else out = RecordedSound();
	return out;
}

} // namespace kvtest
