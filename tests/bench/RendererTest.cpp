// The renderer against golden images: the test gauge through the real host
// (background, text window, icon states, the hidden bit), and a small gauge
// made in memory for what the test gauge lacks (slide, sprite, needle).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "bench/render/ElementGeometry.h"
#include "bench/render/GaugeRenderer.h"
#include "host/PanelHost.h"
#include "tests/TestModules.h"
#include "tests/bench/GoldenImage.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace bench;
using namespace frame;
using namespace host;

namespace {

std::unique_ptr<TextRenderer> OpenFont() {
    Result<std::unique_ptr<TextRenderer>> font = TextRenderer::Open(DefaultFontPaths());
    EXPECT_TRUE(font.ok()) << (font.ok() ? "" : font.message());
    return font.ok() ? std::move(font.value()) : nullptr;
}

Canvas Render(const GaugeInstance& gauge, TextRenderer& font) {
    const Size size = GaugeSize(gauge);
    Canvas canvas(size.width, size.height, Rgba{255, 0, 255, 255});
    DrawGauge(canvas, 0, 0, gauge, font);
    return canvas;
}

// ---- The test gauge, loaded, started and run by the host ----------------

class TestGaugePicture : public ::testing::Test {
public:
    void SetUp() override {
        font = OpenFont();
        ASSERT_NE(font, nullptr);
        Result<GaugeId> loaded = host.Load(TestModulePath("none"));
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        id = *loaded;
        ASSERT_TRUE(host.Start(id).ok());
    }
    void RunElementUpdate() {
        for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(host.Frame(id).ok());
    }
    ElementNode& Lamp() { return *host.gauge(id).elements.at(2); }

