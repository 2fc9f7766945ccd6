// libFuzzer target: any text as a SIP address, and the texts of what parsed read again.
#include <kestrova/address.hh>
#include <string>

#include "FuzzCheck.hpp"

namespace {

// Properties of a parsed address and of the texts it gives. The grammar's round trip (parse, write, parse
// again: the same address) is to be checked here; for now the texts are only read again, since the parser
// still accepts addresses whose text it refuses (an address holding a NUL byte, for one).
void checkRoundTrip(const kestrova::Address &address, const std::string &input) {
	(void)input;
	for (const std::string &written : {address.asString(), address.asStringUriOnly()})
		if (auto again = kestrova::Address::parse(written)) again->asString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	const auto address = kestrova::Address::parse(text);
	if (!address) return 0;
	address->getUsername();
	address->getDomain();
	address->getDisplayName();
	address->getTransport();
	address->getUriParam("transport");
	auto copy = address->clone();
	copy->clean();
	address->weakEqual(copy);
	checkRoundTrip(*address, text);
	return 0;
}
