#pragma once

#include <QtGlobal>
#include <thread>

namespace kvtest {

// A loopback relay to an upstream port that closes each connection once it has passed cutAfter bytes of the
// upstream's reply.
class CuttingRelay {
public:
	CuttingRelay(quint16 upstreamPort, int cutAfter);
	~CuttingRelay();
	quint16 port() const {
		return mPort;
	}

private:
	void serve();
	quint16 mUpstream;
	int mCutAfter;
	int mListen = -1;
	int mStop[2] = {-1, -1};
	quint16 mPort = 0;
	std::thread mThread;
};

} // namespace kvtest
