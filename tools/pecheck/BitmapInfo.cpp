/*
 * Reads size, depth and colour count from a bitmap's info header. A resource begins with that
 * header, while a file has 14 bytes before it, so both entry points share one reader and differ in
 * the offset they pass: the width is at byte 4 of a resource and byte 18 of a file.
 */
#include "tools/pecheck/BitmapInfo.h"

#include "tools/pecheck/ByteReader.h"

namespace pecheck {

namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint64_t kFileHeaderBytes = 14;
constexpr uint16_t kBmpMagic = 0x4d42;  // "BM"

Result<BitmapInfo> ReadInfoHeader(ByteReader& reader, uint64_t at) {
    BitmapInfo info;
    info.headerSize = reader.U32(at, "the bitmap info header");
    info.width = reader.I32(at + 4, "the bitmap info header");
    info.height = reader.I32(at + 8, "the bitmap info header");
    info.bitsPerPixel = reader.U16(at + 14, "the bitmap info header");
    info.coloursUsed = reader.U32(at + 32, "the bitmap info header");
    // One test covers the five reads above, and it must come before any of their values is used.
    if (reader.failed()) return Error{reader.error()};
    if (info.headerSize < kInfoHeaderBytes) {
        return Error{"the bitmap info header is " + std::to_string(info.headerSize) +
                     " bytes, shorter than a BITMAPINFOHEADER"};
    }
    return info;
}

}  // namespace

Result<BitmapInfo> ReadBitmapResourceInfo(const std::vector<uint8_t>& resource) {
    ByteReader reader(resource);
    return ReadInfoHeader(reader, 0);
}

Result<BitmapInfo> ReadBmpFileInfo(const std::vector<uint8_t>& file) {
    ByteReader reader(file);
    if (reader.U16(0, "the bitmap file header") != kBmpMagic) {
        // A failed read is reported as such, rather than as a wrong signature.
        return Error{reader.failed() ? reader.error() : "no bitmap file header (\"BM\")"};
    }
    return ReadInfoHeader(reader, kFileHeaderBytes);
}

}  // namespace pecheck
