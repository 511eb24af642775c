// A panel session on the built gauges laid out anew while it flies: the
// gauges whose modules stay keep running with their state, wherever the new
// layout puts them; a gauge whose module left is killed; a new module's
// gauge starts, is watched and draws; a new module that does not load
// leaves the panel as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/GaugesFolder.h"
#include "bench/panel/PanelFile.h"
#include "bench/panel/PanelLayout.h"
#include "bench/panel/PanelPlatform.h"
#include "bench/panel/PanelSession.h"
#include "flight/Scenario.h"
#include "frame/HostIds.h"
#include "frame/MouseArea.h"
#include "host/SoundCatalogue.h"
#include "platform/posix/PlatformControl.h"

using namespace bench;
using namespace frame;

namespace fs = std::filesystem;

namespace {

constexpr double kFrameRate = 18;

// The ADI's window, then the radio stack's 12 pixels right of it.
constexpr const char* kAdiAndRadio =
    "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI, 0, 0\n"
    "[Window01]\nsize_mm=458,1225\ngauge00=qv737_Radio, 0, 0\n";
constexpr int32_t kRadioX = 276 + kWindowGap;
// The radio stack alone, in the first window.
constexpr const char* kRadioAlone = "[Window00]\nsize_mm=458,1225\ngauge00=qv737_Radio, 0, 0\n";
// The grey ADI's window first, the radio stack 20 right and 10 down in its own.
constexpr const char* kGreyAdiAndMovedRadio =
    "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Grey_ADI, 0, 0\n"
    "[Window01]\nsize_mm=478,1235\ngauge00=qv737_Radio, 20, 10\n";
constexpr int32_t kMovedRadioX = 276 + kWindowGap + 20;
constexpr int32_t kMovedRadioY = 10;

// The radio's NAV1 LEFT knob, upper left quarter: up 1 MHz.
constexpr Point kNav1Up{86, 376};

class PanelSessionRelayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WorkInGaugesFolder(GAUGES_DIR));
        platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
        log.sounds.emplace(host::SoundCatalogue::FromFolder((fs::path(GAUGES_DIR) / "Sound").string()));
        platform.emplace("bench-panel-session-", log);
    }

    // A session of the blue ADI and the radio stack, flown 3 frames; the
    // one before killed first, its modules unloaded.
    void Start() {
        session.reset();
        session = std::make_unique<PanelSession>(LayOut(kAdiAndRadio), log, kFrameRate);
        ASSERT_TRUE(session->Start());
        Step(3);
    }

    static PanelLayout LayOut(const std::string& text) {
        Result<PanelFile> file = ParsePanelFile(text, "panel.cfg");
        EXPECT_TRUE(file) << file.message();
        Result<PanelLayout> layout = LayOutPanelFile(*file, GAUGES_DIR, "tan");
        EXPECT_TRUE(layout) << layout.message();
        return *layout;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(session->Step(flight));
    }

    // Turns NAV1 LEFT up 1 MHz on the radio stack drawn at x, y: the
    // frequency the radio tunes to, in hundredths of a MHz.
    uint32_t TuneNav1Up(int32_t x, int32_t y) {
        const host::ClickResult click = session->Click(x + kNav1Up.x, y + kNav1Up.y, kMouseLeftClick);
        EXPECT_TRUE(click.calledHandler);
        return click.handlerResult;
    }

    int32_t Nav1() const { return session->host().variables().Int(hostvar::kNav1MegahertzBcd); }

    static bool SharedBlockOpen() {
        return fs::exists("/dev/shm/bench-panel-session-" + std::to_string(getpid()) + "-747GlobalConstantsFile");
    }

    const flight::Scenario level = *flight::ParseScenario("duration 60\nat 0 altitude 3100 ground 100\n", "level");
    flight::ScenarioFlight flight{level, kFrameRate};
    PanelLog log;
    std::optional<PanelPlatform> platform;
    // Declared last: its gauges are killed while the log and platform stand.
    std::unique_ptr<PanelSession> session;
};

