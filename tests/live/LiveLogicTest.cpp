// The live panel's logic without a window: scaling and the click mapping,
// keys, the hand-flown aircraft, the flight's modes, mouse areas, the
// overlay's numbers and the command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "bench/live/LiveFlight.h"
#include "bench/live/LiveKeys.h"
#include "bench/live/LiveOptions.h"
#include "bench/live/ManualFlight.h"
#include "bench/live/MouseAreas.h"
#include "bench/live/StateOverlay.h"
#include "bench/live/WindowScale.h"
#include "frame/HostIds.h"
#include "frame/MouseArea.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"

using namespace bench;
using namespace flight;
using namespace frame;
using namespace host;

namespace {

// Checks the live panel's arithmetic and decision code by calling it directly with fixed inputs,
// mostly as tables of rows whose label or input is printed on a mismatch. Time is passed in as
// seconds or counted in frames, so no result depends on the machine's clock. The flight tests
// share a fixture that runs one frame as a fixed pair of steps, first asking which clicks are due
// and then flying, and that collects the decision heights the flight hands out. Simulated state
// travels through a VariableStore, which the flight writes and the tests and the overlay read. The
// shared memory namespace has to be set before a flight publishes into it.
constexpr Size kPanel{746, 1225};

// Without a request the scale is the smallest of 1, screen width over panel width and screen
// height over panel height: 373 / 746 gives 0.5, while 1920 x 1400 has room to spare and stays at
// 1. A zero screen size counts as unknown instead of giving scale 0. A requested scale wins even
// when the window outgrows the screen, as 2 does on 800 x 600, but is still held to
// kMaxWindowScale.
TEST(WindowScale, ChoosesOneToOneWhenThePanelFitsElseTheLargestThatFits) {
    struct Row {
        const char* name;
        Size screen;
        std::optional<double> requested;
        double expected;
    } rows[] = {
        {"fits", {1920, 1400}, std::nullopt, 1.0},
        {"too short", {1920, 1000}, std::nullopt, 1000.0 / 1225},
        {"too narrow", {373, 2000}, std::nullopt, 0.5},
        {"unknown screen", {0, 0}, std::nullopt, 1.0},
        {"asked for 2", {800, 600}, 2.0, 2.0},
        {"asked for too much", {800, 600}, 50.0, kMaxWindowScale},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(ChooseWindowScale(kPanel, row.screen, row.requested), row.expected) << row.name;
    }
}

// A window pixel stands for its centre, so the panel pixel is the whole part of (window + 0.5) /
// scale. At scale 2, 173.5 / 2 = 86.75 gives 86; at 0.5, 43.5 * 2 = 87 gives 87, and pixel 0 gives
// 1, not 0. Points left of or past the window map to nothing: at 0.5 the window is 373 wide, so
// its last column is 372.
TEST(WindowScale, MapsTheCentreOfAWindowPixelToThePanelPixelUnderIt) {
    struct Row {
        double scale;
        Point window;
        std::optional<Point> panel;
    } rows[] = {
        {1, {86, 376}, Point{86, 376}},
        {1, {745, 1224}, Point{745, 1224}},
        {1, {746, 0}, std::nullopt},
        {1, {-1, 5}, std::nullopt},
        {2, {173, 753}, Point{86, 376}},
        {2, {1491, 2449}, Point{745, 1224}},
        {0.5, {43, 188}, Point{87, 377}},
        {0.5, {0, 0}, Point{1, 1}},
        {0.5, {373, 0}, std::nullopt},
    };
    for (const auto& row : rows) {
        const Size window = WindowSize(kPanel, row.scale);
        const std::optional<Point> panel = PanelPixelAt(kPanel, window, row.window.x, row.window.y);
        // Asserted, not expected, because the comparison below dereferences both optionals and may
        // do so only when they agree on having a value.
        ASSERT_EQ(panel.has_value(), row.panel.has_value()) << row.scale << " at " << row.window.x << "," << row.window.y;
        if (panel) {
            EXPECT_EQ(panel->x, row.panel->x) << row.scale;
            EXPECT_EQ(panel->y, row.panel->y) << row.scale;
        }
    }
}

TEST(WindowScale, EveryWindowPixelOfAKnobQuarterAtHalfScaleLandsInThatQuarter) {
    // The NAV1 LEFT knob's upper left quarter covers panel pixels 61 to 110
    // across and 351 to 400 down.
    const Size window = WindowSize(kPanel, 0.5);
    // At half scale these rows have their centres at panel pixels 353 to 399, and the columns 31
    // to 54 at 63 to 109, so no click in the loop may slip into a neighbouring quarter, which
    // would tune the other way or another digit.
    for (int32_t y = 176; y <= 199; ++y) {
        for (int32_t x = 31; x <= 54; ++x) {
            const std::optional<Point> panel = PanelPixelAt(kPanel, window, x, y);
            ASSERT_TRUE(panel);
            EXPECT_TRUE(panel->x >= 61 && panel->x <= 110 && panel->y >= 351 && panel->y <= 400) << x << "," << y;
        }
    }
}

TEST(WindowScale, OnlyWholeScalesAreSharp) {
    EXPECT_TRUE(IsWholeScale(1));
    EXPECT_TRUE(IsWholeScale(3));
    EXPECT_FALSE(IsWholeScale(1.5));
    EXPECT_FALSE(IsWholeScale(0.5));
}

// The table is checked as a whole first, then single keys are looked up. The second argument of
// CommandForKey is whether edit mode is on, and the same key may mean something else there or
// nothing at all.
TEST(LiveKeys, EveryCommandHasAKeyAndNoKeyHasTwoCommands) {
    std::set<LiveCommand> bound;
    // The mode is part of what must be unique, so one key may stand in the table once per mode, as
    // Escape and L do with different commands in and out of edit mode.
    std::set<std::tuple<KeyCode, bool, KeyMode>> taken;
    for (const KeyBinding& binding : kKeyBindings) {
        bound.insert(binding.command);
        EXPECT_TRUE(taken.insert({binding.key, binding.control, binding.mode}).second) << binding.keyName << " is bound twice";
    }
    // Counts the distinct commands against the last enumerator, which holds only while TypeNumbers
    // is last and the values run from 0 without gaps. A command added after it must take its place
    // here, or its missing key would go unnoticed.
    EXPECT_EQ(bound.size(), static_cast<size_t>(LiveCommand::TypeNumbers) + 1);
    const auto plain = [](KeyCode code) { return KeyPress{code, false, false, false}; };
    const auto control = [](KeyCode code) { return KeyPress{code, true, false, false}; };
    EXPECT_EQ(CommandForKey(plain(keys::kRight), false), LiveCommand::BankRight);
    EXPECT_EQ(CommandForKey(plain(keys::kPageDown), true), LiveCommand::Descend);
    EXPECT_EQ(CommandForKey(plain(keys::kF12), false), LiveCommand::Screenshot);
    EXPECT_EQ(CommandForKey(plain('s'), true), LiveCommand::StartScenario);
    EXPECT_EQ(CommandForKey(control('s'), false), LiveCommand::Save);
    EXPECT_EQ(CommandForKey(control('z'), true), LiveCommand::Undo);
    EXPECT_FALSE(CommandForKey(control('z'), false)) << "undo out of edit mode";
    EXPECT_FALSE(CommandForKey(plain('z'), true));
    EXPECT_EQ(CommandForKey(plain(keys::kEscape), false), LiveCommand::Quit);
    EXPECT_EQ(CommandForKey(plain(keys::kEscape), true), LiveCommand::SelectNothing) << "Esc quit edit mode";
    EXPECT_EQ(CommandForKey(plain('l'), false), LiveCommand::Level);
    EXPECT_EQ(CommandForKey(plain('l'), true), LiveCommand::Labels) << "L levelled the aircraft in edit mode";
    EXPECT_EQ(CommandForKey(plain(keys::kTab), true), LiveCommand::WalkLines);
    EXPECT_EQ(CommandForKey(plain(keys::kEnter), true), LiveCommand::TypeNumbers);
    EXPECT_FALSE(CommandForKey(plain(keys::kEnter), false)) << "Enter out of edit mode";
}

// Steps are clamped, never wrapped: a 5 degree step left from -178 would be -183 and stops at -180
// instead of turning into 177.
TEST(ManualFlight, StepsStopAtTheLimitsAScenarioAllows) {
    ManualFlight flight;
    flight.pitchDegrees = 89.5;
    Steer(flight, LiveCommand::PitchUp);
    EXPECT_EQ(flight.pitchDegrees, 90);
    flight.bankDegrees = -178;
    Steer(flight, LiveCommand::BankLeft);
    EXPECT_EQ(flight.bankDegrees, -180);
    // A step is 500 ft/min, so twenty ask for 10000 and run into the limit. Raising the limit
    // above that would need more steps here.
    for (int i = 0; i < 20; ++i) Steer(flight, LiveCommand::Descend);
    EXPECT_EQ(flight.verticalSpeedFeetPerMinute, -kMaxVerticalSpeedFeetPerMinute);
    Steer(flight, LiveCommand::Level);
    EXPECT_EQ(flight.pitchDegrees, 0);
    EXPECT_EQ(flight.bankDegrees, 0);
    EXPECT_EQ(flight.verticalSpeedFeetPerMinute, 0);
}

// Steer's return value says whether the decision height changed, not whether the key did
// something: BankRight banks the aircraft and still returns false. From 5 a step of 10 down is cut
// off at 0, which is a change; the next one leaves 0 as it is and is not.
TEST(ManualFlight, OnlyAChangedDecisionHeightIsReported) {
    ManualFlight flight;
    flight.decisionHeightFeet = 5;
    EXPECT_TRUE(Steer(flight, LiveCommand::DecisionHeightDown));
    EXPECT_EQ(flight.decisionHeightFeet, 0);
    EXPECT_FALSE(Steer(flight, LiveCommand::DecisionHeightDown));
    EXPECT_TRUE(Steer(flight, LiveCommand::DecisionHeightUp));
    EXPECT_EQ(flight.decisionHeightFeet, 10);
    EXPECT_FALSE(Steer(flight, LiveCommand::BankRight));
}

// Vertical speed is per minute and FlyOn takes seconds: -600 for 10 s is 100 ft down. The second
// leg asks for 6000 ft down in one call and must end exactly at touchdown with the sink rate
// cleared. The climb of 500 for 6 s then adds 50 ft, showing that the aircraft can leave the
// ground again.
TEST(ManualFlight, SinksAtItsVerticalSpeedAndStopsAtTouchdown) {
    ManualFlight flight;
    flight.groundFeet = 100;
    flight.altitudeFeet = 1000;
    flight.verticalSpeedFeetPerMinute = -600;
    FlyOn(flight, 10);
    EXPECT_DOUBLE_EQ(flight.altitudeFeet, 900);
    flight.verticalSpeedFeetPerMinute = -6000;
    FlyOn(flight, 60);
    EXPECT_DOUBLE_EQ(flight.altitudeFeet, TouchdownAltitudeFeet(flight));
    EXPECT_EQ(flight.verticalSpeedFeetPerMinute, 0);
    flight.verticalSpeedFeetPerMinute = 500;
    FlyOn(flight, 6);
    EXPECT_DOUBLE_EQ(flight.altitudeFeet, TouchdownAltitudeFeet(flight) + 50);
}

// Flights publish the decision height into shared memory; each test process
// keeps its own block.
class LiveFlightTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the name is in place before a flight is built.
    // The process id keeps test processes running side by side out of each other's blocks.
    static void SetUpTestSuite() {
        platform::SetSharedMemoryNamespace("live-tests-" + std::to_string(getpid()) + "-");
    }

