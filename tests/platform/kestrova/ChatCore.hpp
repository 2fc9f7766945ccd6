#pragma once

#include <QString>
#include <kestrova/kestrova.hh>

namespace kvtest {

// A started core of one account, "sip:me@x.org", whose data folder (and chat database) is the given one; the
// listener, if any, hears the start.
inline std::shared_ptr<kestrova::Core> startChatCore(const QString &dataFolder,
                                                     const QString &configFile,
                                                     const std::shared_ptr<kestrova::CoreListener> &listener = {}) {
	using namespace kestrova;
	Factory::get()->setDataDir(dataFolder.toStdString());
	auto core = Factory::get()->createCore(configFile.toStdString(), std::string(), nullptr);
	if (listener) core->addListener(listener);
	core->start();
	if (!core->getDefaultAccount()) {
		auto params = core->createAccountParams();
		params->setIdentityAddress(Address::parse("sip:me@x.org"));
		auto account = core->createAccount(params);
		core->addAccount(account);
		core->setDefaultAccount(account);
	}
	return core;
}

} // namespace kvtest
