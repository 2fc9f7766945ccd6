// The crash-handler client.
//
// StartHandler does not launch a separate process here: it installs, in this process, handlers for SIGSEGV,
// SIGBUS, SIGFPE, SIGILL and SIGABRT (on an alternate signal stack for the calling thread). Everything a
// report says besides the crash itself is prepared by StartHandler, so the signal handler only formats
// numbers and calls open/write/close. On a crash it writes <database>/reports/crash-<seconds>-<pid>.txt, then
// gives the signal to the action that was in place before it (the default one unless something else
// installed its own) and lets it run.
//
// Report: one "key: value" line each; lists repeat their key. Backslashes, carriage returns and line feeds in
// values are written as \\, \r and \n.
//   signal, code, address, pid, time (seconds.nanoseconds since the epoch)   -- of the crash
//   handler, database, metrics, url, restartable, asynchronous_start           -- as given to StartHandler
//   annotation: key=value   argument: text   attachment: path                  -- in the given order
//
// At most one handler per process: once one is installed, every later StartHandler returns false and changes
// nothing, whatever it is given, so a caller never believes a different configuration took effect.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "crashpad/file_path.h"

namespace crashpad {

class CrashpadClient {
public:
	CrashpadClient() = default;

	// False when a handler is already installed in this process, when the database's reports folder cannot be
	// made, or when the signal handlers cannot be installed. No upload is ever made: url is only recorded.
	bool StartHandler(const base::FilePath &handler,
	                  const base::FilePath &database,
	                  const base::FilePath &metrics_dir,
	                  const std::string &url,
	                  const std::map<std::string, std::string> &annotations,
	                  const std::vector<std::string> &arguments,
	                  bool restartable,
	                  bool asynchronous_start,
	                  const std::vector<base::FilePath> &attachments = {});
};

} // namespace crashpad
