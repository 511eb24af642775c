#pragma once
// The simulated state as the overlay shows it: the flight's mode and the
// host variables the gauges read, in the units a pilot reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/live/LiveFlight.h"
#include "host/VariableStore.h"

// Four BCD digits as the number they write: 0x1234 gives 1234. A nibble
// above 9 is read as 9, as no radio shows more.
uint32_t FromBcd(uint32_t bcd);

std::vector<std::string> StateOverlayLines(const LiveFlight& flight, const VariableStore& variables);
