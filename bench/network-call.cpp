// A network call on loopback, measured: the SDK layer (optimised) registered at a Kamailio of its own calls baresip
// through it with PulseAudio devices of its own (a tone on the microphone), for each codec. Figures: the CPU of
// this process while the call runs against its CPU while it only stays registered (the same run, just before),
// beside baresip's own CPU over the call; the delays this side adds (capture to RTP, RTP to playback) as the call
// measured them with time stamps and wrote them in the log at its end. Built and run by bench/network-call.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <kestrova/kestrova.hh>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "Baresip.hpp"
#include "PulseAudio.hpp"
#include "SipLab.hpp"
#include "src/NetworkBench.hpp"

using namespace kestrova;
using kvtest::Baresip;
using kvtest::PulseAudio;
using kvtest::SipLab;
using namespace network_bench;

namespace {

struct LogLines : LoggingServiceListener {
	std::mutex mutex;
	std::vector<std::string> lines;
	void onLogMessageWritten(const std::shared_ptr<LoggingService> &, const std::string &, LogLevel,
	                         const std::string &message) override {
		std::lock_guard lock(mutex);
		lines.push_back(message);
	}
	std::string find(const std::string &part) {
		std::lock_guard lock(mutex);
		for (auto it = lines.rbegin(); it != lines.rend(); ++it)
			if (it->find(part) != std::string::npos) return *it;
		return {};
	}
};

// The core's own loop for that long, as the program runs it (iterate every 20 ms).
void runFor(const std::shared_ptr<Core> &core, double seconds) {
	const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int64_t(seconds * 1000));
	while (std::chrono::steady_clock::now() < end) {
		core->iterate();
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
		QThread::msleep(20);
	}
}

} // namespace

int main(int argc, char **argv) {
	qputenv("QT_QPA_PLATFORM", "offscreen");
	QGuiApplication app(argc, argv);
	const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
	const double idleSeconds = std::max(5.0, seconds / 6);
	QTemporaryDir dir;
	QString why;
	SipLab lab;
	PulseAudio sound;
	if (!lab.start(&why) || !sound.start(&why)) {
		std::fprintf(stderr, "fixtures: %s\n", qPrintable(why));
		return 2;
	}
	const uint32_t rate = 8000;
	// The microphone hears a 600 Hz tone all along.
	std::vector<int16_t> tone(size_t(rate * (seconds + 30) * 3));
	for (size_t i = 0; i < tone.size(); ++i)
		tone[i] = int16_t(8000 * std::sin(2 * M_PI * 600 * double(i) / rate));
	sound.play(PulseAudio::MicrophoneFeed, rate, tone);
	Baresip peer(lab, Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password));
	if (!peer.start(&why)) {
		std::fprintf(stderr, "baresip: %s\n", qPrintable(why));
		return 2;
	}
	auto log = std::make_shared<LogLines>();
	LoggingService::get()->addListener(log);
	auto core = Factory::get()->createCore((dir.path() + "/kestrovarc").toStdString(), "", nullptr);
	core->start();
	auto account = signInAlice(core, lab);
	if (!account) return 2;
	std::printf("network call on loopback, %.0f s per codec; load average %s\n", seconds,
	            loadAverage().c_str());
	int failed = 0;
	for (const char *codec : {"PCMU", "opus"}) {
		for (const auto &type : core->getAudioPayloadTypes())
			type->enable(type->getMimeType() == codec);
		// The baseline: registered, no call.
		runFor(core, 1);
		const double idleStart = ownCpuSeconds();
		runFor(core, idleSeconds);
		const double idlePercent = 100 * (ownCpuSeconds() - idleStart) / idleSeconds;

		auto callParams = core->createCallParams(nullptr);
		callParams->setAccount(account);
		auto call = core->inviteAddressWithParams(Address::parse(peer.aor().toStdString()), callParams);
		if (!call || !runUntil(core, [&] { return call->getState() == Call::State::StreamsRunning; }, 30)) {
			std::fprintf(stderr, "%s: the call did not connect\n", codec);
			failed = 1;
			continue;
		}
		runFor(core, 2);
		const double ownStart = ownCpuSeconds(), peerStart = processCpuSeconds(peer.pid());
		runFor(core, seconds);
		const double ownPercent = 100 * (ownCpuSeconds() - ownStart) / seconds;
		const double peerPercent = 100 * (processCpuSeconds(peer.pid()) - peerStart) / seconds;
		auto stats = call->getAudioStats();
		call->terminate();
		runUntil(core, [&] { return call->getState() == Call::State::Released; }, 20);
		runFor(core, 0.5);
		const std::string delays = log->find("from capture to RTP");
		const double perCall = std::max(0.0, ownPercent - idlePercent);
		std::printf("  %-5s program %.2f %% of one core in the call, %.2f %% registered only: %.2f %% per call;"
		            " baresip %.2f %%; per call / baresip %.2f\n",
		            codec, ownPercent, idlePercent, perCall, peerPercent, peerPercent > 0 ? perCall / peerPercent : 0);
		if (stats)
			std::printf("        statistics at the end: up %.1f kbit/s, down %.1f kbit/s, jitter %.2f ms, loss %.2f %%,"
			            " jitter buffer %.0f ms\n",
			            stats->getUploadBandwidth(), stats->getDownloadBandwidth(), stats->getInterarrivalJitterMs(),
			            stats->getReceiverLossRate(), stats->getJitterBufferSizeMs());
		const auto colon = delays.find(": ");
		std::printf("        delays added by the program: %s\n",
		            colon == std::string::npos ? "(not logged)" : delays.substr(colon + 2).c_str());
	}
	core->stop();
	LoggingService::get()->removeListener(log);
	return failed;
}
