// SRTP keys agreed in the session descriptions (RFC 4568 "a=crypto" lines): this side's keys, drawn afresh for
// each call, what a peer's line says, and which line of an offer an answer takes. Plain text in and out, no SIP
// stack involved, so that tests and the fuzz target reach it directly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::detail::net {

// The suites this side takes (libre's SRTP has both).
enum class CryptoSuite { AesCm128HmacSha1_80, AesCm128HmacSha1_32 };
const char *cryptoSuiteName(CryptoSuite suite);

// A master key (16 bytes) and its salt (14 bytes), as a key line carries them.
using MasterKey = std::array<uint8_t, 30>;

struct CryptoLine {
	unsigned tag = 0;
	CryptoSuite suite = CryptoSuite::AesCm128HmacSha1_80;
	MasterKey key{};
	// "tag suite inline:key": the value of an a=crypto attribute.
	std::string value() const;
};

// The value of a peer's a=crypto attribute; null for one this side cannot use: another suite, a key of the wrong
// length, a master key identifier, a lifetime other than the default's, session parameters, a tag out of range.
std::optional<CryptoLine> parseCryptoLine(std::string_view value);

// One line per suite, with keys from the kernel's random source; empty when it gives none.
std::vector<CryptoLine> freshCryptoLines();

// What an offer and its answer agreed: the suite, the key this side sends with and the peer's.
struct SrtpAgreement {
	CryptoSuite suite = CryptoSuite::AesCm128HmacSha1_80;
	unsigned tag = 0;
	MasterKey local{}, remote{};
	bool operator==(const SrtpAgreement &) const = default;
};
// As the answerer: the first of the offer's lines (in its order) that this side can use, with its own key of that
// suite.
std::optional<SrtpAgreement> answerCrypto(const std::vector<std::string> &offered, const std::vector<CryptoLine> &own);
// As the offerer: the answer's line, when it takes one of the lines offered (the same tag and suite).
std::optional<SrtpAgreement> acceptedCrypto(const std::vector<std::string> &answered,
                                            const std::vector<CryptoLine> &offered);

// The text with the keys of its crypto lines hidden ("inline:<hidden>"), for logs and traces.
std::string hideCryptoKeys(std::string_view text);

} // namespace kestrova::detail::net
