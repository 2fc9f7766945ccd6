// Cards as vCard 4.0 text, written and read.
#include "vcard.hh"

#include <algorithm>
#include <cctype>
#include <climits>

namespace kestrova::detail {
namespace {

bool isControl(char c) {
	return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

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
			case '\0':
				break; // a card cannot hold one
			default:
				out += c;
		}
	}
	return out;
}

// A URI is written as it is, less the control characters that would end its line.
std::string uriValue(std::string_view uri) {
	std::string out;
	out.reserve(uri.size());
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
void appendLine(std::string &out, std::string_view line) {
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

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
	const auto *s = reinterpret_cast<const unsigned char *>(text.data());
	const size_t n = text.size();
	for (size_t i = 0; i < n;) {
		const unsigned c = s[i];
		if (c < 0x80) {
			++i;
			continue;
		}
		size_t length;
		unsigned min, code;
		if ((c & 0xE0) == 0xC0) length = 2, min = 0x80, code = c & 0x1F;
		else if ((c & 0xF0) == 0xE0) length = 3, min = 0x800, code = c & 0x0F;
		else if ((c & 0xF8) == 0xF0) length = 4, min = 0x10000, code = c & 0x07;
		else return false;
		if (n - i < length) return false;
		for (size_t k = 1; k < length; ++k) {
			if ((s[i + k] & 0xC0) != 0x80) return false;
			code = (code << 6) | (s[i + k] & 0x3F);
		}
		if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
		i += length;
	}
	return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
	return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
		       return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
	       });
}

std::string upper(std::string_view text) {
	std::string out(text);
	for (auto &c : out)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	return out;
}

bool isNameChar(char c) {
	return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

// A text value with its escapes undone; an escape the format does not know stays as it is.
std::string unescapeText(std::string_view value) {
	std::string out;
	out.reserve(value.size());
	for (size_t i = 0; i < value.size(); ++i) {
		const char c = value[i];
		if (c != '\\' || i + 1 == value.size()) {
			out += c;
			continue;
		}
		const char next = value[++i];
		if (next == 'n' || next == 'N') out += '\n';
		else if (next == '\\' || next == ',' || next == ';') out += next;
		else {
			out += '\\';
			out += next;
		}
	}
	return out;
}

// The components of a structured value, split at the semicolons that are not escaped.
std::vector<std::string_view> components(std::string_view value) {
	std::vector<std::string_view> parts;
	size_t start = 0;
	for (size_t i = 0; i < value.size(); ++i) {
		if (value[i] == '\\') ++i;
		else if (value[i] == ';') {
			parts.push_back(value.substr(start, i - start));
			start = i + 1;
		}
	}
	parts.push_back(value.substr(std::min(start, value.size())));
	return parts;
}

// A parameter value with its caret escapes undone; control characters but the line break are dropped, as the
// writer drops them.
std::string decodeParam(std::string_view value) {
	std::string out;
	for (size_t i = 0; i < value.size(); ++i) {
		const char c = value[i];
		if (c == '^' && i + 1 < value.size()) {
			const char next = value[i + 1];
			if (next == '^' || next == 'n' || next == '\'') {
				out += next == '^' ? '^' : next == 'n' ? '\n' : '"';
				++i;
				continue;
			}
		}
		if (!isControl(c)) out += c;
	}
	return out;
}

struct ContentLine {
	bool grouped = false;
	std::string name;                                                     // upper case
	std::vector<std::pair<std::string, std::vector<std::string>>> params; // name in upper case, values
	std::string_view value;
};

// name *(";" param) ":" value, the name with an optional group before a dot; a parameter without "=" is a type.
bool parseLine(std::string_view line, ContentLine &out) {
	size_t i = 0;
	auto readName = [&]() {
		const size_t start = i;
		while (i < line.size() && isNameChar(line[i]))
			++i;
		return line.substr(start, i - start);
	};
	std::string_view name = readName();
	if (name.empty()) return false;
	if (i < line.size() && line[i] == '.') {
		++i;
		out.grouped = true;
		name = readName();
		if (name.empty()) return false;
	}
	out.name = upper(name);
	while (i < line.size() && line[i] == ';') {
		++i;
		const std::string_view paramName = readName();
		if (paramName.empty()) return false;
		std::vector<std::string> values;
		auto readValue = [&]() {
			if (i < line.size() && line[i] == '"') {
				const size_t close = line.find('"', i + 1);
				if (close == std::string_view::npos) return false;
				values.push_back(decodeParam(line.substr(i + 1, close - i - 1)));
				i = close + 1;
				return true;
			}
			const size_t start = i;
			while (i < line.size() && line[i] != ';' && line[i] != ':' && line[i] != ',')
				++i;
			values.push_back(decodeParam(line.substr(start, i - start)));
			return true;
		};
		if (i < line.size() && line[i] == '=') {
			++i;
			if (!readValue()) return false;
			while (i < line.size() && line[i] == ',') {
				++i;
				if (!readValue()) return false;
			}
			out.params.emplace_back(upper(paramName), std::move(values));
		} else {
			out.params.push_back({"TYPE", {std::string(paramName)}});
		}
	}
	if (i >= line.size() || line[i] != ':') return false;
	out.value = line.substr(i + 1);
	return true;
}

const std::vector<std::string> *param(const ContentLine &line, const char *name) {
	for (const auto &[key, values] : line.params)
		if (key == name) return &values;
	return nullptr;
}

// The lines of the text with their folding undone. CRLF, LF and a lone CR each end a line.
bool unfold(std::string_view text, std::vector<std::string> &lines, std::string &error) {
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find_first_of("\r\n", start);
		if (end == std::string_view::npos) end = text.size();
		const std::string_view line = text.substr(start, end - start);
		start = end;
		if (start < text.size())
			start += (text[start] == '\r' && start + 1 < text.size() && text[start + 1] == '\n') ? 2 : 1;
		if (line.empty()) continue;
		if (line[0] == ' ' || line[0] == '\t') {
			if (lines.empty()) {
				error = "the text begins with the continuation of a line";
				return false;
			}
			lines.back().append(line.substr(1));
		} else {
			lines.emplace_back(line);
		}
	}
	return true;
}

} // namespace

