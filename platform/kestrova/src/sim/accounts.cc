// Scripting of what the service tells an account: refusals, voicemail indications, meetings, conversations.
#include "../private.hh"
#include "kestrova/sim.hh"

namespace kestrova::sim {
namespace {

// An account whose core is gone has no thread to check against, so the call goes on.
void checkThread(const std::shared_ptr<Account> &account) {
	if (auto core = account->getCore()) KESTROVA_CHECK_THREAD(core->priv()->affinity);
}

// Delivers to the account's listeners from the next iterate of its core.
void postToListeners(const std::shared_ptr<Account> &account, std::function<void(AccountListener &)> callback) {
	auto core = account->getCore();
	if (!core) return;
	// The closure holds the account, so it lives until the callback has run. The listeners are
	// copied at delivery: one that adds or removes listeners in its callback does not disturb the
	// loop, and one added after the post is still told.
	core->priv()->post([account, callback = std::move(callback)] {
		auto snapshot = account->priv()->listeners;
		for (const auto &listener : snapshot)
			callback(*listener);
	});
}

} // namespace

// Only sets the flag; no listener is told here.
void refuseAccountParams(const std::shared_ptr<Account> &account, bool refuse) {
	checkThread(account);
	account->priv()->refuseParams = refuse;
}

void notifyMessageWaiting(const std::shared_ptr<Account> &account,
                          bool waiting,
                          const std::vector<MwiSummary> &summaries) {
	checkThread(account);
	std::list<std::shared_ptr<const MessageWaitingIndicationSummary>> list;
	for (const auto &s : summaries)
		list.push_back(
		    std::make_shared<MessageWaitingIndicationSummary>(s.nbNew, s.nbNewUrgent, s.nbOld, s.nbOldUrgent));
	// The indication is built once, and every listener gets the same const object.
	auto mwi = std::make_shared<const MessageWaitingIndication>(waiting, std::move(list));
	postToListeners(account, [account, mwi](AccountListener &l) { l.onMessageWaitingIndicationChanged(account, mwi); });
}

void updateConferenceInformation(const std::shared_ptr<Account> &account,
                                 const std::list<std::shared_ptr<ConferenceInfo>> &infos) {
	checkThread(account);
	// `infos` is copied into the closure, since the caller's list may be gone by the time it runs.
	postToListeners(account, [account, infos](AccountListener &l) { l.onConferenceInformationUpdated(account, infos); });
}

void setMissedCallsCount(const std::shared_ptr<Account> &account, int count) {
	checkThread(account);
	// Negative counts become 0, so -3 is stored as 0.
	account->priv()->missedCalls = count < 0 ? 0 : count;
}

void setChatRoomLocalAddress(const std::shared_ptr<ChatRoom> &room, const std::string &local) {
	room->priv()->local = Address::parse(local);
}

// Both values are stored on the room together, so each call replaces the earlier delay as well as
// the outcome.
void setVoiceRecordingOutcome(const std::shared_ptr<ChatRoom> &room, std::chrono::milliseconds delay, bool fail) {
	room->priv()->voiceDelay = delay;
	room->priv()->voiceFails = fail;
}

void setRecorderCreationFails(const std::shared_ptr<Core> &core, bool fail) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	core->priv()->recorderCreationFails = fail;
}

} // namespace kestrova::sim
