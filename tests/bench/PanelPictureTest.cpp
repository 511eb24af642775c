// The panel's kept picture against a fresh render: whatever the gauges do
// between renders (fly, get clicked, hide an element, get killed and started
// again), and whatever the caller does with its canvas, Panel::Render draws
// what filling the canvas and drawing every gauge afresh draws, to the bit;
// on windows with gauges scaled and cut by their window's edges, what the
// windows' backdrop with each gauge drawn whole, resampled and laid over
// within its window draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/Panel.h"
#include "bench/render/GaugeRenderer.h"
#include "bench/render/Resample.h"
#include "flight/SimulatedAircraft.h"
#include "frame/HostIds.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"
#include "tests/TestModules.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace bench;
using namespace flight;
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

// Clicks in the radio stack's own pixels that retune it: COMM LEFT up 1 MHz,
// NAV1 RIGHT up 1 MHz and 50 kHz, the NAV1 transfer, ADF RIGHT down 100 kHz.
constexpr Point kRadioClicks[] = {{86, 132}, {323, 376}, {373, 376}, {229, 442}, {298, 891}};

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
        StartAsTheSimulator(host);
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
    int frame = 0;
    for (const Point click : kRadioClicks) {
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

// A placeholder is labelled with its module where a line of the name fits
// (its inside at least two line heights wide and one high); in a smaller
// box the name would show as fragments of letters, so the box stays plain:
// every pixel inside its outline is the fill.
TEST_F(PanelPictureTest, APlaceholderIsLabelledOnlyWhereALineOfItsNameFits) {
    struct Case {
        const char* what;
        int32_t width;
        int32_t height;
        bool labelled;
    };
    const Case cases[] = {
        {"20 wide", 20, 60, false}, {"35 wide", 35, 60, false}, {"36 wide", 36, 60, true},
        {"19 high", 80, 19, false}, {"20 high", 80, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelLayout layout{};
        layout.windows = Size{100, 100};
        layout.faces.push_back(WindowFace{PixelRect{0, 0, 100, 100}, "", Canvas(), false});
        layout.placeholders.push_back(Placeholder{"StockClock", 4, PixelRect{10, 10, c.width, c.height}, 0});
        Panel bare(host);
        bare.Furnish(layout);
        Canvas canvas(100, 100);
        bare.Render(canvas, *font);
        const Rgba fill = canvas.at(11, 11);
        int differing = 0;
        for (int32_t y = 11; y < 10 + c.height - 1; ++y) {
            for (int32_t x = 11; x < 10 + c.width - 1; ++x) differing += canvas.at(x, y) != fill ? 1 : 0;
        }
        EXPECT_EQ(differing > 0, c.labelled) << differing << " pixels inside the outline differ from the fill";
    }
}

// Pixels of `area` that differ from `colour`.
int Differing(const Canvas& canvas, const PixelRect& area, Rgba colour) {
    int differing = 0;
    for (int32_t y = area.y; y < area.bottom(); ++y) {
        for (int32_t x = area.x; x < area.right(); ++x) differing += canvas.at(x, y) != colour ? 1 : 0;
    }
    return differing;
}

// The label is the line's whole name: two lines of one module differ by
// their gauge names. A box that holds two lines of text breaks the name
// after the '!', so its second line is written on; one that holds one line
// shows the name on it.
TEST_F(PanelPictureTest, APlaceholderIsLabelledWithItsLinesWholeName) {
    const auto drawn = [&](const std::string& name, int32_t height) {
        PanelLayout layout{};
        layout.windows = Size{140, 140};
        layout.faces.push_back(WindowFace{PixelRect{0, 0, 140, 140}, "", Canvas(), false});
        layout.placeholders.push_back(Placeholder{name, 9, PixelRect{10, 10, 120, height}, 0});
        Panel bare(host);
        bare.Furnish(layout);
        Canvas canvas(140, 140);
        bare.Render(canvas, *font);
        return canvas;
    };
    const Canvas airspeed = drawn("Cessna!Airspeed", 120);
    EXPECT_FALSE(airspeed.pixels() == drawn("Cessna!Clock", 120).pixels()) << "the gauge's name is drawn";
    const Rgba fill = airspeed.at(11, 11);
    const PixelRect secondLine{12, 12 + kTitleHeight, 116, kTitleHeight};
    EXPECT_GT(Differing(airspeed, secondLine, fill), 0) << "Airspeed on a line of its own";
    EXPECT_EQ(Differing(drawn("Cessna", 120), secondLine, fill), 0) << "a name without '!' on one line";
    const Canvas oneLine = drawn("Cessna!Airspeed", 2 * kTitleHeight + 3);
    EXPECT_EQ(Differing(oneLine, PixelRect{12, 12 + kTitleHeight, 116, kTitleHeight - 1}, fill), 0)
        << "a box one pixel short of two lines holds the name on one";
    EXPECT_FALSE(oneLine.pixels() == drawn("Cessna!Clock", 2 * kTitleHeight + 3).pixels());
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

// A window's background bitmap as read: colours running across and down,
// so that stretching it shows.
Canvas BackgroundBitmap(int32_t width, int32_t height) {
    Canvas bitmap(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            bitmap.at(x, y) = Rgba{static_cast<uint8_t>(40 + 180 * x / width), static_cast<uint8_t>(60 + 150 * y / height),
                                   static_cast<uint8_t>((x + y) % 2 == 0 ? 90 : 120), 255};
        }
    }
    return bitmap;
}

constexpr const char* kRadioModule = GAUGES_DIR "/tan/qv737_Radio.so";
constexpr const char* kAdiModule = GAUGES_DIR "/Vrex_Blue_ADI.so";

// A gauge line of window `face`, of the size `size` gives (none: its own).
GaugePlacement Line(const char* label, const char* module, int32_t x, int32_t y, std::optional<GaugeLineSize> size,
                    size_t face) {
    return GaugePlacement{label, module, x, y, PlacementCheck{std::string("p:") + label, "", size, face, label, 1}};
}

PanelLayout Windows(std::vector<WindowFace> faces, std::vector<GaugePlacement> gauges) {
    PanelLayout layout{};
    for (const WindowFace& face : faces) {
        layout.windows.width = std::max(layout.windows.width, face.area.right());
        layout.windows.height = std::max(layout.windows.height, face.area.bottom());
    }
    layout.faces = std::move(faces);
    layout.gauges = std::move(gauges);
    return layout;
}

// A window at (0, 0), 300 x 200: the radio stack at half size at (10, 20),
// the ADI at its own size at (100, 150) over the radio's lower part and cut
// by the window's bottom edge.
PanelLayout RadioHalvedUnderAClippedAdi() {
    return Windows({WindowFace{PixelRect{0, 0, 300, 200}, "", Canvas(), false}},
                   {Line("radio", kRadioModule, 10, 20, GaugeLineSize{229, 612}, 0),
                    Line("adi", kAdiModule, 100, 150, std::nullopt, 0)});
}

// Two windows on background bitmaps: the radio stack at half size filling
// the first; in the second a placeholder and the ADI at its own size, cut
// by the window's right and bottom edges.
PanelLayout RadioHalvedBesideAClippedAdi() {
    PanelLayout layout = Windows({WindowFace{PixelRect{0, 0, 229, 612}, "", BackgroundBitmap(23, 61), false},
                                  WindowFace{PixelRect{241, 0, 300, 260}, "", BackgroundBitmap(30, 26), false}},
                                 {Line("radio", kRadioModule, 0, 0, GaugeLineSize{229, 612}, 0),
                                  Line("adi", kAdiModule, 301, 30, std::nullopt, 1)});
    layout.placeholders.push_back(Placeholder{"StockClock", 4, PixelRect{245, 100, 50, 50}, 1});
    return layout;
}

// The radio stack at a quarter of its width, its height kept in aspect
// (308) and cut by its window; the ADI at twice its size, enlarged.
PanelLayout AdiDoubledBesideARadioQuartered() {
    return Windows({WindowFace{PixelRect{0, 0, 115, 306}, "", BackgroundBitmap(10, 30), false},
                    WindowFace{PixelRect{127, 0, 552, 516}, "ADI", Canvas(), false}},
                   {Line("radio", kRadioModule, 0, 0, GaugeLineSize{115, std::nullopt}, 0),
                    Line("adi", kAdiModule, 127, 0, GaugeLineSize{552, 516}, 1)});
}

class ScaledPanelTest : public PanelPictureTest {
protected:
    void Furnish(const PanelLayout& panelLayout) {
        layout = panelLayout;
        panel.Furnish(layout);
        Start(layout.gauges);
    }
    PanelLayout layout;
};

struct PixelCase {
    const char* name;
    int32_t x;
    int32_t y;
    std::optional<size_t> gauge;
    int32_t gaugeX;
    int32_t gaugeY;
};

class PanelPixelTest : public ScaledPanelTest, public ::testing::WithParamInterface<PixelCase> {
protected:
    void SetUp() override {
        ScaledPanelTest::SetUp();
        Furnish(RadioHalvedUnderAClippedAdi());
    }
};

TEST_P(PanelPixelTest, APanelPixelReachesTheTopGaugeThroughItsScale) {
    const PixelCase& c = GetParam();
    const std::optional<flight::GaugeHit> hit = panel.GaugeAt(c.x, c.y);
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

// A scaled panel rendered afresh, apart from any picture kept: the windows
// and placeholders as a panel of the same layout without gauges draws them,
// then every gauge that draws, drawn whole at its own size on a clear
// canvas, resampled to its size on the panel and laid over by its alpha
// within its window.
Canvas ScaledAfresh(const Panel& panel, const PanelLayout& layout, PanelHost& host, TextRenderer& font, Size size) {
    Canvas canvas(size.width, size.height);
    Panel bare(host);
    bare.Furnish(PanelLayout{{}, layout.windows, layout.faces, layout.placeholders, {}, {}});
    bare.Render(canvas, font);
    for (const Panel::Gauge& gauge : panel.gauges()) {
        const GaugeInstance& instance = host.gauge(gauge.id);
        const Size own = GaugeSize(instance);
        if (own.width == 0 || own.height == 0) continue;  // killed
        Canvas alone(own.width, own.height, Rgba{0, 0, 0, 0});
        DrawGauge(alone, 0, 0, instance, font);
        const Canvas scaled = Resample(alone, gauge.drawn.width, gauge.drawn.height);
        const PixelRect whole{gauge.placement.x, gauge.placement.y, gauge.drawn.width, gauge.drawn.height};
        const PixelRect window = layout.faces.at(gauge.placement.check->face).area;
        const PixelRect area = Intersect(Intersect(whole, window), canvas.bounds());
        for (int32_t y = area.y; y < area.bottom(); ++y) {
            for (int32_t x = area.x; x < area.right(); ++x) {
                const Rgba over = scaled.at(x - whole.x, y - whole.y);
                Rgba& under = canvas.at(x, y);
                if (over.a == 255) {
                    under = over;
                } else if (over.a != 0) {
                    under = Blend(under, over, over.a);
                }
            }
        }
    }
    return canvas;
}

struct ScaledCase {
    const char* name;
    PanelLayout (*layout)();
};
void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.name; }

class ScaledPictureTest : public ScaledPanelTest, public ::testing::WithParamInterface<ScaledCase> {
protected:
    void SetUp() override {
        ScaledPanelTest::SetUp();
        Furnish(GetParam().layout());
    }
    // Renders into `canvas` and checks it against a fresh render.
    ::testing::AssertionResult RendersAfresh(Canvas& canvas) {
        panel.Render(canvas, *font);
        const Canvas expected = ScaledAfresh(panel, layout, host, *font, Size{canvas.width(), canvas.height()});
        if (canvas.pixels() == expected.pixels()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << FirstDifference(canvas, expected);
    }
    // Flies `frames` frames, each rendered and checked.
    ::testing::AssertionResult FliesAfresh(Canvas& canvas, int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            Fly(frame);
            if (::testing::AssertionResult same = RendersAfresh(canvas); !same) return same << " in frame " << frame;
        }
        return ::testing::AssertionSuccess();
    }
    Canvas RadioAlone() {
        const GaugeInstance& radio = host.gauge(panel.gauges()[0].id);
        Canvas canvas(GaugeSize(radio).width, GaugeSize(radio).height);
        DrawGauge(canvas, 0, 0, radio, *font);
        return canvas;
    }
    int frame = 0;
};

TEST_P(ScaledPictureTest, EveryFrameIsTheFreshPictureThroughClicksKillsAndStarts) {
    Canvas canvas(panel.size().width, panel.size().height);
    ASSERT_TRUE(FliesAfresh(canvas, 6)) << "flying";

    const Canvas radioBefore = RadioAlone();
    for (const Point click : kRadioClicks) {
        ASSERT_TRUE(host.Click(panel.gauges()[0].id, click.x, click.y).hit);
        ASSERT_TRUE(FliesAfresh(canvas, 3)) << "after the radio click at " << click.x << ", " << click.y;
    }
    ASSERT_FALSE(RadioAlone().pixels() == radioBefore.pixels()) << "the clicks left the radio's picture as it was";

    // Backgrounds keyed: the windows show through their black.
    for (const Panel::Gauge& gauge : panel.gauges()) host.gauge(gauge.id).elements.at(0)->imageFlags |= kImageTransparent;
    ASSERT_TRUE(FliesAfresh(canvas, 3)) << "backgrounds keyed";
    for (const Panel::Gauge& gauge : panel.gauges()) host.gauge(gauge.id).elements.at(0)->imageFlags &= ~kImageTransparent;
    ASSERT_TRUE(FliesAfresh(canvas, 3)) << "backgrounds opaque again";

    for (size_t gauge = 0; gauge < panel.gauges().size(); ++gauge) {
        const std::string name = panel.gauges()[gauge].placement.label;
        ASSERT_TRUE(host.Kill(panel.gauges()[gauge].id).ok());
        ASSERT_TRUE(RendersAfresh(canvas)) << name << " killed";
        ASSERT_TRUE(panel.Start(gauge).ok());
        ASSERT_TRUE(RendersAfresh(canvas)) << name << " started again";
        ASSERT_TRUE(FliesAfresh(canvas, 4)) << name << " flying again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ScaledPictureTest,
    ::testing::Values(ScaledCase{"RadioHalvedUnderAClippedAdi", RadioHalvedUnderAClippedAdi},
                      ScaledCase{"RadioHalvedBesideAClippedAdi", RadioHalvedBesideAClippedAdi},
                      ScaledCase{"AdiDoubledBesideARadioQuartered", AdiDoubledBesideARadioQuartered}),
    [](const ::testing::TestParamInfo<ScaledCase>& row) { return std::string(row.param.name); });

// A window drawn as an outline has its title in the strip above it, which
// no gauge of the window reaches: the ADI filling its window from the top
// edge leaves it as it is.
TEST_F(PanelPictureTest, AWindowsTitleStandsAboveItsGauges) {
    PanelLayout layout = Windows({WindowFace{PixelRect{0, kTitleHeight, 276, 258}, "Attitude", Canvas(), false}},
                                 {Line("adi", kAdiModule, 0, kTitleHeight, std::nullopt, 0)});
    panel.Furnish(layout);
    Start(layout.gauges);
    Canvas canvas(panel.size().width, panel.size().height);
    Fly(0);
    panel.Render(canvas, *font);
    EXPECT_EQ(panel.size().height, kTitleHeight + 258);
    const PixelRect strip{0, 0, 276, kTitleHeight};
    EXPECT_GT(Differing(canvas, strip, kPanelColour), 0) << "the title is drawn";

    // Without its title the strip is the panel's colour alone.
    PanelLayout untitled = layout;
    untitled.faces[0].title.clear();
    Panel bare(host);
    bare.Furnish(untitled);
    Canvas plain(276, kTitleHeight + 258);
    bare.Render(plain, *font);
    EXPECT_EQ(Differing(plain, strip, kPanelColour), 0);
}

struct PlaceholderAtCase {
    const char* what;
    int32_t x;
    int32_t y;
    const char* name;  // the placeholder found; none: nullptr
};

// Two overlapping placeholders in a 100 x 100 window, the later line's cut
// by the window, and the ADI over part of them.
TEST_F(PanelPictureTest, APlaceholderIsFoundWhereItIsSeen) {
    PanelLayout layout = Windows({WindowFace{PixelRect{0, 0, 100, 100}, "", Canvas(), false}},
                                 {Line("adi", kAdiModule, 60, 60, std::nullopt, 0)});
    layout.placeholders = {Placeholder{"Cessna!Airspeed", 3, PixelRect{10, 10, 50, 50}, 0},
                           Placeholder{"Clock", 4, PixelRect{40, 40, 80, 80}, 0}};
    panel.Furnish(layout);
    Start(layout.gauges);
    const PlaceholderAtCase cases[] = {
        {"the first alone", 20, 20, "Cessna!Airspeed"},
        {"its top left corner", 10, 10, "Cessna!Airspeed"},
        {"just outside it", 9, 10, nullptr},
        {"where both lie, the later line's", 45, 45, "Clock"},
        {"the second beside the ADI", 45, 95, "Clock"},
        {"under the ADI", 70, 70, nullptr},
        {"the second's box past the window", 110, 50, nullptr},
    };
    for (const PlaceholderAtCase& c : cases) {
        const std::optional<Placeholder> found = panel.PlaceholderAt(c.x, c.y);
        ASSERT_EQ(found.has_value(), c.name != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(found->name, c.name) << c.what;
        EXPECT_EQ(found->line, std::string(c.name) == "Clock" ? 4 : 3) << c.what;
    }
}

// Gauges and placeholders that reach past their window, in one note in
// file order; a gauge's size counts as drawn, known once it has started.
TEST_F(PanelPictureTest, GaugesPastTheirWindowsAreNamedInOneNote) {
    const struct {
        const char* what;
        const char* text;
        std::string note;
    } cases[] = {
        {"the ADI filling its window", "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI, 0, 0\n", ""},
        {"the ADI past the right edge", "[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI, 25, 0\n",
         "panel.cfg: 1 gauge reaches past its window and is drawn cut by it: Vrex_Blue_ADI (line 3)"},
        {"the ADI past the left edge", "[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI!Vrex_ADI, -8, 1\n",
         "panel.cfg: 1 gauge reaches past its window and is drawn cut by it: Vrex_Blue_ADI!Vrex_ADI (line 3)"},
        {"the radio's height, kept in aspect, a pixel past the bottom edge",
         "[Window00]\nsize_mm=229,612\ngauge00=qv737_Radio, 0, 0, 229\n",
         "panel.cfg: 1 gauge reaches past its window and is drawn cut by it: qv737_Radio (line 3)"},
        {"a window whose height follows its gauges", "[Window00]\nsize_mm=276\ngauge00=Vrex_Blue_ADI, 0, 100\n", ""},
        {"gauges and a placeholder in two windows",
         "[Window00]\nsize_mm=300,300\ngauge00=Stock, 290, 0, 20, 20\ngauge01=Vrex_Blue_ADI, 25, 0\n"
         "gauge02=Clock, 0, 0, 20, 20\n[Window01]\nsize_mm=229,600\ngauge00=qv737_Radio, 0, 0, 229\n",
         "panel.cfg: 3 gauges reach past their windows and are drawn cut by them: Stock (line 3), "
         "Vrex_Blue_ADI (line 4), qv737_Radio (line 8)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result<PanelFile> file = ParsePanelFile(c.text, "panel.cfg");
        ASSERT_TRUE(file.ok()) << file.message();
        Result<PanelLayout> layout = LayOutPanelFile(*file, GAUGES_DIR, "tan");
        ASSERT_TRUE(layout.ok()) << layout.message();
        PanelHost own;
        StartAsTheSimulator(own);
        Panel laid(own);
        laid.Furnish(*layout);
        const Status started = laid.LoadAndStart(layout->gauges);
        EXPECT_TRUE(started.ok()) << started.message();
        if (started.ok()) {
            EXPECT_EQ(laid.PastTheirWindowsNote(), c.note);
        }
        EXPECT_TRUE(laid.Kill().ok());
    }
}

}  // namespace
