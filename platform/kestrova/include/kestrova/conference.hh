// A conference. The rest of the class comes with the conference entity.
#pragma once

namespace kestrova {

class Conference {
public:
	enum class Layout {
		Grid = 0,
		ActiveSpeaker = 1,
	};

	enum class State {
		None = 0,
		Instantiated = 1,
		CreationPending = 2,
		Created = 3,
		CreationFailed = 4,
		TerminationPending = 5,
		Terminated = 6,
		TerminationFailed = 7,
		Deleted = 8,
	};

	// What a conference (or a chat room) guarantees of its media and messages.
	enum class SecurityLevel {
		None = 0,
		PointToPoint = 1,
		EndToEnd = 2,
	};
};

} // namespace kestrova
