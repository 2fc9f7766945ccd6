#include "CrashTrace.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvtest {

namespace {

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A build machine's log may keep only the start and the end of a long run: with KV_CRASH_DIR set, the report also
// goes to a file of its own there, which the test script prints after the run (scripts/test).
char gReportPath[512];
char gCommand[512]; // the process's arguments, blank-separated
int gOutput = STDERR_FILENO;

void writeText(const char *text) {
	for (size_t left = std::strlen(text); left > 0;) {
		const ssize_t n = ::write(gOutput, text, left);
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

void writeReport(int signal, void *const *frames, int count) {
	writeText("\n*** test process got signal ");
	writeNumber(signal);
	writeText(" in thread ");
	writeNumber(long(::syscall(SYS_gettid)));
	writeText(" (main thread ");
	writeNumber(long(::getpid()));
	writeText(", ");
	writeText(gCommand);
	writeText("); stack:\n");
	::backtrace_symbols_fd(frames, count, gOutput);
	writeText("*** end of stack\n");
}

// Not installed under a sanitizer, which reports crashes itself.
[[maybe_unused]] void onFault(int signal, siginfo_t *info, void *) {
	// Only async-signal-safe calls: the process state is unknown.
	void *frames[64];
	const int count = ::backtrace(frames, 64);
	gOutput = STDERR_FILENO;
	writeReport(signal, frames, count);
	if (gReportPath[0]) {
		const int file = ::open(gReportPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
		if (file >= 0) {
			gOutput = file;
			writeReport(signal, frames, count);
			::close(file);
		}
		gOutput = STDERR_FILENO;
	}
	// The handler is reset already (SA_RESETHAND): a fault comes again on return, a sent signal is sent again.
	if (!info || info->si_code <= 0) ::raise(signal);
}

} // namespace

void printStackOnCrash() {
#if defined(__SANITIZE_THREAD__)
	// ThreadSanitizer reads a report's frames through libbacktrace, which lists the loaded libraries once, at the
	// first report: in the SDK layer's media module, loaded later, no function would have a name, and no
	// suppression could match one. Loaded here, first (the module is beside the layer, bin/../lib).
	char self[4096];
	const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
	if (length > 0) {
		self[length] = '\0';
		std::string module(self);
		module = module.substr(0, module.rfind('/') + 1) + "../lib/libkestrova-media.so";
		if (!::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
			std::fprintf(stderr, "the media module did not load first: %s\n", ::dlerror());
	}
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
	return; // the sanitizers print their own, better report
#else
	void *warmUp[1];
	::backtrace(warmUp, 1); // loads the unwinder now, not inside the handler
	if (const char *dir = std::getenv("KV_CRASH_DIR"); dir && *dir)
		std::snprintf(gReportPath, sizeof gReportPath, "%s/crash-%ld.txt", dir, long(::getpid()));
	if (FILE *cmdline = std::fopen("/proc/self/cmdline", "rb")) {
		const size_t n = std::fread(gCommand, 1, sizeof gCommand - 1, cmdline);
		std::fclose(cmdline);
		for (size_t i = 0; i + 1 < n; ++i)
			if (gCommand[i] == '\0') gCommand[i] = ' ';
		gCommand[n] = '\0';
	}
	struct sigaction action = {};
	action.sa_sigaction = onFault;
	action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
	sigemptyset(&action.sa_mask);
	for (int signal : Signals)
		::sigaction(signal, &action, nullptr);
#endif
}

} // namespace kvtest
