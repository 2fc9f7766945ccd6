// The machine's sound devices behind the seam, as the core lists them.
#include "../backend.hh"
#include "media/sound_devices.hh"

namespace kestrova::detail {
namespace {

class MachineSoundSystem final : public SoundSystem {
public:
	std::vector<std::shared_ptr<AudioDevice>> devices() override {
#if defined(__linux__)
		const std::string driver = "PulseAudio";
#else
		const std::string driver = "System";
#endif
		std::vector<std::shared_ptr<AudioDevice>> devices;
		for (const auto &device : net::media::SoundDevices::instance().list())
			devices.push_back(std::make_shared<AudioDevice>(device.id, driver, device.name, device.capabilities));
		return devices;
	}

	uint64_t generation() const override {
		return net::media::SoundDevices::instance().generation();
	}
};

} // namespace

SoundSystem &machineSoundSystem() {
	static MachineSoundSystem system;
	return system;
}

} // namespace kestrova::detail
