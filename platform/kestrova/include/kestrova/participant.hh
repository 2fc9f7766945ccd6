// A participant of a conference or of a chat room.
#pragma once

#include <memory>

#include "kestrova/types.hh"

namespace kestrova {

class Participant {
public:
	enum class Role {
		Speaker = 0,
		Listener = 1,
		Unknown = 2,
	};

	explicit Participant(std::shared_ptr<const Address> address, bool admin = false)
	    : mAddress(std::move(address)), mAdmin(admin) {
	}
	std::shared_ptr<const Address> getAddress() const {
		return mAddress;
	}
	bool isAdmin() const {
		return mAdmin;
	}

private:
	std::shared_ptr<const Address> mAddress;
	bool mAdmin = false;
};

} // namespace kestrova
