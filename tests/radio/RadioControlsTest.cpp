// The radio stack's controls, reached only by clicking gauge pixels through
// the host's mouse tree: every knob child, the tuning limits, the transfer
// switches, the push buttons and the transponder knobs, with the events the
// simulated aircraft receives.
#include "frame/HostIds.h"
#include "tests/radio/BcdOracle.h"
#include "tests/radio/RadioBench.h"

using namespace frame;
using namespace host;

namespace radiotest {
namespace {

using Events = std::vector<TriggeredEvent>;

// The event a head sends for a frequency. The remainder by 10000 drops the leading digit, and the
// rest becomes BCD: COMM 13695 gives 3695 and so 0x3695. An ADF frequency such as 414 is below
// 10000 and goes out whole as 0x414.
TriggeredEvent Tuning(Head head, uint32_t activeFrequency) {
    return TriggeredEvent{kHeads[head].tuningEvent, BcdOf(activeFrequency % 10000)};
}

class RadioControls : public RadioGaugeTest {
protected:
    // Puts a frequency into a head's active side the way the simulator does.
    void SetActiveFrequency(Head head, uint32_t frequency) {
        // The variable holds the frequency without the head's offset: COMM 13595 is stored as
        // 0x3595. The subtraction is unsigned, so the frequency must not be below the offset. The
        // refresh reaches the active side only, which is LEFT until a transfer.
        SetAndRefresh(kHeads[head].variable, static_cast<int32_t>(BcdOf(frequency - kHeads[head].offset)));
        TakeEvents();
    }

    // The sign is part of the match: on NAV1, +5 is child 2 and -5 is child 3. A step that is not
    // found records a failure and returns child 0, so the test runs on but cannot pass.
    size_t ChildWithStep(Head head, int32_t step) {
        const std::vector<KnobChild>& children = KnobChildren(head);
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].step == step) return i;
        }
        ADD_FAILURE() << kHeads[head].name << " has no knob child of step " << step;
        return 0;
    }

    // Clicks a knob child; returns the handler's result.
    uint32_t Tune(Head head, Side side, size_t child) {
        // EXPECT is used because a fatal ASSERT needs a function that returns nothing. The result
        // is the new frequency of the clicked side, even while the other side is active.
        const ClickResult click = Click(KnobPixel(head, side, child));
        EXPECT_TRUE(click.hit && click.calledHandler) << kHeads[head].name << " knob child " << child;
        return click.handlerResult;
    }
};

TEST_F(RadioControls, EveryKnobChildTunesItsOwnSideByItsStep) {
    ElementUpdate();  // the LEFT sides take the simulator's frequencies
    // The expected frequencies, stepped along with the gauge. A knob's steps cancel out, so each
    // side ends where it began and stays clear of the limits: ADF LEFT runs 414, 514, 524, 525,
    // 425, 415, 414.
    uint32_t model[kHeadCount][2] = {{11800, 11900}, {10800, 10900}, {10800, 10900}, {414, 353}};
    int clicks = 0;
    for (Head head : {kComm, kNav1, kNav2, kAdf}) {
        for (Side side : {kLeft, kRight}) {
            for (size_t child = 0; child < KnobChildren(head).size(); ++child) {
                SCOPED_TRACE(std::string(kHeads[head].name) + (side == kLeft ? " LEFT" : " RIGHT") + " child " +
                             std::to_string(child));
                model[head][side] += KnobChildren(head)[child].step;
                EXPECT_EQ(Tune(head, side, child), model[head][side]);
                // LEFT stays active: a click on RIGHT sends the unchanged LEFT.
                EXPECT_EQ(TakeEvents(), Events{Tuning(head, model[head][kLeft])});
                ++clicks;
            }
        }
    }
    // Three heads with 4 children and ADF with 6, each on two sides: 24 + 12 = 36.
    EXPECT_EQ(clicks, 36);
}

