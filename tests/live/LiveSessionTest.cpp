// The live session on the built gauges, without a window: clicks go where
// the host's hit-testing sends them, the switch sound starts, the hovered
// areas give their pointer and help, and the keys fly the aircraft down
// through a callout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bench/live/LivePanelFile.h"
#include "bench/live/LiveSession.h"
#include "bench/live/StateOverlay.h"
#include "flight/FrameClock.h"
#include "frame/MouseArea.h"
#include "platform/posix/PlatformControl.h"
#include "tests/live/LiveEditing.h"

using namespace bench;
using namespace frame;
using namespace host;

namespace {

std::unique_ptr<LiveSession> StartSession(LiveAudio audio) {
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.frameRate = 18;
    options.audio = audio;
    Result<std::unique_ptr<LiveSession>> started = LiveSession::Start(options, nullptr);
    EXPECT_TRUE(started) << started.message();
    return started ? std::move(*started) : nullptr;
}

class LiveSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = StartSession(LiveAudio::Recorder);
        ASSERT_NE(session, nullptr);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(session->Step());
    }

    std::vector<std::string> Rows(const std::string& kind) const { return bench::Rows(*session, kind); }

    bool Logged(const std::string& kind, const std::string& text) const {
        const std::vector<std::string> rows = Rows(kind);
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    }

    std::unique_ptr<LiveSession> session;
};

TEST_F(LiveSessionTest, TheKnobRaisesNav1LeftAndTheTransferThrowsTheSwitch) {
    Step(3);
    const size_t soundsBefore = Rows("sound").size();  // the ADI's flags click as they drop
    // The upper left quarter of the NAV1 LEFT knob: up 1 MHz, from 108.00.
    const ClickResult knob = session->Click(86, 376, kMouseLeftClick);
    EXPECT_TRUE(knob.calledHandler);
    EXPECT_EQ(knob.handlerResult, 10900u);
    EXPECT_TRUE(Logged("event", "0x100ac parameter 0x900"));
    EXPECT_EQ(Rows("sound").size(), soundsBefore) << "knobs play no sound";

    const ClickResult transfer = session->Click(229, 442, kMouseLeftClick);
    EXPECT_EQ(transfer.handlerResult, 1u);
    EXPECT_TRUE(Logged("sound", "qvSwitchThrow.wav start"));
    // The click and the sound it starts stand at one time and frame.
    const std::vector<LogRow>& rows = session->log().rows();
    const auto throwRow = std::find_if(rows.begin(), rows.end(), [](const LogRow& row) {
        return row.kind == "sound" && row.what == "qvSwitchThrow.wav";
    });
    ASSERT_NE(throwRow, rows.end());
    const auto click = std::find_if(std::make_reverse_iterator(throwRow), rows.rend(),
                                    [](const LogRow& row) { return row.kind == "click"; });
    ASSERT_NE(click, rows.rend());
    EXPECT_EQ(click->timeSeconds, throwRow->timeSeconds);
    EXPECT_EQ(click->frame, throwRow->frame);
}

TEST_F(LiveSessionTest, AHeldKnobRepeatsWhereAButtonDoesNot) {
    Step(3);
    EXPECT_TRUE(session->Click(86, 376, kMouseLeftRepeat).calledHandler);
    EXPECT_TRUE(Logged("event", "0x100ac parameter 0x900"));
    EXPECT_FALSE(session->Click(229, 442, kMouseLeftRepeat).hit);
    EXPECT_FALSE(Logged("sound", "qvSwitchThrow.wav start"));
}

