// BMP files as panels' backgrounds come: each format a tiny file built here,
// byte by byte, and what it must show; each malformed file and its message.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/LittleEndian.h"
#include "bench/render/BmpImage.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

// Overwrites two bytes in place and keeps the low 16 bits of the value. The vector must already
// reach past at + 1, as nothing here checks or grows it.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    base::WriteU16(bytes.data() + at, static_cast<uint16_t>(value));
}
// As Put16 but for four bytes; a negative number cast to uint32_t is stored in two's complement,
// which is how a top-down height gets into the header.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { base::WriteU32(bytes.data() + at, value); }

// What a BMP file holds, written as a paint program writes it.
struct BmpFields {
    int32_t width = 3;
    int32_t height = 2;  // negative: rows stored top-down
    uint16_t bits = 8;
    uint32_t compression = 0;
    // Chooses the layout Build writes: 12 gives the core header with 16-bit sizes, any other value
    // the 40-byte layout, and from 52 up the masks go inside the header.
    uint32_t headerBytes = 40;
    std::vector<uint8_t> palette;  // the colour table as stored
    std::vector<uint32_t> masks;   // inside a header of 52 bytes or more, else after it
    std::vector<uint8_t> pixels;   // the rows as stored
    // Zero declares a full table, 256 entries at 8 bits per pixel; the palette must then hold them
    // all.
    uint32_t coloursUsed = 0;
    uint16_t planes = 1;
};

// Puts the file header, the info header, the masks, the colour table and the pixels one after
// another. It checks nothing and pads nothing, so the caller gives rows with their padding and can
// describe a broken file just as well.
std::vector<uint8_t> Build(const BmpFields& fields) {
    // The file header takes 14 bytes. Header fields that are not set below stay zero.
    std::vector<uint8_t> header(14 + fields.headerBytes, 0);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 14, fields.headerBytes);
    // The core header has no place for a compression method or a colour count, so those two fields
    // are ignored here.
    if (fields.headerBytes == 12) {
        Put16(header, 18, static_cast<uint32_t>(fields.width));
        Put16(header, 20, static_cast<uint32_t>(fields.height));
        Put16(header, 22, fields.planes);
        Put16(header, 24, fields.bits);
    } else {
        Put32(header, 18, static_cast<uint32_t>(fields.width));
        Put32(header, 22, static_cast<uint32_t>(fields.height));
        Put16(header, 26, fields.planes);
        Put16(header, 28, fields.bits);
        Put32(header, 30, fields.compression);
        // Offsets count from the start of the file: the colour count lies 32 bytes into the info
        // header, which is 14 + 32 = 46.
        Put32(header, 46, fields.coloursUsed);
    }
    std::vector<uint8_t> file = header;
    if (fields.headerBytes >= 52) {
        // The masks land at 54, 58 and 62, which just fits a 52-byte header. A fourth one, for
        // alpha, goes to 66 and needs a header of at least 56 bytes.
        for (size_t i = 0; i < fields.masks.size(); ++i) Put32(file, 14 + 40 + 4 * i, fields.masks[i]);
    } else {
        for (uint32_t mask : fields.masks) {
            file.resize(file.size() + 4);
            Put32(file, file.size() - 4, mask);
        }
    }
    file.insert(file.end(), fields.palette.begin(), fields.palette.end());
    // The size at this moment is where the pixels will start, so this has to come after the masks
    // and the table and before the pixels are added. With a 40-byte header and six colours it is
    // 14 + 40 + 24 = 78.
    Put32(file, 10, static_cast<uint32_t>(file.size()));
    // The pixels are not in the vector yet, so their size is added by hand.
    Put32(file, 2, static_cast<uint32_t>(file.size() + fields.pixels.size()));
    file.insert(file.end(), fields.pixels.begin(), fields.pixels.end());
    return file;
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255};
// Alpha 0 sets this apart from kBlack: it stands for pixels the run-length data skipped and for
// stored pixels whose alpha is zero.
constexpr Rgba kNothing{0, 0, 0, 0};

