// The run's PNG frames: every file decodes to its frame, whichever strips
// were compressed anew and whichever taken from the frame before.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "bench/output/PngFile.h"
#include "bench/output/PngSequence.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

// Opaque noise, the same for the same seed: nothing for deflate to shorten.
Canvas Noise(int32_t width, int32_t height, uint32_t seed) {
    Canvas canvas(width, height);
    std::mt19937 random(seed);
    // One pointer runs from the first row over the whole canvas, which relies on the rows lying
    // end to end in pixels().
    for (Rgba* pixel = canvas.row(0); pixel != canvas.row(0) + canvas.pixels().size(); ++pixel) {
        // One 32-bit draw colours one pixel: the low three bytes become red, green and blue, and
        // the top byte is dropped.
        const uint32_t bits = random();
        *pixel = Rgba{static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
    }
    return canvas;
}

fs::path Folder() {
    const fs::path folder = fs::path(RUN_TEST_DIR) / "png-sequence";
    fs::create_directories(folder);
    return folder;
}

// One write to the sequence. The steps build on each other, so their order matters: the count
// expected depends on the frame written just before.
struct SequenceStep {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t changedRow;  // -1: the frame before unchanged; -2: new noise
    size_t compressedStrips;
};

TEST(PngSequence, EveryFrameDecodesToItsPixels) {
    constexpr int32_t kStrip = PngSequence::kStripRows;
    // 3 * kStrip + 5 rows make four strips, the last only 5 rows high, so row 3 * kStrip + 4 is
    // the very last one. kStrip - 1 rows make a single short strip.
    const SequenceStep steps[] = {
        {"the first frame", 37, 3 * kStrip + 5, -2, 4},
        {"a still frame", 37, 3 * kStrip + 5, -1, 0},
        {"a change in the middle strip", 37, 3 * kStrip + 5, kStrip + 3, 1},
        {"a change in the short last strip", 37, 3 * kStrip + 5, 3 * kStrip + 4, 1},
        {"a change in the first row", 37, 3 * kStrip + 5, 0, 1},
        {"another size", 20, kStrip - 1, -2, 1},
        {"flat colour", 20, kStrip - 1, -3, 1},
    };
    PngSequence sequence;
    Canvas frame;
    uint32_t seed = 1;
    for (const SequenceStep& step : steps) {
        if (step.changedRow == -2) {
            // The seed moves on, so no two noise frames come from the same one.
            frame = Noise(step.width, step.height, seed++);
        } else if (step.changedRow == -3) {
            // Changed row -3: one colour throughout, at the size of the step before, so only the
            // pixels differ. Unlike noise, it compresses well.
            frame = Canvas(step.width, step.height, Rgba{10, 200, 30, 255});
        } else if (step.changedRow >= 0) {
            Rgba& pixel = frame.at(step.width / 2, step.changedRow);
            // The cast wraps 255 to 0, so the pixel changes whatever its value was. A step of -1
            // enters no branch and writes the same frame again.
            pixel.g = static_cast<uint8_t>(pixel.g + 1);
        }
        const fs::path path = Folder() / (std::string(step.name) + ".png");
        ASSERT_TRUE(sequence.Write(path.string(), frame)) << step.name;
        EXPECT_EQ(sequence.compressedStrips(), step.compressedStrips) << step.name;
        // libpng checks every chunk's CRC and the stream's Adler-32 as it reads.
        Result<Canvas> read = ReadPng(path.string());
        ASSERT_TRUE(read) << step.name << ": " << read.error().message;
        // Equal width and an equal number of pixels together settle the height too.
        EXPECT_EQ(read->width(), frame.width()) << step.name;
        EXPECT_TRUE(read->pixels() == frame.pixels()) << step.name;
    }
}

TEST(PngSequence, NamesAFileItCannotWriteAndKeepsGoing) {
    PngSequence sequence;
    const Canvas frame = Noise(8, 8, 3);
    const std::string missing = (Folder() / "no-such-folder" / "frame.png").string();
    const Status failed = sequence.Write(missing, frame);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.message().find(missing), std::string::npos) << failed.message();
    const fs::path path = Folder() / "after-a-failure.png";
    // The same sequence and frame as in the failed write: the file must still come out whole.
    ASSERT_TRUE(sequence.Write(path.string(), frame));
    Result<Canvas> read = ReadPng(path.string());
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_TRUE(read->pixels() == frame.pixels());
}

}  // namespace
