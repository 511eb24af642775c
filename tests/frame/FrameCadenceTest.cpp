// The frame's routines and update cadence, watched through the host's log of
// service calls while the test gauge runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/PanelHost.h"
#include "tests/TestModules.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace frame;
using namespace host;

namespace {

// The call log in words: service names, with the test gauge's hook reports
// and variable ids spelled out.
std::vector<std::string> Describe(const std::vector<HostCall>& calls) {
    // Indexed by the number a hook report carries as its second value. Hooks count from 1 to 7, so
    // slot 0 only holds a placeholder. The lookup has no range check, so a new hook in the gauge
    // needs its word added here at the matching position.
    static const char* const hooks[] = {"?",          "hook:beforeInstall",       "hook:loadSounds",
                                        "hook:afterVariablesBound", "hook:everyUpdate",
                                        "hook:beforeElementUpdate", "hook:beforeKill", "hook:freeSounds"};
    std::vector<std::string> words;
    for (const HostCall& call : calls) {
        // The event id is compared as well as the service, because the gauge can trigger other
        // events. Those fall through to the last branch and appear by service name alone.
        if (call.service == HostService::TriggerEvent && call.first == testgauge::kHookEvent) {
            words.push_back(hooks[call.second]);
        } else if (call.service == HostService::InitializeVariable || call.service == HostService::RefreshVariable ||
                   call.service == HostService::GenerateElements) {
            // The first value is a variable id or, for GenerateElements, the phase, so an entry
            // reads like "InitializeVariable 61".
            words.push_back(std::string(HostServiceName(call.service)) + " " + std::to_string(call.first));
        } else {
            words.push_back(HostServiceName(call.service));
        }
    }
    return words;
}

// Loads a fresh host and gauge for each test, so no cycle count or log carries over between tests.
class FrameCadence : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can use the gauge
        // without checking it again.
        Result<GaugeId> loaded = host.Load(TestModulePath("none"));
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        gauge = *loaded;
        // Switched on after the load, so the log holds only what the routines do.
        host.RecordCalls(true);
    }

    // Runs one routine through a member pointer and returns only the calls that routine made,
    // because the log is cleared first. Status is checked with EXPECT since ASSERT needs a
    // function returning void.
    std::vector<std::string> Run(Status (PanelHost::*routine)(GaugeId)) {
        host.ClearCalls();
        Status status = (host.*routine)(gauge);
        EXPECT_TRUE(status.ok()) << status.message();
        return Describe(host.calls());
    }

    PanelHost host;
    GaugeId gauge = 0;
};

using Calls = std::vector<std::string>;

TEST_F(FrameCadence, InstallHandsOverElementsThenMouseAreas) {
    // The parentheses around the expected list keep the preprocessor from splitting the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(Run(&PanelHost::Install),
              (Calls{"hook:beforeInstall", "InstallElements", "InstallMouseAreas", "RegisterMouseAreas"}));
    // The root now carries the host's bitmap record, whose size the frame passed on.
    // A copy of the field: the packed record holds it at a 4-byte boundary.
    const HostBitmap* image = reinterpret_cast<const ImageElement*>(host.gauge(gauge).root())->image;
    // Fatal, because the next two checks read through the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 180);
    EXPECT_EQ(image->height, 460);
}

TEST_F(FrameCadence, InitializeLoadsSoundsBindsVariablesThenElements) {
    // Installed outside Run, whose clearing of the log then drops the install calls from the
    // expected list.
    ASSERT_TRUE(host.Install(gauge).ok());
    // The order is the contract: the gauge's afterVariablesBound hook runs when variable 61 is
    // already initialized but before the elements are.
    EXPECT_EQ(Run(&PanelHost::Initialize), (Calls{"hook:loadSounds", "InitializeVariable 61",
                                                  "hook:afterVariablesBound", "InitializeElements"}));
}

TEST_F(FrameCadence, ElementsUpdateAndPlotEveryThirdFrameOnly) {
    ASSERT_TRUE(host.Start(gauge).ok());
    const Calls quiet{"hook:everyUpdate"};
    const Calls third{"hook:everyUpdate", "hook:beforeElementUpdate", "UpdateElements"};
    // One round is a full cycle of three update and draw pairs. Repeating it shows that the plot
    // brings the count back to its start.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(Run(&PanelHost::Update), quiet);
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{}) << "draw at cycle 1 plots nothing";
        EXPECT_EQ(Run(&PanelHost::Update), quiet);
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{}) << "draw at cycle 2 plots nothing";
        // The third update runs the every-update hook first, then announces and makes the element
        // update. The draw after it is the one that plots.
        EXPECT_EQ(Run(&PanelHost::Update), third);
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{"PlotElements"});
    }
    // One plot and one element update per round, over three rounds.
    EXPECT_EQ(host.gauge(gauge).plots, 3u);
    EXPECT_EQ(host.gauge(gauge).elementUpdates, 3u);
}

