// The generator's bitmap writer and quantizer: the exact file format, read
// back through the host's decoder, and the colour-key promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/LittleEndian.h"
#include "tools/bitmapgen/BmpFile.h"
#include "tools/bitmapgen/Quantizer.h"

using namespace host;

namespace {

using namespace bitmapgen;

TrueColourPicture Picture(int32_t width, int32_t height, Rgb fill) {
    return TrueColourPicture{width, height, std::vector<Rgb>(static_cast<size_t>(width) * height, fill)};
}

// A picture of many different colours from a fixed walk through the cube.
TrueColourPicture ManyColours(int32_t width, int32_t height) {
    TrueColourPicture picture = Picture(width, height, kKeyBlack);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            picture.at(x, y) = Rgb{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 5 + x * 3),
                                   static_cast<uint8_t>((x * y) & 0xFF)};
        }
    }
    return picture;
}

TEST(BmpFile, WritesTheGaugeFormatByteForByte) {
    // 5 pixels wide: each row pads by 3 bytes.
    TrueColourPicture picture = Picture(5, 3, Rgb{10, 20, 30});
    picture.at(0, 0) = Rgb{200, 0, 0};  // top left
    picture.at(4, 2) = Rgb{0, 0, 200};  // bottom right
    Result<IndexedBitmap> bitmap = Quantize(picture);
    ASSERT_TRUE(bitmap.ok()) << bitmap.message();
    Result<std::vector<uint8_t>> file = EncodeBmpFile(*bitmap);
    ASSERT_TRUE(file.ok()) << file.message();
    const std::vector<uint8_t>& bytes = *file;

    const uint32_t rowBytes = 8, imageBytes = rowBytes * 3, pixelOffset = 14 + 40 + 1024;
    ASSERT_EQ(bytes.size(), pixelOffset + imageBytes);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(base::ReadU32(bytes.data() + 2), bytes.size());
    EXPECT_EQ(base::ReadU32(bytes.data() + 10), pixelOffset);
    struct Field {
        const char* name;
        size_t offset;
        uint32_t value;
    };
    const Field header[] = {
        {"header size", 14, 40},     {"width", 18, 5},           {"height, bottom-up", 22, 3},
        {"planes and bits", 26, 1u | 8u << 16}, {"compression", 30, 0}, {"image size", 34, imageBytes},
        {"x resolution", 38, 0},     {"y resolution", 42, 0},    {"colours used", 46, 256},
        {"colours important", 50, 256},
    };
    for (const Field& field : header) EXPECT_EQ(base::ReadU32(bytes.data() + field.offset), field.value) << field.name;
    for (size_t entry = 0; entry < 256; ++entry) EXPECT_EQ(bytes[54 + entry * 4 + 3], 0) << "table entry " << entry;
    // The last picture row is stored first; padding bytes are zero.
    const uint8_t* bottomRow = bytes.data() + pixelOffset;
    EXPECT_EQ(bitmap->palette[bottomRow[4]], (Rgb{0, 0, 200}));
    EXPECT_EQ(bottomRow[5] | bottomRow[6] | bottomRow[7], 0);
    const uint8_t* topRow = bytes.data() + pixelOffset + 2 * rowBytes;
    EXPECT_EQ(bitmap->palette[topRow[0]], (Rgb{200, 0, 0}));

    Result<IndexedBitmap> decoded = DecodeBitmapResource(bytes.data() + 14, bytes.size() - 14);
    ASSERT_TRUE(decoded.ok()) << decoded.message();
    EXPECT_EQ(decoded->pixels, bitmap->pixels);
    EXPECT_EQ(decoded->palette, bitmap->palette);
}

TEST(BmpFile, RefusesWhatItCannotWriteExactly) {
    IndexedBitmap bitmap;
    bitmap.width = 4;
    bitmap.height = 2;
    bitmap.paletteEntries = 256;
    bitmap.pixels.assign(7, 0);
    EXPECT_FALSE(EncodeBmpFile(bitmap).ok()) << "pixel count short of the size";
    bitmap.pixels.assign(8, 0);
    bitmap.paletteEntries = 16;
    EXPECT_FALSE(EncodeBmpFile(bitmap).ok()) << "a table of fewer than 256 colours";
    bitmap.paletteEntries = 256;
    bitmap.width = 0;
    EXPECT_FALSE(EncodeBmpFile(bitmap).ok()) << "no pixels";
}

