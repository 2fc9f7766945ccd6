#include "srtp.hh"

#include "../re.hh"

namespace kestrova::detail::net::media {
namespace {

// Below the stream, as the first helper each packet meets on its way in and the last on its way out.
constexpr int SrtpLayer = 20;

enum srtp_suite suiteOf(CryptoSuite suite) {
	return suite == CryptoSuite::AesCm128HmacSha1_32 ? SRTP_AES_CM_128_HMAC_SHA1_32 : SRTP_AES_CM_128_HMAC_SHA1_80;
}

} // namespace

SrtpSession::~SrtpSession() {
	mRtpHelper = static_cast<struct udp_helper *>(mem_deref(mRtpHelper));
	mRtcpHelper = static_cast<struct udp_helper *>(mem_deref(mRtcpHelper));
	mOut = static_cast<struct srtp *>(mem_deref(mOut));
	mIn = static_cast<struct srtp *>(mem_deref(mIn));
	// Nothing of the keys stays in this side's memory.
	mAgreement.local.fill(0);
	mAgreement.remote.fill(0);
}

std::unique_ptr<SrtpSession> SrtpSession::attach(struct rtp_sock *rtp, const SrtpAgreement &agreement) {
	if (!rtp) return nullptr;
	auto *rtpSocket = static_cast<struct udp_sock *>(rtp_sock(rtp));
	auto *rtcpSocket = static_cast<struct udp_sock *>(rtcp_sock(rtp));
	if (!rtpSocket) return nullptr;
	std::unique_ptr<SrtpSession> session(new SrtpSession(agreement));
	const auto suite = suiteOf(agreement.suite);
	if (srtp_alloc(&session->mOut, suite, agreement.local.data(), agreement.local.size(), 0) != 0 ||
	    srtp_alloc(&session->mIn, suite, agreement.remote.data(), agreement.remote.size(), 0) != 0)
		return nullptr;
	if (udp_register_helper(&session->mRtpHelper, rtpSocket, SrtpLayer, send, receive, session.get()) != 0)
		return nullptr;
	if (rtcpSocket && udp_register_helper(&session->mRtcpHelper, rtcpSocket, SrtpLayer, sendControl, receiveControl,
	                                      session.get()) != 0)
		return nullptr;
	return session;
}

// A packet that cannot be encrypted does not go out in the clear.
bool SrtpSession::send(int *err, struct sa *, struct mbuf *mb, void *arg) {
	*err = srtp_encrypt(static_cast<SrtpSession *>(arg)->mOut, mb);
	return *err != 0;
}

bool SrtpSession::sendControl(int *err, struct sa *, struct mbuf *mb, void *arg) {
	*err = srtcp_encrypt(static_cast<SrtpSession *>(arg)->mOut, mb);
	return *err != 0;
}

// True drops the packet: it goes no further up.
bool SrtpSession::receive(struct sa *, struct mbuf *mb, void *arg) {
	auto *self = static_cast<SrtpSession *>(arg);
	if (srtp_decrypt(self->mIn, mb) == 0) return false;
	++self->mFailures;
	return true;
}

bool SrtpSession::receiveControl(struct sa *, struct mbuf *mb, void *arg) {
	auto *self = static_cast<SrtpSession *>(arg);
	if (srtcp_decrypt(self->mIn, mb) == 0) return false;
	++self->mFailures;
	return true;
}

} // namespace kestrova::detail::net::media
