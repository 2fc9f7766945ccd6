// CPU of nine video surfaces in one window, each showing the video of a video call of the simulated service (a
// test pattern drawn with OpenGL): first while frames flow (30 a second), then with no new frames. The baseline is the
// same window, shown with the nine calls up but without surfaces, measured first. Process CPU time (user and
// system) over each stretch, with the number of renders.
// Budgets (exit status 1 if not): with no new frames the surfaces cost at most 2 % of one core above the baseline;
// while frames flow each surface draws at least 27 frames a second (the source's 30, as the surfaces' fixed 33 ms
// repaints drew before).
//
// Usage: kvbench-video [seconds]   (bench/video-surfaces builds it and runs it under Xvfb)
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <kestrova/kestrova.hh>
#include <kestrova/sim.hh>
#include <sys/resource.h>
#include <vector>

#include "app/App.hpp"
#include "core/call/CallCore.hpp"
#include "core/call/CallGui.hpp"
#include "core/camera/CameraGui.hpp"
#include "model/core/CoreModel.hpp"
#include "model/setting/SettingsModel.hpp"
#include "tool/thread/Blocking.hpp"
#include "tool/thread/Thread.hpp"
#include "../src/BenchCore.hpp"

namespace {

double cpuSeconds() {
	struct rusage usage {};
	getrusage(RUSAGE_SELF, &usage);
	return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for that long; returns the CPU seconds spent and the renders done meanwhile.
std::pair<double, uint64_t> stretch(int seconds) {
	const double cpu = cpuSeconds();
	const uint64_t renders = kestrova::sim::nativeWindowRenderCount();
	// A real event loop: the stretch sleeps while nothing is due, as the program does.
	QEventLoop loop;
	QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
	loop.exec();
	return {cpuSeconds() - cpu, kestrova::sim::nativeWindowRenderCount() - renders};
}

} // namespace

int main(int argc, char **argv) {
	const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
	QTemporaryDir home;
	auto *app = startBenchApp(home, "kvbench-video", argv[0]);
	QObject *sdk = App::getSdkThread()->getContextObject();
	const auto calls = invokeBlocking(sdk, [] {
		CoreModel::instance()->start();
		SettingsModel::create();
		auto core = CoreModel::instance()->getCore();
		std::vector<QSharedPointer<CallCore>> cores;
		// Video calls to parties that answer at once: video both ways.
		for (int i = 0; i < 9; ++i) {
			const std::string to = "sip:party" + std::to_string(i) + "@example.org";
			kestrova::sim::setCallAnswer(to, kestrova::sim::CallAnswer::Answer);
			auto params = core->createCallParams(nullptr);
			params->enableVideo(true);
			auto call = core->inviteAddressWithParams(kestrova::Address::parse(to), params);
			core->iterate();
			if (!call || !call->getCurrentParams() || !call->getCurrentParams()->videoEnabled()) return cores;
			cores.push_back(CallCore::create(call));
		}
		return cores;
	});

	if (calls.size() != 9) {
		std::fprintf(stderr, "the video calls did not start\n");
		return 1;
	}
	QQuickWindow window;
	window.resize(960, 720);
	window.show();
	stretch(1); // settling
	const auto baseline = stretch(seconds);
	std::vector<CameraGui *> surfaces;
	for (int i = 0; i < 9; ++i) {
		auto *surface = new CameraGui(window.contentItem());
		surface->setQmlName(QStringLiteral("bench%1").arg(i));
		surface->setSize(QSizeF(320, 240));
		surface->setPosition(QPointF((i % 3) * 320, (i / 3) * 240));
		surface->setCall(new CallGui(calls[size_t(i)]));
		surfaces.push_back(surface);
	}
	QElapsedTimer ready;
	ready.start();
	auto allReady = [&surfaces] {
		for (auto *surface : surfaces)
			if (!surface->getIsReady()) return false;
		return true;
	};
	while (!allReady() && ready.elapsed() < 20000)
		QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
	if (!allReady()) {
		std::fprintf(stderr, "the surfaces never got their renderers (no OpenGL?)\n");
		return 1;
	}
	stretch(1); // settling
	kestrova::sim::setVideoFramesFlowing(true);
	const auto flowing = stretch(seconds);
	kestrova::sim::setVideoFramesFlowing(false);
	const auto still = stretch(seconds);
	std::printf("video surfaces: 9 calls, %d s per stretch, graphics: %s\n", seconds,
	            window.rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? "OpenGL" : "other");
	std::printf("  baseline (no surfaces): CPU %.2f s (%.1f %% of one core)\n", baseline.first,
	            100.0 * baseline.first / seconds);
	std::printf("  frames flowing:  CPU %.2f s (%.1f %% of one core), %llu renders\n", flowing.first,
	            100.0 * flowing.first / seconds, static_cast<unsigned long long>(flowing.second));
	std::printf("  no new frames:   CPU %.2f s (%.1f %% of one core), %llu renders\n", still.first,
	            100.0 * still.first / seconds, static_cast<unsigned long long>(still.second));
	const double stillCost = 100.0 * (still.first - baseline.first) / seconds;
	const double rate = double(flowing.second) / 9.0 / seconds;
	const bool within = stillCost <= 2.0 && rate >= 27.0;
	std::printf("  no new frames: %.2f %% of one core above the baseline (budget 2 %%: %s); frames flowing: %.1f "
	            "renders a second per surface (budget at least 27: %s)\n",
	            stillCost, stillCost <= 2.0 ? "within" : "over", rate, rate >= 27.0 ? "within" : "under");
	for (auto *surface : surfaces)
		delete surface;
	window.close();
	app->clean();
	delete app;
	return within ? 0 : 1;
}