// The picture most rows store: red, green, blue over white, black, yellow.
const std::vector<Rgba> kSixColours = {kRed, kGreen, kBlue, kWhite, kBlack, kYellow};

// Blue, green, red, unused: the table entries of the six colours.
std::vector<uint8_t> SixColourTable(size_t entryBytes = 4) {
    std::vector<uint8_t> table;
    for (const Rgba& c : kSixColours) {
        table.insert(table.end(), {c.b, c.g, c.r});
        // The 12-byte core header goes with entries of three bytes, without the unused fourth.
        if (entryBytes == 4) table.push_back(0);
    }
    return table;
}

// A 3-pixel row of 24-bit pixels padded to 12 bytes.
std::vector<uint8_t> Row24(Rgba a, Rgba b, Rgba c) { return {a.b, a.g, a.r, b.b, b.g, b.r, c.b, c.g, c.r, 0, 0, 0}; }

// Takes the first part by value, so the caller's vector is unchanged. With two rows, the first
// argument is the one stored first, which is the bottom row unless the height is negative.
std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three pixels of two bytes, low byte first, take six bytes; two zeros pad the row to eight.
std::vector<uint8_t> Row16(uint16_t a, uint16_t b, uint16_t c) {
    return {static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(b), static_cast<uint8_t>(b >> 8),
            static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), 0, 0};
}

// Three pixels of four bytes fill 12 bytes, already a multiple of four, so no padding is added.
std::vector<uint8_t> Row32(uint32_t a, uint32_t b, uint32_t c) {
    std::vector<uint8_t> row(12);
    Put32(row, 0, a);
    Put32(row, 4, b);
    Put32(row, 8, c);
    return row;
}

struct FormatCase {
    const char* what;
    BmpFields fields;
    // Must have six entries, since the test reads one for each pixel of a 3 x 2 picture.
    std::vector<Rgba> expected;  // top row first
};

