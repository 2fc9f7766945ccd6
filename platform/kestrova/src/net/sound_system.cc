// The machine's sound devices behind the seam, as the core lists them.
#include "../backend.hh"
#include "media/sound_devices.hh"

namespace kestrova::detail {
namespace {

// Holds no devices or streams itself: calls go to the one SoundDevices instance, and an opened
// stream belongs to the caller.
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

	std::unique_ptr<Stream> openPlayback(const std::string &outputId,
	                                     uint32_t rate,
	                                     std::function<void(std::span<int16_t>)> fill) override {
		net::media::StreamSetup setup;
		// Playback alone: without this the setup would keep its default for capture. openCapture
		// does the reverse.
		setup.capture = false;
		setup.outputId = outputId;
		setup.rate = rate;
		setup.playout = std::move(fill);
		return wrap(std::move(setup));
	}

	std::unique_ptr<Stream> openCapture(const std::string &inputId, uint32_t rate) override {
		net::media::StreamSetup setup;
		setup.playback = false;
		setup.inputId = inputId;
		setup.rate = rate;
		return wrap(std::move(setup));
	}

private:
	class Opened final : public Stream {
	public:
		// The stream closes with it.
		explicit Opened(std::unique_ptr<net::media::SoundStream> stream) : mStream(std::move(stream)) {
		}
		// A missing stream gives false instead of a crash, though wrap makes no Opened without
		// one.
		bool take(std::span<int16_t> frame) override {
			return mStream && mStream->takeCapture(frame);
		}

	private:
		std::unique_ptr<net::media::SoundStream> mStream;
	};

	// Null when the devices give no stream, so the callers of openPlayback and openCapture must
	// test the result before using it.
	static std::unique_ptr<Stream> wrap(net::media::StreamSetup setup) {
		auto stream = net::media::SoundDevices::instance().open(std::move(setup));
		if (!stream) return nullptr;
		return std::make_unique<Opened>(std::move(stream));
	}
};

} // namespace

SoundSystem &machineSoundSystem() {
	// Made on the first call, once even when several threads come together, and kept until the
	// program ends; callers share it and must not delete it.
	static MachineSoundSystem system;
	return system;
}

} // namespace kestrova::detail
