// The core's accounts, kept in "proxy_N" sections of the configuration (other keys of those sections move
// with their account), and the default account.
#include <algorithm>

#include "kestrova/account.hh"
#include "kestrova/enums.hh"
#include "kestrova/nat_policy.hh"
#include "private.hh"

namespace kestrova {
namespace {

const std::string AccountSection = "proxy_";

std::string sectionName(size_t index) {
	return AccountSection + std::to_string(index);
}

bool readable(const std::string &text) {
	return text.empty() || Address::parse(text);
}

void logUnreadable(const std::string &section, const std::string &key) {
	detail::sdkLog(LogLevel::Warning, "Account section " + section + ": the stored " + key +
	                                      " no longer reads as a SIP address; it is kept as it is");
}

// Null when absent. Text that no longer reads is logged and stays in the file: writeParams leaves it there
// while the account has no address of its own for the key.
std::shared_ptr<Address> readAddress(const Config &config, const std::string &section, const char *key) {
	const std::string text = config.getString(section, key, "");
	if (readable(text)) return text.empty() ? nullptr : Address::parse(text);
	logUnreadable(section, key);
	return nullptr;
}

// Null when the identity is missing or no longer reads: the section is then kept as it is.
std::shared_ptr<AccountParams> readParams(const Config &config, const std::string &section) {
	auto identity = Address::parse(config.getString(section, "identity", ""));
	if (!identity) return nullptr;
	auto params = std::make_shared<AccountParams>();
	params->setIdentityAddress(identity);
	if (auto server = readAddress(config, section, "server")) params->setServerAddress(server);
	std::list<std::shared_ptr<Address>> routes;
	for (const auto &route : config.getStringList(section, "routes", {})) {
		if (auto address = Address::parse(route)) routes.push_back(address);
		else logUnreadable(section, "route");
	}
	params->setRoutesAddresses(routes);
	params->setExpires(config.getInt(section, "expires", 3600));
	params->setPublishExpires(config.getInt(section, "publish_expires", -1));
	params->setContactParameters(config.getString(section, "contact_parameters", ""));
	params->setConferenceFactoryAddress(readAddress(config, section, "conference_factory"));
	params->setAudioVideoConferenceFactoryAddress(readAddress(config, section, "audio_video_conference_factory"));
	params->enableCpimInBasicChatRoom(config.getBool(section, "cpim_in_basic_chat_room", false));
	params->enableRtpBundle(config.getBool(section, "rtp_bundle", false));
	params->setKepaAlgo(config.getString(section, "kepa_algo", ""));
	params->setKepaServerUrl(config.getString(section, "kepa_server_url", ""));
	params->enableRegister(config.getBool(section, "register", true));
	params->enablePublish(config.getBool(section, "publish", false));
	params->setMwiServerAddress(readAddress(config, section, "mwi_server"));
	params->setVoicemailAddress(readAddress(config, section, "voicemail"));
	params->setAvpfMode(AVPFMode(config.getInt(section, "avpf", int(AVPFMode::Default))));
	params->setPictureUri(config.getString(section, "picture_uri", ""));
	params->setInternationalPrefix(config.getString(section, "dial_prefix", ""));
	params->setInternationalPrefixIsoCountryCode(config.getString(section, "dial_iso_code", ""));
	params->enableOutboundProxy(config.getBool(section, "outbound_proxy", false));
	if (config.hasEntry(section, "nat_stun_server") || config.hasEntry(section, "nat_ice")) {
		auto policy = std::make_shared<NatPolicy>();
		policy->setStunServer(config.getString(section, "nat_stun_server", ""));
		policy->enableStun(config.getBool(section, "nat_stun", false));
		policy->enableIce(config.getBool(section, "nat_ice", false));
		params->setNatPolicy(policy);
	}
	return params;
}

void writeParams(Config &config, const std::string &section, const AccountParams &params) {
	auto text = [&](const char *key, const std::string &value) {
		if (value.empty()) config.cleanEntry(section, key);
		else config.setString(section, key, value);
	};
	// Text that no longer reads is never written over by an absence.
	auto address = [&](const char *key, const std::shared_ptr<const Address> &value) {
		if (value) config.setString(section, key, value->asString());
		else if (readable(config.getString(section, key, ""))) config.cleanEntry(section, key);
	};
	address("identity", params.getIdentityAddress());
	address("server", params.getServerAddress());
	std::list<std::string> routes;
	for (const auto &route : params.getRoutesAddresses())
		routes.push_back(route->asStringUriOnly());
	for (const auto &stored : config.getStringList(section, "routes", {}))
		if (!readable(stored)) routes.push_back(stored);
	if (routes.empty()) config.cleanEntry(section, "routes");
	else config.setStringList(section, "routes", routes);
	config.setInt(section, "expires", params.getExpires());
	config.setInt(section, "publish_expires", params.getPublishExpires());
	text("contact_parameters", params.getContactParameters());
	address("conference_factory", params.getConferenceFactoryAddress());
	address("audio_video_conference_factory", params.getAudioVideoConferenceFactoryAddress());
	config.setBool(section, "cpim_in_basic_chat_room", params.cpimInBasicChatRoomEnabled());
	config.setBool(section, "rtp_bundle", params.rtpBundleEnabled());
	text("kepa_algo", params.getKepaAlgo());
	text("kepa_server_url", params.getKepaServerUrl());
	config.setBool(section, "register", params.registerEnabled());
	config.setBool(section, "publish", params.publishEnabled());
	address("mwi_server", params.getMwiServerAddress());
	address("voicemail", params.getVoicemailAddress());
	config.setInt(section, "avpf", int(params.getAvpfMode()));
	text("picture_uri", params.getPictureUri());
	text("dial_prefix", params.getInternationalPrefix());
	text("dial_iso_code", params.getInternationalPrefixIsoCountryCode());
	config.setBool(section, "outbound_proxy", params.outboundProxyEnabled());
	if (auto policy = params.getNatPolicy()) {
		config.setString(section, "nat_stun_server", policy->getStunServer());
		config.setBool(section, "nat_stun", policy->stunEnabled());
		config.setBool(section, "nat_ice", policy->iceEnabled());
	} else {
		for (const char *key : {"nat_stun_server", "nat_stun", "nat_ice"})
			config.cleanEntry(section, key);
	}
}

void copySection(Config &config, const std::string &from, const std::string &to) {
	config.cleanSection(to);
	for (const auto &key : config.getKeysNamesList(from))
		config.setString(to, key, config.getString(from, key, ""));
}

} // namespace

void Core::Private::loadAccounts() {
	if (accountsLoaded) return;
	accountsLoaded = true;
	loadAuthInfos();
	auto core = self.lock();
	std::vector<size_t> loaded, kept;
	for (size_t i = 0; config->hasSection(sectionName(i)); ++i) {
		auto params = readParams(*config, sectionName(i));
		if (!params) {
			detail::sdkLog(LogLevel::Warning, "Account section " + sectionName(i) +
			                                      " has no identity that reads as a SIP address; it is kept as it is");
			kept.push_back(i);
			continue;
		}
		auto p = std::make_unique<Account::Private>();
		p->core = core;
		p->params = params;
		accounts.push_back(std::shared_ptr<Account>(new Account(std::move(p))));
		loaded.push_back(i);
	}
	keptAccountSections = kept.size();
	// "default_account" numbers sections: the first account's when absent.
	int defaultSection = config->getInt("sip", "default_account", loaded.empty() ? -1 : int(loaded.front()));
	if (!kept.empty() && !loaded.empty() && kept.front() < loaded.back()) {
		// The kept sections move after the accounts' own, whole, so that every account is at its position.
		std::vector<size_t> order = loaded;
		order.insert(order.end(), kept.begin(), kept.end());
		std::vector<std::vector<std::pair<std::string, std::string>>> contents;
		for (size_t from : order) {
			contents.emplace_back();
			for (const auto &key : config->getKeysNamesList(sectionName(from)))
				contents.back().emplace_back(key, config->getString(sectionName(from), key, ""));
		}
		for (size_t to = 0; to < order.size(); ++to) {
			config->cleanSection(sectionName(to));
			for (const auto &[key, value] : contents[to])
				config->setString(sectionName(to), key, value);
		}
		if (auto at = std::find(order.begin(), order.end(), size_t(defaultSection)); at != order.end()) {
			defaultSection = int(at - order.begin());
			config->setInt("sip", "default_account", defaultSection);
		}
	}
	if (defaultSection < 0) return;
	if (size_t(defaultSection) < accounts.size()) defaultAccount = accounts[size_t(defaultSection)];
	else if (size_t(defaultSection) < accounts.size() + keptAccountSections) keptDefaultSection = size_t(defaultSection);
}

void Core::Private::saveAccounts() {
	for (size_t i = 0; i < accounts.size(); ++i)
		writeParams(*config, sectionName(i), *accounts[i]->priv()->params);
	int section = keptDefaultSection ? int(*keptDefaultSection) : -1;
	if (auto it = std::find(accounts.begin(), accounts.end(), defaultAccount); it != accounts.end())
		section = int(it - accounts.begin());
	config->setInt("sip", "default_account", section);
}

std::shared_ptr<AccountParams> Core::createAccountParams() {
	KESTROVA_CHECK_THREAD(d->affinity);
	// The defaults of a new account: "proxy_default_values", with the NAT policy of the section it names.
	const std::string section = "proxy_default_values";
	const Config &config = *d->config;
	auto params = std::make_shared<AccountParams>();
	std::string identity = config.getString(section, "reg_identity", "");
	// "sip:?@domain": the user is filled in later.
	if (auto mark = identity.find("?@"); mark != std::string::npos) identity.erase(mark, 2);
	auto identityAddress = Address::parse(identity);
	params->setIdentityAddress(identityAddress ? identityAddress : Address::parse("sip:anonymous@anonymous.invalid"));
	if (auto server = Address::parse(config.getString(section, "reg_proxy", ""))) params->setServerAddress(server);
	if (auto route = Address::parse(config.getString(section, "reg_route", ""))) params->setRoutesAddresses({route});
	params->setExpires(config.getInt(section, "reg_expires", 3600));
	params->enableRegister(config.getBool(section, "reg_sendregister", true));
	params->enablePublish(config.getBool(section, "publish", false));
	params->setPublishExpires(config.getInt(section, "publish_expires", -1));
	params->setAvpfMode(AVPFMode(config.getInt(section, "avpf", int(AVPFMode::Default))));
	params->setContactParameters(config.getString(section, "contact_parameters", ""));
	params->setConferenceFactoryAddress(Address::parse(config.getString(section, "conference_factory_uri", "")));
	params->setAudioVideoConferenceFactoryAddress(
	    Address::parse(config.getString(section, "audio_video_conference_factory_uri", "")));
	params->enableCpimInBasicChatRoom(config.getBool(section, "cpim_in_basic_chat_rooms_enabled", false));
	params->enableRtpBundle(config.getBool(section, "rtp_bundle", false));
	params->setKepaServerUrl(config.getString(section, "kepa_server_url", ""));
	params->setKepaAlgo(config.getString(section, "kepa_algo", ""));
	const std::string natSection = config.getString(section, "nat_policy_ref", "");
	if (!natSection.empty() && config.hasSection(natSection)) {
		auto policy = std::make_shared<NatPolicy>();
		policy->setStunServer(config.getString(natSection, "stun_server", ""));
		for (const auto &protocol : config.getStringList(natSection, "protocols", {})) {
			if (protocol == "stun") policy->enableStun(true);
			else if (protocol == "ice") policy->enableIce(true);
		}
		params->setNatPolicy(policy);
	}
	return params;
}

std::shared_ptr<Account> Core::createAccount(const std::shared_ptr<const AccountParams> &params) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!params || !params->getIdentityAddress()) return nullptr;
	auto p = std::make_unique<Account::Private>();
	p->core = shared_from_this();
	p->params = params->clone();
	return std::shared_ptr<Account>(new Account(std::move(p)));
}

