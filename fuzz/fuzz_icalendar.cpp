// libFuzzer target: any text as the iCalendar invitation of a chat message, read into a meeting; what is read is
// written again, and that writing reads back to the same writing (the writer's output is the reader's fixed point).
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/content.hh>
#include <kestrova/factory.hh>
#include <string>

#include "FuzzCheck.hpp"

namespace {

std::shared_ptr<kestrova::ConferenceInfo> read(const std::string &text) {
	auto content = std::make_shared<kestrova::Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(text);
	return kestrova::Factory::get()->createConferenceInfoFromIcalendarContent(content);
}

// The writing without its stamp, the one line that depends on the clock.
std::string withoutStamp(std::string text) {
	const size_t at = text.find("\r\nDTSTAMP:");
	if (at != std::string::npos) text.erase(at, text.find("\r\n", at + 2) - at);
	return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	const auto meeting = read(std::string(reinterpret_cast<const char *>(data), size));
	if (!meeting) return 0;
	if (auto uri = meeting->getUri()) uri->asString();
	const std::string written = meeting->getIcalendarString();
	const auto again = read(written);
	if (!again) fuzz::fail("the writing of a meeting does not read", QByteArray::fromStdString(written));
	const std::string rewritten = again->getIcalendarString();
	if (withoutStamp(rewritten) != withoutStamp(written))
		fuzz::fail("a meeting read back from its writing is written otherwise",
		           QByteArray::fromStdString(written + "\n----\n" + rewritten));
	return 0;
}
