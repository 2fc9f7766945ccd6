// The simulated network the cores of this process talk to.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../backend.hh"
#include "kestrova/sim.hh"

namespace kestrova {
class AudioDevice;
}

namespace kestrova::sim::detail {

// The text in ASCII lower case: domains and the demo service's user names are compared so.
std::string lowerCase(std::string text);

// What the demo domain's account service keeps (account_service.cc). Keys are "user@domain" in lower case.
struct DemoAccounts {
	struct Account {
		std::string username, domain;
		std::string ha1, algorithm; // the password's digest, made with the algorithm it was created with
		bool activated = false;     // once a code sent to it was given back
		AccountManagerServicesRequest::Type codeSentBy =
		    AccountManagerServicesRequest::Type::SendAccountCreationTokenByPush;
		std::string code;
	};
	std::map<std::string, Account> accounts;
	std::map<std::string, int> requestTokens; // request token -> conversions asked so far
	std::set<std::string> creationTokens;     // converted and not yet used by a creation
	std::map<std::string, std::vector<AccountManagerAnswer::Device>> devices;
};

// The demo domain's account service answers a request nobody scripted: demoDomain and siteHost are those of the
// core that sent it, mailFolder where it "sends" its codes. Nothing when the request is for another domain.
struct DemoAccountRequest {
	AccountManagerServicesRequest::Type type;
	std::vector<std::string> arguments;
	std::string demoDomain, siteHost, mailFolder;
};
std::optional<AccountManagerAnswer> answerDemoAccountRequest(const DemoAccountRequest &request);
// A scripted answer to the request, else the demo domain's account service's, else 503 (account_manager.cc).
kestrova::detail::AccountManagerReply answerAccountManager(const kestrova::detail::AccountManagerRequest &request);
void clearAccountManagerAnswers();
// The file of the codes the demo account service sent, in that folder.
std::string demoMailPath(const std::string &folder);

struct FeedAnswer {
	bool error = false;
	std::string version;
	std::string url;
};

class Service {
public:
	static Service &instance();

	// Remote configurations by address; "file:" addresses read the local file.
	void setProvisioning(const std::string &uri, const std::string &content);
	void failProvisioning(const std::string &uri, const std::string &error);
	bool fetch(const std::string &uri, std::string &content, std::string &error);

	// Release feeds by root address; an https root nobody scripted answers with no newer release.
	void setReleaseFeed(const std::string &root, const FeedAnswer &answer);
	std::optional<FeedAnswer> releaseFeed(const std::string &root);

	// Devices of this machine, as the service simulates them.
	std::vector<std::shared_ptr<AudioDevice>> audioDevices();
	void setAudioDevices(std::vector<std::shared_ptr<AudioDevice>> devices);
	std::vector<std::string> videoDevices();
	void setVideoDevices(std::vector<std::string> devices);
	std::vector<CodecSpec> videoCodecs();
	void setVideoCodecs(std::vector<CodecSpec> codecs);
	int echoDelayMs();
	void setEchoDelayMs(int delay);

	// Log uploads: the link of the uploaded logs, or false when the server refuses.
	bool acceptLogUpload(const std::string &url, std::string &link);
	void refuseLogUploads(bool refuse);
	void leaveLogUploadsUnanswered(bool silent);
	bool logUploadsUnanswered();

	// The registrars of the simulated domains: who may register, with which password.
	// Silent: the domain's registrar never answers (the device gives up after its time-out).
	enum class Credentials { UnknownDomain, UnknownUser, Refused, Accepted, Silent };
	void setRegistrarSilent(const std::string &domain, bool silent);
	void setRegistrarAccount(const std::string &domain, const std::string &username, const std::string &password);
	void removeRegistrarAccount(const std::string &domain, const std::string &username);
	// ha1: the digest the device answers with, made with the algorithm (SHA-256, else MD5). On the demo domain
	// (compared without regard to case) a user the registrar does not know signs up with the first digest given, and
	// must give the same one afterwards. The digest is the authentication user's (authUser, the user name unless a user
	// id is given).
	Credentials checkCredentials(const std::string &domain,
	                             const std::string &username,
	                             const std::string &ha1,
	                             const std::string &algorithm,
	                             const std::string &demoDomain,
	                             const std::string &authUser);

	// Whether accounts of the domain register here: the demo domain (without regard to case), a domain with a
	// scripted registrar, or any while the service answers for every domain.
	bool servesDomain(const std::string &domain, const std::string &demoDomain);
	// Kept across reset(): it says where this process's accounts go, not what a test scripted.
	void serveEveryDomain(bool every);

	// Whether the service can reach the user: one its registrars know, or one who signed in on the demo domain.
	bool knowsUser(const std::string &domain, const std::string &username, const std::string &demoDomain);

	// The demo account service's state, under the service's lock; taken(domain, username) tells whether the
	// name is in use there (registrars, demo sign-ins, accounts created).
	template <class F>
	auto withDemoAccounts(F f) {
		std::lock_guard<std::mutex> lock(mMutex);
		return f(mDemoAccounts, [this](const std::string &domain, const std::string &username) {
			return knownLocked(domain, username, domain);
		});
	}

	void reset();

private:
	bool knownLocked(const std::string &domain, const std::string &username, const std::string &demoDomain);

	std::map<std::string, std::map<std::string, std::string>> mRegistrars; // domain -> user -> password
	std::set<std::string> mSilentRegistrars;
	std::map<std::string, std::string> mDemoUsers;                          // user -> digest
	bool mEveryDomain = false;
	DemoAccounts mDemoAccounts;
	std::mutex mMutex;
	std::map<std::string, std::pair<bool, std::string>> mProvisioning; // uri -> (ok, content or error)
	std::map<std::string, FeedAnswer> mFeeds;
	std::vector<std::shared_ptr<AudioDevice>> mAudioDevices;
	std::vector<std::string> mVideoDevices;
	bool mDevicesSet = false, mVideoDevicesSet = false;
	std::vector<CodecSpec> mVideoCodecs; // empty: the built-in list
	int mEchoDelay = 60;
	bool mRefuseLogUploads = false;
	bool mSilentLogUploads = false;
	int mUploads = 0;
};

} // namespace kestrova::sim::detail
