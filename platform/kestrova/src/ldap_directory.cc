// LDAP servers as remote contact directories: made, registered, kept in the configuration, asked.
#include <QString>
#include <algorithm>
#include <chrono>
#include <thread>

#include "kestrova/config.hh"
#include "kestrova/ldap_params.hh"
#include "kestrova/remote_contact_directory.hh"
#include "private.hh"

namespace kestrova {

namespace {

// Keeps the core's directories in step with the numbered ldap_ sections of the configuration, and
// runs searches against the LDAP ones. queueLdapRequest checks a directory and copies its settings
// into a request; serviceLdapRequests, called again and again, starts due requests on detached
// threads, collects their answers from the shared inbox and calls the completions. The threads get
// a copy of the query and a share of the inbox, not the core, so the inbox's answers are what the
// lock guards.
constexpr const char *SectionPrefix = "ldap_";

// A steady clock, so a change of the system time neither ends a request early nor stretches the
// delay between two.
int64_t steadyMs() {
	return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
	    .count();
}

// The check of the params lets callers dereference getLdapParams() after a true result.
bool isLdapDirectory(const std::shared_ptr<RemoteContactDirectory> &directory) {
	return directory && directory->getType() == RemoteContactDirectory::Type::Ldap && directory->getLdapParams();
}

} // namespace

std::shared_ptr<LdapParams> Core::createLdapParams() const {
	KESTROVA_CHECK_THREAD(d->affinity);
	return std::make_shared<LdapParams>();
}

std::shared_ptr<RemoteContactDirectory>
Core::createLdapRemoteContactDirectory(const std::shared_ptr<LdapParams> &params) const {
	KESTROVA_CHECK_THREAD(d->affinity);
	if (!params) return nullptr;
	return std::make_shared<RemoteContactDirectory>(params);
}

void Core::addRemoteContactDirectory(const std::shared_ptr<RemoteContactDirectory> &directory) {
	KESTROVA_CHECK_THREAD(d->affinity);
	// Saving rewrites the ldap_ sections from the list alone, so stored servers not loaded by then
	// would be lost.
	d->loadLdapDirectories(); // before start too: the stored servers are kept
	if (!directory || std::find(d->directories.begin(), d->directories.end(), directory) != d->directories.end())
		return;
	d->directories.push_back(directory);
	if (isLdapDirectory(directory)) d->saveLdapDirectories();
}

void Core::removeRemoteContactDirectory(const std::shared_ptr<RemoteContactDirectory> &directory) {
	KESTROVA_CHECK_THREAD(d->affinity);
	d->loadLdapDirectories();
	auto it = std::find(d->directories.begin(), d->directories.end(), directory);
	if (it == d->directories.end()) return;
	d->directories.erase(it);
	// Both containers are keyed by the raw pointer: an entry left behind could be taken for that
	// of a later directory at the same address.
	d->directoryBackends.erase(directory.get());
	d->ldapLastRequestMs.erase(directory.get());
	if (isLdapDirectory(directory)) d->saveLdapDirectories();
}

// Loads once. Without a configuration the flag stays unset, so a later call can still load.
void Core::Private::loadLdapDirectories() {
	if (ldapLoaded || !config) return;
	ldapLoaded = true;
	// Reads from ldap_0 up to the first missing number: with ldap_0, ldap_1 and ldap_3 stored,
	// ldap_3 is not reached. Saving therefore numbers without gaps.
	for (int i = 0;; ++i) {
		const std::string section = SectionPrefix + std::to_string(i);
		if (!config->hasSection(section)) break;
		// Fresh params supply the fallbacks read through their getters below, so a missing key
		// leaves that default in place.
		auto params = std::make_shared<LdapParams>();
		auto text = [&](const char *key, const std::string &fallback) { return config->getString(section, key, fallback); };
		params->setServer(text("server", params->getServer()));
		params->setBindDn(text("bind_dn", params->getBindDn()));
		params->setPassword(text("password", ""));
		params->setAuthMethod(Ldap::AuthMethod(config->getInt(section, "auth_method", int(params->getAuthMethod()))));
		params->enableTls(config->getBool(section, "use_tls", params->tlsEnabled()));
		params->setServerCertificatesVerificationMode(Ldap::CertVerificationMode(
		    config->getInt(section, "verify_server_certificates", int(params->getServerCertificatesVerificationMode()))));
		params->setBaseObject(text("base_object", params->getBaseObject()));
		params->setFilter(text("filter", params->getFilter()));
		params->setDelay(config->getInt(section, "delay", params->getDelay()));
		params->setNameAttribute(text("name_attribute", params->getNameAttribute()));
		params->setSipAttribute(text("sip_attribute", params->getSipAttribute()));
		params->setSipDomain(text("sip_domain", params->getSipDomain()));
		params->setDebugLevel(config->getBool(section, "debug", false) ? Ldap::DebugLevel::Verbose : Ldap::DebugLevel::Off);
		params->setEnabled(config->getBool(section, "enabled", true));
		auto directory = std::make_shared<RemoteContactDirectory>(params);
		directory->setLimit(uint32_t(config->getInt64(section, "max_results", 50)));
		directory->setTimeout(uint32_t(config->getInt64(section, "timeout", 5)));
		directory->setMinCharacters(uint32_t(config->getInt64(section, "min_chars", 0)));
		directories.push_back(directory);
	}
}

void Core::Private::saveLdapDirectories() {
	if (!config) return;
	ldapLoaded = true; // what is registered now is what the file holds
	// Cleared before writing, so that a shorter list leaves no old section behind: after going
	// from three servers to two, ldap_2 would otherwise be loaded at the next start.
	for (const auto &name : config->getSectionsNamesList())
		if (name.rfind(SectionPrefix, 0) == 0) config->cleanSection(name);
	int i = 0;
	for (const auto &directory : directories) {
		if (!isLdapDirectory(directory)) continue;
		const auto &params = *directory->getLdapParams();
		// Counts LDAP directories alone; one of another type in the list must not use up a number.
		const std::string section = SectionPrefix + std::to_string(i++);
		config->setString(section, "server", params.getServer());
		config->setString(section, "bind_dn", params.getBindDn());
		config->setString(section, "password", params.getPassword());
		config->setInt(section, "auth_method", int(params.getAuthMethod()));
		config->setBool(section, "use_tls", params.tlsEnabled());
		config->setInt(section, "verify_server_certificates", int(params.getServerCertificatesVerificationMode()));
		config->setString(section, "base_object", params.getBaseObject());
		config->setString(section, "filter", params.getFilter());
		config->setInt(section, "delay", params.getDelay());
		config->setString(section, "name_attribute", params.getNameAttribute());
		config->setString(section, "sip_attribute", params.getSipAttribute());
		config->setString(section, "sip_domain", params.getSipDomain());
		config->setBool(section, "debug", params.getDebugLevel() == Ldap::DebugLevel::Verbose);
		config->setBool(section, "enabled", params.getEnabled());
		config->setInt64(section, "max_results", directory->getLimit());
		config->setInt64(section, "timeout", directory->getTimeout());
		config->setInt64(section, "min_chars", directory->getMinCharacters());
	}
	config->sync();
}

namespace detail {

// The settings are copied now, so a later change to the params does not reach a request already
// queued. When this returns false, done is not called.
bool queueLdapRequest(Core::Private &core,
                      const std::shared_ptr<RemoteContactDirectory> &directory,
                      const std::string &text,
                      std::function<void(const LdapAnswer *)> done,
                      std::function<bool()> stale) {
	if (!isLdapDirectory(directory)) return false;
	const auto &params = *directory->getLdapParams();
	// Counts UTF-16 units, not bytes: a precomposed é is two bytes in UTF-8 but one here, so a
	// minimum of 2 refuses it.
	const auto length = QString::fromUtf8(text.data(), qsizetype(text.size())).size();
	if (!params.getEnabled() || text.empty() || length < qsizetype(directory->getMinCharacters())) return false;
	auto request = std::make_shared<LdapRequest>();
	request->id = ++core.ldapRequestIds;
	request->host = logSafeAddress(params.getServer());
	request->directory = directory.get();
	auto &q = request->query;
	q.url = params.getServer();
	q.simpleBind = params.getAuthMethod() == Ldap::AuthMethod::Simple;
	q.bindDn = params.getBindDn();
	// Without a simple bind the password stays out of the query, and so out of the request thread.
	if (q.simpleBind) q.password = params.getPassword();
	q.startTls = params.tlsEnabled();
	q.verifyCertificate = params.getServerCertificatesVerificationMode() != Ldap::CertVerificationMode::Disabled;
	if (auto owner = core.self.lock()) q.rootCa = owner->getRootCa();
	q.base = params.getBaseObject();
	q.filter = ldapFilterFor(params.getFilter(), text);
	q.nameAttributes = splitLdapAttributes(params.getNameAttribute());
	q.sipAttributes = splitLdapAttributes(params.getSipAttribute());
	q.limit = directory->getLimit();
	q.timeoutS = directory->getTimeout();
	q.debug = params.getDebugLevel() == Ldap::DebugLevel::Verbose;
	request->delayMs = params.getDelay();
	request->done = std::move(done);
	request->stale = std::move(stale);
	core.ldapRequests.push_back(std::move(request));
	return true;
}

// Answers are taken in before deadlines are checked, so one that has arrived counts even if its
// deadline has passed meanwhile. Completions run last.
void serviceLdapRequests(Core::Private &core) {
	if (!core.ldapInbox) core.ldapInbox = std::make_shared<LdapInbox>();
	std::deque<std::pair<uint64_t, LdapAnswer>> answers;
	{
		// Swapping keeps the lock short; request threads can post while these answers are handled.
		std::lock_guard<std::mutex> lock(core.ldapInbox->mutex);
		answers.swap(core.ldapInbox->answers);
	}
	// Ended ones leave the list before their completion runs: a completion may queue new requests.
	std::vector<std::pair<std::shared_ptr<LdapRequest>, std::optional<LdapAnswer>>> ended;
	for (auto &[id, answer] : answers) {
		auto it = std::find_if(core.ldapRequests.begin(), core.ldapRequests.end(),
		                       [id = id](const auto &r) { return r->id == id; });
		if (it == core.ldapRequests.end()) continue; // too late: its time-out ended it
		ended.emplace_back(*it, std::move(answer));
		core.ldapRequests.erase(it);
	}
	const int64_t now = steadyMs();
	for (auto it = core.ldapRequests.begin(); it != core.ldapRequests.end();) {
		auto &request = *it;
		// Only the list entry ends here. The thread runs on, and its late answer finds no request
		// with its id.
		if (request->started && now >= request->deadlineMs) {
			ended.emplace_back(request, std::nullopt);
			it = core.ldapRequests.erase(it);
			continue;
		}
		// Asked only before the start. A stale request is dropped without a call to done.
		if (!request->started && request->stale && request->stale()) {
			it = core.ldapRequests.erase(it); // its search has no use for it any more
			continue;
		}
		// The delay runs from start to start for each directory, and its first request has none.
		// With a delay of 500, a start at 10000 holds the next one until 10500. The time is noted
		// within this loop, so a second waiting request for the same directory is held back in
		// this very pass.
		auto last = core.ldapLastRequestMs.find(request->directory);
		if (!request->started &&
		    (last == core.ldapLastRequestMs.end() || now >= last->second + int64_t(request->delayMs))) {
			core.ldapLastRequestMs[request->directory] = now;
			request->started = true;
			// A time-out of 0 stands for 5 s; taken literally, the request would be ended on the
			// next pass.
			const uint32_t timeoutS = request->query.timeoutS == 0 ? 5 : request->query.timeoutS;
			request->deadlineMs = now + int64_t(timeoutS) * 1000;
			++core.ldapRequestsSent;
			auto inbox = core.ldapInbox;
			// Raised before the thread exists and lowered after its answer is posted, so a zero
			// means that no started request still has an answer to leave.
			inbox->running.fetch_add(1);
			// The thread owns its query and shares the inbox, so it may outlast both the request
			// and the core.
			std::thread([inbox, id = request->id, query = request->query]() {
				LdapAnswer answer = runLdapQuery(query);
				{
					std::lock_guard<std::mutex> lock(inbox->mutex);
					inbox->answers.emplace_back(id, std::move(answer));
				}
				inbox->running.fetch_sub(1);
			}).detach();
		}
		++it;
	}
	for (auto &[request, answer] : ended) {
		if (!answer) {
			sdkLog(LogLevel::Warning, "LDAP server " + request->host + " gave no answer within " +
			                              std::to_string(request->query.timeoutS == 0 ? 5 : request->query.timeoutS) +
			                              " s");
		} else {
			for (const auto &line : answer->debugLines)
				sdkLog(LogLevel::Debug, "LDAP " + request->host + ": " + line);
			if (!answer->ok) sdkLog(LogLevel::Warning, "LDAP search on " + request->host + " failed: " + answer->error);
		}
		// The answer lives in ended, so the pointer holds only during the call. Requests queued by
		// a completion are first looked at on the next pass.
		if (request->done) request->done(answer ? &*answer : nullptr);
	}
}

} // namespace detail

} // namespace kestrova
