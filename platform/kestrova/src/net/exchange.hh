// A request of an account beside its registration (MESSAGE, SUBSCRIBE, PUBLISH), on the loop thread: sent in a
// dialog, the server's challenges answered with the account's credentials (once a realm, a stale nonce once
// more), and its final answer or failure handed to its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "re.hh"
#include "registration.hh"

namespace kestrova::detail::net {

class Exchange {
public:
	// err: 0 with the final answer, or why there is none (ETIMEDOUT: no answer in time). Called from the loop,
	// never from inside start(); the owner may delete the exchange there.
	using Done = std::function<void(int err, const struct sip_msg *msg)>;
	struct Request {
		std::string method;
		std::string requestUri;  // what the digest answers name: the dialog's target
		std::string headers;     // each ending in CRLF
		std::string contentType; // empty: no body
		std::string body;
		bool contact = false; // writes this side's Contact (SUBSCRIBE)
	};

	// The dialog and the stack are referenced for the exchange's life (a stack closed meanwhile ends it); cseq is
	// its first CSeq number.
	Exchange(const AgentLink &link, struct sip_dialog *dialog, uint32_t cseq, Request request, Done done);
	~Exchange();
	Exchange(const Exchange &) = delete;
	Exchange &operator=(const Exchange &) = delete;

	void start();
	// The CSeq number the dialog's next request takes.
	uint32_t nextCseq() const {
		return mCseq;
	}

private:
	void send();
	void finish(int err, const struct sip_msg *msg);
	bool answerChallenge(const struct sip_msg *msg);
	static void onAnswer(int err, const struct sip_msg *msg, void *arg);
	static int writeContact(enum sip_transp, const struct sa *, const struct sa *, struct mbuf *, void *);

	struct sip *mSip;
	std::string mUser;
	Credentials mCredentials;
	struct sip_dialog *mDialog;
	uint32_t mCseq;
	Request mRequest;
	Done mDone;
	std::string mAuthorization;
	std::map<std::string, bool> mAnswered; // realm -> a stale nonce of it was answered too
	struct sip_request *mPending = nullptr;
	struct tmr mLater;
	int mLaterError = 0;
};

// A new dialog of the account toward the URI, through the account's routes: its first request goes to the URI.
// Null when the URI cannot be used.
struct sip_dialog *newDialog(const AgentLink &link, const std::string &uri);

// The SDK's reason for a final SIP status of 300 and over; Unknown for a status it has no word for.
Reason reasonOfStatus(uint16_t status);

// What a failed exchange tells its user: the reason and the words.
Reason reasonOfFailure(int err, uint16_t status);

} // namespace kestrova::detail::net
