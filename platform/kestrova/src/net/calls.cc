#include "calls.hh"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../private.hh"
#include "re.hh"
#include "exchange.hh"
#include "media/mixer.hh"
#include "media/srtp.hh"
#include "../video/screen_source.hh"
#include "../video/video_sources.hh"
#include "sip_text.hh"
#include "transfer.hh"

namespace kestrova::detail::net {
namespace {

constexpr const char *SdpType = "application/sdp";
constexpr const char *AllowHeader = "Allow: INVITE, ACK, BYE, CANCEL, INFO, OPTIONS, UPDATE, REFER, NOTIFY\r\n";
// Statistics are read and told every second while the media flow.
constexpr uint64_t StatsPeriodMs = 1000;

// The address this machine sends from toward the host (a literal address) or toward the world: the kernel picks
// the route, no packet leaves.
std::string localHostToward(const std::string &host) {
	struct sa target;
	if (sa_set_str(&target, host.c_str(), 5060) != 0 || sa_af(&target) != AF_INET)
		sa_set_str(&target, "192.0.2.1", 5060);
	std::string found = "127.0.0.1";
	const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	if (fd < 0) return found;
	if (::connect(fd, &target.u.sa, target.len) == 0) {
		struct sockaddr_in own {};
		socklen_t length = sizeof own;
		char address[INET_ADDRSTRLEN] = "";
		if (::getsockname(fd, reinterpret_cast<sockaddr *>(&own), &length) == 0 &&
		    inet_ntop(AF_INET, &own.sin_addr, address, sizeof address))
			found = address;
	}
	::close(fd);
	return found;
}

std::string firstHop(const AccountSetup &setup) {
	const std::string &uri = setup.routes.empty() ? setup.registrar : setup.routes.front();
	struct pl value;
	pl_set_str(&value, uri.c_str());
	struct uri decoded;
	return uri_decode(&decoded, &value) == 0 ? plText(decoded.host) : std::string();
}


// The digit of a SIP INFO body (application/dtmf-relay "Signal=5", or application/dtmf "5"), or 0.
char infoDigit(const std::string &type, const std::string &body) {
	std::string value = body;
	if (type == "application/dtmf-relay") {
		const auto at = body.find("Signal=");
		if (at == std::string::npos) return 0;
		value = body.substr(at + 7);
	}
	const auto start = value.find_first_not_of(" \t");
	if (start == std::string::npos) return 0;
	const char c = char(std::toupper(static_cast<unsigned char>(value[start])));
	const bool digit = (c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D');
	return digit ? c : 0;
}

// Why a call's media cannot go as asked.
namespace words {
inline constexpr const char *SrtpNeedsTls = "SRTP needs the account to use TLS (its keys would travel in the clear)";
inline constexpr const char *PeerEncrypts = "The peer encrypts its media (SRTP), which this call does not use";
inline constexpr const char *NoUsableKey = "None of the peer's SRTP keys can be used";
inline constexpr const char *PeerUnencrypted = "The peer does not encrypt its media";
} // namespace words

// SDES keys travel in the session descriptions: only a TLS connection to the first hop keeps them from the
// network (RFC 4568).
bool signalledOverTls(const AccountSetup &setup) {
	const std::string uri = lowerCase(setup.routes.empty() ? setup.registrar : setup.routes.front());
	return uri.rfind("sips:", 0) == 0 || uri.find(";transport=tls") != std::string::npos;
}

} // namespace

std::string incomingEncryptionRefusal(const CallEvent &incoming, MediaEncryption encryption, bool mandatory) {
	mandatory = mandatory && encryption != MediaEncryption::None;
	const bool secure = encryption == MediaEncryption::Srtp && incoming.overTls;
	const bool offer = !incoming.offered.empty();
	if (offer && incoming.offerSecure && !secure) return words::PeerEncrypts;
	if (!mandatory) return {};
	if (encryption == MediaEncryption::Zrtp) return "ZRTP is not available on this account";
	if (encryption == MediaEncryption::Dtls) return "DTLS-SRTP is not available on this account";
	if (!incoming.overTls) return words::SrtpNeedsTls;
	if (offer && !incoming.offerKeys) return words::PeerUnencrypted;
	return {};
}

namespace {

// A refusal of an INVITE: libre writes what is given after its own headers, their end included.
void reject(struct sipsess *session, uint16_t code, const char *phrase) {
	sipsess_reject(session, code, phrase, "Content-Length: 0\r\n\r\n");
}

} // namespace

class Session {
public:
	Session(Calls &owner, uint64_t id, uint64_t account, bool outgoing)
	    : mOwner(owner), mId(id), mAccount(account), mOutgoing(outgoing) {
		tmr_init(&mNoAnswer);
		tmr_init(&mStats);
	}

	~Session() {
		tmr_cancel(&mNoAnswer);
		tmr_cancel(&mStats);
		mReferSent.reset();
		mReferReceived.reset();
		if (mAudio) mAudio->stop();
		stopVideo();
		mSession = static_cast<struct sipsess *>(mem_deref(mSession));
		mInvite = static_cast<struct sip_msg *>(mem_deref(mInvite));
		for (auto &line : mCryptoLines)
			line.key.fill(0);
		for (auto &line : mVideoCryptoLines)
			line.key.fill(0);
		// Its helpers hang on the stream's sockets.
		mSrtp.reset();
		mAudio.reset();
		mVideoSrtp.reset();
		mVideo.reset();
	}

	uint64_t id() const {
		return mId;
	}
	// How the log names the call: by its call log's id, as the core's own lines do (the session's number is
	// no id of the call's); without one yet, by nothing.
	std::string logLabel() const {
		return mSetup.logId.empty() ? std::string("Call") : "Call " + mSetup.logId;
	}
	std::string logPrefix() const {
		return logLabel() + ": ";
	}
	uint64_t account() const {
		return mAccount;
	}

	// Outgoing: an INVITE to the address, through the account's stack.
	void dial(const Calls::Stack &stack, std::string to, CallSetup setup) {
		mSetup = std::move(setup);
		mTo = std::move(to);
		mStackSetup = stack.setup;
		if (!prepareMedia(stack)) return;
		report(CallEvent::Kind::Progress);
		connect(stack, {});
	}

