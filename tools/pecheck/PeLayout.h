// The parts of a module its directory readers share: the checked byte reader
// and the map from addresses in memory (RVAs) to offsets in the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/pecheck/ByteReader.h"
#include "tools/pecheck/PeImage.h"

namespace pecheck {

struct PeLayout {
    ByteReader& reader;
    uint32_t sizeOfHeaders;
    const std::vector<Section>& sections;

    // The file offset holding the byte at `rva`, or nothing (after Fail on
    // the reader) when no section's file data holds it.
    std::optional<uint64_t> FileOffset(uint32_t rva, std::string_view what);
    // A NUL-terminated name at `rva`.
    std::string NameAt(uint32_t rva, std::string_view what);
};

// The longest name of an export, an imported DLL or function that is taken.
constexpr size_t kMaxNameLength = 256;

// Each fills its part of the image from its data directory; false (with the
// error on the reader) when the table is broken.
bool ReadExports(PeLayout& layout, const DataDirectory& directory, std::vector<Export>& exports);
bool ReadImports(PeLayout& layout, const DataDirectory& directory, std::vector<ImportedDll>& imports);
bool ReadResources(PeLayout& layout, const DataDirectory& directory, std::vector<Resource>& resources);

}  // namespace pecheck
