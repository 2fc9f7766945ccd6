// Meeting invitations: a meeting's information written as the event of an iCalendar text (RFC 5545), and such an
// event read back. The reader takes what the writer writes, plus what other calendars send for the same fields:
// a start in a named zone, a floating start, an end in place of a duration. A value it cannot read is skipped.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "kestrova/content.hh"
#include "kestrova/factory.hh"
#include "kestrova/participant.hh"
#include "private.hh"

namespace kestrova {

namespace {

struct Parameter {
	std::string name; // upper case
	std::string value;
};

struct Property {
	std::string name; // upper case
	std::vector<Parameter> parameters;
	std::string value;

	std::string parameter(const std::string &wanted) const {
		for (const auto &p : parameters)
			if (p.name == wanted) return p.value;
		return {};
	}
};

std::string upper(std::string text) {
	for (auto &c : text)
		if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
	return text;
}

// name *(";" param) ":" value, with param values possibly quoted (colons and semicolons inside quotes).
std::optional<Property> readProperty(const std::string &line) {
	Property property;
	size_t i = 0;
	while (i < line.size() && line[i] != ';' && line[i] != ':')
		++i;
	if (i == line.size()) return std::nullopt;
	property.name = upper(line.substr(0, i));
	while (i < line.size() && line[i] == ';') {
		const size_t nameStart = ++i;
		while (i < line.size() && line[i] != '=' && line[i] != ';' && line[i] != ':')
			++i;
		Parameter parameter{upper(line.substr(nameStart, i - nameStart)), {}};
		if (i < line.size() && line[i] == '=') {
			++i;
			while (i < line.size() && line[i] != ';' && line[i] != ':') {
				if (line[i] == '"') {
					const size_t close = line.find('"', i + 1);
					if (close == std::string::npos) return std::nullopt;
					parameter.value += line.substr(i + 1, close - i - 1);
					i = close + 1;
				} else parameter.value += line[i++];
			}
		}
		property.parameters.push_back(std::move(parameter));
	}
	if (i == line.size() || line[i] != ':') return std::nullopt;
	property.value = line.substr(i + 1);
	return property;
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
	for (const auto &line : lines)
		if (auto property = readProperty(line)) properties.push_back(std::move(*property));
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

std::optional<int> digits(const std::string &text, size_t at, size_t count) {
	if (at + count > text.size()) return std::nullopt;
	int value = 0;
	for (size_t i = at; i < at + count; ++i) {
		if (text[i] < '0' || text[i] > '9') return std::nullopt;
		value = value * 10 + (text[i] - '0');
	}
	return value;
}

// DATE-TIME ("19980119T070000Z", floating or in the TZID zone) or DATE (midnight): seconds since the epoch.
std::optional<int64_t> readDateTime(const Property &property) {
	const std::string &v = property.value;
	const auto year = digits(v, 0, 4), month = digits(v, 4, 2), day = digits(v, 6, 2);
	if (!year || !month || !day) return std::nullopt;
	const QDate date(*year, *month, *day);
	if (!date.isValid()) return std::nullopt;
	QTime time(0, 0);
	bool utc = false;
	if (v.size() == 8) {
		// A date alone.
	} else if (v.size() >= 15 && v[8] == 'T') {
		const auto h = digits(v, 9, 2), m = digits(v, 11, 2), s = digits(v, 13, 2);
		if (!h || !m || !s) return std::nullopt;
		// A leap second reads as the last second of its minute.
		time = QTime(*h, *m, *s == 60 ? 59 : *s);
		if (!time.isValid()) return std::nullopt;
		utc = v.size() == 16 && (v[15] == 'Z' || v[15] == 'z');
		if (v.size() != 15 && !utc) return std::nullopt;
	} else return std::nullopt;
	if (utc) return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
	std::string zoneId = property.parameter("TZID");
	// A leading solidus marks a globally unique zone name: the name is the same.
	if (!zoneId.empty() && zoneId[0] == '/') zoneId.erase(0, 1);
	if (zoneId.empty()) return QDateTime(date, time, Qt::LocalTime).toSecsSinceEpoch();
	const QTimeZone zone(QByteArray::fromStdString(zoneId));
	if (!zone.isValid()) return std::nullopt;
	const QDateTime zoned(date, time, zone);
	if (!zoned.isValid()) return std::nullopt;
	return zoned.toSecsSinceEpoch();
}

// A zone id the zone database knows, without the solidus of a global name; empty for any other text.
std::string knownZone(std::string id) {
	if (!id.empty() && id[0] == '/') id.erase(0, 1);
	if (id.empty() || id.size() > 64) return {};
	const QByteArray bytes = QByteArray::fromStdString(id);
	return QTimeZone::isTimeZoneIdAvailable(bytes) ? id : std::string();
}

// DURATION ("PT1H30M", "P1W", "-P1D"): seconds.
std::optional<int64_t> readDuration(const std::string &v) {
	size_t i = 0;
	int64_t sign = 1;
	if (i < v.size() && (v[i] == '+' || v[i] == '-')) sign = v[i++] == '-' ? -1 : 1;
	if (i >= v.size() || (v[i] != 'P' && v[i] != 'p')) return std::nullopt;
	++i;
	int64_t total = 0;
	bool inTime = false, any = false;
	while (i < v.size()) {
		const char c = char(v[i] & ~0x20);
		if (c == 'T' && !inTime) {
			inTime = true;
			++i;
			continue;
		}
		int64_t number = 0;
		size_t start = i;
		while (i < v.size() && v[i] >= '0' && v[i] <= '9' && i - start < 9)
			number = number * 10 + (v[i++] - '0');
		if (i == start || i >= v.size()) return std::nullopt;
		const char unit = char(v[i++] & ~0x20);
		if (!inTime && unit == 'W') total += number * 7 * 86400;
		else if (!inTime && unit == 'D') total += number * 86400;
		else if (inTime && unit == 'H') total += number * 3600;
		else if (inTime && unit == 'M') total += number * 60;
		else if (inTime && unit == 'S') total += number;
		else return std::nullopt;
		// Far beyond any meeting: no value.
		if (total > int64_t(1) << 50) return std::nullopt;
		any = true;
	}
	if (!any) return std::nullopt;
	return sign * total;
}

Participant::Role readRole(const std::string &role) {
	const std::string r = upper(role);
	if (r == "SPEAKER" || r == "CHAIR" || r == "REQ-PARTICIPANT") return Participant::Role::Speaker;
	if (r == "LISTENER" || r.empty() || r == "OPT-PARTICIPANT") return Participant::Role::Listener;
	return Participant::Role::Unknown;
}

// Writing.

std::string escapeText(const std::string &text) {
	std::string out;
	for (const char c : text) {
		switch (c) {
			case '\\':
				out += "\\\\";
				break;
			case ';':
				out += "\\;";
				break;
			case ',':
				out += "\\,";
				break;
			case '\n':
				out += "\\n";
				break;
			default:
				// Control characters have no place in a value (tabs excepted).
				if (static_cast<unsigned char>(c) < 0x20 && c != '\t') break;
				if (c == 0x7f) break;
				out += c;
		}
	}
	return out;
}

// One content line, folded at 75 octets, never inside a UTF-8 sequence.
void appendLine(std::string &out, const std::string &line) {
	size_t taken = 0, limit = 75;
	while (line.size() - taken > limit) {
		size_t cut = taken + limit;
		while (cut > taken && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
			--cut;
		if (cut == taken) cut = taken + limit;
		out += line.substr(taken, cut - taken);
		out += "\r\n ";
		taken = cut;
		limit = 74; // the leading blank counts
	}
	out += line.substr(taken);
	out += "\r\n";
}

std::string utcText(int64_t seconds) {
	const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
	return at.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
}

std::string durationText(int minutes) {
	std::string out = minutes < 0 ? "-PT" : "PT";
	const int64_t m = minutes < 0 ? -int64_t(minutes) : int64_t(minutes);
	if (m == 0) return "PT0M";
	if (m >= 60) out += std::to_string(m / 60) + "H";
	if (m % 60 != 0) out += std::to_string(m % 60) + "M";
	return out;
}

const char *roleText(Participant::Role role) {
	switch (role) {
		case Participant::Role::Speaker:
			return "SPEAKER";
		case Participant::Role::Listener:
			return "LISTENER";
		default:
			return "NON-PARTICIPANT";
	}
}

} // namespace

std::string ConferenceInfo::getIcalendarString() const {
	std::string out;
	const bool cancelled = d->state == State::Cancelled;
	appendLine(out, "BEGIN:VCALENDAR");
	appendLine(out, "PRODID:-//Kestrova//Kestrova-varno//EN");
	appendLine(out, "VERSION:2.0");
	appendLine(out, cancelled ? "METHOD:CANCEL" : "METHOD:REQUEST");
	appendLine(out, "BEGIN:VEVENT");
	if (d->uri) appendLine(out, "X-CONFURI:" + d->uri->asStringUriOnly());
	appendLine(out, "DTSTAMP:" + utcText(int64_t(std::time(nullptr))));
	// A value of control characters alone is written as none, so that the writing reads back as it was written.
	if (const auto uid = escapeText(d->uid); !uid.empty()) appendLine(out, "UID:" + uid);
	appendLine(out, "SEQUENCE:" + std::to_string(d->sequence));
	if (d->organizer) appendLine(out, "ORGANIZER:" + d->organizer->asStringUriOnly());
	for (const auto &participant : d->participants)
		if (auto address = participant ? participant->getAddress() : nullptr)
			appendLine(out, std::string("ATTENDEE;ROLE=") + roleText(participant->getRole()) +
			                    ";RSVP=TRUE:" + address->asStringUriOnly());
	if (d->dateTime != time_t(-1)) appendLine(out, "DTSTART:" + utcText(int64_t(d->dateTime)));
	// The start stays an instant in UTC, which every reader takes; the zone it was chosen in rides beside it.
	if (const auto zone = escapeText(d->timeZone); !zone.empty()) appendLine(out, "X-KESTROVA-TIMEZONE:" + zone);
	appendLine(out, "DURATION:" + durationText(d->duration));
	appendLine(out, "SUMMARY:" + escapeText(d->subject));
	if (const auto description = escapeText(d->description); !description.empty())
		appendLine(out, "DESCRIPTION:" + description);
	if (cancelled) appendLine(out, "STATUS:CANCELLED");
	appendLine(out, "END:VEVENT");
	appendLine(out, "END:VCALENDAR");
	return out;
}

std::shared_ptr<ConferenceInfo>
Factory::createConferenceInfoFromIcalendarContent(const std::shared_ptr<const Content> &content) const {
	if (!content) return nullptr;
	// Far beyond any meeting's: read, such a text would hold the thread for seconds.
	const std::string text = content->getUtf8Text();
	if (text.size() > MaxInvitationBytes) {
		detail::sdkLog(LogLevel::Warning, "meeting invitation refused: its text is " + std::to_string(text.size()) +
		                                      " bytes, more than " + std::to_string(MaxInvitationBytes));
		return nullptr;
	}
	const auto properties = readLines(text);
	const auto attendees = std::count_if(properties.begin(), properties.end(),
	                                     [](const Property &property) { return property.name == "ATTENDEE"; });
	if (size_t(attendees) > MaxInvitationAttendees) {
		detail::sdkLog(LogLevel::Warning, "meeting invitation refused: it names " + std::to_string(attendees) +
		                                      " attendees, more than " + std::to_string(MaxInvitationAttendees));
		return nullptr;
	}
	bool inCalendar = false, inEvent = false, sawEvent = false, cancelled = false;
	auto info = std::make_shared<ConferenceInfo>(std::make_unique<ConferenceInfo::Private>());
	auto *d = info->priv();
	std::string uri;
	std::optional<int64_t> start, end, duration;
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
		else if (property.name == "SUMMARY") d->subject = unescapeText(property.value);
		else if (property.name == "DESCRIPTION") d->description = unescapeText(property.value);
		else if (property.name == "UID") d->uid = unescapeText(property.value);
		else if (property.name == "STATUS" && value == "CANCELLED") cancelled = true;
		else if (property.name == "SEQUENCE") {
			// Nine digits at most: a longer revision number is no value this reader takes.
			if (!property.value.empty() && property.value.size() <= 9)
				if (const auto n = digits(property.value, 0, property.value.size())) d->sequence = unsigned(*n);
		} else if (property.name == "DTSTART") {
			start = readDateTime(property);
			// A start given in a named zone names the meeting's zone too, unless it was said on its own.
			if (d->timeZone.empty()) d->timeZone = knownZone(property.parameter("TZID"));
		} else if (property.name == "X-KESTROVA-TIMEZONE") {
			if (auto zone = knownZone(unescapeText(property.value)); !zone.empty()) d->timeZone = zone;
		}
		else if (property.name == "DTEND") end = readDateTime(property);
		else if (property.name == "DURATION") duration = readDuration(property.value);
		else if (property.name == "ORGANIZER") {
			if (auto address = Address::parse(property.value)) d->organizer = address;
		} else if (property.name == "ATTENDEE") {
			if (auto address = Address::parse(property.value)) {
				auto participant = std::make_shared<ParticipantInfo>(address);
				participant->setRole(readRole(property.parameter("ROLE")));
				d->participants.push_back(participant);
			}
		} else if ((property.name == "X-CONFURI" || (property.name == "URL" && uri.empty())) && !property.value.empty())
			uri = property.value;
	}
	if (!sawEvent) return nullptr;
	if (!uri.empty()) info->setUri(Address::parse(uri));
	if (start) d->dateTime = time_t(*start);
	// The duration in whole minutes, from DURATION, else from the end; an end before the start gives none.
	std::optional<int64_t> seconds = duration;
	if (!seconds && start && end && *end >= *start) seconds = *end - *start;
	if (seconds && *seconds / 60 <= INT32_MAX && *seconds / 60 >= INT32_MIN) d->duration = int(*seconds / 60);
	info->setState(cancelled         ? ConferenceInfo::State::Cancelled
	               : d->sequence > 0 ? ConferenceInfo::State::Updated
	                                 : ConferenceInfo::State::New);
	return info;
}

} // namespace kestrova
