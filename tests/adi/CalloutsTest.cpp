// The radio-altitude callouts as a table of latches: arming above each
// threshold after start-up, firing once on the way down, in table order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi/Callouts.h"
#include "adi/UpdateCycle.h"

namespace {

using adi::CalloutLatches;
using adi::kStartupCalls;
using Names = std::vector<std::string>;

const char* const kCalloutNames[adi::kCalloutCount] = {"MIN", "2500", "1000", "500", "400", "300", "200",
                                                       "100", "50",   "40",   "30",  "20",  "10"};

// One evaluation; the names of the callouts fired, in the order played.
Names Evaluate(CalloutLatches& latches, double radioAltitudeFeet, uint32_t decisionHeightFeet,
               uint32_t startupCount = kStartupCalls) {
    const adi::FiredCallouts fired = adi::RunCallouts(latches, radioAltitudeFeet, decisionHeightFeet, startupCount);
    Names names;
    for (size_t i = 0; i < adi::kCalloutCount; ++i) {
        if ((fired >> i & 1) != 0) names.push_back(kCalloutNames[i]);
    }
    return names;
}

Names Descend(CalloutLatches& latches, double fromFeet, double toFeet, double stepFeet, uint32_t decisionHeightFeet) {
    Names all;
    for (double feet = fromFeet; feet >= toFeet; feet -= stepFeet) {
        for (const std::string& name : Evaluate(latches, feet, decisionHeightFeet)) all.push_back(name);
    }
    return all;
}

TEST(Callouts, TableIsInLoadOrderWithTheCalloutSounds) {
    for (size_t i = 0; i < adi::kCalloutCount; ++i) EXPECT_EQ(adi::kCallouts[i].sound, i) << kCalloutNames[i];
}

TEST(Callouts, SteadyDescentCallsEachThresholdOnceAndMinimumsAtTheDecisionHeight) {
    CalloutLatches latches{};
    EXPECT_EQ(Descend(latches, 3000.0, -20.0, 3.0, 250),
              (Names{"2500", "1000", "500", "400", "300", "MIN", "200", "100", "50", "40", "30", "20", "10"}));
}

TEST(Callouts, DecisionHeightOnAThresholdPlaysMinimumsFirstInTheSameEvaluation) {
    CalloutLatches latches{};
    Evaluate(latches, 201.5, 200);
    EXPECT_EQ(Evaluate(latches, 200.0, 200), (Names{"MIN", "200"}));
}

TEST(Callouts, MinimumsArmsStrictlyAboveOneFootOverTheDecisionHeight) {
    CalloutLatches latches{};
    Evaluate(latches, 201.0, 200);
    EXPECT_EQ(Evaluate(latches, 200.0, 200), Names{"200"}) << "201 arms the 200 callout but not minimums";
}

TEST(Callouts, FixedCalloutArmsAtExactlyOneFootAbove) {
    CalloutLatches latches{};
    Evaluate(latches, 2500.5, 200);
    EXPECT_EQ(Evaluate(latches, 2400.0, 200), Names{}) << "2500.5 arms nothing new";
    Evaluate(latches, 2501.0, 200);
    EXPECT_EQ(Evaluate(latches, 2400.0, 200), Names{"2500"});
}

TEST(Callouts, HoveringInTheOneFootBandPlaysNothingUntilAClimbBack) {
    CalloutLatches latches{};
    Evaluate(latches, 1001.0, 200);
    EXPECT_EQ(Evaluate(latches, 1000.0, 200), Names{"1000"});
    for (double feet : {1000.5, 1000.9, 1000.0, 1000.99, 999.0}) {
        EXPECT_EQ(Evaluate(latches, feet, 200), Names{}) << feet;
    }
    Evaluate(latches, 1001.0, 200);
    EXPECT_EQ(Evaluate(latches, 1000.0, 200), Names{"1000"}) << "re-armed by the climb to 1001";
}

TEST(Callouts, DecisionHeightZeroCallsMinimumsAtTouchdown) {
    CalloutLatches latches{};
    Evaluate(latches, 1.0, 0);
    EXPECT_EQ(Evaluate(latches, 0.0, 0), Names{}) << "1 foot does not arm minimums at decision height 0";
    Evaluate(latches, 1.5, 0);
    EXPECT_EQ(Evaluate(latches, 0.5, 0), Names{});
    EXPECT_EQ(Evaluate(latches, -3.0, 0), Names{"MIN"});
}

TEST(Callouts, FastDescentPlaysEveryThresholdPassedInOneEvaluation) {
    CalloutLatches latches{};
    Evaluate(latches, 55.0, 200);
    EXPECT_EQ(Evaluate(latches, 25.0, 200), (Names{"50", "40", "30"}));
}

TEST(Callouts, NothingArmsBeforeTheStartupCountReachesThirty) {
    CalloutLatches latches{};
    for (uint32_t startup = 0; startup < kStartupCalls; ++startup) Evaluate(latches, 5000.0, 200, startup);
    EXPECT_EQ(Evaluate(latches, 0.0, 200, kStartupCalls - 1), Names{});
    EXPECT_EQ(Evaluate(latches, 0.0, 200), Names{}) << "not even once the count is reached: nothing was armed";
}

TEST(Callouts, GaugeStartedInFlightArmsWhatLiesBelow) {
    CalloutLatches latches{};
    Evaluate(latches, 1500.0, 200);
    EXPECT_EQ(Descend(latches, 1400.0, 0.0, 100.0, 200),
              (Names{"1000", "500", "400", "300", "MIN", "200", "100", "50", "40", "30", "20", "10"}));
}

TEST(Callouts, RaisedDecisionHeightFiresArmedMinimumsAtOnce) {
    CalloutLatches latches{};
    Evaluate(latches, 600.0, 200);
    EXPECT_EQ(Evaluate(latches, 600.0, 700), Names{"MIN"});
}

}  // namespace
