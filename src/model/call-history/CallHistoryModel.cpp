/*
 * Holds one SDK call log together with the contact its entry follows, and removes that log from
 * the core on request, checking on construction and removal that it runs on the SDK thread.
 */
#include "CallHistoryModel.hpp"

#include <QDebug>
#include <kestrova/core.hh>

#include "model/core/CoreModel.hpp"
#include "model/friend/FriendModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallHistoryModel)

CallHistoryModel::CallHistoryModel(const std::shared_ptr<kestrova::CallLog> &callLog) : mCallLog(callLog) {
	Thread::checkSdkThread(getClassName());
}

CallHistoryModel::~CallHistoryModel() = default;

void CallHistoryModel::removeCallHistory() {
	Thread::checkSdkThread(getClassName() + QStringLiteral("::removeCallHistory"));
	if (!mCallLog) return;
	qInfo().noquote() << log().arg(QStringLiteral("Removing call log: ") + Utils::fromSdkString(mCallLog->getCallId()));
	auto coreModel = CoreModel::instance();
	auto core = coreModel ? coreModel->getCore() : nullptr;
	// Without a core the request is dropped after being logged.
	if (core) core->removeCallLog(mCallLog);
}
