// SIP addresses read and written by RFC 3261's grammar (SIP-URI, name-addr), with RFC 3986's host rules.
#include "kestrova/address.hh"

#include <algorithm>

namespace kestrova {
namespace {

using CharClass = bool (*)(unsigned char);
constexpr auto npos = std::string_view::npos;

unsigned char byte(char c) {
	return static_cast<unsigned char>(c);
}
bool isAlpha(unsigned char c) {
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(unsigned char c) {
	return c >= '0' && c <= '9';
}
bool isAlnum(unsigned char c) {
	return isAlpha(c) || isDigit(c);
}
// Returns -1 for anything that is not a hex digit, so callers test the sign before using the
// value.
int hexValue(unsigned char c) {
	if (isDigit(c)) return c - '0';
	if (c >= 'a' && c <= 'f') return c - 'a' + 10;
	if (c >= 'A' && c <= 'F') return c - 'A' + 10;
	return -1;
}
// NUL is refused up front, whatever the set holds.
bool oneOf(unsigned char c, std::string_view set) {
	return c != 0 && set.find(char(c)) != npos;
}
bool isBlank(unsigned char c) {
	return c == ' ' || c == '\t';
}
bool isUnreserved(unsigned char c) {
	return isAlnum(c) || oneOf(c, "-_.!~*'()");
}
bool isUserChar(unsigned char c) {
	return isUnreserved(c) || oneOf(c, "&=+$,;?/");
}
// A ',' is written escaped, so that lists of URIs split on commas.
bool isWrittenUserChar(unsigned char c) {
	// Narrower than isUserChar, which is used for reading. A user "a,b" is accepted as it stands
	// but written "a%2Cb", and both forms read back to the same name.
	return c != ',' && isUserChar(c);
}
bool isPasswordChar(unsigned char c) {
	return isUnreserved(c) || oneOf(c, "&=+$,");
}
// Leaves out ';', '?' and '=', which readUri uses to find the ends of parameters, and so they must
// be escaped inside a name or value.
bool isParamChar(unsigned char c) {
	return isUnreserved(c) || oneOf(c, "[]/:&+$");
}
// '&' and '=' are missing because they separate headers and their values; '?' is allowed, since
// the headers have already begun by then.
bool isHeaderChar(unsigned char c) {
	return isUnreserved(c) || oneOf(c, "[]/?:+$");
}
bool isTokenChar(unsigned char c) {
	return isAlnum(c) || oneOf(c, "-.!%*_+`'~");
}

// Changes ASCII letters only and ignores the locale, so bytes of UTF-8 sequences pass through
// untouched.
std::string lower(std::string_view s) {
	std::string out(s);
	for (char &c : out)
		if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
	return out;
}

// The result points into the caller's text, which has to outlive it. Text made only of blanks
// gives an empty view.
std::string_view trimBlanks(std::string_view s) {
	while (!s.empty() && isBlank(byte(s.front())))
		s.remove_prefix(1);
	while (!s.empty() && isBlank(byte(s.back())))
		s.remove_suffix(1);
	return s;
}

// Characters of `allowed` and "%" HEXDIG HEXDIG escapes, decoded into out; false on anything else.
bool unescape(std::string_view text, CharClass allowed, std::string &out) {
	out.clear();
	for (size_t i = 0; i < text.size(); ++i) {
		const unsigned char c = byte(text[i]);
		if (c == '%') {
			// Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 fails it, while "%41" has
			// size 3 and gives 4 * 16 + 1 = 65, an 'A'.
			if (i + 2 >= text.size()) return false;
			const int high = hexValue(byte(text[i + 1])), low = hexValue(byte(text[i + 2]));
			if (high < 0 || low < 0) return false;
			// The decoded byte is not tested against allowed; that is how a character outside the
			// class gets in, such as '@' written as "%40" in a user name.
			out += char(high * 16 + low);
			i += 2;
		} else if (allowed(c)) {
			out += char(c);
		} else {
			return false;
		}
	}
	return true;
}

// The inverse of unescape for the same class. A ',' (0x2C) outside the class becomes '%',
// digits[2] and digits[12], so "%2C". The classes passed here do not contain '%', so a literal one
// turns into "%25" and is not taken for an escape when read back.
std::string escape(std::string_view text, CharClass allowed) {
	static const char digits[] = "0123456789ABCDEF";
	std::string out;
	for (char ch : text) {
		const unsigned char c = byte(ch);
		if (allowed(c)) {
			out += ch;
		} else {
			out += '%';
			out += digits[c >> 4];
			out += digits[c & 15];
		}
	}
	return out;
}

// The length of the UTF8-NONASCII sequence at text[at], or 0 when there is none.
size_t utf8Length(std::string_view text, size_t at) {
	// The lead byte alone decides the length, so at must be a valid index. For E2 82 AC the lead
	// E2 gives 3, and the two bytes after it must lie in 80 to BF.
	const unsigned char lead = byte(text[at]);
	size_t length = 0;
	if (lead >= 0xC0 && lead <= 0xDF) length = 2;
	else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
	else if (lead >= 0xF0 && lead <= 0xF7) length = 4;
	else if (lead >= 0xF8 && lead <= 0xFB) length = 5;
	else if (lead >= 0xFC && lead <= 0xFD) length = 6;
	else return 0;
	if (at + length > text.size()) return 0;
	for (size_t i = at + 1; i < at + length; ++i)
		if (byte(text[i]) < 0x80 || byte(text[i]) > 0xBF) return 0;
	return length;
}

// A quoted-string starting at text[pos] (a '"'): its content, unescaped, into out, and pos past the closing quote.
// Line folding is not taken: an address is one line.
bool readQuoted(std::string_view text, size_t &pos, std::string &out) {
	out.clear();
	size_t i = pos + 1;
	while (i < text.size()) {
		const unsigned char c = byte(text[i]);
		if (c == '"') {
			pos = i + 1;
			return true;
		}
		if (c == '\\') {
			if (i + 1 >= text.size()) return false;
			const unsigned char escaped = byte(text[i + 1]);
			// A backslash may stand before any ASCII character except a line break, so `\"` yields
			// a quote without ending the string.
			if (escaped > 0x7F || escaped == '\r' || escaped == '\n') return false;
			out += char(escaped);
			i += 2;
		} else if (c >= 0x80) {
			const size_t length = utf8Length(text, i);
			if (length == 0) return false;
			out.append(text.substr(i, length));
			i += length;
		} else if (isBlank(c) || (c >= 0x21 && c <= 0x7E)) {
			out += char(c);
			++i;
		} else {
			return false;
		}
	}
	return false;
}

// Quoted and escaped so that readQuoted gives it back. A line break has no escape: it is written as a space, and
// bytes that are not UTF-8 as the replacement character.
std::string quote(std::string_view text) {
	std::string out = "\"";
	for (size_t i = 0; i < text.size();) {
		const unsigned char c = byte(text[i]);
		if (c >= 0x80) {
			const size_t length = utf8Length(text, i);
			if (length > 0) out.append(text.substr(i, length));
			else out += "\xEF\xBF\xBD";
			// A stray byte is skipped alone, so every bad byte gets its own replacement character
			// and a valid sequence right after it is still recognised.
			i += length > 0 ? length : 1;
			continue;
		}
		if (c == '\r' || c == '\n') {
			// This test has to precede the next one, which would otherwise put a backslash before
			// the line break, a pair readQuoted refuses.
			out += ' ';
		} else if (c == '"' || c == '\\' || (c < 0x20 && c != '\t') || c == 0x7F) {
			out += '\\';
			out += char(c);
		} else {
			out += char(c);
		}
		++i;
	}
	return out + '"';
}

// Tokens separated by blanks (an unquoted display name), joined by single spaces.
bool readTokens(std::string_view text, std::string &out) {
	out.clear();
	size_t i = 0;
	for (;;) {
		while (i < text.size() && isBlank(byte(text[i])))
			++i;
		if (i == text.size()) return true;
		const size_t start = i;
		while (i < text.size() && isTokenChar(byte(text[i])))
			++i;
		if (i == start) return false;
		if (!out.empty()) out += ' ';
		out.append(text.substr(start, i - start));
	}
}

bool isToken(std::string_view s) {
	return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isTokenChar(byte(c)); });
}

// Four decimal octets, 0 to 255, without leading zeros.
bool isIPv4(std::string_view s) {
	size_t i = 0;
	for (int part = 0; part < 4; ++part) {
		if (part > 0) {
			if (i >= s.size() || s[i] != '.') return false;
			++i;
		}
		const size_t start = i;
		int value = 0;
		// Stopping after three digits keeps value at 999 or less. A fourth digit is left in place
		// and fails the test for '.' or, in the last part, the final length check.
		while (i < s.size() && isDigit(byte(s[i])) && i - start < 3)
			value = value * 10 + (s[i++] - '0');
		const size_t length = i - start;
		// The leading-zero test applies only to longer parts, so "0" passes and "01" does not.
		if (length == 0 || (length > 1 && s[start] == '0') || value > 255) return false;
	}
	return i == s.size();
}

// Groups of one to four hex digits separated by ':', the last two of them possibly an IPv4 address; groups counted.
bool readIPv6Groups(std::string_view part, bool ipv4Last, int &groups) {
	groups = 0;
	// Empty text counts as zero groups and succeeds, since either side of "::" may be empty, as in
	// "::1".
	if (part.empty()) return true;
	size_t start = 0;
	for (;;) {
		const size_t colon = part.find(':', start);
		const auto group = part.substr(start, colon == npos ? npos : colon - start);
		if (colon == npos && ipv4Last && group.find('.') != npos) {
			// A dotted address fills 32 bits, the room of two 16-bit groups. It is accepted only
			// as the last group, and only where the caller allows it.
			groups += 2;
			return isIPv4(group);
		}
		if (group.empty() || group.size() > 4 ||
		    !std::all_of(group.begin(), group.end(), [](char c) { return hexValue(byte(c)) >= 0; }))
			return false;
		++groups;
		if (colon == npos) return true;
		start = colon + 1;
	}
}

// RFC 3986's IPv6address: eight groups, or fewer around one "::".
bool isIPv6(std::string_view s) {
	const size_t gap = s.find("::");
	int left = 0, right = 0;
	// Without a "::" all eight groups must be written out.
	if (gap == npos) return readIPv6Groups(s, true, left) && left == 8;
	// Searching from gap + 1 rather than gap + 2 also catches ":::", where a second pair overlaps
	// the first.
	if (s.find("::", gap + 1) != npos) return false;
	return readIPv6Groups(s.substr(0, gap), false, left) && readIPv6Groups(s.substr(gap + 2), true, right) &&
	       left + right <= 7;
}

// Labels of letters, digits and inner hyphens, the last starting with a letter; one final dot allowed.
bool isHostname(std::string_view s) {
	if (!s.empty() && s.back() == '.') s.remove_suffix(1);
	if (s.empty()) return false;
	size_t start = 0;
	for (;;) {
		const size_t dot = s.find('.', start);
		const auto label = s.substr(start, dot == npos ? npos : dot - start);
		if (label.empty() || !isAlnum(byte(label.front())) || !isAlnum(byte(label.back())) ||
		    !std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(byte(c)) || c == '-'; }))
			return false;
		if (dot == npos) return isAlpha(byte(label.front()));
		start = dot + 1;
	}
}

