/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop: the handler sends the signal's
 * number through a socket pair, and a notifier at the other end logs it and quits.
 */
#include "TerminationSignals.hpp"

#include <QCoreApplication>
#include <QDebug>
#include <QObject>

#ifndef Q_OS_WIN
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// Written by the signal handler, read by the event loop: the only async-signal-safe way across.
static int gSignalPipe[2] = {-1, -1};

static void onSignal(int signal) {
	const char byte = char(signal);
	// When the socket is full the byte is dropped rather than blocking the handler; those already
	// waiting bring the quit.
	[[maybe_unused]] ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}
#endif

void TerminationSignals::quitOnTermination(QObject *owner) {
#ifndef Q_OS_WIN
	if (gSignalPipe[0] != -1) return;
	if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalPipe) != 0) {
		qWarning() << "[Main] Termination signals are not handled:" << errno;
		return;
	}
	auto notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, owner);
	QObject::connect(notifier, &QSocketNotifier::activated, owner, []() {
		char byte = 0;
		// Empties the socket, which ends the loop because it is non-blocking; SIGTERM arrives as
		// 15.
		while (::read(gSignalPipe[0], &byte, 1) == 1)
			qInfo().noquote() << QStringLiteral("[Main] Signal %1 received, quitting").arg(int(byte));
		QCoreApplication::quit();
	});
	// Installed last, so that the handler finds the socket open.
	struct sigaction action = {};
	action.sa_handler = onSignal;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_RESTART;
	sigaction(SIGTERM, &action, nullptr);
	sigaction(SIGINT, &action, nullptr);
#else
	Q_UNUSED(owner)
#endif
}