    // Uses EXPECT because gtest's ASSERT returns without a value and so cannot stand in a function
    // that returns one. After a failure the test goes on with an empty scenario.
    static Scenario Parsed(const std::string& text) {
        Result<Scenario> scenario = ParseScenario(text, "test");
        EXPECT_TRUE(scenario) << (scenario ? "" : scenario.message());
        return scenario ? *scenario : Scenario{};
    }

    // Advances whole frames of 1/18 s; returns the clicks that fell due.
    std::vector<ScenarioClick> Fly(LiveFlight& flight, int frames) {
        std::vector<ScenarioClick> clicks;
        for (int i = 0; i < frames; ++i) {
            // Asked before Fly, which moves the clock on; the other way round, a frame's clicks
            // would be looked up at the next frame's time. The range is half open, and both ends
            // are indices into the scenario's whole click list.
            const auto [first, end] = flight.DueClicks();
            for (size_t c = first; c < end; ++c) clicks.push_back(flight.scenario().clicks[c]);
            Result<std::optional<uint32_t>> flown = flight.Fly(variables);
            EXPECT_TRUE(flown);
            if (!flown) break;
            // The result has two layers: the outer one says whether the frame failed, the inner
            // one holds a decision height only on frames that have one to publish.
            if (*flown) published.push_back(**flown);
        }
        return clicks;
    }