bool isHost(std::string_view s) {
	// An IPv6 address counts as a host only inside brackets; the length test rules out "[]".
	if (!s.empty() && s.front() == '[') return s.size() > 2 && s.back() == ']' && isIPv6(s.substr(1, s.size() - 2));
	return isIPv4(s) || isHostname(s);
}

// The header's parameters after ">": *( SEMI generic-param ), generic-param = token [ EQUAL gen-value ].
bool readHeaderParams(std::string_view text, std::map<std::string, std::string> &out) {
	size_t pos = 0;
	auto skipBlanks = [&] {
		while (pos < text.size() && isBlank(byte(text[pos])))
			++pos;
	};
	skipBlanks();
	while (pos < text.size()) {
		if (text[pos] != ';') return false;
		++pos;
		skipBlanks();
		size_t start = pos;
		while (pos < text.size() && isTokenChar(byte(text[pos])))
			++pos;
		if (pos == start) return false;
		const std::string name = lower(text.substr(start, pos - start));
		skipBlanks();
		std::string value;
		if (pos < text.size() && text[pos] == '=') {
			++pos;
			skipBlanks();
			start = pos;
			if (pos < text.size() && text[pos] == '"') {
				std::string content;
				// The quoted value is read only to check it and to find its end; content is
				// dropped.
				if (!readQuoted(text, pos, content)) return false;
			} else {
				while (pos < text.size() && (isTokenChar(byte(text[pos])) || oneOf(byte(text[pos]), "[]:")))
					++pos;
				const auto word = text.substr(start, pos - start);
				// The loop above gathers token characters and "[]:" together, so the whole word is
				// judged afterwards: "[::1]" passes as a host, while "a:b" is neither a token nor
				// a host. An empty word after '=' fails both tests.
				if (!isToken(word) && !isHost(word)) return false;
			}
			// Taken from the source text, so a quoted value keeps its quotes and backslashes, and
			// asString can write it back as it is.
			value = text.substr(start, pos - start);
			skipBlanks();
		}
		out[name] = value;
	}
	return true;
}

} // namespace

