// Transfers and forwarding of the network's calls on the core's thread: what the SDK asks (a blind or attended
// transfer, a ringing call sent on), a peer's REFER turned into a call of the core's own, and the transfer states
// and ends that come of them.
#include "../private.hh"
#include "call_control.hh"
#include "kestrova/call_params.hh"
#include "kestrova/error_info.hh"

namespace kestrova::detail::net {
namespace {

// The address as a request URI: no display name, no parameters of the header.
std::string requestUri(const Address &address) {
	auto target = address.clone();
	target->clean();
	target->setDisplayName("");
	return target->asStringUriOnly();
}

bool ringingHere(const Call::Private &d) {
	return d.dir == Call::Dir::Incoming &&
	       (d.state == Call::State::IncomingReceived || d.state == Call::State::IncomingEarlyMedia);
}

} // namespace

int CoreCalls::transfer(uint64_t id,
                        const std::shared_ptr<Call> &call,
                        const std::shared_ptr<const Address> &to,
                        const std::shared_ptr<Call> &replacing) {
	auto it = mCalls.find(id);
	if (it == mCalls.end() || !to) return -1;
	auto *d = call->priv();
	const std::string uri = requestUri(*to);
	if (ringingHere(*d)) {
		// Deflected unanswered: the caller is sent on to the address, and the call ends here forwarded.
		mCalls.erase(it);
		mPost([id, uri](Calls &calls) { calls.redirect(id, uri); });
		d->transferTarget = to;
		sdkLog(LogLevel::Message, "Call " + d->log->getCallId() + " sent on to " + logSafeAddress(uri));
		std::weak_ptr<Call> weak = call;
		mCore.post([this, weak] {
			auto target = weak.lock();
			if (target && target->priv()->alive())
				mCore.finishCall(target, Call::Status::Forwarded, Reason::Transferred);
		});
		return 0;
	}
	uint64_t replacingId = 0;
	if (replacing) {
		for (const auto &[other, entry] : mCalls)
			if (entry.call.lock() == replacing) replacingId = other;
		if (!replacingId || replacingId == id) return -1;
	}
	if (d->transferState == Call::State::OutgoingInit || d->transferState == Call::State::OutgoingProgress ||
	    d->transferState == Call::State::OutgoingRinging)
		return -1; // one at a time
	it->second.replacing = replacingId;
	d->transferTarget = to;
	d->setTransferState(Call::State::OutgoingInit);
	mPost([id, uri, replacingId](Calls &calls) { calls.refer(id, uri, replacingId); });
	return 0;
}

void CoreCalls::transferred(uint64_t id, const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto *d = call->priv();
	if (!event.done) {
		const bool ringing = event.code >= 180 && event.code < 190;
		const auto next = ringing ? Call::State::OutgoingRinging : Call::State::OutgoingProgress;
		// A late "Trying" after the ringing says nothing new.
		if (d->transferState != next && !(d->transferState == Call::State::OutgoingRinging && !ringing))
			d->setTransferState(next);
		return;
	}
	auto it = mCalls.find(id);
	const uint64_t replacing = it == mCalls.end() ? 0 : it->second.replacing;
	if (it != mCalls.end()) it->second.replacing = 0;
	if (event.code < 200 || event.code >= 300) {
		sdkLog(LogLevel::Warning, "Transfer of call " + d->log->getCallId() + " failed: " +
		                              (event.code ? std::to_string(event.code) + " " : std::string()) + event.phrase);
		d->setTransferState(Call::State::Error);
		return;
	}
	d->setTransferState(Call::State::Connected);
	endTransferred(id);
	if (replacing) endTransferred(replacing);
}

void CoreCalls::endTransferred(uint64_t id) {
	auto it = mCalls.find(id);
	if (it == mCalls.end()) return;
	auto call = it->second.call.lock();
	mCalls.erase(it);
	mPost([id](Calls &calls) { calls.hangUp(id); });
	if (call && call->priv()->alive()) mCore.finishCall(call, Call::Status::Success, Reason::Transferred);
}

void CoreCalls::referred(uint64_t id, const std::shared_ptr<Call> &call, const CallEvent &event) {
	auto refuse = [&](int code, const std::string &phrase, const std::string &why) {
		sdkLog(LogLevel::Warning,
		       "Call " + call->priv()->log->getCallId() + ": the peer's transfer refused (" + why + ")");
		mPost([id, code, phrase](Calls &calls) { calls.referProgress(id, code, phrase); });
	};
	// The program's own reading of the address: what it cannot call, it does not call.
	auto address = Address::parse(event.remote);
	if (!address) return refuse(400, "Bad Refer-To", "not an address: " + logSafeAddress(event.remote));
	if (!mCore.config->getBool("sip", "accept_refer", true)) return refuse(603, "Declined", "the settings refuse it");
	auto core = mCore.self.lock();
	auto params = core ? core->createCallParams(nullptr) : nullptr;
	if (!params) return refuse(500, "Server Internal Error", "no core");
	if (call->getParams()) params->setAccount(call->getParams()->getAccount());
	std::shared_ptr<const Address> target = address;
	call->priv()->notify([target](CallListener &l, const std::shared_ptr<Call> &c) { l.onReferRequested(c, target); });
	auto placed = core->inviteAddressWithParams(address, params);
	uint64_t placedId = 0;
	for (const auto &[other, entry] : mCalls)
		if (placed && entry.call.lock() == placed) placedId = other;
	if (!placedId) return refuse(503, "Service Unavailable", "the call could not be placed");
	mCalls[placedId].referredBy = id;
	sdkLog(LogLevel::Message, "Call " + call->priv()->log->getCallId() + " transferred by its peer to " +
	                              logSafeAddress(address->asStringUriOnly()));
}

void CoreCalls::followReferral(uint64_t referrer, const CallEvent &event) {
	auto report = [&](int code, const std::string &phrase) {
		mPost([referrer, code, phrase](Calls &calls) { calls.referProgress(referrer, code, phrase); });
	};
	switch (event.kind) {
		case CallEvent::Kind::Ringing:
			return report(180, "Ringing");
		case CallEvent::Kind::EarlyMedia:
			return report(183, "Session Progress");
		case CallEvent::Kind::Connected:
			for (auto &[id, entry] : mCalls)
				if (entry.referredBy == referrer) entry.referredBy = 0;
			report(200, "OK");
			// The transferor's call has done its work: it ends here as transferred.
			return endTransferred(referrer);
		case CallEvent::Kind::Ended:
			return report(event.code >= 300 ? event.code : 500, event.code >= 300 ? event.phrase : "Call failed");
		default:
			return;
	}
}

bool CoreCalls::takeOver(uint64_t replaced, const std::shared_ptr<Call> &call) {
	auto it = mCalls.find(replaced);
	auto old = it == mCalls.end() ? nullptr : it->second.call.lock();
	if (!old || !old->priv()->established()) return false;
	sdkLog(LogLevel::Message,
	       "Call " + call->priv()->log->getCallId() + " takes the place of call " + old->priv()->log->getCallId());
	// The user took the call it replaces: this one needs no answer of theirs.
	endTransferred(replaced);
	call->accept();
	return true;
}

bool CoreCalls::forwardIncoming(const CallEvent &event) {
	const auto target = mCore.callForwardAddress;
	if (!target) return false;
	auto from = Address::parse(event.remote);
	if (!from) return false;
	const std::string uri = requestUri(*target);
	mPost([id = event.call, uri](Calls &calls) { calls.redirect(id, uri); });
	mCore.forwardIncomingCall(from, false);
	return true;
}

} // namespace kestrova::detail::net
