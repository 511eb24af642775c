// The import directory: one descriptor per DLL up to an empty one, each with
// its lookup table of functions by name or by ordinal up to a zero entry.
#include "tools/pecheck/PeLayout.h"

namespace pecheck {

namespace {

constexpr uint32_t kDescriptorBytes = 20;
constexpr uint32_t kImportByOrdinal = 0x80000000;

}  // namespace

bool ReadImports(PeLayout& layout, const DataDirectory& directory, std::vector<ImportedDll>& imports) {
    if (directory.rva == 0 && directory.size == 0) return true;
    ByteReader& reader = layout.reader;
    const std::optional<uint64_t> at = layout.FileOffset(directory.rva, "the import directory");
    if (!at) return false;
    // In a sound module the lookup tables do not overlap, so all of them
    // together have no more entries than the file has words; tables that
    // share entries would otherwise multiply the work.
    uint64_t entriesLeft = reader.size() / 4;
    for (uint64_t descriptor = *at;; descriptor += kDescriptorBytes) {
        const uint32_t lookupRva = reader.U32(descriptor, "an import descriptor");
        const uint32_t nameRva = reader.U32(descriptor + 12, "an import descriptor");
        const uint32_t addressRva = reader.U32(descriptor + 16, "an import descriptor");
        if (reader.failed()) return false;
        if (nameRva == 0 && addressRva == 0) return true;

        ImportedDll dll;
        dll.dll = layout.NameAt(nameRva, "the name of an imported DLL");
        const std::string tableName = "the import lookup table of " + dll.dll;
        const std::optional<uint64_t> table = layout.FileOffset(lookupRva != 0 ? lookupRva : addressRva, tableName);
        if (!table) return false;
        for (uint64_t entry = *table;; entry += 4) {
            const uint32_t thunk = reader.U32(entry, tableName);
            if (reader.failed()) return false;
            if (thunk == 0) break;
            if (entriesLeft-- == 0) {
                reader.Fail("the import lookup tables have more entries than the file has room for (" + tableName +
                            " shares its entries with another)");
                return false;
            }
            ImportedFunction function;
            if ((thunk & kImportByOrdinal) != 0) {
                function.byOrdinal = true;
                function.ordinal = static_cast<uint16_t>(thunk & 0xffff);
            } else {
                // A hint of two bytes comes before the name.
                function.name = layout.NameAt(thunk + 2, "the name of a function imported from " + dll.dll);
                if (reader.failed()) return false;
            }
            dll.functions.push_back(std::move(function));
        }
        imports.push_back(std::move(dll));
    }
}

}  // namespace pecheck
