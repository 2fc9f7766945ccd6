// Umbrella header of the SDK.
#pragma once

#include "kestrova/config.hh"
#include "kestrova/core.hh"
#include "kestrova/factory.hh"
#include "kestrova/logging.hh"
#include "kestrova/types.hh"
