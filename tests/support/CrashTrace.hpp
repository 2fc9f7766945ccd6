#pragma once

namespace kvtest {

// A test process that dies of a fault prints the crashing thread's stack on stderr first, so that a crash seen
// once on a build machine can be read from its log. The program's own crash handler, when a test starts it,
// hands the fault on to this one. Under ThreadSanitizer it loads the SDK layer's media module first instead, so that
// the module's frames have their names in reports.
void printStackOnCrash();

} // namespace kvtest
