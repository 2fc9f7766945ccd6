/*
 * Lists the cameras by name and turns a chosen name back into a source; both ask cameras() anew,
 * so a name no longer listed gives null.
 */
#include "video_sources.hh"

#include "cameras.hh"
#include "pattern_source.hh"

namespace kestrova::detail::video {

std::vector<std::string> cameraDevices() {
	std::vector<std::string> names;
	for (const auto &camera : cameras())
		names.push_back(camera.name);
	return names;
}

std::shared_ptr<VideoSource> makeVideoSource(const std::string &device, int width, int height, int fps) {
	// Compared first, so a camera of the same name cannot hide it.
	if (device == TestPatternDevice) return std::make_shared<PatternSource>(width, height, fps);
	for (const auto &camera : cameras())
		if (camera.name == device) return openCamera(camera.id, width, height, fps);
	return nullptr;
}

} // namespace kestrova::detail::video
