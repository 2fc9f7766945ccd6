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
class LoggingService;
class LoggingServiceListener;

enum class GlobalState {
	Off = 0,
	Startup = 1,
	On = 2,
	Shutdown = 3,
	Configuring = 4,
	Ready = 5,
};

// Bit values: a level set on the logging service lets through that level and every higher one.
enum class LogLevel {
	Debug = 1,
	Trace = 2,
	Message = 4,
	Warning = 8,
	Error = 16,
	Fatal = 32,
};

enum class LogCollectionState {
	Disabled = 0,
	Enabled = 1,
	EnabledWithoutPreviousLogHandler = 2,
};

} // namespace kestrova
