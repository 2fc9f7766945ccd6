#include "registration.hh"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

#include "../private.hh"
#include "exchange.hh"
#include "re.hh"
#include "sip_text.hh"

namespace kestrova::detail::net {
namespace {

// Retries after a failure wait 2 s, then twice as long each time, up to 5 minutes.
constexpr uint64_t FirstRetryMs = 2000;
constexpr uint64_t LastRetryMs = 300000;
// What a registrar may grant or ask for, at most.
constexpr uint32_t MaxExpires = 86400;

std::string addressText(const struct sa &address) {
	char text[64] = "";
	sa_ntop(&address, text, sizeof text);
	return text;
}

// The host a request goes to first: the first route's, else the registrar's.
std::string firstHopHost(const AccountSetup &setup, bool *secure) {
	const std::string &uri = setup.routes.empty() ? setup.registrar : setup.routes.front();
	struct pl text;
	pl_set_str(&text, uri.c_str());
	struct uri decoded;
	if (uri_decode(&decoded, &text) != 0) return {};
	struct pl transport;
	*secure =
	    pl_strcasecmp(&decoded.scheme, "sips") == 0 ||
	    (msg_param_decode(&decoded.params, "transport", &transport) == 0 && pl_strcasecmp(&transport, "tls") == 0);
	return plText(decoded.host);
}

// The address this machine sends from toward the host (an IP address) or, for a name, toward the world: no
// packet leaves, the kernel only picks the route. Loopback when there is no route.
bool localAddress(int family, const std::string &host, struct sa *out) {
	struct sa target;
	if (sa_set_str(&target, host.c_str(), 5060) != 0 || sa_af(&target) != family)
		sa_set_str(&target, family == AF_INET ? "192.0.2.1" : "2001:db8::1", 5060);
	const int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	bool found = false;
	if (fd >= 0) {
		if (::connect(fd, &target.u.sa, target.len) == 0) {
			struct sockaddr_storage own {};
			socklen_t length = sizeof own;
			found = ::getsockname(fd, reinterpret_cast<sockaddr *>(&own), &length) == 0 &&
			        sa_set_sa(out, reinterpret_cast<sockaddr *>(&own)) == 0;
		}
		::close(fd);
	}
	if (!found && family == AF_INET) found = sa_set_str(out, "127.0.0.1", 0) == 0;
	if (found) sa_set_port(out, 0);
	return found;
}

void traceMessage(bool sent,
                  enum sip_transp transport,
                  const struct sa *from,
                  const struct sa *to,
                  const uint8_t *packet,
                  size_t length,
                  void *) {
	constexpr size_t MaxTraced = 16384;
	const std::string_view text(reinterpret_cast<const char *>(packet), std::min(length, MaxTraced));
	sdkLog(LogLevel::Message,
	       std::string("SIP ") + (sent ? "sent" : "received") + " over " + sip_transp_name(transport) + " " +
	           addressText(*from) + ":" + std::to_string(sa_port(from)) + " -> " + addressText(*to) + ":" +
	           std::to_string(sa_port(to)) + "\n" + hideCredentials(text) + (length > MaxTraced ? "\n[...]" : ""));
}

} // namespace

class UserAgent {
public:
	UserAgent(Registrations &owner, uint64_t id, AccountSetup setup)
	    : mOwner(owner), mId(id), mSetup(std::move(setup)) {
		tmr_init(&mRefresh);
		tmr_init(&mRetry);
		tmr_init(&mKeepAlive);
		tmr_init(&mBindingEnd);
	}

	~UserAgent() {
		if (mSip && mOwner.stackListener()) mOwner.stackListener()->stackGone(mId, mSip);
		tmr_cancel(&mRefresh);
		tmr_cancel(&mRetry);
		tmr_cancel(&mKeepAlive);
		tmr_cancel(&mBindingEnd);
		mKa = static_cast<struct sip_keepalive *>(mem_deref(mKa));
		mRequest = static_cast<struct sip_request *>(mem_deref(mRequest));
		mOptions = static_cast<struct sip_request *>(mem_deref(mOptions));
		mDialog = static_cast<struct sip_dialog *>(mem_deref(mDialog));
		mOptionsDialog = static_cast<struct sip_dialog *>(mem_deref(mOptionsDialog));
		mListener = static_cast<struct sip_lsnr *>(mem_deref(mListener));
		if (mSip) sip_close(mSip, true);
		mSip = static_cast<struct sip *>(mem_deref(mSip));
		mTls = static_cast<struct tls *>(mem_deref(mTls));
	}

