#include "CrashTrace.hpp"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvtest {

namespace {

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeText(const char *text) {
	for (size_t left = std::strlen(text); left > 0;) {
		const ssize_t n = ::write(STDERR_FILENO, text, left);
		if (n <= 0) return;
		text += n;
		left -= size_t(n);
	}
}

void writeNumber(long value) {
	char digits[24];
	int at = sizeof digits - 1;
	digits[at] = '\0';
	const bool negative = value < 0;
	unsigned long rest = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
	do {
		digits[--at] = char('0' + rest % 10);
		rest /= 10;
	} while (rest && at > 1);
	if (negative) digits[--at] = '-';
	writeText(digits + at);
}

void onFault(int signal, siginfo_t *info, void *) {
	// Only async-signal-safe calls: the process state is unknown.
	writeText("\n*** test process got signal ");
	writeNumber(signal);
	writeText(" in thread ");
	writeNumber(long(::syscall(SYS_gettid)));
	writeText(" (main thread ");
	writeNumber(long(::getpid()));
	writeText("); stack:\n");
	void *frames[64];
	const int count = ::backtrace(frames, 64);
	::backtrace_symbols_fd(frames, count, STDERR_FILENO);
	writeText("*** end of stack\n");
	// The handler is reset already (SA_RESETHAND): a fault comes again on return, a sent signal is sent again.
	if (!info || info->si_code <= 0) ::raise(signal);
}

} // namespace

void printStackOnCrash() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	return; // the sanitizers print their own, better report
#else
	void *warmUp[1];
	::backtrace(warmUp, 1); // loads the unwinder now, not inside the handler
	struct sigaction action = {};
	action.sa_sigaction = onFault;
	action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
	sigemptyset(&action.sa_mask);
	for (int signal : Signals)
		::sigaction(signal, &action, nullptr);
#endif
}

} // namespace kvtest
