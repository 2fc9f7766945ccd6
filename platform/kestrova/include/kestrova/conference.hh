// A conference. The rest of the class comes with the conference entity.
#pragma once

namespace kestrova {

class Conference {
public:
	enum class Layout {
		Grid = 0,
		ActiveSpeaker = 1,
	};
};

} // namespace kestrova
