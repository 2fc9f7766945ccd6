// A SIP address: optional display name, scheme, user, host, port, parameters and headers of the URI, and the
// parameters of the header field it came in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kestrova/enums.hh"

namespace kestrova {

class Address {
public:
	// Null unless the text is a SIP or SIPS URI, or a name-addr holding one ("Name" <sip:...>;tag=x), as RFC 3261
	// writes them: hosts, escapes, parameters and headers are checked, and one character the grammar forbids
	// refuses the whole text. Escapes are decoded in the user, parameters and headers. A password in the URI is
	// checked and dropped: a secret has no place in an address that is shown and stored.
	static std::shared_ptr<Address> parse(const std::string &text);

	std::shared_ptr<Address> clone() const;

	// "\"Display Name\" <sip:user@host:port;params?headers>;header-params", or the bare URI when there is neither
	// a display name nor a header parameter. parse() reads it back to an equal address, except one whose domain
	// was cleared: that one is written "sip:user", which reads back as a host.
	std::string asString() const;
	std::string asStringUriOnly() const;

	// "sip" or "sips": the only schemes an address reads.
	const std::string &getScheme() const;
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
		return extraOrNone().displayName;
	}
	// The "transport" parameter: Udp when absent (Tls for a sips address).
	TransportType getTransport() const;
	std::string getUriParam(const std::string &name) const;
	bool hasUriParam(const std::string &name) const;
	// Names in lower case; an empty value for a parameter without one (";lr").
	const std::map<std::string, std::string> &getUriParams() const {
		return extraOrNone().params;
	}
	// "?subject=x&priority=urgent", in their order.
	const std::vector<std::pair<std::string, std::string>> &getUriHeaders() const {
		return extraOrNone().headers;
	}
	// The value of the first header of that name (compared without case, as header names are), decoded; empty
	// when there is none.
	std::string getHeader(const std::string &name) const;
	// The parameters after ">" (";tag=1928301774"): they belong to the header field, not to the URI. Values as
	// written (a token, a host or a quoted string).
	const std::map<std::string, std::string> &getHeaderParams() const {
		return extraOrNone().headerParams;
	}

	// The user as it reads, without escapes: it is escaped when written.
	void setUsername(const std::string &username);
	void setDomain(const std::string &domain);
	void setPort(int port);
	void setDisplayName(const std::string &displayName);
	// Udp removes the parameter.
	void setTransport(TransportType transport);
	// A parameter without a name is ignored.
	void setUriParam(const std::string &name, const std::string &value);
	void removeUriParam(const std::string &name);

	// Drops the parameters and headers (tags, device marks): the address then names the user only. The display
	// name stays.
	void clean();

	// Same scheme, user, host, port, parameters and headers of the URI (display names aside).
	bool equal(const std::shared_ptr<const Address> &other) const;
	// Same user, host and port.
	bool weakEqual(const std::shared_ptr<const Address> &other) const;
	// Every part the same, the display name and the header's parameters included.
	bool operator==(const Address &other) const;

	Address() = default;
	Address(const Address &other);
	Address &operator=(const Address &other);
	Address(Address &&) noexcept = default;
	Address &operator=(Address &&) noexcept = default;
	~Address() = default;

private:
	// What most addresses have none of (a contact's is a user at a domain), made when one is given: a list of
	// thousands of contacts holds their addresses' parts, not four empty texts and containers beside each.
	struct Extra {
		std::string displayName;
		// Ordered so that the text form is stable.
		std::map<std::string, std::string> params;
		std::vector<std::pair<std::string, std::string>> headers;
		std::map<std::string, std::string> headerParams;
		bool operator==(const Extra &other) const = default;
	};

	// Reads a SIP or SIPS URI into this address; false when the text is not one.
	bool readUri(std::string_view text);
	Extra &extra();
	const Extra &extraOrNone() const;

	std::string mUsername;
	std::string mDomain;
	int mPort = 0;
	bool mSecure = false; // sips
	std::unique_ptr<Extra> mExtra;
};

} // namespace kestrova