    // The store keeps metres, as the gauges read them, while scenarios and expectations are in
    // feet.
    double AltitudeFeet() const { return variables.Number(hostvar::kAltitudeMetres) * hostvar::kFeetPerMetre; }

    VariableStore variables;
    std::vector<uint32_t> published;
};

// Values run linearly between the two lines, so at 1 s the altitude is 3000, the pitch -2 and the
// bank 5. Losing 200 ft in 2 s is -6000 ft/min, the vertical speed the tests below expect. At 18
// frames a second the click falls on the 19th frame.
const char* const kShortFlight =
    "duration 2\n"
    "at 0 altitude 3100 ground 100 pitch 0 bank 0 decision-height 200 nav1 110.30\n"
    "at 2 altitude 2900 pitch -4 bank 10\n"
    "click 1.0 86 376\n";

TEST_F(LiveFlightTest, StartsByHandFromTheScenariosOpeningStateAndPublishesItsDecisionHeight) {
    LiveFlight flight(Parsed(kShortFlight), 18);
    EXPECT_TRUE(Fly(flight, 18).empty());
    EXPECT_FALSE(flight.flyingScenario());
    EXPECT_NEAR(AltitudeFeet(), 3100, 1e-9);
    // The radio keeps four decimal digits, one to a nibble, without the leading 1: 110.30 is
    // stored as 0x1030.
    EXPECT_EQ(variables.Int(hostvar::kNav1MegahertzBcd), 0x1030);
    EXPECT_EQ(published, std::vector<uint32_t>{200});
}

