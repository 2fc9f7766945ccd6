// Process-wide entry point: folders and the creation of cores and configurations.
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "kestrova/bearer_token.hh"
#include "kestrova/types.hh"

namespace kestrova {

class Factory {
public:
	static std::shared_ptr<Factory> get();

	void setSfpluginsDir(const std::string &path);
	void setTopResourcesDir(const std::string &path);
	void setSoundResourcesDir(const std::string &path);
	void setDataResourcesDir(const std::string &path);
	void setDataDir(const std::string &path);
	void setDownloadDir(const std::string &path);
	void setConfigDir(const std::string &path);

	std::string getSfpluginsDir() const;
	std::string getTopResourcesDir() const;
	std::string getSoundResourcesDir() const;
	std::string getDataResourcesDir() const;
	std::string getDataDir() const;
	std::string getDownloadDir() const;
	std::string getConfigDir() const;

	// The core is bound to the calling thread; it stays idle until Core::start.
	std::shared_ptr<Core>
	createCore(const std::string &configPath, const std::string &factoryConfigPath, void *systemContext);

	// Core-less: callable from any thread.
	std::shared_ptr<Config> createConfig(const std::string &path);
	std::shared_ptr<Config> createConfigWithFactory(const std::string &path, const std::string &factoryPath);
	std::shared_ptr<Config> createConfigFromString(const std::string &data);

	// Core-less: addresses and the dial plans of the world, always in the same order (by country name).
	std::shared_ptr<Address> createAddress(const std::string &text) const;
	std::list<std::shared_ptr<DialPlan>> getDialPlans() const;
	// Core-less: a phone number of a contact, with its label (may be empty).
	std::shared_ptr<FriendPhoneNumber> createFriendPhoneNumber(const std::string &number,
	                                                           const std::string &label) const;
	// Core-less: an empty meeting, and one participant of a meeting.
	std::shared_ptr<ConferenceInfo> createConferenceInfo() const;
	std::shared_ptr<ParticipantInfo> createParticipantInfo(const std::shared_ptr<const Address> &address) const;
	// The meeting an iCalendar invitation describes (its text content); null when the text holds no event, or is
	// longer than MaxInvitationBytes, or names more than MaxInvitationAttendees attendees (logged).
	std::shared_ptr<ConferenceInfo> createConferenceInfoFromIcalendarContent(const std::shared_ptr<const Content> &content) const;
	static constexpr size_t MaxInvitationBytes = 256 * 1024;
	static constexpr size_t MaxInvitationAttendees = 1000;

	// Core-less, any thread: a content describing the regular file at path (its name, path and size); null when
	// there is none.
	std::shared_ptr<Content> createContentFromFile(const std::string &path) const;
	// Whether received files are kept encrypted (a deployment's choice; off unless a key was given).
	bool isFileStoreEncrypted() const;

	// Core-less: a bearer token (expiration in seconds since the epoch, 0 when unknown).
	std::shared_ptr<BearerToken> createBearerToken(const std::string &token, time_t expirationTime) const;

	// Core-less: the error information a call is ended with, and a video source for a call.
	std::shared_ptr<ErrorInfo> createErrorInfo() const;
	std::shared_ptr<VideoSourceDescriptor> createVideoSourceDescriptor() const;

	// Credentials: user name, authentication user id, password, digest (HA1), realm and domain.
	std::shared_ptr<AuthInfo> createAuthInfo(const std::string &username,
	                                         const std::string &userid,
	                                         const std::string &password,
	                                         const std::string &ha1,
	                                         const std::string &realm,
	                                         const std::string &domain) const;

private:
	Factory() = default;
	mutable std::mutex mMutex;
	std::string mSfpluginsDir, mTopResourcesDir, mSoundResourcesDir, mDataResourcesDir, mDataDir, mDownloadDir,
	    mConfigDir;
};

} // namespace kestrova
