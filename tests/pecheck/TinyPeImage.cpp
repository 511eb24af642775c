/*
 * Builds the bytes of a small PE32 DLL in memory and patches little-endian fields in it. Build
 * starts from a zeroed buffer and relies on that fill for terminators, the entries that end the
 * import tables and the spare resource directory. The headers come first, then the code section at
 * 0x200, the data section at 0x400 with exports, imports and resources, and the string table at
 * 0xa00. A test takes a fresh copy from Build and then breaks a field with Put16 or Put32.
 */
#include "tests/pecheck/TinyPeImage.h"

#include <cstring>

#include "base/LittleEndian.h"

namespace tinype {

namespace {

constexpr uint32_t kFileSize = 0xa20;
constexpr uint32_t kStringTable = 0xa00;
constexpr uint32_t kOptionalHeader = 0x58;
constexpr uint32_t kSubdirectory = 0x80000000;

// Copies the text with its terminator and checks no bounds: the caller keeps both inside the
// image.
void PutText(std::vector<uint8_t>& image, uint32_t offset, const char* text) {
    std::memcpy(image.data() + offset, text, std::strlen(text) + 1);
}

// Writes one 40-byte section header. Size and address each go in twice, as the virtual and the raw
// value, which is what keeps RVAs equal to file offsets. The name goes in without a terminator and
// must fit the field's 8 bytes.
void PutSection(std::vector<uint8_t>& image, uint32_t at, const char* name, uint32_t address, uint32_t size,
                uint32_t characteristics) {
    std::memcpy(image.data() + at, name, std::strlen(name));
    Put32(image, at + 8, size);
    Put32(image, at + 12, address);
    Put32(image, at + 16, size);
    Put32(image, at + 20, address);
    Put32(image, at + 36, characteristics);
}

}  // namespace

// at() refuses a patch beyond the image, a fault of the test, before a byte is written.
void Put16(std::vector<uint8_t>& image, uint32_t offset, uint16_t value) {
    // at() is given the field's last byte, and the pointer then steps back to its first.
    base::WriteU16(&image.at(offset + 1) - 1, value);
}

void Put32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value) {
    base::WriteU32(&image.at(offset + 3) - 3, value);
}

std::vector<uint8_t> Build() {
    std::vector<uint8_t> image(kFileSize, 0);
    PutText(image, 0, "MZ");
    Put32(image, 0x3c, 0x40);
    PutText(image, 0x40, "PE");
    Put16(image, 0x44, 0x014c);                      // i386
    Put16(image, kSectionCount, 2);
    Put32(image, kSymbolTable, kStringTable);        // no symbols: the string table follows at once
    Put16(image, 0x54, 0xe0);                        // optional header size
    Put16(image, 0x56, 0x2102);                      // executable, 32-bit, DLL
    Put16(image, kOptionalHeader, 0x010b);           // PE32
    Put16(image, kOptionalHeader + 40, 4);           // operating system 4.0
    Put16(image, kOptionalHeader + 48, 4);           // subsystem 4.0
    Put32(image, kOptionalHeader + 60, 0x200);       // size of headers
    Put32(image, kOptionalHeader + 92, 16);          // data directories
    Put32(image, kDirectories + 0, kExportDirectory);
    Put32(image, kDirectories + 4, 0x90);
    Put32(image, kDirectories + 8, kImportDirectory);
    // Two descriptors of 20 bytes: the real one and the empty one.
    Put32(image, kDirectories + 12, 40);
    Put32(image, kDirectories + 16, kResourceTree);
    Put32(image, kDirectories + 20, 0x80);
    PutSection(image, kSectionTable, ".text", kTextSection, 0x200, 0x60000020);
    PutSection(image, kSectionTable + 40, "/4", kDataSection, 0x600, 0x40000040);
    // The table's length counts its own four bytes, so the first string sits at offset 4, which is
    // what the section name "/4" refers to.
    Put32(image, kStringTable, 0x14);
    PutText(image, kStringTable + 4, ".gauge_records");

    // Exports: ordinal 1 Linkage, ordinal 2 ImportTable, names sorted.
    Put32(image, kExportDirectory + 12, 0x480);
    Put32(image, kExportDirectory + 16, 1);
    Put32(image, kExportDirectory + 20, 2);
    Put32(image, kExportDirectory + 24, 2);
    Put32(image, kExportDirectory + 28, kExportAddresses);
    Put32(image, kExportDirectory + 32, kExportNames);
    Put32(image, kExportDirectory + 36, 0x440);
    Put32(image, kExportAddresses, kLinkageRecord);
    Put32(image, kExportAddresses + 4, kImportTableRecord);
    Put32(image, kExportNames, kExportNameText);
    Put32(image, kExportNames + 4, kExportNameText + 12);
    // Slot in the address table for each sorted name: ImportTable is slot 1 and Linkage slot 0.
    // These are indexes, without the ordinal base of 1.
    Put16(image, 0x440, 1);
    Put16(image, 0x442, 0);
    PutText(image, kExportNameText, "ImportTable");
    PutText(image, kExportNameText + 12, "Linkage");
    PutText(image, 0x480, "tiny.gau");

    // Imports: one descriptor and the empty one that ends the list.
    Put32(image, kImportDirectory, kImportLookup);
    Put32(image, kImportDirectory + 12, 0x560);
    Put32(image, kImportDirectory + 16, 0x548);
    Put32(image, kImportLookup, 0x570);
    Put32(image, 0x548, 0x570);
    PutText(image, 0x560, "KERNEL32.dll");
    PutText(image, 0x572, "CloseHandle");            // after a hint of two bytes

    // Resources: type 2 (bitmap) -> name 255 -> language 0x409 -> 16 bytes.
    Put16(image, kResourceTree + 14, 1);
    Put32(image, kResourceTree + 0x10, 2);
    Put32(image, kTypeEntryTarget, kSubdirectory | 0x20);
    Put16(image, kResourceTree + 0x2e, 1);
    Put32(image, kResourceTree + 0x30, 255);
    Put32(image, kNameEntryTarget, kSubdirectory | 0x40);
    Put16(image, kResourceTree + 0x4e, 1);
    Put32(image, kResourceTree + 0x50, 0x409);
    Put32(image, kLanguageEntryTarget, 0x60);
    Put32(image, kResourceTree + 0x60, 0x700);
    Put32(image, kResourceTree + 0x64, 16);
    for (uint32_t i = 0; i < 16; ++i) image[0x700 + i] = static_cast<uint8_t>(i);
    return image;
}

}  // namespace tinype
