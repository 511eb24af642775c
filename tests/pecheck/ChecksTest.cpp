// The rules pecheck holds a module to, on the tiny image: its exports, its
// imports against a list, and the list's own lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/pecheck/TinyPeImage.h"
#include "tools/pecheck/Checks.h"
#include "tools/pecheck/ImportList.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A failed read fails the test here and yields an empty image, so the caller carries on without
// touching the value of a failed result.
pecheck::PeImage Read(const std::vector<uint8_t>& bytes) {
    Result<pecheck::PeImage> image = pecheck::ReadPeImage(bytes);
    EXPECT_TRUE(image.ok()) << image.message();
    return image.ok() ? image.value() : pecheck::PeImage{};
}

// Of the ten lines, 3, 4 and 8 become entries and 5, 6, 7, 9 and 10 become errors. The comment and
// the blank line yield neither, but they count in the line numbers. One bad line does not stop the
// lines after it from being read.
TEST(ImportListTest, ReadsLinesAndRefusesLinesWithoutKindsOrReasonOrOfAnotherDll) {
    const pecheck::ImportList list = pecheck::ParseImportList(
        "# comment\n"
        "\n"
        "KERNEL32.dll CloseHandle all closes the mapping\n"
        "user32.dll MessageBoxA radio,adi tells the pilot\n"
        "user32.dll GetActiveWindow radio\n"
        "user32.dll FindWindowExA Radio finds the window\n"
        "user32.dll SetWindowTextA radio, adi one kind too many spaces\n"
        "kernel32.dll closehandle adi closes it again\n"
        "kernel32.dll CloseHandle adi closes it again\n"
        "msvcrt.dll malloc all allocates\n");
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].dll, "kernel32.dll");
    EXPECT_EQ(list.entries[0].reason, "closes the mapping");
    // "all" covers a kind that no line mentions, while "radio,adi" covers just the kinds it lists.
    EXPECT_TRUE(list.entries[0].AllowsKind("testgauge"));
    EXPECT_TRUE(list.entries[1].AllowsKind("adi"));
    EXPECT_FALSE(list.entries[1].AllowsKind("testgauge"));
    EXPECT_EQ(list.entries[2].function, "closehandle");  // function names keep their case
    EXPECT_THAT(list.errors, ElementsAre(HasSubstr("line 5: \"user32.dll GetActiveWindow radio\" gives no reason"),
                                         HasSubstr("line 6: \"Radio\" is no comma-separated list"),
                                         HasSubstr("line 7: \"radio,\" is no comma-separated list"),
                                         HasSubstr("line 9: names kernel32.dll!CloseHandle again (first on line 3)"),
                                         HasSubstr("line 10: msvcrt.dll is none of the DLLs a module may import from")));
}

