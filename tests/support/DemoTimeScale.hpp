// The demo parties at a pace of a test's own while it lives, the one found put back after (the shared main sets
// a short one).
#pragma once

#include "kestrova/sim.hh"

namespace kvtest {

class DemoTimeScale {
public:
	explicit DemoTimeScale(int percent) : mPrevious(kestrova::sim::demoTimeScale()) {
		kestrova::sim::setDemoTimeScale(percent);
	}
	~DemoTimeScale() {
		kestrova::sim::setDemoTimeScale(mPrevious);
	}
	DemoTimeScale(const DemoTimeScale &) = delete;
	DemoTimeScale &operator=(const DemoTimeScale &) = delete;

private:
	int mPrevious;
};

} // namespace kvtest
