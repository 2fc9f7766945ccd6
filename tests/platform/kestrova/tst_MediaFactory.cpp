/*
 * Checks that the core's media factory offers one sound card per audio device, and that the cards
 * follow when the device list changes. Each test starts its own core, reaches the card manager
 * through the C interface, and compares it with the C++ device list or with devices set by the
 * simulation.
 */
#include <QTemporaryDir>
#include <QTest>
#include <kestrova/kestrova.hh>
#include <kestrova/kestrova_c.h>
#include <kestrova/sim.hh>
#include <sonaframe/sonaframe_sim.h>

#include "SdkCoreFixture.hpp"
#include "TestRegistry.hpp"

using namespace kestrova;

// libkestrova: the core's media factory and its cards.
class CoreMediaFactoryTest : public QObject {
	Q_OBJECT
	QTemporaryDir mDir;
	std::shared_ptr<Core> startCore() {
		return kvtest::startSdkCore(mDir.path() + "/rc");
	}

private slots:
	void cleanup() {
		sim::resetService();
	}

	void oneCardPerAudioDevice() {
		auto core = startCore();
		SfFactory *factory = kestrova_core_get_sf_factory(core->getCPtr());
		QVERIFY(factory);
		// Asking again gives the same factory, not a new one.
		QCOMPARE(kestrova_core_get_sf_factory(core->getCPtr()), factory);
		SfSndCardManager *manager = sf_factory_get_snd_card_manager(factory);
		const auto devices = core->getExtendedAudioDevices();
		QCOMPARE(sf_snd_card_manager_get_card_count(manager), devices.size());
		for (const auto &device : devices) {
			SfSndCard *card = sf_snd_card_manager_get_card(manager, device->getId().c_str());
			// The device's id is the key for the card; its name is only compared.
			QVERIFY2(card, device->getId().c_str());
			// QCOMPARE compares the text of C strings, not their pointers.
			QCOMPARE(sf_snd_card_get_name(card), device->getDeviceName().c_str());
			QCOMPARE(int(sf_snd_card_get_capabilities(card)), device->getCapabilities());
		}
		QVERIFY(!kestrova_core_get_sf_factory(nullptr));
	}

	void cardsFollowTheDeviceList() {
		auto core = startCore();
		SfSndCardManager *manager = sf_factory_get_snd_card_manager(kestrova_core_get_sf_factory(core->getCPtr()));
		SfSndCard *headset = sf_snd_card_manager_get_card(manager, "sim:headset");
		QVERIFY(headset);
		// A reader made before the change goes on working after it.
		SfFilter *reader = sf_snd_card_create_reader(headset);
		// Keeps the headset under its id, drops the other devices and adds a dock, so one call
		// covers all three cases.
		sim::setAudioDevices(core, {{"sim:headset", "Simulated", "USB headset", 3}, {"usb:dock", "USB", "Dock", 2}});
		manager = sf_factory_get_snd_card_manager(kestrova_core_get_sf_factory(core->getCPtr()));
		QCOMPARE(sf_snd_card_manager_get_card_count(manager), size_t(2));
		// The same pointer: a device that stays keeps its card, so code holding it need not look
		// it up again.
		QCOMPARE(sf_snd_card_manager_get_card(manager, "sim:headset"), headset);
		QVERIFY(!sf_snd_card_manager_get_card(manager, "sim:mic"));
		QCOMPARE(sf_snd_card_get_capabilities(sf_snd_card_manager_get_card(manager, "usb:dock")), 2u);
		// From here manager and headset must not be used; only the reader is, which has to work
		// without the core.
		core.reset(); // the factory goes with the core
		int rate = 0;
		QCOMPARE(sf_filter_call_method(reader, SF_GET_RATE, &rate), 0);
		QCOMPARE(rate, SF_SIM_DEFAULT_CAPTURE_RATE);
		// The reader belongs to the test, since it outlives the core.
		sf_filter_destroy(reader);
	}
};

KV_TEST_WITHOUT_APP(CoreMediaFactoryTest)

#include "tst_MediaFactory.moc"
