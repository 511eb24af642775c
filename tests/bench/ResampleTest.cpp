// Pictures scaled as gauges drawn at another size: each expectation worked
// out by hand or from the definition of the filter, not from the code.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/render/Resample.h"

using namespace bench;

namespace {

Rgba Grey(int level) { return Rgba{static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level), 255}; }

// A picture whose every channel differs from pixel to pixel.
Canvas Pattern(int32_t width, int32_t height, uint8_t alpha = 255) {
    Canvas canvas(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            canvas.at(x, y) = Rgba{static_cast<uint8_t>((x * 37 + y * 11) % 256), static_cast<uint8_t>((x * 5 + y * 71) % 256),
                                   static_cast<uint8_t>((x * y * 13 + 7) % 256), alpha};
        }
    }
    return canvas;
}

double Mean(const Canvas& canvas, uint8_t Rgba::*channel) {
    double sum = 0;
    for (const Rgba& p : canvas.pixels()) sum += p.*channel;
    return sum / static_cast<double>(canvas.pixels().size());
}

TEST(Resample, TheSameSizeIsACopy) {
    Canvas source = Pattern(5, 3);
    source.at(1, 1).a = 0;  // even a transparent pixel keeps its colour
    source.at(2, 1).a = 77;
    const Canvas copy = Resample(source, 5, 3);
    EXPECT_EQ(copy.width(), 5);
    EXPECT_EQ(copy.pixels(), source.pixels());
}

TEST(Resample, HalvingAveragesEachTwoByTwoBlock) {
    const Canvas source = Pattern(6, 4);
    const Canvas half = Resample(source, 3, 2);
    ASSERT_EQ(half.width(), 3);
    ASSERT_EQ(half.height(), 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            const auto mean = [&](uint8_t Rgba::*channel) {
                const int sum = source.at(2 * x, 2 * y).*channel + source.at(2 * x + 1, 2 * y).*channel +
                                source.at(2 * x, 2 * y + 1).*channel + source.at(2 * x + 1, 2 * y + 1).*channel;
                return (sum + 2) / 4;  // to the nearest, halves up
            };
            const Rgba& got = half.at(x, y);
            EXPECT_EQ(got.r, mean(&Rgba::r)) << x << "," << y;
            EXPECT_EQ(got.g, mean(&Rgba::g)) << x << "," << y;
            EXPECT_EQ(got.b, mean(&Rgba::b)) << x << "," << y;
            EXPECT_EQ(got.a, 255) << x << "," << y;
        }
    }
}

// One axis at a time, the other kept: each row a line of greys scaled.
TEST(Resample, EachAxisFiltersAsItsRatioAsks) {
    struct Case {
        const char* what;
        std::vector<int> source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Centres of 4 target pixels fall at source -0.25, 0.25, 0.75, 1.25; the edges hold.
        {"a 2-pixel gradient doubled: bilinear", {0, 255}, {0, 64, 191, 255}},
        {"a 2-pixel gradient to 3: the middle between", {0, 200}, {0, 100, 200}},
        // Centres at 0.1, 0.5, 0.9 of source pixels 0..1 for 2 -> 5: -0.3, 0.1, 0.5, 0.9, 1.3.
        {"2 to 5: bilinear at fifths", {0, 250}, {0, 25, 125, 225, 250}},
        // 3 to 2: each target pixel covers one and a half source pixels.
        {"3 to 2: an area average of partial pixels", {0, 90, 180}, {30, 150}},
        {"4 to 1: the mean", {10, 20, 30, 41}, {25}},
        {"6 to 4: one and a half each", {0, 30, 60, 90, 120, 150}, {10, 50, 100, 140}},
    };
    for (const Case& c : cases) {
        const auto line = [](const std::vector<int>& levels, bool across) {
            const auto size = static_cast<int32_t>(levels.size());
            Canvas canvas(across ? size : 1, across ? 1 : size);
            for (int32_t i = 0; i < size; ++i) (across ? canvas.at(i, 0) : canvas.at(0, i)) = Grey(levels[i]);
            return canvas;
        };
        for (bool across : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (across ? ", across" : ", down"));
            const auto size = static_cast<int32_t>(c.expected.size());
            const Canvas scaled = Resample(line(c.source, across), across ? size : 1, across ? 1 : size);
            EXPECT_EQ(scaled.pixels(), line(c.expected, across).pixels());
        }
    }
}

// Each axis keeps as few taps as its widest target pixel needs: a source
// pixel that weighs less than half of 1/128 at either end of a target pixel
// is left out, not kept with a weight of 0.
TEST(Resample, EachAxisKeepsTheFewestTapsItNeeds) {
    struct Case {
        const char* what;
        int32_t sourceSize;
        int32_t targetSize;
        int32_t taps;
    };
    const Case cases[] = {
        {"the same size: a copy", 5, 5, 1},
        {"doubled: two source pixels between centres", 2, 4, 2},
        {"one pixel grown: itself", 1, 3, 1},
        {"4 to 1: all four", 4, 1, 4},
        {"5 to 2: two and a half each", 5, 2, 3},
        // Each target pixel covers 128.5 source pixels: the half pixel at
        // the seam weighs 0.5 / 128.5 of it, under half of 1/128.
        {"257 to 2: the seam's half pixel rounds to nothing", 257, 2, 128},
    };
    for (const Case& c : cases) {
        const Resampler::Axis axis = Resampler::Taps(c.sourceSize, c.targetSize);
        EXPECT_EQ(axis.taps, c.taps) << c.what;
        EXPECT_EQ(axis.weights.size(), static_cast<size_t>(c.taps) * c.targetSize) << c.what;
    }
}

