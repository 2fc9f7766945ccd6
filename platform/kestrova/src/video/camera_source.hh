// Cameras through Qt Multimedia. They live on a thread of their own ("camera", with an event loop), made when the
// first camera is listed or opened and ended at exit; a machine without a video device node never starts it.
// Frames come out as packed I420 at the size asked; a taker that falls behind gets the newest frame, the ones in
// between are dropped rather than queued.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "video_frame.hh"

class QImage;
class QVideoFrame;

namespace kestrova::detail::video {

struct CameraDevice {
	std::string id;   // the system's, stable while it stays plugged
	std::string name; // its description, numbered when two share one
};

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
// An image as packed I420 at its own size.
VideoFrame imageToI420(const QImage &image);
// The frame at another size (nearest pixel), or the same frame at its own.
VideoFrame scaleI420(const VideoFrame &frame, int width, int height);

} // namespace kestrova::detail::video
