#pragma once
// The aircraft as the keys fly it: attitude, altitude and vertical speed,
// and the decision height the panel publishes. Plain state and small steps,
// so tests drive it without a window.
#include <cstdint>

#include "bench/live/LiveKeys.h"

namespace bench {

constexpr double kPitchStepDegrees = 1;
constexpr double kBankStepDegrees = 5;
constexpr double kVerticalSpeedStepFeetPerMinute = 500;
constexpr double kMaxVerticalSpeedFeetPerMinute = 6000;
constexpr double kDecisionHeightStepFeet = 10;

struct ManualFlight {
    double pitchDegrees = 0;
    double bankDegrees = 0;
    double altitudeFeet = 0;
    double groundFeet = 0;
    double verticalSpeedFeetPerMinute = 0;
    double decisionHeightFeet = 0;
};

// Applies one flight command within the limits the scenario format allows;
// returns true when the decision height changed. Other commands do nothing.
bool Steer(ManualFlight& flight, LiveCommand command);

// Moves the aircraft on by `seconds` at its vertical speed, up to the
// highest altitude a scenario may give and down to touchdown, where it stops
// sinking.
void FlyOn(ManualFlight& flight, double seconds);

// The altitude at which the wheels touch the ground.
double TouchdownAltitudeFeet(const ManualFlight& flight);

}  // namespace bench