	// Incoming: the INVITE came; the call rings (180) until the core answers.
	bool ring(const Calls::Stack &stack, const struct sip_msg *msg, uint64_t replaces = 0) {
		mInvite = static_cast<struct sip_msg *>(mem_ref(const_cast<struct sip_msg *>(msg)));
		mStackSetup = stack.setup;
		mLocalHost = stack.localHost;
		const int err = sipsess_accept(&mSession, stack.sock, msg, 180, "Ringing", stack.setup.user.c_str(), SdpType,
		                               nullptr, nullptr, nullptr, false, onOffer, onAnswer, onEstablished, onInfo,
		                               onRefer, onClose, this, "%s", AllowHeader);
		if (err) {
			sip_reply(stack.sip, msg, 500, "Server Internal Error");
			return false;
		}
		CallEvent event;
		event.kind = CallEvent::Kind::Incoming;
		event.call = mId;
		event.account = mAccount;
		const std::string display = plText(msg->from.dname);
		event.remote = (display.empty() ? "" : "\"" + display + "\" ") + "<" + plText(msg->from.auri) + ">";
		event.to = plText(msg->to.auri);
		event.replaces = replaces;
		event.overTls = signalledOverTls(stack.setup);
		if (pl_u32(&msg->clen) > 0) {
			// Every codec this side has: the core keeps those of its settings.
			Sdp offer(mLocalHost, 9, offeredCodecs({{"PCMU", 8000}, {"PCMA", 8000}, {"opus", 48000}}), Profile::Either);
			if (offer.decode(msg->mb, true)) {
				event.offered = offer.remoteCodecs();
				event.offerSecure = offer.remoteSecure();
				event.offerKeys = offer.remoteHasKeys();
				event.videoOffered = offer.negotiated(false).video.offered && offer.remoteHasVideoCodec();
			}
			if (event.offered.empty()) event.offered.emplace_back("", 0); // an offer of nothing this side knows
		}
		mOwner.report(std::move(event));
		return true;
	}

	// The core lets the caller hear this side before it answers: 183 with the answer to the offer, the media
	// flowing both ways. An INVITE without an offer has nothing to answer early.
	void acceptEarly(CallSetup setup) {
		if (!mSession || mEstablished || mAccepted || mEarly) return;
		mSetup = std::move(setup);
		Calls::Stack stack;
		stack.localHost = mLocalHost;
		stack.setup = mStackSetup;
		if (!mAudio && !prepareMedia(stack)) return;
		if (!mInvite || !mInvite->clen.l || pl_u32(&mInvite->clen) == 0) return;
		if (!mSdp->decode(mInvite->mb, true)) return fail(Reason::NotAcceptable, 400, "The offer cannot be read", 400);
		const Negotiated n = mSdp->negotiated(false);
		if (const auto why = refusal(n); !why.empty()) return fail(Reason::NotAcceptable, 488, why, 488);
		struct mbuf *description = mSdp->encode(false);
		const int err =
		    description ? sipsess_progress(mSession, 183, "Session Progress", description, "%s", AllowHeader) : ENOMEM;
		mem_deref(description);
		if (err) return fail(Reason::IOError, 0, "The early answer could not be sent");
		mEarly = true;
		startMedia(n);
		report(CallEvent::Kind::EarlyMedia);
	}

	// The core answers: media, then 200 with the answer (or an offer, when the INVITE had none).
	void accept(CallSetup setup) {
		if (!mSession || mEstablished || mAccepted) return;
		mSetup = std::move(setup);
		tmr_cancel(&mNoAnswer);
		Calls::Stack stack;
		stack.localHost = mLocalHost;
		stack.setup = mStackSetup;
		if (!mAudio && !prepareMedia(stack)) return;
		const bool offered = mInvite && mInvite->clen.l && pl_u32(&mInvite->clen) > 0;
		struct mbuf *description = nullptr;
		if (offered && mEarly) {
			// The answer the caller has already.
			description = mSdp->encode(false);
		} else if (offered) {
			if (!mSdp->decode(mInvite->mb, true))
				return fail(Reason::NotAcceptable, 400, "The offer cannot be read", 400);
			const Negotiated n = mSdp->negotiated(false);
			if (const auto why = refusal(n); !why.empty()) return fail(Reason::NotAcceptable, 488, why, 488);
			description = mSdp->encode(false);
			startMedia(n);
		} else {
			mOfferSent = true;
			description = mSdp->encode(true);
		}
		mAccepted = true;
		const int err = sipsess_answer(mSession, 200, "OK", description, "%s", AllowHeader);
		mem_deref(description);
		if (err) fail(Reason::IOError, 0, "The answer could not be sent");
	}

	void decline(uint16_t code) {
		if (!mSession || mEstablished) return;
		const char *phrase = code == 486   ? "Busy Here"
		                     : code == 480 ? "Temporarily Unavailable"
		                     : code == 488 ? "Not Acceptable Here"
		                                   : "Decline";
		reject(mSession, code, phrase);
		close();
	}

	void hold(bool hold) {
		if (!mSession || !mEstablished) return;
		mHeldHere = hold;
		reoffer();
	}

	// The settings' codecs now (none: the same as before).
	void reoffer(const std::vector<std::pair<std::string, uint32_t>> &codecs = {},
	             const std::optional<VideoSetup> &video = std::nullopt) {
		if (!mSession || !mEstablished || !mSdp) return;
		if (!codecs.empty() && mSdp->setCodecs(offeredCodecs(codecs)))
			sdkLog(LogLevel::Message, logPrefix() + "offering other codecs");
		if (video) {
			mSetup.video = *video;
			if (mSetup.video.enabled) openVideo();
		}
		mSdp->setDirection(mHeldHere ? Direction::SendOnly : Direction::SendRecv);
		offerVideo();
		struct mbuf *offer = mSdp->encode(true);
		if (!offer) return;
		mOfferSent = true;
		if (sipsess_modify(mSession, offer) != 0) {
			mOfferSent = false;
			sdkLog(LogLevel::Warning, logPrefix() + "the new offer could not be sent");
		}
		mem_deref(offer);
	}

	// Whether the in-dialog request is of this call.
	bool owns(const struct sip_msg *msg) const {
		return mSession && sipsess_dialog(mSession) && sip_dialog_cmp(sipsess_dialog(mSession), msg);
	}

	// The peer's UPDATE: an offer in it is answered at once and followed like a re-INVITE's; one without an offer
	// (a refresh) is simply agreed to.
	void update(struct sip *sip, const struct sip_msg *msg) {
		if (!sip_dialog_rseq_valid(sipsess_dialog(mSession), msg)) {
			sip_reply(sip, msg, 500, "Server Internal Error");
			return;
		}
		struct sip_contact contact;
		sip_contact_set(&contact, mStackSetup.user.c_str(), &msg->dst, msg->tp);
		if (pl_u32(&msg->clen) == 0) {
			sip_treplyf(nullptr, nullptr, sip, msg, false, 200, "OK", "%H%sContent-Length: 0\r\n\r\n",
			            sip_contact_print, &contact, AllowHeader);
			return;
		}
		if (!mSdp || (!mOutgoing && !mEarly && !mAccepted)) {
			// The INVITE's own offer is not answered yet: the peer tries again once it is.
			sip_treplyf(nullptr, nullptr, sip, msg, false, 500, "Server Internal Error",
			            "Retry-After: 1\r\nContent-Length: 0\r\n\r\n");
			return;
		}
		if (mOfferSent) {
			// Our own offer is on its way: the peer tries again later.
			sip_treplyf(nullptr, nullptr, sip, msg, false, 491, "Request Pending",
			            "Retry-After: 1\r\nContent-Length: 0\r\n\r\n");
			return;
		}
		if (!mSdp->decode(msg->mb, true)) {
			sip_reply(sip, msg, 400, "Bad Session Description");
			return;
		}
		const bool taken = mEstablished && takePeerVideo();
		const Negotiated n = mSdp->negotiated(false);
		struct mbuf *answer = refusal(n).empty() ? mSdp->encode(false) : nullptr;
		if (!answer) {
			sip_reply(sip, msg, 488, "Not Acceptable Here");
			return;
		}
		sip_treplyf(nullptr, nullptr, sip, msg, false, 200, "OK",
		            "%H%sContent-Type: %s\r\nContent-Length: %zu\r\n\r\n%b", sip_contact_print, &contact, AllowHeader,
		            SdpType, mbuf_get_left(answer), mbuf_buf(answer), mbuf_get_left(answer));
		mem_deref(answer);
		startMedia(n);
		if (mEstablished) reportPeerUpdate(taken);
		else report(CallEvent::Kind::EarlyMedia);
	}

