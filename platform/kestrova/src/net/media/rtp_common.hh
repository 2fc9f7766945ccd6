// Small things the media streams and the mix share.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace kestrova::detail::net::media {

// Steady clock, in microseconds.
inline int64_t nowUs() {
	return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
	    .count();
}

// IP, UDP and RTP headers: what each packet costs on the wire beside its payload.
inline constexpr uint64_t PacketOverhead = 20 + 8 + 12;

// Whether a payload type is among those a stream accepts.
inline bool contains(const std::vector<uint8_t> &list, uint8_t pt) {
	return std::find(list.begin(), list.end(), pt) != list.end();
}

} // namespace kestrova::detail::net::media