// Cuts the text from the left: scheme, userinfo, host and port, parameters, headers. Fields are
// set along the way, so after a false result the address is half filled and must be dropped, as
// parse does.
bool Address::readUri(std::string_view text) {
	const size_t colon = text.find(':');
	if (colon == npos) return false;
	const std::string scheme = lower(text.substr(0, colon));
	if (scheme != "sip" && scheme != "sips") return false;
	mSecure = scheme == "sips";
	text.remove_prefix(colon + 1);

	// userinfo = user [ ":" password ] "@": no '@' may come after it, so the first one ends it.
	if (const size_t at = text.find('@'); at != npos) {
		// Userinfo has to be removed before the search for ';' and '?', because both may occur
		// unescaped in a user name: in "sip:a;b@host" the user is "a;b".
		const auto userinfo = text.substr(0, at);
		const size_t separator = userinfo.find(':');
		const auto user = userinfo.substr(0, separator);
		// The password is checked for valid characters and then discarded, so it does not appear
		// when the address is written.
		std::string password;
		if (user.empty() || !unescape(user, isUserChar, mUsername)) return false;
		if (separator != npos && !unescape(userinfo.substr(separator + 1), isPasswordChar, password)) return false;
		text.remove_prefix(at + 1);
	}

	// npos is the largest size_t, so std::min turns "not found" into the end of the text.
	const size_t hostEnd = std::min(text.find_first_of(";?"), text.size());
	const auto hostPort = text.substr(0, hostEnd);
	auto host = hostPort;
	std::string_view port;
	bool hasPort = false;
	// Colons within brackets belong to the host, so the port is looked for only after ']':
	// "[::1]:5060" splits into "[::1]" and "5060". Anything else after the bracket is an error.
	if (!hostPort.empty() && hostPort.front() == '[') {
		const size_t close = hostPort.find(']');
		if (close == npos) return false;
		host = hostPort.substr(0, close + 1);
		const auto after = hostPort.substr(close + 1);
		if (!after.empty()) {
			if (after.front() != ':') return false;
			port = after.substr(1);
			hasPort = true;
		}
	} else if (const size_t separator = hostPort.find(':'); separator != npos) {
		host = hostPort.substr(0, separator);
		port = hostPort.substr(separator + 1);
		hasPort = true;
	}
	if (!isHost(host)) return false;
	// Stored in lower case, so that comparisons of domains ignore case.
	mDomain = lower(host);
	if (hasPort) {
		// A ':' must be followed by digits, and at most five of them, so the sum below stays at
		// 99999 or less and cannot overflow before the range check.
		if (port.empty() || port.size() > 5 ||
		    !std::all_of(port.begin(), port.end(), [](char c) { return isDigit(byte(c)); }))
			return false;
		int value = 0;
		for (char c : port)
			value = value * 10 + (c - '0');
		if (value <= 0 || value > 65535) return false;
		mPort = value;
	}
	text.remove_prefix(hostEnd);

	while (!text.empty() && text.front() == ';') {
		text.remove_prefix(1);
		const size_t end = std::min(text.find_first_of(";?"), text.size());
		const auto param = text.substr(0, end);
		const size_t equals = param.find('=');
		std::string name, value;
		if (!unescape(param.substr(0, equals), isParamChar, name) || name.empty()) return false;
		// "lr" is stored with an empty value, but "lr=" is refused. An empty value therefore means
		// that no '=' was given, and the writer can leave it out.
		if (equals != npos && (!unescape(param.substr(equals + 1), isParamChar, value) || value.empty())) return false;
		// A repeated parameter keeps its last value.
		extra().params[lower(name)] = value;
		text.remove_prefix(end);
	}

	// What remains is either empty or starts with '?', as every cut above stops at ';', '?' or the
	// end.
	if (text.empty()) return true;
	text.remove_prefix(1); // the '?' of the headers
	for (;;) {
		const size_t end = std::min(text.find('&'), text.size());
		const auto header = text.substr(0, end);
		const size_t equals = header.find('=');
		std::string name, value;
		// Unlike a parameter, a header needs its '=', though its value may be empty. A lone '?' or
		// a trailing '&' leaves an empty header here and fails.
		if (equals == npos || !unescape(header.substr(0, equals), isHeaderChar, name) || name.empty() ||
		    !unescape(header.substr(equals + 1), isHeaderChar, value))
			return false;
		// Headers keep their order, their case and any repeats.
		extra().headers.emplace_back(std::move(name), std::move(value));
		if (end == text.size()) return true;
		text.remove_prefix(end + 1);
	}
}

