#include "AccountCore.hpp"

DEFINE_ABSTRACT_OBJECT(AccountCore)
DEFINE_ABSTRACT_OBJECT(AccountGui)

AccountCore::AccountCore(QObject *parent) : QObject(parent) {
}

AccountGui::AccountGui(QSharedPointer<AccountCore> core) : mCore(std::move(core)) {
}
