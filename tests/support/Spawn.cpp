/*
 * Starts a program as a child process with its output appended to a file, and ends it within a
 * bound. The pid from spawnProgram() goes to waitForExit() or stopProgram(), which also reap the
 * child.
 */
#include "Spawn.hpp"

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace kvtest {

pid_t spawnProgram(const QString &program, const QStringList &arguments, const QString &output, int input) {
	QList<QByteArray> texts{QFile::encodeName(program)};
	for (const auto &argument : arguments)
		texts << argument.toUtf8();
	// argv points into texts, which must stay unchanged until the spawn.
	std::vector<char *> argv;
	for (auto &text : texts)
		argv.push_back(text.data());
	argv.push_back(nullptr);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	const QByteArray out = QFile::encodeName(output);
	// A server never reads the test's input (a phone's console would take the terminal over).
	if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
	else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
	// After descriptor 1 is opened, so that errors land in the same file.
	posix_spawn_file_actions_adddup2(&actions, 1, 2);
	pid_t pid = -1;
	const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	return rc == 0 ? pid : -1;
}

int waitForExit(pid_t pid, int timeoutMs) {
	const QDeadlineTimer deadline(timeoutMs);
	for (;;) {
		int status = 0;
		const pid_t done = ::waitpid(pid, &status, WNOHANG);
		// 128 stands for a death by signal or a failed waitpid(); -1 is left to mean still
		// running.
		if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
		if (done < 0 || deadline.hasExpired()) return done < 0 ? 128 : -1;
		QThread::msleep(10);
	}
}

void stopProgram(pid_t pid, int timeoutMs) {
	if (pid <= 0) return;
	::kill(pid, SIGTERM);
	// Negative only on a timeout. The second wait reaps the killed child.
	if (waitForExit(pid, timeoutMs) < 0) {
		::kill(pid, SIGKILL);
		waitForExit(pid, timeoutMs);
	}
}

} // namespace kvtest