TEST_F(LiveFlightTest, KeysFlyTheAircraftAndADecisionHeightChangeIsPublishedOnce) {
    LiveFlight flight(Parsed(kShortFlight), 18);
    Fly(flight, 1);
    flight.Steer(LiveCommand::Descend);
    flight.Steer(LiveCommand::Descend);
    flight.Steer(LiveCommand::BankRight);
    flight.Steer(LiveCommand::DecisionHeightUp);
    Fly(flight, 36);  // the last frame shows where the aircraft is after 35
    // Two Descend steps make 1000 ft/min; 35 frames are 35/18 s, about 1.94 s, so the aircraft has
    // lost about 32.4 ft.
    EXPECT_NEAR(AltitudeFeet(), 3100 - 1000.0 * 35 / 18 / 60, 1e-6);
    EXPECT_EQ(variables.Number(hostvar::kBankDegrees), 5);
    EXPECT_EQ(published, (std::vector<uint32_t>{200, 210}));
}

// The first 18 frames show the times 0 to 17/18 s, so the click at 1.0 s is due on the 19th. After
// 36 frames the clock stands at the end but the scenario still flies; the 37th frame hands over.
// The aircraft keeps the scenario's last altitude and sink rate, so it does not jump or level off
// by itself.
TEST_F(LiveFlightTest, TheScenarioPlaysItsClicksAndHandsBackToTheKeysAtItsEnd) {
    LiveFlight flight(Parsed(kShortFlight), 18);
    flight.StartScenario();
    EXPECT_TRUE(Fly(flight, 18).empty());
    const std::vector<ScenarioClick> clicks = Fly(flight, 1);  // at 1.0 s
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].x, 86);
    EXPECT_EQ(clicks[0].y, 376);
    EXPECT_TRUE(flight.flyingScenario());
    Fly(flight, 17);  // to 2.0 s, the end
    EXPECT_TRUE(flight.flyingScenario());
    Fly(flight, 1);
    EXPECT_FALSE(flight.flyingScenario());
    EXPECT_NEAR(flight.manual().altitudeFeet, 2900, 1e-9);
    EXPECT_NEAR(flight.manual().verticalSpeedFeetPerMinute, -6000, 1e-9);
}