std::string writeVcard4(const VcardFields &card) {
	std::string out;
	appendLine(out, "BEGIN:VCARD");
	appendLine(out, "VERSION:4.0");
	appendLine(out, "FN:" + escapeText(card.fullName));
	if (!card.givenName.empty() || !card.familyName.empty())
		appendLine(out, "N:" + escapeText(card.familyName) + ";" + escapeText(card.givenName) + ";;;");
	if (!card.organization.empty()) appendLine(out, "ORG:" + escapeText(card.organization));
	if (!card.jobTitle.empty()) appendLine(out, "TITLE:" + escapeText(card.jobTitle));
	if (!card.photo.empty()) appendLine(out, "PHOTO:" + uriValue(card.photo));
	for (size_t i = 0; i < card.addresses.size(); ++i)
		appendLine(out, std::string(int(i) == card.preferredAddress ? "IMPP;PREF=1:" : "IMPP:") +
		                    uriValue(card.addresses[i]));
	for (const auto &[number, label] : card.phoneNumbers)
		appendLine(out,
		           "TEL" + (label.empty() ? std::string() : ";TYPE=" + paramValue(label)) + ":" + escapeText(number));
	for (const auto &line : card.otherLines)
		appendLine(out, line);
	appendLine(out, "END:VCARD");
	return out;
}

bool readVcard4(std::string_view text, VcardFields &card, std::string &error) {
	card = VcardFields();
	if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
	if (text.find('\0') != std::string_view::npos) {
		error = "the card holds a NUL byte";
		return false;
	}
	if (!isUtf8(text)) {
		error = "the card is not UTF-8";
		return false;
	}
	std::vector<std::string> lines;
	if (!unfold(text, lines, error)) return false;

	enum { Before, Inside, After } state = Before;
	int preferredRank = INT_MAX;
	for (size_t n = 0; n < lines.size(); ++n) {
		const std::string &raw = lines[n];
		ContentLine line;
		if (!parseLine(raw, line)) {
			error = "line " + std::to_string(n + 1) + " is not a property";
			return false;
		}
		if (state == After) {
			error = "the text goes on after the end of the card";
			return false;
		}
		const bool isCard = equalsIgnoringCase(line.value, "VCARD");
		if (state == Before) {
			if (line.grouped || line.name != "BEGIN" || !isCard) {
				error = "the text does not begin with a card";
				return false;
			}
			state = Inside;
			continue;
		}
		if (line.grouped) {
			card.otherLines.push_back(raw);
		} else if (line.name == "BEGIN") {
			error = "a card inside the card";
			return false;
		} else if (line.name == "END") {
			if (!isCard) {
				error = "the card ends with something else than a card";
				return false;
			}
			state = After;
		} else if (line.name == "VERSION") {
			// Written as 4.0 again; what the layer reads reads alike in 3.0.
		} else if (line.name == "FN") {
			card.fullName = unescapeText(line.value);
		} else if (line.name == "N") {
			const auto parts = components(line.value);
			card.familyName = unescapeText(parts[0]);
			card.givenName = parts.size() > 1 ? unescapeText(parts[1]) : std::string();
		} else if (line.name == "ORG") {
			card.organization = unescapeText(line.value);
		} else if (line.name == "TITLE") {
			card.jobTitle = unescapeText(line.value);
		} else if (line.name == "PHOTO") {
			card.photo = uriValue(line.value);
		} else if (line.name == "IMPP") {
			std::string uri = uriValue(line.value);
			const std::string scheme = upper(uri.substr(0, uri.find(':') == std::string::npos ? 0 : uri.find(':')));
			if (scheme != "SIP" && scheme != "SIPS") {
				card.otherLines.push_back(raw);
				continue;
			}
			if (const auto *pref = param(line, "PREF"); pref && !pref->empty()) {
				const std::string &value = pref->front();
				const bool number = !value.empty() && value.size() <= 3 &&
				                    std::all_of(value.begin(), value.end(),
				                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
				if (number && std::stoi(value) < preferredRank) {
					preferredRank = std::stoi(value);
					card.preferredAddress = int(card.addresses.size());
				}
			}
			card.addresses.push_back(std::move(uri));
		} else if (line.name == "TEL") {
			std::string label;
			for (const auto &[key, values] : line.params)
				if (key == "TYPE")
					for (const auto &value : values)
						label += (label.empty() ? "" : ",") + value;
			card.phoneNumbers.emplace_back(unescapeText(line.value), std::move(label));
		} else {
			card.otherLines.push_back(raw);
		}
	}
	if (state != After) {
		error = state == Before ? "the text holds no card" : "the card has no end";
		return false;
	}
	return true;
}

} // namespace kestrova::detail
