#include "sdes.hh"

#include <algorithm>
#include <cerrno>
#include <sys/random.h>

namespace kestrova::detail::net {
namespace {

constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool isSpace(char c) {
	return c == ' ' || c == '\t';
}

std::vector<std::string_view> fields(std::string_view text) {
	std::vector<std::string_view> out;
	size_t at = 0;
	while (at < text.size() && out.size() < 8) {
		while (at < text.size() && isSpace(text[at]))
			++at;
		size_t end = at;
		while (end < text.size() && !isSpace(text[end]))
			++end;
		if (end > at) out.push_back(text.substr(at, end - at));
		at = end;
	}
	return out;
}

std::string base64(const MasterKey &key) {
	std::string out;
	for (size_t i = 0; i < key.size(); i += 3) {
		const uint32_t n = uint32_t(key[i]) << 16 | uint32_t(key[i + 1]) << 8 | key[i + 2];
		for (int shift = 18; shift >= 0; shift -= 6)
			out += Base64Digits[(n >> shift) & 63];
	}
	return out; // 30 bytes: 40 digits, no padding
}

// 40 digits of base 64 (no padding: 30 bytes fill them whole).
std::optional<MasterKey> masterKeyOf(std::string_view text) {
	if (text.size() != 40) return std::nullopt;
	MasterKey key{};
	for (size_t i = 0, out = 0; i < text.size(); i += 4) {
		uint32_t n = 0;
		for (size_t j = 0; j < 4; ++j) {
			const size_t digit = Base64Digits.find(text[i + j]);
			if (digit == std::string_view::npos) return std::nullopt;
			n = n << 6 | uint32_t(digit);
		}
		key[out++] = uint8_t(n >> 16);
		key[out++] = uint8_t(n >> 8);
		key[out++] = uint8_t(n);
	}
	return key;
}

std::optional<CryptoSuite> suiteOf(std::string_view name) {
	if (name == "AES_CM_128_HMAC_SHA1_80") return CryptoSuite::AesCm128HmacSha1_80;
	if (name == "AES_CM_128_HMAC_SHA1_32") return CryptoSuite::AesCm128HmacSha1_32;
	return std::nullopt;
}

bool allDigits(std::string_view text) {
	return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A key's lifetime: the default (2^31 packets, or more) is the only one this side keeps to, as it never changes
// keys within a call.
bool defaultLifetime(std::string_view text) {
	if (text.size() > 2 && text.substr(0, 2) == "2^" && allDigits(text.substr(2)) && text.size() <= 4) {
		const int power = std::stoi(std::string(text.substr(2)));
		return power >= 31 && power <= 48;
	}
	// Decimal: at least 2^31.
	return allDigits(text) && (text.size() > 10 || (text.size() == 10 && text >= "2147483648"));
}

bool fillRandom(uint8_t *data, size_t size) {
	size_t done = 0;
	while (done < size) {
		const ssize_t got = ::getrandom(data + done, size - done, 0);
		if (got < 0) {
			if (errno == EINTR) continue;
			return false;
		}
		done += size_t(got);
	}
	return true;
}

} // namespace

const char *cryptoSuiteName(CryptoSuite suite) {
	return suite == CryptoSuite::AesCm128HmacSha1_32 ? "AES_CM_128_HMAC_SHA1_32" : "AES_CM_128_HMAC_SHA1_80";
}

std::string CryptoLine::value() const {
	return std::to_string(tag) + " " + cryptoSuiteName(suite) + " inline:" + base64(key);
}

std::optional<CryptoLine> parseCryptoLine(std::string_view value) {
	if (value.size() > 1024) return std::nullopt;
	const auto parts = fields(value);
	// Session parameters (unencrypted or unauthenticated media, another key derivation) are not taken.
	if (parts.size() != 3) return std::nullopt;
	if (!allDigits(parts[0]) || parts[0].size() > 9) return std::nullopt;
	CryptoLine line;
	line.tag = unsigned(std::stoul(std::string(parts[0])));
	const auto suite = suiteOf(parts[1]);
	if (!suite) return std::nullopt;
	line.suite = *suite;
	// One key only: several need master key identifiers, which libre's SRTP does not read.
	std::string_view params = parts[2];
	if (params.substr(0, 7) != "inline:" || params.find(';') != std::string_view::npos) return std::nullopt;
	params.remove_prefix(7);
	const size_t bar = params.find('|');
	const auto key = masterKeyOf(params.substr(0, bar));
	if (!key) return std::nullopt;
	if (bar != std::string_view::npos) {
		const std::string_view rest = params.substr(bar + 1);
		// A lifetime may follow; an identifier ("1:4") may not.
		if (rest.find('|') != std::string_view::npos || rest.find(':') != std::string_view::npos ||
		    !defaultLifetime(rest))
			return std::nullopt;
	}
	line.key = *key;
	return line;
}

std::vector<CryptoLine> freshCryptoLines() {
	std::vector<CryptoLine> lines;
	unsigned tag = 1;
	for (const auto suite : {CryptoSuite::AesCm128HmacSha1_80, CryptoSuite::AesCm128HmacSha1_32}) {
		CryptoLine line;
		line.tag = tag++;
		line.suite = suite;
		if (!fillRandom(line.key.data(), line.key.size())) return {};
		lines.push_back(line);
	}
	return lines;
}

std::optional<SrtpAgreement> answerCrypto(const std::vector<std::string> &offered, const std::vector<CryptoLine> &own) {
	for (const auto &text : offered) {
		const auto line = parseCryptoLine(text);
		if (!line) continue;
		const auto mine =
		    std::find_if(own.begin(), own.end(), [&](const CryptoLine &l) { return l.suite == line->suite; });
		if (mine == own.end()) continue;
		return SrtpAgreement{line->suite, line->tag, mine->key, line->key};
	}
	return std::nullopt;
}

std::optional<SrtpAgreement> acceptedCrypto(const std::vector<std::string> &answered,
                                            const std::vector<CryptoLine> &offered) {
	// An answer has one line; more than one is read as the first that matches.
	for (const auto &text : answered) {
		const auto line = parseCryptoLine(text);
		if (!line) continue;
		const auto mine = std::find_if(offered.begin(), offered.end(), [&](const CryptoLine &l) {
			return l.tag == line->tag && l.suite == line->suite;
		});
		if (mine == offered.end()) continue;
		return SrtpAgreement{line->suite, line->tag, mine->key, line->key};
	}
	return std::nullopt;
}

std::string hideCryptoKeys(std::string_view text) {
	std::string out, lower(text);
	out.reserve(text.size());
	// Any case: a key the peer wrote oddly is still a secret.
	std::transform(lower.begin(), lower.end(), lower.begin(),
	               [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
	size_t at = 0;
	for (;;) {
		const size_t found = lower.find("inline:", at);
		if (found == std::string_view::npos) break;
		out.append(text.substr(at, found + 7 - at));
		out.append("<hidden>");
		// The key and what goes with it (lifetime, identifier) up to the end of the parameter.
		size_t end = found + 7;
		while (end < text.size() && !isSpace(text[end]) && text[end] != ';' && text[end] != '\r' && text[end] != '\n')
			++end;
		at = end;
	}
	out.append(text.substr(at));
	return out;
}

} // namespace kestrova::detail::net
