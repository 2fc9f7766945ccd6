// A network video call on loopback, measured: the SDK layer (optimised) registered at a Kamailio of its own calls
// baresip through it with video both ways, VP8 at one size, rate and bit rate on each side (the program's camera
// the test pattern, baresip's its fake camera), PulseAudio devices of its own for the sound. Figures: the CPU of
// this process in the call less its CPU while only registered (the same run, just before), beside baresip's own
// CPU over the same call; the frame rates received and sent as the call's parameters measure them; the video's
// statistics at the end. Budget: the program's CPU per call at most twice baresip's, and at least 20 frames a
// second received of baresip's 30. Built and run by bench/video-call; exits 1 when over the budget.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <kestrova/kestrova.hh>

#include <chrono>
#include <cstdio>
#include <fstream>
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

constexpr double CpuRatioBudget = 2.0;
constexpr double ReceivedFpsBudget = 20;

// The core's own loop for that long, as the program runs it (iterate every 20 ms); the mean of the frame rates
// read once a second.
struct Rates {
	double received = 0, sent = 0;
};
Rates runFor(const std::shared_ptr<Core> &core, double seconds, const std::shared_ptr<Call> &call = {}) {
	const auto start = std::chrono::steady_clock::now();
	const auto end = start + std::chrono::milliseconds(int64_t(seconds * 1000));
	auto next = start + std::chrono::seconds(1);
	Rates sum;
	int readings = 0;
	while (std::chrono::steady_clock::now() < end) {
		core->iterate();
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
		QThread::msleep(20);
		if (call && std::chrono::steady_clock::now() >= next) {
			next += std::chrono::seconds(1);
			if (auto current = call->getCurrentParams()) {
				sum.received += current->getReceivedFramerate();
				sum.sent += current->getSentFramerate();
				++readings;
			}
		}
	}
	if (readings > 0) sum = {sum.received / readings, sum.sent / readings};
	return sum;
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
	// The program sends 640x480 at 30 frames a second at up to 1000 kbit/s: baresip the same.
	auto options = Baresip::Options::of(SipLab::Bob.name, SipLab::Bob.password);
	options.video = true;
	options.videoSize = QStringLiteral("640x480");
	options.videoFps = 30;
	options.videoKbps = 1000;
	options.codecs = QStringLiteral("pcmu");
	Baresip peer(lab, options);
	if (!peer.start(&why)) {
		std::fprintf(stderr, "baresip: %s\n", qPrintable(why));
		return 2;
	}
	auto core = Factory::get()->createCore((dir.path() + "/kestrovarc").toStdString(), "", nullptr);
	core->start();
	auto config = core->getConfig();
	config->setString("video", "test_source", "pattern");
	config->setInt("video", "bitrate_kbps", 1000);
	core->reloadVideoDevices();
	if (core->setVideoDevice("Test pattern") != 0) {
		std::fprintf(stderr, "no test pattern among the video devices\n");
		return 2;
	}
	for (const auto &type : core->getAudioPayloadTypes())
		type->enable(type->getMimeType() == "PCMU");
	auto account = signInAlice(core, lab);
	if (!account) return 2;
	std::printf("network video call on loopback, VP8 640x480 30 fps each way, %.0f s; load average %s\n", seconds,
	            loadAverage().c_str());
	// The baseline: registered, no call.
	runFor(core, 1);
	const double idleStart = ownCpuSeconds();
	runFor(core, idleSeconds);
	const double idlePercent = 100 * (ownCpuSeconds() - idleStart) / idleSeconds;

	auto callParams = core->createCallParams(nullptr);
	callParams->setAccount(account);
	callParams->enableVideo(true);
	callParams->enableCamera(true);
	callParams->setVideoDirection(MediaDirection::SendRecv);
	auto call = core->inviteAddressWithParams(Address::parse(peer.aor().toStdString()), callParams);
	if (!call || !runUntil(core, [&] { return call->getState() == Call::State::StreamsRunning; }, 30)) {
		std::fprintf(stderr, "the call did not connect\n");
		return 2;
	}
	// The first pictures and the encoders' start are left out.
	runFor(core, 3);
	const double ownStart = ownCpuSeconds(), peerStart = processCpuSeconds(peer.pid());
	const Rates rates = runFor(core, seconds, call);
	const double ownPercent = 100 * (ownCpuSeconds() - ownStart) / seconds;
	const double peerPercent = 100 * (processCpuSeconds(peer.pid()) - peerStart) / seconds;
	auto stats = call->getVideoStats();
	auto current = call->getCurrentParams();
	const auto received = current ? current->getReceivedVideoDefinition() : nullptr;
	const auto sent = current ? current->getSentVideoDefinition() : nullptr;
	call->terminate();
	runUntil(core, [&] { return call->getState() == Call::State::Released; }, 20);
	core->stop();

	const double perCall = std::max(0.0, ownPercent - idlePercent);
	const double ratio = peerPercent > 0 ? perCall / peerPercent : 0;
	std::printf("  program %.2f %% of one core in the call, %.2f %% registered only: %.2f %% per call\n", ownPercent,
	            idlePercent, perCall);
	std::printf("  baresip %.2f %% over the same call (its process: SIP, audio, VP8 both ways)\n", peerPercent);
	std::printf("  per call / baresip %.2f (budget <= %.1f)\n", ratio, CpuRatioBudget);
	std::printf("  frames received %.1f /s (budget >= %.0f; baresip sends 30), sent %.1f /s; received %dx%d, sent "
	            "%dx%d\n",
	            rates.received, ReceivedFpsBudget, rates.sent, received ? received->getWidth() : 0,
	            received ? received->getHeight() : 0, sent ? sent->getWidth() : 0, sent ? sent->getHeight() : 0);
	if (stats)
		std::printf("  video statistics at the end: up %.1f kbit/s, down %.1f kbit/s, loss %.2f %%\n",
		            stats->getUploadBandwidth(), stats->getDownloadBandwidth(), stats->getReceiverLossRate());
	int status = 0;
	if (peerPercent <= 0 || ratio > CpuRatioBudget) {
		std::printf("OVER BUDGET: the program's CPU per call is %.2fx baresip's\n", ratio);
		status = 1;
	}
	if (rates.received < ReceivedFpsBudget) {
		std::printf("OVER BUDGET: %.1f frames a second received\n", rates.received);
		status = 1;
	}
	return status;
}
