// SRTP on a call's media sockets, on the network loop thread: libre's SRTP encrypts every RTP and RTCP packet on
// its way out and checks and decrypts each on its way in, below the stream (it sees plain packets only). What
// fails the check is dropped and counted.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "../sdes.hh"

struct mbuf;
struct rtp_sock;
struct sa;
struct srtp;
struct udp_helper;
struct udp_sock;

namespace kestrova::detail::net::media {

class SrtpSession {
public:
	~SrtpSession();
	SrtpSession(const SrtpSession &) = delete;
	SrtpSession &operator=(const SrtpSession &) = delete;

	// On the stream's RTP socket and its RTCP one, with the agreed keys; null when libre refuses them. It must go
	// before the socket does.
	static std::unique_ptr<SrtpSession> attach(struct rtp_sock *rtp, const SrtpAgreement &agreement);
	const SrtpAgreement &agreement() const {
		return mAgreement;
	}
	// Packets that failed the authentication or could not be decrypted, since it was attached.
	uint64_t failures() const {
		return mFailures.load();
	}

private:
	explicit SrtpSession(SrtpAgreement agreement) : mAgreement(agreement) {
	}
	static bool send(int *err, struct sa *dst, struct mbuf *mb, void *arg);
	static bool receive(struct sa *src, struct mbuf *mb, void *arg);
	static bool sendControl(int *err, struct sa *dst, struct mbuf *mb, void *arg);
	static bool receiveControl(struct sa *src, struct mbuf *mb, void *arg);

	SrtpAgreement mAgreement;
	struct srtp *mOut = nullptr, *mIn = nullptr;
	struct udp_helper *mRtpHelper = nullptr, *mRtcpHelper = nullptr;
	std::atomic<uint64_t> mFailures{0};
};

} // namespace kestrova::detail::net::media
