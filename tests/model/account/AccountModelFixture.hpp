#pragma once

#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <memory>
#include <vector>

#include "model/account/AccountModel.hpp"
#include "model/core/CoreFixture.hpp"
#include "tool/Utils.hpp"

namespace kvtest {

// On the SDK thread: a new account of the core with that identity (publishing its presence), its credentials
// known to the core and to the simulated registrar, registered as the registrar answers.
inline std::shared_ptr<kestrova::Account> addAccount(const std::string &identity,
                                                     const std::string &server = "sip:sip.example.org;transport=tcp",
                                                     bool registerEnabled = true) {
	auto core = CoreModel::instance()->getCore();
	auto address = kestrova::Address::parse(identity);
	auto params = core->createAccountParams();
	params->setIdentityAddress(address);
	if (auto registrar = kestrova::Address::parse(server)) params->setServerAddress(registrar);
	params->enablePublish(true);
	params->enableRegister(registerEnabled);
	auto account = core->createAccount(params);
	core->addAccount(account);
	auto info = std::make_shared<kestrova::AuthInfo>();
	info->setUsername(address->getUsername());
	info->setDomain(address->getDomain());
	info->setRealm(address->getDomain());
	info->setPassword("secret");
	core->addAuthInfo(info);
	kestrova::sim::setRegistrarAccount(address->getDomain(), address->getUsername(), "secret");
	if (registerEnabled) account->refreshRegister();
	core->iterate();
	return account;
}

// On the SDK thread: a model of the account, listening to it when asked (as the account's core does).
inline std::shared_ptr<AccountModel> makeModel(const std::shared_ptr<kestrova::Account> &account, bool listen = true) {
	auto model = Utils::makeQObject_ptr<AccountModel>(account);
	if (listen) model->setSelf(model);
	return model;
}

// On the SDK thread: removes every account and its credentials, so that each test starts from none.
inline void clearAccounts() {
	auto core = CoreModel::instance()->getCore();
	for (const auto &account : core->getAccountList())
		core->removeAccount(account);
	for (const auto &info : core->getAuthInfoList())
		core->removeAuthInfo(info);
	core->iterate();
}

// Every signal of the model, by name, in the order they were emitted. Spies live on the UI thread and are read
// only after the SDK thread's work was waited for.
class SignalLog : public QObject {
public:
	explicit SignalLog(QObject *target) {
		const QMetaObject *meta = target->metaObject();
		for (int i = AccountModel::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i) {
			QMetaMethod method = meta->method(i);
			if (method.methodType() != QMetaMethod::Signal) continue;
			mSpies.push_back(std::make_unique<QSignalSpy>(target, method));
			mNames << QString::fromLatin1(method.name());
		}
	}
	// The names of the signals that fired at least once.
	QStringList fired() const {
		QStringList out;
		for (size_t i = 0; i < mSpies.size(); ++i)
			if (mSpies[i]->count() > 0) out << mNames[int(i)];
		return out;
	}
	QSignalSpy &spy(const char *name) {
		return *mSpies[size_t(mNames.indexOf(QString::fromLatin1(name)))];
	}
	void clear() {
		for (auto &spy : mSpies)
			spy->clear();
	}

private:
	std::vector<std::unique_ptr<QSignalSpy>> mSpies;
	QStringList mNames;
};

} // namespace kvtest