int Core::addAccount(const std::shared_ptr<Account> &account) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	if (!account || account->getCore().get() != this) return -1;
	if (std::find(d->accounts.begin(), d->accounts.end(), account) != d->accounts.end()) return -1;
	// The kept sections move up one to make room.
	const size_t added = d->accounts.size();
	for (size_t i = added + d->keptAccountSections; i > added; --i)
		copySection(*d->config, sectionName(i - 1), sectionName(i));
	d->config->cleanSection(sectionName(added));
	if (d->keptDefaultSection) ++*d->keptDefaultSection;
	d->accounts.push_back(account);
	d->saveAccounts();
	d->notify([account](CoreListener &l, const std::shared_ptr<Core> &c) { l.onAccountAdded(c, account); });
	// A new account registers from the next iterate, as the registrar answers.
	account->priv()->scheduleRegister(account);
	return 0;
}

void Core::removeAccount(const std::shared_ptr<Account> &account) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	auto it = std::find(d->accounts.begin(), d->accounts.end(), account);
	if (it == d->accounts.end()) return;
	// The sections after the account's move down one, kept ones included.
	const size_t removed = size_t(it - d->accounts.begin());
	const size_t count = d->accounts.size() + d->keptAccountSections;
	for (size_t i = removed; i + 1 < count; ++i)
		copySection(*d->config, sectionName(i + 1), sectionName(i));
	d->config->cleanSection(sectionName(count - 1));
	if (d->keptDefaultSection) --*d->keptDefaultSection;
	d->accounts.erase(it);
	if (d->defaultAccount == account) {
		d->defaultAccount.reset();
		d->notify([](CoreListener &l, const std::shared_ptr<Core> &c) { l.onDefaultAccountChanged(c, nullptr); });
	}
	d->saveAccounts();
	// Second step, from the next iterate: the registrar forgets the device, then the core's listeners hear of it.
	auto *p = account->priv();
	detail::Backend &backend = p->backend ? *p->backend : d->backendFor(*account);
	p->backend = nullptr;
	backend.accountRemoved(account);
}

