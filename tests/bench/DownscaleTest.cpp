// The panel shrunk for the preview and the contact sheet: the resampler over
// the part that whole blocks cover.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "bench/output/Downscale.h"
#include "bench/render/Resample.h"

using namespace bench;

namespace {

// A canvas of random opaque pixels, the same for the same seed.
Canvas Noise(int32_t width, int32_t height, uint32_t seed) {
    Canvas canvas(width, height);
    // The standard fixes the sequence mt19937 gives for a seed, so a failing picture can be made
    // again on another machine.
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // One draw fills three channels from its low 24 bits. Alpha is fixed at 255, so a
            // block's mean alpha stays 255 too.
            const uint32_t bits = random();
            canvas.at(x, y) = Rgba{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
        }
    }
    return canvas;
}

// The top left part of `source` that `factor` divides, copied.
Canvas WholeBlocks(const Canvas& source, int32_t factor) {
    // The division comes first and drops the remainder: 103 x 77 at factor 4 gives 100 x 76.
    Canvas part(source.width() / factor * factor, source.height() / factor * factor);
    for (int32_t y = 0; y < part.height(); ++y) {
        for (int32_t x = 0; x < part.width(); ++x) part.at(x, y) = source.at(x, y);
    }
    return part;
}

struct DownscaleCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t factor;
    Rgba fill;  // alpha 0: random pixels instead
};

TEST(Downscale, IsTheResamplerOverTheWholeBlocks) {
    const DownscaleCase cases[] = {
        {"half size, even edges", 64, 48, 2, {0, 0, 0, 0}},
        {"half size, odd edges left out", 65, 49, 2, {0, 0, 0, 0}},
        {"a quarter, as the contact sheet", 103, 77, 4, {0, 0, 0, 0}},
        {"a third", 31, 30, 3, {0, 0, 0, 0}},
        {"a divisor that is no power of two", 50, 40, 7, {0, 0, 0, 0}},
        {"full white stays full white", 49, 49, 7, {255, 255, 255, 255}},
        {"one block", 5, 5, 5, {0, 0, 0, 0}},
    };
    // The seed moves on only for rows of random pixels, so each of those gets its own picture.
    uint32_t seed = 1;
    for (const DownscaleCase& row : cases) {
        Canvas source = row.fill.a == 0 ? Noise(row.width, row.height, seed++) : Canvas(row.width, row.height, row.fill);
        const Canvas small = Downscale(source, row.factor);
        // Cropping first makes the ratio exactly the factor. Resampling all 65 columns to 32 would
        // spread the odd column into the result.
        const Canvas expected =
            Resample(WholeBlocks(source, row.factor), row.width / row.factor, row.height / row.factor);
        // A wrong size ends the test here, before pixels of different layouts are compared.
        ASSERT_EQ(small.width(), expected.width()) << row.name;
        ASSERT_EQ(small.height(), expected.height()) << row.name;
        EXPECT_TRUE(small.pixels() == expected.pixels()) << row.name;
        if (row.fill.a != 0) {
            // Agreement with the resampler alone would not show a rounding error both share, so
            // the flat picture is checked against its own colour.
            EXPECT_EQ(small.pixels(), std::vector<Rgba>(small.pixels().size(), row.fill)) << row.name << " stays flat";
        }
    }
}

// The preview's halving, worked out from the definition: the mean of each
// 2 x 2 block to the nearest level, halves up.
TEST(Downscale, HalvingGivesEachBlocksMeanToTheNearestLevel) {
    // Odd edges again: 65 x 49 halves to 32 x 24, and column 64 and row 48 belong to no block.
    const Canvas source = Noise(65, 49, 11);
    const Canvas half = Downscale(source, 2);
    ASSERT_EQ(half.width(), 32);
    ASSERT_EQ(half.height(), 24);
    for (int32_t y = 0; y < half.height(); ++y) {
        for (int32_t x = 0; x < half.width(); ++x) {
            // The pointer to member lets one lambda average red, green and blue alike.
            const auto mean = [&](uint8_t Rgba::*channel) {
                const int sum = source.at(2 * x, 2 * y).*channel + source.at(2 * x + 1, 2 * y).*channel +
                                source.at(2 * x, 2 * y + 1).*channel + source.at(2 * x + 1, 2 * y + 1).*channel;
                // Adding half the divisor before dividing rounds halves up: a sum of 6 (mean 1.5)
                // gives 8 / 4 = 2, a sum of 5 gives 7 / 4 = 1. The largest sum, 1020, gives 255,
                // so the cast loses nothing.
                return static_cast<uint8_t>((sum + 2) / 4);
            };
            EXPECT_EQ(half.at(x, y), (Rgba{mean(&Rgba::r), mean(&Rgba::g), mean(&Rgba::b), 255})) << x << "," << y;
        }
    }
}

TEST(Downscale, FactorOneKeepsThePictureAndABlockLargerThanItGivesNothing) {
    const Canvas source = Noise(9, 6, 7);
    EXPECT_TRUE(Downscale(source, 1).pixels() == source.pixels());
    // 9 / 7 is 1 but 6 / 7 is 0: one block fits across and none down, so the canvas has a width
    // and still no pixels.
    const Canvas none = Downscale(source, 7);
    EXPECT_EQ(none.width(), 1);
    EXPECT_EQ(none.height(), 0);
    EXPECT_TRUE(none.pixels().empty());
}

}  // namespace
