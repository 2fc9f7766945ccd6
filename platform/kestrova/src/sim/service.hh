// The simulated network the cores of this process talk to.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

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

	void reset();

private:
	std::mutex mMutex;
	std::map<std::string, std::pair<bool, std::string>> mProvisioning; // uri -> (ok, content or error)
	std::map<std::string, FeedAnswer> mFeeds;
};

} // namespace kestrova::sim::detail
