// The ADI's update steps, flag rules, pointer values and DH light as pure
// functions over its state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "adi/DhLight.h"
#include "adi/Pointers.h"
#include "adi/UpdateCycle.h"
#include "frame/RadioAltitude.h"
#include "tests/adi/RowName.h"

namespace {

using namespace adi;

// The second argument is in 256ths of a metre, so 50.0 * 256.0 is ground at 50 metres. 150 metres
// above sea level then leaves 100 metres, or 328.1 - 13 = 315.1 feet. In the last case the ground
// lies 5 metres above the aircraft and the result stays negative, about -29.4.
TEST(RadioAltitude, ConvertsHeightAboveGroundToFeetLessTheWheelOffset) {
    using frame::RadioAltitudeFeet;
    EXPECT_DOUBLE_EQ(RadioAltitudeFeet(100.0, 0.0), 100.0 * 3.281 - 13.0);
    EXPECT_DOUBLE_EQ(RadioAltitudeFeet(150.0, 50.0 * 256.0), 100.0 * 3.281 - 13.0);
    EXPECT_DOUBLE_EQ(RadioAltitudeFeet(20.0, 25.0 * 256.0), -5.0 * 3.281 - 13.0) << "not limited, may be negative";
}

TEST(UpdateCycle, StartupCountClimbsToThirtyAndHolds) {
    AdiState state;
    for (uint32_t call = 1; call <= 40; ++call) {
        StepCounters(state);
        // Calls 31 to 40 go past the limit on purpose: the count must stay there and not run on or
        // wrap to zero.
        EXPECT_EQ(state.startupCount, std::min(call, kStartupCalls));
    }
}

// One StepCounters call stands for one update call of the gauge. The call that ends the test also
// returns its count to zero, so the next test starts from a clean count.
TEST(UpdateCycle, SelfTestRunsThirtyFiveCallsAndEndsAtTheThirtySixth) {
    AdiState state;
    StartSelfTest(state);
    for (int call = 1; call <= 35; ++call) {
        StepCounters(state);
        ASSERT_TRUE(state.testActive) << "call " << call;
    }
    StepCounters(state);
    EXPECT_FALSE(state.testActive);
    EXPECT_EQ(state.testCount, 0u);
}

TEST(UpdateCycle, SecondTestClickRestartsTheTest) {
    AdiState state;
    StartSelfTest(state);
    // Twenty calls are used up before the second start. Had the count gone on, the test would end
    // at the 16th call of the loop below (20 + 16 = 36); reaching 35 proves that it began again.
    for (int call = 0; call < 20; ++call) StepCounters(state);
    // Set by hand as if the first test had already made its click. StartSelfTest has to clear it,
    // since RunFlagSteps clicks once per test.
    state.testClicked = true;
    StartSelfTest(state);
    EXPECT_FALSE(state.testClicked) << "the restarted test clicks again";
    for (int call = 1; call <= 35; ++call) {
        StepCounters(state);
        ASSERT_TRUE(state.testActive) << "call " << call << " after the second click";
    }
    StepCounters(state);
    EXPECT_FALSE(state.testActive);
}

// StepCounters itself puts the light out when the hold ends, together with the hold and its count,
// without waiting for EvaluateDhLight.
TEST(UpdateCycle, HeldDhLightGoesOutAtTheEighteenthCall) {
    AdiState state;
    HoldDhLight(state);
    for (int call = 1; call <= 17; ++call) {
        StepCounters(state);
        ASSERT_TRUE(state.dhHold && state.dhLight) << "call " << call;
    }
    StepCounters(state);
    EXPECT_FALSE(state.dhHold);
    EXPECT_FALSE(state.dhLight);
    EXPECT_EQ(state.dhHoldCount, 0u);
}

// Readings that give the wanted radio altitude, by the inverse of RadioAltitudeFeet over ground at
// zero. The two speed readings stay at zero.
StandAloneReadings AtRadioAltitude(double feet) { return {(feet + 13.0) / 3.281, 0.0, 0.0, 0.0}; }

TEST(UpdateCycle, SpeedDeviationIsVariable61LessVariable116) {
    AdiState state;
    // The fourth reading less the third: 150.5 - 120.0 = 30.5. Swapped, the sign would turn and
    // the speed pointer would move the wrong way.
    TakeReadings(state, StandAloneReadings{0.0, 0.0, 120.0, 150.5});
    EXPECT_DOUBLE_EQ(state.speedDeviation, 30.5);
}

// The phase neither advances nor resets above the decision height. Seven readings at 150 feet take
// it through 1 to 5, back to 0 and on to 1, and the reading at 5000 feet leaves it at 1.
TEST(UpdateCycle, FlashPhaseRunsZeroToFiveOnlyAtOrBelowTheDecisionHeight) {
    AdiState state;
    state.decisionHeightFeet = 200;
    TakeReadings(state, AtRadioAltitude(201.0));
    EXPECT_EQ(state.dhFlashCount, 0u) << "above the decision height the phase stands still";
    const uint32_t phases[] = {1, 2, 3, 4, 5, 0, 1};
    for (uint32_t expected : phases) {
        TakeReadings(state, AtRadioAltitude(150.0));
        EXPECT_EQ(state.dhFlashCount, expected);
    }
    TakeReadings(state, AtRadioAltitude(5000.0));
    EXPECT_EQ(state.dhFlashCount, 1u);
}

struct Flags {
    bool glideSlope, speedDeviation, nav, rateOfTurn;
};

void ExpectShown(const FlagOutcome& outcome, Flags expected, const std::string& when) {
    EXPECT_EQ(outcome.shown[kGlideSlopeFlag], expected.glideSlope) << "GLDSLP " << when;
    EXPECT_EQ(outcome.shown[kSpeedDeviationFlag], expected.speedDeviation) << "SPD DEV " << when;
    EXPECT_EQ(outcome.shown[kNavFlag], expected.nav) << "NAV " << when;
    EXPECT_EQ(outcome.shown[kRateOfTurnFlag], expected.rateOfTurn) << "R/T " << when;
}

// The same state goes through all the steps, because a click depends on what was announced before.
// The first steps announce a flag even if it is hidden, which is why SPD DEV counts among the
// three clicks; R/T is not announced. Afterwards one click falls to each flag that changes: GLDSLP
// alone at first, then SPD DEV and NAV together.
TEST(FlagSteps, FirstStepsAnnounceEachFlagOnceThenOnlyChangesClick) {
    AdiState state;
    FlagOutcome outcome = RunFlagSteps(state, 0.0, 0);
    ExpectShown(outcome, {true, false, true, false}, "without signals");
    EXPECT_EQ(outcome.clicks, 3u) << "GLDSLP, SPD DEV and NAV are announced at the first steps";
    EXPECT_EQ(RunFlagSteps(state, 0.0, 0).clicks, 0u);

    outcome = RunFlagSteps(state, 0.5, 0);
    ExpectShown(outcome, {false, false, true, false}, "with a glide slope");
    EXPECT_EQ(outcome.clicks, 1u);

    state.speedOutOfRange = true;
    outcome = RunFlagSteps(state, 0.5, 7);
    ExpectShown(outcome, {false, true, false, false}, "speed out of range, nav received");
    EXPECT_EQ(outcome.clicks, 2u);
    EXPECT_EQ(state.navSignal, 7);
}

// The first RunFlagSteps uses up the initial announcements, so that the clicks counted later
// belong to the test alone.
TEST(FlagSteps, SelfTestShowsAllFourFlagsWithOneClickAndAnnouncesNothing) {
    AdiState state;
    RunFlagSteps(state, 1.0, 1);  // all signals present: three flags announced hidden
    StartSelfTest(state);
    FlagOutcome outcome = RunFlagSteps(state, 1.0, 1);
    ExpectShown(outcome, {true, true, true, true}, "during the test");
    EXPECT_EQ(outcome.clicks, 1u);
    outcome = RunFlagSteps(state, 0.0, 0);
    ExpectShown(outcome, {true, true, true, true}, "during the test, signals lost");
    EXPECT_EQ(outcome.clicks, 0u) << "one click per test, flag changes unannounced";

    // Ended by hand, without the 36 counter steps. The flags are now compared with their last
    // announcement from before the test, all hidden, so the lost glide slope gives the single
    // click.
    state.testActive = false;
    outcome = RunFlagSteps(state, 0.0, 1);
    ExpectShown(outcome, {true, false, false, false}, "after the test");
    EXPECT_EQ(outcome.clicks, 1u) << "only GLDSLP differs from what was last announced";
}

// Any integer other than zero counts as a signal, negative ones included.
TEST(FlagSteps, NavSignalIsTheIntegerGivenNotItsTruthAsADouble) {
    AdiState state;
    EXPECT_TRUE(RunFlagSteps(state, 1.0, 0).shown[kNavFlag]);
    EXPECT_FALSE(RunFlagSteps(state, 1.0, -1).shown[kNavFlag]);
}

// One input to a rule, with the value expected in normal running and the one expected during the
// self-test.
struct AttitudeCase {
    const char* name;
    const AttitudeRule* rule;
    double degrees;
    double shown;
    double shownDuringTest;
};

class Attitude : public ::testing::TestWithParam<AttitudeCase> {};

// The test value replaces the input and does not depend on it: 75 and -75 degrees of bank both
// show 30 during the test.
TEST_P(Attitude, ClampedToItsTravelAndFixedDuringTheTest) {
    const AttitudeCase& row = GetParam();
    AdiState state;
    EXPECT_DOUBLE_EQ(AttitudeValue(state, *row.rule, row.degrees), row.shown);
    state.testActive = true;
    EXPECT_DOUBLE_EQ(AttitudeValue(state, *row.rule, row.degrees), row.shownDuringTest);
}

// The limits differ by part. At 75 degrees the bank pointer stops at 60 while the sphere turns on
// to 75, and the sphere's own limit only shows at 99999. Pitch stops at 43 either way.
INSTANTIATE_TEST_SUITE_P(
    Parts, Attitude,
    ::testing::Values(AttitudeCase{"bank_pointer_75", &kBankPointerRule, 75.0, 60.0, 30.0},
                      AttitudeCase{"bank_pointer_minus_75", &kBankPointerRule, -75.0, -60.0, 30.0},
                      AttitudeCase{"bank_pointer_60", &kBankPointerRule, 60.0, 60.0, 30.0},
                      AttitudeCase{"bank_pointer_45", &kBankPointerRule, 45.0, 45.0, 30.0},
                      AttitudeCase{"pitch_50", &kSpherePitchRule, 50.0, 43.0, -10.0},
                      AttitudeCase{"pitch_minus_50", &kSpherePitchRule, -50.0, -43.0, -10.0},
                      AttitudeCase{"pitch_43", &kSpherePitchRule, 43.0, 43.0, -10.0},
                      AttitudeCase{"pitch_minus_5", &kSpherePitchRule, -5.0, -5.0, -10.0},
                      AttitudeCase{"sphere_turn_75", &kSphereTurnRule, 75.0, 75.0, 30.0},
                      AttitudeCase{"sphere_turn_99999", &kSphereTurnRule, 99999.0, 99999.0, 30.0},
                      AttitudeCase{"sphere_turn_beyond", &kSphereTurnRule, 123456.0, 99999.0, 30.0},
                      AttitudeCase{"sphere_turn_beyond_negative", &kSphereTurnRule, -123456.0, -99999.0, 30.0}),
    aditest::RowName());

struct BandCase {
    const char* name;
    double limit;
    double value;
    double shown;
};

class Band : public ::testing::TestWithParam<BandCase> {};

// Unlike the attitude rules, which hold a value at its limit, a band drops it to zero: the
// localizer shows 127 at 127 but 0 at 127.5.
TEST_P(Band, ValueInsideTheBandLimitsIncludedElseZero) {
    EXPECT_DOUBLE_EQ(ZeroOutsideBand(GetParam().value, GetParam().limit), GetParam().shown);
}

// Not-a-number fails every ordered comparison. A check that zeroes only values found beyond the
// limit would let it through, so the check has to ask whether the value is inside.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Pointers, Band,
    ::testing::Values(BandCase{"localizer_127", kLocalizerLimit, 127.0, 127.0},
                      BandCase{"localizer_127_5", kLocalizerLimit, 127.5, 0.0},
                      BandCase{"localizer_minus_127", kLocalizerLimit, -127.0, -127.0},
                      BandCase{"localizer_minus_128", kLocalizerLimit, -128.0, 0.0},
                      BandCase{"glide_slope_120", kGlideSlopeLimit, 120.0, 120.0},
                      BandCase{"glide_slope_121", kGlideSlopeLimit, 121.0, 0.0},
                      BandCase{"glide_slope_minus_120", kGlideSlopeLimit, -120.0, -120.0},
                      BandCase{"ball_127", kBallLimit, 127.0, 127.0},
                      BandCase{"ball_minus_127_01", kBallLimit, -127.01, 0.0},
                      BandCase{"rate_of_turn_500", kRateOfTurnLimit, 500.0, 500.0},
                      BandCase{"rate_of_turn_501", kRateOfTurnLimit, 501.0, 0.0},
                      BandCase{"rate_of_turn_minus_501", kRateOfTurnLimit, -501.0, 0.0},
                      BandCase{"not_a_number_centres", kLocalizerLimit, kNaN, 0.0}),
    aditest::RowName());

