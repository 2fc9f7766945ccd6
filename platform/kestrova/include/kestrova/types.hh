// Forward declarations and the enums shared by the whole SDK surface.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace kestrova {

class Config;
class Core;
class CoreListener;
class Factory;

enum class GlobalState {
	Off = 0,
	Startup = 1,
	On = 2,
	Shutdown = 3,
	Configuring = 4,
	Ready = 5,
};

} // namespace kestrova
