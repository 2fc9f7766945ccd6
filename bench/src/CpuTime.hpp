#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

// Milliseconds of this thread's CPU, and the median of several runs of a piece of work in them.
inline double threadMs() {
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

inline double median(const std::function<void()> &work, int runs = 5) {
	std::vector<double> times;
	for (int i = 0; i < runs; ++i) {
		const double start = threadMs();
		work();
		times.push_back(threadMs() - start);
	}
	std::sort(times.begin(), times.end());
	return times[times.size() / 2];
}