// Decides between a bare URI and a name-addr, has readUri fill a new address, then adds the
// display name and header parameters. Any error gives null, so no half-read address gets out. In a
// bare URI everything after ';' is a URI parameter: "sip:a@b;x=1" puts x there, whereas
// "<sip:a@b>;x=1" makes it a header parameter.
std::shared_ptr<Address> Address::parse(const std::string &input) {
	const std::string_view text = trimBlanks(input);
	if (text.empty()) return nullptr;
	auto address = std::make_shared<Address>();
	// A bare URI cannot hold '<' nor start with '"': anything else is a name-addr.
	if (text.front() != '"' && text.find('<') == npos) return address->readUri(text) ? address : nullptr;

	size_t open = 0;
	std::string displayName;
	// A quoted name is read first because it may itself contain '<'; searching for the bracket
	// straight away could stop inside the quotes.
	if (text.front() == '"') {
		if (!readQuoted(text, open, displayName)) return nullptr;
		while (open < text.size() && isBlank(byte(text[open])))
			++open;
		if (open >= text.size() || text[open] != '<') return nullptr;
	} else {
		open = text.find('<');
		if (!readTokens(text.substr(0, open), displayName)) return nullptr;
	}
	const size_t close = text.find('>', open);
	if (close == npos || !address->readUri(text.substr(open + 1, close - open - 1))) return nullptr;
	std::map<std::string, std::string> headerParams;
	if (!readHeaderParams(text.substr(close + 1), headerParams)) return nullptr;
	// Extra is allocated only when there is something to put in it, so plain addresses go without
	// one.
	if (!headerParams.empty()) address->extra().headerParams = std::move(headerParams);
	if (!displayName.empty()) address->extra().displayName = std::move(displayName);
	return address;
}