	const AccountSetup &setup() const {
		return mSetup;
	}
	struct sip *stack() const {
		return mSip;
	}
	bool bound() const {
		return mBound;
	}

	void update(uint64_t generation, AccountSetup setup) {
		mGeneration = generation;
		mSetup = std::move(setup);
		if (mSip) sip_set_trace_handler(mSip, mSetup.trace ? traceMessage : nullptr);
		if (mSip && mOwner.stackListener()) mOwner.stackListener()->stackReady(mId, mSip, mSetup);
	}

	void setGeneration(uint64_t generation) {
		mGeneration = generation;
	}

	// A new REGISTER now, with the setup's expiry.
	void registerNow() {
		mFailures = 0;
		startChain(false);
	}

	// REGISTER with an expiry of 0 for the contact registered; done once answered (at once without a binding).
	void unregister(std::function<void()> done) {
		mOwner.lost(mId, true);
		tmr_cancel(&mRefresh);
		tmr_cancel(&mRetry);
		tmr_cancel(&mKeepAlive);
		tmr_cancel(&mBindingEnd);
		mKa = static_cast<struct sip_keepalive *>(mem_deref(mKa));
		mOptions = static_cast<struct sip_request *>(mem_deref(mOptions));
		mLeft = std::move(done);
		if (!mBound && !mPending) {
			finishLeaving();
			return;
		}
		startChain(true);
	}

private:
	bool build() {
		if (mSip) return true;
		int err = sip_alloc(&mSip, mOwner.dnsClient(mSetup.dnsServers), 32, 32, 32,
		                    mSetup.userAgent.empty() ? "Kestrova" : mSetup.userAgent.c_str(), nullptr, nullptr);
		if (err) return fail(Reason::IOError, "The SIP stack could not start", false), false;
		bool secure = false;
		mHost = firstHopHost(mSetup, &secure);
		err = tls_alloc(&mTls, TLS_METHOD_SSLV23, nullptr, nullptr);
		if (!err) setUpVerification();
		bool any = false;
		for (int family : {AF_INET, AF_INET6}) {
			struct sa local;
			if (!localAddress(family, mHost, &local)) continue;
			const bool udp = sip_transp_add(mSip, SIP_TRANSP_UDP, &local) == 0;
			const bool tcp = sip_transp_add(mSip, SIP_TRANSP_TCP, &local) == 0;
			const bool tls = mTls && sip_transp_add(mSip, SIP_TRANSP_TLS, &local, mTls) == 0;
			any = any || udp || tcp || tls;
		}
		if (!any) return fail(Reason::IOError, "No network address to register from", false), false;
		sip_set_trace_handler(mSip, mSetup.trace ? traceMessage : nullptr);
		// The other requests that reach the account (messages, notifications) go to its other exchanges.
		sip_listen(
		    &mListener, mSip, true,
		    [](const struct sip_msg *msg, void *arg) {
			    auto *self = static_cast<UserAgent *>(arg);
			    return pl_strcmp(&msg->met, "REGISTER") != 0 && self->mOwner.request(self->mId, msg);
		    },
		    this);
		if (mOwner.stackListener()) mOwner.stackListener()->stackReady(mId, mSip, mSetup);
		std::vector<const char *> routes;
		for (const auto &route : mSetup.routes)
			routes.push_back(route.c_str());
		const char *name = mSetup.displayName.empty() ? nullptr : mSetup.displayName.c_str();
		err = sip_dialog_alloc(&mDialog, mSetup.registrar.c_str(), mSetup.aor.c_str(), name, mSetup.aor.c_str(),
		                       routes.data(), uint32_t(routes.size()));
		err = err ? err
		          : sip_dialog_alloc(&mOptionsDialog, mSetup.registrar.c_str(), mSetup.aor.c_str(), name,
		                             mSetup.aor.c_str(), routes.data(), uint32_t(routes.size()));
		if (err) return fail(Reason::IOError, "The registrar's address cannot be used", false), false;
		mCseq = rand_u32() % 65536 + 1;
		return true;
	}

