// The parameters of one account. Copy-on-write: clone, change the copy, then Account::setParams.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "kestrova/address.hh"
#include "kestrova/enums.hh"
#include "kestrova/nat_policy.hh"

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
	// Conversations must be end-to-end encrypted.
	void setInstantMessagingEncryptionMandatory(bool mandatory);
	bool getInstantMessagingEncryptionMandatory() const;
	void enableRegister(bool enable);
	bool registerEnabled() const;
	void enablePublish(bool enable);
	bool publishEnabled() const;

	// Voicemail, NAT, media, picture, phone numbers and the outbound proxy.
	void setMwiServerAddress(const std::shared_ptr<const Address> &address);
	std::shared_ptr<const Address> getMwiServerAddress() const;
	void setVoicemailAddress(const std::shared_ptr<const Address> &address);
	std::shared_ptr<const Address> getVoicemailAddress() const;
	// The params own their policy: a clone copies it, so a change on the clone leaves these params as they are.
	void setNatPolicy(const std::shared_ptr<const NatPolicy> &policy);
	std::shared_ptr<NatPolicy> getNatPolicy() const;
	void setAvpfMode(AVPFMode mode);
	AVPFMode getAvpfMode() const;
	void setPictureUri(const std::string &uri);
	const std::string &getPictureUri() const;
	// The calling code ("33") and the ISO country code ("FR") applied to numbers typed without one.
	void setInternationalPrefix(const std::string &prefix);
	const std::string &getInternationalPrefix() const;
	void setInternationalPrefixIsoCountryCode(const std::string &isoCode);
	const std::string &getInternationalPrefixIsoCountryCode() const;
	void enableOutboundProxy(bool enable);
	bool outboundProxyEnabled() const;

	AccountParams() = default;
	AccountParams(const AccountParams &other);
	AccountParams &operator=(const AccountParams &other);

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
	bool mImEncryptionMandatory = false;
	bool mRegister = true;
	bool mPublish = false;
	std::shared_ptr<const Address> mMwiServer;
	std::shared_ptr<const Address> mVoicemail;
	std::shared_ptr<NatPolicy> mNatPolicy;
	AVPFMode mAvpfMode = AVPFMode::Default;
	std::string mPictureUri;
	std::string mInternationalPrefix;
	std::string mInternationalPrefixIsoCountryCode;
	bool mOutboundProxy = false;
};

} // namespace kestrova
