// Cards written as vCard 4.0 text, and read as 4.0, 3.0 and 2.1 address books write them.
#include "vcard.hh"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>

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

// A text value's line breaks, decoded from quoted-printable or base64, as the one kind the writer writes; a NUL,
// which no card holds, dropped.
std::string oneKindOfBreak(std::string text) {
	std::string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size(); ++i) {
		if (text[i] == '\r') {
			if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
			out += '\n';
		} else if (text[i] != '\0') {
			out += text[i];
		}
	}
	return out;
}

// A text value as the fields hold it.
std::string textValue(std::string_view value) {
	return oneKindOfBreak(unescapeText(value));
}

int hexDigit(char c) {
	if (c >= '0' && c <= '9') return c - '0';
	if (c >= 'A' && c <= 'F') return c - 'A' + 10;
	if (c >= 'a' && c <= 'f') return c - 'a' + 10;
	return -1;
}

// "=XX" as its byte; an "=" without two hexadecimal digits after it stays, but at the very end, where it is the
// soft line break of a value that ended there.
std::string decodeQuotedPrintable(std::string_view value) {
	std::string out;
	out.reserve(value.size());
	for (size_t i = 0; i < value.size(); ++i) {
		if (value[i] != '=') {
			out += value[i];
			continue;
		}
		if (i + 1 == value.size()) break;
		const int high = i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
		const int low = high >= 0 ? hexDigit(value[i + 2]) : -1;
		if (low < 0) {
			out += '=';
			continue;
		}
		out += char(high * 16 + low);
		i += 2;
	}
	return out;
}

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Blanks, which folding leaves between the lines of a picture, do not count; the padding may be left out.
bool decodeBase64(std::string_view text, std::string &out) {
	out.clear();
	out.reserve(text.size() / 4 * 3);
	unsigned bits = 0;
	int count = 0;
	bool padded = false;
	for (char c : text) {
		if (c == ' ' || c == '\t') continue;
		if (c == '=') {
			padded = true;
			continue;
		}
		const char *at = c ? std::strchr(Base64Digits, c) : nullptr;
		if (!at || padded) return false;
		bits = (bits << 6) | unsigned(at - Base64Digits);
		if (++count == 4) {
			out += char(bits >> 16);
			out += char(bits >> 8);
			out += char(bits);
			bits = 0;
			count = 0;
		}
	}
	if (count == 1) return false;
	if (count == 2) out += char(bits >> 4);
	if (count == 3) {
		out += char(bits >> 10);
		out += char(bits >> 2);
	}
	return true;
}

std::string encodeBase64(std::string_view bytes) {
	std::string out;
	out.reserve((bytes.size() + 2) / 3 * 4);
	const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
	for (size_t i = 0; i < bytes.size(); i += 3) {
		const size_t left = bytes.size() - i;
		const unsigned v = unsigned(s[i]) << 16 | (left > 1 ? unsigned(s[i + 1]) << 8 : 0) | (left > 2 ? s[i + 2] : 0);
		out += Base64Digits[v >> 18];
		out += Base64Digits[(v >> 12) & 63];
		out += left > 1 ? Base64Digits[(v >> 6) & 63] : '=';
		out += left > 2 ? Base64Digits[v & 63] : '=';
	}
	return out;
}

void appendUtf8(std::string &out, unsigned code) {
	if (code < 0x80) {
		out += char(code);
	} else if (code < 0x800) {
		out += char(0xC0 | code >> 6);
		out += char(0x80 | (code & 0x3F));
	} else {
		out += char(0xE0 | code >> 12);
		out += char(0x80 | ((code >> 6) & 0x3F));
		out += char(0x80 | (code & 0x3F));
	}
}

// windows-1252 from 0x80 to 0x9F; ISO-8859-1 labels mean it too, as writers use them. Its five holes stay C1 codes.
constexpr unsigned short Windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

unsigned latin9(unsigned char c) {
	switch (c) {
		case 0xA4:
			return 0x20AC;
		case 0xA6:
			return 0x0160;
		case 0xA8:
			return 0x0161;
		case 0xB4:
			return 0x017D;
		case 0xB8:
			return 0x017E;
		case 0xBC:
			return 0x0152;
		case 0xBD:
			return 0x0153;
		case 0xBE:
			return 0x0178;
	}
	return c;
}

