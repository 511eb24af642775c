/*
 * Judges a rendered canvas against a stored PNG and turns the outcome into a gtest assertion
 * result. MatchesGolden looks for update mode first, which overwrites the PNG and returns without
 * comparing. Otherwise it counts the pixels out of tolerance, and any such pixel or a different
 * size sends both pictures through SideBySide.
 */
#include "tests/bench/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "bench/output/PngFile.h"

using namespace bench;

namespace {

// Per channel; lets a different FreeType's anti-aliasing through, not a shift.
constexpr int kChannelTolerance = 8;

// The channel furthest apart decides, so red off by 9 is a difference even where green and blue
// agree. Alpha is left out.
int ChannelDifference(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// actual | expected | difference (red where they differ), each framed in grey.
Canvas SideBySide(const Canvas& actual, const Canvas& expected) {
    const int32_t width = std::max(actual.width(), expected.width());
    const int32_t height = std::max(actual.height(), expected.height());
    constexpr int32_t kGap = 4;
    // With cells 100 wide the sheet is 316 wide, and the cells start at 4, 108 and 212.
    Canvas sheet(3 * width + 4 * kGap, height + 2 * kGap, Rgba{128, 128, 128, 255});
    sheet.Paste(actual, kGap, kGap);
    sheet.Paste(expected, width + 2 * kGap, kGap);
    Canvas difference(width, height, Rgba{0, 0, 0, 255});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Must be tested before at() reads either canvas; a pixel that one picture lacks is
            // red.
            const bool inBoth = x < actual.width() && y < actual.height() && x < expected.width() && y < expected.height();
            if (!inBoth || ChannelDifference(actual.at(x, y), expected.at(x, y)) > kChannelTolerance) {
                difference.at(x, y) = Rgba{255, 0, 0, 255};
            }
        }
    }
    sheet.Paste(difference, 2 * width + 3 * kGap, kGap);
    return sheet;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Canvas& actual, const std::string& name) {
    const std::string golden = std::string(GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("GAUGEBENCH_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        if (Status written = WritePng(golden, actual); !written) return ::testing::AssertionFailure() << written.message();
        return ::testing::AssertionSuccess() << "updated " << golden;
    }
    Result<Canvas> expected = ReadPng(golden);
    if (!expected) return ::testing::AssertionFailure() << "no golden image: " << expected.message();

    // Stays 0 when the sizes differ, since pixel i would then be another place in each picture.
    size_t differing = 0;
    if (expected->width() == actual.width() && expected->height() == actual.height()) {
        for (size_t i = 0; i < actual.pixels().size(); ++i) {
            if (ChannelDifference(actual.pixels()[i], expected->pixels()[i]) > kChannelTolerance) ++differing;
        }
        if (differing == 0) return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(MISMATCH_DIR);
    const std::string sheet = std::string(MISMATCH_DIR) + "/" + name + "-actual-expected-difference.png";
    // A sheet that cannot be saved does not hide the mismatch: its error takes the place of the
    // path.
    const Status saved = WritePng(sheet, SideBySide(actual, *expected));
    return ::testing::AssertionFailure()
           << name << ": " << actual.width() << "x" << actual.height() << " rendered against "
           << expected->width() << "x" << expected->height() << " expected, " << differing << " pixels differ; "
           << (saved ? "saved " + sheet : saved.message());
}
