// A meeting's information. The rest of the class comes with the meeting entity.
#pragma once

namespace kestrova {

class ConferenceInfo {
public:
	enum class State {
		New = 0,
		Updated = 1,
		Cancelled = 2,
	};
};

} // namespace kestrova
