#pragma once
// What the ADI's moving parts show for their variables: attitude clamped to
// its travel (or the self-test's attitude while the test runs), deviation
// pointers centred when their signal leaves the scale, and the speed pointer.
#include "adi/AdiState.h"

namespace adi {

// An attitude part: held at ±limit, fixed at testValue during the self-test.
struct AttitudeRule {
    double limitDegrees;
    double testValueDegrees;
};
constexpr AttitudeRule kBankPointerRule{60.0, 30.0};
constexpr AttitudeRule kSpherePitchRule{43.0, -10.0};
constexpr AttitudeRule kSphereTurnRule{99999.0, 30.0};

double AttitudeValue(const AdiState& state, const AttitudeRule& rule, double degrees);

// Band limits of the deviation pointers and the ball: outside ±limit they centre.
constexpr double kLocalizerLimit = 127.0;
constexpr double kGlideSlopeLimit = 120.0;
constexpr double kBallLimit = 127.0;
constexpr double kRateOfTurnLimit = 500.0;

double ZeroOutsideBand(double value, double limit);

constexpr double kSpeedDeviationLimit = 50.0;

// The speed deviation within ±50, else 0; records which for the SPD DEV flag.
double SpeedPointerValue(AdiState& state);

}  // namespace adi
