#pragma once

class QObject;

// Turns SIGTERM and SIGINT into an orderly quit of the event loop (a no-op on Windows, which has no such signals).
namespace TerminationSignals {
// Installs the handlers once; the notifier that relays them lives as a child of the given object.
void quitOnTermination(QObject *owner);
} // namespace TerminationSignals
