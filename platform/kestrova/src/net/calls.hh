// The calls of the network's accounts, on the loop thread: INVITE sessions over libre's sipsess on each account's
// SIP stack, their offers and answers, hold and resume by re-INVITE, key-pad tones, and the audio and video of
// each. What happens is handed to the core's thread as events.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kestrova/enums.hh"
#include "kestrova/video_source_descriptor.hh"
#include "media/audio_stream.hh"
#include "media/video_stream.hh"
#include "registration.hh"
#include "sdp.hh"

struct sip;
struct sipsess_sock;
struct sip_lsnr;
struct tmr;

namespace kestrova::detail::net {
namespace media {
class ConferenceMix;
}

// The video a call asks for, as its parameters and the settings say.
struct VideoSetup {
	bool enabled = false;  // the call has video: offered, or taken when the peer offers it
	bool send = false;     // this side sends (the camera is on, or a screen is shared)
	std::string device;    // the video device sent from
	// A screen or window shared instead of the camera (the call's video source descriptor, a copy of it).
	std::shared_ptr<const VideoSourceDescriptor> screen;
	uint32_t kbps = 1000; // the rate this side takes and sends at most (b=AS)
	int width = 640, height = 480, fps = 30;
	const void *window = nullptr; // the key of the call's window (its Call), which draws the frames received
};

// What the core's thread settles for one call when it places or answers it: plain copies.
struct CallSetup {
	std::string logId; // how the log names the call (its call log's id)
	std::vector<std::pair<std::string, uint32_t>> codecs; // the enabled audio codecs, in the settings' order
	uint16_t minPort = 7078, maxPort = 7178;              // of the audio's sockets
	bool dtmfByInfo = false;                              // key-pad tones as SIP INFO, not as RTP events
	uint32_t noAnswerMs = 0;                              // a call that rings that long ends unanswered (0: never)
	bool acceptRefer = true;                              // a peer's REFER may place a call
	std::shared_ptr<media::AudioControls> controls;
	// What the call asks for; mandatory: a call whose media cannot go encrypted fails.
	MediaEncryption encryption = MediaEncryption::None;
	bool encryptionMandatory = false;
	VideoSetup video;
	// The video taken when the peer adds video to an established call that has none (the core's video policy,
	// "video"/"automatically_accept" and its direction); not enabled: such a video is refused (port 0).
	VideoSetup peerVideo;
};

struct CallEvent;

// Why an incoming call cannot be taken with the encryption the settings ask for; empty when it can (or when only
// its answer can tell, as for keys none of which is usable).
std::string incomingEncryptionRefusal(const CallEvent &incoming, MediaEncryption encryption, bool mandatory);

struct CallEvent {
	enum class Kind {
		Incoming,   // a new call: account, remote, to
		Progress,   // the request is on its way
		Ringing,    // the peer rings
		EarlyMedia, // the peer plays something before it answers
		Connected,  // answered: the media flow (codec, direction)
		Updated,    // a new offer and answer (hold, resume, another codec)
		Ended,      // reason, code, phrase; failed: an error rather than an ordinary end
		Stats,
		Dtmf,
		Transfer, // a transfer this side asked for: code, phrase, done (its last word)
		Referred, // the peer asks this side to call remote (a sip: or sips: URI, its 202 sent)
	};
	Kind kind = Kind::Progress;
	uint64_t call = 0;
	uint64_t account = 0;
	std::string remote, to; // Incoming: the From and To addresses
	uint64_t replaces = 0;  // Incoming: the established call it takes the place of (its INVITE's Replaces)
	// Incoming: the codecs the caller offers (none known when its INVITE has no offer), and whether it offers
	// video (in VP8).
	std::vector<std::pair<std::string, uint32_t>> offered;
	// Incoming: the INVITE came over TLS; its offer asks for SRTP (RTP/SAVP), carries SDES keys.
	bool overTls = false, offerSecure = false, offerKeys = false;
	bool videoOffered = false;
	// Connected, Updated.
	std::string codec;
	uint32_t clockRate = 0;
	uint8_t channels = 1;
	bool heldByPeer = false, heldHere = false;
	// Connected, Updated: the video in VP8, and which way it flows as this side sees it.
	bool video = false, videoSends = false, videoReceives = false;
	// Updated: the peer's own offer (a re-INVITE or an UPDATE), not the answer to one of ours; and a video it
	// added taken as the policy says (CallSetup::peerVideo), the call having had none.
	bool byPeer = false, videoTaken = false;
	// Connected, Updated: SRTP, with that suite; Stats: packets that failed its checks, since the call began.
	bool encrypted = false;
	std::string suite;
	uint64_t decryptionFailures = 0;
	// Ended.
	bool failed = false;
	bool missed = false; // an incoming call that ended unanswered
	Reason reason = Reason::None;
	int code = 0;
	std::string phrase;
	media::AudioStats stats;
	bool hasVideoStats = false; // Stats: of the video too
	media::VideoStats videoStats;
	char digit = 0;
	bool done = false;
};

class Session;

class Calls final : public StackListener {
public:
	explicit Calls(std::function<void(CallEvent)> report);
	~Calls() override;