// The bytes as UTF-8, read in the character set the property names. UTF-8 itself, or one this reader does not
// know, is taken when the bytes are well-formed UTF-8 (plain ASCII is in every set); false otherwise.
bool toUtf8(std::string_view bytes, const std::string &charset, std::string &out) {
	const bool windows = charset == "ISO-8859-1" || charset == "ISO_8859-1" || charset == "LATIN1" || charset == "L1" ||
	                     charset == "WINDOWS-1252" || charset == "CP1252" || charset == "US-ASCII" ||
	                     charset == "ASCII";
	const bool nine =
	    charset == "ISO-8859-15" || charset == "ISO_8859-15" || charset == "LATIN-9" || charset == "LATIN9";
	if (!windows && !nine) {
		if (!isUtf8(bytes)) return false;
		out.assign(bytes);
		return true;
	}
	out.clear();
	out.reserve(bytes.size() * 2);
	for (char b : bytes) {
		const auto c = static_cast<unsigned char>(b);
		if (c < 0x80) out += b;
		else if (nine) appendUtf8(out, latin9(c));
		else appendUtf8(out, c < 0xA0 ? Windows1252High[c - 0x80] : c);
	}
	return true;
}

struct ContentLine {
	std::string_view group;                                               // as written, empty without one
	std::string name;                                                     // upper case
	std::vector<std::pair<std::string, std::vector<std::string>>> params; // name in upper case, values
	std::string_view value;
	std::string_view header; // what comes before the colon of the value
};

// A parameter written without a name: the 2.1 form of an encoding, of a value type, or else of a type.
std::string bareParamName(std::string_view value) {
	const std::string v = upper(value);
	if (v == "QUOTED-PRINTABLE" || v == "BASE64" || v == "8BIT" || v == "7BIT") return "ENCODING";
	if (v == "INLINE" || v == "URL" || v == "CID" || v == "CONTENT-ID") return "VALUE";
	return "TYPE";
}

// [group "."] name *(";" param) ":" value; a parameter without "=" is a bare one.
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
		out.group = name;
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
			out.params.push_back({bareParamName(paramName), {std::string(paramName)}});
		}
	}
	if (i >= line.size() || line[i] != ':') return false;
	out.header = line.substr(0, i);
	out.value = line.substr(i + 1);
	return true;
}

const std::vector<std::string> *param(const ContentLine &line, const char *name) {
	for (const auto &[key, values] : line.params)
		if (key == name) return &values;
	return nullptr;
}

bool hasValue(const ContentLine &line, const char *name, std::string_view value) {
	for (const auto &[key, values] : line.params)
		if (key == name)
			for (const auto &v : values)
				if (equalsIgnoringCase(v, value)) return true;
	return false;
}

enum class Encoding { None, QuotedPrintable, Base64 };

Encoding encodingOf(const ContentLine &line) {
	if (hasValue(line, "ENCODING", "QUOTED-PRINTABLE")) return Encoding::QuotedPrintable;
	if (hasValue(line, "ENCODING", "B") || hasValue(line, "ENCODING", "BASE64")) return Encoding::Base64;
	return Encoding::None;
}

// BEGIN:VCARD or END:VCARD, ungrouped; blanks after the value are forgiven.
bool isBoundary(const ContentLine &line, const char *name) {
	std::string_view value = line.value;
	while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
		value.remove_suffix(1);
	return line.group.empty() && line.name == name && equalsIgnoringCase(value, "VCARD");
}

// A content line with its folding (and the soft line breaks of quoted-printable) undone; where it began.
struct Line {
	std::string text;
	size_t number;
};

