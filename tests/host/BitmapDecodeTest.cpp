// Decoding bitmap resources: the pixel format the gauges ship, and the
// malformed headers the host refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/Bitmap.h"

using namespace host;

namespace {

// Loads a bitmap file from the test gauge's sources in the form a resource has. A file that can't
// be opened gives an empty vector, which the callers must catch.
std::vector<uint8_t> ResourceBytes(const std::string& file) {
    std::ifstream in(std::string(TESTGAUGE_SOURCE_DIR) + "/" + file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > 14) bytes.erase(bytes.begin(), bytes.begin() + 14);  // a resource has no file header
    return bytes;
}

TEST(BitmapDecode, ReadsBottomUpRowsThroughTheColourTable) {
    // The image size is the same 180 by 460 that the frame passes on at install.
    std::vector<uint8_t> bytes = ResourceBytes("background.bmp");
    ASSERT_FALSE(bytes.empty());
    Result<IndexedBitmap> bitmap = DecodeBitmapResource(bytes.data(), bytes.size());
    ASSERT_TRUE(bitmap.ok()) << bitmap.message();
    EXPECT_EQ(bitmap->width, 180);
    EXPECT_EQ(bitmap->height, 460);
    EXPECT_EQ(bitmap->paletteEntries, 256u);
    EXPECT_EQ(bitmap->ColourAt(0, 0), (Rgb{154, 154, 154}));
    // The first two points are opposite corners of a dark 100 by 100 box, and the third lies one
    // pixel past its right edge. Rows are stored bottom up, so y 450 is stored row 460 - 1 - 450 =
    // 9. Reading them top down would miss the box.
    EXPECT_EQ(bitmap->ColourAt(61, 351), (Rgb{20, 20, 20}));
    EXPECT_EQ(bitmap->ColourAt(160, 450), (Rgb{20, 20, 20}));
    EXPECT_EQ(bitmap->ColourAt(161, 450), (Rgb{154, 154, 154}));
}

TEST(BitmapDecode, RefusesWhatIsNotAnUncompressed8BitBitmap) {
    const std::vector<uint8_t> good = ResourceBytes("icon0.bmp");
    // The unchanged bytes must decode first, so that each refusal below comes from its one change.
    ASSERT_TRUE(DecodeBitmapResource(good.data(), good.size()).ok());
    struct Case {
        const char* name;
        size_t offset;  // byte to change, or the new length when `truncate`
        uint8_t value;
        bool truncate;
        const char* fault;
    };
    // Offsets count from the start of the 40-byte info header. Setting byte 33, the second byte of
    // the colour count, to 2 makes at least 512 colours, above the 256 that 8 bits can index. The
    // last case keeps the header, a colour table of 256 x 4 = 1024 bytes and nine rows of 20
    // bytes.
    const Case cases[] = {
        {"24 bits", 14, 24, false, "not 8 bits"},
        {"compressed", 16, 1, false, "compressed"},
        {"zero width", 4, 0, false, "size"},
        {"too many colours", 33, 2, false, "colours"},
        {"short header", 39, 0, true, "header"},
        {"last row missing", 40 + 1024 + 20 * 9, 0, true, "last row"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        if (c.truncate) {
            bytes.resize(c.offset);
        } else {
            bytes[c.offset] = c.value;
            // The width fills four bytes, and all of them must be 0 for the width to be zero.
            if (c.offset == 4) bytes[5] = bytes[6] = bytes[7] = 0;
        }
        Result<IndexedBitmap> bitmap = DecodeBitmapResource(bytes.data(), bytes.size());
        ASSERT_FALSE(bitmap.ok()) << c.name;
        EXPECT_NE(bitmap.message().find(c.fault), std::string::npos) << c.name << ": " << bitmap.message();
    }
}

}  // namespace
