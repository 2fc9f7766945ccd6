/*
 * Hands each new account wrapper to the views and drops its share of the account on destruction.
 */
#include "AccountGui.hpp"

#include "tool/thread/Thread.hpp"

DEFINE_ABSTRACT_OBJECT(AccountGui)

AccountGui::AccountGui(QSharedPointer<AccountCore> core) : QObject(nullptr), mCore(std::move(core)) {
	Thread::handToViews(this);
}

AccountGui::~AccountGui() {
	Thread::checkMainThread(QStringLiteral("~") + getClassName());
	mCore.reset();
}