// Within a block the same fields are altered from case to case. Each push_back stores a copy, so a
// later change leaves earlier cases alone, but it carries over into the cases that follow.
std::vector<FormatCase> FormatCases() {
    std::vector<FormatCase> cases;
    {
        BmpFields s;  // indices 3 4 5 below 0 1 2, each row padded to 4 bytes
        s.palette = SixColourTable();
        s.coloursUsed = 6;
        s.pixels = {3, 4, 5, 0, 0, 1, 2, 0};
        cases.push_back({"8 bits, bottom-up, padded rows", s, kSixColours});
        // The longer header moves the table from byte 54 to byte 138, so a decoder that assumed 40
        // bytes would read header zeros as colours.
        s.headerBytes = 124;
        cases.push_back({"8 bits behind a 124-byte header", s, kSixColours});
        s.headerBytes = 40;
        s.coloursUsed = 0;  // a full table of 256 declared by zero: the file must hold it
        // Grows the 24-byte table to 1024 bytes; the added entries are black and no pixel uses
        // them.
        s.palette.resize(256 * 4, 0);
        cases.push_back({"8 bits, a full colour table", s, kSixColours});
    }
    {
        BmpFields s;
        s.headerBytes = 12;
        s.palette = SixColourTable(3);
        // A core header cannot declare a shorter table, so all 256 entries of three bytes must be
        // present.
        s.palette.resize(256 * 3, 0);
        s.pixels = {3, 4, 5, 0, 0, 1, 2, 0};
        cases.push_back({"8 bits behind a 12-byte core header, 3-byte table entries", s, kSixColours});
    }
    {
        BmpFields s;
        // The rows are now stored top first, so the indices 0 1 2 come before 3 4 5 while the
        // expected picture stays the same.
        s.height = -2;
        s.palette = SixColourTable();
        s.coloursUsed = 6;
        s.pixels = {0, 1, 2, 0, 3, 4, 5, 0};
        cases.push_back({"8 bits, top-down", s, kSixColours});
    }
    {
        BmpFields s;
        s.palette = SixColourTable();
        // All six entries are still in the file, so the declared count and not the bytes present
        // must decide which indices are valid. The pixels are found all the same, because the
        // offset at byte 10 points past the whole table.
        s.coloursUsed = 2;  // indices 2 to 5 lie past the table
        s.pixels = {3, 4, 5, 0, 0, 1, 2, 0};
        cases.push_back({"8 bits, indices past the table come out black", s,
                         {kRed, kGreen, kBlack, kBlack, kBlack, kBlack}});
    }
    {
        BmpFields s;
        s.bits = 4;
        s.palette = SixColourTable();
        s.coloursUsed = 6;
        // 0x34 holds the indices 3 and 4, and the high half of 0x50 holds 5. Three nibbles need
        // two bytes, and two more pad the row to four.
        s.pixels = {0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0};
        cases.push_back({"4 bits, high nibble first", s, kSixColours});
    }
    {
        BmpFields s;
        s.bits = 1;
        // Two entries, black and then white. With coloursUsed at 0, one bit per pixel means a full
        // table of two.
        s.palette = {0, 0, 0, 0, 255, 255, 255, 0};
        s.pixels = {0x60, 0, 0, 0, 0xA0, 0, 0, 0};  // bottom 0 1 1, top 1 0 1
        cases.push_back({"1 bit, high bit first", s, {kWhite, kBlack, kWhite, kBlack, kWhite, kWhite}});
    }
    {
        BmpFields s;
        s.bits = 24;
        s.pixels = Concat(Row24(kWhite, kBlack, kYellow), Row24(kRed, kGreen, kBlue));
        cases.push_back({"24 bits, rows padded from 9 to 12 bytes", s, kSixColours});
        // Leaves the last stored row with its nine bytes of pixels and 21 bytes in all: a decoder
        // that asked for whole padded rows would refuse this file.
        s.pixels.resize(s.pixels.size() - 3);
        cases.push_back({"24 bits, the last row without its padding", s, kSixColours});
        s.height = -2;
        // Builds the rows anew in top-down order, which also restores the three bytes cut off
        // above.
        s.pixels = Concat(Row24(kRed, kGreen, kBlue), Row24(kWhite, kBlack, kYellow));
        cases.push_back({"24 bits, top-down", s, kSixColours});
    }
    {
        BmpFields s;
        s.bits = 16;  // 5-5-5
        // Five bits a channel, red highest: 0x7C00 is full red, 0x03E0 full green, 0x001F full
        // blue, and 0x7FE0 is red and green, so yellow. A full 31 must come out as 255.
        s.pixels = Concat(Row16(0x7FFF, 0x0000, 0x7FE0), Row16(0x7C00, 0x03E0, 0x001F));
        cases.push_back({"16 bits, 5-5-5 by default", s, kSixColours});
        s.compression = 3;
        // Green has six bits here, so red moves up one bit: full red is 0xF800 instead of 0x7C00,
        // and yellow 0xFFE0.
        s.masks = {0xF800, 0x07E0, 0x001F};
        s.pixels = Concat(Row16(0xFFFF, 0x0000, 0xFFE0), Row16(0xF800, 0x07E0, 0x001F));
        cases.push_back({"16 bits, 5-6-5 masks after the header", s, kSixColours});
        // One step of 31 is 255 / 31, about 8.2, and comes out as 8; one step of 63 is about 4.05
        // and comes out as 4. Green thus needs its own scale from the width of its mask.
        s.pixels = Concat(Row16(0, 0, 0), Row16(0x0800, 0x0020, 0x0001));
        cases.push_back({"16 bits, a channel's lowest step stretched", s,
                         {Rgba{8, 0, 0, 255}, Rgba{0, 4, 0, 255}, Rgba{0, 0, 8, 255}, kBlack, kBlack, kBlack}});
    }
    {
        BmpFields s;
        s.bits = 32;  // the fourth byte unused, whatever it holds
        // The top bytes 0x12 and 0x34 must change nothing: all six pixels come out opaque, those
        // with a zero top byte too.
        s.pixels = Concat(Row32(0x12FFFFFF, 0x00000000, 0x00FFFF00), Row32(0x00FF0000, 0x0000FF00, 0x340000FF));
        cases.push_back({"32 bits, the fourth byte unused", s, kSixColours});
        s.compression = 3;
        s.masks = {0x0000FF00, 0x00FF0000, 0xFF000000};  // red in the second byte, green the third, blue the top
        s.pixels = Concat(Row32(0xFFFFFF00, 0, 0x00FFFF00), Row32(0x0000FF00, 0x00FF0000, 0xFF000000));
        cases.push_back({"32 bits, masks after the header, no alpha", s, kSixColours});
        // At this size Build puts the masks inside the header, and the fourth one gives the pixels
        // an alpha channel.
        s.headerBytes = 108;
        s.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        // With an alpha mask the zero pixel is fully transparent, where the case before made it
        // opaque black, and 0x80 in the top byte becomes alpha 128.
        s.pixels = Concat(Row32(0xFFFFFFFF, 0x00000000, 0x80FFFF00), Row32(0xFFFF0000, 0xFF00FF00, 0xFF0000FF));
        cases.push_back({"32 bits, masks and alpha inside a 108-byte header", s,
                         {kRed, kGreen, kBlue, kWhite, kNothing, Rgba{255, 255, 0, 128}}});
    }
    {
        BmpFields s;
        s.compression = 1;
        s.palette = SixColourTable();
        s.coloursUsed = 6;
        // A zero followed by 3 or more starts a literal run of that many indices; 0, 1 and 2 after
        // a zero are the codes for end of line, end of bitmap and a move. Any other first byte
        // repeats the index after it.
        s.pixels = {0, 3, 3, 4, 5, 0,  // a literal run of three, padded to four
                    0, 0,              // end of line
                    1, 0, 1, 1, 1, 2,  // three runs of one
                    0, 1};             // end of bitmap
        cases.push_back({"8 bits run-length encoded, literal and repeated runs", s, kSixColours});
        // The bottom row gets two white pixels and its third is never written. On the top row the
        // move goes from column 0 to column 2, where the one blue pixel lands.
        s.pixels = {2, 3, 0, 0,     // two white, end of line
                    0, 2, 2, 0,     // two right
                    1, 2, 0, 1};    // blue, end of bitmap
        cases.push_back({"8 bits run-length encoded, what a move skips is transparent", s,
                         {kNothing, kNothing, kBlue, kWhite, kWhite, kNothing}});
        // The two surplus pixels are dropped and do not wrap into the row above, which stays
        // transparent.
        s.pixels = {5, 0, 0, 0, 0, 1};  // five red into a row of three; the rest of the bitmap skipped
        cases.push_back({"8 bits run-length encoded, a run past the row clipped", s,
                         {kNothing, kNothing, kNothing, kRed, kRed, kRed}});
    }
    return cases;
}

