#include "Xvfb.hpp"

#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kvtest {

namespace {
pid_t gServer = 0;

void stopServer() {
	if (gServer <= 0) return;
	kill(gServer, SIGTERM);
	waitpid(gServer, nullptr, 0);
	gServer = 0;
}
} // namespace

bool startXvfb(const QByteArray &screen, QString *error) {
	if (!QRegularExpression(QStringLiteral("^\\d+x\\d+$")).match(QString::fromLatin1(screen)).hasMatch()) {
		*error = QStringLiteral("screen size `%1` is not WIDTHxHEIGHT").arg(QString::fromLatin1(screen));
		return false;
	}
	int channel[2];
	if (pipe(channel) != 0) {
		*error = QString::fromLocal8Bit(strerror(errno));
		return false;
	}
	const QByteArray geometry = screen + "x24";
	const QByteArray displayFd = QByteArray::number(channel[1]);
	const pid_t parent = getpid();
	const pid_t child = fork();
	if (child < 0) {
		*error = QString::fromLocal8Bit(strerror(errno));
		return false;
	}
	if (child == 0) {
		// The server goes with the test process, whatever way it ends.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent) _exit(1);
		close(channel[0]);
		const int devNull = open("/dev/null", O_WRONLY);
		if (devNull >= 0) dup2(devNull, STDERR_FILENO);
		execlp("Xvfb", "Xvfb", "-displayfd", displayFd.constData(), "-screen", "0", geometry.constData(), "-nolisten",
		       "tcp", static_cast<char *>(nullptr));
		_exit(127);
	}
	close(channel[1]);
	gServer = child;
	std::atexit(stopServer);
	// Xvfb writes the display number once it accepts clients; end of file means it ended first.
	QByteArray number;
	char c = 0;
	while (read(channel[0], &c, 1) == 1 && c != '\n')
		number += c;
	close(channel[0]);
	if (number.isEmpty()) {
		int status = 0;
		waitpid(child, &status, 0);
		gServer = 0;
		*error = WIFEXITED(status) && WEXITSTATUS(status) == 127
		             ? QStringLiteral("Xvfb is not installed (Debian package xvfb; scripts/test installs it)")
		             : QStringLiteral("Xvfb ended before it took clients");
		return false;
	}
	qputenv("DISPLAY", ":" + number);
	qputenv("QT_QPA_PLATFORM", "xcb");
	qunsetenv("QT_QUICK_BACKEND");
	return true;
}

} // namespace kvtest
