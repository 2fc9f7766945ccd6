// Pictures in I420 made from others: an image, or the same picture at another size.
#include <QImage>
#include <algorithm>
#include <chrono>

#include "video_frame.hh"

namespace kestrova::detail::video {
VideoFrame blankI420(int width, int height) {
	VideoFrame out;
	out.width = width;
	out.height = height;
	// The vector starts zeroed and holds all three planes; 5x3 takes 15 luma bytes plus two 3x2
	// chroma planes, 27 in all.
	out.planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(width, height));
	out.captureUs =
	    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
	        .count();
	return out;
}

namespace {

uint8_t clampByte(int value) {
	return uint8_t(std::clamp(value, 0, 255));
}

} // namespace

// BT.601 limited range, as the codec expects.
VideoFrame imageToI420(const QImage &source) {
	// One 32-bit layout whatever the input, so each scan line can be read as QRgb. A null image
	// stays null and ends as an invalid frame below.
	const QImage image = source.convertToFormat(QImage::Format_RGB32);
	const int w = image.width(), h = image.height();
	if (w <= 0 || h <= 0) return {};
	VideoFrame out = blankI420(w, h);
	uint8_t *y = writableY(out), *u = writableU(out), *v = writableV(out);
	const int cw = out.chromaWidth();
	for (int row = 0; row < h; ++row) {
		const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
		for (int col = 0; col < w; ++col) {
			const int r = qRed(line[col]), g = qGreen(line[col]), b = qBlue(line[col]);
			// The weights add up to 220, so white gives (220 * 255 + 128) >> 8 = 219, plus 16 is
			// 235; black gives 16.
			y[size_t(row) * size_t(w) + size_t(col)] = clampByte(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
			// Chroma comes from the top left pixel of each 2x2 block, not an average. With an odd
			// width of 5, column 4 still fills the third sample.
			if ((row & 1) || (col & 1)) continue;
			const size_t c = size_t(row / 2) * size_t(cw) + size_t(col / 2);
			// Each chroma row of weights sums to zero, so any grey lands on 128.
			u[c] = clampByte(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
			v[c] = clampByte(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
		}
	}
	return out;
}

VideoFrame scaleI420(const VideoFrame &frame, int width, int height) {
	if (!frame.valid() || width <= 0 || height <= 0) return {};
	// The copy shares its planes with the input.
	if (frame.width == width && frame.height == height) return frame;
	VideoFrame out = blankI420(width, height);
	out.captureUs = frame.captureUs;
	auto scale = [](const uint8_t *from, int fw, int fh, uint8_t *to, int tw, int th) {
		for (int row = 0; row < th; ++row) {
			// Rounds down, so the index stays below fh: 4 rows to 2 picks rows 0 and 2. The
			// product is 64-bit so it cannot overflow int.
			const uint8_t *line = from + size_t(int64_t(row) * fh / th) * size_t(fw);
			for (int col = 0; col < tw; ++col)
				to[size_t(row) * size_t(tw) + size_t(col)] = line[size_t(int64_t(col) * fw / tw)];
		}
	};
	scale(frame.y(), frame.width, frame.height, writableY(out), width, height);
	scale(frame.u(), frame.chromaWidth(), frame.chromaHeight(), writableU(out), out.chromaWidth(), out.chromaHeight());
	scale(frame.v(), frame.chromaWidth(), frame.chromaHeight(), writableV(out), out.chromaWidth(), out.chromaHeight());
	return out;
}

} // namespace kestrova::detail::video