	void sendDtmf(char digit) {
		if (!mSession || !mEstablished) return;
		if (!mSetup.dtmfByInfo && mAudio && mAudio->sendDigit(digit)) return;
		// No event payload type, or the settings ask for INFO.
		struct mbuf *body = mbuf_alloc(64);
		mbuf_printf(body, "Signal=%c\r\nDuration=160\r\n", digit);
		body->pos = 0;
		sipsess_info(mSession, "application/dtmf-relay", body, nullptr, nullptr);
		mem_deref(body);
	}

	void startRecording(const std::string &path) {
		if (!mAudio || !mAudio->startRecording(path))
			sdkLog(LogLevel::Warning, logPrefix() + "cannot record into " + path);
	}
	void stopRecording() {
		if (mAudio) mAudio->stopRecording();
	}
	// Into a conference's mix on this machine (null: out of it, back on its own devices).
	void mixWith(const std::shared_ptr<media::ConferenceMix> &mix) {
		if (!mSetup.controls) mSetup.controls = std::make_shared<media::AudioControls>();
		mMember = mix ? mix->join(mSetup.controls) : nullptr;
		if (mAudio) mAudio->mixWith(mMember);
	}

	// The account's stack goes: the call cannot go on.
	void lost() {
		fail(Reason::IOError, 0, "The account's connection closed");
	}

	// Ends without a word more to the core (it ended the call itself).
	void quietEnd() {
		mQuiet = true;
		close();
	}

	// Transfers (transfer.cc does the talking).
	void refer(const std::string &uri) {
		const auto *stack = mOwner.stack(mAccount);
		if (!mSession || !mEstablished || !stack || (mReferSent && !mReferSent->finished())) {
			reportTransfer(0, "The call cannot be transferred now", true);
			return;
		}
		mReferSent = std::make_unique<ReferSent>(
		    [this](int code, const std::string &phrase, bool done) { reportTransfer(code, phrase, done); });
		if (mReferSent->send(stack->sip, sipsess_dialog(mSession), mStackSetup.user, uri, mStackSetup.aor) != 0)
			reportTransfer(0, "The transfer could not be sent", true);
	}
	// Whether a Replaces names this call's dialog, established (a to-tag of ours, a from-tag of the peer's).
	bool isDialog(const Replaces &replaces) const {
		return mSession && mEstablished && !mClosed && !mRemoteTag.empty() &&
		       replaces.callId == sip_dialog_callid(sipsess_dialog(mSession)) && replaces.toTag == mLocalTag &&
		       replaces.fromTag == mRemoteTag;
	}
	// The Replaces of this call's dialog, for a Refer-To; empty before it is established.
	std::string replaces() const {
		if (!mSession || !mEstablished || mRemoteTag.empty()) return {};
		return replacesUriHeader(sip_dialog_callid(sipsess_dialog(mSession)), mRemoteTag, mLocalTag);
	}
	void referNotify(struct sip *sip, const struct sip_msg *msg) {
		if (!mReferSent) {
			sip_reply(sip, msg, 481, "Subscription Does Not Exist");
			return;
		}
		mReferSent->notify(sip, msg);
	}
	void referProgress(int code, const std::string &phrase) {
		if (mReferReceived) mReferReceived->progress(code, phrase);
	}
	void redirect(const std::string &uri) {
		mQuiet = true;
		if (mSession && !mEstablished && !mOutgoing) {
			std::string contact = "Contact: <" + uri + ">\r\nContent-Length: 0\r\n\r\n";
			sipsess_reject(mSession, 302, "Moved Temporarily", "%s", contact.c_str());
		}
		close();
	}

private:
	bool prepareMedia(const Calls::Stack &stack) {
		mLocalHost = stack.localHost;
		if (!mSetup.controls) mSetup.controls = std::make_shared<media::AudioControls>();
		mAudio = media::AudioStream::open(mLocalHost, mSetup.minPort, mSetup.maxPort, mSetup.controls);
		if (!mAudio) {
			fail(Reason::IOError, 0, "No port for the call's audio");
			return false;
		}
		if (mMember) mAudio->mixWith(mMember);
		mAudio->onDigit([this](char digit) { reportDigit(digit); });
		if (!chooseEncryption(stack.setup)) return false;
		mSdp = std::make_unique<Sdp>(mLocalHost, mAudio->port(), offeredCodecs(mSetup.codecs),
		                             !mSecure     ? Profile::Plain
		                             : mMandatory ? Profile::Secure
		                                          : Profile::Either);
		if (mSecure) {
			mCryptoLines = freshCryptoLines();
			if (mCryptoLines.empty()) {
				fail(Reason::IOError, 0, "No keys for the call's media (no random source)", 500);
				return false;
			}
			mSdp->setCryptoLines(mCryptoLines);
		}
		if (!mSdp->valid()) {
			fail(Reason::IOError, 0, "The call's description could not be made");
			return false;
		}
		if (mSetup.video.enabled) openVideo();
		return true;
	}

	// The call's video stream, on the next free ports beside the audio; without one the call goes on without video.
	void openVideo() {
		if (mVideo || !mSdp) return offerVideo();
		mVideo = media::VideoStream::open(mLocalHost, mSetup.minPort, mSetup.maxPort);
		if (!mVideo) {
			sdkLog(LogLevel::Warning, logPrefix() + "no port for the video, the call has none");
			return;
		}
		if (mSecure) {
			mVideoCryptoLines = freshCryptoLines();
			mSdp->setVideoCryptoLines(mVideoCryptoLines);
		}
		offerVideo();
	}

	// What the next description says of the video: this side's camera, its hold, none at all.
	void offerVideo() {
		if (!mSdp) return;
		if (!mVideo || !mSetup.video.enabled) {
			if (mSdp->hasVideo()) mSdp->setVideo(0, Direction::Inactive, 0);
			return;
		}
		int direction = mSetup.video.send ? int(Direction::SendRecv) : int(Direction::RecvOnly);
		if (mHeldHere) direction &= int(Direction::SendOnly);
		mSdp->setVideo(mVideo->port(), Direction(direction), mSetup.video.kbps);
	}

