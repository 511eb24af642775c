// The one reader of the gauges' bitmap manifests: what it takes, what it
// refuses with the file and line, and the committed manifests against the
// bitmap files beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "tests/bitmaps/GaugeBitmapTables.h"

using namespace bitmaps;

namespace {

// Feeds manifest text to the parser from memory and compares the rows it gives back, or the start
// of the message it fails with, then holds the manifests on disk against the folders they lie in.
// The name m.txt given with each text comes back in the messages and in Where. The last test goes
// by kModules, where the skins of a gauge share one manifest, so it gathers the paths of both
// skins before it looks at the disk.
TEST(BitmapManifest, ReadsEveryFieldOfARow) {
    Result<BitmapManifest> manifest = ParseBitmapManifest(
        "# id file width height role\n"
        "\n"
        "255\t<skin>/background.bmp 276 258 background\r\n"
        "  0x1203  lamp_dark.bmp  44 45 picture  the lamp dark\n",
        "m.txt");
    ASSERT_TRUE(manifest.ok()) << manifest.message();
    ASSERT_EQ(manifest->bitmaps.size(), 2u);
    const ManifestBitmap& background = manifest->bitmaps[0];
    EXPECT_EQ(background.id, 255);
    EXPECT_TRUE(background.perSkin);
    // The <skin> folder of the row is replaced by the skin asked for, while a row without one
    // gives the same path whatever the skin, as the lamp below shows.
    EXPECT_EQ(background.PathIn("tan"), "tan/background.bmp");
    EXPECT_EQ(background.size.width, 276);
    EXPECT_EQ(background.size.height, 258);
    EXPECT_EQ(background.role, BitmapRole::kBackground);
    EXPECT_EQ(manifest->Where(background), "m.txt:3");
    const ManifestBitmap& lamp = manifest->bitmaps[1];
    EXPECT_EQ(lamp.id, 0x1203);
    EXPECT_FALSE(lamp.perSkin);
    EXPECT_EQ(lamp.PathIn("tan"), "lamp_dark.bmp");
    EXPECT_EQ(lamp.role, BitmapRole::kPicture);
    EXPECT_EQ(manifest->Where(lamp), "m.txt:4");
    EXPECT_EQ(manifest->SizeOf(0x1203).height, 45);
    // An id that is not listed gives a width of 0 instead of a fault. No listed bitmap can be
    // mistaken for it, since the parser refuses a width of 0.
    EXPECT_EQ(manifest->SizeOf(0x1200).width, 0) << "an id it does not list";
}

TEST(BitmapManifest, ReadsEachRole) {
    const std::pair<const char*, BitmapRole> roles[] = {{"background", BitmapRole::kBackground},
                                                        {"picture", BitmapRole::kPicture},
                                                        {"texture", BitmapRole::kTexture},
                                                        {"mask", BitmapRole::kMask}};
    for (const auto& [word, role] : roles) {
        Result<BitmapManifest> manifest = ParseBitmapManifest(std::string("0x1000 a.bmp 1 1 ") + word + "\n", "m.txt");
        ASSERT_TRUE(manifest.ok()) << word << ": " << manifest.message();
        EXPECT_EQ(manifest->bitmaps[0].role, role) << word;
    }
}

TEST(BitmapManifest, RefusesAFaultyLineNamingItsFileAndLine) {
    const struct {
        const char* name;
        const char* text;
        // Only the start of the message. In the row of the id listed twice, 0x1000 and 4096 are
        // the same number, so ids have to be compared by value and not as written.
        const char* message;
    } rows[] = {
        {"a row without its role", "# bitmaps\n0x1000 a.bmp 1 1\n", "m.txt:2: expected <id> <file> <width> <height> <role>"},
        {"an id that is no number", "ball a.bmp 1 1 mask\n", "m.txt:1: 'ball' is no resource id"},
        {"id 0", "0 a.bmp 1 1 mask\n", "m.txt:1: '0' is no resource id"},
        {"an id beyond 16 bits", "0x10000 a.bmp 1 1 mask\n", "m.txt:1: '0x10000' is no resource id"},
        {"a hexadecimal prefix alone", "0x a.bmp 1 1 mask\n", "m.txt:1: '0x' is no resource id"},
        {"a skin folder inside the name", "0x1000 a/<skin>.bmp 1 1 mask\n", "m.txt:1: 'a/<skin>.bmp' is no file name"},
        {"a skin folder and no file", "0x1000 <skin>/ 1 1 mask\n", "m.txt:1: '<skin>/' is no file name"},
        {"no width", "0x1000 a.bmp 0 1 mask\n", "m.txt:1: '0 1' is no size"},
        {"a height that is no number", "0x1000 a.bmp 1 1.5 mask\n", "m.txt:1: '1 1.5' is no size"},
        {"an unknown role", "0x1000 a.bmp 1 1 sprite\n", "m.txt:1: 'sprite' is no role"},
        {"an id listed twice", "0x1000 a.bmp 1 1 mask\n\n4096 b.bmp 1 1 mask\n",
         "m.txt:3: bitmap 4096 is listed on line 1 already"},
        {"no rows at all", "# nothing\n", "m.txt: lists no bitmaps"},
    };
    for (const auto& row : rows) {
        Result<BitmapManifest> manifest = ParseBitmapManifest(row.text, "m.txt");
        ASSERT_FALSE(manifest.ok()) << row.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: further words after the expected text do not fail the row.
        EXPECT_EQ(manifest.message().rfind(row.message, 0), 0u) << row.name << ": " << manifest.message();
    }
}

TEST(BitmapManifest, NamesAFileItCannotRead) {
    Result<BitmapManifest> manifest = ReadBitmapManifest("no/such/manifest.txt");
    ASSERT_FALSE(manifest.ok());
    EXPECT_NE(manifest.message().find("no/such/manifest.txt"), std::string::npos) << manifest.message();
}

// A bitmap file without its row, or a row without its file, fails here.
TEST(BitmapManifest, EachGaugesFolderHoldsExactlyTheFilesOfItsManifestInEverySkin) {
    // Two modules share each manifest, and the set takes a file without a skin folder once
    // although both of them add it.
    std::map<std::string, std::set<std::string>> listed;  // by manifest
    for (const ModuleFile& module : kModules) {
        Result<BitmapManifest> manifest = ReadBitmapManifest(module.manifest);
        ASSERT_TRUE(manifest.ok()) << manifest.message();
        for (const ManifestBitmap& bitmap : manifest->bitmaps) listed[module.manifest].insert(bitmap.PathIn(module.skin));
    }
    namespace fs = std::filesystem;
    for (const auto& [manifest, files] : listed) {
        const fs::path folder = fs::path(manifest).parent_path();
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            // Taken relative to the manifest's folder and with forward slashes, so that the paths
            // compare with those of PathIn on Windows too. Other files, the manifest itself among
            // them, are passed over.
            if (entry.path().extension() == ".bmp") found.insert(entry.path().lexically_relative(folder).generic_string());
        }
        EXPECT_EQ(found, files) << folder;
    }
}

}  // namespace
