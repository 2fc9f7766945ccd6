// A token that authenticates the user to the service (OAuth 2 bearer), with the time it stops being valid.
#pragma once

#include <ctime>
#include <string>

namespace kestrova {

class BearerToken {
public:
	BearerToken(const std::string &token, time_t expirationTime) : mToken(token), mExpirationTime(expirationTime) {
	}

	const std::string &getToken() const {
		return mToken;
	}
	// Seconds since the epoch; 0 when the lifetime is unknown.
	time_t getExpirationTime() const {
		return mExpirationTime;
	}

private:
	std::string mToken;
	time_t mExpirationTime;
};

} // namespace kestrova