	void stackReady(uint64_t account, struct sip *sip, const AccountSetup &setup) override;
	void stackGone(uint64_t account, struct sip *sip) override;

	// Posted from the core's thread; the call's number is the core's.
	void dial(uint64_t call, uint64_t account, std::string to, CallSetup setup);
	void accept(uint64_t call, CallSetup setup);
	// A ringing incoming call plays before it is answered (183 with the answer).
	void acceptEarly(uint64_t call, CallSetup setup);
	// A ringing incoming call refused with that status (486, 603...).
	void decline(uint64_t call, uint16_t code);
	// Ends the call (CANCEL or BYE); nothing more is told of it.
	void hangUp(uint64_t call);
	// An incoming call rings that long at most (0: until the caller gives up).
	void ringFor(uint64_t call, uint32_t ms);
	void hold(uint64_t call, bool hold);
	// A new offer with the same wishes (the parameters changed), of these codecs (none: the same as before), with
	// that video (none: the same as before).
	void reoffer(uint64_t call,
	             std::vector<std::pair<std::string, uint32_t>> codecs = {},
	             std::optional<VideoSetup> video = std::nullopt);
	void sendDtmf(uint64_t call, char digit);
	// The peer is asked to call the URI (REFER); with replacing, the call to it that this side has goes in its
	// place (Replaces of that call's dialog).
	void refer(uint64_t call, std::string uri, uint64_t replacing);
	// How the call placed for the peer's REFER goes (NOTIFY); from 200 on the last word.
	void referProgress(uint64_t call, int code, std::string phrase);
	// A ringing incoming call is sent on to the URI (302 Moved Temporarily); nothing more is told of it.
	void redirect(uint64_t call, std::string uri);
	void startRecording(uint64_t call, std::string path);
	void stopRecording(uint64_t call);
	// The call's audio joins the mix of that conference on this machine, made with its first call (0: the call
	// leaves its mix; a mix goes with its last call).
	void mix(uint64_t call, uint64_t conference);
	// The user leaves or comes back to that conference's mix.
	void mixAway(uint64_t conference, bool away);
	// Every call ends; what is left goes (the loop ends).
	void clear();

	// For the sessions.
	void report(CallEvent event) {
		mReport(std::move(event));
	}
	uint64_t newIncomingId() {
		return mNextIncoming--;
	}
	void release(Session *session);

	struct Stack {
		struct sip *sip = nullptr;
		struct sipsess_sock *sock = nullptr;
		struct sip_lsnr *updates = nullptr; // the UPDATEs of its calls
		AccountSetup setup;
		std::string localHost; // the address the peers reach this side at
	};
	const Stack *stack(uint64_t account) const;

private:
	static void onIncoming(const struct sip_msg *msg, void *arg);
	static bool onRequest(const struct sip_msg *msg, void *arg);
	Session *find(uint64_t call);
	void sweep();

	std::function<void(CallEvent)> mReport;
	std::map<uint64_t, Stack> mStacks;
	std::map<uint64_t, std::unique_ptr<Session>> mSessions;
	std::vector<std::unique_ptr<Session>> mGone;
	std::map<uint64_t, std::weak_ptr<media::ConferenceMix>> mMixes;
	std::unique_ptr<struct tmr> mSweep;
	// Incoming calls are numbered downwards from the top, the core's own upwards from 1: they never meet.
	uint64_t mNextIncoming = UINT64_MAX;
	struct IncomingArg {
		Calls *calls;
		uint64_t account;
	};
	std::map<uint64_t, std::unique_ptr<IncomingArg>> mIncomingArgs;
};

} // namespace kestrova::detail::net
