/*
 * Passes bytes between a loopback client and an upstream port on one background thread, and closes
 * both sockets when the reply quota is used up. The constructor listens and starts the thread,
 * which handles one client at a time while others wait in the listen queue. The destructor wakes
 * the thread through a pipe and joins it before closing the descriptors.
 */
#include "CuttingRelay.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

CuttingRelay::CuttingRelay(quint16 upstreamPort, int cutAfter) : mUpstream(upstreamPort), mCutAfter(cutAfter) {
	mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t length = sizeof address;
	// The address asks for port 0, so the kernel picks a free one and getsockname reads it back. A
	// failure here leaves port() at 0 and no thread running.
	if (mListen < 0 || ::bind(mListen, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
	    ::listen(mListen, 16) != 0 || ::getsockname(mListen, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
	    ::pipe2(mStop, O_CLOEXEC) != 0)
		return;
	mPort = ntohs(address.sin_port);
	mThread = std::thread([this] { serve(); });
}

CuttingRelay::~CuttingRelay() {
	// The byte is never read, so the pipe stays readable and ends the inner poll loop and then the
	// outer one.
	if (mStop[1] >= 0) (void)!::write(mStop[1], "x", 1);
	if (mThread.joinable()) mThread.join();
	for (int fd : {mListen, mStop[0], mStop[1]})
		if (fd >= 0) ::close(fd);
}

void CuttingRelay::serve() {
	for (;;) {
		pollfd waiting[2] = {{mListen, POLLIN, 0}, {mStop[0], POLLIN, 0}};
		if (::poll(waiting, 2, -1) < 0) continue;
		if (waiting[1].revents) return;
		const int client = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
		if (client < 0) continue;
		const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		address.sin_port = htons(mUpstream);
		if (upstream >= 0 && ::connect(upstream, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
			int passed = 0;
			for (bool open = true; open;) {
				pollfd ends[3] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}, {mStop[0], POLLIN, 0}};
				if (::poll(ends, 3, -1) < 0) continue;
				if (ends[2].revents) open = false;
				char buffer[4096];
				if (open && ends[0].revents) {
					const ssize_t n = ::read(client, buffer, sizeof buffer);
					open = n > 0 && ::write(upstream, buffer, size_t(n)) == n;
				}
				if (open && ends[1].revents) {
					ssize_t n = ::read(upstream, buffer, sizeof buffer);
					// Trims the last piece to the exact quota: with mCutAfter at 5000, a first
					// read of 4096 passes whole and only 904 bytes of the next one do.
					if (n > 0 && passed + n > mCutAfter) n = mCutAfter - passed;
					if (n > 0 && ::write(client, buffer, size_t(n)) == n) passed += int(n);
					open = n > 0 && passed < mCutAfter;
				}
			}
		}
		if (upstream >= 0) ::close(upstream);
		::close(client);
	}
}

} // namespace kvtest
