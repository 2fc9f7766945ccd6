#pragma once
// CPU time spent by the calling thread, in milliseconds: what a busy machine does not inflate.
#include <QElapsedTimer>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace kvtest {

inline qint64 threadCpuMs() {
#ifdef Q_OS_UNIX
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#else
	static QElapsedTimer timer; // wall time where the thread's own is not at hand
	if (!timer.isValid()) timer.start();
	return timer.elapsed();
#endif
}

} // namespace kvtest