TEST_F(LiveFlightTest, AFramesClicksSayWhereTheyStandInTheScenarioOnEveryPlay) {
    LiveFlight flight(Parsed("duration 2\nat 0 altitude 3000\nclick 0.5 10 10\nclick 1.0 20 20\nclick 1.0 30 30\n"), 18);
    // Each frame that brings clicks, as its first click's index and how many.
    const auto play = [&] {
        flight.StartScenario();
        std::vector<std::pair<size_t, size_t>> due;
        // The 36 frames cover the whole 2 s, so both click times are passed. The scenario has not
        // handed back by then, so the second play also shows that a start rewinds the time and the
        // clicks of a flight still under way.
        for (int i = 0; i < 36; ++i) {
            const auto [first, end] = flight.DueClicks();
            EXPECT_TRUE(flight.Fly(variables));
            if (end > first) due.emplace_back(first, end - first);
        }
        return due;
    };
    // The first number counts from the start of the scenario, not of the frame: the two clicks at
    // 1.0 s are indices 1 and 2, hence {1, 2} as first index and count.
    const std::vector<std::pair<size_t, size_t>> expected{{0, 1}, {1, 2}};
    EXPECT_EQ(play(), expected);
    EXPECT_EQ(play(), expected);
}

TEST_F(LiveFlightTest, AKeyTakesOverFromTheScenarioWhereItStands) {
    LiveFlight flight(Parsed(kShortFlight), 18);
    flight.StartScenario();
    Fly(flight, 18);  // one second in: bank 5, pitch -2
    flight.Steer(LiveCommand::BankRight);
    EXPECT_FALSE(flight.flyingScenario());
    EXPECT_NEAR(flight.manual().bankDegrees, 10, 1e-9);
    EXPECT_NEAR(flight.manual().pitchDegrees, -2, 1e-9);
    EXPECT_NEAR(flight.manual().verticalSpeedFeetPerMinute, -6000, 1e-9);
    // The click at 1.0 s would have been due on the very next frame, so an empty result shows that
    // the takeover drops it.
    EXPECT_TRUE(Fly(flight, 36).empty());  // the scenario's clicks stay behind
}

TEST_F(LiveFlightTest, WhilePausedNothingMoves) {
    LiveFlight flight(Parsed(kShortFlight), 18);
    flight.StartScenario();
    Fly(flight, 9);
    const double altitude = AltitudeFeet();
    flight.TogglePause();
    EXPECT_TRUE(Fly(flight, 36).empty());
    // After nine frames the store shows the state at 8/18 s, while the clock already stands at 0.5
    // s. Exact equality therefore also requires that a paused frame does not write the newer
    // altitude, 3050 ft in place of about 3055.6.
    EXPECT_EQ(AltitudeFeet(), altitude);
    EXPECT_NEAR(flight.scenarioSeconds(), 0.5, 1e-9);
    flight.TogglePause();
    // Ten more frames run from 0.5 s to 1.0 s inclusive, so the last of them brings the click: the
    // pause neither lost nor repeated it.
    EXPECT_EQ(Fly(flight, 10).size(), 1u);
}

// Rectangles are x, y, width and height, a child's measured from its parent's corner: pixel 86,426
// lies 25,75 inside the knob's parent and so in its second child. Every MouseParent needs its own
// MouseEndOfParent; the last one closes the outermost parent, which spans the whole list and
// carries the fallback help id.
MouseArea KnobList[] = {
    MouseParent({0, 0, 0, 0}, 41994),
    MouseParent({5, 185, 65, 65}),
    MouseChild({0, 0, 65, 65}, kCursorHand, kMouseLeftClick, nullptr),
    MouseEndOfParent(),
    MouseParent({61, 351, 100, 100}, 42018),
    MouseChild({0, 0, 50, 50}, kCursorUp, kMouseLeftClick | kMouseLeftRepeat, nullptr),
    MouseChild({0, 50, 50, 50}, kCursorDown, kMouseLeftClick | kMouseLeftRepeat, nullptr),
    MouseChild({50, 0, 50, 50}, 7, kMouseLeftClick, nullptr),
    MouseEndOfParent(),
    MouseEndOfParent(),
    MouseEndOfList(),
};