TEST(Quantizer, KeepsEveryColourOfAPictureWithFewEnough) {
    const TrueColourPicture picture = ManyColours(15, 17);  // 255 colours at most besides black
    Result<IndexedBitmap> bitmap = Quantize(picture);
    ASSERT_TRUE(bitmap.ok()) << bitmap.message();
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            ASSERT_EQ(bitmap->ColourAt(x, y), picture.pixels[static_cast<size_t>(y) * picture.width + x]) << x << "," << y;
        }
    }
}

// 200 colours far apart, each in many shades a step or two off: thousands of
// colours, but a good table finds the 200 and keeps every pixel close.
TEST(Quantizer, FindsTheColoursAPictureIsMadeOf) {
    TrueColourPicture picture = Picture(200, 60, kKeyBlack);
    for (int32_t x = 0; x < picture.width; ++x) {
        const Rgb base{static_cast<uint8_t>(20 + (x * 37) % 211), static_cast<uint8_t>(20 + (x * 91) % 213),
                       static_cast<uint8_t>(20 + (x * 53) % 217)};
        for (int32_t y = 0; y < picture.height; ++y) {
            picture.at(x, y) = Rgb{static_cast<uint8_t>(base.r + y % 3), static_cast<uint8_t>(base.g + (y / 3) % 3),
                                   static_cast<uint8_t>(base.b + (y / 9) % 3)};
        }
    }
    Result<IndexedBitmap> first = Quantize(picture);
    Result<IndexedBitmap> second = Quantize(picture);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first->pixels, second->pixels) << "the same picture gives the same bytes";
    EXPECT_EQ(first->palette, second->palette);
    int worst = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Rgb want = picture.pixels[i], got = first->palette[first->pixels[i]];
        worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
    }
    EXPECT_LE(worst, 3);
}

// Pure black is the key of a keyed picture and meant where a background
// holds it: it stays exactly, however few pixels have it, and thousands of
// dark colours a step or two off black never become it.
TEST(Quantizer, KeepsPureBlackToThePixelsThatArePureBlack) {
    TrueColourPicture picture = ManyColours(100, 100);
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            if (x < 10) picture.at(x, y) = kKeyBlack;
            else if (y < 60) picture.at(x, y) = Rgb{static_cast<uint8_t>(x % 3), static_cast<uint8_t>(y % 2), static_cast<uint8_t>(1 + (x + y) % 2)};
        }
    }
    picture.at(50, 80) = kKeyBlack;  // one lone black pixel among bright ones
    Result<IndexedBitmap> bitmap = Quantize(picture);
    ASSERT_TRUE(bitmap.ok()) << bitmap.message();
    for (int32_t y = 0; y < 100; ++y) {
        for (int32_t x = 0; x < 100; ++x) {
            const bool black = picture.at(x, y) == kKeyBlack;
            ASSERT_EQ(bitmap->ColourAt(x, y) == kKeyBlack, black) << x << "," << y;
        }
    }
}

TEST(Quantizer, KeepsAMaskToItsTwoExactColours) {
    TrueColourPicture mask = Picture(21, 80, kMaskOpen);
    for (int32_t x = 5; x < 16; ++x) mask.at(x, 40) = kKeyBlack;
    Result<IndexedBitmap> bitmap = Quantize(mask);
    ASSERT_TRUE(bitmap.ok()) << bitmap.message();
    std::set<uint32_t> colours;
    for (uint8_t index : bitmap->pixels) colours.insert(index);
    EXPECT_EQ(colours.size(), 2u);
    EXPECT_EQ(bitmap->ColourAt(0, 0), kMaskOpen);
    EXPECT_EQ(bitmap->ColourAt(5, 40), kKeyBlack);
    EXPECT_EQ(bitmap->ColourAt(16, 40), kMaskOpen);
}

TEST(Quantizer, RefusesAPictureWhoseSizeAndPixelsDisagree) {
    TrueColourPicture picture = Picture(4, 4, Rgb{1, 2, 3});
    picture.pixels.pop_back();
    EXPECT_FALSE(Quantize(picture).ok());
}

}  // namespace
