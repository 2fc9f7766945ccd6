// The simulated network the cores of this process talk to.
#pragma once

#include <map>
#include <memory>
#include <vector>
#include <mutex>
#include <optional>
#include <string>

#include "kestrova/sim.hh"

namespace kestrova {
class AudioDevice;
}

namespace kestrova::sim::detail {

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

	// The registrars of the simulated domains: who may register, with which password.
	enum class Credentials { UnknownDomain, UnknownUser, Refused, Accepted };
	void setRegistrarAccount(const std::string &domain, const std::string &username, const std::string &password);
	void removeRegistrarAccount(const std::string &domain, const std::string &username);
	// ha1: the digest the device answers with, made with the algorithm (SHA-256, else MD5). On the demo domain (compared without regard to case) a user the
	// registrar does not know signs up with the first digest given, and must give the same one afterwards.
	Credentials checkCredentials(const std::string &domain,
	                             const std::string &username,
	                             const std::string &ha1,
	                             const std::string &algorithm,
	                             const std::string &demoDomain);

	// Whether the service can reach the user: one its registrars know, or one who signed in on the demo domain.
	bool knowsUser(const std::string &domain, const std::string &username, const std::string &demoDomain);

	void reset();

private:
	std::map<std::string, std::map<std::string, std::string>> mRegistrars; // domain -> user -> password
	std::map<std::string, std::string> mDemoUsers;                          // user -> digest
	std::mutex mMutex;
	std::map<std::string, std::pair<bool, std::string>> mProvisioning; // uri -> (ok, content or error)
	std::map<std::string, FeedAnswer> mFeeds;
	std::vector<std::shared_ptr<AudioDevice>> mAudioDevices;
	std::vector<std::string> mVideoDevices;
	bool mDevicesSet = false, mVideoDevicesSet = false;
	std::vector<CodecSpec> mVideoCodecs; // empty: the built-in list
	int mEchoDelay = 60;
	bool mRefuseLogUploads = false;
	int mUploads = 0;
};

} // namespace kestrova::sim::detail
