#pragma once
// Tuning and transfer as pure functions over a head: the limits of every
// tuning step, the step itself, the switch, and the BCD value sent to the
// simulator.
#include <cstdint>

#include "radio/RadioHeads.h"

namespace radio {

enum class TuningDirection : uint8_t { kUp, kDown };

// A step is taken only while the frequency before it lies within the limit,
// compared unsigned; the bands' ranges follow from these (COMM 118.00 to
// 136.95 MHz, NAV 108.00 to 117.95 MHz, ADF 200 to 999 kHz).
struct TuningLimit {
    TuningBand band;
    uint32_t step;
    uint32_t upAtMost;
    uint32_t downAtLeast;
};

constexpr TuningLimit kTuningLimits[] = {
    {TuningBand::kComm, 100, 13595, 11900},
    {TuningBand::kComm, 5, 13690, 11805},
    {TuningBand::kNav, 100, 11695, 10900},
    {TuningBand::kNav, 5, 11790, 10805},
    {TuningBand::kAdf, 100, 899, 300},
    {TuningBand::kAdf, 10, 989, 210},
    {TuningBand::kAdf, 1, 998, 201},
};

// The row of a band's step; a row of step 0 when the band has no such step.
constexpr TuningLimit TuningLimitFor(TuningBand band, uint32_t step) {
    for (const TuningLimit& limit : kTuningLimits) {
        if (limit.band == band && limit.step == step) return limit;
    }
    return TuningLimit{band, 0, 0, 0};
}

// The frequency after one click on a knob child; unchanged beyond the limit.
uint32_t StepFrequency(uint32_t frequency, const TuningLimit& limit, TuningDirection direction);

// The active side's frequency as the simulator takes it: its last four
// decimal digits in BCD.
uint32_t ActiveFrequencyBcd(const RadioHead& head);

// Swaps the active side.
void ThrowTransferSwitch(RadioHead& head);

}  // namespace radio
