// The Windows side of the modules' resources: every bitmap and the version
// resource stored by number under US English (1033), as the simulator's
// loader finds them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/DynamicLibrary.h"
#include "tests/bitmaps/GaugeBitmapTables.h"

using namespace bitmaps;
using namespace host;

namespace {

constexpr WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

TEST(ResourceLanguage, EveryBitmapAndTheVersionAreStoredUnderUsEnglish) {
    for (const ModuleFile& module : kModules) {
        Result<DynamicLibrary> library = DynamicLibrary::Open(std::string(GAUGES_DIR) + "/" + module.file + MODULE_SUFFIX);
        ASSERT_TRUE(library.ok()) << library.message();
        auto* handle = static_cast<HMODULE>(library->NativeHandle());
        Result<BitmapManifest> manifest = ReadBitmapManifest(module.manifest);
        ASSERT_TRUE(manifest.ok()) << manifest.message();
        for (const ManifestBitmap& bitmap : manifest->bitmaps) {
            EXPECT_NE(FindResourceExA(handle, MAKEINTRESOURCEA(2) /* RT_BITMAP */, MAKEINTRESOURCEA(bitmap.id), kUsEnglish), nullptr)
                << module.file << " bitmap " << bitmap.id;
        }
        EXPECT_NE(FindResourceExA(handle, MAKEINTRESOURCEA(16) /* RT_VERSION */, MAKEINTRESOURCEA(1), kUsEnglish), nullptr)
            << module.file << " version";
    }
}

}  // namespace
