// libkestrova: the core's media factory.
#include "kestrova/kestrova_c.h"

#include <algorithm>
#include <vector>

#include "backend.hh"
#include "private.hh"
#include "sonaframe/sonaframe_device.h"
#include "sonaframe/sonaframe_sim.h"

namespace {

void destroyFactory(void *factory) {
	sf_factory_destroy(static_cast<SfFactory *>(factory));
}

float captureLevelOf(kestrova::Core::Private *core, const std::string &cardId) {
	SfFactory *factory = kestrova_core_get_sf_factory(core);
	SfSndCard *card = sf_snd_card_manager_get_card(sf_factory_get_snd_card_manager(factory), cardId.c_str());
	return card ? sf_sim_get_capture_level_db(card) : SF_VOLUME_MIN_DB;
}

// The SDK's recorder records the cards of this library: it reads their level through here.
[[maybe_unused]] const bool levelReaderSet = (kestrova::detail::setCaptureLevelReader(&captureLevelOf), true);

// The cards that are the machine's capture devices (the core lists those when a sound server answers) read them:
// the microphone test measures the real signal.
namespace device {

struct Capture {
	std::unique_ptr<kestrova::detail::SoundSystem::Stream> stream;
	size_t channels;
	std::vector<int16_t> frame; // 10 ms
};

void *open(void *, const char *cardId, int rate, int channels) {
	using kestrova::AudioDevice;
	auto &system = kestrova::detail::machineSoundSystem();
	const auto list = system.devices();
	const std::string id = cardId;
	if (std::none_of(list.begin(), list.end(), [&id](const auto &d) {
		    return d->getId() == id && d->hasCapability(AudioDevice::Capabilities::CapabilityRecord);
	    }))
		return nullptr;
	auto stream = system.openCapture(id, uint32_t(rate));
	if (!stream) return nullptr;
	auto *capture = new Capture{std::move(stream), size_t(std::max(channels, 1)), {}};
	capture->frame.resize(size_t(rate) / 100);
	return capture;
}

size_t read(void *opened, float *samples, size_t maxFrames) {
	auto *capture = static_cast<Capture *>(opened);
	const size_t tick = capture->frame.size();
	size_t given = 0;
	while (tick && given + tick <= maxFrames && capture->stream->take(capture->frame)) {
		for (size_t i = 0; i < tick; ++i)
			std::fill_n(samples + (given + i) * capture->channels, capture->channels,
			            float(capture->frame[i]) / 32768.f);
		given += tick;
	}
	return given;
}

void close(void *opened) {
	delete static_cast<Capture *>(opened); // the stream closes with it
}

[[maybe_unused]] const bool backendSet = [] {
	const SfDeviceBackend backend{&open, &read, &close, nullptr};
	sf_set_device_backend(&backend);
	return true;
}();

} // namespace device

} // namespace

extern "C" SfFactory *kestrova_core_get_sf_factory(void *core) {
	if (!core) return nullptr;
	auto *d = static_cast<kestrova::Core::Private *>(core);
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!d->sfFactory) {
		d->sfFactory = sf_factory_new();
		d->sfFactoryDestroy = destroyFactory;
	}
	auto *factory = static_cast<SfFactory *>(d->sfFactory);
	// Cards that stay keep their handles, so a refresh is harmless when nothing changed.
	std::vector<SfSndCardDesc> cards;
	for (const auto &device : d->audioDevices)
		cards.push_back({device->getId().c_str(), device->getDeviceName().c_str(),
		                 static_cast<unsigned int>(device->getCapabilities())});
	sf_snd_card_manager_set_cards(sf_factory_get_snd_card_manager(factory), cards.data(), cards.size());
	return factory;
}
