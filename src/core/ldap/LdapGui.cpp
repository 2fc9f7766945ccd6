#include "LdapGui.hpp"

#include "model/core/CoreModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(LdapGui)

LdapGui::LdapGui(QObject *parent) : QObject(parent) {
	Thread::checkMainThread(getClassName());
	auto make = []() {
		Thread::checkSdkThread(QStringLiteral("[LdapGui]: blank server"));
		return LdapCore::create(nullptr);
	};
	if (Thread::isSdkThread()) mCore = make();
	else if (auto coreModel = CoreModel::instance()) mCore = invokeBlocking(coreModel.get(), make);
}

LdapGui::LdapGui(QSharedPointer<LdapCore> core) : mCore(std::move(core)) {
	Thread::handToViews(this);
}

LdapGui::~LdapGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
}