// Extra is owned by a single address, so it is duplicated; changing the copy's parameters leaves
// the source alone.
Address::Address(const Address &other)
    : mUsername(other.mUsername), mDomain(other.mDomain), mPort(other.mPort), mSecure(other.mSecure),
      mExtra(other.mExtra ? std::make_unique<Extra>(*other.mExtra) : nullptr) {
}

Address &Address::operator=(const Address &other) {
	// Copies into a temporary and assigns from that. This depends on the class having a move
	// assignment: with this overload alone the line would call itself endlessly.
	if (this != &other) *this = Address(other);
	return *this;
}

bool Address::operator==(const Address &other) const {
	// Comparing through extraOrNone makes an address with an empty Extra equal to one with none.
	// Display names and header parameters count here, unlike in equal.
	return mSecure == other.mSecure && mUsername == other.mUsername && mDomain == other.mDomain &&
	       mPort == other.mPort && extraOrNone() == other.extraOrNone();
}

// Allocates on demand, so it is meant for writing; code that only reads goes through extraOrNone.
Address::Extra &Address::extra() {
	if (!mExtra) mExtra = std::make_unique<Extra>();
	return *mExtra;
}

const Address::Extra &Address::extraOrNone() const {
	// One shared empty object stands in for a missing Extra, so readers need no null check and
	// nothing is allocated per address.
	static const Extra none;
	return mExtra ? *mExtra : none;
}

std::shared_ptr<Address> Address::clone() const {
	return std::make_shared<Address>(*this);
}

const std::string &Address::getScheme() const {
	static const std::string sip = "sip", sips = "sips";
	return mSecure ? sips : sip;
}

std::string Address::asStringUriOnly() const {
	std::string out = mSecure ? "sips:" : "sip:";
	// The user name is held decoded and escaped only here. The '@' is written only when a domain
	// follows.
	if (!mUsername.empty()) out += escape(mUsername, isWrittenUserChar) + (mDomain.empty() ? "" : "@");
	out += mDomain;
	if (mPort > 0) out += ":" + std::to_string(mPort);
	if (!mExtra) return out;
	// The map yields parameters sorted by name, not in the order they were read: ";x=1;lr" comes
	// out as ";lr;x=1".
	for (const auto &[name, value] : mExtra->params)
		out += ";" + escape(name, isParamChar) + (value.empty() ? "" : "=" + escape(value, isParamChar));
	const auto &headers = mExtra->headers;
	// '=' is written even for an empty value, because readUri refuses a header without it.
	for (size_t i = 0; i < headers.size(); ++i)
		out += (i == 0 ? "?" : "&") + escape(headers[i].first, isHeaderChar) + "=" +
		       escape(headers[i].second, isHeaderChar);
	return out;
}

