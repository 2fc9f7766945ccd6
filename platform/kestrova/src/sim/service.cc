/*
 * Keeps the state of the simulated service in one process-wide object: registrar accounts,
 * provisioning answers, release feeds, devices, codecs and log uploads. Setters script an answer
 * and the matching getters return it, or a built-in default where nothing was scripted. Both sides
 * take mMutex, so tests and the core may use the object from different threads. Sign-ins go
 * through checkCredentials, which also records new demo users; knowsUser finds them later. reset
 * drops the scripted accounts, answers and device lists between runs.
 */
#include "service.hh"

#include "../private.hh"
#include "kestrova/audio_device.hh"

namespace kestrova::sim::detail {
namespace {

// An incomplete or invalid escape is copied unchanged: a%20b becomes "a b", while %4 and %zz stay
// as they are. A plus sign is not turned into a space.
std::string percentDecode(const std::string &in) {
	std::string out;
	for (size_t i = 0; i < in.size(); ++i) {
		// Both digits are checked before std::stoi sees them, as it would throw on text that is no
		// number. The index then moves on by two, and the loop adds the third step.
		if (in[i] == '%' && i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
		    std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
			out += char(std::stoi(in.substr(i + 1, 2), nullptr, 16));
			i += 2;
		} else out += in[i];
	}
	return out;
}

} // namespace

// Built on first use; the language guarantees that concurrent first calls still create a single
// object.
Service &Service::instance() {
	static Service service;
	return service;
}

void Service::setProvisioning(const std::string &uri, const std::string &content) {
	std::lock_guard<std::mutex> lock(mMutex);
	// The flag tells what the text is: true for content to return, false for the error that
	// failProvisioning stores. Both write to the same key, so the latest call for a uri decides.
	mProvisioning[uri] = {true, content};
}

void Service::failProvisioning(const std::string &uri, const std::string &error) {
	std::lock_guard<std::mutex> lock(mMutex);
	mProvisioning[uri] = {false, error};
}

// A file: uri is read from disk, without the lock. Other uris are never contacted: they succeed
// only if setProvisioning gave them content, and a uri nobody scripted fails with an error text.
bool Service::fetch(const std::string &uri, std::string &content, std::string &error) {
	if (uri.rfind("file:", 0) == 0) {
		std::string path = uri.substr(5);
		if (path.rfind("//", 0) == 0) path = path.substr(2);
		path = percentDecode(path);
		if (!kestrova::detail::readFile(path, content)) {
			error = "Cannot read " + path;
			return false;
		}
		return true;
	}
	std::lock_guard<std::mutex> lock(mMutex);
	auto it = mProvisioning.find(uri);
	if (it == mProvisioning.end()) {
		error = "No answer from " + kestrova::detail::logSafeAddress(uri);
		return false;
	}
	if (!it->second.first) {
		error = it->second.second;
		return false;
	}
	content = it->second.second;
	return true;
}

void Service::setReleaseFeed(const std::string &root, const FeedAnswer &answer) {
	std::lock_guard<std::mutex> lock(mMutex);
	mFeeds[root] = answer;
}

// A scripted feed comes first, then an https root gets an empty answer without error, and another
// root gets no answer at all.
std::optional<FeedAnswer> Service::releaseFeed(const std::string &root) {
	std::lock_guard<std::mutex> lock(mMutex);
	auto it = mFeeds.find(root);
	if (it != mFeeds.end()) return it->second;
	if (root.rfind("https://", 0) == 0) return FeedAnswer{false, "", ""}; // nothing newer published
	return std::nullopt;
}

static std::vector<std::shared_ptr<AudioDevice>> defaultAudioDevices() {
	using C = AudioDevice::Capabilities;
	return {
	    std::make_shared<AudioDevice>("sim:mic", "Simulated", "Built-in microphone", int(C::CapabilityRecord)),
	    std::make_shared<AudioDevice>("sim:speakers", "Simulated", "Built-in speakers", int(C::CapabilityPlay)),
	    std::make_shared<AudioDevice>("sim:headset", "Simulated", "USB headset", int(C::CapabilityAll)),
	};
}

std::vector<std::shared_ptr<AudioDevice>> Service::audioDevices() {
	std::lock_guard<std::mutex> lock(mMutex);
	// The default list is stored, so repeated calls return the same device objects. The flag,
	// rather than an empty list, marks "not set": a test can script a machine without audio
	// devices.
	if (!mDevicesSet) {
		mAudioDevices = defaultAudioDevices();
		mDevicesSet = true;
	}
	return mAudioDevices;
}

void Service::setAudioDevices(std::vector<std::shared_ptr<AudioDevice>> devices) {
	std::lock_guard<std::mutex> lock(mMutex);
	mAudioDevices = std::move(devices);
	mDevicesSet = true;
}

std::vector<std::string> Service::videoDevices() {
	std::lock_guard<std::mutex> lock(mMutex);
	if (!mVideoDevicesSet) return {"Simulated: camera", "StaticImage: Static picture"};
	return mVideoDevices;
}

void Service::setVideoDevices(std::vector<std::string> devices) {
	std::lock_guard<std::mutex> lock(mMutex);
	mVideoDevices = std::move(devices);
	mVideoDevicesSet = true;
}

std::vector<CodecSpec> Service::videoCodecs() {
	std::lock_guard<std::mutex> lock(mMutex);
	// There is no flag here, unlike for the devices: an empty list means the defaults, so setting
	// one brings them back.
	if (mVideoCodecs.empty())
		return {{"VP8", 90000, "", "VP8 video encoder", true}, {"AV1", 90000, "", "AV1 video encoder", true}};
	return mVideoCodecs;
}

void Service::setVideoCodecs(std::vector<CodecSpec> codecs) {
	std::lock_guard<std::mutex> lock(mMutex);
	mVideoCodecs = std::move(codecs);
}

int Service::echoDelayMs() {
	std::lock_guard<std::mutex> lock(mMutex);
	return mEchoDelay;
}

void Service::setEchoDelayMs(int delay) {
	std::lock_guard<std::mutex> lock(mMutex);
	mEchoDelay = delay;
}

bool Service::acceptLogUpload(const std::string &url, std::string &link) {
	std::lock_guard<std::mutex> lock(mMutex);
	if (mRefuseLogUploads || url.rfind("https://", 0) != 0) return false;
	link = url.substr(0, url.find('/', 8)) + "/logs/" + std::to_string(++mUploads);
	return true;
}

void Service::refuseLogUploads(bool refuse) {
	std::lock_guard<std::mutex> lock(mMutex);
	mRefuseLogUploads = refuse;
}

void Service::leaveLogUploadsUnanswered(bool silent) {
	std::lock_guard<std::mutex> lock(mMutex);
	mSilentLogUploads = silent;
}

bool Service::logUploadsUnanswered() {
	std::lock_guard<std::mutex> lock(mMutex);
	return mSilentLogUploads;
}

// The password is kept as given and hashed at each check, because the algorithm and the user id
// are known only then. Adding the first account also makes the domain a served one.
void Service::setRegistrarAccount(const std::string &domain,
                                  const std::string &username,
                                  const std::string &password) {
	std::lock_guard<std::mutex> lock(mMutex);
	mRegistrars[domain][username] = password;
}

// Silence hides the domain's accounts without deleting them; they count again once it is lifted.
void Service::setRegistrarSilent(const std::string &domain, bool silent) {
	std::lock_guard<std::mutex> lock(mMutex);
	if (silent) mSilentRegistrars.insert(domain);
	else mSilentRegistrars.erase(domain);
}

void Service::removeRegistrarAccount(const std::string &domain, const std::string &username) {
	std::lock_guard<std::mutex> lock(mMutex);
	auto it = mRegistrars.find(domain);
	// The domain stays even when its last user goes, so later sign-ins there get UnknownUser
	// rather than UnknownDomain.
	if (it != mRegistrars.end()) it->second.erase(username);
}

std::string lowerCase(std::string text) {
	for (auto &c : text)
		c = char(std::tolower(static_cast<unsigned char>(c)));
	return text;
}

// The order decides: a silent domain first, then a scripted account, then the demo domain. A
// scripted domain that is also the demo domain falls through to the demo rules for users it does
// not list.
Service::Credentials Service::checkCredentials(const std::string &domain,
                                               const std::string &username,
                                               const std::string &ha1,
                                               const std::string &algorithm,
                                               const std::string &demoDomain,
                                               const std::string &authUser) {
	std::lock_guard<std::mutex> lock(mMutex);
	if (mSilentRegistrars.count(domain)) return Credentials::Silent;
	auto registrar = mRegistrars.find(domain);
	if (registrar != mRegistrars.end()) {
		auto user = registrar->second.find(username);
		// The expected hash is computed with the caller's user id and algorithm, so an account may
		// sign in with an id other than its username. A missing hash is refused.
		if (user != registrar->second.end())
			return !ha1.empty() && kestrova::detail::digestHa1(authUser, domain, user->second, algorithm) == ha1
			           ? Credentials::Accepted
			           : Credentials::Refused;
	}
	if (!demoDomain.empty() && lowerCase(domain) == lowerCase(demoDomain)) {
		if (ha1.empty()) return Credentials::Refused;
		// An account the account service made signs in with its own password, once its code was given back.
		if (auto created = mDemoAccounts.accounts.find(lowerCase(username + "@" + domain));
		    created != mDemoAccounts.accounts.end()) {
			const auto &account = created->second;
			// Only whether each algorithm is SHA-256 is compared, so different spellings of the
			// same kind do not matter.
			return account.activated && account.ha1 == ha1 &&
			               kestrova::detail::isSha256(account.algorithm) == kestrova::detail::isSha256(algorithm)
			           ? Credentials::Accepted
			           : Credentials::Refused;
		}
		// emplace does not replace an existing entry, so the first hash a user signs in with
		// becomes the right one. After a first sign-in with hash A, A is accepted again and B is
		// refused.
		auto known = mDemoUsers.emplace(lowerCase(username), ha1).first;
		return known->second == ha1 ? Credentials::Accepted : Credentials::Refused;
	}
	return registrar == mRegistrars.end() ? Credentials::UnknownDomain : Credentials::UnknownUser;
}

// Scripted domains must match exactly, while the demo domain matches in upper or lower case.
bool Service::servesDomain(const std::string &domain, const std::string &demoDomain) {
	std::lock_guard<std::mutex> lock(mMutex);
	return mEveryDomain || mRegistrars.count(domain) || mSilentRegistrars.count(domain) ||
	       (!demoDomain.empty() && lowerCase(domain) == lowerCase(demoDomain));
}

void Service::serveEveryDomain(bool every) {
	std::lock_guard<std::mutex> lock(mMutex);
	mEveryDomain = every;
}

bool Service::knowsUser(const std::string &domain, const std::string &username, const std::string &demoDomain) {
	std::lock_guard<std::mutex> lock(mMutex);
	return knownLocked(domain, username, demoDomain);
}

// The caller must hold mMutex. A demo user is known only after a first sign-in or once the account
// service has made the account; activation is not asked for here.
bool Service::knownLocked(const std::string &domain, const std::string &username, const std::string &demoDomain) {
	if (auto registrar = mRegistrars.find(domain); registrar != mRegistrars.end() && registrar->second.count(username))
		return true;
	if (lowerCase(domain) != lowerCase(demoDomain)) return false;
	return mDemoUsers.count(lowerCase(username)) || mDemoAccounts.accounts.count(lowerCase(username + "@" + domain));
}

void Service::reset() {
	std::lock_guard<std::mutex> lock(mMutex);
	mRegistrars.clear();
	mSilentRegistrars.clear();
	mDemoUsers.clear();
	mDemoAccounts = {};
	mProvisioning.clear();
	mFeeds.clear();
	// Clearing the flags is enough: the old lists are no longer returned, and audioDevices builds
	// new default devices at its next call.
	mDevicesSet = mVideoDevicesSet = false;
	mVideoCodecs.clear();
	mRefuseLogUploads = false;
	mSilentLogUploads = false;
}

} // namespace kestrova::sim::detail
