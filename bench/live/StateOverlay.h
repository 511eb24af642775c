#pragma once
// The simulated state as the overlay shows it: the flight's mode and the
// host variables the gauges read, in the units a pilot reads them.
#include <string>
#include <vector>

#include "bench/live/LiveFlight.h"
#include "host/VariableStore.h"

namespace bench {

// The overlay's lines, top to bottom. The radios' BCD variables read as
// frame/HostBcd.h writes them, the radio altitude as frame/RadioAltitude.h
// derives it.
std::vector<std::string> StateOverlayLines(const LiveFlight& flight, const host::VariableStore& variables);

}  // namespace bench
