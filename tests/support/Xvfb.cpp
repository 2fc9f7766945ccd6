#include "Xvfb.hpp"

#include <QList>
#include <QRegularExpression>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace kvtest {

namespace {
pid_t gServer = 0;
QByteArray gScreen;
pid_t gWindowManager = 0;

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

void stopWindowManager() {
	if (gWindowManager <= 0) return;
	kill(gWindowManager, SIGTERM);
	waitpid(gWindowManager, nullptr, 0);
	gWindowManager = 0;
}

// Whether the root window names a window manager's check window (_NET_SUPPORTING_WM_CHECK).
bool managerAnnounced(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t check) {
	auto reply = xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1),
	                                    nullptr);
	const bool announced = reply && xcb_get_property_value_length(reply) == 4;
	free(reply);
	return announced;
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
	// Mesa's software renderer draws on a thread per core by default, which triples a run's CPU time for a few
	// percent less time alone; test processes run side by side, so each draws on its own thread.
	if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) qputenv("LP_NUM_THREADS", "0");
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

bool startWindowManager(const QByteArray &program, QString *error) {
	xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
	if (xcb_connection_has_error(connection)) {
		xcb_disconnect(connection);
		*error = QStringLiteral("no X server on DISPLAY `%1`").arg(qEnvironmentVariable("DISPLAY"));
		return false;
	}
	const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
	// Listening before the manager starts: its announcement cannot pass unseen.
	const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
	xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
	static const char name[] = "_NET_SUPPORTING_WM_CHECK";
	auto atomReply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
	const xcb_atom_t check = atomReply ? atomReply->atom : xcb_atom_t(XCB_ATOM_NONE);
	free(atomReply);

	const pid_t parent = getpid();
	const pid_t child = fork();
	if (child < 0) {
		*error = QString::fromLocal8Bit(strerror(errno));
		xcb_disconnect(connection);
		return false;
	}
	if (child == 0) {
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent) _exit(1);
		const int devNull = open("/dev/null", O_WRONLY);
		if (devNull >= 0) {
			dup2(devNull, STDOUT_FILENO);
			dup2(devNull, STDERR_FILENO);
		}
		execlp(program.constData(), program.constData(), static_cast<char *>(nullptr));
		_exit(127);
	}
	gWindowManager = child;
	std::atexit(stopWindowManager); // registered after the server's: it runs first

	bool announced = managerAnnounced(connection, root, check);
	constexpr int ceilingMs = 30000;
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ceilingMs);
	int status = 0;
	bool ended = false;
	while (!announced && !ended && std::chrono::steady_clock::now() < deadline) {
		pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
		// Woken by the next property change of the root; the bound only sets how late an exit is seen.
		poll(&descriptor, 1, 200);
		while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
			free(event);
		announced = managerAnnounced(connection, root, check);
		ended = waitpid(child, &status, WNOHANG) == child;
	}
	xcb_disconnect(connection);
	if (announced) return true;
	if (ended) {
		gWindowManager = 0;
		*error =
		    WIFEXITED(status) && WEXITSTATUS(status) == 127
		        ? QStringLiteral("%1 is not installed (scripts/test installs it)").arg(QString::fromLocal8Bit(program))
		        : QStringLiteral("%1 ended before it managed the screen").arg(QString::fromLocal8Bit(program));
	} else {
		*error = QStringLiteral("%1 did not manage the screen within %2 s")
		             .arg(QString::fromLocal8Bit(program))
		             .arg(ceilingMs / 1000);
	}
	return false;
}

} // namespace kvtest