TEST_F(RadioControls, TuningStopsAtEveryLimit) {
    struct LimitRow {
        Head head;
        int32_t step;
        uint32_t upAtMost;
        uint32_t downAtLeast;
    };
    // Each limit is the last start from which the step still lands in the band. COMM up by 100
    // from 13595 gives 13695, the top; down by 100 from 11900 gives 11800, the bottom. NAV runs
    // from 10800 to 11795 and ADF from 200 to 999.
    const LimitRow rows[] = {
        {kComm, 100, 13595, 11900}, {kComm, 5, 13690, 11805}, {kNav1, 100, 11695, 10900}, {kNav1, 5, 11790, 10805},
        {kNav2, 100, 11695, 10900}, {kNav2, 5, 11790, 10805}, {kAdf, 100, 899, 300},      {kAdf, 10, 989, 210},
        {kAdf, 1, 998, 201},
    };
    for (const LimitRow& row : rows) {
        for (const bool up : {true, false}) {
            // Up: one below, at and one above "at most"; down: the same around "at least".
            for (const int32_t around : {-1, 0, +1}) {
                const uint32_t start = (up ? row.upAtMost : row.downAtLeast) + around;
                const int32_t step = up ? row.step : -row.step;
                SCOPED_TRACE(std::string(kHeads[row.head].name) + " step " + std::to_string(step) + " from " +
                             std::to_string(start));
                SetActiveFrequency(row.head, start);
                const bool within = up ? around <= 0 : around >= 0;
                // A step that would leave the band is dropped whole, not cut to the limit: COMM at
                // 13596 stays there on +100, while 13594 goes to 13694. A dropped step still sends
                // its event, with the old frequency.
                const uint32_t expected = within ? start + step : start;
                EXPECT_EQ(Tune(row.head, kLeft, ChildWithStep(row.head, step)), expected);
                EXPECT_EQ(TakeEvents(), Events{Tuning(row.head, expected)});
            }
        }
    }
}

// 118.00 lies above the NAV top of 117.95. Upward clicks leave it alone instead of pulling it down
// to the top, and downward ones count from it: 11800, 11700, 11695.
TEST_F(RadioControls, SimulatorFrequencyBeyondTheRangeOnlyStepsBack) {
    SetActiveFrequency(kNav1, 11800);
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, +100)), 11800u);
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, +5)), 11800u);
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, -100)), 11700u);
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, -5)), 11695u);
    EXPECT_EQ(TakeEvents(), (Events{Tuning(kNav1, 11800), Tuning(kNav1, 11800), Tuning(kNav1, 11700),
                                    Tuning(kNav1, 11695)}));
}

TEST_F(RadioControls, TransferSwapsTheActiveSideAndTheRefreshFollowsIt) {
    struct Case {
        Head head;
        const char* left;             // after the first refresh
        const char* right;            // the RIGHT frequency at load
        int32_t simulatorValue;       // the simulator retunes the active RIGHT side
        const char* rightFollowing;
    };
    // The simulator's values are BCD without the offset: 0x2250 is 2250 + 10000 = 12250, shown as
    // 122.50. ADF has offset 0, so 0x0520 shows as 520.
    const Case cases[] = {
        {kComm, "118.00", "119.00", 0x2250, "122.50"},
        {kNav1, "108.00", "109.00", 0x1130, "111.30"},
        {kNav2, "108.00", "109.00", 0x1795, "117.95"},
        {kAdf, "414", "353", 0x0520, "520"},
    };
    ElementUpdate();
    for (const Case& c : cases) {
        const HeadFacts& head = kHeads[c.head];
        SCOPED_TRACE(head.name);
        const Pixel lever = CentreOf(head.transferSwitch, {0, 0, head.transferSwitch.width, head.transferSwitch.height});
        const TextElement& left = Window(head.window[kLeft]);
        const TextElement& right = Window(head.window[kRight]);
        EXPECT_EQ(left.foreColor, kGreen);
        EXPECT_EQ(right.foreColor, kWhite);
        TakeEvents();

        ClickResult click = Click(lever);
        ASSERT_TRUE(click.hit && click.calledHandler);
        EXPECT_EQ(click.handlerResult, 1u) << "RIGHT is now active";
        // The transfer sends the newly active frequency, for COMM 11900 as 0x1900. The simulated
        // aircraft takes it over, so the next refresh finds RIGHT's own value and not LEFT's.
        EXPECT_EQ(TakeEvents(), Events{Tuning(c.head, head.frequencyAtLoad[kRight])});
        EXPECT_EQ(left.foreColor, kGreen) << "colours change at the next refresh, not at the click";
        EXPECT_EQ(IconState(head.lever), 0) << "the lever follows at the next element update";

        ElementUpdate();
        EXPECT_EQ(IconState(head.lever), 1);
        EXPECT_EQ(left.foreColor, kWhite);
        EXPECT_EQ(right.foreColor, kGreen);
        EXPECT_EQ(Text(head.window[kLeft]), c.left);
        EXPECT_EQ(Text(head.window[kRight]), c.right);

        SetAndRefresh(head.variable, c.simulatorValue);
        EXPECT_EQ(Text(head.window[kRight]), c.rightFollowing) << "the active side follows the simulator";
        EXPECT_EQ(Text(head.window[kLeft]), c.left) << "the inactive side keeps what was tuned";

        // Going back sends LEFT's frequency, which replaces the simulator value just set. Without
        // that event the refresh would put 122.50 into COMM LEFT, now the active side.
        click = Click(lever);
        EXPECT_EQ(click.handlerResult, 0u) << "LEFT is active again";
        ElementUpdate();
        EXPECT_EQ(IconState(head.lever), 0);
        EXPECT_EQ(left.foreColor, kGreen);
        EXPECT_EQ(right.foreColor, kWhite);
        EXPECT_EQ(Text(head.window[kLeft]), c.left) << "the simulator was sent LEFT at the transfer";
        EXPECT_EQ(Text(head.window[kRight]), c.rightFollowing);
    }
}

