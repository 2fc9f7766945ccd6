#include "cameras.hh"

#include <QDir>
#include <atomic>

#include "../media_module.hh"

namespace kestrova::detail::video {
namespace {

// Whether the machine has a video device node at all: without one, Qt Multimedia is left alone.
bool anyVideoNode() {
#if defined(Q_OS_LINUX)
	return !QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty();
#else
	return true;
#endif
}

// The module's cameras once a video device node was there; looked for again until one is (one may be plugged).
CameraModule *module() {
	static std::atomic<CameraModule *> found{nullptr};
	if (auto module = found.load()) return module;
	if (!anyVideoNode()) return nullptr;
	const auto entry = reinterpret_cast<CameraModuleEntryFunction>(mediaModuleEntry(CameraModuleEntry));
	CameraModule *module = entry ? entry() : nullptr;
	if (module) found.store(module);
	return module;
}

} // namespace

std::vector<CameraDevice> cameras() {
	auto cameras = module();
	return cameras ? cameras->cameras() : std::vector<CameraDevice>{};
}

std::shared_ptr<VideoSource> openCamera(std::string id, int width, int height, int fps) {
	auto cameras = module();
	return cameras ? cameras->open(std::move(id), width, height, fps) : nullptr;
}

} // namespace kestrova::detail::video