// CRLF, LF and a lone CR each end a line; a line that begins with a blank or a tab continues the one before. A
// quoted-printable value that ends in "=" goes on with the next line as it is (but never takes an END:VCARD in).
std::vector<Line> unfold(std::string_view text, bool &beginsWithContinuation) {
	std::vector<Line> lines;
	int quotedPrintable = -1; // of the last line: not known yet, no, yes
	// Whether the line just taken in, the last physical line of `line`, is a soft line break.
	auto softBreak = [&quotedPrintable](std::string_view taken, const std::string &line) {
		if (taken.empty() || taken.back() != '=') return false;
		if (quotedPrintable < 0) {
			ContentLine parsed;
			if (!parseLine(line, parsed)) return false;
			quotedPrintable = encodingOf(parsed) == Encoding::QuotedPrintable ? 1 : 0;
		}
		return quotedPrintable == 1;
	};
	bool joinNext = false;
	size_t start = 0, number = 0;
	while (start < text.size()) {
		size_t end = text.find_first_of("\r\n", start);
		if (end == std::string_view::npos) end = text.size();
		const std::string_view line = text.substr(start, end - start);
		start = end;
		if (start < text.size())
			start += (text[start] == '\r' && start + 1 < text.size() && text[start + 1] == '\n') ? 2 : 1;
		++number;
		if (joinNext) {
			joinNext = false;
			if (!equalsIgnoringCase(line, "END:VCARD")) {
				lines.back().text.pop_back();
				lines.back().text.append(line);
				joinNext = softBreak(line, lines.back().text);
				continue;
			}
		}
		if (line.empty()) continue;
		if (line[0] == ' ' || line[0] == '\t') {
			if (lines.empty()) {
				beginsWithContinuation = true;
				continue;
			}
			lines.back().text.append(line.substr(1));
			joinNext = softBreak(line.substr(1), lines.back().text);
		} else {
			lines.push_back({std::string(line), number});
			quotedPrintable = -1;
			joinNext = softBreak(line, lines.back().text);
		}
	}
	return lines;
}

// "sip", "tel"...: the scheme of a URI in lower case, or empty when the text begins with none.
std::string schemeOf(std::string_view text) {
	const size_t colon = text.find(':');
	if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return {};
	for (size_t i = 0; i < colon; ++i) {
		const char c = text[i];
		if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') return {};
	}
	std::string scheme(text.substr(0, colon));
	for (auto &c : scheme)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return scheme;
}

// The media type of a picture: what its first bytes say, else its TYPE or MEDIATYPE parameter.
std::string pictureType(std::string_view bytes, const ContentLine &line) {
	auto startsWith = [bytes](std::string_view head, size_t at = 0) {
		return bytes.size() >= at + head.size() && bytes.substr(at, head.size()) == head;
	};
	if (startsWith("\xFF\xD8\xFF")) return "image/jpeg";
	if (startsWith("\x89PNG\r\n\x1A\n")) return "image/png";
	if (startsWith("GIF87a") || startsWith("GIF89a")) return "image/gif";
	if (startsWith("RIFF") && startsWith("WEBP", 8)) return "image/webp";
	if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4))) return "image/tiff";
	if (startsWith("BM")) return "image/bmp";
	for (const char *name : {"TYPE", "MEDIATYPE"}) {
		const auto *values = param(line, name);
		if (!values) continue;
		for (const auto &value : *values) {
			std::string type;
			for (char c : value)
				type += char(std::tolower(static_cast<unsigned char>(c)));
			if (type == "jpg") type = "jpeg";
			if (type == "tif") type = "tiff";
			if (type == "jpeg" || type == "png" || type == "gif" || type == "bmp" || type == "tiff" || type == "webp")
				return "image/" + type;
			const bool plain =
			    type.rfind("image/", 0) == 0 && type.size() > 6 &&
			    std::all_of(type.begin() + 6, type.end(), [](char c) {
				    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
			    });
			if (plain) return type;
		}
	}
	return "application/octet-stream";
}

// The label an address book gave the properties of a group, without the marks some put around their own labels.
std::string groupLabel(std::string text) {
	if (text.size() > 8 && text.rfind("_$!<", 0) == 0 && text.compare(text.size() - 4, 4, ">!$_") == 0)
		text = text.substr(4, text.size() - 8);
	std::string out;
	for (char c : text)
		if (c == '\n' || !isControl(c)) out += c; // what a parameter can carry
	return out;
}

// One card's properties into its fields.
class CardReader {
public:
	CardReader(VcardFields &card, std::vector<std::string> &skipped) : mCard(card), mSkipped(skipped) {
	}

	void take(const Line &line, const ContentLine &property);
	void finish();

private:
	void skip(const Line &line, const ContentLine &property, const char *why) {
		mSkipped.push_back("line " + std::to_string(line.number) + " (" + property.name + "): " + why + "; skipped");
	}
	bool decode(const Line &line, const ContentLine &property, std::string &value, bool &changed);
	void address(std::string uri, const ContentLine &property);
	void keep(const Line &line, const ContentLine &property, const std::string &value, bool changed);

