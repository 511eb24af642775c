// A tiny well-formed gauge-like PE32 module, built byte by byte, that the
// tests of pecheck break in one place at a time. Every RVA equals its file
// offset, so a test can patch a table by the offsets named here.
#pragma once

#include <cstdint>
#include <vector>

namespace tinype {

// File offsets (and RVAs) of what a test patches.
constexpr uint32_t kSectionCount = 0x46;        // COFF header: NumberOfSections
constexpr uint32_t kSymbolTable = 0x4c;         // COFF header: PointerToSymbolTable
constexpr uint32_t kDirectories = 0xb8;         // optional header: the data directories
constexpr uint32_t kSectionTable = 0x138;
constexpr uint32_t kTextSection = 0x200;        // .text: executable
constexpr uint32_t kDataSection = 0x400;        // "/4": .gauge_records, data
constexpr uint32_t kExportDirectory = 0x400;
constexpr uint32_t kExportAddresses = 0x430;    // Linkage, ImportTable
constexpr uint32_t kExportNames = 0x438;        // -> "ImportTable", "Linkage"
constexpr uint32_t kExportNameText = 0x450;     // "ImportTable\0Linkage\0"
constexpr uint32_t kImportDirectory = 0x500;    // KERNEL32.dll: CloseHandle
constexpr uint32_t kImportLookup = 0x540;
constexpr uint32_t kResourceTree = 0x600;       // bitmap 255, US English
constexpr uint32_t kTypeEntryTarget = kResourceTree + 0x14;
constexpr uint32_t kNameEntryTarget = kResourceTree + 0x34;
constexpr uint32_t kLanguageEntryTarget = kResourceTree + 0x54;
constexpr uint32_t kSpareDirectory = 0x70;      // tree offset of an empty directory no entry points at
constexpr uint32_t kLinkageRecord = 0x900;
constexpr uint32_t kImportTableRecord = 0x904;

std::vector<uint8_t> Build();

void Put16(std::vector<uint8_t>& image, uint32_t offset, uint16_t value);
void Put32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value);

}  // namespace tinype
