/*
 * Forwards a meeting to the SDK's scheduler and turns the scheduler's callbacks into signals.
 * setInfo and cancelConference return nothing; progress arrives through stateChanged, and
 * invitationsSent carries the addresses that failed. Without a scheduler the requests do nothing
 * and the getters give null or the text of a null address.
 */
#include "ConferenceSchedulerModel.hpp"

#include <kestrova/address.hh>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/tool/ToolModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(ConferenceSchedulerModel)

#define CHECK_SDK_THREAD() Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)))

ConferenceSchedulerModel::ConferenceSchedulerModel(const std::shared_ptr<kestrova::ConferenceScheduler> &scheduler)
    : Listener(scheduler) {
	Thread::checkSdkThread(getClassName());
	auto core = CoreModel::sdkCore();
	// The account is chosen once, at construction: a later change of the core's default account
	// does not reach this scheduler.
	if (mMonitor && core) mMonitor->setAccount(core->getDefaultAccount());
}

ConferenceSchedulerModel::~ConferenceSchedulerModel() {
	Thread::checkSdkThread(QStringLiteral("~") + getClassName());
}

std::shared_ptr<kestrova::ConferenceInfo> ConferenceSchedulerModel::getConferenceInfo() const {
	return mMonitor ? mMonitor->getInfo() : nullptr;
}

// The address is looked up through the scheduler's current information at each call, so it can
// change as scheduling advances.
QString ConferenceSchedulerModel::getUri() const {
	CHECK_SDK_THREAD();
	auto info = getConferenceInfo();
	auto uri = info ? info->getUri() : nullptr;
	return ToolModel::addressText(uri, ToolModel::AddressText::Full);
}

void ConferenceSchedulerModel::setInfo(const std::shared_ptr<kestrova::ConferenceInfo> &info) {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->setInfo(info);
}

void ConferenceSchedulerModel::cancelConference(const std::shared_ptr<kestrova::ConferenceInfo> &info) {
	CHECK_SDK_THREAD();
	if (mMonitor) mMonitor->cancelConference(info);
}

void ConferenceSchedulerModel::onStateChanged(const SchedulerP &, kestrova::ConferenceScheduler::State state) {
	emit stateChanged(state);
}

void ConferenceSchedulerModel::onInvitationsSent(const SchedulerP &,
                                                 const std::list<std::shared_ptr<kestrova::Address>> &failed) {
	emit invitationsSent(failed);
}
