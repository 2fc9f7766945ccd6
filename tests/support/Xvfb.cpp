#include "Xvfb.hpp"

#include <QList>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kvtest {

namespace {
pid_t gServer = 0;
QByteArray gScreen;

// Runs xrandr with these arguments on the server; its exit status, 127 when it is not installed.
int runXrandr(const QList<QByteArray> &arguments) {
	const pid_t child = fork();
	if (child < 0) return -1;
	if (child == 0) {
		std::vector<char *> argv{const_cast<char *>("xrandr")};
		for (const auto &argument : arguments)
			argv.push_back(const_cast<char *>(argument.constData()));
		argv.push_back(nullptr);
		const int devNull = open("/dev/null", O_WRONLY);
		if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
		execvp("xrandr", argv.data());
		_exit(127);
	}
	int status = 0;
	waitpid(child, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
		// No reset when the last client leaves: what a passing client set (monitors) stays.
		execlp("Xvfb", "Xvfb", "-displayfd", displayFd.constData(), "-screen", "0", geometry.constData(), "-nolisten",
		       "tcp", "-noreset", static_cast<char *>(nullptr));
		_exit(127);
	}
	close(channel[1]);
	gServer = child;
	gScreen = screen;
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

bool splitIntoMonitors(int count, QString *error) {
	const QList<QByteArray> size = gScreen.split('x');
	if (gServer <= 0 || size.size() != 2 || count < 1) {
		*error = QStringLiteral("no private X server to split");
		return false;
	}
	const int width = size[0].toInt() / count, height = size[1].toInt();
	for (int i = 0; i < count; ++i) {
		// w/mmw x h/mmh + x + y; the first monitor takes the server's one output, the others none.
		const QByteArray geometry = QByteArray::number(width) + "/" + QByteArray::number(width / 4) + "x" +
		                            QByteArray::number(height) + "/" + QByteArray::number(height / 4) + "+" +
		                            QByteArray::number(i * width) + "+0";
		const int status = runXrandr({"--setmonitor", "monitor-" + QByteArray::number(i + 1), geometry,
		                              i == 0 ? QByteArray("screen") : QByteArray("none")});
		if (status != 0) {
			*error = status == 127 ? QStringLiteral("xrandr is not installed (Debian package x11-xserver-utils)")
			                       : QStringLiteral("xrandr --setmonitor failed (%1)").arg(status);
			return false;
		}
	}
	return true;
}

} // namespace kvtest
