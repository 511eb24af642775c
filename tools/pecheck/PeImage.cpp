/*
 * Turns the bytes of a PE32 file into a PeImage, following the headers in file order, as each
 * tells where the next one lies: DOS header, PE signature, COFF header, optional header, data
 * directories, section table. The exports, imports and resources come last, because their tables
 * are given as RVAs and PeLayout needs the finished section list to map those to file offsets. One
 * ByteReader serves all steps and carries the error, so a group of reads is followed by a single
 * test. The caller gets either a complete image or an error, never a partial image.
 */
#include "tools/pecheck/PeImage.h"

#include <algorithm>

#include "tools/pecheck/PeLayout.h"

namespace pecheck {

namespace {

constexpr uint16_t kDosMagic = 0x5a4d;           // "MZ"
constexpr uint32_t kPeSignature = 0x00004550;    // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x010b;
constexpr uint32_t kScnContainsCode = 0x00000020;
constexpr uint32_t kScnMemoryExecute = 0x20000000;
constexpr uint32_t kCoffSymbolBytes = 18;
constexpr uint32_t kSectionHeaderBytes = 40;
constexpr uint32_t kMaxDirectories = 16;
constexpr uint32_t kOptionalHeaderFixedBytes = 96;  // PE32, up to the data directories

// "/1234": the section's name stands at that offset of the COFF string table.
std::string SectionName(ByteReader& reader, const std::string& shortName, uint64_t stringTable) {
    // A lone "/" has no digits to look up and is kept as the name.
    if (shortName.size() < 2 || shortName[0] != '/') return shortName;
    uint64_t offset = 0;
    for (size_t i = 1; i < shortName.size(); ++i) {
        // Anything but digits after the slash means an ordinary name. A short name has at most
        // eight characters, so at most seven digits are gathered and the offset cannot overflow.
        if (shortName[i] < '0' || shortName[i] > '9') return shortName;
        offset = offset * 10 + static_cast<uint64_t>(shortName[i] - '0');
    }
    // The offset counts from the start of the string table, whose first four bytes hold its size,
    // so "/4" names the first string.
    return reader.CString(stringTable + offset, kMaxNameLength, "the long name of section " + shortName);
}

bool ReadSections(ByteReader& reader, uint64_t table, uint16_t count, uint64_t stringTable,
                  std::vector<Section>& sections) {
    // Checks the table as a whole before walking it: 3 sections need 120 bytes from `table` on.
    if (!reader.Has(table, uint64_t{count} * kSectionHeaderBytes)) {
        reader.Fail("the section table (" + std::to_string(count) + " sections at file offset " + Hex(table) +
                    ") runs past the end of the file");
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        const uint64_t at = table + uint64_t{i} * kSectionHeaderBytes;
        std::string shortName;
        // A name of eight characters fills the field and has no NUL after it, so the loop must
        // stop at eight by itself.
        for (uint64_t c = 0; c < 8; ++c) {
            const uint8_t ch = reader.U8(at + c, "a section name");
            if (ch == 0) break;
            shortName.push_back(static_cast<char>(ch));
        }
        Section section;
        section.virtualSize = reader.U32(at + 8, "a section header");
        section.virtualAddress = reader.U32(at + 12, "a section header");
        section.rawSize = reader.U32(at + 16, "a section header");
        section.rawOffset = reader.U32(at + 20, "a section header");
        section.characteristics = reader.U32(at + 36, "a section header");
        section.name = SectionName(reader, shortName, stringTable);
        if (reader.failed()) return false;
        sections.push_back(section);
    }
    return true;
}

}  // namespace

// Either flag is enough: a section marked as code counts even without the execute right, and the
// other way round.
bool Section::executable() const { return (characteristics & (kScnContainsCode | kScnMemoryExecute)) != 0; }

// At address 0x1000 with virtual size 0x234 and raw size 0x400, 0x13ff is inside and 0x1400 is
// not. FileOffset is stricter and goes by the raw size alone, since memory beyond it has no bytes
// in the file.
bool Section::Contains(uint32_t rva) const {
    return rva >= virtualAddress && rva - virtualAddress < std::max(virtualSize, rawSize);
}

// A section at RVA 0x1000 with 0x200 raw bytes at file offset 0x400 maps 0x1010 to 0x410, while
// 0x1200 fails. The first section that fits wins. The result is not compared with the file's size;
// that is left to the read that uses it.
std::optional<uint64_t> PeLayout::FileOffset(uint32_t rva, std::string_view what) {
    if (reader.failed()) return std::nullopt;
    // The headers are mapped at the start of the image unchanged, so there RVA and file offset are
    // the same.
    if (rva < sizeOfHeaders) return rva;
    for (const Section& section : sections) {
        if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
            return uint64_t{section.rawOffset} + (rva - section.virtualAddress);
        }
    }
    reader.Fail(std::string(what) + " at RVA " + Hex(rva) + " lies outside the file data of every section");
    return std::nullopt;
}