std::string Address::asString() const {
	const auto &headerParams = extraOrNone().headerParams;
	const auto &displayName = extraOrNone().displayName;
	if (displayName.empty() && headerParams.empty()) return asStringUriOnly();
	std::string out = displayName.empty() ? std::string() : quote(displayName) + " ";
	// The brackets are needed with header parameters even when there is no display name: without
	// them parse would take those parameters for the URI's own.
	out += "<" + asStringUriOnly() + ">";
	for (const auto &[name, value] : headerParams)
		out += ";" + name + (value.empty() ? "" : "=" + value);
	return out;
}

TransportType Address::getTransport() const {
	const std::string transport = lower(getUriParam("transport"));
	if (transport == "tcp") return TransportType::Tcp;
	if (transport == "tls") return TransportType::Tls;
	if (transport == "dtls") return TransportType::Dtls;
	// Only a missing or empty parameter lets the scheme decide; an explicit one wins, so a sips
	// address with transport=tcp gives Tcp. Unknown names end up as Udp.
	if (transport.empty() && mSecure) return TransportType::Tls;
	return TransportType::Udp;
}

std::string Address::getUriParam(const std::string &name) const {
	const auto &params = extraOrNone().params;
	auto it = params.find(lower(name));
	// Empty both for an absent parameter and for one without a value; hasUriParam tells the two
	// apart.
	return it == params.end() ? std::string() : it->second;
}

std::string Address::getHeader(const std::string &name) const {
	const std::string wanted = lower(name);
	// Names are compared without case, and the first of several equal headers wins.
	for (const auto &[header, value] : extraOrNone().headers)
		if (lower(header) == wanted) return value;
	return {};
}

bool Address::hasUriParam(const std::string &name) const {
	return extraOrNone().params.count(lower(name)) > 0;
}

void Address::setUsername(const std::string &username) {
	// Takes the name unescaped: a '%' passed in is written as "%25".
	mUsername = username;
}
void Address::setDomain(const std::string &domain) {
	// Lower case as in readUri, so that comparisons with parsed addresses hold.
	mDomain = lower(domain);
}
void Address::setPort(int port) {
	// No range check is made; zero or a negative value means the port is not written.
	mPort = port;
}
void Address::setDisplayName(const std::string &displayName) {
	// Clearing the name of an address without an Extra would otherwise allocate one for nothing.
	if (mExtra || !displayName.empty()) extra().displayName = displayName;
}
void Address::setTransport(TransportType transport) {
	switch (transport) {
		case TransportType::Udp:
			// With no parameter, getTransport reads a sip address as Udp, so removing it is
			// enough, and no Extra is created.
			if (mExtra) mExtra->params.erase("transport");
			break;
		case TransportType::Tcp:
			extra().params["transport"] = "tcp";
			break;
		case TransportType::Tls:
			extra().params["transport"] = "tls";
			break;
		case TransportType::Dtls:
			extra().params["transport"] = "dtls";
			break;
	}
}
void Address::setUriParam(const std::string &name, const std::string &value) {
	// The key is put in lower case because the lookups search for it that way. An empty value
	// makes a parameter written by name alone.
	if (!name.empty()) extra().params[lower(name)] = value;
}
void Address::removeUriParam(const std::string &name) {
	if (mExtra) mExtra->params.erase(lower(name));
}

// Drops parameters, headers and header parameters together and leaves user, domain, port and
// scheme alone. The display name is moved out before the reset, which would destroy it, and an
// Extra is made again only if there is a name to keep.
void Address::clean() {
	if (!mExtra) return;
	std::string displayName = std::move(mExtra->displayName);
	mExtra.reset();
	if (!displayName.empty()) extra().displayName = std::move(displayName);
}

bool Address::equal(const std::shared_ptr<const Address> &other) const {
	// Compares the written URIs, so the order of parameters does not matter, as they are written
	// sorted, but the order of headers does. Display names are ignored.
	return other && asStringUriOnly() == other->asStringUriOnly();
}

bool Address::weakEqual(const std::shared_ptr<const Address> &other) const {
	// Scheme, parameters and headers are ignored, so "sip:a@b" and "sips:a@b;transport=tcp" match.
	return other && mUsername == other->mUsername && mDomain == other->mDomain && mPort == other->mPort;
}

} // namespace kestrova