	VcardFields &mCard;
	std::vector<std::string> &mSkipped;
	int mPreferredRank = INT_MAX;
	bool mNamed = false;
	std::vector<std::string> mNumberGroups;     // of each number, upper case
	std::map<std::string, std::string> mLabels; // X-ABLABEL by group, upper case
};

// The value as UTF-8 in the card's own syntax: quoted-printable or base64 undone and its character set read (a plain
// value that is UTF-8 already, as servers pass cards on, is taken as it is). The line breaks that decoding gives stay
// in it. False, with a line told, for a value that cannot be read.
bool CardReader::decode(const Line &line, const ContentLine &property, std::string &value, bool &changed) {
	const Encoding encoding = encodingOf(property);
	const auto *charsets = param(property, "CHARSET");
	const std::string charset = charsets && !charsets->empty() ? upper(charsets->front()) : std::string();
	std::string bytes;
	if (encoding == Encoding::QuotedPrintable) {
		bytes = decodeQuotedPrintable(property.value);
	} else if (encoding == Encoding::Base64) {
		if (!decodeBase64(property.value, bytes)) {
			skip(line, property, "its base64 text does not decode");
			return false;
		}
	} else if (isUtf8(property.value)) {
		value.assign(property.value);
		changed = false;
		return true;
	} else {
		bytes.assign(property.value);
	}
	if (!toUtf8(bytes, charset, value)) {
		skip(line, property,
		     charset.empty() || charset == "UTF-8" ? "it is not UTF-8" : "its character set is not read");
		return false;
	}
	changed = true;
	return true;
}

// A property the layer does not use: as it came, or, decoded, as a 4.0 line without encoding and character set.
void CardReader::keep(const Line &line, const ContentLine &property, const std::string &value, bool changed) {
	if (!changed) {
		mCard.otherLines.push_back(line.text);
		return;
	}
	std::string out;
	if (!property.group.empty()) out.append(property.group).append(".");
	out += property.name;
	for (const auto &[key, values] : property.params) {
		if (key == "ENCODING" || key == "CHARSET") continue;
		out += ";" + key + "=";
		for (size_t i = 0; i < values.size(); ++i)
			out += (i ? "," : "") + paramValue(values[i]);
	}
	out += ':';
	for (size_t i = 0; i < value.size(); ++i) {
		if (value[i] == '\r' || value[i] == '\n') {
			if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
			out += "\\n";
		} else if (value[i] != '\0') {
			out += value[i];
		}
	}
	mCard.otherLines.push_back(std::move(out));
}

void CardReader::address(std::string uri, const ContentLine &property) {
	const size_t colon = std::min(uri.find(':'), uri.size());
	for (size_t i = 0; i < colon; ++i)
		uri[i] = char(std::tolower(static_cast<unsigned char>(uri[i])));
	int rank = INT_MAX;
	if (const auto *pref = param(property, "PREF"); pref && !pref->empty()) {
		const std::string &value = pref->front();
		const bool number = !value.empty() && value.size() <= 3 && std::all_of(value.begin(), value.end(), [](char c) {
			return std::isdigit(static_cast<unsigned char>(c));
		});
		if (number) rank = std::stoi(value);
	} else if (hasValue(property, "TYPE", "PREF")) {
		rank = 1; // the 3.0 and 2.1 form
	}
	if (rank < mPreferredRank) {
		mPreferredRank = rank;
		mCard.preferredAddress = int(mCard.addresses.size());
	}
	mCard.addresses.push_back(std::move(uri));
}

