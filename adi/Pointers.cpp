/*
 * Limits, centres or overrides the readings behind the moving parts.
 */
#include "adi/Pointers.h"

namespace adi {
namespace {

// A NaN fails both comparisons and so counts as outside.
bool InBand(double value, double limit) { return value >= -limit && value <= limit; }

}  // namespace

double AttitudeValue(const AdiState& state, const AttitudeRule& rule, double degrees) {
    if (state.testActive) return rule.testValueDegrees;
    if (degrees < -rule.limitDegrees) return -rule.limitDegrees;
    if (degrees > rule.limitDegrees) return rule.limitDegrees;
    return degrees;
}

double ZeroOutsideBand(double value, double limit) { return InBand(value, limit) ? value : 0.0; }

double SpeedPointerValue(AdiState& state) {
    const bool inRange = InBand(state.speedDeviation, kSpeedDeviationLimit);
    // A deviation of 60 is returned as 0; only this latch tells it from a true zero.
    state.speedOutOfRange = !inRange;
    return inRange ? state.speedDeviation : 0.0;
}

}  // namespace adi