	// The peer's offer (decoded) adds video to an established call that has none: taken as the core's video policy
	// says (the answer takes part in it, the call's window draws what comes), else refused (port 0). True when it
	// was taken.
	bool takePeerVideo() {
		if (mSetup.video.enabled || !mSetup.peerVideo.enabled || !mSdp) return false;
		if (!mSdp->negotiated(false).video.offered || !mSdp->remoteHasVideoCodec()) return false;
		mSetup.video = mSetup.peerVideo;
		openVideo();
		if (!mVideo) return false;
		sdkLog(LogLevel::Message, logPrefix() + "the peer's video is taken, " +
		                              (mSetup.video.send ? "sent and received" : "received only"));
		return true;
	}

	std::shared_ptr<media::VideoSource> makeSource() const {
		const auto &v = mSetup.video;
		if (v.screen) {
			auto screen = detail::video::makeScreenSource(*v.screen, v.width, v.height, v.fps);
			if (!screen)
				sdkLog(LogLevel::Warning, logPrefix() + "the screen cannot be shared, nothing sent");
			return screen;
		}
		auto camera = detail::video::makeVideoSource(v.device, v.width, v.height, v.fps);
		if (!camera)
			sdkLog(LogLevel::Warning, logPrefix() + "no video source for " +
			                              (v.device.empty() ? std::string("the call") : printable(v.device)));
		return camera;
	}

	// The video as the offer and answer settled it: sent from the source while this side sends, frames received
	// drawn in the call's window; a stream that goes inactive stops, its window goes black.
	void startVideo(const NegotiatedVideo &v) {
		mVideoNegotiated = v;
		if (!mVideo) return;
		if (!v.common || v.direction == Direction::Inactive) return stopVideo();
		// Media encrypted stay encrypted: no video in the clear beside SRTP audio.
		if (mNegotiated.srtp && !v.srtp) {
			sdkLog(LogLevel::Warning, logPrefix() + "the peer gave no SRTP key for the video");
			mVideoNegotiated.common = false;
			return stopVideo();
		}
		if (!v.srtp) {
			mVideoSrtp.reset();
		} else if (!mVideoSrtp || !(mVideoSrtp->agreement() == *v.srtp)) {
			mVideoSrtp.reset();
			mVideoSrtp = media::SrtpSession::attach(mVideo->rtpSocket(), *v.srtp);
			if (!mVideoSrtp) {
				sdkLog(LogLevel::Warning, logPrefix() + "the video's SRTP keys cannot be used");
				mVideoNegotiated.common = false;
				return stopVideo();
			}
		}
		media::VideoParams params;
		params.sendPt = v.sendPt;
		params.receivePts = v.receivePts;
		params.remoteHost = v.remoteHost;
		params.remotePort = v.remotePort;
		params.remoteRtcpPort = v.remoteRtcpPort;
		params.send = sends(v.direction);
		params.receive = receives(v.direction);
		params.pli = v.pli;
		params.fir = v.fir;
		params.maxKbps = std::max<uint32_t>(64, v.peerKbps ? std::min(v.peerKbps, mSetup.video.kbps) : mSetup.video.kbps);
		params.width = mSetup.video.width;
		params.height = mSetup.video.height;
		params.fps = mSetup.video.fps;
		const void *window = mSetup.video.window;
		if (!mVideoHooked) {
			mVideoHooked = true;
			mVideo->onFrame([window](const media::VideoFrame &frame) {
				if (window) showVideoFrame(window, frame);
			});
		}
		if (!mVideo->start(params)) {
			sdkLog(LogLevel::Warning, logPrefix() + "no VP8 codec for the video");
			mVideoNegotiated.common = false;
			return stopVideo();
		}
		// The source runs while this side sends; a new device or screen takes its place.
		const auto *screen = mSetup.video.screen.get();
		const std::string source =
		    !params.send ? std::string()
		    : screen     ? "screen:" + std::to_string(int(screen->getScreenSharingType())) + ":" +
		                   std::to_string(screen->getScreenSharing())
		                 : "camera:" + mSetup.video.device;
		if (source != mVideoSourceName) {
			mVideoSourceName = source;
			mVideo->setSource(params.send ? makeSource() : nullptr);
		}
		if (!params.receive && window) endVideoFrames(window);
	}

	void stopVideo() {
		if (mVideo && mVideo->running()) {
			mVideo->setSource(nullptr);
			mVideo->stop();
		}
		mVideoSourceName.clear();
		if (mSetup.video.window) endVideoFrames(mSetup.video.window);
	}

	void startMedia(const Negotiated &n) {
		startAudio(n);
		startVideo(n.video);
	}

	// SRTP with SDES keys when asked for and signalled over TLS; what cannot be had fails a mandatory call and
	// leaves another one in the clear.
	bool chooseEncryption(const AccountSetup &setup) {
		mMandatory = mSetup.encryptionMandatory && mSetup.encryption != MediaEncryption::None;
		const std::string call = logPrefix();
		if (mSetup.encryption == MediaEncryption::Zrtp || mSetup.encryption == MediaEncryption::Dtls) {
			const char *name = mSetup.encryption == MediaEncryption::Zrtp ? "ZRTP" : "DTLS-SRTP";
			if (mMandatory) {
				fail(Reason::NotAcceptable, 0, std::string(name) + " is not available on this account", 488);
				return false;
			}
			sdkLog(LogLevel::Message, call + name + " is not available on this account: the media go unencrypted");
			return true;
		}
		if (mSetup.encryption != MediaEncryption::Srtp) return true;
		if (!signalledOverTls(setup)) {
			if (mMandatory) {
				fail(Reason::NotAcceptable, 0, words::SrtpNeedsTls, 488);
				return false;
			}
			sdkLog(LogLevel::Message, call + "SRTP keys go over TLS only: the media go unencrypted");
			return true;
		}
		mSecure = true;
		return true;
	}

	// Why the media of the peer's description cannot be taken; empty when they can.
	std::string refusal(const Negotiated &n) const {
		if (!n.audio && n.peerSecure && !mSecure) return words::PeerEncrypts;
		if (!n.audio || !n.common) return "Incompatible media";
		if (n.peerSecure && !n.srtp) return words::NoUsableKey;
		if (mMandatory && !n.srtp) return words::PeerUnencrypted;
		return {};
	}

