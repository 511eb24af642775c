// The simulated aircraft: host variables from a scenario, settings only at
// their keyframes and on the radio that reads them, and the decision height
// in the shared block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "adi/SharedConstantsText.h"
#include "flight/SimulatedAircraft.h"
#include "frame/HostIds.h"
#include "frame/SharedBlock.h"
#include "platform/posix/PlatformControl.h"
#include "radio/Bcd.h"
#include "radio/RadioHeads.h"

using namespace flight;
using namespace frame;
using namespace host;

namespace {

// Each test gets a new fixture and so an empty VariableStore. The shared memory prefix depends on
// the process alone, so tests that run in one process use the same block name.
class Flight : public ::testing::Test {
protected:
    // Runs before each test body, so the prefix is in place before a flight can publish to the
    // block or a test can open it.
    void SetUp() override {
        // A block of this test's own, so that parallel runs stay apart.
        platform::SetSharedMemoryNamespace("bench-aircraft-test-" + std::to_string(getpid()) + "-");
    }
    Scenario Parsed(const std::string& text) {
        Result<Scenario> scenario = ParseScenario(text, "flight.txt");
        EXPECT_TRUE(scenario.ok()) << (scenario.ok() ? "" : scenario.message());
        return scenario.ok() ? std::move(scenario.value()) : Scenario{};
    }
    VariableStore variables;
};

TEST_F(Flight, HeightsComeOutInTheUnitsTheGaugesRead) {
    // The heights are chosen for a factor of 3.281 feet to the metre: 3281 / 3.281 = 1000 metres,
    // and 328.1 / 3.281 = 100 metres, which the ground variable holds in 256ths, 25600. The exact
    // foot of 0.3048 metres would give 1000.05 and miss the tolerance.
    const Scenario s = Parsed("at 0 altitude 3281 ground 328.1 nav-signal 1 pitch 5 airspeed 140 target-speed 130\n");
    SimulatedAircraft flight(s);
    // Fly takes the time window from the previous step to this one; -1 lets keyframes at 0 act.
    // The outer Result tells whether the step succeeded, the optional inside it holds the decision
    // height if one was published in that step.
    Result<std::optional<uint32_t>> published = flight.Fly(variables, -1, 0);
    ASSERT_TRUE(published.ok());
    // This looks at the optional, not the Result: the scenario sets no decision height, so nothing
    // was published.
    EXPECT_FALSE(*published);
    EXPECT_NEAR(variables.Number(hostvar::kAltitudeMetres), 1000.0, 1e-9);
    EXPECT_NEAR(variables.Number(hostvar::kGroundElevation256thsMetre), 100.0 * 256, 1e-9);
    // A switch has to be stored as an integer; Number alone would not show the difference.
    EXPECT_TRUE(variables.IsInt(hostvar::kNavSignal));
    EXPECT_EQ(variables.Int(hostvar::kNavSignal), 1);
    EXPECT_DOUBLE_EQ(variables.Number(hostvar::kPitchDegrees), 5);
    EXPECT_DOUBLE_EQ(variables.Number(hostvar::kAirspeedKnots) - variables.Number(hostvar::kTargetSpeedKnots), 10);
}

TEST_F(Flight, RadioSettingsActOnceAndLeaveTheGaugesChangesAlone) {
    const Scenario s = Parsed("at 0 comm 118.00 nav1 110.30 adf 414 transponder 1200 nav1-ident 1\nat 10 comm 121.50\n");
    SimulatedAircraft flight(s);
    ASSERT_TRUE(flight.Fly(variables, -1, 0).ok());
    using namespace hostvar;
    // Frequencies are stored as four BCD digits without the leading 1: 118.00 MHz is 11800, which
    // leaves 1800, and 110.30 leaves 1030. The ADF holds whole kilohertz padded to four digits,
    // and the transponder its code as it stands.
    EXPECT_EQ(variables.Int(kCommMegahertzBcd), 0x1800);
    EXPECT_EQ(variables.Int(kNav1MegahertzBcd), 0x1030);
    EXPECT_EQ(variables.Int(kAdfKilohertzBcd), 0x0414);
    EXPECT_EQ(variables.Int(kTransponderCodeBcd), 0x1200);
    EXPECT_DOUBLE_EQ(variables.Number(kNav1IdentLamp), 1.0);
    // A tuning event between keyframes stays.
    variables.SetInt(kCommMegahertzBcd, 0x1905);
    // No comm keyframe lies after 0 and up to 5 seconds, so Fly must leave the variable alone.
    // Writing the current setting at each step would undo what the pilot tuned.
    ASSERT_TRUE(flight.Fly(variables, 0, 5).ok());
    EXPECT_EQ(variables.Int(kCommMegahertzBcd), 0x1905);
    // This window ends on the keyframe at 10 seconds, so the scenario's 121.50 now replaces the
    // tuned value.
    ASSERT_TRUE(flight.Fly(variables, 5, 10).ok());
    EXPECT_EQ(variables.Int(kCommMegahertzBcd), 0x2150);
}

// What the radio stack reads of each radio, through its own table.
uint32_t HeadFrequency(const VariableStore& variables, radio::RadioHeadIndex head) {
    const HostRadio& read = radio::kRadioHeads[head].radio;
    // The offset puts back the digit that BCD storage drops: for COMM, 0x2150 decodes to 2150, and
    // 10000 more gives 12150. The ADF loses no digit, so 0x0350 is simply 350.
    return static_cast<uint32_t>(radio::BcdToDecimal(variables.Int(read.variable))) + read.decodedOffset;
}

TEST_F(Flight, EachRadioSettingReachesTheHeadThatReadsIt) {
    // Four different values, so that two radios with their variables swapped would show.
    const Scenario s = Parsed("at 0 comm 121.50 nav1 110.30 nav2 113.90 adf 350\n");
    SimulatedAircraft flight(s);
    ASSERT_TRUE(flight.Fly(variables, -1, 0).ok());
    const struct {
        const char* name;
        radio::RadioHeadIndex head;
        uint32_t frequency;
    } heads[] = {{"COMM", radio::kCommHead, 12150},
                 {"NAV1", radio::kNav1Head, 11030},
                 {"NAV2", radio::kNav2Head, 11390},
                 {"ADF", radio::kAdfHead, 350}};
    for (const auto& row : heads) EXPECT_EQ(HeadFrequency(variables, row.head), row.frequency) << row.name;
}

TEST_F(Flight, EachIdentSettingLightsTheLampOfItsOwnRadio) {
    const struct {
        const char* setting;
        radio::RadioHeadIndex head;
    } idents[] = {{"nav1-ident", radio::kNav1Head}, {"nav2-ident", radio::kNav2Head}, {"adf-ident", radio::kAdfHead}};
    // Each round lights one lamp and then looks at the lamps of all three radios, so a setting
    // that reaches the wrong radio fails twice: its own lamp is dark and another is lit.
    for (const auto& lit : idents) {
        const Scenario s = Parsed(std::string("at 0 ") + lit.setting + " 1\n");
        SimulatedAircraft flight(s);
        // A new store for each round, in place of the fixture's, so that a lamp lit in an earlier
        // round cannot be mistaken for this one's.
        VariableStore lamps;
        ASSERT_TRUE(flight.Fly(lamps, -1, 0).ok());
        for (const auto& lamp : idents) {
            EXPECT_EQ(lamps.Number(radio::kRadioHeads[lamp.head].radio.identLamp), lamp.head == lit.head ? 1.0 : 0.0)
                << lit.setting << " 1, the lamp of " << lamp.setting;
        }
    }
}

// The block's whole text, as another gauge of the panel would read it.
std::string SharedBlockText() {
    platform::SharedMappingHandle mapping = platform::OpenSharedMapping(frame::kSharedBlockName);
    // The bracketed texts stand in for a block that cannot be read; their length then fails the
    // caller's size check and the printed text tells which step went wrong.
    if (mapping == nullptr) return "(no block)";
    const platform::SharedView view = platform::MapSharedView(mapping);
    // The text is copied up to its first NUL, and this must happen before the view is unmapped, as
    // the address is not valid afterwards.
    const std::string text = view.address != nullptr ? reinterpret_cast<const char*>(view.address) : "(not mapped)";
    if (view.address != nullptr) platform::UnmapSharedView(view.address);
    platform::CloseSharedMapping(mapping);
    return text;
}

TEST_F(Flight, TheSharedBlockTextIsLaidOutAsTheGaugesWriteIt) {
    const struct {
        const char* feet;
        const char* firstValues;
    } cases[] = {{"0", "0 0 0 "}, {"200", "200 0 "}};
    // Zero is a case of its own: a decision height of 0 is still a setting and must be written out
    // like another.
    for (const auto& c : cases) {
        const Scenario s = Parsed(std::string("at 0 decision-height ") + c.feet + "\n");
        SimulatedAircraft flight(s);
        ASSERT_TRUE(flight.Fly(variables, -1, 0).ok()) << c.feet;
        const std::string text = SharedBlockText();
        // The digits of the first value, then 99 * 2 + 20 = 218 characters: 219 in all for 0 and
        // 221 for 200.
        ASSERT_EQ(text.size(), std::strlen(c.feet) + 218u) << c.feet << ", 99 times ' 0', 20 blanks";
        EXPECT_EQ(text.substr(0, std::strlen(c.firstValues)), c.firstValues);
        EXPECT_EQ(text.substr(text.size() - 21), "0" + std::string(20, ' ')) << c.feet;
        // The first value starts at -1, which neither case publishes, so a read that leaves it
        // untouched is noticed.
        frame::SharedValues values = {-1};
        EXPECT_EQ(adi::ReadSharedValues(reinterpret_cast<const uint8_t*>(text.c_str()), text.size(), values),
                  adi::kSharedValuesRead) << c.feet;
        EXPECT_EQ(std::to_string(values[0]), c.feet) << "the ADI reads the decision height back";
    }
}

TEST_F(Flight, TheDecisionHeightIsPublishedInTheSharedBlock) {
    const Scenario s = Parsed("at 0 decision-height 200\nat 4 decision-height 350\n");
    SimulatedAircraft flight(s);
    Result<std::optional<uint32_t>> published = flight.Fly(variables, -1, 0);
    ASSERT_TRUE(published.ok());
    // An empty optional never equals a number, so this also checks that something was published.
    EXPECT_EQ(*published, 200u);

    // Read back as another gauge of the panel would.
    platform::SharedMappingHandle mapping = platform::OpenSharedMapping(frame::kSharedBlockName);
    ASSERT_NE(mapping, nullptr);
    // The view stays mapped over the later steps, so the change to 350 must show in this same
    // memory and not in a block created anew.
    const platform::SharedView view = platform::MapSharedView(mapping);
    ASSERT_NE(view.address, nullptr);
    // The length is given, so only the first six characters are compared, and the check does not
    // depend on where the text ends.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.address), 6), "200 0 ");
    published = flight.Fly(variables, 0, 2);
    ASSERT_TRUE(published.ok());
    // The window after 0 and up to 2 seconds holds no keyframe, so the height is not published
    // again.
    EXPECT_FALSE(*published);
    published = flight.Fly(variables, 2, 4);
    ASSERT_TRUE(published.ok());
    EXPECT_EQ(*published, 350u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.address), 6), "350 0 ");
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(view.address)), 3u + 99 * 2 + 20) << "all of 350's text";
    platform::UnmapSharedView(view.address);
    platform::CloseSharedMapping(mapping);
}

}  // namespace
