// A device of a conference participant.
#pragma once

#include <memory>
#include <string>

#include "kestrova/types.hh"

namespace kestrova {

class ParticipantDevice {
public:
	enum class State {
		Joining = 0,
		Present = 1,
		Leaving = 2,
		Left = 3,
		ScheduledForJoining = 4,
		ScheduledForLeaving = 5,
		OnHold = 6,
		Alerting = 7,
		MutedByFocus = 8,
	};

	ParticipantDevice(std::shared_ptr<const Address> address, std::string name);

	std::shared_ptr<const Address> getAddress() const;
	const std::string &getName() const;

private:
	std::shared_ptr<const Address> mAddress;
	std::string mName;
};

} // namespace kestrova
