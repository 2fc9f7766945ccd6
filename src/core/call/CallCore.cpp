#include "CallCore.hpp"

#include <QCoreApplication>
#include <kestrova/address.hh>

#include "model/call/CallModel.hpp"
#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallCore)

QSharedPointer<CallCore> CallCore::create(const std::shared_ptr<kestrova::Call> &call) {
	QSharedPointer<CallCore> core(new CallCore(call), &::deleteLater);
	core->moveToThread(QCoreApplication::instance()->thread());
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
	mCallModel->setSelf(mCallModel);
}

CallCore::~CallCore() {
	// The model leaves the call on its own thread; it lives until then.
	if (mCallModel) emit mCallModel->removeListener();
	mCallModelConnection.reset();
}

void CallCore::setSelf(QSharedPointer<CallCore> me) {
	if (!mCallModel) return;
	mCallModelConnection = SafeConnection<CallCore, CallModel>::create(me, mCallModel);
	mCallModelConnection->listenToCore(&CallCore::lAccept, [this](bool withVideo) {
		mCallModelConnection->postToModel([this, withVideo]() { mCallModel->accept(withVideo); });
	});
	mCallModelConnection->listenToCore(&CallCore::lDecline, [this]() {
		mCallModelConnection->postToModel([this]() { mCallModel->decline(); });
	});
	// Runs on the SDK thread while the core may be going away on its own: reach the connection through a weak
	// reference taken now, never through the core's member.
	const QWeakPointer<SafeConnection<CallCore, CallModel>> weak = mCallModelConnection.toWeakRef();
	mCallModelConnection->listenToModel(&CallModel::stateChanged, [this, weak](const std::shared_ptr<kestrova::Call> &,
	                                                                          kestrova::Call::State state,
	                                                                          const std::string &) {
		const auto value = KestrovaEnums::fromSdk(state);
		if (auto connection = weak.toStrongRef()) connection->postToCore([this, value]() { setState(value); });
	});
}

void CallCore::setState(KestrovaEnums::CallState state) {
	if (mState == state) return;
	mState = state;
	emit stateChanged(state);
}
