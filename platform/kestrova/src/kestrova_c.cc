// libkestrova: the core's media factory.
#include "kestrova/kestrova_c.h"

#include <vector>

#include "private.hh"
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
