#pragma once
// Writing bitmaps: gauge bitmaps in the one format every module carries (a
// 14-byte file header, the 40-byte information header, a full 256-entry
// colour table and uncompressed 8-bit rows, bottom-up, each padded to 4
// bytes), and 24-bit pictures as paint programs save them (the same headers,
// no colour table, rows of blue, green, red).
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "host/Bitmap.h"
#include "tools/bitmapgen/Quantizer.h"

namespace bitmapgen {

constexpr uint32_t kBmpFileHeaderBytes = 14;
constexpr uint32_t kBmpInfoHeaderBytes = 40;
constexpr uint32_t kBmpPaletteEntries = 256;

// Bytes of the row of a `width`-pixel 8-bit bitmap, padded to 4.
constexpr uint32_t BmpRowBytes(int32_t width) { return (static_cast<uint32_t>(width) + 3u) & ~3u; }

// The whole file. Refuses a bitmap that is empty, whose pixel count does not
// match its size or that does not declare all 256 colours.
Result<std::vector<uint8_t>> EncodeBmpFile(const host::IndexedBitmap& bitmap);

// Writes the file, creating nothing but the file itself.
Status WriteBmpFile(const host::IndexedBitmap& bitmap, const std::string& path);

// The whole 24-bit file of a picture, whose size and pixels the caller keeps
// in step.
std::vector<uint8_t> EncodeBmp24File(const TrueColourPicture& picture);

// Writes bytes as the whole file at `path`.
Status WriteFileBytes(const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace bitmapgen
