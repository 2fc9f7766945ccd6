#include "AccountCore.hpp"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>

#include "tool/Utils.hpp"
#include "tool/thread/DeleteLater.hpp"

DEFINE_ABSTRACT_OBJECT(AccountCore)
DEFINE_ABSTRACT_OBJECT(AccountGui)

AccountCore::AccountCore(QObject *parent) : QObject(parent) {
}

QSharedPointer<AccountCore> AccountCore::create(const std::shared_ptr<kestrova::Account> &account) {
	QSharedPointer<AccountCore> core(new AccountCore(), &::deleteLater);
	auto params = account ? account->getParams() : nullptr;
	if (auto identity = params ? params->getIdentityAddress() : nullptr)
		core->mIdentityAddress = Utils::fromSdkString(identity->asStringUriOnly());
	if (account) core->mRegistrationState = KestrovaEnums::fromSdk(account->getState());
	core->moveToThread(QCoreApplication::instance()->thread());
	return core;
}

AccountGui::AccountGui(QSharedPointer<AccountCore> core) : mCore(std::move(core)) {
	QJSEngine::setObjectOwnership(this, QJSEngine::JavaScriptOwnership);
	if (QThread::currentThread() != QCoreApplication::instance()->thread())
		moveToThread(QCoreApplication::instance()->thread());
}