	void setUpVerification() {
		SSL_CTX *context = tls_openssl_context(mTls);
		if (!context) return;
		SSL_CTX_set_default_verify_paths(context);
		if (!mSetup.rootCa.empty() && SSL_CTX_load_verify_locations(context, mSetup.rootCa.c_str(), nullptr) != 1)
			sdkLog(LogLevel::Debug, "No extra certificate authority read from " + mSetup.rootCa);
		SSL_CTX_set_app_data(context, this);
		SSL_CTX_set_verify(context, SSL_VERIFY_PEER, [](int ok, X509_STORE_CTX *store) {
			if (ok) return ok;
			auto *ssl = static_cast<SSL *>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
			auto *agent = ssl ? static_cast<UserAgent *>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl))) : nullptr;
			if (agent) agent->mCertificateRefused = true;
			sdkLog(LogLevel::Warning, std::string("The server's certificate is refused: ") +
			                              X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
			return ok;
		});
		X509_VERIFY_PARAM *param = SSL_CTX_get0_param(context);
		struct sa literal;
		if (sa_set_str(&literal, mHost.c_str(), 0) == 0) X509_VERIFY_PARAM_set1_ip_asc(param, mHost.c_str());
		else X509_VERIFY_PARAM_set1_host(param, mHost.c_str(), 0);
	}

	// A new exchange: no challenge answered yet.
	void startChain(bool leaving) {
		tmr_cancel(&mRetry); // this exchange is the retry
		mLeaving = leaving;
		mAnswered.clear();
		mIntervalAsked = false;
		mAuthorization.clear();
		mExpires = std::min(mSetup.expires, MaxExpires);
		send();
	}

	void send() {
		if (!build()) {
			if (mLeaving) finishLeaving();
			return;
		}
		mRequest = static_cast<struct sip_request *>(mem_deref(mRequest));
		mCertificateRefused = false;
		const uint32_t expires = mLeaving ? 0 : mExpires;
		mPending = true;
		const int err =
		    sip_drequestf(&mRequest, mSip, true, "REGISTER", mDialog, mCseq++, nullptr, writeContact, onAnswer, this,
		                  "%sExpires: %u\r\nContent-Length: 0\r\n\r\n", mAuthorization.c_str(), expires);
		if (err) onAnswer(err, nullptr, this);
	}

	static int
	writeContact(enum sip_transp transport, const struct sa *from, const struct sa *, struct mbuf *mb, void *arg) {
		auto *self = static_cast<UserAgent *>(arg);
		sa_cpy(&self->mContactAddress, from);
		self->mContactTransport = transport;
		struct pl user;
		pl_set_str(&user, self->mSetup.user.c_str());
		const uint32_t expires = self->mLeaving ? 0 : self->mExpires;
		const std::string &extra = self->mSetup.contactParameters;
		return mbuf_printf(mb, "Contact: <sip:%H@%J%s>;expires=%u%s%s\r\n", uri_user_escape, &user, from,
		                   sip_transp_param(transport), expires, extra.empty() ? "" : ";", extra.c_str());
	}

	static void onAnswer(int err, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<UserAgent *>(arg);
		if (msg && msg->scode < 200) return;
		self->mPending = false;
		if (err || !msg) self->onNoAnswer(err ? err : EINVAL);
		else self->onFinalAnswer(msg);
	}

	void onNoAnswer(int err) {
		mBound = false;
		if (mLeaving) return finishLeaving();
		const bool certificate = mCertificateRefused;
		const bool unresolved = err == ENOENT || err == EDESTADDRREQ || err == EADDRNOTAVAIL || err == ENODATA;
		sdkLog(LogLevel::Message,
		       "Registration of account " + std::to_string(mId) + " got no answer (error " + std::to_string(err) + ")");
		if (certificate) fail(Reason::IOError, text::Certificate, false, 0, "TLS");
		else if (unresolved) fail(Reason::IOError, text::NotFound, true, 0, "DNS");
		else fail(Reason::NoResponse, text::NoAnswer, true, 0, "SIP", 408);
	}

	void onFinalAnswer(const struct sip_msg *msg) {
		const Answer answer = readAnswer(msg, addressText(mContactAddress), sa_port(&mContactAddress));
		if (answer.status < 300) return onAccepted(answer, msg);
		if ((answer.status == 401 || answer.status == 407) && answerChallenge(answer)) return;
		if (answer.status == 423 && answer.minExpires && !mIntervalAsked && !mLeaving) {
			// Too brief: once more, with what the registrar asks for.
			mIntervalAsked = true;
			mExpires = std::min(std::max(*answer.minExpires, mExpires), MaxExpires);
			mAuthorization.clear();
			mAnswered.clear();
			return send();
		}
		mBound = false;
		if (mLeaving) return finishLeaving();
		if (answer.status == 401 || answer.status == 403 || answer.status == 407) {
			mRealm = answer.challenges.empty() ? std::string() : answer.challenges.front().realm;
			return fail(Reason::Forbidden, text::WrongCredentials, false, 0, "SIP", answer.status);
		}
		// The server's own words; a redirection is not followed: the registrar is the one the user chose.
		const bool passing = answer.status >= 500 && answer.status < 600;
		fail(reasonOfStatus(answer.status), answer.phrase.empty() ? std::to_string(answer.status) : answer.phrase,
		     passing, answer.retryAfter ? uint64_t(std::min<uint32_t>(*answer.retryAfter, 3600)) * 1000 : 0, "SIP",
		     answer.status);
	}

	bool answerChallenge(const Answer &answer) {
		auto challenge = chooseChallenge(answer.challenges, mSetup.credentials);
		if (!challenge) return false;
		// A second challenge of a realm already answered is a refusal, unless it only says the nonce went stale.
		auto known = mAnswered.find(challenge->realm);
		if (known != mAnswered.end() && (!challenge->stale || known->second)) return false;
		mAnswered[challenge->realm] = known != mAnswered.end();
		const std::string value =
		    authorizationValue(*challenge, mSetup.credentials, "REGISTER", mSetup.registrar, 1, randomHex(16));
		if (value.empty()) return false;
		mAuthorization =
		    std::string(answer.status == 407 ? "Proxy-Authorization: " : "Authorization: ") + value + "\r\n";
		send();
		return true;
	}

	void onAccepted(const Answer &answer, const struct sip_msg *msg) {
		if (mLeaving) {
			mBound = false;
			return finishLeaving();
		}
		mBound = true;
		mFailures = 0;
		uint32_t granted = answer.expires.value_or(mExpires);
		if (granted == 0 || granted > MaxExpires) granted = mExpires ? mExpires : 3600;
		// Renewed ahead of its end: a tenth of the time (5 s at least), never more than half of it.
		const uint32_t margin = std::min(std::max(granted / 10, 5u), granted / 2);
		tmr_start(
		    &mRefresh, uint64_t(granted - margin) * 1000 + (granted - margin == 0 ? 500 : 0),
		    [](void *arg) { static_cast<UserAgent *>(arg)->startChain(false); }, this);
		// A short binding can end before an unanswered refresh gives up (32 s): the registrar has let the contact
		// go by then, so the account is no longer shown registered while the refresh goes on.
		tmr_start(
		    &mBindingEnd, uint64_t(granted) * 1000, [](void *arg) { static_cast<UserAgent *>(arg)->onBindingEnded(); },
		    this);
		startKeepAlive(msg);
		Report ok = report(RegistrationState::Ok, Reason::None, "Registration successful");
		ok.contact = "sip:" + mSetup.user + "@" + addressText(mContactAddress) + ":" +
		             std::to_string(sa_port(&mContactAddress)) + sip_transp_param(mContactTransport);
		mOwner.report(std::move(ok));
		mOwner.ready(mId);
	}

	void startKeepAlive(const struct sip_msg *msg) {
		mKa = static_cast<struct sip_keepalive *>(mem_deref(mKa));
		tmr_cancel(&mKeepAlive);
		if (mSetup.keepAliveMs == 0) return;
		if (mContactTransport == SIP_TRANSP_UDP) {
			tmr_start(
			    &mKeepAlive, mSetup.keepAliveMs, [](void *arg) { static_cast<UserAgent *>(arg)->sendOptions(); }, this);
			return;
		}
		// A connection: CRLF pings (RFC 5626), the flow lost when the server stops answering them.
		const uint32_t seconds = std::max<uint32_t>(1, mSetup.keepAliveMs / 1000);
		sip_keepalive_start(
		    &mKa, mSip, msg, seconds, [](int err, void *arg) { static_cast<UserAgent *>(arg)->onFlowLost(err); }, this);
	}

	void sendOptions() {
		mOptions = static_cast<struct sip_request *>(mem_deref(mOptions));
		const int err = sip_drequestf(&mOptions, mSip, true, "OPTIONS", mOptionsDialog, mOptionsCseq++, nullptr,
		                              nullptr, onOptionsAnswer, this, "Content-Length: 0\r\n\r\n");
		if (err) onFlowLost(err);
	}

	static void onOptionsAnswer(int err, const struct sip_msg *msg, void *arg) {
		auto *self = static_cast<UserAgent *>(arg);
		if (msg && msg->scode < 200) return;
		// Any final answer shows the way to the server open.
		if (err) return self->onFlowLost(err);
		tmr_start(
		    &self->mKeepAlive, self->mSetup.keepAliveMs, [](void *a) { static_cast<UserAgent *>(a)->sendOptions(); },
		    self);
	}

	// The binding is no longer confirmed once a keep-alive gets no answer at all: over UDP only when its OPTIONS
	// transaction gave up (timer F, 64 times T1: 32 s of retransmissions, so one lost datagram is never enough),
	// over a connection when the connection broke or its pong did not come, or when nothing could be sent. The
	// account shows it at once, in progress while a new REGISTER runs; that one's own failure comes as before.
	// What rode on the lost flow (subscriptions, messages under way) ends now and starts again once registered:
	// left as it was, a subscription stayed on the dead connection until its own refresh.
	void onFlowLost(int err) {
		sdkLog(LogLevel::Message, "Account " + std::to_string(mId) + ": the way to the registrar is lost (error " +
		                              std::to_string(err) + "); registering again");
		mKa = static_cast<struct sip_keepalive *>(mem_deref(mKa));
		tmr_cancel(&mRefresh);
		tmr_cancel(&mKeepAlive);
		tmr_cancel(&mBindingEnd);
		mBound = false;
		mOwner.lost(mId, false);
		mOwner.report(report(RegistrationState::Progress, Reason::None, "Registration in progress"));
		startChain(false);
	}

	void onBindingEnded() {
		if (mLeaving) return;
		sdkLog(LogLevel::Message,
		       "Account " + std::to_string(mId) + ": the registration ran out before its refresh was answered");
		mOwner.report(report(RegistrationState::Progress, Reason::None, "Registration in progress"));
	}

	// Failed, and for a passing trouble a retry later, each one waiting twice as long.
	void fail(Reason reason,
	          const std::string &message,
	          bool retry,
	          uint64_t retryAfterMs = 0,
	          const char *protocol = "SIP",
	          int code = 0) {
		tmr_cancel(&mRefresh);
		tmr_cancel(&mKeepAlive);
		tmr_cancel(&mBindingEnd);
		mKa = static_cast<struct sip_keepalive *>(mem_deref(mKa));
		mOwner.lost(mId, false);
		Report failed = report(RegistrationState::Failed, reason, message);
		failed.protocol = protocol;
		failed.code = code;
		if (reason == Reason::Forbidden) failed.realm = mRealm;
		mOwner.report(std::move(failed));
		if (!retry) return;
		uint64_t wait = FirstRetryMs << std::min(mFailures, 8u);
		wait = std::min(wait, LastRetryMs);
		wait = wait / 2 + rand_u32() % (wait / 2 + 1);
		if (retryAfterMs) wait = std::max(wait, retryAfterMs);
		++mFailures;
		tmr_start(
		    &mRetry, wait, [](void *arg) { static_cast<UserAgent *>(arg)->retry(); }, this);
	}

	// Quietly: the account stays Failed, with the reason the user is shown, until the retry is answered. Reported
	// in progress, every retry hid the reason (a UDP retry runs 32 s, its wait before 1 to 2 s at first).
	void retry() {
		startChain(false);
	}

	Report report(RegistrationState state, Reason reason, std::string message) const {
		Report made;
		made.account = mId;
		made.generation = mGeneration;
		made.state = state;
		made.reason = reason;
		made.message = std::move(message);
		return made;
	}

	void finishLeaving() {
		mRequest = static_cast<struct sip_request *>(mem_deref(mRequest));
		if (auto done = std::move(mLeft)) {
			mLeft = nullptr;
			done();
		}
	}

	Registrations &mOwner;
	const uint64_t mId;
	uint64_t mGeneration = 0;
	AccountSetup mSetup;
	std::string mHost;
	struct sip *mSip = nullptr;
	struct tls *mTls = nullptr;
	struct sip_dialog *mDialog = nullptr, *mOptionsDialog = nullptr;
	struct sip_request *mRequest = nullptr, *mOptions = nullptr;
	struct sip_keepalive *mKa = nullptr;
	struct sip_lsnr *mListener = nullptr;
	struct tmr mRefresh, mRetry, mKeepAlive, mBindingEnd;
	uint32_t mCseq = 1, mOptionsCseq = 1;
	uint32_t mExpires = 3600;
	uint32_t mFailures = 0;
	struct sa mContactAddress {};
	enum sip_transp mContactTransport = SIP_TRANSP_UDP;
	std::string mAuthorization;
	std::map<std::string, bool> mAnswered; // realm -> a stale nonce of it was answered too
	std::string mRealm;
	bool mIntervalAsked = false;
	bool mLeaving = false;
	bool mBound = false;   // the registrar holds our contact
	bool mPending = false; // a REGISTER waits for its final answer
	bool mCertificateRefused = false;
	std::function<void()> mLeft;
};

