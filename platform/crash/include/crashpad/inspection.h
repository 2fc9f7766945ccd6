// For tests: what the crash-handler client did in this process.
#pragma once

#include <string>

namespace crashpad::inspection {

bool HandlerInstalled();
// Every StartHandler call, refused or not.
int StartAttempts();
// The part of a report fixed at start (handler to attachments); empty while no handler is installed.
std::string PreparedReport();

} // namespace crashpad::inspection
