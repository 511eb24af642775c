#pragma once
// What our two gauges publish to the host and the panel around them, read by
// both sides: the name each descriptor gives and each gauge's size, and the
// ADI's elements that the bench names when it logs what the gauge shows. The
// gauges build their descriptors and records from here; the standard panel
// lays them out and the bench watches them by the same rows.
#include <cstdint>

#include "frame/Elements.h"

namespace frame {

struct PublishedGauge {
    // As the descriptor gives it; a panel line writes it after the module's
    // name ("Vrex_Blue_ADI!Vrex_ADI").
    const char* name;
    // The background bitmap's, in which every position of the gauge is
    // given; the descriptor publishes the width.
    Size size;
};

constexpr PublishedGauge kRadioStackGauge = {"qv737_Radio", {458, 1225}};
constexpr PublishedGauge kAdiGauge = {"Vrex_ADI", {276, 258}};

// The ADI's four warning flags and its DH light, by the bitmap ids of their
// elements.
constexpr int32_t kAdiDhLightBitmap = 0x1100;
constexpr int32_t kAdiNavFlagBitmap = 0x2000;
constexpr int32_t kAdiGlideSlopeFlagBitmap = 0x2100;
constexpr int32_t kAdiRateOfTurnFlagBitmap = 0x2200;
constexpr int32_t kAdiSpeedDeviationFlagBitmap = 0x2300;

}  // namespace frame
