// A network call's video on loopback, measured: two video streams (the SDK layer, optimised) send a moving VGA
// picture to each other at 30 frames a second. Figures, each beside the baseline of the same run with the loop and
// no video: how long a task posted to the network loop waits before it runs (the audio's pacing runs there),
// the process's CPU, and the video's own statistics. Built and run by bench/network-video.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "VideoPictures.hpp"
#include "net/loop.hh"
#include "net/media/video_stream.hh"

using namespace kestrova::detail::net;
using namespace kestrova::detail::net::media;
using Clock = std::chrono::steady_clock;

namespace {

// RUSAGE_SELF sums user and system time over all threads of the process, so a difference of two
// readings includes the loop, the video work and the threads that draw the test pictures.
double cpuSeconds() {
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs fn on the loop's thread and blocks the caller until its result is there; an exception
// thrown by fn comes out of get() here. Call it from another thread than the loop's, which would
// otherwise wait for a task that it has to run itself.
template <typename F>
auto onLoop(Loop &loop, F fn) {
	// A packaged_task can only be moved; held by a shared_ptr, it lets the posted lambda be
	// copied.
	auto task = std::make_shared<std::packaged_task<decltype(fn())()>>(std::move(fn));
	auto result = task->get_future();
	loop.post([task] { (*task)(); });
	return result.get();
}

// Draws and hands over its pictures on a thread of its own, so the handler is called there and not
// on the loop. A started source must be stopped before it is destroyed, since destroying a
// joinable std::thread ends the process.
class Source : public VideoSource {
public:
	void start(VideoFrameHandler handler) override {
		running = true;
		thread = std::thread([this, handler] {
			for (int i = 0; running; ++i) {
				auto frame = kvtest::picture(640, 480, i, true);
				frame.captureUs = std::chrono::duration_cast<std::chrono::microseconds>(
				                      Clock::now().time_since_epoch()).count();
				handler(frame);
				// The pause comes on top of drawing and handing over the picture, so the real rate
				// stays somewhat under 1000 / 33 = 30.3 a second.
				std::this_thread::sleep_for(std::chrono::milliseconds(33));
			}
		});
	}
	void stop() override {
		// The flag goes down before the join, which then waits for at most the picture in hand and
		// its pause. The joinable() test lets stop() be called twice or without a start().
		running = false;
		if (thread.joinable()) thread.join();
	}
	std::atomic<bool> running{false};
	std::thread thread;
};

struct Waits {
	double median = 0, p99 = 0, most = 0;
	double cpuPercent = 0;
};

// Posts a task every 5 ms for the span and measures how long each waited.
Waits measure(Loop &loop, double seconds) {
	std::vector<double> waits;
	std::mutex mutex;
	const double cpu0 = cpuSeconds();
	const auto start = Clock::now();
	while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
		const auto posted = Clock::now();
		// `posted` is copied because it belongs to one pass of the loop; `waits` and `mutex` are
		// shared by reference and must outlive every posted task.
		loop.post([&, posted] {
			const double us = std::chrono::duration<double, std::micro>(Clock::now() - posted).count();
			std::lock_guard lock(mutex);
			waits.push_back(us);
		});
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	// A last task, waited for: with tasks run in posting order, the earlier ones have all added
	// their sample by then, and none touches the locals after the return.
	onLoop(loop, [] { return 0; });
	const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
	Waits out;
	std::lock_guard lock(mutex);
	std::sort(waits.begin(), waits.end());
	if (!waits.empty()) {
		out.median = waits[waits.size() / 2];
		// With 200 samples sorted, the median is index 100, the 99th percentile index 198 and the
		// longest index 199. Without samples all three stay 0.
		out.p99 = waits[std::min(waits.size() - 1, waits.size() * 99 / 100)];
		out.most = waits.back();
	}
	// Share of one core: 0.5 s of CPU over 20 s gives 2.5, and several busy threads can take it
	// past 100.
	out.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / elapsed;
	return out;
}

} // namespace

int main(int argc, char **argv) {
	const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
	Loop loop;
	if (!loop.start()) return 1;
	// Taken before any stream exists, so the difference from the second measure is what the two
	// streams and their sources add.
	const Waits idle = measure(loop, seconds);

	std::unique_ptr<VideoStream> a, b;
	auto sa = std::make_shared<Source>(), sb = std::make_shared<Source>();
	std::atomic<int> decoded{0};
	// Both streams are opened before either is started, as each needs the port the other one got
	// from the shared range.
	const bool started = onLoop(loop, [&] {
		a = VideoStream::open("127.0.0.1", 44000, 44999);
		b = VideoStream::open("127.0.0.1", 44000, 44999);
		if (!a || !b) return false;
		VideoParams pa;
		pa.receivePts = {96};
		pa.remoteHost = "127.0.0.1";
		// Copied before the remote port is set, so the two differ in that field alone.
		VideoParams pb = pa;
		pa.remotePort = b->port();
		pb.remotePort = a->port();
		a->onFrame([&](const VideoFrame &) { ++decoded; });
		b->onFrame([&](const VideoFrame &) { ++decoded; });
		a->setSource(sa);
		b->setSource(sb);
		return a->start(pa) && b->start(pb);
	});
	if (!started) return 1;
	// The result is dropped: this reading comes right before the measured span, which the report
	// gives as the span of the next one.
	onLoop(loop, [&] {
		a->takeStats();
		return b->takeStats().framesSent;
	});
	const Waits video = measure(loop, seconds);
	const auto stats = onLoop(loop, [&] { return a->takeStats(); });
	// The streams are destroyed on the loop's thread, where they were opened, and so while the
	// loop still runs.
	onLoop(loop, [&] {
		a.reset();
		b.reset();
		return 0;
	});
	// Nothing is left to close on the loop by now, so the callback reports done at once.
	loop.stop([](std::function<void()> done) { done(); }, std::chrono::milliseconds(1000));

	std::printf("%-34s %12s %12s\n", "", "no video", "video x2");
	std::printf("%-34s %12.0f %12.0f\n", "loop task wait, median (us)", idle.median, video.median);
	std::printf("%-34s %12.0f %12.0f\n", "loop task wait, 99th pct (us)", idle.p99, video.p99);
	std::printf("%-34s %12.0f %12.0f\n", "loop task wait, longest (us)", idle.most, video.most);
	std::printf("%-34s %12.1f %12.1f\n", "process CPU (% of a core)", idle.cpuPercent, video.cpuPercent);
	std::printf("\none stream, VGA at 30/s both ways, over %.0f s: sent %.1f fps at %.0f kbps (target %.0f), "
	            "received %.1f fps, %llu frames decoded in all, %llu dropped\n",
	            seconds, stats.sentFps, stats.uploadKbps, stats.targetKbps, stats.receivedFps,
	            static_cast<unsigned long long>(stats.framesDecoded), static_cast<unsigned long long>(stats.framesDropped));
	return 0;
}