// The cursor comes from the area hit, the help id from the nearest parent that has one. The last
// row misses every area and gets no help, not even the outermost parent's.
TEST(MouseAreas, CursorAndHelpComeFromTheAreaAndItsParents) {
    Result<MouseTree> tree = MouseTree::Read(KnobList);
    ASSERT_TRUE(tree) << tree.message();
    struct Row {
        Point pixel;
        CursorShape cursor;
        uint32_t helpId;
    } rows[] = {
        {{86, 376}, CursorShape::Up, 42018},
        {{86, 426}, CursorShape::Down, 42018},
        {{136, 376}, CursorShape::Arrow, 42018},  // a cursor code the host does not know
        {{30, 200}, CursorShape::Hand, 41994},    // its own parent has none; the outermost has
        {{300, 300}, CursorShape::Arrow, 0},
    };
    for (const Row& row : rows) {
        const MouseNode* area = tree->HitTest(row.pixel.x, row.pixel.y);
        EXPECT_EQ(CursorFor(area), row.cursor) << row.pixel.x << "," << row.pixel.y;
        EXPECT_EQ(HelpIdOf(*tree, area), row.helpId) << row.pixel.x << "," << row.pixel.y;
    }
    EXPECT_EQ(HelpText(42018), "NAV 1 radio: tune LEFT and RIGHT, transfer, ident");
    EXPECT_EQ(HelpText(1), "");
}

// The first repeat waits for the longer delay, the later ones for the interval, with the exact
// moment counting as due. At 10 s many intervals have gone by unasked, yet a single repeat is
// given and the next is timed from there, so a stalled window does not tune a knob many steps at
// once.
TEST(MouseAreas, AHeldButtonRepeatsAfterAPauseAndNeverInABurst) {
    MouseRepeat repeat;
    EXPECT_FALSE(repeat.Due(1.0));
    repeat.Press(0);
    EXPECT_FALSE(repeat.Due(kRepeatDelaySeconds - 0.01));
    EXPECT_TRUE(repeat.Due(kRepeatDelaySeconds));
    EXPECT_FALSE(repeat.Due(kRepeatDelaySeconds + kRepeatIntervalSeconds / 2));
    EXPECT_TRUE(repeat.Due(kRepeatDelaySeconds + kRepeatIntervalSeconds));
    EXPECT_TRUE(repeat.Due(10));
    EXPECT_FALSE(repeat.Due(10.01));
    repeat.Release();
    EXPECT_FALSE(repeat.Due(20));
}