detail::Backend &Core::Private::backendFor(const Account &account) {
	auto params = account.getParams();
	auto identity = params ? params->getIdentityAddress() : nullptr;
	if (!identity || simulatedBackend().serves(identity->getDomain())) return *simulated;
	if (!network) network = detail::makeNetworkBackend(*this);
	return *network;
}

detail::Backend *Core::Private::chatCarrier(const ChatRoom &room) {
	auto account = room.getAccount();
	if (!account) return nullptr;
	auto &backend = backendFor(*account);
	return backend.carriesChat() ? &backend : nullptr;
}

detail::Backend *Core::Private::presenceCarrier(const Address &address) {
	if (simulatedBackend().serves(address.getDomain())) return nullptr;
	if (!network) network = detail::makeNetworkBackend(*this);
	return network->carriesChat() ? network.get() : nullptr;
}

void Core::removeAuthInfo(const std::shared_ptr<const AuthInfo> &info) {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!info) return;
	d->loadAccounts();
	d->authInfos.erase(std::remove_if(d->authInfos.begin(), d->authInfos.end(),
	                                  [&info](const std::shared_ptr<AuthInfo> &existing) {
		                                  return existing->getUsername() == info->getUsername() &&
		                                         existing->getRealm() == info->getRealm() &&
		                                         existing->getDomain() == info->getDomain();
	                                  }),
	                   d->authInfos.end());
	d->saveAuthInfos();
}

