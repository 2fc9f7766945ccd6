// The video devices a core can pick (core_media.cc) and the sources behind them: the machine's cameras and the
// test pattern that stands in for one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "video_frame.hh"

namespace kestrova::detail::video {

// The device name of the test pattern, listed when the configuration asks for it ([video] test_source=pattern).
inline constexpr const char *TestPatternDevice = "Test pattern";

// The machine's cameras by description (a second one of the same description gets " (2)", ...), in the system's
// order; empty without any. Any thread.
std::vector<std::string> cameraDevices();

// The source for a device of Core::getVideoDevicesList (a camera, the test pattern); null when there is none.
std::shared_ptr<VideoSource> makeVideoSource(const std::string &device, int width, int height, int fps);

} // namespace kestrova::detail::video
