// What a gauge module must be, checked on its image. Each check gives one
// line per offending item (empty when the module passes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pecheck/ImportList.h"
#include "tools/pecheck/PeImage.h"

namespace pecheck {

using Offences = std::vector<std::string>;

// Exports exactly `Linkage` and `ImportTable`, both from sections that are
// not executable (data, not code), none forwarded, nothing by ordinal only.
Offences CheckExports(const PeImage& image);

// The imported DLLs and functions are exactly those the list gives for the
// module's kind.
Offences CheckImports(const PeImage& image, const std::vector<AllowedImport>& allowed, const std::string& kind);

struct ExpectedBitmap {
    uint32_t id = 0;
    std::string file;
    int32_t width = 0;
    int32_t height = 0;
};

// The bitmap resources are exactly the expected ids, each with its file's
// size, 8 bits per pixel with a full palette of 256 colours, in US English.
Offences CheckBitmaps(const PeImage& image, const std::vector<ExpectedBitmap>& expected);

// One version resource in US English: file version 1.0.0.0, FileDescription
// "FS98 Gauge", FileVersion "1.0".
Offences CheckVersion(const PeImage& image);

// An i386 DLL that asks for Windows 4.0 (operating system and subsystem) and
// has no TLS directory: Windows before Vista does not set up the
// thread-local storage of a library loaded at run time.
Offences CheckHeaders(const PeImage& image);

// No debug sections and no debug directory.
Offences CheckNoDebugInformation(const PeImage& image);

constexpr uint32_t kLanguageUsEnglish = 0x0409;

}  // namespace pecheck