TEST(BmpImage, DecodesEveryFormatPanelsAreSavedIn) {
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> file = Build(c.fields);
        // The exact size goes along with the pointer, so the decoder can tell where the file ends.
        Result<Canvas> image = DecodeBmp(file.data(), file.size());
        ASSERT_TRUE(image.ok()) << image.message();
        ASSERT_EQ(image->width(), 3);
        ASSERT_EQ(image->height(), 2);
        // Walks the picture from the top row, left to right: i = 4 is column 1 of row 1.
        for (int32_t i = 0; i < 6; ++i) {
            const Rgba got = image->at(i % 3, i / 3);
            const Rgba& want = c.expected[i];
            EXPECT_EQ(got, want) << "pixel " << i % 3 << "," << i / 3 << " is " << int(got.r) << "," << int(got.g) << ","
                                 << int(got.b) << "," << int(got.a) << " not " << int(want.r) << "," << int(want.g) << ","
                                 << int(want.b) << "," << int(want.a);
        }
    }
}

TEST(BmpImage, MalformedFilesAreRefusedWithTheirFault) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string message;
    };
    // The sound file that the broken ones are derived from: 14 + 40 header bytes, 24 of colour
    // table and 8 of pixels, 86 in all.
    BmpFields good;
    good.palette = SixColourTable();
    good.coloursUsed = 6;
    good.pixels = {3, 4, 5, 0, 0, 1, 2, 0};
    const std::vector<uint8_t> valid = Build(good);
    // Changes a copy of the fields and builds again, so the sizes and offsets in the file agree
    // with the change and the fault is the one described.
    const auto with = [&](auto change) {
        BmpFields s = good;
        change(s);
        return Build(s);
    };
    // Overwrites four bytes of the finished file, for faults Build cannot make because it works
    // out the offsets itself: 14 is the header size, 10 the start of the pixels.
    const auto patched = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> file = valid;
        Put32(file, at, value);
        return file;
    };
    // Several cuts sit at an edge: 17 bytes are one short of the header-size field's end at 18,
    // and 54 + 23 is one short of a six-colour table. Losing two bytes costs the last row a pixel
    // as well as its padding. 5000 x 5000 breaks the limit on pixels, 25000000 against 16777216,
    // though each side is allowed. INT32_MIN has no positive int32_t counterpart, so its size of
    // 2147483648 needs a wider or unsigned type.
    const Case cases[] = {
        {"nothing", {}, "shorter than a BMP file's headers"},
        {"a file header alone", std::vector<uint8_t>(valid.begin(), valid.begin() + 17), "shorter than a BMP file's headers"},
        {"a PNG", Concat({0x89, 'P', 'N', 'G'}, std::vector<uint8_t>(60, 0)), "not a BMP file (it does not start with 'BM')"},
        {"a header size of no BMP", patched(14, 20), "its header size 20 is none of a BMP file's"},
        {"a header past the end", patched(14, 4000), "the file ends inside its 4000-byte header"},
        {"the header cut short", std::vector<uint8_t>(valid.begin(), valid.begin() + 40), "the file ends inside its 40-byte header"},
        {"two planes", with([](BmpFields& s) { s.planes = 2; }), "it has 2 planes, not 1"},
        {"no width", with([](BmpFields& s) { s.width = 0; }),
         "its size 0 x 2 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"a negative width", with([](BmpFields& s) { s.width = -3; }),
         "its size -3 x 2 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"no height", with([](BmpFields& s) { s.height = 0; }),
         "its size 3 x 0 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"the most negative height", with([](BmpFields& s) { s.height = INT32_MIN; }),
         "its size 3 x 2147483648 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"too wide", with([](BmpFields& s) { s.width = 16385; }),
         "its size 16385 x 2 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"too many pixels", with([](BmpFields& s) { s.width = 5000, s.height = 5000; }),
         "its size 5000 x 5000 is none the bench draws (1 to 16384 a side, 16777216 pixels at most)"},
        {"7 bits", with([](BmpFields& s) { s.bits = 7; }), "it has 7 bits per pixel, none of 1, 4, 8, 16, 24 or 32"},
        {"run-length encoded 24 bits", with([](BmpFields& s) { s.bits = 24, s.compression = 1; }),
         "it is run-length encoded for 8 bits per pixel but has 24 bits per pixel"},
        {"run-length encoded top-down", with([](BmpFields& s) { s.height = -2, s.compression = 1; }),
         "it is run-length encoded with its rows top-down, which BMP files cannot be"},
        {"4-bit run-length encoding", with([](BmpFields& s) { s.bits = 4, s.compression = 2; }),
         "it is run-length encoded with 4 bits per pixel, which the bench does not read; save it uncompressed"},
        {"a JPEG inside", with([](BmpFields& s) { s.compression = 4; }),
         "it is compressed (method 4), which the bench does not read; save it as an uncompressed BMP file"},
        {"masks for 24 bits", with([](BmpFields& s) { s.bits = 24, s.compression = 3; }),
         "it gives colour masks with 24 bits per pixel, not 16 or 32"},
        {"masks cut short", with([](BmpFields& s) { s.bits = 16, s.compression = 3, s.masks = {0xF800, 0x07E0}, s.palette.clear(), s.pixels.clear(); }),
         "the file ends inside its colour masks"},
        {"a mask with a gap", with([](BmpFields& s) { s.bits = 16, s.compression = 3, s.masks = {0xF00F, 0x07E0, 0x001F}; }),
         "its colour masks are not runs of adjacent bits"},
        {"the colour table cut short", std::vector<uint8_t>(valid.begin(), valid.begin() + 54 + 23),
         "the file ends inside its colour table of 6 colours"},
        {"a full table that is not there", with([](BmpFields& s) { s.coloursUsed = 0; }),
         "the file ends inside its colour table of 256 colours"},
        {"pixels past the end", patched(10, 5000), "its pixels start at byte 5000, past its end"},
        {"pixels starting at the end", patched(10, static_cast<uint32_t>(valid.size())),
         "its pixels start at byte " + std::to_string(valid.size()) + ", past its end"},
        {"the last row missing", std::vector<uint8_t>(valid.begin(), valid.end() - 2), "the file ends before its last row of pixels"},
        {"run-length data without its end", with([](BmpFields& s) { s.compression = 1, s.pixels = {3, 1, 0, 0}; }),
         "its run-length data ends before its end-of-bitmap code"},
        {"a literal run cut short", with([](BmpFields& s) { s.compression = 1, s.pixels = {0, 5, 1, 2}; }),
         "its run-length data ends before its end-of-bitmap code"},
        {"a move cut short", with([](BmpFields& s) { s.compression = 1, s.pixels = {0, 2, 1}; }),
         "its run-length data ends before its end-of-bitmap code"},
    };
    for (const Case& c : cases) {
        Result<Canvas> image = DecodeBmp(c.file.data(), c.file.size());
        ASSERT_FALSE(image.ok()) << c.what;
        // The whole text is compared, so a file refused for another reason than its own fails
        // here.
        EXPECT_EQ(image.message(), c.message) << c.what;
    }
}

