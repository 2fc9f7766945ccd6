// Meeting invitations: the event of an iCalendar text (RFC 5545) read into a meeting's information.
#include <string>
#include <vector>

#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova {

namespace {

struct Property {
	std::string name; // upper case, without parameters
	std::string value;
};

std::string upper(std::string text) {
	for (auto &c : text)
		if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
	return text;
}

// Content lines, unfolded: a line that starts with a blank or a tab continues the previous one.
std::vector<Property> readLines(const std::string &text) {
	std::vector<std::string> lines;
	size_t start = 0;
	while (start <= text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos) end = text.size();
		std::string line = text.substr(start, end - start);
		if (!line.empty() && line.back() == '\r') line.pop_back();
		if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) lines.back() += line.substr(1);
		else if (!line.empty()) lines.push_back(std::move(line));
		start = end + 1;
	}
	std::vector<Property> properties;
	for (const auto &line : lines) {
		// The value starts after the first colon outside a quoted parameter value.
		bool quoted = false;
		size_t colon = std::string::npos;
		for (size_t i = 0; i < line.size(); ++i) {
			if (line[i] == '"') quoted = !quoted;
			else if (line[i] == ':' && !quoted) {
				colon = i;
				break;
			}
		}
		if (colon == std::string::npos) continue;
		std::string name = line.substr(0, colon);
		name = name.substr(0, name.find(';'));
		properties.push_back({upper(name), line.substr(colon + 1)});
	}
	return properties;
}

std::string unescapeText(const std::string &value) {
	std::string out;
	for (size_t i = 0; i < value.size(); ++i) {
		if (value[i] == '\\' && i + 1 < value.size()) {
			const char next = value[++i];
			out += (next == 'n' || next == 'N') ? '\n' : next;
		} else out += value[i];
	}
	return out;
}

} // namespace

std::shared_ptr<ConferenceInfo>
Factory::createConferenceInfoFromIcalendarContent(const std::shared_ptr<const Content> &content) const {
	if (!content) return nullptr;
	const auto properties = readLines(content->getUtf8Text());
	bool inCalendar = false, inEvent = false, sawEvent = false, cancelled = false;
	long sequence = 0;
	std::string subject, uri;
	for (const auto &property : properties) {
		const std::string value = upper(property.value);
		if (property.name == "BEGIN" && value == "VCALENDAR") inCalendar = true;
		else if (property.name == "END" && value == "VCALENDAR") inCalendar = false;
		else if (!inCalendar) continue;
		else if (property.name == "BEGIN" && value == "VEVENT") {
			if (sawEvent) break; // One meeting per invitation: the first event.
			inEvent = sawEvent = true;
		} else if (property.name == "END" && value == "VEVENT") inEvent = false;
		else if (property.name == "METHOD" && value == "CANCEL") cancelled = true;
		else if (!inEvent) continue;
		else if (property.name == "SUMMARY") subject = unescapeText(property.value);
		else if (property.name == "STATUS" && value == "CANCELLED") cancelled = true;
		else if (property.name == "SEQUENCE") {
			try {
				sequence = std::stol(property.value);
			} catch (...) {
				sequence = 0;
			}
		} else if ((property.name == "X-CONFURI" || (property.name == "URL" && uri.empty())) && !property.value.empty())
			uri = property.value;
	}
	if (!sawEvent) return nullptr;
	auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
	info->setSubject(subject);
	if (!uri.empty()) info->setUri(Address::parse(uri));
	info->setState(cancelled ? ConferenceInfo::State::Cancelled
	                         : sequence > 0 ? ConferenceInfo::State::Updated : ConferenceInfo::State::New);
	return info;
}

} // namespace kestrova
