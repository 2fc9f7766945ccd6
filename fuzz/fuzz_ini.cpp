// libFuzzer target: any text as the INI configuration file, through its public parsing entry. Beyond the
// sanitizers it stops when what the configuration writes does not read back as the same configuration.
#include <kestrova/config.hh>
#include <kestrova/factory.hh>
#include <string>

#include "FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	auto factory = kestrova::Factory::get();
	auto config = factory->createConfigFromString(text);
	if (!config) return 0;
	for (const auto &section : config->getSectionsNamesList())
		for (const auto &key : config->getKeysNamesList(section)) {
			config->getString(section, key, std::string());
			config->getInt(section, key, 0);
			config->getFloat(section, key, 0);
			config->getStringList(section, key, {});
		}
	const std::string written = config->dump();
	auto again = factory->createConfigFromString(written);
	if (!again || again->dump() != written)
		fuzz::fail("the written configuration reads back otherwise", QByteArray::fromStdString(written));
	return 0;
}