TEST_F(RadioControls, TuningTheInactiveSideSendsTheActiveOne) {
    ElementUpdate();
    const Pixel nav1Lever = CentreOf(kHeads[kNav1].transferSwitch, {0, 0, 100, 21});
    ASSERT_EQ(Click(nav1Lever).handlerResult, 1u);
    ElementUpdate();
    TakeEvents();
    // RIGHT (109.00) is active: turning LEFT changes LEFT and sends RIGHT.
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, +100)), 10900u);
    EXPECT_EQ(TakeEvents(), Events{Tuning(kNav1, 10900)});
    // The first click brought LEFT to 109.00, the same as RIGHT, so its event could have come from
    // either side. At 109.05 the two differ, and an event of 10900 can only be RIGHT's.
    EXPECT_EQ(Tune(kNav1, kLeft, ChildWithStep(kNav1, +5)), 10905u);
    EXPECT_EQ(TakeEvents(), Events{Tuning(kNav1, 10900)});
    ElementUpdate();
    EXPECT_EQ(Text(kNav1LeftWindow), "109.05");
    EXPECT_EQ(Text(kNav1RightWindow), "109.00");
}

TEST_F(RadioControls, PushButtonsSendTheirEventAndTheLampShowsTheSimulator) {
    ElementUpdate();
    for (Head head : {kNav1, kNav2, kAdf}) {
        SCOPED_TRACE(kHeads[head].name);
        const MouseBox& button = kHeads[head].pushButton;
        EXPECT_EQ(IconState(kHeads[head].lamp), 1) << "dark while the variable is 0";
        // Two clicks, because the event toggles the variable: to 1 and then back to 0. The icon
        // runs the other way, 0 for lit and 1 for dark.
        for (double lampVariable : {1.0, 0.0}) {
            const ClickResult click = Click(CentreOf(button, {0, 0, button.width, button.height}));
            ASSERT_TRUE(click.hit && click.calledHandler);
            EXPECT_EQ(click.handlerResult, 1u);
            EXPECT_EQ(TakeEvents(), (Events{TriggeredEvent{kHeads[head].buttonEvent, 0}}));
            ElementUpdate();
            EXPECT_EQ(host.variables().Number(kHeads[head].lampVariable), lampVariable);
            EXPECT_EQ(IconState(kHeads[head].lamp), lampVariable == 1.0 ? 0 : 1);
        }
    }
}