    PanelHost host;
    GaugeId id = 0;
    std::unique_ptr<TextRenderer> font;
};

struct TestGaugeCase {
    const char* golden;
    std::function<void(TestGaugePicture&)> arrange;
};

class TestGaugeStates : public TestGaugePicture, public ::testing::WithParamInterface<TestGaugeCase> {};

TEST_P(TestGaugeStates, MatchesGolden) {
    GetParam().arrange(*this);
    RunElementUpdate();
    EXPECT_TRUE(MatchesGolden(Render(host.gauge(id), *font), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, TestGaugeStates,
    ::testing::Values(
        // Background, the text "000001" centred white on black, lamp state 0.
        TestGaugeCase{"testgauge-first-update", [](TestGaugePicture&) {}},
        // The lamp's variable at 1.0 shows state 1, bitmap 0x1003.
        TestGaugeCase{"testgauge-lamp-state-1",
                      [](TestGaugePicture& fixture) { fixture.host.variables().SetDouble(testgauge::kLampVariable, 1.0); }},
        // A hidden element is not drawn: the background shows where the lamp was.
        TestGaugeCase{"testgauge-lamp-hidden", [](TestGaugePicture& fixture) { fixture.Lamp().imageFlags |= kImageHidden; }},
        // The text colour is read from the record at each draw.
        TestGaugeCase{"testgauge-green-text",
                      [](TestGaugePicture& fixture) {
                          reinterpret_cast<TextElement*>(fixture.host.gauge(fixture.id).elements.at(1))->foreColor = 0x00FF00;
                      }}),
    GoldenName<TestGaugeCase>);

TEST_F(TestGaugePicture, ClearingTheHiddenBitShowsTheElementAgain) {
    RunElementUpdate();
    const Canvas shown = Render(host.gauge(id), *font);
    Lamp().imageFlags |= kImageHidden;
    const Canvas hidden = Render(host.gauge(id), *font);
    Lamp().imageFlags &= ~kImageHidden;
    EXPECT_NE(shown.pixels(), hidden.pixels());
    EXPECT_EQ(shown.pixels(), Render(host.gauge(id), *font).pixels());
}

TEST_F(TestGaugePicture, NothingIsDrawnOutsideTheGauge) {
    RunElementUpdate();
    const Size size = GaugeSize(host.gauge(id));
    const Rgba panel{10, 20, 30, 255};
    Canvas canvas(size.width + 40, size.height + 40, panel);
    DrawGauge(canvas, 20, 20, host.gauge(id), *font);
    for (int32_t y = 0; y < canvas.height(); ++y) {
        for (int32_t x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= 20 && y >= 20 && x < 20 + size.width && y < 20 + size.height;
            if (!inside) {
                ASSERT_EQ(canvas.at(x, y), panel) << "at " << x << ", " << y;
            }
        }
    }
}

// ---- A gauge made in memory: a sprite, a slide and a needle --------------

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kOpen{1, 1, 1};

IndexedBitmap Picture(int32_t width, int32_t height, const std::function<Rgb(int32_t, int32_t)>& colourAt) {
    IndexedBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.paletteEntries = 256;
    bitmap.pixels.resize(static_cast<size_t>(width) * height);
    uint32_t used = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Rgb colour = colourAt(x, y);
            uint32_t index = 0;
            while (index < used && bitmap.palette[index] != colour) ++index;
            if (index == used) bitmap.palette[used++] = colour;
            bitmap.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(index);
        }
    }
    return bitmap;
}

FailureCondition noFailures[] = {{0, 0, 0}};
ScalePoint needleScale[] = {
    {{110, 50}, 100.0, {}},
    {{60, 10}, 0.0, {}},
    {{10, 50}, -100.0, {}},
};

// Background 120 × 100 in mid grey; a sphere texture of sky over ground with
// a white horizon and a yellow mark above it, seen through a round window
// whose centre bar is cut out; a slide of a white square with a black
// (transparent) frame in a strip whose middle is cut out; a needle.
class MemoryGauge : public ::testing::Test {
protected:
    void SetUp() override {
        font = OpenFont();
        ASSERT_NE(font, nullptr);
        Result<DynamicLibrary> library = DynamicLibrary::Open(TestModulePath("none"));
        ASSERT_TRUE(library.ok()) << library.message();
        gauge = std::make_unique<GaugeInstance>("memory", std::move(library.value()));

        background.head = Head(kImageElement, 255, {0, 0}, {0, 0}, 0x1);
        sprite.head = Head(kSpriteElement, 0x1400, {0, 0}, {60, 50}, 0x3);
        sprite.xScale = 0.0;
        sprite.yScale = 2.0;
        sprite.angleScale = -1.0;
        sprite.factorX = 0.6f;
        sprite.factorY = 0.6f;
        slide.head = Head(kSlideElement, 0x1000, {40, 85}, {0, 0}, 0x3);
        slide.xMin = -10.0;
        slide.xMax = 10.0;
        needle.head = Head(kNeedleElement, 0x2400, {60, 50}, {0, 2}, 0x3);
        needle.scalePoints = needleScale;
        needle.pointCount = 3;
        gauge->elements = {&background.head, &sprite.head, &slide.head, &needle.head};
        gauge->states.resize(gauge->elements.size());
        gauge->installed = true;

        AddBitmap(255, Picture(120, 100, [](int32_t, int32_t) { return Rgb{120, 120, 120}; }));
        AddBitmap(0x1400, Picture(64, 64, [](int32_t x, int32_t y) {
                      if (y == 31 || y == 32) return Rgb{255, 255, 255};
                      if (y == 20 && x >= 24 && x < 40) return Rgb{255, 220, 0};
                      return y < 31 ? Rgb{40, 110, 220} : Rgb{120, 70, 30};
                  }));
        AddBitmap(0x1403, Picture(120, 100, [](int32_t x, int32_t y) {
                      const int32_t dx = x - 60, dy = y - 50;
                      const bool symbol = dy >= -1 && dy <= 1 && dx >= -12 && dx <= 12;
                      return dx * dx + dy * dy <= 30 * 30 && !symbol ? kOpen : kBlack;
                  }));
        AddBitmap(0x1000, Picture(7, 7, [](int32_t x, int32_t y) {
                      return x == 0 || y == 0 || x == 6 || y == 6 ? kBlack : Rgb{255, 255, 255};
                  }));
        AddBitmap(0x1003, Picture(41, 7, [](int32_t x, int32_t) { return x >= 19 && x <= 21 ? kBlack : kOpen; }));
        AddBitmap(0x2400, Picture(40, 5, [](int32_t x, int32_t y) {
                      return x >= 30 && std::abs(y - 2) <= (40 - x) / 4 ? Rgb{255, 255, 255} : kBlack;
                  }));
    }

