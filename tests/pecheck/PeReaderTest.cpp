// The module reader on a tiny sound image, and on that image broken in one
// place at a time: each broken one gives an error naming what is wrong, and
// none crashes or runs away.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/pecheck/TinyPeImage.h"
#include "tools/pecheck/PeImage.h"
#include "tools/pecheck/VersionInfo.h"

namespace {

using pecheck::PeImage;
using pecheck::ReadPeImage;
using tinype::Put16;
using tinype::Put32;

// Checks the reader against what tinype::Build lays down. The size checks are fatal, so a short
// list ends the test before an index runs past its end.
TEST(PeReaderTest, ReadsEveryPartOfASoundImage) {
    const Result<PeImage> read = ReadPeImage(tinype::Build());
    ASSERT_TRUE(read.ok()) << read.message();
    const PeImage& image = read.value();
    EXPECT_EQ(image.machine, pecheck::kMachineI386);
    EXPECT_EQ(image.majorSubsystemVersion, 4);
    ASSERT_EQ(image.sections.size(), 2u);
    EXPECT_EQ(image.sections[0].name, ".text");
    EXPECT_TRUE(image.sections[0].executable());
    EXPECT_EQ(image.sections[1].name, ".gauge_records");  // "/4" looked up in the string table
    EXPECT_FALSE(image.sections[1].executable());

    ASSERT_EQ(image.exports.size(), 2u);
    // Build sorts the names, ImportTable before Linkage, yet Linkage is expected first: the
    // exports follow the address table, whose slot 0 plus the ordinal base 1 gives ordinal 1.
    EXPECT_EQ(image.exports[0].name, "Linkage");
    EXPECT_EQ(image.exports[0].ordinal, 1u);
    EXPECT_EQ(image.exports[0].rva, tinype::kLinkageRecord);
    EXPECT_EQ(image.exports[1].name, "ImportTable");
    EXPECT_EQ(image.exports[1].rva, tinype::kImportTableRecord);

    ASSERT_EQ(image.imports.size(), 1u);
    EXPECT_EQ(image.imports[0].dll, "KERNEL32.dll");
    ASSERT_EQ(image.imports[0].functions.size(), 1u);
    EXPECT_EQ(image.imports[0].functions[0].name, "CloseHandle");

    ASSERT_EQ(image.resources.size(), 1u);
    EXPECT_EQ(image.resources[0].type.id, pecheck::kResourceTypeBitmap);
    EXPECT_EQ(image.resources[0].name.id, 255u);
    EXPECT_EQ(image.resources[0].language, 0x409u);
    ASSERT_EQ(image.resources[0].data.size(), 16u);
    // Byte i of the bitmap holds i, so a last byte of 15 shows that the data was taken from the
    // right offset and to its end.
    EXPECT_EQ(image.resources[0].data[15], 15);
}

// One row of the suite: a patch for a fresh sound image and the words the reader's message must
// contain.
struct BrokenImage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> breakIt;
    const char* error;  // a part of the message
};

// Names the case in the test's name.
void PrintTo(const BrokenImage& broken, std::ostream* out) { *out << broken.what; }

class BrokenImageTest : public testing::TestWithParam<BrokenImage> {};

// The message must contain the row's text, so an error raised by some other check does not count
// as a pass.
TEST_P(BrokenImageTest, GivesAnErrorNamingTheFault) {
    std::vector<uint8_t> bytes = tinype::Build();
    GetParam().breakIt(bytes);
    const Result<PeImage> read = ReadPeImage(bytes);
    ASSERT_FALSE(read.ok()) << GetParam().what << " was read as sound";
    EXPECT_NE(read.message().find(GetParam().error), std::string::npos) << read.message();
}

