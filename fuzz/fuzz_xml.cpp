// libFuzzer target: any text as an XML provisioning document merged into a configuration. Beyond the
// sanitizers it stops when a document that was refused changed the configuration anyway.
#include <kestrova/config.hh>
#include <kestrova/factory.hh>
#include <string>

#include "FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string document(reinterpret_cast<const char *>(data), size);
	auto config = kestrova::Factory::get()->createConfigFromString("[sip]\nkept=1\n[ui]\nname=before\n");
	const std::string before = config->dump();
	const std::string error = config->loadFromXmlString(document);
	if (!error.empty() && config->dump() != before)
		fuzz::fail("a refused document changed the configuration", QByteArray::fromStdString(document));
	config->dump();
	return 0;
}
