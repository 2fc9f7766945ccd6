#include "kestrova/factory.hh"

#include "private.hh"

namespace kestrova {

std::shared_ptr<Factory> Factory::get() {
	static std::shared_ptr<Factory> instance(new Factory());
	return instance;
}

#define FACTORY_DIR(Name, member)                                                                                      \
	void Factory::set##Name##Dir(const std::string &path) {                                                            \
		std::lock_guard<std::mutex> lock(mMutex);                                                                      \
		member = path;                                                                                                 \
	}                                                                                                                  \
	std::string Factory::get##Name##Dir() const {                                                                      \
		std::lock_guard<std::mutex> lock(mMutex);                                                                      \
		return member;                                                                                                 \
	}

FACTORY_DIR(Sfplugins, mSfpluginsDir)
FACTORY_DIR(TopResources, mTopResourcesDir)
FACTORY_DIR(SoundResources, mSoundResourcesDir)
FACTORY_DIR(DataResources, mDataResourcesDir)
FACTORY_DIR(Data, mDataDir)
FACTORY_DIR(Download, mDownloadDir)
FACTORY_DIR(Config, mConfigDir)

std::shared_ptr<Config> Factory::createConfig(const std::string &path) {
	return createConfigWithFactory(path, std::string());
}

std::shared_ptr<Config> Factory::createConfigWithFactory(const std::string &path, const std::string &factoryPath) {
	auto p = std::make_unique<Config::Private>();
	p->path = path;
	p->factoryPath = factoryPath;
	std::string text;
	if (!path.empty() && detail::readFile(path, text)) p->user.parse(text);
	if (!factoryPath.empty() && detail::readFile(factoryPath, text)) p->factory.parse(text);
	return std::shared_ptr<Config>(new Config(std::move(p)));
}

std::shared_ptr<Config> Factory::createConfigFromString(const std::string &data) {
	auto p = std::make_unique<Config::Private>();
	p->user.parse(data);
	return std::shared_ptr<Config>(new Config(std::move(p)));
}

std::shared_ptr<Core>
Factory::createCore(const std::string &configPath, const std::string &factoryConfigPath, void * /*systemContext*/) {
	auto p = std::make_unique<Core::Private>();
	p->affinity.bindToCurrentThread();
	p->config = createConfigWithFactory(configPath, factoryConfigPath);
	p->config->d->affinity = &p->affinity;
	auto core = std::shared_ptr<Core>(new Core(std::move(p)));
	core->d->self = core;
	return core;
}

} // namespace kestrova

#include "kestrova/address.hh"
#include "kestrova/dial_plan.hh"

namespace kestrova {

std::shared_ptr<Address> Factory::createAddress(const std::string &text) const {
	return Address::parse(text);
}

std::shared_ptr<BearerToken> Factory::createBearerToken(const std::string &token, time_t expirationTime) const {
	return std::make_shared<BearerToken>(token, expirationTime);
}

std::list<std::shared_ptr<DialPlan>> Factory::getDialPlans() const {
	// Country, ISO code, calling code, flag, national number length, international call prefix.
	static const std::list<std::shared_ptr<DialPlan>> plans = [] {
		std::list<std::shared_ptr<DialPlan>> list;
		auto add = [&list](const char *country, const char *iso, const char *code, const char *flag, int length,
		                   const char *prefix) {
			list.push_back(std::make_shared<DialPlan>(country, iso, code, flag, length, prefix));
		};
		add("Austria", "AT", "43", "\U0001F1E6\U0001F1F9", 13, "00");
		add("Belgium", "BE", "32", "\U0001F1E7\U0001F1EA", 9, "00");
		add("Canada", "CA", "1", "\U0001F1E8\U0001F1E6", 10, "011");
		add("France", "FR", "33", "\U0001F1EB\U0001F1F7", 9, "00");
		add("Germany", "DE", "49", "\U0001F1E9\U0001F1EA", 11, "00");
		add("Italy", "IT", "39", "\U0001F1EE\U0001F1F9", 10, "00");
		add("Japan", "JP", "81", "\U0001F1EF\U0001F1F5", 10, "010");
		add("Spain", "ES", "34", "\U0001F1EA\U0001F1F8", 9, "00");
		add("Switzerland", "CH", "41", "\U0001F1E8\U0001F1ED", 9, "00");
		add("United Kingdom", "GB", "44", "\U0001F1EC\U0001F1E7", 10, "00");
		add("United States", "US", "1", "\U0001F1FA\U0001F1F8", 10, "011");
		return list;
	}();
	return plans;
}

} // namespace kestrova
