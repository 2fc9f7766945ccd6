// Contacts' cards written as vCard 4.0 text.
#include "kestrova/address.hh"
#include "private.hh"

namespace kestrova::detail {
namespace {

// A text value: backslashes, commas, semicolons and line breaks escaped, so that no text ends a field or a line.
std::string escapeText(const std::string &text) {
	std::string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i) {
		const char c = text[i];
		switch (c) {
			case '\\':
				out += "\\\\";
				break;
			case ',':
				out += "\\,";
				break;
			case ';':
				out += "\\;";
				break;
			case '\r':
				if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
				out += "\\n";
				break;
			case '\n':
				out += "\\n";
				break;
			default:
				out += c;
		}
	}
	return out;
}

bool isControl(char c) {
	return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A URI is written as it is, less the control characters that would end its line.
std::string uriValue(const std::string &uri) {
	std::string out;
	for (char c : uri)
		if (!isControl(c)) out += c;
	return out;
}

// A parameter value: carets, line breaks and quotes in caret form, the whole quoted when a bare value could not
// hold it.
std::string paramValue(const std::string &value) {
	std::string out;
	bool quote = false;
	for (char c : value) {
		if (c == '^') out += "^^";
		else if (c == '\n') out += "^n";
		else if (c == '"') out += "^'";
		else if (isControl(c)) continue;
		else {
			if (c == ';' || c == ':' || c == ',' || c == ' ') quote = true;
			out += c;
		}
	}
	return quote ? "\"" + out + "\"" : out;
}

// A content line, folded at 75 octets and never inside a UTF-8 sequence.
void appendLine(std::string &out, const std::string &line) {
	size_t start = 0;
	size_t limit = 75;
	while (line.size() - start > limit) {
		size_t end = start + limit;
		while (end > start + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
			--end;
		out.append(line, start, end - start);
		out += "\r\n ";
		start = end;
		limit = 74; // the folding blank counts
	}
	out.append(line, start, std::string::npos);
	out += "\r\n";
}

} // namespace

std::string writeVcard4(const Friend::Private &contact) {
	std::string out;
	appendLine(out, "BEGIN:VCARD");
	appendLine(out, "VERSION:4.0");
	appendLine(out, "FN:" + escapeText(contact.name));
	if (!contact.givenName.empty() || !contact.familyName.empty())
		appendLine(out, "N:" + escapeText(contact.familyName) + ";" + escapeText(contact.givenName) + ";;;");
	if (!contact.organization.empty()) appendLine(out, "ORG:" + escapeText(contact.organization));
	if (!contact.jobTitle.empty()) appendLine(out, "TITLE:" + escapeText(contact.jobTitle));
	if (!contact.photo.empty()) appendLine(out, "PHOTO:" + uriValue(contact.photo));
	for (const auto &address : contact.addresses)
		appendLine(out, "IMPP:" + uriValue(address->asStringUriOnly()));
	for (const auto &number : contact.phoneNumbers) {
		const std::string type = number->getLabel().empty() ? std::string() : ";TYPE=" + paramValue(number->getLabel());
		appendLine(out, "TEL" + type + ":" + escapeText(number->getPhoneNumber()));
	}
	appendLine(out, "END:VCARD");
	return out;
}

} // namespace kestrova::detail
