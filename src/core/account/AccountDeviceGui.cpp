#include "AccountDeviceGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountDeviceGui)

AccountDeviceGui::AccountDeviceGui(QSharedPointer<AccountDeviceCore> core) : QObject(nullptr), mCore(std::move(core)) {
	Thread::handToViews(this);
}

AccountDeviceGui::~AccountDeviceGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
