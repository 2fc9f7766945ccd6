// The XML form of configuration documents: sections of entries, each entry with a name and an overwrite flag.
#include <cstdint>
#include <vector>

#include "private.hh"

namespace kestrova {
namespace {

// Turns an XML text into configuration entries and stores them. XmlReader walks the text once with
// a single position, pos, that its methods share and move forward; read drives it from the prolog
// through the root to its sections, and readSection appends one XmlEntry per entry element. The
// first failure sets error and ends the walk. Config::loadFromXmlString runs the reader, checks
// the names of what it found and only then writes under the configuration's lock; loadFromXmlFile
// reads a file and hands its text on.
struct XmlEntry {
	std::string section, key, value;
	bool overwrite = false;
};

// A forward-only reader for one document: read is meant to be called once, since pos and error are
// not reset. It holds a reference to the text, which must outlive it.
class XmlReader {
public:
	explicit XmlReader(const std::string &text) : s(text) {
	}

	// Fills entries; false with error set when the document is not a well-formed config document.
	bool read(std::vector<XmlEntry> &entries) {
		skipProlog();
		std::string name;
		std::vector<std::pair<std::string, std::string>> attributes;
		bool empty = false;
		if (!readStartTag(name, attributes, empty)) return fail("no root element");
		if (localName(name) != "config") return fail("the root element is not config");
		// A self-closed root such as <config/> is a valid document without entries.
		if (!empty) {
			while (true) {
				skipMisc();
				if (startsWith("</")) {
					if (!readEndTag(name)) return false;
					break;
				}
				std::string child;
				if (!readStartTag(child, attributes, empty)) return fail("malformed element in config");
				if (localName(child) != "section") {
					// Elements other than sections are skipped with all they hold, so unknown
					// additions do not refuse the document.
					if (!empty && !skipElement(child)) return false;
					continue;
				}
				const std::string section = attribute(attributes, "name");
				if (section.empty()) return fail("a section without name");
				if (!empty && !readSection(child, section, entries)) return false;
			}
		}
		skipMisc();
		if (pos != s.size()) return fail("text after the root element");
		return true;
	}

	std::string error;

private:
	const std::string &s;
	size_t pos = 0;

