/*
 * Reports a call made on the wrong thread to stderr and, when the process-wide flag is set,
 * aborts.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "private.hh"

namespace kestrova::detail {
namespace {

// An environment value other than "abort" or "warn" falls through to the build's default.
int initialFatal() {
	if (const char *env = std::getenv("KESTROVA_THREAD_CHECK")) {
		if (std::strcmp(env, "abort") == 0) return 1;
		if (std::strcmp(env, "warn") == 0) return 0;
	}
#ifdef NDEBUG
	return 0;
#else
	return 1;
#endif
}

std::atomic<int> gFatal{initialFatal()};

} // namespace

void reportWrongThread(const char *where) {
	std::fprintf(stderr, "kestrova: %s called outside the thread that owns the core\n", where);
	// Flushed here because abort() need not write out buffered text.
	std::fflush(stderr);
	if (gFatal.load()) std::abort();
}

void setThreadChecksFatal(bool fatal) {
	gFatal.store(fatal ? 1 : 0);
}

bool threadChecksFatal() {
	return gFatal.load() != 0;
}

void ThreadAffinity::check(const char *where) const {
	if (mOwner.load(std::memory_order_acquire) != std::this_thread::get_id()) reportWrongThread(where);
}

} // namespace kestrova::detail
