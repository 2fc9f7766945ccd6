// The simulated parties' answers, read by the core when it places a call.
#pragma once

#include "kestrova/address.hh"
#include "kestrova/sim.hh"

namespace kestrova::sim::detail {

CallAnswer callAnswerFor(const Address &address);

} // namespace kestrova::sim::detail
