// The session descriptions of network calls (RFC 3264 offer and answer) over libre's SDP: one audio stream with
// the codecs of the settings, in their order, and telephone-event; what an offer or an answer settles, read the
// right way round.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdes.hh"

struct sdp_session;
struct sdp_media;
struct mbuf;

namespace kestrova::detail::net {

// As libre counts them: 1 receives, 2 sends.
enum class Direction { Inactive = 0, RecvOnly = 1, SendOnly = 2, SendRecv = 3 };
inline bool sends(Direction d) {
	return int(d) & 2;
}
inline bool receives(Direction d) {
	return int(d) & 1;
}
const char *directionName(Direction d);

struct LocalCodec {
	std::string name;
	uint32_t clockRate = 8000;
	uint8_t channels = 1;
	std::string fmtp;
	int pt = 0;
};
// The codecs offered for the settings' enabled ones (name and clock rate, in the settings' order): those this
// side has, with their payload types, then telephone-event at each clock rate they use.
std::vector<LocalCodec> offeredCodecs(const std::vector<std::pair<std::string, uint32_t>> &enabled);

// What an offer and its answer settled for the audio stream.
struct Negotiated {
	bool audio = false;  // the peer's description has an audio stream with a port
	bool common = false; // and a codec both sides have
	std::string codec;
	uint32_t clockRate = 0;
	uint8_t channels = 1;
	uint8_t sendPt = 0;
	std::vector<uint8_t> receivePts;
	int sendEventPt = -1;
	uint32_t eventRate = 8000;
	std::vector<uint8_t> receiveEventPts;
	std::string remoteHost;
	uint16_t remotePort = 0, remoteRtcpPort = 0;
	Direction direction = Direction::Inactive; // what this side does: its own wish, and what the peer allows
	bool heldByPeer = false;                   // the peer takes nothing from us (sendonly, inactive, no address)
	uint32_t ptimeMs = 20;
	// SRTP: the keys agreed (none: plain RTP), and whether the peer's profile asks for SRTP (RTP/SAVP).
	std::optional<SrtpAgreement> srtp;
	bool peerSecure = false;
};

// The audio's profile: RTP/AVP alone, RTP/AVP offered with SRTP taken too (keys in an RTP/AVP description when
// there are), or RTP/SAVP offered with RTP/AVP read (to refuse it with its reason).
enum class Profile { Plain, Either, Secure };

class Sdp {
public:
	Sdp(const std::string &localHost, uint16_t port, std::vector<LocalCodec> codecs, Profile profile = Profile::Plain);
	~Sdp();
	Sdp(const Sdp &) = delete;
	Sdp &operator=(const Sdp &) = delete;
	bool valid() const {
		return mMedia != nullptr;
	}
	// Other codecs for the next offer: true when they differ from those offered so far.
	bool setCodecs(std::vector<LocalCodec> codecs);
	// The keys this side offers (and answers with, of the suite the peer chose); none: no SRTP.
	void setCryptoLines(std::vector<CryptoLine> lines) {
		mCrypto = std::move(lines);
	}
	// What this side asks for.
	void setDirection(Direction direction);
	Direction direction() const {
		return mDirection;
	}
	// The description to send (an offer, or the answer to what was decoded); null when it cannot be made.
	struct mbuf *encode(bool offer);
	// The peer's offer, or its answer to ours; false for one that cannot be read.
	bool decode(struct mbuf *description, bool offer);
	bool decode(const std::string &text, bool offer);
	// The codecs (name and clock rate) of the peer's last description, telephone-event left out.
	std::vector<std::pair<std::string, uint32_t>> remoteCodecs() const;
	// Whose order picks the codec: the answerer's (ours when we answer, the peer's when it answered).
	Negotiated negotiated(bool weOffered) const;
	// The peer's last description asks for SRTP (RTP/SAVP), or carries SDES keys at all.
	bool remoteSecure() const {
		return mRemoteSavp;
	}
	bool remoteHasKeys() const {
		return !remoteCryptoLines().empty();
	}

private:
	static bool addFormats(struct sdp_media *media, const std::vector<LocalCodec> &codecs);
	std::vector<std::string> remoteCryptoLines() const;
	struct sdp_session *mSession = nullptr;
	struct sdp_media *mMedia = nullptr;
	std::vector<LocalCodec> mCodecs;
	Direction mDirection = Direction::SendRecv;
	std::vector<CryptoLine> mCrypto;
	bool mRead = false;       // the last description decoded was read whole
	bool mRemoteSavp = false; // its audio line has the RTP/SAVP profile
};

} // namespace kestrova::detail::net
