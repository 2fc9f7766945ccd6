// The connection and search settings of an LDAP server (a remote contact directory of LDAP type).
#pragma once

#include <string>

namespace kestrova {

namespace Ldap {
enum class AuthMethod {
	Anonymous = 0,
	Simple = 1,
};
enum class CertVerificationMode {
	Default = -1, // checked (the system's authorities and the core's root CA)
	Disabled = 0,
	Enabled = 1,
};
enum class DebugLevel {
	Off = 0,
	Verbose = 1,
};
} // namespace Ldap

// Plain values; a directory made from the params keeps using the same object.
class LdapParams {
public:
	bool getEnabled() const {
		return mEnabled;
	}
	void setEnabled(bool enabled) {
		mEnabled = enabled;
	}
	const std::string &getServer() const {
		return mServer;
	}
	void setServer(const std::string &server) {
		mServer = server;
	}
	const std::string &getBindDn() const {
		return mBindDn;
	}
	void setBindDn(const std::string &bindDn) {
		mBindDn = bindDn;
	}
	// The bind password of a simple bind; kept in the configuration file (readable by its owner only), never logged.
	const std::string &getPassword() const {
		return mPassword;
	}
	void setPassword(const std::string &password) {
		mPassword = password;
	}
	Ldap::AuthMethod getAuthMethod() const {
		return mAuthMethod;
	}
	void setAuthMethod(Ldap::AuthMethod method) {
		mAuthMethod = method;
	}
	// StartTLS on an ldap:// address; an ldaps:// address always speaks TLS.
	bool tlsEnabled() const {
		return mTls;
	}
	void enableTls(bool enabled) {
		mTls = enabled;
	}
	Ldap::CertVerificationMode getServerCertificatesVerificationMode() const {
		return mVerification;
	}
	void setServerCertificatesVerificationMode(Ldap::CertVerificationMode mode) {
		mVerification = mode;
	}
	const std::string &getBaseObject() const {
		return mBaseObject;
	}
	void setBaseObject(const std::string &baseObject) {
		mBaseObject = baseObject;
	}
	// "%s" stands for the search text, escaped.
	const std::string &getFilter() const {
		return mFilter;
	}
	void setFilter(const std::string &filter) {
		mFilter = filter;
	}
	// Milliseconds between two requests to the server.
	int getDelay() const {
		return mDelay;
	}
	void setDelay(int delay) {
		mDelay = delay;
	}
	// Comma-separated attributes; the first one an entry has gives its name (its address).
	const std::string &getNameAttribute() const {
		return mNameAttribute;
	}
	void setNameAttribute(const std::string &attribute) {
		mNameAttribute = attribute;
	}
	const std::string &getSipAttribute() const {
		return mSipAttribute;
	}
	void setSipAttribute(const std::string &attribute) {
		mSipAttribute = attribute;
	}
	// The domain of a found address without a scheme: sip:<value>@<domain>.
	const std::string &getSipDomain() const {
		return mSipDomain;
	}
	void setSipDomain(const std::string &domain) {
		mSipDomain = domain;
	}
	Ldap::DebugLevel getDebugLevel() const {
		return mDebug;
	}
	void setDebugLevel(Ldap::DebugLevel level) {
		mDebug = level;
	}

private:
	bool mEnabled = true;
	std::string mServer = "ldap://ldap.example.org";
	std::string mBindDn;
	std::string mPassword;
	Ldap::AuthMethod mAuthMethod = Ldap::AuthMethod::Simple;
	bool mTls = true;
	Ldap::CertVerificationMode mVerification = Ldap::CertVerificationMode::Default;
	std::string mBaseObject = "dc=example,dc=org";
	std::string mFilter = "(sn=*%s*)";
	int mDelay = 500;
	std::string mNameAttribute = "sn";
	std::string mSipAttribute = "mobile,telephoneNumber,homePhone,sn";
	std::string mSipDomain;
	Ldap::DebugLevel mDebug = Ldap::DebugLevel::Off;
};

} // namespace kestrova
