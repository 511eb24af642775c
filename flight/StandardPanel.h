#pragma once
// The standard panel, which the bench lays out when given no panel file and
// the trace places a scenario's panel-pixel clicks on: the radio stack at
// (0, 0) and the ADI right of it, a gap apart, both at their own size.
#include <cstdint>
#include <vector>

#include "flight/GaugeMap.h"

namespace flight {

// How scenario clicks and the bench's log name our two gauges.
constexpr const char* kRadioLabel = "radio";
constexpr const char* kAdiLabel = "adi";

// The room the standard panel leaves between the radio stack and the ADI.
constexpr int32_t kWindowGap = 12;

// The radio stack, then the ADI, in drawing order.
std::vector<MappedGauge> StandardPanelMap();

}  // namespace flight
