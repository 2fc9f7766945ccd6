// libFuzzer target: any text as the iCalendar invitation of a chat message, read into a meeting.
#include <kestrova/address.hh>
#include <kestrova/conference_info.hh>
#include <kestrova/content.hh>
#include <kestrova/factory.hh>
#include <string>

#include "FuzzCheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	auto content = std::make_shared<kestrova::Content>();
	content->setType("text");
	content->setSubtype("calendar");
	content->setUtf8Text(std::string(reinterpret_cast<const char *>(data), size));
	const auto meeting = kestrova::Factory::get()->createConferenceInfoFromIcalendarContent(content);
	if (!meeting) return 0;
	meeting->getSubject();
	meeting->getState();
	if (auto uri = meeting->getUri()) uri->asString();
	return 0;
}
