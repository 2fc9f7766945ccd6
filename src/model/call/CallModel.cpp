#include "CallModel.hpp"

#include <QDebug>

#include "model/core/CoreModel.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(CallModel)

CallModel::CallModel(const std::shared_ptr<kestrova::Call> &call) : mCall(call) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	// The core reports every call's state; this model keeps those of its own call.
	if (auto coreModel = CoreModel::instance())
		connect(coreModel.get(), &CoreModel::callStateChanged, this,
		        [this](const std::shared_ptr<kestrova::Core> &, const std::shared_ptr<kestrova::Call> &changed,
		               kestrova::Call::State state, const std::string &) {
			        if (changed == mCall) emit stateChanged(state);
		        });
}

CallModel::~CallModel() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
}

std::shared_ptr<kestrova::Conference> CallModel::getConference() const {
	return mCall ? mCall->getConference() : nullptr;
}

std::shared_ptr<const kestrova::Address> CallModel::getRemoteAddress() const {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	return mCall ? mCall->getRemoteAddress() : nullptr;
}

void CallModel::accept(bool withVideo) {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	Q_UNUSED(withVideo)
	if (mCall && mCall->accept() != 0) qWarning().noquote() << log().arg(QStringLiteral("Could not accept the call"));
}

void CallModel::decline() {
	Thread::checkSdkThread(log().arg(QString::fromUtf8(Q_FUNC_INFO)));
	if (mCall && mCall->decline() != 0) qWarning().noquote() << log().arg(QStringLiteral("Could not decline the call"));
}
