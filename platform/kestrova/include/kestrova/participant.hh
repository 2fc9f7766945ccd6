// A participant of a conference or of a chat room.
#pragma once

#include <ctime>
#include <list>
#include <memory>

#include "kestrova/types.hh"

namespace kestrova {

class ParticipantDevice;

class Participant {
public:
	enum class Role {
		Speaker = 0,
		Listener = 1,
		Unknown = 2,
	};

	class Private;
	explicit Participant(std::unique_ptr<Private> d);
	~Participant();

	std::shared_ptr<const Address> getAddress() const;
	std::list<std::shared_ptr<ParticipantDevice>> getDevices() const;
	bool isAdmin() const;
	// Seconds since the epoch when the participant was added to the conference or room.
	time_t getCreationTime() const;
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

// A participant of a meeting as its information lists it: whom to invite, and in which role.
class ParticipantInfo {
public:
	explicit ParticipantInfo(std::shared_ptr<const Address> address) : mAddress(std::move(address)) {
	}
	std::shared_ptr<const Address> getAddress() const {
		return mAddress;
	}
	// Unknown until set.
	Participant::Role getRole() const {
		return mRole;
	}
	void setRole(Participant::Role role) {
		mRole = role;
	}
	// An independent copy, role included.
	std::shared_ptr<ParticipantInfo> clone() const;

private:
	std::shared_ptr<const Address> mAddress;
	Participant::Role mRole = Participant::Role::Unknown;
};

} // namespace kestrova
