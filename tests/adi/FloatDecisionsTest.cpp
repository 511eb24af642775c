// The ADI's float decisions on host readings as the bench gives them for
// flights held at whole feet: the radio altitude and the speed deviation to
// the last bit, and what the callouts, the DH light's flash and its window
// decide on them. Every expected value is the formula in 64-bit doubles,
// rounded after each operation, as an independent model computes it (Python
// floats): on the x87 unit the gauge gives these only while it holds the
// precision at 53 bits itself, so this file also runs, in the native suite,
// against the logic compiled for the x87 at 24, 53 and 64 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi/Callouts.h"
#include "adi/DhLight.h"
#include "adi/Pointers.h"
#include "adi/UpdateCycle.h"
#include "platform/FloatPrecision.h"
#include "tests/adi/CalloutNames.h"
#include "tests/adi/RowName.h"

namespace {

using namespace adi;
using aditest::Names;

// Variables 73 and 2 for an aircraft at a whole number of feet over ground
// at a whole number of feet: feet ÷ 3.281 metres, and the ground's metres
// × 256, the way the bench's simulated aircraft sets them.
struct HostHeights {
    double altitudeMetres;
    double groundElevation256thsMetre;
};
constexpr HostHeights k414FeetOver100{126.18104236513257, 7802.499238037183};
constexpr HostHeights k314FeetOver0{95.70252971654983, 0.0};
constexpr HostHeights k213FeetOver100{64.91923194148126, 7802.499238037183};
constexpr HostHeights k136FeetOver100{41.45077720207254, 7802.499238037183};
constexpr HostHeights k127FeetOver100{38.70771106370009, 7802.499238037183};
// On the runway: the altitude of the point 13 feet above the wheels.
constexpr HostHeights kRunwayAt6Feet{5.790917403230722, 468.149954282231};
constexpr HostHeights kRunwayAt7Feet{6.09570252971655, 546.1749466626028};
constexpr HostHeights kRunwayAt1000Feet{308.74733313014326, 78024.99238037184};

// One update call with an evaluation, at a decision height.
struct Step {
    HostHeights heights;
    uint32_t decisionHeightFeet;
    double radioAltitudeFeet;  // to the last bit
    bool flashPhaseAdvances;   // the decision height is at or above the radio altitude
    bool inDhWindow;
    Names fired;
};

struct Flight {
    const char* name;
    std::vector<Step> steps;
};

void FlyAndCheck(const Flight& flight) {
    AdiState state;
    CalloutLatches latches{};
    for (size_t i = 0; i < flight.steps.size(); ++i) {
        const Step& step = flight.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        state.decisionHeightFeet = step.decisionHeightFeet;
        const uint32_t phaseBefore = state.dhFlashCount;
        TakeReadings(state, {step.heights.altitudeMetres, step.heights.groundElevation256thsMetre, 0.0, 0.0});
        EXPECT_EQ(state.radioAltitudeFeet, step.radioAltitudeFeet);
        EXPECT_EQ(state.dhFlashCount != phaseBefore, step.flashPhaseAdvances);
        EXPECT_EQ(DhLightInWindow(state.radioAltitudeFeet, state.decisionHeightFeet), step.inDhWindow);
        EXPECT_EQ(aditest::FiredNames(RunCallouts(latches, state.radioAltitudeFeet, state.decisionHeightFeet,
                                                  kStartupCalls)),
                  step.fired);
    }
}

const Flight kHeldAtWholeFeet[] = {
    // 414 − 100 − 13 is 301 in whole feet, but the formula's double lies
    // one step under it: the 300 callout never arms, so it is not called
    // on the way down.
    Flight{"level_at_414_over_100_then_down",
           {{k414FeetOver100, 200, 300.99999999999994, false, false, {}},
            {k213FeetOver100, 200, 100.0, true, true, {"MIN", "200", "100"}}}},
    Flight{"level_at_314_over_0_arms_300",
           {{k314FeetOver0, 200, 301.0, false, false, {}},
            {k213FeetOver100, 200, 100.0, true, true, {"MIN", "300", "200", "100"}}}},
    // Held at 213 feet over 100, the radio altitude is 100 exactly: "100" at once.
    Flight{"down_to_213_over_100_calls_100",
           {{k314FeetOver0, 0, 301.0, false, false, {}},
            {k213FeetOver100, 0, 100.0, false, false, {"300", "200", "100"}}}},
    // Exactly at the decision height: minimums, and the light flashes.
    Flight{"dh23_held_at_136_over_100",
           {{k314FeetOver0, 23, 301.0, false, false, {}},
            {k136FeetOver100, 23, 23.0, true, true, {"MIN", "300", "200", "100", "50", "40", "30"}},
            {k136FeetOver100, 22, 23.0, false, false, {}}}},
    // Exactly at the window's lower edge, 200 feet under the decision height.
    Flight{"dh214_held_at_127_over_100",
           {{k127FeetOver100, 214, 14.0, true, true, {}}, {k127FeetOver100, 215, 14.0, true, false, {}}}},
    // On the runway the decision height of 200 puts the lower edge at 0,
    // and the formula's double decides: 0 at a 6-foot field, a step
    // above at 7 feet, a step below at 1000 feet.
    Flight{"runway_of_a_6_foot_field_dh200", {{kRunwayAt6Feet, 200, 0.0, true, true, {}}}},
    Flight{"runway_of_a_7_foot_field_dh200", {{kRunwayAt7Feet, 200, 1.7763568394002505e-15, true, true, {}}}},
    Flight{"runway_of_a_1000_foot_field_dh200",
           {{kRunwayAt1000Feet, 200, -1.7763568394002505e-15, true, false, {}}}},
};

class FloatDecisions : public ::testing::TestWithParam<Flight> {};

TEST_P(FloatDecisions, DecideOnTheDoublesOfTheFormula) { FlyAndCheck(GetParam()); }

INSTANTIATE_TEST_SUITE_P(HeldAtWholeFeet, FloatDecisions, ::testing::ValuesIn(kHeldAtWholeFeet), aditest::RowName());

struct SpeedCase {
    const char* name;
    double speed;            // variable 61
    double subtractedSpeed;  // variable 116
    double deviation;        // to the last bit
    bool outOfRange;
};

void CheckSpeedDeviation(const SpeedCase& row) {
    AdiState state;
    TakeReadings(state, {0.0, 0.0, row.subtractedSpeed, row.speed});
    EXPECT_EQ(state.speedDeviation, row.deviation);
    EXPECT_EQ(SpeedPointerValue(state), row.outOfRange ? 0.0 : row.deviation);
    EXPECT_EQ(state.speedOutOfRange, row.outOfRange);
}

// Differences a step either side of ±50 knots, which a 24-bit difference
// rounds onto ±50 itself.
const SpeedCase kAtFiftyKnots[] = {
    SpeedCase{"one_step_above_50", 150.3, 100.3, 50.000000000000014, true},
    SpeedCase{"one_step_under_50", 150.2, 100.2, 49.999999999999986, false},
    SpeedCase{"one_step_below_minus_50", 100.3, 150.3, -50.000000000000014, true},
    SpeedCase{"one_step_over_minus_50", 100.2, 150.2, -49.999999999999986, false},
    SpeedCase{"exactly_50", 190.0, 140.0, 50.0, false},
};

class SpeedDeviationDecision : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedDeviationDecision, IsTheDoubleOfTheDifference) { CheckSpeedDeviation(GetParam()); }