TEST_F(LiveSessionTest, TheAreaUnderThePointerGivesItsShapeAndHelp) {
    struct Row {
        Point pixel;
        CursorShape cursor;
        const char* help;
    } rows[] = {
        {{86, 376}, CursorShape::Up, "NAV 1 radio: tune LEFT and RIGHT, transfer, ident"},
        {{86, 426}, CursorShape::Down, "NAV 1 radio: tune LEFT and RIGHT, transfer, ident"},
        {{229, 442}, CursorShape::Hand, "NAV 1 radio: tune LEFT and RIGHT, transfer, ident"},
        {{470 + 30, 185 + 30}, CursorShape::Hand, "Attitude director indicator: TEST knob, DH light"},
        {{229, 300}, CursorShape::Arrow, ""},
        {{600, 800}, CursorShape::Arrow, ""},  // the panel below the ADI
    };
    for (const Row& row : rows) {
        const LiveSession::Hover hover = session->HoverAt(row.pixel.x, row.pixel.y);
        EXPECT_EQ(hover.cursor, row.cursor) << row.pixel.x << "," << row.pixel.y;
        EXPECT_EQ(hover.helpText, row.help) << row.pixel.x << "," << row.pixel.y;
    }
}

TEST_F(LiveSessionTest, DescendingByHandThrough2500FeetCallsItOut) {
    // The opening state of the built-in approach: 3000 ft above the runway.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(session->Command(LiveCommand::Descend));  // 6000 ft/min, 100 ft/s
    Step(18 * 4);
    EXPECT_FALSE(Logged("callout", "2500 qv2500.wav start"));
    Step(18 * 2);
    EXPECT_TRUE(Logged("callout", "2500 qv2500.wav start"));
}

TEST_F(LiveSessionTest, TheScenarioKeyFliesTheBuiltInApproachWithItsClicks) {
    ASSERT_TRUE(session->Command(LiveCommand::StartScenario));
    Step(18 * 8);
    EXPECT_TRUE(session->flight().flyingScenario());
    // Its transfer at 7 s throws the NAV1 switch.
    EXPECT_TRUE(Logged("sound", "qvSwitchThrow.wav start"));
    EXPECT_TRUE(Logged("event", "0x100ac parameter 0x1030"));
}

TEST_F(LiveSessionTest, TheFirstFrameShowsTheGaugesAsTheyPlot) {
    Step(1);
    Result<std::unique_ptr<TextRenderer>> text = TextRenderer::Open(DefaultFontPaths());
    ASSERT_TRUE(text) << text.message();
    Canvas canvas(session->panelSize().width, session->panelSize().height, kPanelColour);
    session->Render(canvas, **text);
    // The active NAV1 LEFT window shows its frequency in green once the radio
    // has plotted; before, it is empty.
    bool green = false;
    for (int32_t y = 293; y < 293 + 33; ++y) {
        for (int32_t x = 44; x < 44 + 129; ++x) {
            const Rgba pixel = canvas.at(x, y);
            green = green || (pixel.g > 150 && pixel.r < 120 && pixel.b < 120);
        }
    }
    EXPECT_TRUE(green);
}

TEST_F(LiveSessionTest, ASessionThatEndsEarlyStillClosesTheAdisSharedBlock) {
    Step(3);
    const std::string block = "/dev/shm/gaugebench-live-" + std::to_string(getpid()) + "-747GlobalConstantsFile";
    ASSERT_TRUE(std::filesystem::exists(block));
    session.reset();  // no Finish: a start or a frame failed
    EXPECT_FALSE(std::filesystem::exists(block));
}

