// A participant of a conference or of a chat room.
#pragma once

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
	Private *priv() const {
		return d.get();
	}

private:
	std::unique_ptr<Private> d;
};

} // namespace kestrova
