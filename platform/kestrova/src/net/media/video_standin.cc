// A stand-in for the video sources and the windows' frames until they land. Goes with their merge.
#include "../../private.hh"
#include "video_sources.hh"

#include <atomic>
#include <chrono>
#include <thread>

namespace kestrova::detail::net::media {

std::vector<std::string> cameraDevices() {
	return {};
}
namespace {
// Moving bars at the size and rate asked.
class Bars final : public VideoSource {
public:
	Bars(int width, int height, int fps) : mWidth(width), mHeight(height), mFps(fps) {
	}
	// The thread reads this object's members, so it must be joined before they go.
	~Bars() override {
		stop();
	}
	void start(VideoFrameHandler handler) override {
		// Assigning to a thread that is still joinable would terminate the process.
		stop();
		mRunning = true;
		mThread = std::thread([this, handler = std::move(handler)] {
			for (int n = 0; mRunning; ++n) {
				// A new buffer for each frame, so drawing the next one never alters a frame the
				// handler kept. Bytes past the first width × height stay at 128.
				auto planes = std::make_shared<std::vector<uint8_t>>(VideoFrame::sizeFor(mWidth, mHeight), 128);
				// Bars are 40 pixels wide, 37 levels apart modulo 256, and move 4 pixels left per
				// frame.
				for (int y = 0; y < mHeight; ++y)
					for (int x = 0; x < mWidth; ++x)
						(*planes)[size_t(y) * size_t(mWidth) + size_t(x)] = uint8_t(((x + n * 4) / 40) * 37);
				VideoFrame frame;
				frame.width = mWidth;
				frame.height = mHeight;
				frame.planes = planes;
				frame.captureUs = std::chrono::duration_cast<std::chrono::microseconds>(
				                      std::chrono::steady_clock::now().time_since_epoch())
				                      .count();
				handler(frame);
				// At 30 fps this sleeps 33 ms on top of the drawing and the handler's own time.
				std::this_thread::sleep_for(std::chrono::milliseconds(1000 / std::max(1, mFps)));
			}
		});
	}
	// Returns only after a running handler call and the sleep end, so it must not be called from
	// the handler.
	void stop() override {
		mRunning = false;
		if (mThread.joinable()) mThread.join();
	}

private:
	int mWidth, mHeight, mFps;
	std::atomic<bool> mRunning{false};
	std::thread mThread;
};
} // namespace

std::shared_ptr<VideoSource> makeVideoSource(const std::string &device, int width, int height, int fps) {
	if (device.empty()) return nullptr;
	return std::make_shared<Bars>(width, height, fps);
}
} // namespace kestrova::detail::net::media

namespace kestrova::detail {
void showVideoFrame(const void *, const net::media::VideoFrame &) {
}
void endVideoFrames(const void *) {
}
} // namespace kestrova::detail
