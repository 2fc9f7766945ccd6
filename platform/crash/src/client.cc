/*
 * Prepares the fixed text of a crash report at start and, when a signal comes, adds the numbers of
 * the crash and writes the file. StartHandler builds one Installed object, publishes it through
 * gInstalled and only then installs onSignal, so a signal that arrives halfway through already
 * finds complete state. onSignal passes that state to writeReport, which formats into stack
 * buffers through Text, and then puts the earlier action back. gClaimed lets one start through at
 * a time, and gCrashing lets one report through.
 */
#include "crashpad/client.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "crashpad/inspection.h"
#include "private.h"

namespace crashpad {

namespace {

constexpr int CaughtSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int SignalCount = sizeof CaughtSignals / sizeof CaughtSignals[0];

// Made once by the start that wins, and kept for the life of the process: a crash may come at any time,
// even while static objects are destroyed at exit.
struct Installed {
	std::string reportPrefix; // <database>/reports/crash-
	std::string body;
	// Filled in the order of CaughtSignals, so the result of indexOf is also the slot to restore
	// from.
	struct sigaction previous[SignalCount] = {};
};

// Taken before the start has finished and given back when it fails, whereas gInstalled becomes
// non-null only once the report text is complete.
std::atomic<bool> gClaimed{false};
std::atomic<Installed *> gInstalled{nullptr};
std::atomic<int> gStartAttempts{0};
// Never cleared, so the first crash to set it gets the report.
std::atomic_flag gCrashing = ATOMIC_FLAG_INIT;
// A stack overflow leaves no room on the thread's own stack; the handler could not run there.
alignas(16) char gAlternateStack[64 * 1024];

// Room for the number fields of a file name or of the report head; only used inside the signal handler.
struct Text {
	char *data;
	size_t capacity;
	size_t size = 0;
	bool overflow = false;