INSTANTIATE_TEST_SUITE_P(AtFiftyKnots, SpeedDeviationDecision, ::testing::ValuesIn(kAtFiftyKnots), aditest::RowName());

// A host may run its thread rounding down, up or toward zero; every flight
// and speed above decides as it does rounding to the nearest. The x87 unit
// rounds by the host's mode (SSE by its own register, which the host's x87
// setting leaves alone), so this holds on the x87 only because the gauge
// sets round-to-nearest with its 53 bits.
struct HostRounding {
    const char* name;
    platform::X87Rounding rounding;
};

class HostRoundingDecisions : public ::testing::TestWithParam<HostRounding> {};

TEST_P(HostRoundingDecisions, AreThoseOfRoundingToNearest) {
    const platform::X87PrecisionScope host(platform::X87PrecisionScope::Current(), GetParam().rounding);
    ASSERT_EQ(platform::X87PrecisionScope::CurrentRounding(), GetParam().rounding);
    for (const Flight& flight : kHeldAtWholeFeet) {
        SCOPED_TRACE(flight.name);
        FlyAndCheck(flight);
    }
    for (const SpeedCase& row : kAtFiftyKnots) {
        SCOPED_TRACE(row.name);
        CheckSpeedDeviation(row);
    }
    EXPECT_EQ(platform::X87PrecisionScope::CurrentRounding(), GetParam().rounding) << "the gauge gives the host's mode back";
}

INSTANTIATE_TEST_SUITE_P(
    EveryOtherMode, HostRoundingDecisions,
    ::testing::Values(HostRounding{"down", platform::X87Rounding::kDown}, HostRounding{"up", platform::X87Rounding::kUp},
                      HostRounding{"toward_zero", platform::X87Rounding::kTowardZero}),
    aditest::RowName());

}  // namespace
