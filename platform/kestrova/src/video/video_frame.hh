// Pictures between the video sources (cameras, the test pattern, a screen), the codec and the native windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace kestrova::detail::video {

// One picture in I420: the luma plane, then the two chroma planes at half size each way (rounded up), packed with
// no padding, so a frame is width * height + 2 * chromaWidth * chromaHeight bytes. Shared, never written once made.
struct VideoFrame {
	int width = 0, height = 0;
	std::shared_ptr<const std::vector<uint8_t>> planes;
	int64_t captureUs = 0; // steady clock, when the source took it

	int chromaWidth() const {
		return (width + 1) / 2;
	}
	int chromaHeight() const {
		return (height + 1) / 2;
	}
	static size_t sizeFor(int width, int height) {
		return size_t(width) * size_t(height) + 2 * size_t((width + 1) / 2) * size_t((height + 1) / 2);
	}
	bool valid() const {
		return width > 0 && height > 0 && planes && planes->size() == sizeFor(width, height);
	}
	const uint8_t *y() const {
		return planes->data();
	}
	const uint8_t *u() const {
		return y() + size_t(width) * size_t(height);
	}
	const uint8_t *v() const {
		return u() + size_t(chromaWidth()) * size_t(chromaHeight());
	}
};

using VideoFrameHandler = std::function<void(const VideoFrame &)>;

// What sends pictures. Frames reach the handler on the source's own thread, at its own pace.
class VideoSource {
public:
	virtual ~VideoSource() = default;
	// Frames go to the handler until stop.
	virtual void start(VideoFrameHandler handler) = 0;
	// Once it returns the handler is never called again.
	virtual void stop() = 0;
};

// A frame of that size, taken now, its planes zeroed for its maker to write (the only time they are written).
VideoFrame blankI420(int width, int height);
inline uint8_t *writableY(VideoFrame &frame) {
	return const_cast<uint8_t *>(frame.y());
}
inline uint8_t *writableU(VideoFrame &frame) {
	return const_cast<uint8_t *>(frame.u());
}
inline uint8_t *writableV(VideoFrame &frame) {
	return const_cast<uint8_t *>(frame.v());
}
// An image as packed I420 at its own size.
VideoFrame imageToI420(const QImage &image);
// The frame at another size (nearest pixel), or the same frame at its own.
VideoFrame scaleI420(const VideoFrame &frame, int width, int height);

} // namespace kestrova::detail::video