std::shared_ptr<NatPolicy> Core::createNatPolicy() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<NatPolicy>();
}

void Core::setPresenceModel(const std::shared_ptr<const PresenceModel> &model) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->presenceModel = model ? std::make_shared<PresenceModel>(*model) : nullptr;
	if (d->network) d->network->presenceChanged();
}

std::shared_ptr<const PresenceModel> Core::getPresenceModel() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return d->presenceModel;
}

std::list<std::shared_ptr<Account>> Core::getAccountList() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	return {d->accounts.begin(), d->accounts.end()};
}

std::shared_ptr<Account> Core::getDefaultAccount() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	return d->defaultAccount;
}

void Core::setDefaultAccount(const std::shared_ptr<Account> &account) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadAccounts();
	if (account && std::find(d->accounts.begin(), d->accounts.end(), account) == d->accounts.end()) return;
	if (account == d->defaultAccount) return;
	d->defaultAccount = account;
	d->keptDefaultSection.reset();
	d->saveAccounts();
	d->notify([account](CoreListener &l, const std::shared_ptr<Core> &c) { l.onDefaultAccountChanged(c, account); });
}

std::shared_ptr<Address> Core::createAddress(const std::string &text) const {
	return Address::parse(text);
}

std::shared_ptr<Address> Core::interpretUrl(const std::string &text, bool) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	std::string trimmed = text;
	trimmed.erase(0, trimmed.find_first_not_of(" \t"));
	trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
	if (trimmed.empty()) return nullptr;
	if (auto address = Address::parse(trimmed)) return address;
	if (trimmed.find(':') == std::string::npos) {
		if (trimmed.find('@') != std::string::npos) return Address::parse("sip:" + trimmed);
		// A bare user name or number belongs to the default account's domain.
		d->loadAccounts();
		if (d->defaultAccount) {
			auto domain = d->defaultAccount->getParams()->getDomain();
			if (!domain.empty()) return Address::parse("sip:" + trimmed + "@" + domain);
		}
	}
	return nullptr;
}

} // namespace kestrova
