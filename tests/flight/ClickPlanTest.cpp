// Where a scenario's clicks land on a panel whose gauges are scaled: a click
// named by its gauge keeps the pixel it names and is taken at the centre of
// that pixel's scaled place; a panel pixel reaches the gauge on top there.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flight/ClickPlan.h"
#include "flight/GaugeMap.h"

using namespace flight;

namespace {

// A gauge of its own size drawn at another, uncut.
MappedGauge Drawn(const std::string& label, frame::Size size, PixelRect drawn) {
    return MappedGauge{label, size, drawn, drawn};
}

struct CentreRow {
    const char* name;
    frame::Size size;
    PixelRect drawn;
    frame::Point pixel;
    frame::Point centre;  // worked out by hand: the middle of the pixel's scaled place
};

// At 2:3 and 3:4 the centre and the corner of a pixel's place fall on
// different panel pixels; at 1:1 and 1:2 they do not.
const CentreRow kCentres[] = {
    {"TwoThirdsSecondPixel", {3, 3}, {10, 20, 2, 2}, {1, 1}, {11, 21}},     // corner 10,20
    {"TwoThirdsLastPixel", {3, 3}, {10, 20, 2, 2}, {2, 0}, {11, 20}},
    {"ThreeQuartersSecondPixel", {4, 4}, {0, 0, 3, 3}, {1, 3}, {1, 2}},     // corner 0,2
    {"ThreeQuartersThirdPixel", {4, 4}, {0, 0, 3, 3}, {2, 2}, {1, 1}},
    {"ThreeQuartersWideOnly", {400, 100}, {50, 0, 300, 100}, {201, 7}, {50 + 151, 7}},  // corner 200
    {"WholeSize", {5, 5}, {7, 9, 5, 5}, {4, 4}, {11, 13}},
};

class ClickCentre : public ::testing::TestWithParam<CentreRow> {};

TEST_P(ClickCentre, AGaugeNamedClickKeepsItsPixelAndIsTakenAtTheCentreOfItsPlace) {
    const CentreRow& row = GetParam();
    const std::vector<MappedGauge> panel{Drawn("radio", row.size, row.drawn)};
    Scenario scenario;
    scenario.source = "test";
    scenario.durationSeconds = 1;
    scenario.clicks.push_back(ScenarioClick{0, "radio", row.pixel.x, row.pixel.y, 3});
    Result<PlacedClicks> placed = PlaceClicks(scenario, panel);
    ASSERT_TRUE(placed) << placed.message();
    ASSERT_TRUE(placed->targets[0]);
    EXPECT_EQ(placed->targets[0]->pixel.x, row.pixel.x);
    EXPECT_EQ(placed->targets[0]->pixel.y, row.pixel.y);
    EXPECT_EQ(placed->targets[0]->panelPixel.x, row.centre.x);
    EXPECT_EQ(placed->targets[0]->panelPixel.y, row.centre.y);
}

INSTANTIATE_TEST_SUITE_P(Scales, ClickCentre, ::testing::ValuesIn(kCentres),
                         [](const ::testing::TestParamInfo<CentreRow>& row) { return std::string(row.param.name); });

// The radio at 2:3 with the ADI over its lower right part.
std::vector<MappedGauge> Overlapping() {
    return {Drawn("radio", {300, 300}, {0, 0, 200, 200}), Drawn("adi", {100, 100}, {150, 150, 100, 100})};
}

Scenario WithClicks(std::vector<ScenarioClick> clicks) {
    Scenario scenario;
    scenario.source = "flight.txt";
    scenario.durationSeconds = 10;
    scenario.clicks = std::move(clicks);
    return scenario;
}

TEST(ClickPlan, AimsNamedAndPanelPixelClicksAndSkipsCoveredOnesWithOneNote) {
    Result<PlacedClicks> placed = PlaceClicks(WithClicks({{1, "radio", 30, 45, 4},
                                                          {2, "", 160, 160, 5},
                                                          {3, "radio", 290, 290, 6},
                                                          {4, "compass", 1, 1, 7},
                                                          {5, "", 100, 100, 8}}),
                                              Overlapping());
    ASSERT_TRUE(placed) << placed.message();
    ASSERT_EQ(placed->targets.size(), 5u);
    ASSERT_TRUE(placed->targets[0]);
    EXPECT_EQ(placed->targets[0]->gauge, 0u);
    // A panel pixel goes to the gauge drawn on top, through its scale.
    ASSERT_TRUE(placed->targets[1]);
    EXPECT_EQ(placed->targets[1]->gauge, 1u);
    EXPECT_EQ(placed->targets[1]->pixel.x, 10);
    EXPECT_FALSE(placed->targets[2]);  // under the ADI
    EXPECT_FALSE(placed->targets[3]);  // no such gauge
    ASSERT_TRUE(placed->targets[4]);
    EXPECT_EQ(placed->targets[4]->pixel.x, 150);
    EXPECT_EQ(placed->skipped,
              "2 clicks skipped: line 6 clicks on the radio gauge, where the adi gauge takes the click; line 7 names the "
              "gauge 'compass', which the panel lacks");
}

TEST(ClickPlan, RefusesAClickNoPanelCouldTake) {
    const Result<PlacedClicks> outside = PlaceClicks(WithClicks({{1, "adi", 100, 5, 9}}), Overlapping());
    ASSERT_FALSE(outside);
    EXPECT_EQ(outside.message(), "flight.txt:9: the click at 100,5 lies outside the adi gauge (100x100)");
    const Result<PlacedClicks> nowhere = PlaceClicks(WithClicks({{1, "", 260, 10, 11}}), Overlapping());
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.message().rfind("flight.txt:11: the click at 260,10 hits no gauge (radio at 0,0", 0), 0u)
        << nowhere.message();
}

// A click is made at the first frame at or after its time: one exactly at
// the last frame is made, one after it would be lost.
TEST(ClickPlan, AClickAtTheLastFrameIsFlownAndOneAfterItIsAFault) {
    const std::vector<MappedGauge> panel = Overlapping();
    const auto check = [&](double time) {
        const Scenario scenario = WithClicks({{time, "radio", 1, 1, 2}});
        Result<PlacedClicks> placed = PlaceClicks(scenario, panel);
        EXPECT_TRUE(placed);
        return CheckClickTimes(scenario, *placed, 19, 18);  // the last frame at 1 s
    };
    EXPECT_TRUE(check(1.0));
    const Status late = check(1.01);
    ASSERT_FALSE(late);
    EXPECT_EQ(late.message(),
              "flight.txt:2: the click at 1,1 at 1.01 s comes after the flight's last frame, at 1 s (18 frames per "
              "second); a higher --fps flies it");
}

}  // namespace
