#pragma once
// Windows BMP files as panel designers save their windows' backgrounds, read
// into an RGBA canvas, top row first.
//
// Read: the 14-byte file header, then a 12-byte core header or a 40-byte (or
// larger: 52, 56, 108, 124) information header; 1, 4 and 8 bits per pixel
// through the colour table, uncompressed or, for 8 bits, run-length encoded;
// 16 bits (5-5-5, or the masks the file gives), 24 bits and 32 bits (the
// fourth byte unused, or the masks the file gives, alpha among them);
// rows bottom-up or top-down, each padded to four bytes.
//
// Every pixel is opaque unless the file gives an alpha mask, except the
// pixels a run-length encoded file skips with its delta and end-of-line
// codes, which are transparent: the system draws nothing there.
//
// Pixel indices past the colour table come out black. Everything else a
// file gets wrong is an error naming the fault: nothing is read outside
// the bytes given, and no image larger than kLargestBmpPixels is made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/render/Canvas.h"
#include "base/Result.h"

namespace bench {

constexpr int32_t kLargestBmpSide = 16384;
constexpr int64_t kLargestBmpPixels = int64_t{4096} * 4096;

Result<Canvas> DecodeBmp(const uint8_t* data, size_t bytes);

// The file read whole and decoded; an error starts with the path. Files
// larger than any picture the decoder takes are refused before reading.
Result<Canvas> ReadBmpFile(const std::string& path);

}  // namespace bench
