// What pecheck reads off a 32-bit Windows module (PE32): its headers,
// sections, exports, imports and resources, as plain records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace pecheck {

struct DataDirectory {
    uint32_t rva = 0;
    uint32_t size = 0;
};

struct Section {
    std::string name;  // long names ("/4") already looked up in the COFF string table
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;
    uint32_t characteristics = 0;

    bool executable() const;
    // The section's range in memory: the larger of its virtual and raw sizes.
    bool Contains(uint32_t rva) const;
};

struct Export {
    std::string name;  // empty for an export by ordinal only
    uint32_t ordinal = 0;
    uint32_t rva = 0;
    std::string forwarder;  // "DLL.Function" when the export is forwarded
};

struct ImportedFunction {
    std::string name;  // empty when imported by ordinal
    bool byOrdinal = false;
    uint16_t ordinal = 0;
};

struct ImportedDll {
    std::string dll;
    std::vector<ImportedFunction> functions;
};

// A resource type or name: a number, or a string.
struct ResourceKey {
    bool named = false;
    uint32_t id = 0;
    std::string name;
};

struct Resource {
    ResourceKey type;
    ResourceKey name;
    uint32_t language = 0;
    std::vector<uint8_t> data;
};

struct PeImage {
    uint16_t machine = 0;
    uint16_t characteristics = 0;
    uint16_t majorOperatingSystemVersion = 0;
    uint16_t minorOperatingSystemVersion = 0;
    uint16_t majorSubsystemVersion = 0;
    uint16_t minorSubsystemVersion = 0;
    std::vector<DataDirectory> directories;  // as many as the optional header has
    std::vector<Section> sections;
    std::vector<Export> exports;
    std::vector<ImportedDll> imports;
    std::vector<Resource> resources;
};

constexpr uint16_t kMachineI386 = 0x014c;
constexpr uint16_t kCharacteristicDll = 0x2000;
constexpr size_t kDirectoryExport = 0;
constexpr size_t kDirectoryImport = 1;
constexpr size_t kDirectoryResource = 2;
constexpr size_t kDirectoryDebug = 6;
constexpr size_t kDirectoryThreadStorage = 9;
constexpr uint32_t kResourceTypeBitmap = 2;
constexpr uint32_t kResourceTypeVersion = 16;

// Reads a whole module. Every read is checked against the file's end; a file
// that is truncated or whose tables point anywhere they should not gives an
// error naming the table.
Result<PeImage> ReadPeImage(const std::vector<uint8_t>& bytes);

}  // namespace pecheck
