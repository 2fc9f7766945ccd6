// libFuzzer target: any bytes as what a secondary sends the primary over the single-instance channel, read
// step by step as the primary reads them. Beyond the sanitizers it stops on a step that takes the wrong number
// of bytes or goes on after a rejection.
#include <QtEndian>
#include <singleinstance/FrameReader.hpp>

#include "FuzzCheck.hpp"

namespace {

const QByteArray ServerName = "kv-0123456789abcdef0123456789abcdef";

// With the mode's low bit set, the connection frame's checksum is made right, so that the fuzzer reaches the
// messages behind it.
QByteArray withValidChecksum(QByteArray bytes) {
	if (bytes.size() < FrameReader::LengthSize) return bytes;
	const qint64 length = qFromBigEndian<qint64>(bytes.constData());
	if (length < 2 || length > bytes.size() - FrameReader::LengthSize) return bytes;
	const qsizetype end = FrameReader::LengthSize + length;
	const quint16 checksum = qChecksum(QByteArrayView(bytes.constData() + FrameReader::LengthSize, length - 2));
	qToBigEndian<quint16>(checksum, bytes.data() + end - 2);
	return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0) return 0;
	QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
	if (data[0] & 1) bytes = withValidChecksum(bytes);
	FrameReader reader((data[0] & 2) ? ServerName : QByteArray("kv-other"));
	qsizetype at = 0;
	bool rejected = false;
	while (true) {
		const qint64 expected = reader.expected();
		if (expected < 0) fuzz::fail("negative length expected", bytes.toHex());
		if (rejected) {
			if (reader.take(QByteArray()) != FrameReader::Step::Rejected) fuzz::fail("reading after a rejection", bytes.toHex());
			break;
		}
		if (expected > bytes.size() - at) break;
		const FrameReader::Step step = reader.take(bytes.mid(at, expected));
		at += expected;
		if (step == FrameReader::Step::Rejected) rejected = true;
		if (step == FrameReader::Step::Message && reader.message().size() != expected)
			fuzz::fail("message of the wrong size", bytes.toHex());
	}
	return 0;
}
