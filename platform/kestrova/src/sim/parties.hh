// The simulated parties' answers, read by the core when it places a call.
#pragma once

#include "kestrova/address.hh"
#include "kestrova/call.hh"
#include "kestrova/sim.hh"

namespace kestrova::sim::detail {

enum class DemoParty { None, Echo, Busy, NoAnswer, CallBack };
// The demo party at the address; None off the demo domain and for a party a test scripted.
DemoParty demoParty(const Address &address);
CallAnswer callAnswerFor(const Address &address);
// The service plays the party called: it rings, answers, refuses or calls back, as scripted or as the demo
// service's parties do.
void answerOutgoingCall(const std::shared_ptr<Core> &core, const std::shared_ptr<Call> &call);

} // namespace kestrova::sim::detail