TEST(SpeedPointer, FollowsWithinFiftyAndCentresBeyondWithTheFlagRaised) {
    struct Row {
        double deviation;
        double shown;
        bool outOfRange;
    };
    const Row rows[] = {{50.0, 50.0, false}, {-50.0, -50.0, false}, {12.5, 12.5, false},
                        {50.01, 0.0, true},  {-50.01, 0.0, true},   {0.0, 0.0, false}};
    // One state serves all rows, since SpeedPointerValue also writes speedOutOfRange. The last
    // row, 0.0, follows two rows that raised the flag and so proves that it is lowered again.
    AdiState state;
    for (const Row& row : rows) {
        state.speedDeviation = row.deviation;
        EXPECT_DOUBLE_EQ(SpeedPointerValue(state), row.shown) << row.deviation;
        EXPECT_EQ(state.speedOutOfRange, row.outOfRange) << row.deviation;
    }
}

struct DhCase {
    const char* name;
    uint32_t decisionHeightFeet;
    double radioAltitudeFeet;
    bool inWindow;
};

class DhWindow : public ::testing::TestWithParam<DhCase> {};

// EvaluateDhLight both returns the light and stores it in the state, so the two are checked
// together. Inside the window the light is on in phases 0 to 2 and off in the rest; outside it
// every phase is dark.
TEST_P(DhWindow, LitInTheLitPhasesOnlyInsideTheWindow) {
    const DhCase& row = GetParam();
    EXPECT_EQ(DhLightInWindow(row.radioAltitudeFeet, row.decisionHeightFeet), row.inWindow);
    AdiState state;
    state.decisionHeightFeet = row.decisionHeightFeet;
    state.radioAltitudeFeet = row.radioAltitudeFeet;
    for (uint32_t phase = 0; phase < kDhFlashPhases; ++phase) {
        state.dhFlashCount = phase;
        EXPECT_EQ(EvaluateDhLight(state), row.inWindow && phase <= 2) << "phase " << phase;
        EXPECT_EQ(state.dhLight, row.inWindow && phase <= 2);
    }
}

