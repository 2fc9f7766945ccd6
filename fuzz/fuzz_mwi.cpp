// libFuzzer target: any bytes as the body of a voicemail server's NOTIFY (message-summary), through what the
// network back end reads of it. Beyond the sanitizers it stops when what it read breaks its bounds (classes,
// their names) or does not read back the same once written out again.
#include <algorithm>
#include <string>

#include "FuzzCheck.hpp"
#include "net/mwi.hh"

using namespace kestrova::detail::net;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const std::string text(reinterpret_cast<const char *>(data), size);
	const auto read = readMessageSummary(text);
	if (!read) return 0;
	const auto detail = QByteArray::fromStdString(text);
	if (read->counts.size() > MaxSummaryClasses) fuzz::fail("more classes than the bound", detail);
	std::string written = std::string("Messages-Waiting: ") + (read->waiting ? "yes" : "no") + "\r\n";
	for (size_t i = 0; i < read->counts.size(); ++i) {
		const auto &c = read->counts[i];
		if (c.type.empty() || std::any_of(c.type.begin(), c.type.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
			fuzz::fail("a class name not in lower case", detail);
		for (size_t j = 0; j < i; ++j)
			if (read->counts[j].type == c.type) fuzz::fail("a class kept twice", detail);
		written += c.type + ": " + std::to_string(c.newCount) + "/" + std::to_string(c.oldCount) + " (" +
		           std::to_string(c.newUrgent) + "/" + std::to_string(c.oldUrgent) + ")\r\n";
	}
	const auto again = readMessageSummary(written);
	if (!again || again->waiting != read->waiting || again->counts != read->counts)
		fuzz::fail("a summary does not read back", QByteArray::fromStdString(written));
	return 0;
}
