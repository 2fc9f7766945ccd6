#pragma once

// Servers the fixtures start, without QProcess: ThreadSanitizer takes the vfork of QProcess for a fork and stops
// every thread that the test starts afterwards.
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace kvtest {

// Starts the program (looked up in PATH) with its output and errors appended to the file; -1 when it cannot. Its
// input is the descriptor given, else nothing (/dev/null).
pid_t spawnProgram(const QString &program, const QStringList &arguments, const QString &output, int input = -1);

// The exit status, 128 when a signal ended it (or it is not ours), or -1 when it still runs at the deadline.
int waitForExit(pid_t pid, int timeoutMs);

// Asks it to end, then ends it after the deadline, and reaps it.
void stopProgram(pid_t pid, int timeoutMs = 30000);

} // namespace kvtest