// The window reaches from the decision height down to 200 feet below it, both ends included: 500
// gives 300 to 500. The subtraction must not be done in unsigned arithmetic, because 100 - 200
// would wrap to 4294967196 and the cases around 100 and 0 feet would fail.
INSTANTIATE_TEST_SUITE_P(
    Altitudes, DhWindow,
    ::testing::Values(DhCase{"dh500_at_400", 500, 400.0, true}, DhCase{"dh500_at_500", 500, 500.0, true},
                      DhCase{"dh500_at_300", 500, 300.0, true}, DhCase{"dh500_at_250", 500, 250.0, false},
                      DhCase{"dh500_just_above", 500, 500.5, false}, DhCase{"dh200_at_0", 200, 0.0, true},
                      DhCase{"dh200_below_ground", 200, -0.5, false},
                      // The neighbouring doubles of the window's edges are outside it.
                      DhCase{"dh500_one_step_above", 500, 500.00000000000006, false},
                      DhCase{"dh500_at_the_lower_edge", 500, 300.0, true},
                      DhCase{"dh500_one_step_below_the_lower_edge", 500, 299.99999999999994, false},
                      DhCase{"dh200_one_step_below_ground", 200, -5e-324, false},
                      // Under 200 feet the window reaches below the ground.
                      DhCase{"dh100_at_0", 100, 0.0, true}, DhCase{"dh100_at_minus_100", 100, -100.0, true},
                      DhCase{"dh100_at_minus_101", 100, -101.0, false}, DhCase{"dh0_at_0", 0, 0.0, true},
                      DhCase{"dh0_at_1", 0, 1.0, false},
                      DhCase{"dh_largest_unsigned", 0xFFFFFFFFu, 4294967295.0 - 200.0, true}),
    aditest::RowName());

TEST(DhLight, HeldLightStaysLitFarAboveTheDecisionHeight) {
    AdiState state;
    state.radioAltitudeFeet = 20000.0;
    // Altitude and phase would each keep the light dark here, so only the hold can light it. With
    // the hold cleared, the same values give a dark light.
    state.dhFlashCount = 5;
    HoldDhLight(state);
    EXPECT_TRUE(EvaluateDhLight(state));
    state.dhHold = false;
    EXPECT_FALSE(EvaluateDhLight(state)) << "after the hold the light is computed again";
}

}  // namespace
