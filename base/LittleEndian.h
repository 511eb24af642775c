#pragma once
// Little-endian reads of bytes the caller has already checked are there.
// Every format we read (RIFF and its wave format block, BMP, PE) stores its
// numbers little-endian, whatever the order of the machine reading them, so
// they are put together a byte at a time rather than cast from memory.
#include <cstdint>

namespace base {

inline uint16_t ReadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

inline uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(ReadU16(bytes)) | static_cast<uint32_t>(ReadU16(bytes + 2)) << 16;
}

}  // namespace base
