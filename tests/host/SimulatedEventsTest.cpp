// The simulated aircraft's answer to the events the gauges send.
#include <gtest/gtest.h>

#include "frame/HostIds.h"
#include "host/SimulatedEvents.h"

using namespace frame;
using namespace host;

namespace {

// ApplyEvent returns true for an event it handles. The parameter goes into the radio's variable as
// an integer with its bits unchanged, so 0x3695 reads back as 0x3695, not as decimal 3695.
TEST(SimulatedEvents, TuningSetsTheRadioToTheBcdParameter) {
    VariableStore variables;
    const struct {
        uint32_t event, variable;
    } radios[] = {{hostevent::kTuneComm, hostvar::kCommMegahertzBcd},
                  {hostevent::kTuneNav1, hostvar::kNav1MegahertzBcd},
                  {hostevent::kTuneNav2, hostvar::kNav2MegahertzBcd},
                  {hostevent::kTuneAdf, hostvar::kAdfKilohertzBcd}};
    // One store serves all four rows, so the failure message prints the variable to tell which
    // radio failed.
    for (const auto& radio : radios) {
        EXPECT_TRUE(host::ApplyEvent(variables, radio.event, 0x3695));
        EXPECT_TRUE(variables.IsInt(radio.variable));
        EXPECT_EQ(variables.Int(radio.variable), 0x3695) << radio.variable;
    }
}

TEST(SimulatedEvents, PushButtonsToggleTheirLamp) {
    VariableStore variables;
    const struct {
        uint32_t event, lamp;
    } buttons[] = {{hostevent::kToggleNav1Ident, hostvar::kNav1IdentLamp},
                   {hostevent::kToggleNav2Ident, hostvar::kNav2IdentLamp},
                   {hostevent::kToggleAdfIdent, hostvar::kAdfIdentLamp}};
    for (const auto& [event, lamp] : buttons) {
        // A lamp never written reads as 0.0, so the first press needs no setup.
        EXPECT_EQ(variables.Number(lamp), 0.0);
        host::ApplyEvent(variables, event, 0);
        EXPECT_EQ(variables.Number(lamp), 1.0);
        // The second press tells a toggle from an event that merely switches the lamp on.
        host::ApplyEvent(variables, event, 0);
        EXPECT_EQ(variables.Number(lamp), 0.0);
    }
}

// Each hex digit holds one code digit from 0 to 7, and a wrap carries nothing into its neighbour:
// a units step takes 0x1277 to 0x1270, not 0x1300.
TEST(SimulatedEvents, TransponderKnobsStepTheirDigitAndWrapAfterSeven) {
    const struct {
        int32_t before;
        uint32_t event;
        int32_t after;
    } steps[] = {{0x1200, hostevent::kStepTransponderThousands, 0x2200},
                 {0x7200, hostevent::kStepTransponderThousands, 0x0200},
                 {0x1277, hostevent::kStepTransponderUnits, 0x1270},
                 {0x1234, hostevent::kStepTransponderHundreds, 0x1334},
                 {0x1274, hostevent::kStepTransponderTens, 0x1204},
                 {0x0000, hostevent::kStepTransponderUnits, 0x0001}};
    for (const auto& step : steps) {
        // A fresh store for each row keeps one step's result out of the next.
        VariableStore variables;
        variables.SetInt(hostvar::kTransponderCodeBcd, step.before);
        // The parameter is 0, yet the digit still moves by one: the event alone sets the step.
        host::ApplyEvent(variables, step.event, 0);
        EXPECT_EQ(variables.Int(hostvar::kTransponderCodeBcd), step.after)
            << std::hex << step.before << " event " << step.event;
    }
}

TEST(SimulatedEvents, OtherEventsChangeNothing) {
    VariableStore variables;
    // An event it does not know is reported by false, and the 5 must not reach the COMM frequency.
    EXPECT_FALSE(host::ApplyEvent(variables, 0x7000, 5));
    EXPECT_EQ(variables.Number(hostvar::kCommMegahertzBcd), 0.0);
}

}  // namespace
