// Credentials: made by the factory, kept by the core, written to the configuration as digests only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova::detail {
namespace {

// The message padded to whole 64-byte blocks, ending with its length in bits (MD5: little-endian, SHA-2: big).
std::string padded(const std::string &text, bool bigEndian) {
	// Returns a copy whose size is a multiple of 64, which lets the block loops of md5Hex and
	// sha256Hex read 64 bytes at a time without a bounds check. An empty text still gives one
	// whole block.
	std::string msg = text;
	// Taken from the text before padding, in bits: 3 bytes give 24.
	const uint64_t bits = uint64_t(text.size()) * 8;
	msg += char(0x80);
	// Zeros run up to 8 bytes short of a block, the room the length needs. With 3 bytes of text: 4
	// after the marker, 52 zeros, 56, then 64 with the length. With 56 bytes the marker makes 57,
	// so the zeros run on to 120 and the result takes two blocks.
	while (msg.size() % 64 != 56)
		msg += char(0);
	// Big-endian puts the highest byte first (shift 56 at i = 0), little-endian the lowest. The
	// wrong order would give a well-formed but different digest.
	for (int i = 0; i < 8; ++i)
		msg += char((bits >> (8 * (bigEndian ? 7 - i : i))) & 0xff);
	return msg;
}

// Writes eight lower-case digits per word, so 4 words give 32 characters and 8 give 64. The byte
// order has to be the hash's own: little-endian, 0x67452301 comes out as "01234567".
std::string hexOf(const uint32_t *words, int count, bool bigEndian) {
	static const char *hex = "0123456789abcdef";
	std::string out;
	for (int w = 0; w < count; ++w)
		for (int i = 0; i < 4; ++i) {
			const unsigned byte = (words[w] >> (8 * (bigEndian ? 3 - i : i))) & 0xff;
			out += hex[byte >> 4];
			out += hex[byte & 0xf];
		}
	return out;
}

} // namespace