TEST(StateOverlay, ReadsBcdRadiosAndTheRadioAltitudeAsTheGaugesSeeThem) {
    // This test stands outside the LiveFlightTest fixture, so it sets a namespace of its own
    // before its flight publishes.
    platform::SetSharedMemoryNamespace("live-overlay-" + std::to_string(getpid()) + "-");
    Result<Scenario> scenario = ParseScenario("duration 1\nat 0 altitude 1113 ground 100 decision-height 200\n", "test");
    ASSERT_TRUE(scenario);
    LiveFlight flight(*scenario, 18);
    VariableStore variables;
    host::SetRadioDefaults(variables);
    // Has to follow SetRadioDefaults, which would otherwise overwrite it. The other radio values
    // expected below are the defaults.
    variables.SetInt(hostvar::kNav1MegahertzBcd, 0x1030);
    ASSERT_TRUE(flight.Fly(variables));
    std::vector<std::string> lines = StateOverlayLines(flight, variables);
    // Captures lines by reference, so it searches the new text once lines is assigned again
    // further down.
    const auto shows = [&](const std::string& text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(shows("flown by hand"));
    // The altitude of 1113 less the ground's 100 is 1013 ft, and the radio altitude reads 13 ft
    // less than that.
    EXPECT_TRUE(shows("radio altitude 1000 ft"));
    EXPECT_TRUE(shows("decision height 200 ft"));
    EXPECT_TRUE(shows("COMM 118.00"));
    EXPECT_TRUE(shows("NAV1 110.30  NAV2 108.00"));
    EXPECT_TRUE(shows("ADF 414  transponder 1200"));

    // A nibble above 9 counts at its full value at its place, as in the radio stack.
    variables.SetInt(hostvar::kAdfKilohertzBcd, 0x00A0);
    variables.SetInt(hostvar::kTransponderCodeBcd, 0x1234);
    lines = StateOverlayLines(flight, variables);
    // The nibble A is 10 in the tens place, so 0x00A0 reads as 100.
    EXPECT_TRUE(shows("ADF 100  transponder 1234"));
}

// Options not named keep the values of the defaults passed in, such as the gauges folder "g" and
// the blue ADI skin.
TEST(LiveOptions, ReadsEveryOptionAndNamesTheFaultOfABadOne) {
    LiveOptions defaults;
    defaults.frameRate = 18;
    defaults.gaugesFolder = "g";
    Result<LiveOptions> good = ParseLiveOptions({"--scale", "2", "--audio", "recorder", "--radio-skin", "grey", "--fly",
                                                 "--log", "l.csv", "--scenario", "s.txt", "--panel", "p.cfg", "--fps", "0.5"},
                                                defaults);
    ASSERT_TRUE(good) << good.message();
    EXPECT_EQ(good->scale, 2.0);
    EXPECT_EQ(good->audio, LiveAudio::Recorder);
    EXPECT_EQ(good->adiSkin, "blue");
    EXPECT_EQ(good->radioSkin, "grey");
    EXPECT_TRUE(good->flyScenario);
    EXPECT_EQ(good->logPath, "l.csv");
    EXPECT_EQ(good->scenarioPath, "s.txt");
    EXPECT_EQ(good->panelPath, "p.cfg");
    EXPECT_EQ(good->gaugesFolder, "g");
    EXPECT_EQ(good->frameRate, 0.5) << "the rates `gaugebench run` takes";
    // Parsed on its own because --adi-skin is refused together with --panel, which the first
    // command line uses.
    Result<LiveOptions> standard = ParseLiveOptions({"--adi-skin", "grey"}, defaults);
    ASSERT_TRUE(standard) << standard.message();
    EXPECT_EQ(standard->adiSkin, "grey");

    // Each bad command line is matched against its full message. A number must use up the whole
    // text, so "2x" fails. A quoted value is cut after 40 characters and marked with an ellipsis,
    // and control characters are written as escapes so that they cannot act on the terminal. The
    // missing value is reported before the unknown name, as the two rows with the escape character
    // show.
    struct Row {
        std::vector<std::string> arguments;
        std::string message;
    } rows[] = {
        {{"--scale", "0"}, "--scale takes a number from 0.1 to 8, not '0'"},
        {{"--scale", "2x"}, "--scale takes a number from 0.1 to 8, not '2x'"},
        {{"--fps"}, "--fps takes a value"},
        {{"--fps", "0"}, "--fps takes a number above 0, up to 1000, not '0'"},
        {{"--fps", std::string(100000, '9')}, "--fps takes a number above 0, up to 1000, not '" + std::string(40, '9') + "\u2026'"},
        {{"--audio", "loud"}, "--audio takes sdl, recorder or none, not 'loud'"},
        {{"--radio-skin", "blue"}, "--radio-skin takes tan or grey, not 'blue'"},
        {{"--adi-skin", "grey", "--panel", "p.cfg"},
         "--adi-skin chooses the standard panel's ADI; with --panel the file's gauge line names the ADI's module: "
         "Vrex_Blue_ADI or Vrex_Grey_ADI"},
        {{"--scenario", ""}, "--scenario takes a file, not an empty text"},
        {{"--panel", ""}, "--panel takes a panel configuration file, not an empty text"},
        {{"--gauges", ""}, "--gauges takes a folder, not an empty text"},
        {{"--log", ""}, "--log takes a file, not an empty text"},
        {{"--screenshots", ""}, "--screenshots takes a folder, not an empty text"},
        {{"--frames", "3"}, "unknown option '--frames'"},
        {{"--\x1b[2J", "1"}, "unknown option '--\\x1B[2J'"},
        {{"--\x1b[2J"}, "--\\x1B[2J takes a value"},
        {{"fly"}, "unknown argument 'fly'"},
    };
    for (const Row& row : rows) {
        Result<LiveOptions> bad = ParseLiveOptions(row.arguments, defaults);
        ASSERT_FALSE(bad) << row.message;
        EXPECT_EQ(bad.message(), row.message);
    }
}

}  // namespace
