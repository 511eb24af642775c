// The radio-altitude callouts as a table of latches: arming above each
// threshold after start-up, firing once on the way down, in table order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi/Callouts.h"
#include "adi/UpdateCycle.h"
#include "tests/adi/CalloutNames.h"
#include "tests/adi/RowName.h"

namespace {

using adi::CalloutLatches;
using adi::kStartupCalls;
using aditest::Names;

// One evaluation; the names of the callouts fired, in the order played.
Names Evaluate(CalloutLatches& latches, double radioAltitudeFeet, uint32_t decisionHeightFeet,
               uint32_t startupCount = kStartupCalls) {
    return aditest::FiredNames(adi::RunCallouts(latches, radioAltitudeFeet, decisionHeightFeet, startupCount));
}

// Walks down from fromFeet to toFeet, both ends included when the steps land on them, and joins
// the names of all evaluations in firing order. The caller's latches carry over from one
// evaluation to the next, so a callout armed high up can fire further down. stepFeet must be above
// zero or the loop never ends.
Names Descend(CalloutLatches& latches, double fromFeet, double toFeet, double stepFeet, uint32_t decisionHeightFeet) {
    Names all;
    for (double feet = fromFeet; feet >= toFeet; feet -= stepFeet) {
        for (const std::string& name : Evaluate(latches, feet, decisionHeightFeet)) all.push_back(name);
    }
    return all;
}

// The row number doubles as the sound number, and FiredNames also picks its names by row, so
// reordering the table would break both.
TEST(Callouts, TableIsInLoadOrderWithTheCalloutSounds) {
    for (size_t i = 0; i < adi::kCalloutCount; ++i) EXPECT_EQ(adi::kCallouts[i].sound, i) << "row " << i;
}

// Steps of three feet mostly pass over the thresholds instead of hitting them. With a decision
// height of 250, the evaluation at 252 feet is silent and the one at 249 calls MIN, which puts it
// between 300 and 200.
TEST(Callouts, SteadyDescentCallsEachThresholdOnceAndMinimumsAtTheDecisionHeight) {
    CalloutLatches latches{};
    EXPECT_EQ(Descend(latches, 3000.0, -20.0, 3.0, 250),
              (Names{"2500", "1000", "500", "400", "300", "MIN", "200", "100", "50", "40", "30", "20", "10"}));
}

// The first evaluation at 1500 feet only arms. The 2500 row lies above the aircraft, stays unarmed
// and is missing from the descent. The last evaluation, at 0 feet, fires 50 down to 10 together,
// in table order.
TEST(Callouts, GaugeStartedInFlightArmsWhatLiesBelow) {
    CalloutLatches latches{};
    Evaluate(latches, 1500.0, 200);
    EXPECT_EQ(Descend(latches, 1400.0, 0.0, 100.0, 200),
              (Names{"1000", "500", "400", "300", "MIN", "200", "100", "50", "40", "30", "20", "10"}));
}

// Every count below kStartupCalls is tried at 5000 feet, high enough to arm the whole table if
// arming were allowed.
TEST(Callouts, NothingArmsBeforeTheStartupCountReachesThirty) {
    CalloutLatches latches{};
    for (uint32_t startup = 0; startup < kStartupCalls; ++startup) Evaluate(latches, 5000.0, 200, startup);
    EXPECT_EQ(Evaluate(latches, 0.0, 200, kStartupCalls - 1), Names{});
    EXPECT_EQ(Evaluate(latches, 0.0, 200), Names{}) << "not even once the count is reached: nothing was armed";
}

// One evaluation of a flight path and what it must fire.
struct Step {
    double radioAltitudeFeet;
    uint32_t decisionHeightFeet;
    Names fired;
};

// The steps of a path share one set of latches, so what a step must fire depends on the steps
// before it and their order matters.
struct Path {
    const char* name;
    std::vector<Step> steps;
};

class CalloutPath : public ::testing::TestWithParam<Path> {};

TEST_P(CalloutPath, FiresWhatEachEvaluationExpects) {
    CalloutLatches latches{};
    for (const Step& step : GetParam().steps) {
        // A mismatch does not end the path. Later steps run on the latches as they then are, so
        // read the first failure first.
        EXPECT_EQ(Evaluate(latches, step.radioAltitudeFeet, step.decisionHeightFeet), step.fired)
            << "at " << step.radioAltitudeFeet << " feet, decision height " << step.decisionHeightFeet;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Callouts, CalloutPath,
    ::testing::Values(
        Path{"minimums_first_when_the_decision_height_is_a_threshold", {{201.5, 200, {}}, {200.0, 200, {"MIN", "200"}}}},
        Path{"minimums_arms_only_above_one_foot_over", {{201.0, 200, {}}, {200.0, 200, {"200"}}}},
        Path{"fixed_callout_arms_at_exactly_one_foot_over",
             {{2500.5, 200, {}}, {2400.0, 200, {}}, {2501.0, 200, {}}, {2400.0, 200, {"2500"}}}},
        // The neighbouring doubles of the exact heights: a reading one step
        // off a whole foot must not pass for it.
        Path{"one_step_under_2501_does_not_arm_2500", {{2500.9999999999995, 200, {}}, {2400.0, 200, {}}}},
        Path{"one_step_under_301_does_not_arm_300", {{300.99999999999994, 200, {}}, {300.0, 200, {}}}},
        Path{"minimums_arms_one_step_above_one_foot_over",
             {{201.00000000000003, 200, {}}, {200.0, 200, {"MIN", "200"}}}},
        Path{"fires_exactly_at_the_threshold_not_one_step_above",
             {{301.0, 200, {}}, {300.00000000000006, 200, {}}, {300.0, 200, {"300"}}}},
        Path{"minimums_fires_exactly_at_the_decision_height_not_one_step_above",
             {{500.0, 23, {}}, {23.000000000000004, 23, {"400", "300", "200", "100", "50", "40", "30"}},
              {23.0, 23, {"MIN"}}}},
        Path{"hovering_in_the_one_foot_band_repeats_nothing",
             {{1001.0, 200, {}},
              {1000.0, 200, {"1000"}},
              {1000.5, 200, {}},
              {1000.9, 200, {}},
              {1000.0, 200, {}},
              {1000.99, 200, {}},
              {999.0, 200, {}},
              {1001.0, 200, {}},
              {1000.0, 200, {"1000"}}}},
        Path{"decision_height_zero_calls_minimums_at_touchdown",
             {{1.0, 0, {}}, {0.0, 0, {}}, {1.5, 0, {}}, {0.5, 0, {}}, {-3.0, 0, {"MIN"}}}},
        Path{"fast_descent_fires_every_threshold_passed", {{55.0, 200, {}}, {25.0, 200, {"50", "40", "30"}}}},
        Path{"raised_decision_height_fires_armed_minimums_at_once", {{600.0, 200, {}}, {600.0, 700, {"MIN"}}}}),
    aditest::RowName());

}  // namespace