TEST(Resample, OddRatiosKeepTheMean) {
    struct Case {
        int32_t fromWidth, fromHeight, toWidth, toHeight;
    };
    const Case cases[] = {{7, 5, 3, 2}, {9, 9, 4, 7}, {458, 1225, 229, 612}, {276, 258, 100, 93}, {5, 3, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromWidth) + "x" + std::to_string(c.fromHeight) + " to " + std::to_string(c.toWidth) +
                     "x" + std::to_string(c.toHeight));
        const Canvas source = Pattern(c.fromWidth, c.fromHeight);
        const Canvas scaled = Resample(source, c.toWidth, c.toHeight);
        ASSERT_EQ(scaled.width(), c.toWidth);
        ASSERT_EQ(scaled.height(), c.toHeight);
        // An area average keeps the sum exactly up to each pixel's rounding.
        for (uint8_t Rgba::*channel : {&Rgba::r, &Rgba::g, &Rgba::b}) {
            EXPECT_NEAR(Mean(scaled, channel), Mean(source, channel), 0.5);
        }
        EXPECT_EQ(Mean(scaled, &Rgba::a), 255) << "an opaque picture stays opaque";
    }
}

TEST(Resample, AFlatPictureStaysFlatAtAnySize) {
    const Canvas flat(11, 7, Rgba{200, 13, 99, 255});
    for (const auto& [width, height] : {std::pair{3, 2}, {11, 3}, {4, 7}, {23, 17}, {1, 1}}) {
        const Canvas scaled = Resample(flat, width, height);
        EXPECT_EQ(scaled.pixels(), std::vector<Rgba>(static_cast<size_t>(width) * height, Rgba{200, 13, 99, 255}))
            << width << "x" << height;
    }
}

TEST(Resample, TransparentPixelsLendNoColour) {
    Canvas source(2, 1);
    source.at(0, 0) = Rgba{255, 0, 0, 255};
    source.at(1, 0) = Rgba{0, 0, 0, 0};
    // Half covered by opaque red: red, half transparent, not a darker red.
    EXPECT_EQ(Resample(source, 1, 1).at(0, 0), (Rgba{255, 0, 0, 128}));
    Canvas clear(4, 4, Rgba{0, 0, 0, 0});
    EXPECT_EQ(Resample(clear, 2, 2).pixels(), std::vector<Rgba>(4, Rgba{0, 0, 0, 0}));
}

TEST(Resample, AnAreaScalesAsACopyOfItWould) {
    const PixelRect area{3, 2, 12, 8};
    const struct {
        const char* name;
        uint8_t alpha;
        int32_t width;
        int32_t height;
    } cases[] = {{"halved", 255, 6, 4},
                 {"halved, translucent", 90, 6, 4},
                 {"shrunk", 255, 5, 3},
                 {"grown", 200, 20, 13}};
    for (const auto& c : cases) {
        const Canvas source = Pattern(20, 15, c.alpha);
        Canvas copy(area.width, area.height);
        for (int32_t y = 0; y < area.height; ++y) {
            for (int32_t x = 0; x < area.width; ++x) copy.at(x, y) = source.at(area.x + x, area.y + y);
        }
        Resampler resampler;
        Canvas scaled;
        resampler.Scale(source, area, c.width, c.height, scaled);
        EXPECT_EQ(scaled.pixels(), Resample(copy, c.width, c.height).pixels()) << c.name;
    }
}

TEST(Resample, AResamplerTakesNewSizesBetweenCalls) {
    Resampler resampler;
    Canvas target;
    const Canvas gradient = [] {
        Canvas canvas(2, 1);
        canvas.at(0, 0) = Grey(0);
        canvas.at(1, 0) = Grey(255);
        return canvas;
    }();
    resampler.Scale(gradient, 4, 1, target);
    EXPECT_EQ(target.pixels(), (std::vector<Rgba>{Grey(0), Grey(64), Grey(191), Grey(255)}));
    resampler.Scale(gradient, 1, 1, target);
    EXPECT_EQ(target.pixels(), std::vector<Rgba>{Grey(128)}) << "the 2-to-1 mean, not the last call's weights";
    resampler.Scale(Canvas(4, 4, Grey(50)), 2, 3, target);
    EXPECT_EQ(target.pixels(), std::vector<Rgba>(6, Grey(50)));
    resampler.Scale(gradient, 0, 5, target);
    EXPECT_TRUE(target.bounds().empty());
}

}  // namespace
