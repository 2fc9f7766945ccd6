/*
 * Sends one SIP request in a dialog through libre and hands its owner a single outcome. start()
 * calls send(), and answers reach onAnswer(), which either lets answerChallenge() send again with
 * credentials or calls finish(). A request the stack turns down at once also ends in finish(), by
 * way of a timer. newDialog() builds a dialog for an exchange to run in, and the two reason
 * functions put its outcome into the SDK's terms.
 */
#include "exchange.hh"

#include <cerrno>

#include "../private.hh"

namespace kestrova::detail::net {

Exchange::Exchange(const AgentLink &link, struct sip_dialog *dialog, uint32_t cseq, Request request, Done done)
    : mSip(static_cast<struct sip *>(mem_ref(link.sip))), mUser(link.setup->user),
      mCredentials(link.setup->credentials), mDialog(static_cast<struct sip_dialog *>(mem_ref(dialog))), mCseq(cseq),
      mRequest(std::move(request)), mDone(std::move(done)) {
	tmr_init(&mLater);
}

Exchange::~Exchange() {
	// The timer and the pending request both hold a bare pointer to this object, so they are
	// stopped before the rest goes.
	tmr_cancel(&mLater);
	mPending = static_cast<struct sip_request *>(mem_deref(mPending));
	mDialog = static_cast<struct sip_dialog *>(mem_deref(mDialog));
	mSip = static_cast<struct sip *>(mem_deref(mSip));
}

void Exchange::start() {
	send();
}

void Exchange::send() {
	mPending = static_cast<struct sip_request *>(mem_deref(mPending));
	std::string headers = mAuthorization + mRequest.headers;
	if (!mRequest.contentType.empty()) headers += "Content-Type: " + mRequest.contentType + "\r\n";
	// Each attempt takes a fresh CSeq number: begun at 20, a request challenged once goes again as
	// 21 and nextCseq() then gives 22. An empty body still writes Content-Length: 0.
	const int err =
	    sip_drequestf(&mPending, mSip, true, mRequest.method.c_str(), mDialog, mCseq++, nullptr,
	                  mRequest.contact ? writeContact : nullptr, onAnswer, this, "%sContent-Length: %zu\r\n\r\n%b",
	                  headers.c_str(), mRequest.body.size(), mRequest.body.data(), mRequest.body.size());
	if (!err) return;
	// Told from the loop, as an answer would be: the owner is still inside its call here.
	mLaterError = err;
	tmr_start(
	    &mLater, 0,
	    [](void *arg) {
		    auto *self = static_cast<Exchange *>(arg);
		    self->finish(self->mLaterError, nullptr);
	    },
	    this);
}

int Exchange::writeContact(enum sip_transp transport,
                           const struct sa *from,
                           const struct sa *,
                           struct mbuf *mb,
                           void *arg) {
	auto *self = static_cast<Exchange *>(arg);
	struct pl user;
	pl_set_str(&user, self->mUser.c_str());
	return mbuf_printf(mb, "Contact: <sip:%H@%J%s>\r\n", uri_user_escape, &user, from, sip_transp_param(transport));
}

void Exchange::onAnswer(int err, const struct sip_msg *msg, void *arg) {
	auto *self = static_cast<Exchange *>(arg);
	// Provisional answers (100, 180) leave the request pending.
	if (msg && msg->scode < 200) return;
	if (!err && msg && (msg->scode == 401 || msg->scode == 407) && self->answerChallenge(msg)) return;
	// With neither an error nor a message the owner gets EINVAL, so an err of 0 always comes with
	// a message.
	self->finish(err ? err : (msg ? 0 : EINVAL), msg);
}

bool Exchange::answerChallenge(const struct sip_msg *msg) {
	const Answer answer = readAnswer(msg, std::string(), 0);
	auto challenge = chooseChallenge(answer.challenges, mCredentials);
	// Without a challenge these credentials can answer, the 401 or 407 itself becomes the final
	// answer.
	if (!challenge) return false;
	// A second challenge of a realm already answered is a refusal, unless it only says the nonce went stale.
	auto known = mAnswered.find(challenge->realm);
	if (known != mAnswered.end() && (!challenge->stale || known->second)) return false;
	// The first answer to a realm stores false, the one to a stale nonce stores true, and a third
	// challenge of that realm is then refused even if stale.
	mAnswered[challenge->realm] = known != mAnswered.end();
	const std::string value =
	    authorizationValue(*challenge, mCredentials, mRequest.method, mRequest.requestUri, 1, randomHex(16));
	if (value.empty()) return false;
	mAuthorization = std::string(answer.status == 407 ? "Proxy-Authorization: " : "Authorization: ") + value + "\r\n";
	send();
	return true;
}

void Exchange::finish(int err, const struct sip_msg *msg) {
	// The owner may let the exchange go from inside: nothing of it is read afterwards.
	Done done = std::move(mDone);
	// A moved-from std::function has no specified content: clearing it makes a second finish() do
	// nothing.
	mDone = nullptr;
	if (done) done(err, msg);
}

struct sip_dialog *newDialog(const AgentLink &link, const std::string &uri) {
	// These pointers borrow the strings of link.routes, which must stay unchanged until the dialog
	// is allocated.
	std::vector<const char *> routes;
	for (const auto &route : link.routes)
		routes.push_back(route.c_str());
	const AccountSetup &setup = *link.setup;
	struct sip_dialog *dialog = nullptr;
	if (sip_dialog_alloc(&dialog, uri.c_str(), uri.c_str(),
	                     setup.displayName.empty() ? nullptr : setup.displayName.c_str(), setup.aor.c_str(),
	                     routes.data(), uint32_t(routes.size())) != 0)
		return nullptr;
	return dialog;
}

Reason reasonOfStatus(uint16_t status) {
	switch (status) {
		case 401:
		case 403:
		case 407:
			return Reason::Forbidden;
		case 404:
		case 484:
		case 604:
			return Reason::NotFound;
		case 408:
			return Reason::NoResponse;
		case 410:
			return Reason::Gone;
		case 415:
			return Reason::UnsupportedContent;
		case 480:
		case 503:
			return Reason::TemporarilyUnavailable;
		case 486:
		case 600:
			return Reason::Busy;
		case 488:
		case 606:
			return Reason::NotAcceptable;
		case 501:
			return Reason::NotImplemented;
		case 502:
			return Reason::BadGateway;
		case 504:
			return Reason::ServerTimeout;
		case 603:
			return Reason::Declined;
		case 301:
			return Reason::MovedPermanently;
		default:
			return Reason::Unknown;
	}
}

Reason reasonOfFailure(int err, uint16_t status) {
	// Status 0 means no final answer came, and only then does err decide; with a status, err is
	// ignored.
	if (!status) return err == ETIMEDOUT ? Reason::NoResponse : Reason::IOError;
	return reasonOfStatus(status);
}

} // namespace kestrova::detail::net