TEST_F(RadioControls, Nav2PushButtonReactsOnlyInsideItsArea) {
    struct Probe {
        int32_t x, y;
        bool inside;
    };
    // The button's area is 206 to 249 across and 585 to 629 down.
    const Probe probes[] = {
        {206, 585, true},  {249, 585, true},  {206, 629, true},  {249, 629, true},  {227, 607, true},
        {205, 585, false}, {250, 585, false}, {206, 584, false}, {206, 630, false}, {250, 630, false},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
        const ClickResult click = Click({probe.x, probe.y});
        // The far edges are exclusive: 206 + 44 = 250 and 585 + 45 = 630 are already outside. A
        // miss must also leave no event behind.
        EXPECT_EQ(click.hit, probe.inside);
        EXPECT_EQ(TakeEvents(), (probe.inside ? Events{TriggeredEvent{0x10133, 0}} : Events{}));
    }
}

TEST_F(RadioControls, TransponderKnobsTriggerTheirEventsThroughTheHost) {
    host.variables().SetInt(hostvar::kTransponderCodeBcd, 0x1200);
    const char* const shown[4] = {"2200", "2300", "2310", "2311"};
    // The changes add up from 1200, each knob raising one digit by one from left to right, so the
    // order of the knobs matters.
    for (size_t knob = 0; knob < 4; ++knob) {
        SCOPED_TRACE("knob " + std::to_string(knob + 1));
        const MouseBox& box = kTransponderKnobs[knob];
        const ClickResult click = Click(CentreOf(box, {0, 0, box.width, box.height}));
        // The host triggers the event of these knobs itself, so no handler may be called.
        EXPECT_TRUE(click.hit && click.triggeredEvent && !click.calledHandler);
        EXPECT_EQ(TakeEvents(), (Events{TriggeredEvent{kTransponderEvents[knob], 0}}));
        ElementUpdate();
        EXPECT_EQ(Text(kTransponderWindow), shown[knob]);
    }
}

// The acceptance script: COMM LEFT from 118.00 to 136.95, a click against
// the limit, then to RIGHT and back. Run alike on Linux and under Wine.
TEST_F(RadioControls, ClickScriptTunesCommFrom118To13695) {
    host.variables().SetInt(kHeads[kComm].variable, 0x1800);
    ElementUpdate();
    ASSERT_EQ(Text(kCommLeftWindow), "118.00");

    // Collects the events of the whole script. Nothing here calls TakeEvents, so the host's list
    // keeps growing, and the last check also fails on a stray event from before or between the
    // clicks.
    Events expected;
    // 18 steps of 100 take 11800 to 13600, and 19 steps of 5 then take it to 13695. Children 0 and
    // 2 are the +100 and +5 entries of KnobChildren.
    for (int click = 0; click < 18; ++click) Tune(kComm, kLeft, 0);  // up 1 MHz
    for (uint32_t frequency = 11900; frequency <= 13600; frequency += 100) expected.push_back(Tuning(kComm, frequency));
    for (int click = 0; click < 19; ++click) Tune(kComm, kLeft, 2);  // up 50 kHz
    for (uint32_t frequency = 13605; frequency <= 13695; frequency += 5) expected.push_back(Tuning(kComm, frequency));
    ASSERT_EQ(host.events().back(), (TriggeredEvent{0x100ab, 0x3695}));
    EXPECT_EQ(Tune(kComm, kLeft, 2), 13695u) << "136.95 is the top of the band";
    expected.push_back(TriggeredEvent{0x100ab, 0x3695});

    ElementUpdate();
    EXPECT_EQ(Text(kCommLeftWindow), "136.95");
    EXPECT_EQ(Window(kCommLeftWindow).foreColor, kGreen);

    const Pixel lever = CentreOf(kHeads[kComm].transferSwitch, {0, 0, 100, 21});
    EXPECT_EQ(Click(lever).handlerResult, 1u);
    expected.push_back(TriggeredEvent{0x100ab, 0x1900});
    ElementUpdate();
    EXPECT_EQ(Text(kCommRightWindow), "119.00");
    EXPECT_EQ(Window(kCommRightWindow).foreColor, kGreen);
    EXPECT_EQ(Click(lever).handlerResult, 0u);
    expected.push_back(TriggeredEvent{0x100ab, 0x3695});
    ElementUpdate();
    EXPECT_EQ(Text(kCommLeftWindow), "136.95");
    EXPECT_EQ(Window(kCommLeftWindow).foreColor, kGreen);
    // 40 events in order: 37 tuning steps, the refused click and the two transfers.
    EXPECT_EQ(host.events(), expected);
}

}  // namespace
}  // namespace radiotest
