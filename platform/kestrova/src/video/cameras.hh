// The machine's cameras: the media module's (camera_source.cc, over Qt Multimedia), asked for only on a machine with
// a video device node.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "video_frame.hh"

namespace kestrova::detail::video {

struct CameraDevice {
	std::string id;   // the system's, stable while it stays plugged
	std::string name; // its description, numbered when two share one
};

// What the media module gives of them, through its entry of this name.
class CameraModule {
public:
	virtual std::vector<CameraDevice> cameras() = 0;
	virtual std::shared_ptr<VideoSource> open(std::string id, int width, int height, int fps) = 0;

protected:
	~CameraModule() = default;
};
inline constexpr const char *CameraModuleEntry = "kestrova_cameras";
using CameraModuleEntryFunction = CameraModule *(*)();

// The cameras there are now (none without a video device node, or without the module); the first call waits a
// little for the system's answer.
std::vector<CameraDevice> cameras();
// One of them, by its id; null without the module.
std::shared_ptr<VideoSource> openCamera(std::string id, int width, int height, int fps);

} // namespace kestrova::detail::video
