#include "video_sources.hh"

#include "camera_source.hh"
#include "pattern_source.hh"

namespace kestrova::detail::video {

std::vector<std::string> cameraDevices() {
	std::vector<std::string> names;
	for (const auto &camera : listCameras())
		names.push_back(camera.name);
	return names;
}

std::shared_ptr<VideoSource> makeVideoSource(const std::string &device, int width, int height, int fps) {
	if (device == TestPatternDevice) return std::make_shared<PatternSource>(width, height, fps);
	for (const auto &camera : listCameras())
		if (camera.name == device) return std::make_shared<CameraSource>(camera.id, width, height, fps);
	return nullptr;
}

} // namespace kestrova::detail::video
