// A conference participant. The rest of the class comes with the participant entity.
#pragma once

namespace kestrova {

class Participant {
public:
	enum class Role {
		Speaker = 0,
		Listener = 1,
		Unknown = 2,
	};
};

} // namespace kestrova
