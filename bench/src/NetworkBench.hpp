#pragma once

// What the network benches share: CPU readings, the core's loop as the program runs it, and the lab's account.

#include <QCoreApplication>
#include <QThread>
#include <kestrova/kestrova.hh>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "PulseAudio.hpp"
#include "SipLab.hpp"

namespace network_bench {

// Seconds of CPU this process has used.
inline double ownCpuSeconds() {
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
	       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Seconds of CPU another process has used, from /proc (0 when it is gone).
inline double processCpuSeconds(pid_t pid) {
	std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
	std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
	const auto end = text.rfind(')');
	if (end == std::string::npos) return 0;
	std::istringstream fields(text.substr(end + 2));
	std::string field;
	unsigned long utime = 0, stime = 0;
	// After the name: state is field 3; utime and stime are fields 14 and 15.
	for (int i = 3; i <= 15 && fields >> field; ++i) {
		if (i == 14) utime = std::stoul(field);
		if (i == 15) stime = std::stoul(field);
	}
	return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// The machine's load average, as /proc/loadavg gives its first three figures.
inline std::string loadAverage() {
	std::ifstream load("/proc/loadavg");
	std::string a, b, c;
	load >> a >> b >> c;
	return a + " " + b + " " + c;
}

// The core's loop (iterate every 20 ms) until the condition holds or that many seconds went.
template <class Condition>
bool runUntil(const std::shared_ptr<kestrova::Core> &core, Condition condition, int seconds) {
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
	while (std::chrono::steady_clock::now() < end) {
		core->iterate();
		if (condition()) return true;
		QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
		QThread::msleep(20);
	}
	return condition();
}

// alice registered at the lab's registrar over UDP as the core's default account, the lab's sound devices chosen;
// her account, or null with a line on stderr when she is not registered within 30 s.
inline std::shared_ptr<kestrova::Account> signInAlice(const std::shared_ptr<kestrova::Core> &core, const kvtest::SipLab &lab) {
	using namespace kestrova;
	using kvtest::SipLab;
	core->addAuthInfo(
	    Factory::get()->createAuthInfo(SipLab::Alice.name, "", SipLab::Alice.password, "", "", SipLab::Domain));
	auto params = core->createAccountParams();
	params->setIdentityAddress(Address::parse(std::string("sip:alice@") + SipLab::Domain));
	params->setServerAddress(Address::parse(lab.registrar("udp").toStdString()));
	params->enableRegister(true);
	auto account = core->createAccount(params);
	core->addAccount(account);
	core->setDefaultAccount(account);
	if (!runUntil(core, [&] { return account->getState() == RegistrationState::Ok; }, 30)) {
		std::fprintf(stderr, "not registered\n");
		return nullptr;
	}
	for (const auto &device : core->getExtendedAudioDevices()) {
		if (device->getId() == kvtest::PulseAudio::Microphone) core->setInputAudioDevice(device);
		if (device->getId() == kvtest::PulseAudio::Speaker) core->setOutputAudioDevice(device);
	}
	return account;
}

} // namespace network_bench
