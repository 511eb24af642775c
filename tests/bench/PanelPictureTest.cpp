// The panel's kept picture against a fresh render: whatever the gauges do
// between renders (fly, get clicked, hide an element, get killed and started
// again), and whatever the caller does with its canvas, Panel::Render draws
// what filling the canvas and drawing every gauge afresh draws, to the bit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/panel/Panel.h"
#include "bench/render/GaugeRenderer.h"
#include "bench/simulation/SimulatedAircraft.h"
#include "frame/HostIds.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"
#include "tests/TestModules.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace bench;
using namespace frame;
using namespace host;

namespace {

// The panel colour, then every gauge drawn afresh at its place.
Canvas Afresh(const Panel& panel, const PanelHost& host, TextRenderer& font, Size size) {
    Canvas canvas(size.width, size.height, kPanelColour);
    for (const Panel::Gauge& gauge : panel.gauges()) {
        DrawGauge(canvas, gauge.placement.x, gauge.placement.y, host.gauge(gauge.id), font);
    }
    return canvas;
}

// Where the first pixel differs, for the message.
std::string FirstDifference(const Canvas& a, const Canvas& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    for (int32_t y = 0; y < a.height(); ++y) {
        for (int32_t x = 0; x < a.width(); ++x) {
            if (a.at(x, y) != b.at(x, y)) return "first difference at " + std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return "same";
}

class PanelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::current_path(GAUGES_DIR);
        platform::SetMessageBoxEcho(false);
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        platform::SetSharedMemoryNamespace("bench-panel-picture-" + std::to_string(getpid()) + "-");
        Result<std::unique_ptr<TextRenderer>> opened = TextRenderer::Open(DefaultFontPaths());
        ASSERT_TRUE(opened.ok()) << opened.message();
        font = std::move(opened.value());
        SetRadioDefaults(host.variables());
        host.SetEventHook([this](uint32_t event, uint32_t parameter) { ApplyEvent(host.variables(), event, parameter); });
    }
    void TearDown() override { EXPECT_TRUE(panel.Kill().ok()); }

    void Start(const std::vector<GaugePlacement>& placements) {
        const Status started = panel.LoadAndStart(placements);
        ASSERT_TRUE(started.ok()) << started.message();
    }
    std::vector<GaugePlacement> Standard() const { return StandardPanel(GAUGES_DIR, "tan", "blue"); }

    // One simulator frame of every running gauge, the aircraft at `frame`.
    void Fly(int frame) {
        const double t = frame / 9.0;
        host.variables().SetDouble(hostvar::kPitchDegrees, 25 * std::sin(t));
        host.variables().SetDouble(hostvar::kBankDegrees, 70 * std::sin(0.7 * t));
        host.variables().SetDouble(hostvar::kTurnRate, 400 * std::sin(0.3 * t));
        for (const Panel::Gauge& gauge : panel.gauges()) {
            if (gauge.running) {
                ASSERT_TRUE(host.Frame(gauge.id).ok());
            }
        }
    }
    // Renders into `canvas` and checks it against a fresh render.
    void Check(Canvas& canvas, const std::string& when) {
        panel.Render(canvas, *font);
        const Canvas expected = Afresh(panel, host, *font, Size{canvas.width(), canvas.height()});
        ASSERT_TRUE(canvas.pixels() == expected.pixels()) << when << ": " << FirstDifference(canvas, expected);
    }

    PanelHost host;
    Panel panel{host};
    std::unique_ptr<TextRenderer> font;
};

TEST_F(PanelPictureTest, EveryFrameOfAFlightIsTheFreshPicture) {
    Start(Standard());
    Canvas canvas(panel.size().width, panel.size().height);
    for (int frame = 0; frame < 60; ++frame) {
        Fly(frame);
        Check(canvas, "frame " + std::to_string(frame));
    }
}

TEST_F(PanelPictureTest, ClicksThatRetuneTheRadioShowAtOnce) {
    Start(Standard());
    Canvas canvas(panel.size().width, panel.size().height);
    const GaugeId radio = panel.gauges()[0].id;
    const Point clicks[] = {{86, 132}, {323, 376}, {373, 376}, {229, 442}, {298, 891}};
    int frame = 0;
    for (const Point click : clicks) {
        ASSERT_TRUE(host.Click(radio, click.x, click.y).hit);
        for (int i = 0; i < 3; ++i) {
            Fly(frame++);
            Check(canvas, "after the click at " + std::to_string(click.x) + ", " + std::to_string(click.y));
        }
    }
}

TEST_F(PanelPictureTest, AFlagHiddenOrShownBetweenElementUpdatesShows) {
    Start(Standard());
    Canvas canvas(panel.size().width, panel.size().height);
    Fly(0);
    Check(canvas, "before");
    // The gauge's own code may change a record's flags at any time.
    ElementNode& flag = *host.gauge(panel.gauges()[1].id).elements.at(10);
    flag.imageFlags ^= kImageHidden;
    Check(canvas, "flag toggled");
    flag.imageFlags ^= kImageHidden;
    Check(canvas, "flag toggled back");
    // The background too, under everything else.
    ElementNode& background = *host.gauge(panel.gauges()[1].id).elements.at(0);
    background.imageFlags |= kImageTransparent;
    Check(canvas, "background keyed");
    background.imageFlags &= ~kImageTransparent;
    Fly(1);
    Check(canvas, "background opaque again");
}

TEST_F(PanelPictureTest, ACanvasDrawnOverOrSwappedIsWhollyRedrawn) {
    Start(Standard());
    Canvas canvas(panel.size().width, panel.size().height);
    Fly(0);
    Check(canvas, "first");
    canvas.Fill(canvas.bounds(), Rgba{255, 0, 255, 255});
    Check(canvas, "after the caller drew over it");
    Canvas other(panel.size().width, panel.size().height, Rgba{1, 2, 3, 255});
    Check(other, "another canvas");
    Canvas larger(panel.size().width + 30, panel.size().height + 10, Rgba{1, 2, 3, 255});
    Check(larger, "a larger canvas");
    Canvas smaller(300, 200);
    Check(smaller, "a canvas that cuts both gauges off");
    Check(canvas, "the first canvas again");
}

TEST_F(PanelPictureTest, AGaugeKilledAndStartedAgainIsDrawnAgain) {
    Start(Standard());
    Canvas canvas(panel.size().width, panel.size().height);
    for (int frame = 0; frame < 4; ++frame) Fly(frame);
    Check(canvas, "running");
    const GaugeId adi = panel.gauges()[1].id;
    ASSERT_TRUE(host.Kill(adi).ok());
    Check(canvas, "ADI killed");
    ASSERT_TRUE(panel.Start(1).ok());
    Check(canvas, "ADI started again");
    for (int frame = 4; frame < 10; ++frame) {
        Fly(frame);
        Check(canvas, "flying again, frame " + std::to_string(frame));
    }
}

TEST_F(PanelPictureTest, OverlappingGaugesAreDrawnInOrder) {
    // The ADI over the radio's lower half: drawn whole, after the radio.
    Start({GaugePlacement{"radio", GAUGES_DIR "/tan/qv737_Radio.so", 0, 0, std::nullopt},
           GaugePlacement{"adi", GAUGES_DIR "/Vrex_Blue_ADI.so", 300, 700, std::nullopt}});
    Canvas canvas(panel.size().width, panel.size().height);
    for (int frame = 0; frame < 7; ++frame) {
        Fly(frame);
        Check(canvas, "overlapping, frame " + std::to_string(frame));
    }
}

TEST_F(PanelPictureTest, TheTestGaugeInEveryState) {
    Start({GaugePlacement{"test", TestModulePath("none"), 10, 20, std::nullopt}});
    Canvas canvas(panel.size().width + 20, panel.size().height + 40);
    const GaugeId id = panel.gauges()[0].id;
    for (int frame = 0; frame < 4; ++frame) {
        Fly(frame);
        Check(canvas, "frame " + std::to_string(frame));
    }
    auto& text = *reinterpret_cast<TextElement*>(host.gauge(id).elements.at(1));
    text.foreColor = 0x00FF00;
    Check(canvas, "green text");
    host.variables().SetDouble(testgauge::kLampVariable, 1.0);
    for (int frame = 4; frame < 7; ++frame) {
        Fly(frame);
        Check(canvas, "frame " + std::to_string(frame));
    }
}

// ---- What the drawing reads -------------------------------------------------

TEST_F(PanelPictureTest, DrawInputsNameTheFirstElementThatDrawsDifferently) {
    Start(Standard());
    for (int frame = 0; frame < 3; ++frame) Fly(frame);
    const GaugeInstance& adi = host.gauge(panel.gauges()[1].id);
    DrawInputs before;
    before.Read(adi);
    DrawInputs after;
    after.Read(adi);
    EXPECT_TRUE(after.SameGauge(before));
    EXPECT_EQ(after.FirstDifference(before), std::nullopt);
    EXPECT_EQ(after.elementCount(), adi.elements.size());

    // Two frames without an element update draw the same.
    host.variables().SetDouble(hostvar::kPitchDegrees, 12);
    Fly(3);
    Fly(4);
    after.Read(adi);
    EXPECT_EQ(after.FirstDifference(before), std::nullopt);
    // The third updates the sphere, element 1.
    host.variables().SetDouble(hostvar::kPitchDegrees, 12);
    ASSERT_TRUE(host.Frame(panel.gauges()[1].id).ok());
    after.Read(adi);
    EXPECT_EQ(after.FirstDifference(before), std::optional<size_t>(1));
}

TEST_F(PanelPictureTest, AKilledGaugeIsNotTheSameGauge) {
    Start(Standard());
    const GaugeId adi = panel.gauges()[1].id;
    DrawInputs running;
    running.Read(host.gauge(adi));
    ASSERT_TRUE(host.Kill(adi).ok());
    DrawInputs killed;
    killed.Read(host.gauge(adi));
    EXPECT_FALSE(killed.SameGauge(running));
    EXPECT_EQ(killed.FirstDifference(running), std::optional<size_t>(0));
    ASSERT_TRUE(panel.Start(1).ok());
}

}  // namespace

