// The demo parties at a pace of a test's own while it lives, the one found put back after (the shared main sets
// a short one).
#pragma once

#include "kestrova/sim.hh"

namespace kvtest {

class DemoTimeScale {
	using Activity = kestrova::sim::DemoActivity;

public:
	explicit DemoTimeScale(int percent)
	    : mCalls(kestrova::sim::demoTimeScale(Activity::Calls)),
	      mMessages(kestrova::sim::demoTimeScale(Activity::Messages)) {
		kestrova::sim::setDemoTimeScale(percent);
	}
	~DemoTimeScale() {
		kestrova::sim::setDemoTimeScale(Activity::Calls, mCalls);
		kestrova::sim::setDemoTimeScale(Activity::Messages, mMessages);
	}
	DemoTimeScale(const DemoTimeScale &) = delete;
	DemoTimeScale &operator=(const DemoTimeScale &) = delete;

private:
	int mCalls, mMessages;
};

} // namespace kvtest