// An empty string can mean a failure or a name that is really empty; callers tell them apart by
// reader.failed().
std::string PeLayout::NameAt(uint32_t rva, std::string_view what) {
    const std::optional<uint64_t> offset = FileOffset(rva, what);
    return offset ? reader.CString(*offset, kMaxNameLength, what) : std::string();
}

Result<PeImage> ReadPeImage(const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    PeImage image;
    // A file too short to read and a wrong magic both end here, and the reader's own error is
    // preferred when there is one. The signature test below works the same way.
    if (reader.U16(0, "the DOS header") != kDosMagic) {
        return Error{reader.failed() ? reader.error() : "no DOS header (\"MZ\"): not a Windows module"};
    }
    const uint32_t peHeader = reader.U32(0x3c, "the DOS header's offset of the PE header");
    if (reader.U32(peHeader, "the PE signature") != kPeSignature) {
        return Error{reader.failed() ? reader.error() : "no PE signature at file offset " + Hex(peHeader)};
    }
    // Widened to 64 bits so that a PE header offset near the top of the 32-bit range cannot wrap
    // back into the file.
    const uint64_t coff = uint64_t{peHeader} + 4;
    image.machine = reader.U16(coff, "the COFF header");
    const uint16_t sectionCount = reader.U16(coff + 2, "the COFF header");
    const uint32_t symbolTable = reader.U32(coff + 8, "the COFF header");
    const uint32_t symbolCount = reader.U32(coff + 12, "the COFF header");
    const uint16_t optionalHeaderSize = reader.U16(coff + 16, "the COFF header");
    image.characteristics = reader.U16(coff + 18, "the COFF header");

    const uint64_t optional = coff + 20;
    const uint16_t magic = reader.U16(optional, "the optional header");
    if (reader.failed()) return Error{reader.error()};
    // Must come before the fields below are read: a 64-bit module's optional header has a
    // different layout, and its data directories start elsewhere.
    if (magic != kPe32Magic) {
        return Error{"the optional header's magic is " + Hex(magic) + ", not that of a 32-bit module (0x10b)"};
    }
    if (optionalHeaderSize < kOptionalHeaderFixedBytes) {
        return Error{"the optional header is " + std::to_string(optionalHeaderSize) +
                     " bytes, too short for a 32-bit module"};
    }
    image.majorOperatingSystemVersion = reader.U16(optional + 40, "the optional header");
    image.minorOperatingSystemVersion = reader.U16(optional + 42, "the optional header");
    image.majorSubsystemVersion = reader.U16(optional + 48, "the optional header");
    image.minorSubsystemVersion = reader.U16(optional + 50, "the optional header");
    const uint32_t sizeOfHeaders = reader.U32(optional + 60, "the optional header");
    const uint32_t directoryCount = reader.U32(optional + 92, "the optional header");
    if (reader.failed()) return Error{reader.error()};
    // The limit of 16 is tested first, so the multiplication cannot overflow. Sixteen directories
    // need 96 + 128 = 224 bytes of optional header.
    if (directoryCount > kMaxDirectories ||
        kOptionalHeaderFixedBytes + directoryCount * 8 > uint32_t{optionalHeaderSize}) {
        return Error{"the optional header claims " + std::to_string(directoryCount) +
                     " data directories, more than it has room for"};
    }
    for (uint32_t i = 0; i < directoryCount; ++i) {
        const uint64_t at = optional + kOptionalHeaderFixedBytes + uint64_t{i} * 8;
        image.directories.push_back({reader.U32(at, "a data directory"), reader.U32(at + 4, "a data directory")});
    }

    // The string table follows directly on the symbols: 10 symbols at 0x1000 put it at 0x10b4.
    const uint64_t stringTable = uint64_t{symbolTable} + uint64_t{symbolCount} * kCoffSymbolBytes;
    // The section table starts after the optional header's stated size, which may exceed the end
    // of the directories read above.
    if (!ReadSections(reader, optional + optionalHeaderSize, sectionCount, stringTable, image.sections)) {
        return Error{reader.error()};
    }

    // Holds references to the reader and the section list, so it sees their current state and must
    // not outlive them.
    PeLayout layout{reader, sizeOfHeaders, image.sections};
    const DataDirectory none;
    // A directory the header does not have reads as zero RVA and size, which the three readers
    // below take as an absent table, not as an error.
    auto directory = [&](size_t index) { return index < image.directories.size() ? image.directories[index] : none; };
    if (!ReadExports(layout, directory(kDirectoryExport), image.exports) ||
        !ReadImports(layout, directory(kDirectoryImport), image.imports) ||
        !ReadResources(layout, directory(kDirectoryResource), image.resources)) {
        return Error{reader.error()};
    }
    return image;
}

}  // namespace pecheck
