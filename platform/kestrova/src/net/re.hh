// libre from C++20: its headers are self-contained only with the defines its own build uses, and warn under
// C++20 (volatile arithmetic in the memory header).
#pragma once

#ifndef HAVE_INTTYPES_H
#define HAVE_INTTYPES_H 1
#endif
#ifndef HAVE_STDBOOL_H
#define HAVE_STDBOOL_H 1
#endif
#ifndef HAVE_INET6
#define HAVE_INET6 1
#endif
#ifndef USE_OPENSSL
#define USE_OPENSSL 1
#endif

#pragma GCC diagnostic push
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wdeprecated-volatile"
#else
#pragma GCC diagnostic ignored "-Wvolatile"
#endif
#pragma GCC diagnostic ignored "-Wpedantic"
extern "C" {
#include <re/re.h>
}
// Its log header wants a module name of its includer; the layer only hands libre's own log on.
#ifndef DEBUG_MODULE
#define DEBUG_MODULE "kestrova"
#endif
#ifndef DEBUG_LEVEL
#define DEBUG_LEVEL 0
#endif
#include <re/re_dbg.h>
#pragma GCC diagnostic pop

#include <string>

namespace kestrova::detail::net {

// A span of libre's text as a string of its own.
inline std::string plText(const struct pl &pl) {
	return pl.p ? std::string(pl.p, pl.l) : std::string();
}

// Hex digits from libre's random source: tags, branches and the like.
inline std::string randomHex(size_t length) {
	std::string out(length, '0');
	static const char *digits = "0123456789abcdef";
	for (auto &c : out)
		c = digits[rand_u32() % 16];
	return out;
}

} // namespace kestrova::detail::net