namespace {

// A window at (0, 0), 300 x 200: the radio stack at half size at (10, 20),
// the ADI at its own size at (100, 150) over the radio's lower part and cut
// by the window's bottom edge.
class ScaledPanelTest : public PanelPictureTest {
protected:
    void SetUp() override {
        PanelPictureTest::SetUp();
        PanelLayout layout;
        layout.faces.push_back(WindowFace{PixelRect{0, 0, 300, 200}, "", Canvas(), false});
        layout.windows = Size{300, 200};
        layout.gauges = {
            GaugePlacement{"radio", GAUGES_DIR "/tan/qv737_Radio.so", 10, 20, PlacementCheck{"p:1", "", GaugeLineSize{229, 612}, 0}},
            GaugePlacement{"adi", GAUGES_DIR "/Vrex_Blue_ADI.so", 100, 150, PlacementCheck{"p:2", "", std::nullopt, 0}}};
        panel.Furnish(layout);
        Start(layout.gauges);
    }
};

struct PixelCase {
    const char* name;
    int32_t x;
    int32_t y;
    std::optional<size_t> gauge;
    int32_t gaugeX;
    int32_t gaugeY;
};

class PanelPixelTest : public ScaledPanelTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PanelPixelTest, APanelPixelReachesTheTopGaugeThroughItsScale) {
    const PixelCase& c = GetParam();
    const std::optional<Panel::Hit> hit = panel.GaugeAt(c.x, c.y);
    ASSERT_EQ(hit.has_value(), c.gauge.has_value());
    if (!hit) return;
    EXPECT_EQ(hit->gauge, *c.gauge);
    EXPECT_EQ(hit->x, c.gaugeX);
    EXPECT_EQ(hit->y, c.gaugeY);
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PanelPixelTest,
    ::testing::Values(PixelCase{"RadioTopLeft", 10, 20, 0u, 0, 0}, PixelCase{"RadioHalved", 60, 120, 0u, 100, 200},
                      PixelCase{"RadioRightEdgeAboveTheAdi", 238, 149, 0u, 456, 258},
                      PixelCase{"AdiOnTopOfTheRadio", 100, 150, 1u, 0, 0}, PixelCase{"AdiNearTheWindowEdge", 299, 199, 1u, 199, 49},
                      PixelCase{"AdiCutByTheWindow", 300, 160, std::nullopt, 0, 0},
                      PixelCase{"RadioCutByTheWindow", 50, 200, std::nullopt, 0, 0},
                      PixelCase{"LeftOfTheRadio", 9, 20, std::nullopt, 0, 0}),
    [](const ::testing::TestParamInfo<PixelCase>& row) { return std::string(row.param.name); });

}  // namespace