void CardReader::take(const Line &line, const ContentLine &property) {
	const std::string &name = property.name;
	if (name == "VERSION") return; // written as 4.0 again
	if (!isUtf8(property.header)) {
		skip(line, property, "its parameters are not UTF-8");
		return;
	}
	const Encoding encoding = encodingOf(property);
	if (name == "PHOTO" && encoding == Encoding::Base64) {
		std::string bytes;
		if (!decodeBase64(property.value, bytes)) {
			skip(line, property, "its picture does not decode");
			return;
		}
		mCard.photo =
		    bytes.empty() ? std::string() : "data:" + pictureType(bytes, property) + ";base64," + encodeBase64(bytes);
		return;
	}
	const bool used = name == "FN" || name == "N" || name == "ORG" || name == "TITLE" || name == "PHOTO" ||
	                  name == "IMPP" || name == "X-SIP" || name == "TEL" || name == "X-ABLABEL";
	if (encoding == Encoding::Base64 && !used) {
		// Sounds, keys, logos: binary, kept as they came.
		if (isUtf8(property.value)) mCard.otherLines.push_back(line.text);
		else skip(line, property, "it is not base64 text");
		return;
	}
	std::string value;
	bool changed = false;
	if (!decode(line, property, value, changed)) return;

	if (name == "FN") {
		mCard.fullName = textValue(value);
		mNamed = true;
	} else if (name == "N") {
		const auto parts = components(value);
		mCard.familyName = textValue(parts[0]);
		mCard.givenName = parts.size() > 1 ? textValue(parts[1]) : std::string();
	} else if (name == "ORG") {
		// The organisation and its units, one ";" between them.
		auto parts = components(value);
		while (parts.size() > 1 && parts.back().empty())
			parts.pop_back();
		std::string organization;
		for (size_t i = 0; i < parts.size(); ++i)
			organization += (i ? ";" : "") + textValue(parts[i]);
		mCard.organization = std::move(organization);
	} else if (name == "TITLE") {
		mCard.jobTitle = textValue(value);
	} else if (name == "PHOTO") {
		mCard.photo = uriValue(value);
	} else if (name == "IMPP" || name == "X-SIP") {
		// X-SIP holds the address alone; so does an IMPP of the SIP service that leaves its scheme out.
		std::string uri = uriValue(name == "X-SIP" ? textValue(value) : value);
		const std::string scheme = schemeOf(uri);
		if (scheme.empty() && !uri.empty() && (name == "X-SIP" || hasValue(property, "X-SERVICE-TYPE", "SIP")))
			address("sip:" + uri, property);
		else if (scheme == "sip" || scheme == "sips") address(std::move(uri), property);
		else keep(line, property, value, changed);
	} else if (name == "TEL") {
		std::string number = textValue(value);
		while (schemeOf(number) == "tel")
			number.erase(0, 4);
		if (const std::string scheme = schemeOf(number); scheme == "sip" || scheme == "sips") {
			address(uriValue(number), property);
			return;
		}
		std::string label;
		for (const auto &[key, values] : property.params)
			if (key == "TYPE")
				for (const auto &type : values)
					label += (label.empty() ? "" : ",") + type;
		mCard.phoneNumbers.emplace_back(std::move(number), std::move(label));
		mNumberGroups.push_back(upper(property.group));
	} else {
		if (name == "X-ABLABEL" && !property.group.empty())
			if (std::string label = groupLabel(textValue(value)); !label.empty())
				mLabels[upper(property.group)] = std::move(label);
		keep(line, property, value, changed);
	}
}

void CardReader::finish() {
	// A number in a group with a label of its own: that label, more telling than its types.
	for (size_t i = 0; i < mCard.phoneNumbers.size(); ++i)
		if (!mNumberGroups[i].empty())
			if (auto label = mLabels.find(mNumberGroups[i]); label != mLabels.end())
				mCard.phoneNumbers[i].second = label->second;
	// 2.1 cards may have no FN: the name then is the one N gives.
	if (!mNamed) {
		mCard.fullName = mCard.givenName;
		if (!mCard.familyName.empty()) mCard.fullName += (mCard.fullName.empty() ? "" : " ") + mCard.familyName;
	}
}