	// The first error wins: a precise one from decode stays when readStartTag's caller then
	// reports its broader one. It returns false so that callers can write return fail(...).
	bool fail(const std::string &what) {
		if (error.empty()) error = what + " (at byte " + std::to_string(pos) + ")";
		return false;
	}
	bool startsWith(const char *t) const {
		return s.compare(pos, std::char_traits<char>::length(t), t) == 0;
	}
	void skipSpace() {
		while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r' || s[pos] == '\n'))
			++pos;
	}
	// Leaves pos just after the end mark, or at the end of the text when there is none, so the
	// callers' loops still finish.
	bool skipPast(const char *end) {
		auto found = s.find(end, pos);
		if (found == std::string::npos) {
			pos = s.size();
			return false;
		}
		pos = found + std::char_traits<char>::length(end);
		return true;
	}
	// Comments, processing instructions and white space between elements.
	void skipMisc() {
		while (true) {
			skipSpace();
			if (startsWith("<!--")) skipPast("-->");
			else if (startsWith("<?")) skipPast("?>");
			else return;
		}
	}
	void skipProlog() {
		if (startsWith("\xEF\xBB\xBF")) pos += 3;
		skipMisc();
		if (startsWith("<!DOCTYPE")) skipPast(">");
		skipMisc();
	}
	// The prefix is dropped without looking up its namespace: cfg:section and section are treated
	// alike. End tags are still compared with the full name.
	static std::string localName(const std::string &name) {
		auto colon = name.find(':');
		return colon == std::string::npos ? name : name.substr(colon + 1);
	}
	// A missing attribute and an empty one both give an empty string, which is why an empty name
	// is refused like none; of duplicates the first counts.
	static std::string attribute(const std::vector<std::pair<std::string, std::string>> &attributes,
	                             const std::string &name) {
		for (const auto &a : attributes)
			if (a.first == name) return a.second;
		return {};
	}
	std::string readName() {
		size_t start = pos;
		while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t' && s[pos] != '\r' && s[pos] != '\n' &&
		       s[pos] != '>' && s[pos] != '/' && s[pos] != '=')
			++pos;
		return s.substr(start, pos - start);
	}
	// Decodes the five named entities and numeric references into UTF-8. pos does not move here,
	// so an error gives the byte where the raw text starts, not that of the entity.
	bool decode(const std::string &raw, std::string &out) {
		out.clear();
		for (size_t i = 0; i < raw.size(); ++i) {
			if (raw[i] != '&') {
				out += raw[i];
				continue;
			}
			auto semicolon = raw.find(';', i);
			if (semicolon == std::string::npos) return fail("unterminated entity");
			// For a&lt;b the ampersand is at 1 and the semicolon at 4, so two characters from 2
			// give lt; i then moves to 4 and the loop goes on with b.
			const std::string entity = raw.substr(i + 1, semicolon - i - 1);
			if (entity == "lt") out += '<';
			else if (entity == "gt") out += '>';
			else if (entity == "amp") out += '&';
			else if (entity == "quot") out += '"';
			else if (entity == "apos") out += '\'';
			else if (entity.size() > 1 && entity[0] == '#') {
				uint32_t code = 0;
				const bool hex = entity[1] == 'x';
				for (size_t k = hex ? 2 : 1; k < entity.size(); ++k) {
					const char c = entity[k];
					uint32_t digit;
					if (c >= '0' && c <= '9') digit = uint32_t(c - '0');
					else if (hex && c >= 'a' && c <= 'f') digit = uint32_t(c - 'a' + 10);
					else if (hex && c >= 'A' && c <= 'F') digit = uint32_t(c - 'A' + 10);
					else return fail("bad character reference");
					code = code * (hex ? 16 : 10) + digit;
					// Checked after each digit, so code is at most 0x10FFFF before the next
					// multiplication and cannot overflow 32 bits, however many digits follow.
					if (code > 0x10FFFF) return fail("bad character reference");
				}
				// Zero also covers a reference without digits, such as &#x;. Surrogates are no
				// characters and have no valid UTF-8 form.
				if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return fail("bad character reference");
				if (code < 0x80) out += char(code);
				else if (code < 0x800) {
					// Example: &#233; is 0xE9, giving 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
					out += char(0xC0 | (code >> 6));
					out += char(0x80 | (code & 0x3F));
				} else if (code < 0x10000) {
					out += char(0xE0 | (code >> 12));
					out += char(0x80 | ((code >> 6) & 0x3F));
					out += char(0x80 | (code & 0x3F));
				} else {
					out += char(0xF0 | (code >> 18));
					out += char(0x80 | ((code >> 12) & 0x3F));
					out += char(0x80 | ((code >> 6) & 0x3F));
					out += char(0x80 | (code & 0x3F));
				}
			} else return fail("unknown entity &" + entity + ";");
			i = semicolon;
		}
		return true;
	}
	// Reads a start tag at pos and leaves pos after it, with empty set for the self-closed form.
	// It often returns false without an error text, so the caller must call fail.
	bool readStartTag(std::string &name, std::vector<std::pair<std::string, std::string>> &attributes, bool &empty) {
		attributes.clear();
		empty = false;
		if (pos >= s.size() || s[pos] != '<') return false;
		++pos;
		name = readName();
		if (name.empty()) return false;
		while (true) {
			skipSpace();
			if (pos >= s.size()) return false;
			if (s[pos] == '>') {
				++pos;
				return true;
			}
			if (startsWith("/>")) {
				pos += 2;
				empty = true;
				return true;
			}
			std::string attr = readName();
			skipSpace();
			// An empty name means a stray character such as a lone slash; refusing it here also
			// keeps the loop from standing still.
			if (attr.empty() || pos >= s.size() || s[pos] != '=') return false;
			++pos;
			skipSpace();
			if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\'')) return false;
			const char quote = s[pos++];
			auto end = s.find(quote, pos);
			if (end == std::string::npos) return false;
			std::string value;
			// The closing quote is looked for in the raw text and the value decoded afterwards, so
			// &quot; never ends a value early.
			if (!decode(s.substr(pos, end - pos), value)) return false;
			pos = end + 1;
			attributes.emplace_back(attr, value);
		}
	}
	// The caller has already seen the "</" that is stepped over here.
	bool readEndTag(const std::string &name) {
		pos += 2;
		std::string closing = readName();
		skipSpace();
		if (closing != name || pos >= s.size() || s[pos] != '>') return fail("mismatched end tag of " + name);
		++pos;
		return true;
	}
	// Text up to the next tag, decoded; CDATA sections are kept as they are.
	bool readText(std::string &out) {
		out.clear();
		while (pos < s.size() && !(s[pos] == '<' && !startsWith("<![CDATA["))) {
			if (startsWith("<![CDATA[")) {
				auto end = s.find("]]>", pos);
				if (end == std::string::npos) return fail("unterminated CDATA");
				// The opening mark is 9 bytes long: in <![CDATA[a]]> at 0 the end is found at 10,
				// one byte is taken from 9, and pos becomes 13.
				out += s.substr(pos + 9, end - pos - 9);
				pos = end + 3;
				continue;
			}
			auto next = s.find('<', pos);
			if (next == std::string::npos) next = s.size();
			std::string decoded;
			if (!decode(s.substr(pos, next - pos), decoded)) return false;
			out += decoded;
			pos = next;
		}
		return true;
	}
	// Starts after the element's own start tag, hence depth 1. Only depth is counted, names of end
	// tags are not compared: in <x><y/><z>t</z></x>, y leaves 1, z makes 2, and the two end tags
	// bring it to 0.
	bool skipElement(const std::string &name) {
		int depth = 1;
		while (depth > 0) {
			std::string ignored;
			if (!readText(ignored)) return false;
			if (pos >= s.size()) return fail("unterminated element " + name);
			if (startsWith("<!--")) skipPast("-->");
			else if (startsWith("<?")) skipPast("?>");
			else if (startsWith("</")) {
				skipPast(">");
				--depth;
			} else {
				std::string child;
				std::vector<std::pair<std::string, std::string>> attributes;
				bool empty = false;
				if (!readStartTag(child, attributes, empty)) return fail("malformed element");
				if (!empty) ++depth;
			}
		}
		return true;
	}
	bool readSection(const std::string &tag, const std::string &section, std::vector<XmlEntry> &entries) {
		while (true) {
			skipMisc();
			if (pos >= s.size()) return fail("unterminated section " + section);
			if (startsWith("</")) return readEndTag(tag);
			std::string child;
			std::vector<std::pair<std::string, std::string>> attributes;
			bool empty = false;
			if (!readStartTag(child, attributes, empty)) return fail("malformed element in section " + section);
			if (localName(child) != "entry") {
				if (!empty && !skipElement(child)) return false;
				continue;
			}
			XmlEntry entry;
			entry.section = section;
			entry.key = attribute(attributes, "name");
			// Only the exact text true sets the flag; anything else, or no attribute, leaves a
			// stored value in place.
			entry.overwrite = attribute(attributes, "overwrite") == "true";
			if (entry.key.empty()) return fail("an entry without name in section " + section);
			if (!empty) {
				if (!readText(entry.value)) return false;
				// Text and CDATA must run straight to the end tag: any other markup inside an
				// entry refuses the document.
				if (pos >= s.size() || !startsWith("</")) return fail("an entry holds elements");
				if (!readEndTag(child)) return false;
			}
			entries.push_back(std::move(entry));
		}
	}
};

} // namespace

