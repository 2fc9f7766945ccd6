#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace kvtest {

// How long a test waits at most for a started program to reach a step or to end. Generous: a sanitized program on a
// machine busy twice over takes tens of seconds to start; success returns at once.
constexpr int ProgramTimeoutMs = 90000;

struct ProgramRun {
	QString output; // standard output and error, merged
	int exitCode = -1;
	bool crashed = false;
	bool sawUntil = false;
};

// Runs a program (in a single-instance group of its own unless instanceKey names one) until its output holds `until` (or it ends), waits settleMs more, then sends SIGTERM when
// `terminate` is set (SIGKILL otherwise) and collects everything it printed. An empty `until` waits for the end.
// `environment`, when given, changes the environment the program inherits.
ProgramRun runProgram(const QString &program,
                      const QStringList &arguments,
                      const QString &until,
                      int settleMs = 0,
                      bool terminate = false,
                      int timeoutMs = ProgramTimeoutMs,
                      const QString &instanceKey = QString(),
                      const std::function<void(QProcessEnvironment &)> &environment = {});
// A single-instance group of its own for the next program run (runs given the same key meet each other).
QString newInstanceKey();

} // namespace kvtest
