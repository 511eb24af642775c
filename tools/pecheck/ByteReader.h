// Little-endian reads from a module's bytes, each one checked against the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/HexText.h"
#include "base/LittleEndian.h"

namespace pecheck {

// The first read that falls outside the bytes (or the first Fail) is kept as
// the error; it and every read after it give zero. A parser may read a whole
// structure and look at failed() once, before it trusts any value it read:
// zeros end every table walk, so nothing runs away in between.
class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    uint64_t size() const { return bytes_.size(); }
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    uint8_t U8(uint64_t offset, std::string_view what) { return Check(offset, 1, what) ? bytes_[offset] : 0; }
    uint16_t U16(uint64_t offset, std::string_view what) {
        return Check(offset, 2, what) ? base::ReadU16(bytes_.data() + offset) : 0;
    }
    uint32_t U32(uint64_t offset, std::string_view what) {
        return Check(offset, 4, what) ? base::ReadU32(bytes_.data() + offset) : 0;
    }
    int32_t I32(uint64_t offset, std::string_view what) { return static_cast<int32_t>(U32(offset, what)); }

    // A NUL-terminated 8-bit string of at most maxLength characters.
    std::string CString(uint64_t offset, size_t maxLength, std::string_view what);
    // A NUL-terminated UTF-16 string read no further than `end`, characters
    // outside ASCII given as '?'.
    std::string Utf16String(uint64_t offset, uint64_t end, std::string_view what);
    // `count` UTF-16 code units, characters outside ASCII given as '?'.
    std::string Utf16Counted(uint64_t offset, uint32_t count, std::string_view what);
    std::vector<uint8_t> Copy(uint64_t offset, uint64_t length, std::string_view what);

    void Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    bool Check(uint64_t offset, uint64_t length, std::string_view what);

    const std::vector<uint8_t>& bytes_;
    std::string error_;
};


}  // namespace pecheck