// The packaged panel file: the ADI's window first, the radio stack's 12
// pixels right of it, both below the strips of their titles. The built-in
// approach's clicks name their gauges, so they land on the same controls
// there.
TEST(LiveSessionOnAPanelFile, FliesTheBuiltInApproachWithItsClicksOnTheMovedGauges) {
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.panelPath = PACKAGED_PANEL;
    options.frameRate = 18;
    options.audio = LiveAudio::Recorder;
    OnPanelFile started = StartOnPanelFile(options);
    ASSERT_NE(started.session, nullptr);
    LiveSession& session = *started.session;
    EXPECT_EQ(session.panelSize().width, 276 + 12 + 458);
    EXPECT_EQ(session.panelSize().height, kTitleHeight + 1225);

    ASSERT_TRUE(session.Command(LiveCommand::StartScenario));
    for (int frame = 0; frame < 18 * 8; ++frame) ASSERT_TRUE(session.Step());
    std::vector<std::string> clicks;
    for (const LogRow& row : session.log().rows()) {
        if (row.kind == "click") clicks.push_back(row.gauge + " " + row.what);
    }
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_EQ(clicks.front(), "adi 37," + std::to_string(kTitleHeight + 217)) << "the TEST button";
    EXPECT_EQ(clicks.back(), "radio 517," + std::to_string(kTitleHeight + 442)) << "the NAV1 transfer switch at 7 s";
    const auto tuned = std::find_if(session.log().rows().begin(), session.log().rows().end(), [](const LogRow& row) {
        return row.kind == "event" && row.what == "0x100ac" && row.detail == "parameter 0x1030";
    });
    EXPECT_NE(tuned, session.log().rows().end()) << "NAV1 tuned to 110.30 by the scenario's clicks";
    EXPECT_TRUE(session.Finish());
}

// A panel with the ADI alone opens, and its scenario is looked at only when
// it is played: clicks on the radio are skipped with a note, a click outside
// the ADI refuses the play.
TEST(LiveSessionOnAPanelFile, PlacesTheScenarioClicksOnlyWhenItIsPlayed) {
    struct Case {
        const char* what;
        const char* clicks;
        const char* fault;  // the play's refusal after the scenario's name, or none
        const char* note;   // the skipped clicks' note, or none
    };
    const Case cases[] = {
        {"a click on the radio", "click 1 adi 37 217\nclick 2 radio 229 442\n", nullptr,
         "1 click skipped: line 3 names the gauge 'radio', which the panel lacks"},
        {"clicks on the ADI only", "click 1 adi 37 217\n", nullptr, nullptr},
        {"a click outside the ADI", "click 1 adi 37 217\nclick 2 adi 300 10\n",
         ":3: the click at 300,10 lies outside the adi gauge (276x258)", nullptr},
    };
    const std::filesystem::path folder = LIVE_TEST_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path panel = folder / "adi-alone.cfg";
    std::ofstream(panel) << "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path scenario = folder / "flight.txt";
        std::ofstream(scenario) << "duration 3\n" << c.clicks;
        LiveOptions options;
        options.gaugesFolder = GAUGES_DIR;
        options.panelPath = panel.string();
        options.scenarioPath = scenario.string();
        options.frameRate = 18;
        options.audio = LiveAudio::Recorder;
        OnPanelFile started = StartOnPanelFile(options);
        ASSERT_NE(started.session, nullptr);
        LiveSession& session = *started.session;
        const Status played = session.Command(LiveCommand::StartScenario);
        if (c.fault != nullptr) {
            ASSERT_FALSE(played);
            EXPECT_NE(played.message().find(scenario.string() + c.fault), std::string::npos) << played.message();
            continue;
        }
        ASSERT_TRUE(played) << played.message();
        EXPECT_EQ(Rows(session, "scenario"),
                  c.note ? std::vector<std::string>{std::string("clicks skipped ") + c.note} : std::vector<std::string>{});
        for (int frame = 0; frame < 18 * 3; ++frame) ASSERT_TRUE(session.Step());
        std::vector<std::string> clicks;
        for (const LogRow& row : session.log().rows()) {
            if (row.kind == "click") clicks.push_back(row.gauge + " " + row.what);
        }
        EXPECT_EQ(clicks, std::vector<std::string>{"adi 37,217"});
        EXPECT_TRUE(session.Finish());
    }
}

// What a play of the scenario gives: the rows logged from its start on, as
// "frame gauge kind what detail" with frames counted from the start, and the
// simulated state (radio variables included) at its end.
struct Play {
    std::vector<std::string> rows;
    std::vector<std::string> state;
};