    ElementNode Head(int32_t kind, int32_t bitmapId, Point position, Point offset, uint32_t flags) {
        return ElementNode{kind, bitmapId, position, {0, 0}, offset, nullptr, nullptr, nullptr, noFailures, flags, 0, 0};
    }
    void AddBitmap(int32_t id, IndexedBitmap bitmap) { gauge->bitmaps.emplace(id, std::move(bitmap)); }

    // Sets what the host would have taken from the callbacks.
    void Show(double pitch, double bank, double slideValue, double needleValue) {
        ElementState& sphere = gauge->states[1];
        sphere.values[1] = pitch;
        sphere.values[2] = bank;
        gauge->states[2].values[0] = slideValue;
        gauge->states[3].values[0] = needleValue;
    }

    ImageElement background{};
    SpriteElement sprite{};
    SlideElement slide{};
    NeedleElement needle{};
    std::unique_ptr<GaugeInstance> gauge;
    std::unique_ptr<TextRenderer> font;
};

struct MemoryCase {
    const char* golden;
    double pitch, bank, slideValue, needleValue;
};

class MemoryGaugeStates : public MemoryGauge, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MemoryGaugeStates, MatchesGolden) {
    const MemoryCase& c = GetParam();
    Show(c.pitch, c.bank, c.slideValue, c.needleValue);
    EXPECT_TRUE(MatchesGolden(Render(*gauge, *font), c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, MemoryGaugeStates,
    ::testing::Values(
        // Level: horizon through the window's centre behind the cut-out bar,
        // the slide in the middle behind its cut-out, the needle straight up.
        MemoryCase{"memory-level", 0, 0, 0, 0},
        // Pitch up 10 moves the horizon 12 pixels down; slide at its minimum
        // end (left); the needle halfway to the right-hand point.
        MemoryCase{"memory-pitch-up-slide-min", 10, 0, -10, 50},
        // Bank 30 turns the horizon 30 degrees anticlockwise; slide at its
        // maximum end; the needle beyond its table stays on the end point.
        MemoryCase{"memory-bank-slide-max", 0, 30, 10, -999},
        // Pitched down and banked the other way at once.
        MemoryCase{"memory-pitch-down-bank-left", -15, -45, 4, -60}),
    GoldenName<MemoryCase>);

TEST_F(MemoryGauge, TheSphereNeverCoversWhereItsMaskIsBlack) {
    Show(40, 75, 0, 0);
    const Canvas picture = Render(*gauge, *font);
    // The cut-out bar and everything outside the window keep the background.
    for (int32_t x = 48; x <= 72; ++x) EXPECT_EQ(picture.at(x, 50), (Rgba{120, 120, 120, 255})) << "x " << x;
    EXPECT_EQ(picture.at(5, 5), (Rgba{120, 120, 120, 255}));
}

TEST_F(MemoryGauge, TheTextureCoversTheWholeWindowAtFullPitch) {
    // Beyond the texture's edge its outermost texels carry on, so no
    // background shows through the open window at any pitch and bank.
    for (const double pitch : {-43.0, 43.0}) {
        Show(pitch, 30, 0, 0);
        const Canvas picture = Render(*gauge, *font);
        EXPECT_NE(picture.at(60, 22), (Rgba{120, 120, 120, 255})) << "pitch " << pitch;
        EXPECT_NE(picture.at(60, 78), (Rgba{120, 120, 120, 255})) << "pitch " << pitch;
    }
}

}  // namespace
