#include "sound_devices.hh"

#include <QByteArray>
#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "../../media_module.hh"
#include "pcm.hh"

namespace kestrova::detail::net::media {
namespace {

// Whether a sound server answers: without one, Qt Multimedia is left alone (it would only warn).
bool soundServerReachable() {
#if defined(Q_OS_LINUX)
	QByteArray server = qgetenv("PULSE_SERVER");
	QByteArray path;
	if (server.isEmpty()) {
		const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
		if (runtime.isEmpty()) return false;
		path = runtime + "/pulse/native";
	} else if (server.startsWith("unix:")) {
		path = server.mid(5);
	} else {
		return true; // a server over TCP: Qt finds out
	}
	const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0) return false;
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	if (size_t(path.size()) >= sizeof address.sun_path) {
		::close(fd);
		return false;
	}
	std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
	const bool reached = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
	::close(fd);
	return reached;
#else
	return true;
#endif
}

std::atomic<SoundModule *> gStarted{nullptr};

// The module's devices once a sound server answered; asked again until one does (it may start after the program).
SoundModule *module() {
	if (auto started = gStarted.load()) return started;
	if (!soundServerReachable()) return nullptr;
	const auto entry = reinterpret_cast<SoundModuleEntryFunction>(mediaModuleEntry(SoundModuleEntry));
	SoundModule *found = entry ? entry() : nullptr;
	if (found) gStarted.store(found);
	return found;
}

// Without a sound server (or the module): takes nothing, plays nothing.
class SilentStream final : public SoundStream {
public:
	bool takeCapture(std::span<int16_t>, std::chrono::steady_clock::time_point *) override {
		return false;
	}
	void setMicrophoneGain(float) override {
	}
	void setSpeakerGain(float) override {
	}
	void setMicrophoneMuted(bool) override {
	}
	void setSpeakerMuted(bool) override {
	}
	float captureLevelDb() const override {
		return FloorDb;
	}
	float playbackLevelDb() const override {
		return FloorDb;
	}
	bool capturing() const override {
		return false;
	}
	bool playing() const override {
		return false;
	}
	void close() override {
	}
};

} // namespace

SoundDevices &SoundDevices::instance() {
	static SoundDevices devices;
	return devices;
}

std::vector<SoundDevice> SoundDevices::list() {
	auto devices = module();
	return devices ? devices->list() : std::vector<SoundDevice>{};
}

uint64_t SoundDevices::generation() const {
	// Loads nothing: asked at every turn of the core.
	auto devices = gStarted.load();
	return devices ? devices->generation() : 0;
}

std::unique_ptr<SoundStream> SoundDevices::open(StreamSetup setup) {
	if (auto devices = module()) return devices->open(std::move(setup));
	return std::make_unique<SilentStream>();
}

void SoundDevices::shutDown() {
	if (auto devices = gStarted.load()) devices->shutDown();
}

} // namespace kestrova::detail::net::media
