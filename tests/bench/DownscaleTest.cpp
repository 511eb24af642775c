// The box filter that shrinks the panel for the preview and the contact sheet.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "bench/output/Downscale.h"

using namespace bench;

namespace {

// A canvas of random opaque pixels, the same for the same seed.
Canvas Noise(int32_t width, int32_t height, uint32_t seed) {
    Canvas canvas(width, height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t bits = random();
            canvas.at(x, y) = Rgba{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
        }
    }
    return canvas;
}

// The mean of each block, one pixel at a time, rounded down.
Canvas ReferenceDownscale(const Canvas& source, int32_t factor) {
    Canvas small(source.width() / factor, source.height() / factor);
    const uint32_t count = static_cast<uint32_t>(factor * factor);
    for (int32_t y = 0; y < small.height(); ++y) {
        for (int32_t x = 0; x < small.width(); ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int32_t j = 0; j < factor; ++j) {
                for (int32_t i = 0; i < factor; ++i) {
                    const Rgba pixel = source.at(x * factor + i, y * factor + j);
                    r += pixel.r, g += pixel.g, b += pixel.b;
                }
            }
            small.at(x, y) = Rgba{static_cast<uint8_t>(r / count), static_cast<uint8_t>(g / count),
                                  static_cast<uint8_t>(b / count), 255};
        }
    }
    return small;
}

struct DownscaleCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t factor;
    Rgba fill;  // alpha 0: random pixels instead
};

TEST(Downscale, EachPixelIsTheMeanOfItsBlockRoundedDown) {
    const DownscaleCase cases[] = {
        {"half size, even edges", 64, 48, 2, {0, 0, 0, 0}},
        {"half size, odd edges left out", 65, 49, 2, {0, 0, 0, 0}},
        {"a quarter, as the contact sheet", 103, 77, 4, {0, 0, 0, 0}},
        {"a third", 31, 30, 3, {0, 0, 0, 0}},
        {"a divisor that is no power of two", 50, 40, 7, {0, 0, 0, 0}},
        {"full white stays full white", 49, 49, 7, {255, 255, 255, 255}},
        {"one block", 5, 5, 5, {0, 0, 0, 0}},
    };
    uint32_t seed = 1;
    for (const DownscaleCase& row : cases) {
        Canvas source = row.fill.a == 0 ? Noise(row.width, row.height, seed++) : Canvas(row.width, row.height, row.fill);
        const Canvas small = Downscale(source, row.factor);
        const Canvas expected = ReferenceDownscale(source, row.factor);
        ASSERT_EQ(small.width(), expected.width()) << row.name;
        ASSERT_EQ(small.height(), expected.height()) << row.name;
        EXPECT_TRUE(small.pixels() == expected.pixels()) << row.name;
    }
}

TEST(Downscale, FactorOneKeepsThePictureAndABlockLargerThanItGivesNothing) {
    const Canvas source = Noise(9, 6, 7);
    EXPECT_TRUE(Downscale(source, 1).pixels() == source.pixels());
    const Canvas none = Downscale(source, 7);
    EXPECT_EQ(none.width(), 1);
    EXPECT_EQ(none.height(), 0);
    EXPECT_TRUE(none.pixels().empty());
}

}  // namespace
