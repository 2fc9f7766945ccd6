#include "CallCore.hpp"

#include <kestrova/address.hh>

#include "model/call/CallModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallCore)

QSharedPointer<CallCore> CallCore::create(const std::shared_ptr<kestrova::Call> &call) {
	QSharedPointer<CallCore> core(new CallCore(call), &::deleteLater);
	Thread::moveToUiThread(core.get());
	core->setSelf(core);
	return core;
}

CallCore::CallCore(const std::shared_ptr<kestrova::Call> &call) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!call) return;
	if (auto remote = call->getRemoteAddress()) mRemoteAddress = Utils::fromSdkString(remote->asStringUriOnly());
	mIsIncoming = call->getDir() == kestrova::Call::Dir::Incoming;
	mState = KestrovaEnums::fromSdk(call->getState());
	mCallModel = Utils::makeQObject_ptr<CallModel>(call);
}

CallCore::~CallCore() {
	mCallModelConnection.reset();
}

void CallCore::setSelf(QSharedPointer<CallCore> me) {
	if (!mCallModel) return;
	mCallModelConnection = SafeConnection<CallCore, CallModel>::create(me, mCallModel);
	mCallModelConnection->relayToModel(&CallCore::lAccept, &CallModel::accept);
	mCallModelConnection->relayToModel(&CallCore::lDecline, &CallModel::decline);
	mCallModelConnection->relayToCore(&CallModel::stateChanged, [](CallCore *core, kestrova::Call::State state) {
		core->setState(KestrovaEnums::fromSdk(state));
	});
}

void CallCore::setState(KestrovaEnums::CallState state) {
	if (mState == state) return;
	mState = state;
	emit stateChanged(state);
}