// Several patches are chosen for their arithmetic. 200 section headers of 40 bytes need 8000
// bytes, while the whole file has 2592. An export count of 0x40000000 times 4 bytes is 2^32, which
// wraps to 0 in 32 bits and would seem to fit. The top bit of a resource entry marks a
// subdirectory, so 0x80000000 leads from the name level back to the root at offset 0, and 0x60
// without that bit makes the type entry a leaf.
INSTANTIATE_TEST_SUITE_P(
    PeReaderTest, BrokenImageTest,
    testing::Values(
        BrokenImage{"empty file", [](auto& b) { b.clear(); }, "the DOS header"},
        BrokenImage{"truncated in the optional header", [](auto& b) { b.resize(0x70); }, "the optional header"},
        BrokenImage{"PE header offset past the end", [](auto& b) { Put32(b, 0x3c, 0xfffffff0); }, "the PE signature"},
        BrokenImage{"section table past the end", [](auto& b) { Put16(b, tinype::kSectionCount, 200); },
                    "the section table (200 sections"},
        BrokenImage{"long section name past the end", [](auto& b) { Put32(b, tinype::kSymbolTable, 0xffff0000); },
                    "the long name of section /4"},
        BrokenImage{"import directory outside the file",
                    [](auto& b) { Put32(b, tinype::kDirectories + 8, 0x00100000); }, "the import directory at RVA"},
        BrokenImage{"import lookup table with no end",
                    [](auto& b) {
                        // The data section grows to the file's new end, full of imports by ordinal.
                        const uint32_t table = static_cast<uint32_t>(b.size());
                        // Room for eight entries of four bytes, from 0xa20 up to 0xa40, the offset
                        // that the expected message names.
                        b.resize(table + 0x20);
                        // Sets the raw size in the second section header to 0xa40 - 0x400 = 0x640.
                        // With the old 0x600 the section ends at 0xa00, and the new table would
                        // lie outside it.
                        Put32(b, tinype::kSectionTable + 40 + 16, table + 0x20 - tinype::kDataSection);
                        // The top bit marks an import by ordinal, here ordinal 1, so no entry
                        // leads to a name and none is the zero that ends a table.
                        for (uint32_t at = table; at < b.size(); at += 4) Put32(b, at, 0x80000001);
                        Put32(b, tinype::kImportDirectory, table);
                    },
                    "the import lookup table of KERNEL32.dll at file offset 0xa40"},
        BrokenImage{"resource tree with a loop",
                    [](auto& b) { Put32(b, tinype::kNameEntryTarget, 0x80000000); }, "reached twice"},
        BrokenImage{"resource tree deeper than type, name and language",
                    [](auto& b) { Put32(b, tinype::kLanguageEntryTarget, 0x80000000 | tinype::kSpareDirectory); },
                    "deeper than type, name and language"},
        BrokenImage{"resource data entry at the type level", [](auto& b) { Put32(b, tinype::kTypeEntryTarget, 0x60); },
                    "above the language level"},
        BrokenImage{"resource larger than the file",
                    [](auto& b) { Put32(b, tinype::kResourceTree + 0x64, 0x7fffffff); }, "more than the file holds"},
        BrokenImage{"export name RVA out of range", [](auto& b) { Put32(b, tinype::kExportNames, 0x7ffffff0); },
                    "the name of export 0 at RVA 0x7ffffff0"},
        BrokenImage{"export address table larger than the file",
                    [](auto& b) { Put32(b, tinype::kExportDirectory + 20, 0x40000000); },
                    "the export address table (1073741824 entries"},
        BrokenImage{"export name pointing past the address table",
                    [](auto& b) { Put16(b, 0x440, 7); }, "points at function 7"}));

// The version resource's blocks each say their length; none that does not fit
// may be followed.
TEST(VersionInfoReaderTest, RefusesBlocksThatDoNotFit) {
    // A block opens with three 16-bit fields, its length first, and a UTF-16 key follows at byte
    // 6. In the last row the length of 8 fits the data, but leaves the key room for its V and no
    // terminator.
    const std::vector<std::vector<uint8_t>> broken = {
        {},                                  // no block at all
        {0, 0, 0, 0, 0, 0, 0, 0},            // a block of length zero
        {0xff, 0xff, 0x34, 0, 0, 0, 'V', 0},  // longer than the resource
        {8, 0, 0, 0, 0, 0, 'V', 0},          // a key not ended within the block
    };
    for (const std::vector<uint8_t>& data : broken) {
        const Result<pecheck::VersionInfo> read = pecheck::ReadVersionInfo(data);
        EXPECT_FALSE(read.ok()) << "block of " << data.size() << " bytes was read";
        EXPECT_FALSE(read.message().empty());
    }
}

}  // namespace
