/*
 * Answers digest challenges and makes text from a peer fit to keep or show. A header value goes
 * through parseChallenge into a Challenge, chooseChallenge picks one the Credentials can answer,
 * and authorizationValue computes the response and writes the header value; the last two both rely
 * on Credentials::canAnswer. hideCredentials stands apart from that path: it copies a whole
 * message without its secrets and ends with hideCryptoKeys. No state is kept between calls, so the
 * nonce count and the cnonce come from the caller.
 */
#include "sip_text.hh"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "../private.hh"
#include "sdes.hh"

namespace kestrova::detail::net {
namespace {

// Bounds on what a peer can make parseChallenge hold, counted in bytes and in parameters. Going
// over one of them voids the whole challenge; nothing is cut short.
constexpr size_t MaxChallengeLength = 8192;
constexpr size_t MaxParameterLength = 1024;
constexpr size_t MaxParameters = 32;

bool isSpace(char c) {
	return c == ' ' || c == '\t';
}

bool isControl(char c) {
	const auto u = static_cast<unsigned char>(c);
	return u < 0x20 || u == 0x7f;
}

// The cast matters where char is signed: a byte above 0x7f would reach tolower as a negative
// number, which it does not accept.
char lower(char c) {
	return char(std::tolower(static_cast<unsigned char>(c)));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
	return a.size() == b.size() &&
	       std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string upper(std::string text) {
	for (auto &c : text)
		c = char(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

bool isTokenChar(char c) {
	return std::isalnum(static_cast<unsigned char>(c)) ||
	       std::string_view("-.!%*_+`'~").find(c) != std::string_view::npos;
}

// Where "authorization" followed by a colon ends in the line (after the colon), or npos.
size_t credentialsColon(std::string_view line) {
	static constexpr std::string_view Name = "authorization";
	// Tried at every position, so that Proxy-Authorization matches too; blanks before the colon
	// are allowed. In "Authorization: Digest x" the colon is at 13 and the result is 14.
	for (size_t at = 0; at + Name.size() <= line.size(); ++at) {
		if (!equalsIgnoringCase(line.substr(at, Name.size()), Name)) continue;
		size_t i = at + Name.size();
		while (i < line.size() && isSpace(line[i]))
			++i;
		if (i < line.size() && line[i] == ':') return i + 1;
	}
	return std::string_view::npos;
}

// Escapes only the quote and the backslash: a"b becomes "a\"b". Control characters pass unchanged,
// which is why parseChallenge checks the parameter texts and canAnswer the user name beforehand.
std::string quoted(const std::string &text) {
	std::string out = "\"";
	for (char c : text) {
		if (c == '"' || c == '\\') out += '\\';
		out += c;
	}
	return out + "\"";
}

bool hasControl(const std::string &text) {
	return std::any_of(text.begin(), text.end(), isControl);
}

} // namespace

std::string hideCredentials(std::string_view text) {
	std::string out;
	out.reserve(text.size());
	bool hiding = false;
	size_t pos = 0;
	while (pos < text.size()) {
		size_t end = text.find('\n', pos);
		end = end == std::string_view::npos ? text.size() : end + 1;
		const std::string_view line = text.substr(pos, end - pos);
		pos = end;
		std::string_view content = line;
		while (!content.empty() && (content.back() == '\n' || content.back() == '\r'))
			content.remove_suffix(1);
		// The line break is kept apart so that a hidden line ends as it did, with CRLF, LF or, at
		// the end of the text, nothing.
		const std::string_view ending = line.substr(content.size());
		// A folded header goes on in lines that begin with white space.
		if (hiding && !content.empty() && isSpace(content.front())) continue;
		hiding = false;
		if (size_t colon = credentialsColon(content); colon != std::string_view::npos) {
			out.append(content.substr(0, colon));
			out.append(" <hidden>");
			out.append(ending);
			// Stays set for the continuation lines that follow, which are dropped whole, their
			// line breaks included.
			hiding = true;
			continue;
		}
		out.append(line);
	}
	return hideCryptoKeys(out);
}

bool supportedAlgorithm(const std::string &algorithm) {
	return algorithm == "MD5" || algorithm == "MD5-SESS" || algorithm == "SHA-256" || algorithm == "SHA-256-SESS";
}

bool isSha256Algorithm(const std::string &algorithm) {
	return algorithm.rfind("SHA-256", 0) == 0;
}

std::optional<Challenge> parseChallenge(std::string_view value) {
	if (value.size() > MaxChallengeLength) return std::nullopt;
	size_t i = 0;
	auto skipSpaces = [&] {
		while (i < value.size() && isSpace(value[i]))
			++i;
	};
	skipSpaces();
	const size_t schemeStart = i;
	while (i < value.size() && isTokenChar(value[i]))
		++i;
	if (!equalsIgnoringCase(value.substr(schemeStart, i - schemeStart), "Digest")) return std::nullopt;
	Challenge challenge;
	std::string qop;
	size_t count = 0;
	// One turn reads one name=value pair. Commas are skipped however many there are, so
	// "realm=a,,nonce=b" gives two pairs.
	while (i < value.size()) {
		skipSpaces();
		if (i < value.size() && value[i] == ',') {
			++i;
			continue;
		}
		if (i >= value.size()) break;
		const size_t nameStart = i;
		while (i < value.size() && isTokenChar(value[i]))
			++i;
		const std::string_view name = value.substr(nameStart, i - nameStart);
		// An empty name means a character that no token may hold; giving up here also keeps the
		// loop from standing still on it.
		if (name.empty() || ++count > MaxParameters) return std::nullopt;
		skipSpaces();
		if (i >= value.size() || value[i] != '=') return std::nullopt;
		++i;
		skipSpaces();
		std::string text;
		if (i < value.size() && value[i] == '"') {
			++i;
			bool closed = false;
			while (i < value.size()) {
				char c = value[i++];
				if (c == '"') {
					closed = true;
					break;
				}
				// A backslash takes the next character as it is, so an escaped quote does not end
				// the text.
				if (c == '\\' && i < value.size()) c = value[i++];
				text += c;
				if (text.size() > MaxParameterLength) return std::nullopt;
			}
			if (!closed) return std::nullopt;
		} else {
			const size_t start = i;
			while (i < value.size() && value[i] != ',' && !isSpace(value[i]))
				++i;
			text = std::string(value.substr(start, i - start));
			if (text.size() > MaxParameterLength) return std::nullopt;
		}
		// What goes back into a header of ours must hold no line break.
		if (hasControl(text)) return std::nullopt;
		// Parameters with other names are read, checked and left out. A name that comes twice
		// keeps its last value.
		if (equalsIgnoringCase(name, "realm")) challenge.realm = text;
		else if (equalsIgnoringCase(name, "nonce")) challenge.nonce = text;
		else if (equalsIgnoringCase(name, "opaque")) challenge.opaque = text;
		else if (equalsIgnoringCase(name, "algorithm")) challenge.algorithm = upper(text);
		else if (equalsIgnoringCase(name, "stale")) challenge.stale = equalsIgnoringCase(text, "true");
		else if (equalsIgnoringCase(name, "qop")) qop = text;
	}
	if (challenge.realm.empty() || challenge.nonce.empty()) return std::nullopt;
	if (!qop.empty()) {
		size_t start = 0;
		// The bound includes the size so that the last option is looked at too; start then passes
		// the end. "auth-int, auth" gives "auth-int" and "auth", and qopAuth is set.
		while (start <= qop.size()) {
			size_t comma = qop.find(',', start);
			if (comma == std::string::npos) comma = qop.size();
			std::string_view option = std::string_view(qop).substr(start, comma - start);
			while (!option.empty() && isSpace(option.front()))
				option.remove_prefix(1);
			while (!option.empty() && isSpace(option.back()))
				option.remove_suffix(1);
			if (equalsIgnoringCase(option, "auth")) challenge.qopAuth = true;
			start = comma + 1;
		}
		challenge.qopOnlyOther = !challenge.qopAuth;
	}
	return challenge;
}

bool Credentials::canAnswer(const Challenge &challenge) const {
	if (!supportedAlgorithm(challenge.algorithm) || challenge.qopOnlyOther || username.empty() || hasControl(username))
		return false;
	if (!password.empty()) return true;
	if (ha1.empty()) return false;
	// A stored digest fits only its own realm and hash family, and counts as MD5 when no algorithm
	// is named. The -SESS forms share the family of the plain ones, since authorizationValue adds
	// the session step on top of the stored digest.
	const std::string stored = ha1Algorithm.empty() ? "MD5" : upper(ha1Algorithm);
	return isSha256Algorithm(stored) == isSha256Algorithm(challenge.algorithm) && ha1Realm == challenge.realm;
}

std::string authorizationValue(const Challenge &challenge,
                               const Credentials &credentials,
                               const std::string &method,
                               const std::string &uri,
                               uint32_t nonceCount,
                               const std::string &cnonce) {
	if (!credentials.canAnswer(challenge)) return {};
	const bool sha = isSha256Algorithm(challenge.algorithm);
	auto hash = [sha](const std::string &text) { return sha ? sha256Hex(text) : md5Hex(text); };
	// The password goes first when both are there; canAnswer has already made sure that the one
	// used here fits the challenge.
	std::string ha1 = credentials.password.empty()
	                      ? credentials.ha1
	                      : hash(credentials.username + ":" + challenge.realm + ":" + credentials.password);
	const bool session =
	    challenge.algorithm.size() > 5 && challenge.algorithm.compare(challenge.algorithm.size() - 5, 5, "-SESS") == 0;
	if (session) ha1 = hash(ha1 + ":" + challenge.nonce + ":" + cnonce);
	const std::string ha2 = hash(method + ":" + uri);
	// Eight hex digits and the closing null: a count of 1 gives 00000001. The same text is hashed
	// and sent, as the server hashes what it reads.
	char nc[9];
	std::snprintf(nc, sizeof nc, "%08x", nonceCount);
	const std::string response = challenge.qopAuth
	                                 ? hash(ha1 + ":" + challenge.nonce + ":" + nc + ":" + cnonce + ":auth:" + ha2)
	                                 : hash(ha1 + ":" + challenge.nonce + ":" + ha2);
	std::string value = "Digest username=" + quoted(credentials.username) + ", realm=" + quoted(challenge.realm) +
	                    ", nonce=" + quoted(challenge.nonce) + ", uri=" + quoted(uri) + ", response=\"" + response +
	                    "\", algorithm=" + challenge.algorithm;
	if (challenge.qopAuth) value += ", cnonce=" + quoted(cnonce) + ", qop=auth, nc=" + nc;
	if (!challenge.opaque.empty()) value += ", opaque=" + quoted(challenge.opaque);
	return value;
}

std::optional<Challenge> chooseChallenge(const std::vector<Challenge> &challenges, const Credentials &credentials) {
	std::optional<Challenge> best;
	for (const auto &challenge : challenges) {
		if (!credentials.canAnswer(challenge)) continue;
		// SHA-256 replaces MD5, and between equals the first stays: of MD5, SHA-256 and
		// SHA-256-SESS, all answerable, SHA-256 is chosen.
		if (!best || (isSha256Algorithm(challenge.algorithm) && !isSha256Algorithm(best->algorithm))) best = challenge;
	}
	return best;
}

std::string plainPhrase(std::string_view phrase) {
	std::string out;
	for (char c : phrase) {
		if (out.size() >= 80) break;
		out += isControl(c) || static_cast<unsigned char>(c) > 0x7e ? '?' : c;
	}
	return out;
}

std::string lowerCase(std::string_view text) {
	std::string out(text);
	std::transform(out.begin(), out.end(), out.begin(),
	               [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
	return out;
}

// Unlike plainPhrase, this leaves bytes above 0x7f as they are, so UTF-8 text stays readable.
std::string printable(std::string_view text) {
	std::string out;
	for (char c : text.substr(0, 200))
		out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
	return out;
}

} // namespace kestrova::detail::net