// Each 64-byte block is mixed into the four words of h, which carry over to the next block, so
// blocks have to be taken in order.
std::string md5Hex(const std::string &text) {
	static const uint32_t K[64] = {
	    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
	    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
	    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
	    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
	    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
	    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
	    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
	    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
	static const int R[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
	                          14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
	                          4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
	const std::string msg = padded(text, false);
	uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
	for (size_t chunk = 0; chunk < msg.size(); chunk += 64) {
		uint32_t w[16];
		for (int i = 0; i < 16; ++i) {
			// Read as unsigned char: a plain char may be signed, and a byte from 0x80 up would
			// then spread ones over the higher bits. Assembling byte by byte also makes the result
			// independent of the machine's byte order.
			const auto *b = reinterpret_cast<const unsigned char *>(msg.data() + chunk + 4 * i);
			w[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
		}
		uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
		for (int i = 0; i < 64; ++i) {
			uint32_t f;
			int g;
			// Four rounds of sixteen steps, each with its own mixing function and its own order of
			// the block's words. Step 17, for instance, takes word (5 * 17 + 1) % 16 = 6.
			if (i < 16) f = (b & c) | (~b & d), g = i;
			else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
			else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
			else f = c ^ (b | ~d), g = (7 * i) % 16;
			// Computed before the variables move on, since the next line overwrites a. Unsigned
			// sums wrap at 32 bits, as the algorithm requires.
			const uint32_t rotated = a + f + K[i] + w[g];
			a = d;
			d = c;
			c = b;
			// The shifts in R run from 4 to 23, so neither side of this rotation shifts by 0 or
			// 32; shifting a 32-bit value by 32 is undefined.
			b = b + ((rotated << R[i]) | (rotated >> (32 - R[i])));
		}
		h[0] += a, h[1] += b, h[2] += c, h[3] += d;
	}
	return hexOf(h, 4, false);
}

// Same block loop as md5Hex, with eight state words, a 64-word schedule per block and big-endian
// order in reading, padding and output.
std::string sha256Hex(const std::string &text) {
	static const uint32_t K[64] = {
	    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
	    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
	    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
	    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
	    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
	    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
	    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
	    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
	// Valid for n from 1 to 31; the calls below use 2 to 25.
	auto rotr = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
	const std::string msg = padded(text, true);
	uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
	for (size_t chunk = 0; chunk < msg.size(); chunk += 64) {
		uint32_t w[64];
		for (int i = 0; i < 16; ++i) {
			const auto *b = reinterpret_cast<const unsigned char *>(msg.data() + chunk + 4 * i);
			w[i] = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
		}
		// Stretches the block's 16 words to 64. Every new word is built from earlier ones, so i
		// has to rise: w[16] comes from w[0], w[1], w[9] and w[14].
		for (int i = 16; i < 64; ++i) {
			const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
			const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
			w[i] = w[i - 16] + s0 + w[i - 7] + s1;
		}
		// The eighth working variable is k, because h already names the state array.
		uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
		for (int i = 0; i < 64; ++i) {
			const uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
			const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
			// The values shift down from the last to the first, so each is copied before it is
			// overwritten. e takes the old d, and t1 and t2 were computed from the values before
			// the shift.
			k = g;
			g = f;
			f = e;
			e = d + t1;
			d = c;
			c = b;
			b = a;
			a = t1 + t2;
		}
		h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
	}
	return hexOf(h, 8, true);
}

// An entry with neither realm nor domain. loadAuthInfos and saveAuthInfos both ask this, so that
// what one writes as a plain password the other accepts without a digest.
bool isClientSecret(const AuthInfo &info) {
	return info.getRealm().empty() && info.getDomain().empty();
}

// Exact, case-sensitive match. Other names, the empty one included, make digestHa1 use MD5.
bool isSha256(const std::string &algorithm) {
	return algorithm == "SHA-256";
}

// The HA1 of HTTP and SIP digest authentication: the hash of user, realm and password joined by
// colons, such as "alice:example.org:pw". A different realm text gives a different digest, so the
// stored value holds for one realm.
std::string digestHa1(const std::string &username,
                      const std::string &realm,
                      const std::string &password,
                      const std::string &algorithm) {
	const std::string text = username + ":" + realm + ":" + password;
	return isSha256(algorithm) ? sha256Hex(text) : md5Hex(text);
}

} // namespace kestrova::detail

namespace kestrova {
namespace {

// Followed by a number counted from 0: auth_info_0, auth_info_1 and so on.
const std::string AuthSection = "auth_info_";

} // namespace

// Builds the object without adding it to a core. The algorithm is not among the arguments and
// keeps the value a new AuthInfo has.
std::shared_ptr<AuthInfo> Factory::createAuthInfo(const std::string &username,
                                                  const std::string &userid,
                                                  const std::string &password,
                                                  const std::string &ha1,
                                                  const std::string &realm,
                                                  const std::string &domain) const {
	auto info = std::make_shared<AuthInfo>();
	info->setUsername(username);
	info->setUserid(userid);
	info->setPassword(password);
	info->setHa1(ha1);
	info->setRealm(realm);
	info->setDomain(domain);
	return info;
}

void Core::Private::loadAuthInfos() {
	// Stops at the first missing number: with sections 0, 1 and 3, the last is not read.
	// saveAuthInfos therefore numbers without gaps.
	for (int i = 0; config->hasSection(AuthSection + std::to_string(i)); ++i) {
		const std::string section = AuthSection + std::to_string(i);
		auto info = std::make_shared<AuthInfo>();
		info->setUsername(config->getString(section, "username", ""));
		info->setUserid(config->getString(section, "userid", ""));
		info->setRealm(config->getString(section, "realm", ""));
		info->setDomain(config->getString(section, "domain", ""));
		info->setHa1(config->getString(section, "ha1", ""));
		// Has to be set before the digest is computed below, which reads it back from the object.
		info->setAlgorithm(config->getString(section, "algorithm", "MD5"));
		const std::string password = config->getString(section, "passwd", "");
		if (info->getUsername().empty()) continue;
		// The digest's user is the userid, or the username without one; its realm is the realm, or
		// the domain without one. A digest already in the section is kept, so an entry saved with
		// both is not hashed again.
		if (!password.empty()) {
			info->setPassword(password);
			// A provisioned password becomes a digest (written in its place at the next save).
			if (!detail::isClientSecret(*info) && info->getHa1().empty())
				info->setHa1(detail::digestHa1(info->getUserid().empty() ? info->getUsername() : info->getUserid(),
				                               info->getRealm().empty() ? info->getDomain() : info->getRealm(),
				                               password, info->getAlgorithm()));
		}
		// Kept with a digest, or as a client secret with its password; an entry with neither could
		// not answer a challenge.
		if (info->getHa1().empty() && !(detail::isClientSecret(*info) && !password.empty())) continue;
		authInfos.push_back(info);
	}
}

void Core::Private::saveAuthInfos() {
	// The old sections go first, so that credentials removed from the list do not come back at the
	// next load.
	for (int i = 0; config->hasSection(AuthSection + std::to_string(i)); ++i)
		config->cleanSection(AuthSection + std::to_string(i));
	// Moves on for written entries and not for skipped ones, which keeps the numbers contiguous.
	int index = 0;
	for (const auto &info : authInfos) {
		// Bearer tokens and credentials without a digest stay in memory only; a client's secret is kept as it is.
		const bool secret = detail::isClientSecret(*info) && !info->getPassword().empty();
		if (info->getHa1().empty() && !secret) continue;
		const std::string section = AuthSection + std::to_string(index++);
		config->setString(section, "username", info->getUsername());
		if (!info->getUserid().empty()) config->setString(section, "userid", info->getUserid());
		if (!info->getRealm().empty()) config->setString(section, "realm", info->getRealm());
		config->setString(section, "domain", info->getDomain());
		// Written without digest or algorithm; loadAuthInfos recognises the entry by its empty
		// realm and domain.
		if (secret) {
			config->setString(section, "passwd", info->getPassword());
			continue;
		}
		config->setString(section, "ha1", info->getHa1());
		// An empty algorithm is stored as the one digestHa1 falls back to.
		config->setString(section, "algorithm", info->getAlgorithm().empty() ? "MD5" : info->getAlgorithm());
		// Credentials of an address book's server (named by its domain, with or without a realm) or of a web realm
		// without a domain (older files) answer Basic challenges, which need the password itself: it stays in the
		// configuration, readable by its owner only.
		const std::string &domain = info->getDomain();
		const bool webServer = domain.rfind("http://", 0) == 0 || domain.rfind("https://", 0) == 0;
		const bool olderWebRealm = domain.empty() && !info->getRealm().empty();
		if ((webServer || olderWebRealm) && !info->getPassword().empty())
			config->setString(section, "passwd", info->getPassword());
	}
}

} // namespace kestrova
