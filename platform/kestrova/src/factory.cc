#include "kestrova/factory.hh"

#include "dial_plans.hh"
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
	p->load();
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
#include "kestrova/content.hh"
#include "file_store.hh"
#include <filesystem>
#include "kestrova/dial_plan.hh"

namespace kestrova {

std::shared_ptr<Address> Factory::createAddress(const std::string &text) const {
	return Address::parse(text);
}

std::shared_ptr<FriendPhoneNumber> Factory::createFriendPhoneNumber(const std::string &number,
                                                                    const std::string &label) const {
	return std::make_shared<FriendPhoneNumber>(number, label);
}

std::shared_ptr<Content> Factory::createContentFromFile(const std::string &path) const {
	std::error_code error;
	if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
	auto content = std::make_shared<Content>();
	content->setType("application");
	content->setSubtype("octet-stream");
	content->setName(std::filesystem::path(path).filename().string());
	content->setFilePath(path);
	return content;
}

bool Factory::isFileStoreEncrypted() const {
	return detail::fileStoreKey().has_value();
}

std::shared_ptr<BearerToken> Factory::createBearerToken(const std::string &token, time_t expirationTime) const {
	return std::make_shared<BearerToken>(token, expirationTime);
}

namespace {

struct DialPlanRow {
	const char *country, *iso, *code, *flag;
	int length;
	const char *prefix;
};
struct MainRegionRow {
	const char *code, *iso;
};
#include "dial_plans.inc"

std::mutex gDialPlansMutex;
std::list<std::shared_ptr<DialPlan>> gScriptedDialPlans; // empty: the built-in table

std::list<std::shared_ptr<DialPlan>> builtInDialPlans() {
	static const std::list<std::shared_ptr<DialPlan>> plans = [] {
		std::list<std::shared_ptr<DialPlan>> list;
		for (const auto &row : DialPlanRows)
			list.push_back(std::make_shared<DialPlan>(row.country, row.iso, row.code, row.flag, row.length, row.prefix));
		return list;
	}();
	return plans;
}

} // namespace

void detail::setDialPlans(std::list<std::shared_ptr<DialPlan>> plans) {
	std::lock_guard<std::mutex> lock(gDialPlansMutex);
	gScriptedDialPlans = std::move(plans);
}

std::list<std::shared_ptr<DialPlan>> Factory::getDialPlans() const {
	{
		std::lock_guard<std::mutex> lock(gDialPlansMutex);
		if (!gScriptedDialPlans.empty()) return gScriptedDialPlans;
	}
	return builtInDialPlans();
}

} // namespace kestrova

namespace kestrova {

std::shared_ptr<DialPlan> DialPlan::byCcc(const std::string &ccc) {
	std::string digits = ccc;
	if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
	std::string main;
	for (const auto &row : MainRegions)
		if (digits == row.code) main = row.iso;
	std::shared_ptr<DialPlan> first;
	for (const auto &plan : Factory::get()->getDialPlans())
		if (plan->getCountryCallingCode() == digits) {
			if (main.empty() || plan->getIsoCountryCode() == main) return plan;
			if (!first) first = plan;
		}
	if (first) return first;
	return std::make_shared<DialPlan>("", "", "", "", 15, "00"); // the generic plan
}

std::string DialPlan::formatPhoneNumber(const std::string &phoneNumber, bool escapePlus) const {
	const bool international = phoneNumber.find('+') != std::string::npos;
	std::string digits;
	for (char c : phoneNumber)
		if (c >= '0' && c <= '9') digits += c;
	if (digits.empty()) return {};
	if (!international) {
		if (mCountryCallingCode.empty()) return digits;
		while (!digits.empty() && digits.front() == '0')
			digits.erase(0, 1);
		digits = mCountryCallingCode + digits;
	}
	return (escapePlus ? mInternationalCallPrefix : std::string("+")) + digits;
}

} // namespace kestrova
