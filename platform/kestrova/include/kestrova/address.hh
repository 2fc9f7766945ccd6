// A SIP address: optional display name, scheme, user, host, port and parameters.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "kestrova/enums.hh"

namespace kestrova {

class Address {
public:
	// Null when the text is not a SIP address ("sip:" or "sips:", a host, an optional user and port).
	static std::shared_ptr<Address> parse(const std::string &text);

	std::shared_ptr<Address> clone() const;

	// "\"Display Name\" <sip:user@host:port;params>", or the bare address without a display name.
	std::string asString() const;
	std::string asStringUriOnly() const;

	const std::string &getScheme() const {
		return mScheme;
	}
	const std::string &getUsername() const {
		return mUsername;
	}
	const std::string &getDomain() const {
		return mDomain;
	}
	int getPort() const {
		return mPort;
	}
	const std::string &getDisplayName() const {
		return mDisplayName;
	}
	// The "transport" parameter: Udp when absent (Tls for a sips address).
	TransportType getTransport() const;
	std::string getUriParam(const std::string &name) const;
	bool hasUriParam(const std::string &name) const;

	void setUsername(const std::string &username);
	void setDomain(const std::string &domain);
	void setPort(int port);
	void setDisplayName(const std::string &displayName);
	// Udp removes the parameter.
	void setTransport(TransportType transport);
	void setUriParam(const std::string &name, const std::string &value);
	void removeUriParam(const std::string &name);

	// Drops the parameters (tags, device marks): the address then names the user only.
	void clean();

	// Same scheme, user, host, port and parameters (display names aside).
	bool equal(const std::shared_ptr<const Address> &other) const;
	// Same user, host and port.
	bool weakEqual(const std::shared_ptr<const Address> &other) const;

private:
	std::string mScheme = "sip";
	std::string mUsername;
	std::string mDomain;
	int mPort = 0;
	std::string mDisplayName;
	// Ordered so that the text form is stable.
	std::map<std::string, std::string> mParams;
};

} // namespace kestrova
