// A sound recorder. The rest of the class comes with the recorder entity.
#pragma once

namespace kestrova {

class Recorder {
public:
	enum class State {
		Closed = 0,
		Paused = 1,
		Running = 2,
	};
};

} // namespace kestrova
