// The account-manager service's answers: scripted per request type, else the demo domain's account service.
#include <deque>
#include <map>
#include <mutex>

#include "../private.hh"
#include "kestrova/sim.hh"
#include "service.hh"

namespace kestrova::sim::detail {
namespace {

// Shared by every core, like the rest of the simulated network.
std::mutex gAnswersMutex;
// Queues of answers by request type, to be touched only with gAnswersMutex held.
std::map<int, std::deque<AccountManagerAnswer>> gAnswers;

// Hands out the queued answers in order but keeps the last one for good: after A and B are
// scripted, requests get A, B, B and so on. The result is a copy, so it stays valid once the lock
// is released.
std::optional<AccountManagerAnswer> scriptedAnswer(AccountManagerServicesRequest::Type type) {
	std::lock_guard<std::mutex> lock(gAnswersMutex);
	auto it = gAnswers.find(int(type));
	if (it == gAnswers.end() || it->second.empty()) return std::nullopt;
	auto answer = it->second.front();
	if (it->second.size() > 1) it->second.pop_front();
	return answer;
}

// Translates the scripting type into the one the core's request code takes, field by field; a
// field added to one must be carried over here as well.
kestrova::detail::AccountManagerReply reply(const AccountManagerAnswer &answer) {
	using Reply = kestrova::detail::AccountManagerReply;
	Reply r;
	switch (answer.kind) {
		case AccountManagerAnswer::Kind::Success:
			r.kind = Reply::Kind::Success;
			break;
		case AccountManagerAnswer::Kind::Error:
			r.kind = Reply::Kind::Error;
			break;
		case AccountManagerAnswer::Kind::Devices:
			r.kind = Reply::Kind::Devices;
			break;
	}
	r.data = answer.data;
	r.statusCode = answer.statusCode;
	r.errorMessage = answer.errorMessage;
	r.withParameterErrors = answer.withParameterErrors;
	r.parameterErrors = answer.parameterErrors;
	for (const auto &device : answer.devices)
		r.devices.push_back({device.uuid, device.name, device.userAgent, device.lastUpdateTime});
	return r;
}

} // namespace

void clearAccountManagerAnswers() {
	std::lock_guard<std::mutex> lock(gAnswersMutex);
	gAnswers.clear();
}

// A scripted answer wins over the demo service, even for the demo domain. The demo service returns
// nothing for requests that are not its own, and those end in the 503 below.
kestrova::detail::AccountManagerReply answerAccountManager(const kestrova::detail::AccountManagerRequest &request) {
	if (auto scripted = scriptedAnswer(request.type)) return reply(*scripted);
	if (auto demo = answerDemoAccountRequest(
	        {request.type, request.arguments, request.demoDomain, request.siteHost, request.mailFolder}))
		return reply(*demo);
	AccountManagerAnswer unavailable;
	unavailable.kind = AccountManagerAnswer::Kind::Error;
	unavailable.statusCode = 503;
	unavailable.errorMessage = "Service unavailable";
	return reply(unavailable);
}

} // namespace kestrova::sim::detail

namespace kestrova::sim {

// The core serves only for the thread check and may be null: the answer goes into the shared
// queue, so whichever core next sends this type of request may receive it.
void scriptAccountManager(const std::shared_ptr<Core> &core,
                          AccountManagerServicesRequest::Type type,
                          const AccountManagerAnswer &answer) {
	if (core) KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::lock_guard<std::mutex> lock(detail::gAnswersMutex);
	detail::gAnswers[int(type)].push_back(answer);
}

void forgetAccountManagerAnswers() {
	detail::clearAccountManagerAnswers();
}

// Returns a copy of the requests recorded by this core, in their recorded order. Unlike
// scriptAccountManager, it needs a core that is not null.
std::vector<SubmittedAccountManagerRequest> submittedAccountManagerRequests(const std::shared_ptr<Core> &core) {
	KESTROVA_CHECK_THREAD(core->priv()->affinity);
	std::vector<SubmittedAccountManagerRequest> submitted;
	for (const auto &[type, arguments] : core->priv()->accountManagerState().submitted)
		submitted.push_back({type, arguments});
	return submitted;
}

} // namespace kestrova::sim