TEST_F(PanelSessionRelayout, KeepsTheGaugesThatStayWithTheirStateAndStartsTheNewOnes) {
    Start();
    EXPECT_EQ(TuneNav1Up(kRadioX, 0), 10900u);
    ASSERT_EQ(Nav1(), 0x0900);
    const host::GaugeId radio = session->panel().gauges()[1].id;
    ASSERT_TRUE(SharedBlockOpen());

    ASSERT_TRUE(session->Relayout(LayOut(kRadioAlone)));
    ASSERT_EQ(session->panel().gauges().size(), 1u);
    EXPECT_EQ(session->panel().gauges()[0].id, radio) << "the radio stack keeps running, now first";
    EXPECT_EQ(Nav1(), 0x0900);
    EXPECT_FALSE(SharedBlockOpen()) << "the ADI is killed and closes its shared block";
    Step(2);

    ASSERT_TRUE(session->Relayout(LayOut(kGreyAdiAndMovedRadio)));
    const size_t rowsBefore = log.events.rows().size();
    Step(3);
    ASSERT_EQ(session->panel().gauges().size(), 2u);
    const Panel::Gauge& adi = session->panel().gauges()[0];
    EXPECT_EQ(adi.placement.modulePath, (fs::path(GAUGES_DIR) / "Vrex_Grey_ADI.so").string());
    EXPECT_EQ(session->panel().gauges()[1].id, radio);
    EXPECT_EQ(TuneNav1Up(kMovedRadioX, kMovedRadioY), 11000u) << "on from the frequency tuned before";
    EXPECT_EQ(Nav1(), 0x1000);

    EXPECT_TRUE(SharedBlockOpen()) << "the grey ADI has started";
    EXPECT_GT(session->host().gauge(adi.id).plots, 0u);
    bool watched = false;
    for (size_t row = rowsBefore; row < log.events.rows().size(); ++row) {
        watched = watched || (log.events.rows()[row].gauge == adi.placement.label && log.events.rows()[row].kind == "flag");
    }
    EXPECT_TRUE(watched) << "the grey ADI's flags are logged";
    Result<std::unique_ptr<TextRenderer>> text = TextRenderer::Open(DefaultFontPaths());
    ASSERT_TRUE(text) << text.message();
    Canvas canvas(session->panel().size().width, session->panel().size().height);
    session->panel().Render(canvas, **text);
    const Rgba centre = canvas.at(adi.drawn.width / 2, adi.drawn.height / 2);
    EXPECT_FALSE(centre.r == kPanelColour.r && centre.g == kPanelColour.g && centre.b == kPanelColour.b)
        << "the grey ADI is drawn on the panel";
}

TEST_F(PanelSessionRelayout, ANewModuleThatDoesNotLoadLeavesThePanelAsItWas) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(PanelLayout&)> spoil;
        const char* fault;  // part of the message
    };
    const Case cases[] = {
        {"no such module file", kGreyAdiAndMovedRadio,
         [](PanelLayout& layout) { layout.gauges[0].modulePath = (fs::path(GAUGES_DIR) / "Vrex_Red_ADI.so").string(); },
         "cannot load the adi gauge: "},
        {"another gauge than the line names",
         "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Grey_ADI!Vrex_Compass, 0, 0\n"
         "[Window01]\nsize_mm=478,1235\ngauge00=qv737_Radio, 20, 10\n",
         [](PanelLayout&) {}, "Vrex_Grey_ADI.so holds the gauge 'Vrex_ADI', not 'Vrex_Compass'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        EXPECT_EQ(TuneNav1Up(kRadioX, 0), 10900u);
        const std::vector<Panel::Gauge> before = session->panel().gauges();

        PanelLayout spoilt = LayOut(c.text);
        c.spoil(spoilt);
        const Status laidOut = session->Relayout(std::move(spoilt));
        ASSERT_FALSE(laidOut);
        EXPECT_NE(laidOut.message().find(c.fault), std::string::npos) << laidOut.message();

        ASSERT_EQ(session->panel().gauges().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(session->panel().gauges()[i].id, before[i].id);
            EXPECT_EQ(session->panel().gauges()[i].placement.x, before[i].placement.x);
            EXPECT_TRUE(session->panel().gauges()[i].running);
        }
        EXPECT_EQ(session->layout().gauges.size(), before.size());
        EXPECT_TRUE(SharedBlockOpen()) << "the blue ADI still runs";
        Step(1);
        EXPECT_EQ(TuneNav1Up(kRadioX, 0), 11000u) << "the radio stack still where it was, tuned as it was";
    }
}

}  // namespace