// A host that skips draws after the element update: the extra updates make
// no element update, the next draw plots and resets, and the cadence goes on
// every third frame as before.
TEST_F(FrameCadence, RecoversFromSkippedDraws) {
    ASSERT_TRUE(host.Start(gauge).ok());
    const Calls quiet{"hook:everyUpdate"};
    const Calls third{"hook:everyUpdate", "hook:beforeElementUpdate", "UpdateElements"};
    // Each pass starts and ends on a freshly reset cycle, so the three skip counts don't affect
    // one another. With 2 skipped, the updates run quiet, quiet, third, quiet, quiet, and then one
    // draw plots.
    for (int skipped : {1, 2, 5}) {
        SCOPED_TRACE(std::to_string(skipped) + " draws skipped");
        EXPECT_EQ(Run(&PanelHost::Update), quiet);
        EXPECT_EQ(Run(&PanelHost::Update), quiet);
        EXPECT_EQ(Run(&PanelHost::Update), third);
        // Updates past the third still reach the every-update hook, but the elements wait for a
        // plot.
        for (int extra = 0; extra < skipped; ++extra) EXPECT_EQ(Run(&PanelHost::Update), quiet);
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{"PlotElements"});
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{}) << "the plot reset the cycle";
        // After the late plot, two quiet frames must pass again before the next element update.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(Run(&PanelHost::Update), quiet);
            EXPECT_EQ(Run(&PanelHost::Draw), Calls{});
        }
        EXPECT_EQ(Run(&PanelHost::Update), third);
        EXPECT_EQ(Run(&PanelHost::Draw), Calls{"PlotElements"});
    }
    // Each of the three passes makes two element updates, one before the skipped draws and one in
    // the normal cycle after them, so 3 x 2 = 6. The plots match.
    EXPECT_EQ(host.gauge(gauge).elementUpdates, 6u);
    EXPECT_EQ(host.gauge(gauge).plots, 6u);
}

TEST_F(FrameCadence, NothingIsUpdatedBeforeTheThirdUpdate) {
    ASSERT_TRUE(host.Start(gauge).ok());
    ASSERT_TRUE(host.Frame(gauge).ok());
    ASSERT_TRUE(host.Frame(gauge).ok());
    // After two frames the text is still empty. The third frame makes the first element update,
    // which fills element 1 with its six digits.
    EXPECT_EQ(host.gauge(gauge).elementUpdates, 0u);
    EXPECT_EQ(host.gauge(gauge).Text(1), "");
    ASSERT_TRUE(host.Frame(gauge).ok());
    EXPECT_EQ(host.gauge(gauge).elementUpdates, 1u);
    EXPECT_EQ(host.gauge(gauge).Text(1), "000001");
}

TEST_F(FrameCadence, GeneratePassesItsPhaseUnchanged) {
    ASSERT_TRUE(host.Start(gauge).ok());
    // The largest 32-bit value would show up as a different number if the phase were narrowed or
    // made signed on its way. Generate takes a second argument, so it can't go through Run and the
    // log is cleared by hand.
    for (uint32_t phase : {0u, 1u, 7u, 0xFFFFFFFFu}) {
        host.ClearCalls();
        ASSERT_TRUE(host.Generate(gauge, phase).ok());
        EXPECT_EQ(Describe(host.calls()), Calls{"GenerateElements " + std::to_string(phase)});
    }
}

TEST_F(FrameCadence, KillFreesSoundsBeforeTheMouseAreasAndElementsGo) {
    ASSERT_TRUE(host.Start(gauge).ok());
    EXPECT_EQ(Run(&PanelHost::Kill),
              (Calls{"hook:beforeKill", "hook:freeSounds", "UnregisterMouseAreas", "KillElements"}));
    // The point lies in the upper left quadrant, which answers clicks while the gauge runs.
    EXPECT_EQ(host.AreaAt(gauge, 70, 360), nullptr) << "no clicks after unregistering";
}

TEST_F(FrameCadence, IconShowsTheStateItsCallbackReturns) {
    ASSERT_TRUE(host.Start(gauge).ok());
    const size_t lamp = 2;
    // Going on, off and on again proves the icon follows the variable both ways rather than
    // keeping its first state.
    for (double value : {1.0, 0.0, 1.0}) {
        host.variables().SetDouble(testgauge::kLampVariable, value);
        // Three frames make one whole cycle, so the new value is sure to reach the one element
        // update in it, and the next value starts on a fresh cycle.
        for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(host.Frame(gauge).ok());
        EXPECT_EQ(host.gauge(gauge).states[lamp].iconState, static_cast<int>(value));
    }
}

}  // namespace
