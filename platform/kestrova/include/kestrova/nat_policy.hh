// How an account crosses NATs: a STUN server and ICE.
#pragma once

#include <memory>
#include <string>

namespace kestrova {

class NatPolicy {
public:
	// The fields are held by value, so later changes to the copy leave this policy as it was.
	std::shared_ptr<NatPolicy> clone() const {
		return std::make_shared<NatPolicy>(*this);
	}

	// Does not turn STUN on; that takes a separate enableStun(true).
	void setStunServer(const std::string &server) {
		mStunServer = server;
	}
	const std::string &getStunServer() const {
		return mStunServer;
	}
	void enableStun(bool enable) {
		mStun = enable;
	}
	bool stunEnabled() const {
		return mStun;
	}
	void enableIce(bool enable) {
		mIce = enable;
	}
	bool iceEnabled() const {
		return mIce;
	}

private:
	std::string mStunServer;
	// Independent switches: setting one changes neither the other nor the stored server.
	bool mStun = false;
	bool mIce = false;
};

} // namespace kestrova
