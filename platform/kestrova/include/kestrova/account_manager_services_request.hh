// The provider's account-manager services: requests built by AccountManagerServices, submitted, and answered
// to their listeners from the core's iterate.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrova/types.hh"

namespace kestrova {

// Named texts, in the order they were set.
class Dictionary {
public:
	// Keys stay unique: a known key gets the new value but keeps its place. Setting "a", "b" and
	// then "a" again leaves the order "a", "b", with the second value for "a".
	void setString(const std::string &key, const std::string &value) {
		for (auto &entry : mEntries)
			if (entry.first == key) {
				entry.second = value;
				return;
			}
		mEntries.emplace_back(key, value);
	}
	// A missing key gives an empty string, the same answer as a key stored with an empty value;
	// getKeys tells the two apart.
	std::string getString(const std::string &key) const {
		for (const auto &entry : mEntries)
			if (entry.first == key) return entry.second;
		return {};
	}
	std::list<std::string> getKeys() const {
		std::list<std::string> keys;
		for (const auto &entry : mEntries)
			keys.push_back(entry.first);
		return keys;
	}

private:
	// A vector searched from the front rather than a map, because a map would sort the keys and
	// lose the order of setting. Each lookup costs time in proportion to the number of entries.
	std::vector<std::pair<std::string, std::string>> mEntries;
};

// One device registered on an account.
class AccountDevice {
public:
	// The texts are taken by value and moved into the members. There are no setters, so a device
	// keeps these values unless the whole object is assigned over.
	AccountDevice(std::string uuid, std::string name, std::string userAgent, int64_t lastUpdateTime)
	    : mUuid(std::move(uuid)), mName(std::move(name)), mUserAgent(std::move(userAgent)),
	      mLastUpdateTime(lastUpdateTime) {
	}
	// The text getters return references into this object, so a caller that outlives the device
	// must copy the string.
	const std::string &getUuid() const {
		return mUuid;
	}
	const std::string &getName() const {
		return mName;
	}
	const std::string &getUserAgent() const {
		return mUserAgent;
	}
	// Seconds since the epoch.
	int64_t getLastUpdateTimestamp() const {
		return mLastUpdateTime;
	}

private:
	std::string mUuid, mName, mUserAgent;
	int64_t mLastUpdateTime;
};

// Declared ahead because the listener's methods name the request, while the request's own methods
// name the listener.
class AccountManagerServicesRequest;

// The methods have empty bodies rather than being pure, so a listener overrides just the outcomes
// it cares about. An override must repeat the exact parameter types, const included, or it becomes
// a separate method that is not called through this base.
class AccountManagerServicesRequestListener {
public:
	virtual ~AccountManagerServicesRequestListener() = default;
	virtual void onRequestSuccessful(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                                 const std::string &data) {
	}
	// parameterErrors is null when the service refused the request as a whole.
	virtual void onRequestError(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                            int statusCode,
	                            const std::string &errorMessage,
	                            const std::shared_ptr<const Dictionary> &parameterErrors) {
	}
	virtual void onDevicesListFetched(const std::shared_ptr<const AccountManagerServicesRequest> &request,
	                                  const std::list<std::shared_ptr<AccountDevice>> &devicesList) {
	}
};

// The base class lets a request hand out shared pointers to itself, which is the form the listener
// methods take. That works only while a shared_ptr already owns the request, so one built on the
// stack or held by a unique_ptr cannot do it.
class AccountManagerServicesRequest : public std::enable_shared_from_this<AccountManagerServicesRequest> {
public:
	// The values are written out, so inserting a kind in the middle leaves the numbers of the
	// others as they are.
	enum class Type {
		SendAccountCreationTokenByPush = 0,
		AccountCreationRequestToken = 1,
		AccountCreationTokenFromAccountCreationRequestToken = 2,
		CreateAccountUsingToken = 3,
		SendPhoneNumberLinkingCodeBySms = 4,
		LinkPhoneNumberUsingCode = 5,
		SendEmailLinkingCodeByEmail = 6,
		LinkEmailUsingCode = 7,
		GetDevicesList = 8,
		DeleteDevice = 9,
		// Administrator requests.
		GetCreationTokenAsAdmin = 100,
		GetAccountInfoAsAdmin = 101,
		DeleteAccountAsAdmin = 102,
	};

	class Private;
	explicit AccountManagerServicesRequest(std::unique_ptr<Private> d);
	// Declared here and defined where Private is complete, since unique_ptr needs the full type to
	// delete it; a destructor defaulted in this header would not compile for its users.
	~AccountManagerServicesRequest();

	Type getType() const;
	// Sends the request; the outcome reaches the listeners from the core's iterate.
	void submit();
	void addListener(const std::shared_ptr<AccountManagerServicesRequestListener> &listener);
	void removeListener(const std::shared_ptr<AccountManagerServicesRequestListener> &listener);

	// A borrowed pointer: the request keeps ownership, and the pointer is dead once the request is
	// destroyed. It gives write access to Private even through a const request.
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// Builds the requests; made by Core::createAccountManagerServices. Texts are UTF-8.
class AccountManagerServices {
public:
	explicit AccountManagerServices(std::weak_ptr<Core> core) : mCore(std::move(core)) {
	}
	using RequestP = std::shared_ptr<AccountManagerServicesRequest>;
	RequestP createGetAccountCreationRequestTokenRequest() const;
	RequestP createGetAccountCreationTokenFromRequestTokenRequest(const std::string &requestToken) const;
	RequestP createNewAccountUsingTokenRequest(const std::string &username,
	                                           const std::string &password,
	                                           const std::string &algorithm,
	                                           const std::string &token) const;
	RequestP createSendPhoneNumberLinkingCodeBySmsRequest(const std::shared_ptr<const Address> &sipAddress,
	                                                      const std::string &phoneNumber) const;
	RequestP createLinkPhoneNumberToAccountUsingCodeRequest(const std::shared_ptr<const Address> &sipAddress,
	                                                        const std::string &code) const;
	RequestP createSendEmailLinkingCodeByEmailRequest(const std::shared_ptr<const Address> &sipAddress,
	                                                  const std::string &emailAddress) const;
	RequestP createLinkEmailToAccountUsingCodeRequest(const std::shared_ptr<const Address> &sipAddress,
	                                                  const std::string &code) const;
	RequestP createGetDevicesListRequest(const std::shared_ptr<const Address> &sipAddress) const;
	RequestP createDeleteDeviceRequest(const std::shared_ptr<const Address> &sipAddress,
	                                   const std::shared_ptr<const AccountDevice> &device) const;

private:
	// One signature serves every kind of request: the type says which it is, and the arguments are
	// plain strings told apart only by their position, so the code that fills the list and the
	// code that reads it must agree on the order.
	RequestP make(AccountManagerServicesRequest::Type type, std::vector<std::string> arguments) const;
	// Weak, so that holding this object does not keep the core alive; it has to be locked before
	// use, and the lock gives null once the core is gone.
	std::weak_ptr<Core> mCore;
};

} // namespace kestrova