	void connect(const Calls::Stack &stack, const std::string &authorization) {
		struct mbuf *offer = mSdp->encode(true);
		mOfferSent = true;
		std::vector<std::string> routes = stack.setup.routes;
		// Without a proxy of its own, the account's calls go through its registrar.
		if (routes.empty() && !stack.setup.registrar.empty()) {
			std::string route = stack.setup.registrar;
			if (route.find(";lr") == std::string::npos) route += ";lr";
			routes.push_back(route);
		}
		std::vector<const char *> routev;
		for (const auto &route : routes)
			routev.push_back(route.c_str());
		const char *name = stack.setup.displayName.empty() ? nullptr : stack.setup.displayName.c_str();
		const int err = sipsess_connect(&mSession, stack.sock, mTo.c_str(), name, stack.setup.aor.c_str(),
		                                stack.setup.user.c_str(), routev.data(), uint32_t(routev.size()), SdpType,
		                                offer, nullptr, nullptr, false, onOffer, onAnswer, onProgress, onEstablished,
		                                onInfo, onRefer, onClose, this, "%s%s", authorization.c_str(), AllowHeader);
		mem_deref(offer);
		if (err) fail(Reason::IOError, 0, "The call could not be placed (error " + std::to_string(err) + ")");
	}

	void startAudio(const Negotiated &n) {
		media::AudioParams params;
		params.codec = n.codec;
		params.clockRate = n.clockRate;
		params.sendPt = n.sendPt;
		params.receivePts = n.receivePts;
		params.sendEventPt = n.sendEventPt;
		params.eventRate = n.eventRate;
		params.receiveEventPts = n.receiveEventPts;
		params.remoteHost = n.remoteHost;
		params.remotePort = n.remotePort;
		params.remoteRtcpPort = n.remoteRtcpPort;
		params.send = sends(n.direction);
		params.receive = receives(n.direction);
		params.ptimeMs = n.ptimeMs;
		mNegotiated = n;
		if (!n.srtp) {
			if (mSrtp) mFailuresBefore += mSrtp->failures();
			mSrtp.reset();
		} else if (!mSrtp || !(mSrtp->agreement() == *n.srtp)) {
			// New keys (or the first): what was agreed before stops with them.
			if (mSrtp) mFailuresBefore += mSrtp->failures();
			mSrtp.reset();
			mSrtp = media::SrtpSession::attach(mAudio->rtpSocket(), *n.srtp);
			if (!mSrtp) {
				sdkLog(LogLevel::Warning, logPrefix() + "the agreed SRTP keys cannot be used");
				mNegotiated.srtp.reset();
				mAudio->stop();
				return;
			}
		}
		if (!mAudio->start(params)) {
			sdkLog(LogLevel::Warning, logPrefix() + "no codec for " + n.codec);
			return;
		}
		if (!mStatsRunning) {
			mStatsRunning = true;
			tmr_start(&mStats, StatsPeriodMs, onStatsTimer, this);
		}
	}

	// What the peer's description settles; false when it cannot be used.
	bool apply(struct mbuf *description, bool offer) {
		if (!mSdp->decode(description, offer)) return false;
		const Negotiated n = mSdp->negotiated(!offer);
		if (const auto why = refusal(n); !why.empty()) {
			mRefusal = why;
			return false;
		}
		startMedia(n);
		return true;
	}

	CallEvent mediaEvent(CallEvent::Kind kind) const {
		CallEvent event;
		event.kind = kind;
		event.call = mId;
		event.codec = mNegotiated.codec;
		event.clockRate = mNegotiated.clockRate;
		event.channels = mNegotiated.channels;
		event.heldByPeer = mNegotiated.heldByPeer;
		event.heldHere = mHeldHere;
		event.encrypted = mNegotiated.srtp && mSrtp;
		event.video = mVideo && mVideoNegotiated.common;
		event.videoSends = event.video && sends(mVideoNegotiated.direction);
		event.videoReceives = event.video && receives(mVideoNegotiated.direction);
		if (event.encrypted) event.suite = cryptoSuiteName(mNegotiated.srtp->suite);
		return event;
	}

	void report(CallEvent::Kind kind) {
		if (mQuiet) return;
		mOwner.report(mediaEvent(kind));
	}
	// The peer's own new offer, answered: the core's call goes through UpdatedByRemote.
	void reportPeerUpdate(bool videoTaken) {
		if (mQuiet) return;
		CallEvent event = mediaEvent(CallEvent::Kind::Updated);
		event.byPeer = true;
		event.videoTaken = videoTaken;
		mOwner.report(std::move(event));
	}

	void reportDigit(char digit) {
		if (mQuiet) return;
		CallEvent event;
		event.kind = CallEvent::Kind::Dtmf;
		event.call = mId;
		event.digit = digit;
		mOwner.report(std::move(event));
	}

	void fail(Reason reason, int code, const std::string &phrase, uint16_t replyCode = 0) {
		if (replyCode && mSession && !mEstablished && !mOutgoing)
			reject(mSession, replyCode, phrase.c_str());
		end(true, reason, code, phrase);
	}

	void end(bool failed, Reason reason, int code, const std::string &phrase) {
		if (mClosed) return;
		if (!mQuiet) {
			CallEvent event;
			event.kind = CallEvent::Kind::Ended;
			event.call = mId;
			event.failed = failed;
			event.missed = !mOutgoing && !mEstablished;
			event.reason = reason;
			event.code = code;
			event.phrase = plainPhrase(phrase);
			mOwner.report(std::move(event));
		}
		close();
	}

	void close() {
		if (mClosed) return;
		mClosed = true;
		if (mDelays.sendCount || mDelays.playCount) {
			char text[160];
			std::snprintf(text, sizeof text, "%.1f ms on average from capture to RTP, %.1f ms from RTP to playback",
			              mDelays.sendCount ? mDelays.sendMs / double(mDelays.sendCount) : 0.0,
			              mDelays.playCount ? mDelays.playMs / double(mDelays.playCount) : 0.0);
			sdkLog(LogLevel::Message, logPrefix() + text);
		}
		tmr_cancel(&mNoAnswer);
		tmr_cancel(&mStats);
		if (mAudio) mAudio->stop();
		stopVideo();
		mSession = static_cast<struct sipsess *>(mem_deref(mSession));
		mOwner.release(this);
	}

	// SRTP offered in RTP/AVP was refused: a peer that insists on RTP/SAVP gets it in a new INVITE (once).
	bool offerSecureProfile() {
		const auto *stack = mOwner.stack(mAccount);
		if (!stack || !mAudio) return false;
		mSavpOffered = true;
		mSdp = std::make_unique<Sdp>(mLocalHost, mAudio->port(), offeredCodecs(mSetup.codecs), Profile::Secure);
		mSdp->setCryptoLines(mCryptoLines);
		if (!mSdp->valid()) return false;
		mSdp->setVideoCryptoLines(mVideoCryptoLines);
		offerVideo();
		sdkLog(LogLevel::Message, logPrefix() + "offering SRTP as RTP/SAVP");
		mSession = static_cast<struct sipsess *>(mem_deref(mSession));
		mAnswered.clear();
		connect(*stack, {});
		return true;
	}

