// A device of a conference participant. The rest of the class comes with the participant entity.
#pragma once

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
};

} // namespace kestrova
