#pragma once
// A host set up as the simulator sets itself up for a flight: its radio
// variables at their start state, and every event a gauge sends answered as
// the simulator answers it (SimulatedEvents.h). Every driver of the host
// that flies gauges starts it this way: the flight loop (and so every
// program of ours), the tests and the benchmarks.
#include <cstdint>
#include <functional>

#include "host/PanelHost.h"

namespace host {

// Told of each event a gauge sends, before and after the answer.
struct EventWatch {
    std::function<void(uint32_t id, uint32_t parameter)> sent;
    std::function<void(uint32_t id, uint32_t parameter)> answered;
};

void StartAsTheSimulator(PanelHost& host, EventWatch watch = {});

}  // namespace host
