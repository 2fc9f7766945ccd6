// The file a call is recorded into: 8 kHz mono 16-bit PCM, in a Matroska file, or in a WAV file when the name
// ends in ".wav". A simulated call records its simulated signal (a 440 Hz tone at the recorded level); a network
// call its real sound, kept beside the file until the recording ends.
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "private.hh"

namespace kestrova::detail {
namespace {

// Turns a source of samples into a finished sound file. Both writers pull their sound through a
// Samples function, so the tone of writeCallRecording() and the stored sound of SoundRecording
// share one path: writeSamples() picks the format, and the writer asks for one range after
// another. SoundRecording goes through open(), append() and finish(), with raw samples kept in a
// side file until finish() converts them.
constexpr int SampleRate = 8000;
constexpr int BlockMs = 100;     // one SimpleBlock
constexpr int ClusterMs = 10000; // block timecodes stay far inside 16 bits
constexpr double ToneHz = 440.0;
constexpr double Pi = 3.14159265358979323846;

// Samples [first, first + count) of the recording, little-endian.
using Samples = std::function<std::string(int64_t first, int64_t count)>;

std::string toneSamples(int64_t first, int64_t count, double amplitude) {
	std::string out(size_t(count) * 2, '\0');
	for (int64_t i = 0; i < count; ++i) {
		// Time comes from the position in the whole recording, not in this range, so the tone runs
		// on without a jump from one block to the next.
		const double t = double(first + i) / SampleRate;
		const auto v = int16_t(std::lround(amplitude * std::sin(2 * Pi * ToneHz * t)));
		out[size_t(i) * 2] = char(uint16_t(v) & 0xff);
		out[size_t(i) * 2 + 1] = char(uint16_t(v) >> 8);
	}
	return out;
}

// EBML: an element is its id, its size as a variable-length integer, then its data.
std::string vint(uint64_t value) {
	int length = 1;
	// Each byte of length gives 7 bits of value, and the pattern of all ones is left free because
	// EBML reserves it for an unknown size. So 126 takes one byte, 0xFE, while 127 takes two, 0x40
	// 0x7F.
	while (length < 8 && value >= (uint64_t(1) << (7 * length)) - 1)
		++length;
	std::string out(size_t(length), '\0');
	for (int i = length - 1; i >= 0; --i, value >>= 8)
		out[size_t(i)] = char(value & 0xff);
	// The marker bit tells a reader the length: 0x80 for one byte, 0x40 for two, down to 0x01 for
	// eight.
	out[0] = char(uint8_t(out[0]) | (0x80 >> (length - 1)));
	return out;
}

std::string id(uint32_t value) {
	std::string out;
	// Leading zero bytes are skipped, so 0xE7 gives one byte and 0x4286 two. An id already carries
	// its own length marker and does not go through vint().
	for (int shift = 24; shift >= 0; shift -= 8)
		if (value >> shift || !out.empty()) out += char((value >> shift) & 0xff);
	return out;
}

std::string element(uint32_t elementId, const std::string &data) {
	return id(elementId) + vint(data.size()) + data;
}

std::string uinteger(uint32_t elementId, uint64_t value) {
	std::string data;
	// The loop runs at least once, so zero still gets a data byte; 1000 becomes 0x03 0xE8.
	do {
		data.insert(data.begin(), char(value & 0xff));
		value >>= 8;
	} while (value);
	return element(elementId, data);
}

std::string float64(uint32_t elementId, double value) {
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	std::string data(8, '\0');
	// EBML numbers are big-endian, unlike the samples, so the bytes are filled from the last to
	// the first.
	for (int i = 7; i >= 0; --i, bits >>= 8)
		data[size_t(i)] = char(bits & 0xff);
	return element(elementId, data);
}

std::string cluster(int64_t startMs, int64_t endMs, const Samples &samples) {
	std::string body = uinteger(0xE7, uint64_t(startMs)); // Timecode
	for (int64_t blockMs = startMs; blockMs < endMs; blockMs += BlockMs) {
		const int64_t first = blockMs * SampleRate / 1000;
		// The last block may be short: for a recording of 10250 ms, the second cluster ends with a
		// block of 50 ms, 400 samples instead of 800.
		const int64_t last = std::min(blockMs + BlockMs, endMs) * SampleRate / 1000;
		// Counted from the cluster's start, so it is at most 9900 with these constants. A longer
		// ClusterMs must still fit 16 signed bits.
		const auto relative = int16_t(blockMs - startMs);
		std::string block = vint(1); // track 1
		block += char(uint16_t(relative) >> 8);
		block += char(uint16_t(relative) & 0xff);
		block += char(0x80); // key frame
		block += samples(first, last - first);
		body += element(0xA3, block); // SimpleBlock
	}
	return element(0x1F43B675, body);
}

bool writeMatroska(const std::string &path, int64_t durationMs, const Samples &samples) {
	const std::string header =
	    element(0x1A45DFA3, uinteger(0x4286, 1) + uinteger(0x42F7, 1) + uinteger(0x42F2, 4) + uinteger(0x42F3, 8) +
	                            element(0x4282, "matroska") + uinteger(0x4287, 4) + uinteger(0x4285, 2));
	const std::string info = element(0x1549A966, uinteger(0x2AD7B1, 1000000) + float64(0x4489, double(durationMs)) +
	                                                 element(0x4D80, "kestrova") + element(0x5741, "kestrova"));
	const std::string audio = element(0xE1, float64(0xB5, SampleRate) + uinteger(0x9F, 1) + uinteger(0x6264, 16));
	const std::string tracks =
	    element(0x1654AE6B, element(0xAE, uinteger(0xD7, 1) + uinteger(0x73C5, 1) + uinteger(0x83, 2) +
	                                          element(0x86, "A_PCM/INT/LIT") + audio));
	// The clusters are made twice, once to size the segment: it keeps only one cluster in memory.
	uint64_t segmentSize = info.size() + tracks.size();
	// The segment's size stands before its content, so both passes must yield the same number of
	// bytes. A Samples function therefore has to return exactly the count asked for, each time.
	for (int64_t start = 0; start < durationMs; start += ClusterMs)
		segmentSize += cluster(start, std::min(start + ClusterMs, durationMs), samples).size();
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	if (!out) return false;
	const std::string segmentHead = id(0x18538067) + vint(segmentSize);
	out << header << segmentHead << info << tracks;
	for (int64_t start = 0; start < durationMs && out; start += ClusterMs)
		out << cluster(start, std::min(start + ClusterMs, durationMs), samples);
	out.flush();
	return bool(out);
}

bool writeWav(const std::string &path, int64_t durationMs, const Samples &source) {
	const int64_t samples = durationMs * SampleRate / 1000;
	const auto dataSize = uint32_t(samples * 2);
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	if (!out) return false;
	auto u32 = [&out](uint32_t v) {
		for (int i = 0; i < 4; ++i, v >>= 8)
			out.put(char(v & 0xff));
	};
	auto u16 = [&out](uint16_t v) {
		out.put(char(v & 0xff));
		out.put(char(v >> 8));
	};
	out.write("RIFF", 4);
	// The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
	// samples.
	u32(36 + dataSize);
	out.write("WAVEfmt ", 8);
	u32(16);
	u16(1); // PCM
	u16(1); // mono
	u32(SampleRate);
	u32(SampleRate * 2);
	u16(2);
	u16(16);
	out.write("data", 4);
	u32(dataSize);
	// One second at a time, 16000 bytes, so a long recording is never in memory whole.
	for (int64_t first = 0; first < samples && out; first += SampleRate)
		out << source(first, std::min<int64_t>(SampleRate, samples - first));
	out.flush();
	return bool(out);
}

bool endsWith(const std::string &text, const std::string &suffix) {
	if (text.size() < suffix.size()) return false;
	// Only the text is lowered, so the suffix must be given in lower case; "CALL.WAV" then matches
	// ".wav". The cast is needed because tolower() is undefined for negative values.
	for (size_t i = 0; i < suffix.size(); ++i)
		if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
	return true;
}

bool writeSamples(const std::string &path, int64_t durationMs, const Samples &samples) {
	return endsWith(path, ".wav") ? writeWav(path, durationMs, samples) : writeMatroska(path, durationMs, samples);
}

} // namespace

bool writeCallRecording(const std::string &path, int64_t durationMs, float levelDb) {
	if (path.empty() || durationMs < 0) return false;
	// A recording is its user's alone: made so, and one left open to others by an older version closed.
	const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
	if (fd < 0) return false;
	::close(fd);
	// The mode given to open() applies only to a file it creates, so an existing one needs this
	// call too. It comes before the writer truncates the file and fills it.
	keepPrivate(path);
	// Levels above 0 dB are held at full scale, which keeps each sample within 16 bits; -20 dB
	// gives an amplitude of 3276.7.
	const double amplitude = 32767.0 * std::pow(10.0, std::min(0.f, levelDb) / 20.0);
	return writeSamples(path, durationMs,
	                    [amplitude](int64_t first, int64_t count) { return toneSamples(first, count, amplitude); });
}

SoundRecording::~SoundRecording() {
	if (mFd >= 0) finish();
}

// Refused while a recording is already open. Only the side file is created here, readable as well
// as writable because finish() reads it back; the final path stays untouched until then.
bool SoundRecording::open(const std::string &path) {
	if (mFd >= 0 || path.empty()) return false;
	mPath = path;
	mPart = path + ".part";
	mFd = ::open(mPart.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	mSamples = 0;
	return mFd >= 0;
}

void SoundRecording::append(const int16_t *pcm, size_t count) {
	if (mFd < 0 || !count) return;
	std::string bytes(count * 2, '\0');
	for (size_t i = 0; i < count; ++i) {
		// Bytes are laid out by hand in the order Samples promises, so finish() can pass them on
		// unchanged on any machine.
		bytes[i * 2] = char(uint16_t(pcm[i]) & 0xff);
		bytes[i * 2 + 1] = char(uint16_t(pcm[i]) >> 8);
	}
	if (::write(mFd, bytes.data(), bytes.size()) == ssize_t(bytes.size())) mSamples += int64_t(count);
}

bool SoundRecording::finish() {
	if (mFd < 0) return false;
	const int fd = mFd;
	// Cleared first, so a second finish() returns false and the destructor does nothing more.
	mFd = -1;
	const int64_t total = mSamples;
	auto samples = [fd, total](int64_t first, int64_t count) {
		std::string out(size_t(count) * 2, '\0');
		const int64_t have = std::max<int64_t>(0, std::min(count, total - first));
		if (have > 0) {
			// pread() takes its own offset, so it does not depend on where append() stopped, and
			// the Matroska writer can read each range twice. Whatever is not read stays zero,
			// which is silence.
			const ssize_t n = ::pread(fd, out.data(), size_t(have) * 2, off_t(first) * 2);
			if (n < 0) std::fill(out.begin(), out.end(), '\0');
		}
		return out;
	};
	bool written = false;
	// Made the user's alone before a sample is written, as every recording.
	if (const int out = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); out >= 0) {
		::close(out);
		keepPrivate(mPath);
		// Length is cut to whole milliseconds of 8 samples: 12345 samples give 1543 ms, which
		// writes 12344 of them.
		written = writeSamples(mPath, total * 1000 / SampleRate, samples);
	}
	::close(fd);
	std::error_code ignored;
	// The side file goes whether or not the writing succeeded, and a failure to remove it does not
	// change the result.
	std::filesystem::remove(mPart, ignored);
	return written;
}

} // namespace kestrova::detail