	// A challenge of the INVITE: answered once per realm, with the account's credentials.
	bool answerChallenge(const struct sip_msg *msg) {
		const Answer answer = readAnswer(msg, "", 0);
		auto challenge = chooseChallenge(answer.challenges, mStackSetup.credentials);
		if (!challenge) return false;
		auto known = mAnswered.find(challenge->realm);
		if (known != mAnswered.end() && (!challenge->stale || known->second)) return false;
		mAnswered[challenge->realm] = known != mAnswered.end();
		const std::string value =
		    authorizationValue(*challenge, mStackSetup.credentials, "INVITE", mTo, 1, randomHex(16));
		if (value.empty()) return false;
		const auto *stack = mOwner.stack(mAccount);
		if (!stack) return false;
		// The session that was challenged is over: a new INVITE with the answer.
		mSession = static_cast<struct sipsess *>(mem_deref(mSession));
		connect(*stack,
		        std::string(answer.status == 407 ? "Proxy-Authorization: " : "Authorization: ") + value + "\r\n");
		return true;
	}

	static void onStatsTimer(void *arg) {
		auto *self = static_cast<Session *>(arg);
		if (!self->mAudio || self->mClosed) return;
		CallEvent event;
		event.kind = CallEvent::Kind::Stats;
		event.call = self->mId;
		event.stats = self->mAudio->takeStats();
		event.decryptionFailures = self->mFailuresBefore + (self->mSrtp ? self->mSrtp->failures() : 0);
		if (self->mVideo && self->mVideoNegotiated.common) {
			event.hasVideoStats = true;
			event.videoStats = self->mVideo->takeStats();
		}
		self->mDelays.add(event.stats);
		if (!self->mQuiet) self->mOwner.report(std::move(event));
		tmr_start(&self->mStats, StatsPeriodMs, onStatsTimer, self);
	}

	static int onOffer(struct mbuf **description, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		// A re-INVITE (or an INVITE without a body's answer): ours answers it.
		if (!self->mSdp->decode(msg->mb, true)) return EPROTO;
		const bool taken = self->mEstablished && self->takePeerVideo();
		const Negotiated n = self->mSdp->negotiated(false);
		if (const auto why = self->refusal(n); !why.empty()) {
			sdkLog(LogLevel::Message, self->logPrefix() + "a new offer refused: " + why);
			return EPROTO;
		}
		*description = self->mSdp->encode(false);
		if (!*description) return ENOMEM;
		self->startMedia(n);
		if (self->mEstablished) self->reportPeerUpdate(taken);
		return 0;
	}

	static int onAnswer(const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		if (!self->mOfferSent) return 0;
		self->mOfferSent = false;
		if (!self->apply(msg->mb, false)) {
			// The peer answered without anything this side can send or play.
			self->mIncompatible = true;
			return EPROTO;
		}
		if (self->mEstablished) self->report(CallEvent::Kind::Updated);
		return 0;
	}

	static void onProgress(const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		if (msg->scode == 180 && !self->mRinging) {
			self->mRinging = true;
			self->report(CallEvent::Kind::Ringing);
		} else if (msg->scode == 183 && pl_u32(&msg->clen) > 0 && !self->mEarly) {
			// Early media: what the peer plays before it answers.
			if (self->apply(msg->mb, false)) {
				self->mEarly = true;
				self->report(CallEvent::Kind::EarlyMedia);
			}
		}
	}

	static void onEstablished(const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		if (msg) {
			// The dialog's tags, for a Replaces of it: ours is the From's on our INVITE, the To's on theirs.
			self->mLocalTag = plText(self->mOutgoing ? msg->from.tag : msg->to.tag);
			self->mRemoteTag = plText(self->mOutgoing ? msg->to.tag : msg->from.tag);
		}
		if (self->mIncompatible) {
			self->end(true, Reason::NotAcceptable, 488, self->refusalText());
			return;
		}
		self->mEstablished = true;
		tmr_cancel(&self->mNoAnswer);
		self->report(CallEvent::Kind::Connected);
	}

	static void onInfo(struct sip *sip, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		const std::string type = plText(msg->ctyp.type) + "/" + plText(msg->ctyp.subtype);
		const std::string body(reinterpret_cast<const char *>(mbuf_buf(msg->mb)),
		                       std::min<size_t>(mbuf_get_left(msg->mb), 256));
		const char digit = infoDigit(type, body);
		if (!digit) {
			sip_reply(sip, msg, 415, "Unsupported Media Type");
			return;
		}
		sip_reply(sip, msg, 200, "OK");
		self->reportDigit(digit);
	}

	// A peer's REFER: refused with its reason, or taken (202) and handed to the core, which places the call.
	static void onRefer(struct sip *sip, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		const std::string call = self->logLabel();
		auto refuse = [&](uint16_t code, const char *phrase, const std::string &why) {
			sdkLog(LogLevel::Warning, call + ": a REFER refused (" + why + ")");
			sip_reply(sip, msg, code, phrase);
		};
		if (!self->mEstablished) return refuse(403, "Forbidden", "the call is not established");
		if (!self->mSetup.acceptRefer) return refuse(603, "Decline", "the settings do not take transfers");
		if (self->mReferReceived && !self->mReferReceived->finalSent())
			return refuse(491, "Request Pending", "a transfer runs already");
		if (sip_msg_hdr_count(msg, SIP_HDR_REFER_TO) != 1) return refuse(400, "Bad Request", "not one Refer-To");
		const auto target = parseReferTo(plText(sip_msg_hdr(msg, SIP_HDR_REFER_TO)->val));
		if (!target) return refuse(400, "Bad Refer-To", "the Refer-To is no URI");
		if (target->scheme != "sip" && target->scheme != "sips")
			return refuse(416, "Unsupported URI Scheme", "a " + printable(target->scheme) + " URI");
		// Only a call is placed for a peer: a REFER for another method (a BYE of a third party) is not followed.
		const std::string lowered = lowerCase(target->uri);
		if (const size_t method = lowered.find(";method=");
		    method != std::string::npos && lowered.compare(method + 8, std::string::npos, "invite") != 0 &&
		    lowered.compare(method + 8, 7, "invite;") != 0)
			return refuse(501, "Not Implemented", "a REFER for another method than INVITE");
		if (!target->headers.empty()) sdkLog(LogLevel::Message, call + ": the Refer-To's headers are not followed");
		struct sip_contact contact;
		sip_contact_set(&contact, self->mStackSetup.user.c_str(), &msg->dst, msg->tp);
		sip_treplyf(nullptr, nullptr, sip, msg, false, 202, "Accepted", "%HContent-Length: 0\r\n\r\n",
		            sip_contact_print, &contact);
		self->mReferReceived =
		    std::make_unique<ReferReceived>(sip, sipsess_dialog(self->mSession), self->mStackSetup.user);
		self->mReferReceived->progress(100, "Trying");
		sdkLog(LogLevel::Message, call + ": the peer transfers the call to " + logSafeAddress(target->uri));
		if (self->mQuiet) return;
		CallEvent event;
		event.kind = CallEvent::Kind::Referred;
		event.call = self->mId;
		event.remote = target->uri;
		self->mOwner.report(std::move(event));
	}

	void reportTransfer(int code, const std::string &phrase, bool done) {
		if (mQuiet) return;
		CallEvent event;
		event.kind = CallEvent::Kind::Transfer;
		event.call = mId;
		event.code = code;
		event.phrase = plainPhrase(phrase);
		event.done = done;
		mOwner.report(std::move(event));
	}