// Made on the core's thread: the sweep's timer starts zeroed (as libre makes one), first used on the loop thread.
Registrations::Registrations(std::function<void(Report)> report)
    : mReport(std::move(report)), mSweep(std::make_unique<struct tmr>()) {
}

// Emptied by clear() on the loop thread; what is left holds no libre object.
Registrations::~Registrations() = default;

struct dnsc *Registrations::dnsClient(const std::vector<std::string> &servers) {
	if (mDns && servers == mDnsServers) return mDns;
	std::vector<struct sa> addresses;
	for (const auto &server : servers) {
		struct sa address;
		if (sa_decode(&address, server.c_str(), server.size()) == 0 || sa_set_str(&address, server.c_str(), 53) == 0)
			addresses.push_back(address);
	}
	if (addresses.empty()) {
		char domain[256] = "";
		struct sa system[8];
		uint32_t count = 8;
		if (dns_srv_get(domain, sizeof domain, system, &count) == 0) addresses.assign(system, system + count);
	}
	mDnsServers = servers;
	if (mDns) {
		dnsc_srv_set(mDns, addresses.data(), uint32_t(addresses.size()));
		return mDns;
	}
	if (dnsc_alloc(&mDns, nullptr, addresses.data(), uint32_t(addresses.size())) != 0) mDns = nullptr;
	return mDns;
}

