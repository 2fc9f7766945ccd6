// The world's dial plans as Factory::getDialPlans gives them, which the simulated service may replace.
#pragma once

#include <list>
#include <memory>

#include "kestrova/dial_plan.hh"

namespace kestrova::detail {
// This table from now on, in this order; an empty one brings the built-in table back.
void setDialPlans(std::list<std::shared_ptr<DialPlan>> plans);
} // namespace kestrova::detail
