// The parameters of one account. Copy-on-write: clone, change the copy, then Account::setParams.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/address.hh"

namespace kestrova {

class AccountParams {
public:
	std::shared_ptr<AccountParams> clone() const;

	// 0 on success, -1 for a null address.
	int setIdentityAddress(const std::shared_ptr<const Address> &identity);
	std::shared_ptr<const Address> getIdentityAddress() const;
	// The identity's host, or empty without identity.
	std::string getDomain() const;

	int setServerAddress(const std::shared_ptr<const Address> &server);
	std::shared_ptr<const Address> getServerAddress() const;

	void setRoutesAddresses(const std::list<std::shared_ptr<Address>> &routes);
	std::list<std::shared_ptr<Address>> getRoutesAddresses() const;

	void setExpires(int expires);
	int getExpires() const;
	void setPublishExpires(int expires);
	int getPublishExpires() const;
	void setContactParameters(const std::string &parameters);
	const std::string &getContactParameters() const;

	// The address as text, or empty.
	std::string getConferenceFactoryUri() const;
	void setConferenceFactoryAddress(const std::shared_ptr<const Address> &address);
	std::shared_ptr<const Address> getConferenceFactoryAddress() const;
	void setAudioVideoConferenceFactoryAddress(const std::shared_ptr<const Address> &address);
	std::shared_ptr<const Address> getAudioVideoConferenceFactoryAddress() const;

	void enableCpimInBasicChatRoom(bool enable);
	bool cpimInBasicChatRoomEnabled() const;
	void enableRtpBundle(bool enable);
	bool rtpBundleEnabled() const;
	void setKepaAlgo(const std::string &algorithm);
	const std::string &getKepaAlgo() const;
	void setKepaServerUrl(const std::string &url);
	const std::string &getKepaServerUrl() const;
	void enableRegister(bool enable);
	bool registerEnabled() const;
	void enablePublish(bool enable);
	bool publishEnabled() const;

private:
	std::shared_ptr<const Address> mIdentity;
	std::shared_ptr<const Address> mServer;
	std::list<std::shared_ptr<Address>> mRoutes;
	int mExpires = 3600;
	int mPublishExpires = -1;
	std::string mContactParameters;
	std::shared_ptr<const Address> mConferenceFactory;
	std::shared_ptr<const Address> mAudioVideoConferenceFactory;
	bool mCpimInBasicChatRoom = false;
	bool mRtpBundle = false;
	std::string mKepaAlgo;
	std::string mKepaServerUrl;
	bool mRegister = true;
	bool mPublish = false;
};

} // namespace kestrova
