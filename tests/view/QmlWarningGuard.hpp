#pragma once

namespace kvtest {

// Turns every warning of the views into a failure of the test that printed it: the engine's errors (binding
// loops, type and reference errors, failed assignments...), and any warning that names a place in a .qml or .js
// file or comes from console.warn/console.error. A warning the test expects (TestCase.ignoreWarning) and the
// Qt-internal ones of the allow-list (QmlWarningGuard.cpp) pass.
//
// It starts the test log itself, so that it sits on top of the log's handler from the first test on; the
// handlers installed later (log captures) hand their messages down to it.
void startQmlWarningGuard();

} // namespace kvtest