std::optional<AgentLink> Registrations::link(uint64_t account) const {
	auto it = mAgents.find(account);
	if (it == mAgents.end() || !it->second->stack()) return std::nullopt;
	const UserAgent &agent = *it->second;
	AgentLink link{agent.stack(), &agent.setup(), agent.bound(), agent.setup().routes};
	if (link.routes.empty()) {
		std::string registrar = agent.setup().registrar;
		if (registrar.find(";lr") == std::string::npos) registrar += ";lr";
		link.routes.push_back(std::move(registrar));
	}
	return link;
}

void Registrations::registerAccount(uint64_t account, uint64_t generation, AccountSetup setup) {
	auto &agent = mAgents[account];
	if (agent && !agent->setup().sameBinding(setup)) leave(std::move(agent));
	if (!agent) agent = std::make_unique<UserAgent>(*this, account, setup);
	agent->update(generation, std::move(setup));
	agent->registerNow();
}

void Registrations::unregister(uint64_t account) {
	auto it = mAgents.find(account);
	if (it == mAgents.end()) return;
	auto agent = std::move(it->second);
	mAgents.erase(it);
	leave(std::move(agent));
}

void Registrations::leave(std::unique_ptr<UserAgent> agent) {
	UserAgent *raw = agent.get();
	mLeaving.push_back(std::move(agent));
	raw->unregister([this, raw] {
		auto it = std::find_if(mLeaving.begin(), mLeaving.end(), [raw](const auto &a) { return a.get() == raw; });
		if (it == mLeaving.end()) return;
		// Let go once the answer's handling is over: the agent is still on the stack.
		mGone.push_back(std::move(*it));
		mLeaving.erase(it);
		tmr_start(
		    mSweep.get(), 0, [](void *arg) { static_cast<Registrations *>(arg)->sweep(); }, this);
	});
}

void Registrations::sweep() {
	mGone.clear();
	if (mLeaving.empty() && mAllLeft) {
		auto done = std::move(mAllLeft);
		mAllLeft = nullptr;
		done();
	}
}

void Registrations::closeAll(std::function<void()> done) {
	mAllLeft = std::move(done);
	auto agents = std::move(mAgents);
	mAgents.clear();
	for (auto &[id, agent] : agents)
		leave(std::move(agent));
	tmr_start(
	    mSweep.get(), 0, [](void *arg) { static_cast<Registrations *>(arg)->sweep(); }, this);
}

void Registrations::clear() {
	tmr_cancel(mSweep.get());
	mAgents.clear();
	mLeaving.clear();
	mGone.clear();
	mAllLeft = nullptr;
	mDns = static_cast<struct dnsc *>(mem_deref(mDns));
}

} // namespace kestrova::detail::net
