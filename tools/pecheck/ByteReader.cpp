/*
 * Builds strings and byte copies out of a module's bytes. Check is the gate: it lets a range
 * through or records a message with Fail, which keeps the first one. The string readers fetch each
 * unit through U8 or U16 and give an empty string, not a partial one, once a read has failed.
 */
#include "tools/pecheck/ByteReader.h"

namespace pecheck {

bool ByteReader::Check(uint64_t offset, uint64_t length, std::string_view what) {
    if (failed()) return false;
    if (Has(offset, length)) return true;
    Fail(std::string(what) + " at file offset " + Hex(offset) + " (" + std::to_string(length) +
         " bytes) lies past the end of the file (" + std::to_string(bytes_.size()) + " bytes)");
    return false;
}

std::string ByteReader::CString(uint64_t offset, size_t maxLength, std::string_view what) {
    std::string text;
    for (size_t i = 0;; ++i) {
        if (i == maxLength) {
            Fail(std::string(what) + " at file offset " + Hex(offset) + " is longer than " +
                 std::to_string(maxLength) + " characters or not terminated");
            return {};
        }
        const uint8_t c = U8(offset + i, what);
        // A failed U8 gives 0, which the next line would take for the terminator, so the failure
        // has to be tested first.
        if (failed()) return {};
        if (c == 0) return text;
        text.push_back(static_cast<char>(c));
    }
}

namespace {

char Ascii(uint16_t unit) { return unit < 0x80 ? static_cast<char>(unit) : '?'; }

}  // namespace

std::string ByteReader::Utf16String(uint64_t offset, uint64_t end, std::string_view what) {
    std::string text;
    for (uint64_t at = offset;; at += 2) {
        if (at + 2 > end) {
            Fail(std::string(what) + " at file offset " + Hex(offset) + " is not terminated before " + Hex(end));
            return {};
        }
        const uint16_t unit = U16(at, what);
        if (failed()) return {};
        if (unit == 0) return text;
        text.push_back(Ascii(unit));
    }
}

std::string ByteReader::Utf16Counted(uint64_t offset, uint32_t count, std::string_view what) {
    // The whole range is checked before the loop, so a huge count fails at once. The count is
    // widened first: 0x80000000 units doubled in 32 bits would wrap to 0 and pass.
    if (!Check(offset, uint64_t{count} * 2, what)) return {};
    std::string text;
    for (uint32_t i = 0; i < count; ++i) text.push_back(Ascii(U16(offset + 2 * uint64_t{i}, what)));
    return text;
}

std::vector<uint8_t> ByteReader::Copy(uint64_t offset, uint64_t length, std::string_view what) {
    if (!Check(offset, length, what)) return {};
    return std::vector<uint8_t>(bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                bytes_.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

}  // namespace pecheck
