// The export directory: every function of the address table, with the names
// that point at it; a function no name points at is an export by ordinal.
#include <map>

#include "tools/pecheck/PeLayout.h"

namespace pecheck {

// Appends one Export per name, so a function with two names gives two entries sharing ordinal and
// RVA. An absent directory is a success without exports; on false the error is on the reader and
// `exports` may be partly filled.
bool ReadExports(PeLayout& layout, const DataDirectory& directory, std::vector<Export>& exports) {
    if (directory.rva == 0 && directory.size == 0) return true;
    ByteReader& reader = layout.reader;
    const std::optional<uint64_t> at = layout.FileOffset(directory.rva, "the export directory");
    if (!at) return false;
    const uint32_t base = reader.U32(*at + 16, "the export directory");
    const uint32_t functionCount = reader.U32(*at + 20, "the export directory");
    const uint32_t nameCount = reader.U32(*at + 24, "the export directory");
    const uint32_t functionsRva = reader.U32(*at + 28, "the export directory");
    const uint32_t namesRva = reader.U32(*at + 32, "the export directory");
    const uint32_t ordinalsRva = reader.U32(*at + 36, "the export directory");
    // One test covers the six reads above and must come before the counts and RVAs are used.
    if (reader.failed()) return false;

    // Each table must lie whole in the file before it is walked, so that a
    // huge count costs one check and not a loop.
    auto table = [&](uint32_t rva, uint32_t count, uint64_t entryBytes, const char* what) -> std::optional<uint64_t> {
        // An empty table needs no valid RVA. The offset 0 given here is never read, since the
        // loops over that table do not run.
        if (count == 0) return uint64_t{0};
        const std::optional<uint64_t> offset = layout.FileOffset(rva, what);
        if (!offset) return std::nullopt;
        // The product is taken in 64 bits: 0x40000000 entries of 4 bytes would wrap to 0 in 32
        // bits and pass.
        if (!reader.Has(*offset, uint64_t{count} * entryBytes)) {
            reader.Fail(std::string(what) + " (" + std::to_string(count) + " entries at file offset " + Hex(*offset) +
                        ") runs past the end of the file");
            return std::nullopt;
        }
        return offset;
    };
    const std::optional<uint64_t> functions = table(functionsRva, functionCount, 4, "the export address table");
    const std::optional<uint64_t> names = table(namesRva, nameCount, 4, "the export name table");
    const std::optional<uint64_t> ordinals = table(ordinalsRva, nameCount, 2, "the export ordinal table");
    if (!functions || !names || !ordinals) return false;

    // Keyed by position in the address table, as several names may point at one function. Names
    // with the same key keep the order of the name table.
    std::multimap<uint32_t, std::string> namesByIndex;
    for (uint32_t i = 0; i < nameCount; ++i) {
        const uint32_t nameRva = reader.U32(*names + 4 * uint64_t{i}, "the export name table");
        const uint16_t index = reader.U16(*ordinals + 2 * uint64_t{i}, "the export ordinal table");
        // The ordinal table holds positions counted from zero, without the base, so they are
        // compared with the count directly. After Fail, NameAt gives an empty string and the test
        // below it returns.
        if (index >= functionCount) {
            reader.Fail("export name " + std::to_string(i) + " points at function " + std::to_string(index) +
                        " of an address table of " + std::to_string(functionCount));
        }
        std::string name = layout.NameAt(nameRva, "the name of export " + std::to_string(i));
        if (reader.failed()) return false;
        namesByIndex.emplace(index, std::move(name));
    }

    for (uint32_t index = 0; index < functionCount; ++index) {
        Export entry;
        // With base 5, the function at position 2 has ordinal 7. Unused slots still advance the
        // position, so the ordinals after a gap stay right.
        entry.ordinal = base + index;
        entry.rva = reader.U32(*functions + 4 * uint64_t{index}, "the export address table");
        if (entry.rva == 0) continue;  // an unused slot
        // An RVA inside the export directory itself points at a forwarder string, not at code. For
        // a directory at 0x3000 of size 0x200, 0x31ff is a forwarder and 0x3200 is not. Testing
        // the lower bound first keeps the subtraction from wrapping.
        if (entry.rva >= directory.rva && entry.rva - directory.rva < directory.size) {
            entry.forwarder = layout.NameAt(entry.rva, "the forwarder of export ordinal " + std::to_string(entry.ordinal));
        }
        if (reader.failed()) return false;
        const auto [first, last] = namesByIndex.equal_range(index);
        // No name points here: the entry goes in with its name empty, which marks an export by
        // ordinal only.
        if (first == last) exports.push_back(entry);
        for (auto named = first; named != last; ++named) {
            entry.name = named->second;
            exports.push_back(entry);
        }
    }
    return !reader.failed();
}

}  // namespace pecheck