Play PlayScenario(LiveSession& session, int frames) {
    Play play;
    EXPECT_TRUE(session.Command(LiveCommand::StartScenario));
    const size_t first = session.log().rows().size();
    const uint64_t startFrame = session.log().rows().back().frame;
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(session.Step());
    const std::vector<LogRow>& rows = session.log().rows();
    for (size_t i = first; i < rows.size(); ++i) {
        play.rows.push_back(std::to_string(rows[i].frame - startFrame) + " " + rows[i].gauge + " " + rows[i].kind + " " +
                            rows[i].what + " " + rows[i].detail);
    }
    play.state = StateOverlayLines(session.flight(), session.variables());
    return play;
}

TEST(LiveReplay, AfterHandMadeChangesTheScenarioFliesAsFromAFreshStart) {
    constexpr int kFrames = 18 * 10;  // past the scenario's NAV1 transfer at 7 s
    std::unique_ptr<LiveSession> fresh = StartSession(LiveAudio::Recorder);
    ASSERT_NE(fresh, nullptr);
    const Play expected = PlayScenario(*fresh, kFrames);
    fresh.reset();  // one panel at a time: the gauges' host is the process's

    std::unique_ptr<LiveSession> changed = StartSession(LiveAudio::Recorder);
    ASSERT_NE(changed, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(changed->Step());
    // By hand: NAV1 LEFT up to 109.00 and transferred, so RIGHT is active;
    // a steeper descent and a higher decision height.
    EXPECT_TRUE(changed->Click(86, 376, kMouseLeftClick).calledHandler);
    EXPECT_EQ(changed->Click(229, 442, kMouseLeftClick).handlerResult, 1u);
    for (LiveCommand command : {LiveCommand::Descend, LiveCommand::Descend, LiveCommand::DecisionHeightUp}) {
        ASSERT_TRUE(changed->Command(command));
    }
    for (int i = 0; i < 18; ++i) ASSERT_TRUE(changed->Step());
    const Play replayed = PlayScenario(*changed, kFrames);

    EXPECT_EQ(replayed.rows, expected.rows);
    EXPECT_EQ(replayed.state, expected.state);
    // The scenario's own transfer throws the switch from LEFT to RIGHT.
    const auto transfer = std::find_if(replayed.rows.begin(), replayed.rows.end(), [](const std::string& row) {
        return row.find(" radio click 229,442 ") != std::string::npos;
    });
    ASSERT_NE(transfer, replayed.rows.end());
    EXPECT_NE(transfer->find("handler returned 1"), std::string::npos) << *transfer;
}

// Over a gauge the bench lacks, the pointer names the placeholder's line.
TEST(LiveSessionOnAPanelFile, HoveringAPlaceholderNamesItsLine) {
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.panelPath = EXAMPLE_AIRCRAFT_PANEL;
    OnPanelFile started = StartOnPanelFile(options);
    ASSERT_NE(started.session, nullptr);
    const LiveSession::Hover hover = started.session->HoverAt(100, 120);  // gauge00=Cessna!Airspeed, 40, 60, 120, 120
    EXPECT_EQ(hover.helpText, "Cessna!Airspeed, line 21: not in the gauges folder");
    EXPECT_EQ(hover.cursor, CursorShape::Arrow);
}

// Over a placeholder whose module is a slip of one the folder has, the
// pointer's help offers the name, as the terminal's note does.
TEST(LiveSessionOnAPanelFile, HoveringAMisspelledModuleOffersTheName) {
    const std::filesystem::path folder = std::filesystem::path(LIVE_TEST_DIR) / "slip";
    std::filesystem::create_directories(folder);
    const std::filesystem::path panel = folder / "panel.cfg";
    std::ofstream(panel, std::ios::binary) << "[Window00]\nsize_mm=458,1225\ngauge00=qv737_Radi, 0, 0, 100, 100\n"
                                              "[Window01]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI, 0, 0\n";
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.panelPath = panel.string();
    OnPanelFile started = StartOnPanelFile(options);
    ASSERT_NE(started.session, nullptr);
    EXPECT_EQ(started.session->HoverAt(50, 50).helpText,
              "qv737_Radi, line 3: not in the gauges folder; did you mean qv737_Radio?");
}

// The layout's notes are printed when the panel is first laid out, and
// again only when a layout's notes differ from the last printed.
TEST(LiveSessionOnAPanelFile, ALayoutPrintsItsNotesOnlyWhenTheyChange) {
    const std::filesystem::path folder = std::filesystem::path(LIVE_TEST_DIR) / "notes";
    std::filesystem::create_directories(folder);
    const std::filesystem::path panel = folder / "panel.cfg";
    const std::string adi = "[Window01]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI, 0, 0\n";
    std::ofstream(panel, std::ios::binary) << adi + "gauge01=Cessna!Airspeed, 10, 10\n";
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.panelPath = panel.string();
    testing::internal::CaptureStderr();
    OnPanelFile started = StartOnPanelFile(options);
    const std::string atStart = testing::internal::GetCapturedStderr();
    ASSERT_NE(started.session, nullptr);
    EXPECT_NE(atStart.find("note: " + panel.string() + ": 1 gauge of modules not in the gauges folder"), std::string::npos)
        << atStart;
    const auto printedByLayOut = [&](const std::string& text) {
        std::ofstream(panel, std::ios::binary) << text;
        Result<LivePanelFile> file = LivePanelFile::Open(panel.string());
        EXPECT_TRUE(file) << file.message();
        testing::internal::CaptureStderr();
        if (file) {
            EXPECT_TRUE(started.session->LayOut(file->edits().panel()));
        }
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(printedByLayOut(adi + "gauge01=Cessna!Airspeed, 20, 10\n"), "") << "the same notes again";
    const std::string changed = printedByLayOut(adi + "gauge01=Piper!Clock, 20, 10\n");
    EXPECT_NE(changed.find("Piper (line 4)"), std::string::npos) << changed;
    EXPECT_EQ(printedByLayOut(adi + "gauge01=Piper!Clock, 30, 10\n"), "");
}

// A reload that swaps the two gauges' lines while the scenario plays: the
// clicks aimed at the radio stack never reach the ADI, which now stands
// where the radio stack stood among the gauges.
TEST(LiveSessionOnAPanelFile, AReloadThatSwapsTheGaugesSendsNoClickToTheWrongGauge) {
    const std::filesystem::path folder = std::filesystem::path(LIVE_TEST_DIR) / "swap";
    std::filesystem::create_directories(folder);
    const std::filesystem::path panel = folder / "panel.cfg";
    const std::string radio = "size_mm=458,1225\ngauge00=qv737_Radio, 0, 0\n";
    const std::string adi = "size_mm=276,258\ngauge00=Vrex_Blue_ADI, 0, 0\n";
    std::ofstream(panel, std::ios::binary) << "[Window00]\n" + radio + "[Window01]\n" + adi;
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.frameRate = 18;
    options.panelPath = panel.string();
    OnPanelFile started = StartOnPanelFile(options);
    ASSERT_NE(started.session, nullptr);
    LiveSession& session = *started.session;
    ASSERT_TRUE(session.Command(LiveCommand::StartScenario));
    for (int frame = 0; frame < 18 * 3; ++frame) ASSERT_TRUE(session.Step());
    const size_t swappedAt = session.log().rows().size();
    std::ofstream(panel, std::ios::binary) << "[Window00]\n" + adi + "[Window01]\n" + radio;
    Result<LivePanelFile> swapped = LivePanelFile::Open(panel.string());
    ASSERT_TRUE(swapped) << swapped.message();
    ASSERT_TRUE(session.LayOut(swapped->edits().panel()));
    ASSERT_EQ(session.gauges().panel().gauges()[0].placement.label, "adi");
    for (int frame = 0; frame < 18 * 6; ++frame) ASSERT_TRUE(session.Step());
    size_t dropped = 0;
    for (size_t i = swappedAt; i < session.log().rows().size(); ++i) {
        const LogRow& row = session.log().rows()[i];
        if (row.kind == "click" && row.what == "dropped") {
            ++dropped;
        } else if (row.kind == "click") {
            EXPECT_EQ(row.gauge, "radio") << "the transfer switch's click reached " << row.gauge;
        }
    }
    EXPECT_GT(dropped, 0u) << "the clicks the reload left without a gauge each have a row";
    EXPECT_TRUE(session.Finish());
}

// Edit mode on a panel file of both gauges: each edit goes into the file's
// text, the one history undoes and redoes them, a gauge removed stops and
// one added starts, while the radio stack flies on with what was tuned; an
// edit that would leave the panel no gauge is refused and changes nothing.
TEST(LiveSessionOnAPanelFile, EditsGoIntoTheFileAndTheGaugesLeftOnItFlyOn) {
    const std::filesystem::path folder = std::filesystem::path(LIVE_TEST_DIR) / "edits";
    std::filesystem::create_directories(folder);
    const std::filesystem::path panel = folder / "panel.cfg";
    const std::string radioWindow = "[Window00]\nsize_mm=458,1225\nposition=0\ngauge00=qv737_Radio, 0, 0\n";
    std::ofstream(panel, std::ios::binary) << radioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 0, 0\n";
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.panelPath = panel.string();
    LiveEditing live(options);
    ASSERT_TRUE(live.started());
    LiveSession& session = live.session();
    LiveController& controller = live.controller();
    const auto nav1Tunings = [&] {
        std::vector<std::string> tunings;
        for (const LogRow& row : session.log().rows()) {
            if (row.kind == "event" && row.what == "0x100ac") tunings.push_back(row.detail);
        }
        return tunings;
    };
    const auto tuneNav1 = [&] {
        session.Click(86, 376, kMouseLeftClick);  // NAV1's knob: 1 MHz up
        ASSERT_TRUE(session.Step());
    };
    const auto text = [&] {
        live.Key('s', true);
        std::string saved = live.said().empty() ? "" : "not saved";
        std::ifstream file(panel, std::ios::binary);
        return saved + std::string(std::istreambuf_iterator<char>(file), {});
    };
    tuneNav1();
    const host::GaugeId radio = session.gauges().panel().gauges()[0].id;

    live.Key('e');
    ASSERT_TRUE(controller.editing());
    constexpr int32_t kAdiX = 458 + kWindowGap;
    live.Press(kAdiX + 100, 100);
    live.DragTo(kAdiX + 120, 110, false);
    controller.Release();
    ASSERT_EQ(live.said(), "");
    live.Key(keys::kRight);
    ASSERT_EQ(live.said(), "");
    live.Press(kAdiX + 21 + 276 - 4, 10 + 258 - 4);  // the handle
    live.DragTo(kAdiX + 21 + 276 + 6, 10 + 258, true);
    controller.Release();
    ASSERT_EQ(live.said(), "");
    live.Key('z', true);
    ASSERT_EQ(live.said(), "");
    live.Key('y', true);
    ASSERT_EQ(live.said(), "");
    EXPECT_EQ(text(), radioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 21, 10, 286, 267\n");

    live.Key(keys::kDelete);
    ASSERT_EQ(live.said(), "");
    EXPECT_EQ(session.gauges().panel().gauges().size(), 1u);
    EXPECT_EQ(controller.AddableModules(), (std::vector<std::string>{"Vrex_Blue_ADI", "Vrex_Grey_ADI"}));
    controller.MoveTo(frame::Point{kAdiX + 5, 7}, false);
    live.Key('a');
    live.Key('2');
    ASSERT_EQ(live.said(), "");
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(session.Step());
    EXPECT_EQ(text(), radioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge01=Vrex_Grey_ADI, 5, 7\n");
    ASSERT_EQ(session.gauges().panel().gauges().size(), 2u);
    EXPECT_TRUE(session.gauges().panel().gauges()[1].running);

    // Leaving the panel no gauge is refused: the radio stack stays.
    live.Click(kAdiX + 100, 100);
    live.Key(keys::kDelete);
    ASSERT_EQ(live.said(), "");
    live.Click(100, 100);
    live.Key(keys::kDelete);
    EXPECT_NE(live.said().find("the panel file places no gauge"), std::string::npos) << live.said();
    EXPECT_EQ(text(), radioWindow + "[Window01]\nsize_mm=276,258\nposition=2\n");
    live.Key('z', true);
    ASSERT_EQ(live.said(), "") << "the refused edit left the history as it was";
    EXPECT_EQ(text(), radioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge01=Vrex_Grey_ADI, 5, 7\n");

    tuneNav1();
    EXPECT_EQ(session.gauges().panel().gauges()[0].id, radio) << "the radio stack was loaded anew";
    EXPECT_EQ(nav1Tunings(), (std::vector<std::string>{"parameter 0x900", "parameter 0x1000"}))
        << "the radio stack tuned from 108.00 again";
    std::vector<std::string> edits;
    for (const LogRow& row : session.log().rows()) {
        if (row.kind == "edit" && row.what != "save") edits.push_back(row.what + " " + row.detail);
    }
    EXPECT_EQ(edits, (std::vector<std::string>{
                         "entered ",
                         "dragged Vrex_Blue_ADI, line 8: 20, 10, 276 x 258",
                         "nudged Vrex_Blue_ADI, line 8: 21, 10, 276 x 258",
                         "resized Vrex_Blue_ADI, line 8: 21, 10, 286 x 267",
                         "undone Vrex_Blue_ADI, line 8: 21, 10, 276 x 258",
                         "redone Vrex_Blue_ADI, line 8: 21, 10, 286 x 267",
                         "removed [Window01] gauge00, out of the file",
                         "added Vrex_Grey_ADI, line 8: 5, 7, 276 x 258",
                         "removed [Window01] gauge01, out of the file",
                         "undone Vrex_Grey_ADI, line 8: 5, 7, 276 x 258",
                     }));
    EXPECT_TRUE(session.Finish());
}

// Only the panel file and the window bitmaps it names are watched: a log
// or a screenshot written beside them is no change of the panel, and would
// otherwise read the panel again, dropping the edits' history and any drag
// under way.
TEST(LivePanelFileWatch, OnlyThePanelFileAndItsBitmapsAreWatched) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(LIVE_TEST_DIR) / "watched";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path bitmaps = fs::path(EXAMPLE_AIRCRAFT_PANEL).parent_path();
    fs::copy_file(bitmaps / "panel_main.bmp", folder / "Panel_Main.bmp");
    const fs::path panel = folder / "panel.cfg";
    std::ofstream(panel, std::ios::binary) << "[Window00]\nfile=panel_main.bmp\nsize_mm=1024,384\ngauge00=Vrex_Blue_ADI, 0, 0\n";
    Result<LivePanelFile> file = LivePanelFile::Open(panel.string());
    ASSERT_TRUE(file) << file.message();
    EXPECT_FALSE(file->ChangedOnDisk());

    std::ofstream(folder / "events.csv") << "a log beside the panel\n";
    std::ofstream(folder / "panel.cfg.bak") << "a copy\n";
    EXPECT_FALSE(file->ChangedOnDisk()) << "another file of the folder";

    fs::copy_file(bitmaps / "panel_radio.bmp", folder / "Panel_Main.bmp", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(file->ChangedOnDisk()) << "the window's bitmap, named in another case";
    Result<PanelEdits> again = file->ReadAgain();
    ASSERT_TRUE(again) << again.message();
    file->Take(std::move(*again));
    EXPECT_FALSE(file->ChangedOnDisk());

    std::ofstream(panel, std::ios::app) << "; a comment\n";
    EXPECT_TRUE(file->ChangedOnDisk()) << "the panel file";
}

std::vector<std::string> LogLines(const std::filesystem::path& csv) {
    std::ifstream file(csv, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Played from the start to its end, the scenario leaves in live's log what
// it leaves in a headless run's, row for row: the same frames and times,
// the clicks first and then what they set off, every event, sound, flag and
// published decision height; live adds only its own notes on the sound
// output and the flight.
TEST(LiveAgainstRun, APlayedScenarioLogsWhatTheRunLogs) {
    const std::filesystem::path folder = std::filesystem::path(LIVE_TEST_DIR) / "against-run";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string run = std::string(GAUGEBENCH_PATH) + " run --quiet --png-rate 0 --preview-rate 0 --out " +
                            (folder / "run").string() + " >" + (folder / "run.log").string() + " 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << run;

    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::Recorder;
    options.flyScenario = true;
    options.logPath = (folder / "live.csv").string();
    {
        Result<std::unique_ptr<LiveSession>> started = LiveSession::Start(options, nullptr);
        ASSERT_TRUE(started) << started.message();
        LiveSession& live = **started;
        const uint64_t frames = flight::FrameCount(live.flight().scenario().durationSeconds, options.frameRate);
        for (uint64_t i = 0; i < frames; ++i) ASSERT_TRUE(live.Step());
        ASSERT_TRUE(live.Finish());
    }
    std::vector<std::string> lived;
    for (const std::string& line : LogLines(folder / "live.csv")) {
        const bool note = line.find(",panel,audio,") != std::string::npos || line.find(",panel,flight,") != std::string::npos;
        if (!note) lived.push_back(line);
    }
    const std::vector<std::string> ran = LogLines(folder / "run" / "events.csv");
    EXPECT_GT(ran.size(), 200u);
    EXPECT_EQ(lived, ran);
}

// The log lists the sounds whichever output plays them: the recorder, or
// SDL's sound card (its dummy driver here). Without a device no sound loads.
// The session says in one line which it is.
struct SoundRow {
    const char* name;
    LiveAudio audio;
    bool soundsLoad;
    const char* outputLine;
};

class LiveSoundTest : public ::testing::TestWithParam<SoundRow> {};

TEST_P(LiveSoundTest, TheSwitchThrowIsLoggedWhenItSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<LiveSession> session = StartSession(GetParam().audio);
    ASSERT_NE(session, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session->Step());
    EXPECT_EQ(session->Click(229, 442, kMouseLeftClick).handlerResult, 1u);
    const std::vector<std::string> sounds = Rows(*session, "sound");
    const bool logged = std::find(sounds.begin(), sounds.end(), "qvSwitchThrow.wav start") != sounds.end();
    EXPECT_EQ(logged, GetParam().soundsLoad);
    EXPECT_EQ(session->soundOutput(), GetParam().outputLine);
    EXPECT_TRUE(session->Finish());
    EXPECT_EQ(platform::LiveAudioObjects(), 0u) << "the kill frees every sound";
}

TEST_P(LiveSoundTest, TheLogNamesTheOutputAtTheStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<LiveSession> session = StartSession(GetParam().audio);
    ASSERT_NE(session, nullptr);
    const std::vector<LogRow>& rows = session->log().rows();
    const auto audio = std::find_if(rows.begin(), rows.end(), [](const LogRow& row) { return row.kind == "audio"; });
    ASSERT_NE(audio, rows.end());
    EXPECT_EQ(audio->what, GetParam().name);
    EXPECT_EQ(audio->gauge, "panel");
    EXPECT_EQ(audio->frame, 0u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LiveSoundTest,
                         ::testing::Values(SoundRow{"recorder", LiveAudio::Recorder, true,
                                                    "sound is recorded, not played (--audio recorder); the event log "
                                                    "still lists every sound"},
                                           SoundRow{"sdl", LiveAudio::Sdl, true, "sound plays through SDL (dummy)"},
                                           SoundRow{"none", LiveAudio::None, false,
                                                    "no sound device (--audio none); the bench is silent"}),
                         [](const ::testing::TestParamInfo<SoundRow>& row) { return std::string(row.param.name); });

}  // namespace