	static void onClose(int err, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<Session *>(arg);
		if (msg && !msg->req && (msg->scode == 401 || msg->scode == 407) && self->mOutgoing && !self->mEstablished &&
		    self->answerChallenge(msg))
			return;
		if (self->mIncompatible) return self->end(true, Reason::NotAcceptable, 488, self->refusalText());
		if (msg && !msg->req && msg->scode == 488 && self->mOutgoing && !self->mEstablished && self->mSecure &&
		    !self->mMandatory && !self->mSavpOffered && self->offerSecureProfile())
			return;
		if (msg && !msg->req && msg->scode >= 300) {
			// A call unanswered until the server gave up was not answered, not lost; a server error without a
			// word of its own is a failure of the way there.
			Reason reason = msg->scode == 408 ? Reason::NotAnswered : reasonOfStatus(msg->scode);
			if (reason == Reason::Unknown && msg->scode >= 500) reason = Reason::IOError;
			const bool declined = reason == Reason::Busy || reason == Reason::Declined;
			return self->end(!declined || self->mOutgoing, reason, msg->scode, plText(msg->reason));
		}
		if (!self->mOutgoing && !self->mEstablished) {
			// The caller gave up (CANCEL) while it rang here.
			return self->end(false, Reason::None, 0, "Cancelled");
		}
		if (self->mEstablished || (msg && msg->req)) {
			// BYE from the peer, or a CANCEL of the call that rang here.
			return self->end(false, Reason::None, 0, msg ? plText(msg->met) : std::string());
		}
		if (err == ETIMEDOUT) return self->end(true, Reason::NoResponse, 408, "No answer");
		self->end(true, Reason::IOError, 0, err ? std::string(std::strerror(err)) : std::string("Call closed"));
	}

