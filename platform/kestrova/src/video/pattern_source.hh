// The test pattern: a camera stand-in for tests and machines without one. Colour bars, a grey block that moves
// across them and the frame number written in luma digits at the top left, at the size and rate asked. Its frames
// come from a thread of its own while started; stopped, it has no thread and costs nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "video_frame.hh"

namespace kestrova::detail::video {

class PatternSource final : public VideoSource {
public:
	PatternSource(int width, int height, int fps);
	~PatternSource() override;
	void start(VideoFrameHandler handler) override;
	void stop() override;

	// The picture numbered n (any thread): what the source sends as its n-th frame.
	static VideoFrame draw(int width, int height, uint64_t n);

private:
	// Shared with its thread, which may outlive the source when stopped from its own handler.
	struct Run {
		std::mutex mutex;
		std::condition_variable wake;
		bool stopping = false;
	};
	static void run(std::shared_ptr<Run> run, VideoFrameHandler handler, int width, int height, int fps);
	const int mWidth, mHeight, mFps;
	std::mutex mControl; // start and stop may come from different threads (the handler's own)
	std::shared_ptr<Run> mRun;
	std::thread mThread;
};

} // namespace kestrova::detail::video
