// The meeting scheduler. The rest of the class comes with the meeting entity.
#pragma once

namespace kestrova {

class ConferenceScheduler {
public:
	enum class State {
		Idle = 0,
		Error = 1,
		AllocationPending = 2,
		Ready = 3,
		Updating = 4,
	};
};

} // namespace kestrova
