// Credentials the core uses to answer an authentication challenge.
#pragma once

#include <memory>
#include <string>

#include "kestrova/bearer_token.hh"

namespace kestrova {

class AuthInfo {
public:
	std::shared_ptr<AuthInfo> clone() const {
		return std::make_shared<AuthInfo>(*this);
	}

	const std::string &getUsername() const {
		return mUsername;
	}
	void setUsername(const std::string &v) {
		mUsername = v;
	}
	const std::string &getUserid() const {
		return mUserid;
	}
	void setUserid(const std::string &v) {
		mUserid = v;
	}
	const std::string &getPassword() const {
		return mPassword;
	}
	void setPassword(const std::string &v) {
		mPassword = v;
	}
	// The digest of user, realm (or domain) and password that the core keeps instead of the password.
	const std::string &getHa1() const {
		return mHa1;
	}
	void setHa1(const std::string &v) {
		mHa1 = v;
	}
	// "MD5" or "SHA-256"; empty means MD5.
	const std::string &getAlgorithm() const {
		return mAlgorithm;
	}
	void setAlgorithm(const std::string &v) {
		mAlgorithm = v;
	}
	const std::string &getRealm() const {
		return mRealm;
	}
	void setRealm(const std::string &v) {
		mRealm = v;
	}
	// The SIP domain; for the credentials of a web server (an address book's), that server as
	// FriendList::serverOf writes it ("https://host:443").
	const std::string &getDomain() const {
		return mDomain;
	}
	void setDomain(const std::string &v) {
		mDomain = v;
	}
	const std::string &getAuthorizationServer() const {
		return mAuthorizationServer;
	}
	void setAuthorizationServer(const std::string &v) {
		mAuthorizationServer = v;
	}
	std::shared_ptr<const BearerToken> getAccessToken() const {
		return mAccessToken;
	}
	void setAccessToken(const std::shared_ptr<const BearerToken> &v) {
		mAccessToken = v;
	}
	std::shared_ptr<const BearerToken> getRefreshToken() const {
		return mRefreshToken;
	}
	void setRefreshToken(const std::shared_ptr<const BearerToken> &v) {
		mRefreshToken = v;
	}
	// The OAuth 2 client and token endpoint the tokens were obtained with (needed to refresh them).
	const std::string &getClientId() const {
		return mClientId;
	}
	void setClientId(const std::string &v) {
		mClientId = v;
	}
	const std::string &getTokenEndpointUri() const {
		return mTokenEndpointUri;
	}
	void setTokenEndpointUri(const std::string &v) {
		mTokenEndpointUri = v;
	}

	// The same credentials' owner: user, user id, realm and domain (the digest algorithms are not compared).
	bool isEqualButAlgorithms(const std::shared_ptr<const AuthInfo> &other) const {
		return other && mUsername == other->mUsername && mUserid == other->mUserid && mRealm == other->mRealm &&
		       mDomain == other->mDomain;
	}

private:
	std::string mUsername, mUserid, mPassword, mHa1, mAlgorithm, mRealm, mDomain, mAuthorizationServer;
	std::string mClientId, mTokenEndpointUri;
	std::shared_ptr<const BearerToken> mAccessToken, mRefreshToken;
};

} // namespace kestrova
