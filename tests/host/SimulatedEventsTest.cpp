// The simulated aircraft's answer to the events the gauges send.
#include <gtest/gtest.h>

#include "host/SimulatedEvents.h"

namespace {

TEST(SimulatedEvents, TuningSetsTheRadioToTheBcdParameter) {
    VariableStore variables;
    const struct {
        uint32_t event, variable;
    } radios[] = {{0x100ab, 23}, {0x100ac, 24}, {0x100ad, 27}, {0x100b2, 16}};
    for (const auto& radio : radios) {
        EXPECT_TRUE(simulated::ApplyEvent(variables, radio.event, 0x3695));
        EXPECT_TRUE(variables.IsInt(radio.variable));
        EXPECT_EQ(variables.Int(radio.variable), 0x3695) << radio.variable;
    }
}

TEST(SimulatedEvents, PushButtonsToggleTheirLamp) {
    VariableStore variables;
    for (uint32_t event : {0x10132u, 0x10133u, 0x10136u}) {
        const uint32_t lamp = event == 0x10132u ? 26 : event == 0x10133u ? 29 : 21;
        EXPECT_EQ(variables.Number(lamp), 0.0);
        simulated::ApplyEvent(variables, event, 0);
        EXPECT_EQ(variables.Number(lamp), 1.0);
        simulated::ApplyEvent(variables, event, 0);
        EXPECT_EQ(variables.Number(lamp), 0.0);
    }
}

TEST(SimulatedEvents, TransponderKnobsStepTheirDigitAndWrapAfterSeven) {
    const struct {
        int32_t before;
        uint32_t event;
        int32_t after;
    } steps[] = {{0x1200, 0x10073, 0x2200}, {0x7200, 0x10073, 0x0200}, {0x1277, 0x10076, 0x1270},
                 {0x1234, 0x10074, 0x1334}, {0x1274, 0x10075, 0x1204}, {0x0000, 0x10076, 0x0001}};
    for (const auto& step : steps) {
        VariableStore variables;
        variables.SetInt(38, step.before);
        simulated::ApplyEvent(variables, step.event, 0);
        EXPECT_EQ(variables.Int(38), step.after) << std::hex << step.before << " event " << step.event;
    }
}

TEST(SimulatedEvents, OtherEventsChangeNothing) {
    VariableStore variables;
    EXPECT_FALSE(simulated::ApplyEvent(variables, 0x7000, 5));
    EXPECT_EQ(variables.Number(23), 0.0);
}

}  // namespace