	// Adds the whole piece or nothing. A shorter piece may still fit after an overflow, so a
	// caller has to test the flag rather than the text.
	void add(const char *text, size_t length) {
		if (size + length > capacity) {
			overflow = true;
			return;
		}
		for (size_t i = 0; i < length; ++i)
			data[size++] = text[i];
	}
	void add(const char *text) {
		size_t length = 0;
		while (text[length])
			++length;
		add(text, length);
	}
	// Digits are collected lowest first, padded with zeros at the high end and emitted backwards:
	// 5000 with minDigits 9 gives 000005000. Twenty places hold the largest 64-bit value.
	void addUnsigned(uint64_t value, int minDigits = 1) {
		char digits[20];
		int n = 0;
		do {
			digits[n++] = char('0' + value % 10);
			value /= 10;
		} while (value != 0);
		while (n < minDigits && n < int(sizeof digits))
			digits[n++] = '0';
		while (n > 0)
			add(&digits[--n], 1);
	}
	void addSigned(int64_t value) {
		if (value < 0) {
			add("-", 1);
			// Negating as unsigned also works for the smallest int64_t, whose magnitude does not
			// fit the signed type.
			addUnsigned(uint64_t(0) - uint64_t(value));
		} else addUnsigned(uint64_t(value));
	}
	void addHex(uintptr_t value) {
		add("0x", 2);
		char digits[sizeof(uintptr_t) * 2];
		int n = 0;
		do {
			digits[n++] = "0123456789abcdef"[value & 0xF];
			value >>= 4;
		} while (value != 0);
		while (n > 0)
			add(&digits[--n], 1);
	}
};

void writeReport(const Installed &state, int signal, const siginfo_t *info) {
	timespec now{};
	::clock_gettime(CLOCK_REALTIME, &now);
	const auto pid = uint64_t(::getpid());

	char pathBuffer[PATH_MAX];
	// One byte is held back for the terminator that open needs.
	Text path{pathBuffer, sizeof pathBuffer - 1};
	path.add(state.reportPrefix.data(), state.reportPrefix.size());
	path.addUnsigned(uint64_t(now.tv_sec));
	path.add("-");
	path.addUnsigned(pid);
	path.add(".txt");
	if (path.overflow) return;
	pathBuffer[path.size] = '\0';

	char headBuffer[256];
	// Labels and the longest numbers stay well below 256 characters, so overflow is not tested
	// here as it is for the path.
	Text head{headBuffer, sizeof headBuffer};
	head.add("signal: ");
	head.addSigned(signal);
	head.add("\ncode: ");
	head.addSigned(info ? info->si_code : 0);
	head.add("\naddress: ");
	head.addHex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
	head.add("\npid: ");
	head.addUnsigned(pid);
	head.add("\ntime: ");
	head.addUnsigned(uint64_t(now.tv_sec));
	head.add(".");
	head.addUnsigned(uint64_t(now.tv_nsec), 9);
	head.add("\n");

	// O_EXCL makes an existing file of that name a failure instead of overwriting it; the report
	// is then given up.
	const int fd = ::open(pathBuffer, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
	if (fd < 0) return;
	if (detail::writeAll(fd, headBuffer, head.size)) detail::writeAll(fd, state.body.data(), state.body.size());
	::close(fd);
}

int indexOf(int signal) {
	for (int i = 0; i < SignalCount; ++i)
		if (CaughtSignals[i] == signal) return i;
	return -1;
}

void onSignal(int signal, siginfo_t *info, void *) {
	// Pairs with the release store in StartHandler: a non-null pointer means the body, the prefix
	// and the previous actions are all visible.
	const Installed *state = gInstalled.load(std::memory_order_acquire);
	// One report per process: a second thread crashing meanwhile, or a crash of another kind inside this
	// handler, goes straight on.
	if (state && !gCrashing.test_and_set()) writeReport(*state, signal, info);

	const int index = indexOf(signal);
	if (state && index >= 0) {
		::sigaction(signal, &state->previous[index], nullptr);
	} else {
		// Without a saved action the default one is set, so a repeated fault ends the process
		// instead of entering this handler again.
		struct sigaction fallback = {};
		fallback.sa_handler = SIG_DFL;
		::sigaction(signal, &fallback, nullptr);
	}
	// A fault comes again when we return, now under the previous action. A signal that was sent (raise,
	// kill, abort) would not: send it again; it stays blocked until this handler returns.
	if (!info || info->si_code <= 0) ::raise(signal);
}

void useAlternateStack() {
	stack_t current = {};
	if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return; // keep the thread's own
	stack_t stack = {};
	stack.ss_sp = gAlternateStack;
	stack.ss_size = sizeof gAlternateStack;
	::sigaltstack(&stack, nullptr);
}

void escapeInto(std::string &out, const std::string &value) {
	for (char c : value) {
		switch (c) {
		case '\\': out += "\\\\"; break;
		case '\n': out += "\\n"; break;
		case '\r': out += "\\r"; break;
		default: out += c;
		}
	}
}

// Escaping keeps each entry on one line. The key is written as it is, so it must be free of line
// breaks; annotation keys travel inside the value and are escaped with it.
void addLine(std::string &out, const char *key, const std::string &value) {
	out += key;
	out += ": ";
	escapeInto(out, value);
	out += '\n';
}

} // namespace

bool CrashpadClient::StartHandler(const base::FilePath &handler,
                                  const base::FilePath &database,
                                  const base::FilePath &metrics_dir,
                                  const std::string &url,
                                  const std::map<std::string, std::string> &annotations,
                                  const std::vector<std::string> &arguments,
                                  bool restartable,
                                  bool asynchronous_start,
                                  const std::vector<base::FilePath> &attachments) {
	gStartAttempts.fetch_add(1);
	// The exchange tests and claims in one step, so of two threads starting together just one goes
	// on.
	if (gClaimed.exchange(true)) return false;

	const base::FilePath reports = database.Append(detail::ReportsFolderName);
	auto state = std::make_unique<Installed>();
	state->reportPrefix = reports.Append("crash-").value();
	// The longest name the handler may build: two 20-digit numbers, "-" and ".txt".
	if (database.empty() || state->reportPrefix.size() + 45 >= PATH_MAX || !detail::makeFolders(reports.value())) {
		// Giving the claim back lets a later call try again with other paths.
		gClaimed = false;
		return false;
	}

	std::string &body = state->body;
	addLine(body, "handler", handler.value());
	addLine(body, "database", database.value());
	addLine(body, "metrics", metrics_dir.value());
	addLine(body, "url", url);
	addLine(body, "restartable", restartable ? "1" : "0");
	addLine(body, "asynchronous_start", asynchronous_start ? "1" : "0");
	for (const auto &[key, value] : annotations)
		addLine(body, "annotation", key + "=" + value);
	for (const auto &argument : arguments)
		addLine(body, "argument", argument);
	for (const auto &attachment : attachments)
		addLine(body, "attachment", attachment.value());

	// Previous actions are read before any handler is installed; read later, they could be
	// onSignal itself, and restoring them would loop.
	for (int i = 0; i < SignalCount; ++i)
		::sigaction(CaughtSignals[i], nullptr, &state->previous[i]);
	useAlternateStack();
	// Ownership leaves the unique_ptr here: after a successful start the object is never freed,
	// and the failure path below has to delete it by hand.
	Installed *published = state.release();
	gInstalled.store(published, std::memory_order_release);

	struct sigaction action = {};
	action.sa_sigaction = onSignal;
	action.sa_flags = SA_SIGINFO | SA_ONSTACK;
	sigemptyset(&action.sa_mask);
	for (int i = 0; i < SignalCount; ++i) {
		if (::sigaction(CaughtSignals[i], &action, nullptr) == 0) continue;
		// The decrement comes first, so the signal that failed is skipped: a failure at index 2
		// restores 1 and then 0.
		while (--i >= 0)
			::sigaction(CaughtSignals[i], &published->previous[i], nullptr);
		gInstalled.store(nullptr);
		delete published;
		gClaimed = false;
		return false;
	}
	return true;
}

namespace inspection {

bool HandlerInstalled() {
	return gInstalled.load() != nullptr;
}

int StartAttempts() {
	return gStartAttempts.load();
}

std::string PreparedReport() {
	const Installed *state = gInstalled.load();
	return state ? state->body : std::string();
}

} // namespace inspection

} // namespace crashpad
