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
