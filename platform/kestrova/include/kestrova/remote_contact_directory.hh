// A remote contact directory (an LDAP server or a CardDAV address book) the contact search can ask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kestrova/ldap_params.hh"

namespace kestrova {

class RemoteContactDirectory {
public:
	enum class Type {
		CardDav = 0,
		Ldap = 1,
	};

	RemoteContactDirectory(Type type, std::string serverUrl) : mType(type), mServerUrl(std::move(serverUrl)) {
	}
	// An LDAP directory: its address lives in the params.
	explicit RemoteContactDirectory(std::shared_ptr<LdapParams> params)
	    : mType(Type::Ldap), mParams(params ? std::move(params) : std::make_shared<LdapParams>()) {
	}
	Type getType() const {
		return mType;
	}
	const std::string &getServerUrl() const {
		return mParams ? mParams->getServer() : mServerUrl;
	}
	void setServerUrl(const std::string &url) {
		if (mParams) mParams->setServer(url);
		else mServerUrl = url;
	}
	// Null for a directory that is not made from LDAP params.
	std::shared_ptr<LdapParams> getLdapParams() const {
		return mParams;
	}
	// Results at most (0: no limit).
	uint32_t getLimit() const {
		return mLimit;
	}
	void setLimit(uint32_t limit) {
		mLimit = limit;
	}
	// Seconds a request may take.
	uint32_t getTimeout() const {
		return mTimeout;
	}
	void setTimeout(uint32_t timeout) {
		mTimeout = timeout;
	}
	// A shorter search text asks nothing of the server.
	uint32_t getMinCharacters() const {
		return mMinCharacters;
	}
	void setMinCharacters(uint32_t count) {
		mMinCharacters = count;
	}

private:
	Type mType;
	std::string mServerUrl;
	std::shared_ptr<LdapParams> mParams;
	uint32_t mLimit = 50;
	uint32_t mTimeout = 5;
	uint32_t mMinCharacters = 0;
};

} // namespace kestrova
