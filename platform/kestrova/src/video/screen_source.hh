// A shared screen or window as a video source, at a low rate. Qt grabs it on the application's thread (the only
// one QScreen may be used from); the source's own thread asks for one grab at a time, makes it I420 and hands it
// on, so a busy application thread gives fewer frames, never a queue. No application, no screen (offscreen):
// no frames, never a crash.
#pragma once

#include <memory>
#include <mutex>

#include "kestrova/video_source_descriptor.hh"
#include "video_frame.hh"

namespace kestrova::detail::video {

class ScreenSource final : public VideoSource {
public:
	// Frames fit in width x height with the screen's aspect kept (even sizes).
	ScreenSource(const VideoSourceDescriptor &what, int width, int height, int fps);
	~ScreenSource() override;
	void start(VideoFrameHandler handler) override;
	void stop() override;

	struct State;

private:
	const VideoSourceScreenSharingType mType;
	const intptr_t mHandle;
	const int mWidth, mHeight, mFps;
	std::mutex mControl; // start and stop may come from different threads (the handler's own)
	std::shared_ptr<State> mState;
};

// The source for what a call shares (a screen or window descriptor); null for any other descriptor.
std::shared_ptr<VideoSource> makeScreenSource(const VideoSourceDescriptor &what, int width, int height, int fps);

} // namespace kestrova::detail::video
