// A remote contact directory (an LDAP server or a CardDAV address book) the contact search can ask.
#pragma once

#include <memory>
#include <string>

namespace kestrova {

class RemoteContactDirectory {
public:
	enum class Type {
		CardDav = 0,
		Ldap = 1,
	};

	RemoteContactDirectory(Type type, std::string serverUrl) : mType(type), mServerUrl(std::move(serverUrl)) {
	}
	Type getType() const {
		return mType;
	}
	const std::string &getServerUrl() const {
		return mServerUrl;
	}

private:
	Type mType;
	std::string mServerUrl;
};

} // namespace kestrova
