// Credentials: made by the factory, kept by the core, written to the configuration as digests only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "kestrova/factory.hh"
#include "private.hh"

namespace kestrova::detail {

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
	std::string msg = text;
	const uint64_t bits = uint64_t(text.size()) * 8;
	msg += char(0x80);
	while (msg.size() % 64 != 56)
		msg += char(0);
	for (int i = 0; i < 8; ++i)
		msg += char((bits >> (8 * i)) & 0xff);
	uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
	for (size_t chunk = 0; chunk < msg.size(); chunk += 64) {
		uint32_t w[16];
		for (int i = 0; i < 16; ++i) {
			const auto *b = reinterpret_cast<const unsigned char *>(msg.data() + chunk + 4 * i);
			w[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
		}
		uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
		for (int i = 0; i < 64; ++i) {
			uint32_t f;
			int g;
			if (i < 16) f = (b & c) | (~b & d), g = i;
			else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
			else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
			else f = c ^ (b | ~d), g = (7 * i) % 16;
			const uint32_t rotated = a + f + K[i] + w[g];
			a = d;
			d = c;
			c = b;
			b = b + ((rotated << R[i]) | (rotated >> (32 - R[i])));
		}
		h[0] += a, h[1] += b, h[2] += c, h[3] += d;
	}
	static const char *hex = "0123456789abcdef";
	std::string out;
	for (uint32_t v : h)
		for (int i = 0; i < 4; ++i) {
			const unsigned byte = (v >> (8 * i)) & 0xff;
			out += hex[byte >> 4];
			out += hex[byte & 0xf];
		}
	return out;
}

std::string digestHa1(const std::string &username, const std::string &realm, const std::string &password) {
	return md5Hex(username + ":" + realm + ":" + password);
}

} // namespace kestrova::detail

namespace kestrova {
namespace {

const std::string AuthSection = "auth_info_";

} // namespace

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
	for (int i = 0; config->hasSection(AuthSection + std::to_string(i)); ++i) {
		const std::string section = AuthSection + std::to_string(i);
		auto info = std::make_shared<AuthInfo>();
		info->setUsername(config->getString(section, "username", ""));
		info->setUserid(config->getString(section, "userid", ""));
		info->setRealm(config->getString(section, "realm", ""));
		info->setDomain(config->getString(section, "domain", ""));
		info->setHa1(config->getString(section, "ha1", ""));
		info->setAlgorithm(config->getString(section, "algorithm", "MD5"));
		if (info->getUsername().empty() || info->getHa1().empty()) continue;
		authInfos.push_back(info);
	}
}

void Core::Private::saveAuthInfos() {
	for (int i = 0; config->hasSection(AuthSection + std::to_string(i)); ++i)
		config->cleanSection(AuthSection + std::to_string(i));
	int index = 0;
	for (const auto &info : authInfos) {
		// Bearer tokens and credentials without a digest stay in memory only.
		if (info->getHa1().empty()) continue;
		const std::string section = AuthSection + std::to_string(index++);
		config->setString(section, "username", info->getUsername());
		if (!info->getUserid().empty()) config->setString(section, "userid", info->getUserid());
		if (!info->getRealm().empty()) config->setString(section, "realm", info->getRealm());
		config->setString(section, "domain", info->getDomain());
		config->setString(section, "ha1", info->getHa1());
		config->setString(section, "algorithm", info->getAlgorithm().empty() ? "MD5" : info->getAlgorithm());
	}
}

} // namespace kestrova