// Returns an empty string on success, otherwise the reason, which is also logged.
std::string Config::loadFromXmlString(const std::string &text) {
	std::vector<XmlEntry> entries;
	XmlReader reader(text);
	if (!reader.read(entries)) {
		detail::sdkLog(LogLevel::Error, "Configuration document refused: " + reader.error);
		return reader.error;
	}
	// Every entry is checked before any is stored: the document goes in whole or not at all.
	for (const auto &entry : entries) {
		std::string refused;
		if (!detail::validConfigName(entry.section, true)) refused = "a section named \"" + entry.section + "\"";
		else if (!detail::validConfigName(entry.key, false))
			refused = "an entry named \"" + entry.key + "\" in section \"" + entry.section + "\"";
		if (refused.empty()) continue;
		const std::string error = "Configuration document refused: " + refused + " cannot be stored";
		detail::sdkLog(LogLevel::Error, error);
		return error;
	}
	d->check(__PRETTY_FUNCTION__);
	// Held over the whole loop, so that the lookup and the set of an entry, and the entries
	// together, are one step for others taking this mutex.
	std::lock_guard<std::recursive_mutex> guard(d->mutex);
	for (auto &entry : entries) {
		if (!entry.overwrite && d->lookup(entry.section, entry.key)) continue;
		d->set(entry.section, entry.key, std::move(entry.value));
	}
	return {};
}

std::string Config::loadFromXmlFile(const std::string &path) {
	std::string text;
	if (!detail::readFile(path, text)) {
		detail::sdkLog(LogLevel::Error, "Cannot read configuration document " + path);
		return "Cannot read " + path;
	}
	return loadFromXmlString(text);
}

} // namespace kestrova