struct ImportCase {
    const char* what;
    const char* list;
    const char* kind;
    // Compared as a whole, so both wording and order count.
    std::vector<std::string> offences;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's description
// instead of its raw bytes.
void PrintTo(const ImportCase& importCase, std::ostream* out) { *out << importCase.what; }

class CheckImportsTest : public testing::TestWithParam<ImportCase> {};

TEST_P(CheckImportsTest, ReportsEveryDifferenceBothWays) {
    const pecheck::ImportList list = pecheck::ParseImportList(GetParam().list);
    // A list that does not parse stops the test here, so it cannot pass for a difference in
    // imports.
    ASSERT_THAT(list.errors, IsEmpty());
    EXPECT_EQ(pecheck::CheckImports(Read(tinype::Build()), list.entries, GetParam().kind), GetParam().offences);
}

// The image imports only kernel32.dll!CloseHandle. The third case fails both ways for "adi": the
// import is allowed for "radio" alone, and the MessageBoxA line has no import to match it. Its
// "radio" line is not reported as lacking, because lines for other kinds do not count.
INSTANTIATE_TEST_SUITE_P(
    ChecksTest, CheckImportsTest,
    testing::Values(
        ImportCase{"allowed for all kinds", "kernel32.dll CloseHandle all closes\n", "radio", {}},
        ImportCase{"allowed for the kind", "kernel32.dll CloseHandle radio,adi closes\n", "adi", {}},
        ImportCase{"allowed for another kind only, and a list line the module lacks",
                   "kernel32.dll CloseHandle radio closes\nuser32.dll MessageBoxA adi tells\n",
                   "adi",
                   {"imports kernel32.dll!CloseHandle, which the list does not allow for adi",
                    "the list names user32.dll!MessageBoxA for adi (line 2), but the module does not import it"}},
        ImportCase{"a list line the module lacks",
                   "kernel32.dll CloseHandle all closes\nkernel32.dll CloseHandle2 radio closes\n",
                   "radio",
                   {"the list names kernel32.dll!CloseHandle2 for radio (line 2), but the module does not import it"}}));

TEST(CheckImportsTest, RefusesImportsByOrdinal) {
    std::vector<uint8_t> bytes = tinype::Build();
    // In a 32-bit import lookup entry the top bit means import by ordinal and the low 16 bits hold
    // the number: 0x17 is 23. The name is then no longer imported, so the list's line goes unmet
    // as well.
    tinype::Put32(bytes, tinype::kImportLookup, 0x80000017);
    const pecheck::ImportList list = pecheck::ParseImportList("kernel32.dll CloseHandle all closes\n");
    EXPECT_THAT(pecheck::CheckImports(Read(bytes), list.entries, "radio"),
                ElementsAre("imports kernel32.dll ordinal 23 by number: every import must be by name",
                            HasSubstr("the list names kernel32.dll!CloseHandle")));
}

struct ExportCase {
    const char* what;
    uint32_t offset;  // 0: the image as built
    uint32_t value;
    std::vector<std::string> offences;
};

void PrintTo(const ExportCase& exportCase, std::ostream* out) { *out << exportCase.what; }

class CheckExportsTest : public testing::TestWithParam<ExportCase> {};

TEST_P(CheckExportsTest, AllowsOnlyTheTwoRecordsAsData) {
    std::vector<uint8_t> bytes = tinype::Build();
    if (GetParam().offset != 0) tinype::Put32(bytes, GetParam().offset, GetParam().value);
    // Any order will do, since one patch can cause two offences.
    EXPECT_THAT(pecheck::CheckExports(Read(bytes)), testing::UnorderedElementsAreArray(GetParam().offences))
        << GetParam().what;
}

// Each patch changes one 32-bit field. An export address that points into the export directory is
// a forwarder string, not data; 12 bytes past the start of the names, after "ImportTable" and its
// zero, that string is "Linkage". The value for "Expo" is little-endian and overwrites "Impo",
// making "ExportTable". Offset 24 of the export directory is the number of names: with 1, only the
// first name, ImportTable, remains, and Linkage's address is left with its ordinal.
INSTANTIATE_TEST_SUITE_P(
    ChecksTest, CheckExportsTest,
    testing::Values(
        ExportCase{"the two records as data", 0, 0, {}},
        ExportCase{"Linkage in code", tinype::kExportAddresses, tinype::kTextSection + 4,
                   {"exports `Linkage` from executable section .text: it must be data, not code"}},
        ExportCase{"Linkage forwarded", tinype::kExportAddresses, tinype::kExportNameText + 12,
                   {"forwards export `Linkage` to Linkage"}},
        ExportCase{"another name in place of ImportTable", tinype::kExportNameText, 0x6f707845 /* "Expo" */,
                   {"exports `ExportTable`, which is not one of the gauge's records", "does not export `ImportTable`"}},
        ExportCase{"Linkage's name dropped, so its record is exported by ordinal only", tinype::kExportDirectory + 24, 1,
                   {"exports ordinal 1 without a name", "does not export `Linkage`"}}));

TEST(CheckHeadersTest, AsksForWindows4AndHasNoThreadStorage) {
    std::vector<uint8_t> bytes = tinype::Build();
    EXPECT_THAT(pecheck::CheckHeaders(Read(bytes)), IsEmpty());
    // Directory entries are 8 bytes, an address and then a size, and entry 9 is thread-local
    // storage. The two writes below fill both halves.
    constexpr uint32_t kThreadStorageDirectory = tinype::kDirectories + 9 * 8;
    tinype::Put32(bytes, kThreadStorageDirectory, tinype::kDataSection + 0x100);
    tinype::Put32(bytes, kThreadStorageDirectory + 4, 24);
    EXPECT_THAT(pecheck::CheckHeaders(Read(bytes)), ElementsAre(HasSubstr("has a TLS directory")));
}

}  // namespace
