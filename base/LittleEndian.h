#pragma once
// Little-endian reads and writes. Every format we read or write (RIFF and its
// wave format block, BMP, PE) stores its numbers little-endian, whatever the
// order of the machine, so they are taken apart and put together a byte at a
// time rather than cast from or to memory.
#include <cstdint>
#include <vector>

namespace base {

// Reads of bytes the caller has already checked are there.
inline uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

inline uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(ReadU16(bytes)) | static_cast<uint32_t>(ReadU16(bytes + 2)) << 16;
}

// Writes into bytes the caller has already made room for.
inline void WriteU16(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteU32(uint8_t* bytes, uint32_t value) {
    WriteU16(bytes, static_cast<uint16_t>(value));
    WriteU16(bytes + 2, static_cast<uint16_t>(value >> 16));
}

// Writes at the end of a growing file.
inline void AppendU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
    AppendU16(bytes, static_cast<uint16_t>(value));
    AppendU16(bytes, static_cast<uint16_t>(value >> 16));
}

}  // namespace base