// The card whose BEGIN is at lines[at], up to its END; `at` goes past it, also when the card does not read.
bool readCard(const std::vector<Line> &lines,
              size_t &at,
              VcardFields &card,
              std::vector<std::string> &skipped,
              std::string &error) {
	card = VcardFields();
	CardReader reader(card, skipped);
	bool nul = false;
	for (++at; at < lines.size(); ++at) {
		const Line &line = lines[at];
		ContentLine property;
		if (!parseLine(line.text, property)) {
			skipped.push_back("line " + std::to_string(line.number) + " is not a property; skipped");
			nul = nul || line.text.find('\0') != std::string::npos;
			continue;
		}
		if (isBoundary(property, "BEGIN")) {
			// Skipped whole, with the card inside it, up to its own end.
			for (int depth = 2; ++at < lines.size();) {
				ContentLine inner;
				if (!parseLine(lines[at].text, inner)) continue;
				if (isBoundary(inner, "BEGIN")) ++depth;
				else if (isBoundary(inner, "END") && --depth == 0) {
					++at;
					break;
				}
			}
			error = "a card inside the card";
			return false;
		}
		if (property.group.empty() && property.name == "END") {
			++at;
			if (!isBoundary(property, "END")) {
				error = "the card ends with something else than a card";
				return false;
			}
			if (nul) {
				error = "the card holds a NUL byte";
				return false;
			}
			reader.finish();
			return true;
		}
		if (line.text.find('\0') != std::string::npos) {
			nul = true;
			continue;
		}
		reader.take(line, property);
	}
	error = "the card has no end";
	return false;
}

bool beginsCard(const Line &line) {
	ContentLine property;
	return parseLine(line.text, property) && isBoundary(property, "BEGIN");
}

std::string_view withoutByteOrderMark(std::string_view text) {
	return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

} // namespace

std::string writeVcard4(const VcardFields &card) {
	std::string out;
	appendLine(out, "BEGIN:VCARD");
	appendLine(out, "VERSION:4.0");
	appendLine(out, "FN:" + escapeText(card.fullName));
	if (!card.givenName.empty() || !card.familyName.empty())
		appendLine(out, "N:" + escapeText(card.familyName) + ";" + escapeText(card.givenName) + ";;;");
	if (!card.organization.empty()) {
		// Its units apart; the semicolons it ends with are its own, since the reader drops empty last units.
		const std::string &org = card.organization;
		size_t units = org.find_last_not_of(';');
		units = units == std::string::npos ? 0 : units + 1;
		std::string value;
		size_t start = 0;
		for (size_t i = 0; i < units; ++i)
			if (org[i] == ';') {
				value += escapeText(org.substr(start, i - start)) + ";";
				start = i + 1;
			}
		value += escapeText(org.substr(start));
		appendLine(out, "ORG:" + value);
	}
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

bool readVcard4(std::string_view text, VcardFields &card, std::string &error, std::vector<std::string> *skipped) {
	card = VcardFields();
	error.clear();
	bool continuationFirst = false;
	const auto lines = unfold(withoutByteOrderMark(text), continuationFirst);
	if (continuationFirst) {
		error = "the text begins with the continuation of a line";
		return false;
	}
	if (lines.empty()) {
		error = "the text holds no card";
		return false;
	}
	if (!beginsCard(lines.front())) {
		error = "the text does not begin with a card";
		return false;
	}
	size_t at = 0;
	std::vector<std::string> problems;
	if (readCard(lines, at, card, problems, error) && at < lines.size())
		error = "the text goes on after the end of the card";
	if (!error.empty()) {
		card = VcardFields();
		return false;
	}
	if (skipped) *skipped = std::move(problems);
	return true;
}

VcardBody readVcards(std::string_view text) {
	VcardBody body;
	bool continuationFirst = false;
	const auto lines = unfold(withoutByteOrderMark(text), continuationFirst);
	if (continuationFirst) body.problems.push_back("the text begins with the continuation of a line; skipped");
	bool outside = false;
	for (size_t at = 0; at < lines.size();) {
		if (!beginsCard(lines[at])) {
			if (!outside)
				body.problems.push_back("line " + std::to_string(lines[at].number) + " is outside of a card; skipped");
			outside = true;
			++at;
			continue;
		}
		outside = false;
		const size_t number = lines[at].number;
		VcardFields card;
		std::vector<std::string> skipped;
		std::string error;
		if (readCard(lines, at, card, skipped, error)) {
			body.cards.push_back(std::move(card));
			body.problems.insert(body.problems.end(), std::make_move_iterator(skipped.begin()),
			                     std::make_move_iterator(skipped.end()));
		} else {
			++body.refused;
			body.problems.push_back("the card of line " + std::to_string(number) + " is skipped: " + error);
		}
	}
	return body;
}

} // namespace kestrova::detail