	Calls &mOwner;
	const uint64_t mId, mAccount;
	const bool mOutgoing;
	CallSetup mSetup;
	AccountSetup mStackSetup;
	std::string mTo, mLocalHost;
	struct sipsess *mSession = nullptr;
	struct sip_msg *mInvite = nullptr;
	std::unique_ptr<Sdp> mSdp;
	std::unique_ptr<media::AudioStream> mAudio;
	std::shared_ptr<media::MixMember> mMember;
	Negotiated mNegotiated;
	// The video: its stream (none for a call without video), what was settled, its keys, the source it sends.
	std::unique_ptr<media::VideoStream> mVideo;
	NegotiatedVideo mVideoNegotiated;
	std::vector<CryptoLine> mVideoCryptoLines;
	std::unique_ptr<media::SrtpSession> mVideoSrtp;
	std::string mVideoSourceName;
	bool mVideoHooked = false;
	std::map<std::string, bool> mAnswered; // realm -> a stale nonce of it was answered too
	std::string mLocalTag, mRemoteTag;
	std::unique_ptr<ReferSent> mReferSent;
	std::unique_ptr<ReferReceived> mReferReceived;
	struct tmr mNoAnswer, mStats;
	// The delays this side added, over the call's statistics of each second: told in the log at its end.
	struct Delays {
		double sendMs = 0, playMs = 0;
		uint64_t sendCount = 0, playCount = 0;
		void add(const media::AudioStats &stats) {
			if (stats.captureToSendMs > 0) sendMs += stats.captureToSendMs, ++sendCount;
			if (stats.arrivalToPlayMs > 0) playMs += stats.arrivalToPlayMs, ++playCount;
		}
	} mDelays;
	bool mOfferSent = false, mRinging = false, mEarly = false, mEstablished = false, mAccepted = false;
	bool mHeldHere = false, mIncompatible = false, mStatsRunning = false, mClosed = false, mQuiet = false;
	// SRTP: asked for and possible (TLS), or asked for as mandatory; the keys in use; what failed under keys
	// agreed before.
	bool mSecure = false, mMandatory = false, mSavpOffered = false;
	std::vector<CryptoLine> mCryptoLines; // this call's keys, one per suite
	std::unique_ptr<media::SrtpSession> mSrtp;
	uint64_t mFailuresBefore = 0;
	std::string mRefusal; // why the peer's answer was not taken
	std::string refusalText() const {
		return mRefusal.empty() ? std::string("Incompatible media") : mRefusal;
	}

public:
	// Unanswered at the end of the bound, the call ends: as missed (480 to the caller) when it rang here.
	void startNoAnswer(uint32_t ms) {
		if (!ms) return;
		tmr_start(
		    &mNoAnswer, ms,
		    [](void *arg) {
			    auto *self = static_cast<Session *>(arg);
			    if (self->mEstablished) return;
			    if (self->mOutgoing) return self->end(true, Reason::NotAnswered, 408, "No answer");
			    if (self->mSession) reject(self->mSession, 480, "Temporarily Unavailable");
			    self->end(false, Reason::NotAnswered, 480, "No answer");
		    },
		    this);
	}
};

Calls::Calls(std::function<void(CallEvent)> report)
    : mReport(std::move(report)), mSweep(std::make_unique<struct tmr>()) {
}

// Emptied by clear() on the loop thread.
Calls::~Calls() = default;

void Calls::stackReady(uint64_t account, struct sip *sip, const AccountSetup &setup) {
	auto &stack = mStacks[account];
	if (stack.sip != sip) {
		stack.sock = static_cast<struct sipsess_sock *>(mem_deref(stack.sock));
		auto &arg = mIncomingArgs[account];
		if (!arg) arg = std::make_unique<IncomingArg>(IncomingArg{this, account});
		if (sipsess_listen(&stack.sock, sip, 32, onIncoming, arg.get()) != 0) {
			sdkLog(LogLevel::Warning, "Account " + std::to_string(account) + " cannot take calls");
			stack.sock = nullptr;
		}
		// libre's sessions know no UPDATE: the calls answer it themselves.
		stack.updates = static_cast<struct sip_lsnr *>(mem_deref(stack.updates));
		if (sip_listen(&stack.updates, sip, true, onRequest, arg.get()) != 0) stack.updates = nullptr;
		stack.sip = sip;
	}
	stack.setup = setup;
	stack.localHost = localHostToward(firstHop(setup));
}

void Calls::stackGone(uint64_t account, struct sip *sip) {
	auto it = mStacks.find(account);
	if (it == mStacks.end() || it->second.sip != sip) return;
	std::vector<Session *> lost;
	for (auto &[id, session] : mSessions)
		if (session->account() == account) lost.push_back(session.get());
	for (auto *session : lost)
		session->lost();
	if (it->second.sock) sipsess_close_all(it->second.sock);
	// The sessions' libre objects go before the socket they hang on.
	mGone.clear();
	mem_deref(it->second.updates);
	mem_deref(it->second.sock);
	mStacks.erase(it);
}

const Calls::Stack *Calls::stack(uint64_t account) const {
	auto it = mStacks.find(account);
	return it == mStacks.end() || !it->second.sock ? nullptr : &it->second;
}

Session *Calls::find(uint64_t call) {
	auto it = mSessions.find(call);
	return it == mSessions.end() ? nullptr : it->second.get();
}

void Calls::onIncoming(const struct sip_msg *msg, void *arg) {
	auto *incoming = static_cast<IncomingArg *>(arg);
	Calls *self = incoming->calls;
	const Stack *stack = self->stack(incoming->account);
	if (!stack) return;
	uint64_t replaced = 0;
	if (const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_REPLACES)) {
		// A call that takes the place of one of ours (an attended transfer to this side): only of an established
		// call of the account, as the peer of that call knows it.
		const auto replaces = parseReplaces(plText(header->val));
		for (auto &[id, session] : self->mSessions)
			if (replaces && session->account() == incoming->account && session->isDialog(*replaces)) replaced = id;
		if (!replaced || replaces->earlyOnly) {
			const char *what = !replaces  ? "an unreadable dialog"
			                   : replaced ? "an early dialog only"
			                              : "a call not here";
			sdkLog(LogLevel::Warning, std::string("An INVITE to replace ") + what + " refused");
			if (replaced) sip_reply(stack->sip, msg, 486, "Busy Here");
			else if (replaces) sip_reply(stack->sip, msg, 481, "Call/Transaction Does Not Exist");
			else sip_reply(stack->sip, msg, 400, "Bad Replaces");
			return;
		}
	}
	const uint64_t id = self->newIncomingId();
	auto session = std::make_unique<Session>(*self, id, incoming->account, false);
	Session *raw = session.get();
	self->mSessions[id] = std::move(session);
	if (!raw->ring(*stack, msg, replaced)) self->release(raw);
}

bool Calls::onRequest(const struct sip_msg *msg, void *arg) {
	const bool notify = pl_strcmp(&msg->met, "NOTIFY") == 0;
	if (pl_strcmp(&msg->met, "UPDATE") != 0 && !notify) return false;
	auto *incoming = static_cast<IncomingArg *>(arg);
	Calls *self = incoming->calls;
	const Stack *stack = self->stack(incoming->account);
	if (!stack) return false;
	for (auto &[id, session] : self->mSessions)
		if (session->account() == incoming->account && session->owns(msg)) {
			if (notify) session->referNotify(stack->sip, msg);
			else session->update(stack->sip, msg);
			return true;
		}
	// A NOTIFY of no call's dialog is another subscription's.
	if (notify) return false;
	sip_reply(stack->sip, msg, 481, "Call/Transaction Does Not Exist");
	return true;
}

void Calls::dial(uint64_t call, uint64_t account, std::string to, CallSetup setup) {
	auto session = std::make_unique<Session>(*this, call, account, true);
	Session *raw = session.get();
	mSessions[call] = std::move(session);
	const Stack *stack = this->stack(account);
	if (!stack) {
		CallEvent event;
		event.kind = CallEvent::Kind::Ended;
		event.call = call;
		event.failed = true;
		event.reason = Reason::IOError;
		event.phrase = "The account is not connected";
		report(std::move(event));
		release(raw);
		return;
	}
	const uint32_t noAnswer = setup.noAnswerMs;
	raw->dial(*stack, std::move(to), std::move(setup));
	if (find(call) == raw) raw->startNoAnswer(noAnswer);
}

void Calls::accept(uint64_t call, CallSetup setup) {
	if (auto *session = find(call)) session->accept(std::move(setup));
}

void Calls::acceptEarly(uint64_t call, CallSetup setup) {
	if (auto *session = find(call)) session->acceptEarly(std::move(setup));
}

void Calls::decline(uint64_t call, uint16_t code) {
	if (auto *session = find(call)) session->decline(code);
}

void Calls::hangUp(uint64_t call) {
	if (auto *session = find(call)) session->quietEnd();
}

void Calls::ringFor(uint64_t call, uint32_t ms) {
	if (auto *session = find(call)) session->startNoAnswer(ms);
}

void Calls::hold(uint64_t call, bool hold) {
	if (auto *session = find(call)) session->hold(hold);
}

void Calls::reoffer(uint64_t call,
                    std::vector<std::pair<std::string, uint32_t>> codecs,
                    std::optional<VideoSetup> video) {
	if (auto *session = find(call)) session->reoffer(codecs, video);
}

void Calls::sendDtmf(uint64_t call, char digit) {
	if (auto *session = find(call)) session->sendDtmf(digit);
}

void Calls::refer(uint64_t call, std::string uri, uint64_t replacing) {
	auto *session = find(call);
	if (!session) return;
	if (replacing) {
		auto *other = find(replacing);
		const std::string replaces = other ? other->replaces() : std::string();
		if (replaces.empty()) {
			CallEvent event;
			event.kind = CallEvent::Kind::Transfer;
			event.call = call;
			event.done = true;
			event.phrase = "The other call is not established";
			report(std::move(event));
			return;
		}
		uri += "?" + replaces;
	}
	session->refer(uri);
}

void Calls::referProgress(uint64_t call, int code, std::string phrase) {
	if (auto *session = find(call)) session->referProgress(code, phrase);
}

void Calls::redirect(uint64_t call, std::string uri) {
	if (auto *session = find(call)) session->redirect(uri);
}

void Calls::startRecording(uint64_t call, std::string path) {
	if (auto *session = find(call)) session->startRecording(path);
}

void Calls::stopRecording(uint64_t call) {
	if (auto *session = find(call)) session->stopRecording();
}

void Calls::mix(uint64_t call, uint64_t conference) {
	auto *session = find(call);
	if (!session) return;
	if (!conference) return session->mixWith(nullptr);
	std::erase_if(mMixes, [](const auto &entry) { return entry.second.expired(); });
	auto mix = mMixes[conference].lock();
	if (!mix) mMixes[conference] = mix = media::ConferenceMix::make();
	session->mixWith(mix);
}

void Calls::mixAway(uint64_t conference, bool away) {
	auto it = mMixes.find(conference);
	if (it == mMixes.end()) return;
	if (auto mix = it->second.lock()) mix->setUserAway(away);
}

void Calls::release(Session *session) {
	auto it = mSessions.find(session->id());
	if (it == mSessions.end() || it->second.get() != session) return;
	// Let go once the handler that ended it returned: it is still on the stack.
	mGone.push_back(std::move(it->second));
	mSessions.erase(it);
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Calls *>(arg)->sweep(); }, this);
}

void Calls::sweep() {
	mGone.clear();
}

void Calls::clear() {
	tmr_cancel(mSweep.get());
	std::vector<Session *> open;
	for (auto &[id, session] : mSessions)
		open.push_back(session.get());
	for (auto *session : open)
		session->quietEnd();
	mGone.clear();
	mSessions.clear();
	for (auto &[account, stack] : mStacks) {
		mem_deref(stack.updates);
		mem_deref(stack.sock);
	}
	mStacks.clear();
}

} // namespace kestrova::detail::net
