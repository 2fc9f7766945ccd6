// Transfers of the network's calls, on the loop thread: a REFER this side sends in a call's dialog and the NOTIFYs
// of its implicit subscription; a peer's REFER and the NOTIFYs this side sends of the call it placed for it; and
// the text both carry (message/sipfrag status lines, Refer-To values, Replaces), read without a SIP stack so that
// tests and the fuzz target reach it directly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sip;
struct sip_dialog;
struct sip_msg;
struct sip_request;

namespace kestrova::detail::net {

// The status line of a message/sipfrag body ("SIP/2.0 180 Ringing"): its code (100 to 699), 0 when the body
// does not begin with one. The phrase is made fit for a log line.
int sipfragStatus(std::string_view body, std::string *phrase = nullptr);

// A Refer-To value (a name-addr or a bare URI): the URI, its headers ("Replaces=...") apart, and its scheme in
// lower case. Null when it is no URI: empty, unbalanced brackets, control characters, longer than 2048 bytes.
struct ReferTo {
	std::string uri;     // without the headers
	std::string headers; // what followed '?', still escaped
	std::string scheme;
};
std::optional<ReferTo> parseReferTo(std::string_view value);

// A Replaces header (RFC 3891): the dialog a new INVITE takes the place of, as its sender names it (the to-tag is
// the recipient's own). Null without a Call-ID and both tags, or with control characters.
struct Replaces {
	std::string callId, toTag, fromTag;
	bool earlyOnly = false;
};
std::optional<Replaces> parseReplaces(std::string_view value);

// The Replaces header of a dialog as a URI header of a Refer-To (escaped): the dialog as its remote party knows
// it, its tag first.
std::string replacesUriHeader(std::string_view callId, std::string_view remoteTag, std::string_view localTag);

// A transfer this side asked for: the REFER in a call's dialog, then the peer's NOTIFYs of how the referred call
// goes. Every step is told: code 0 with final when it ended without a final status (refused REFER: its code).
class ReferSent {
public:
	using Progress = std::function<void(int code, const std::string &phrase, bool final)>;
	explicit ReferSent(Progress progress);
	~ReferSent();
	ReferSent(const ReferSent &) = delete;
	ReferSent &operator=(const ReferSent &) = delete;

	// 0, or the error that kept the REFER from leaving.
	int send(struct sip *sip,
	         struct sip_dialog *dialog,
	         const std::string &contactUser,
	         const std::string &referTo,
	         const std::string &referredBy);
	// A NOTIFY in the call's dialog, answered here.
	void notify(struct sip *sip, const struct sip_msg *msg);
	bool finished() const {
		return mFinished;
	}

private:
	void finish(int code, const std::string &phrase);
	static void onAnswer(int err, const struct sip_msg *msg, void *arg);

	Progress mProgress;
	std::string mContactUser;
	struct sip_request *mRequest = nullptr;
	bool mFinished = false;
};

// A peer's REFER this side took: the NOTIFYs of the call placed for it, one at a time and in order, the last
// one (a final status) ending the subscription.
class ReferReceived {
public:
	ReferReceived(struct sip *sip, struct sip_dialog *dialog, std::string contactUser);
	~ReferReceived();
	ReferReceived(const ReferReceived &) = delete;
	ReferReceived &operator=(const ReferReceived &) = delete;

	// The referred call's status now (100, 180, 200, 486...); from 200 on the last one.
	void progress(int code, const std::string &phrase);
	// The final NOTIFY went and was answered (or failed).
	bool finished() const {
		return mFinalSent && !mRequest;
	}
	bool finalSent() const {
		return mFinalSent;
	}

private:
	void sendNext();
	static void onAnswer(int err, const struct sip_msg *msg, void *arg);

	struct sip *mSip;
	struct sip_dialog *mDialog;
	std::string mContactUser;
	struct sip_request *mRequest = nullptr;
	std::optional<std::pair<int, std::string>> mQueued;
	bool mFinalSent = false;
};

} // namespace kestrova::detail::net