TEST(BmpImage, AFileIsReadWholeAndItsFaultsNameIt) {
    const fs::path folder = fs::path(RUN_TEST_DIR) / "bmp-image";
    fs::create_directories(folder);
    BmpFields fields;
    fields.bits = 24;
    fields.pixels = Concat(Row24(kWhite, kBlack, kYellow), Row24(kRed, kGreen, kBlue));
    const std::vector<uint8_t> bytes = Build(fields);
    const fs::path good = folder / "panel.bmp";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read. Binary mode keeps Windows from expanding line-feed bytes.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Result<Canvas> image = ReadBmpFile(good.string());
    ASSERT_TRUE(image.ok()) << image.message();
    // The pixels come back top row first, although the file stores the white, black and yellow row
    // before the other.
    EXPECT_EQ(image->pixels(), kSixColours);

    const fs::path cut = folder / "cut.bmp";
    // 60 bytes keep both headers, 54 bytes, and 6 of the 24 pixel bytes, so the fault is found in
    // the pixels and not in the header.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 60);
    Result<Canvas> short_ = ReadBmpFile(cut.string());
    ASSERT_FALSE(short_.ok());
    // The fault is worded as DecodeBmp words it for bytes in memory, with the path put in front.
    EXPECT_EQ(short_.message(), cut.string() + ": the file ends before its last row of pixels");

    Result<Canvas> missing = ReadBmpFile((folder / "none.bmp").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.message(), (folder / "none.bmp").string() + ": cannot open the bitmap");
}

}  // namespace
