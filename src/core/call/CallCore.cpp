#include "CallCore.hpp"

#include <QCoreApplication>
#include <kestrova/address.hh>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallCore)

QSharedPointer<CallCore> CallCore::create(const std::shared_ptr<kestrova::Call> &call) {
	QSharedPointer<CallCore> core(new CallCore(call), &::deleteLater);
	core->moveToThread(QCoreApplication::instance()->thread());
	return core;
}

CallCore::CallCore(const std::shared_ptr<kestrova::Call> &call) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (!call) return;
	if (auto remote = call->getRemoteAddress()) mRemoteAddress = Utils::fromSdkString(remote->asStringUriOnly());
	mIsIncoming = call->getDir() == kestrova::Call::Dir::Incoming;
}
