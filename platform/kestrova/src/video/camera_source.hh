// Cameras through Qt Multimedia, in the media module. They live on a thread of their own ("camera", with an event
// loop), made when the first camera is listed or opened and ended at exit (the layer asks only on a machine with a
// video device node).
// Frames come out as packed I420 at the size asked; a taker that falls behind gets the newest frame, the ones in
// between are dropped rather than queued.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cameras.hh"
#include "video_frame.hh"

class QVideoFrame;

namespace kestrova::detail::video {

// The cameras there are now; the first call waits a little for the system's answer.
std::vector<CameraDevice> listCameras();

class CameraSource final : public VideoSource {
public:
	CameraSource(std::string id, int width, int height, int fps);
	~CameraSource() override;
	void start(VideoFrameHandler handler) override;
	void stop() override;

	struct State;

private:
	const std::string mId;
	const int mWidth, mHeight, mFps;
	std::mutex mControl; // start and stop may come from different threads (the handler's own)
	std::shared_ptr<State> mState;
};

// A camera's frame as packed I420 at its own size: NV12, NV21, YUV420P, YV12, YUYV and UYVY are read directly,
// anything else through an image. Invalid when it cannot be read.
VideoFrame toI420(const QVideoFrame &frame);

} // namespace kestrova::detail::video
