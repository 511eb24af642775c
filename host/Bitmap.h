#pragma once
// A gauge bitmap as the host holds it once loaded: 8-bit indices into the
// bitmap's own colour table, rows stored top-down.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "host/DynamicLibrary.h"

namespace host {

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};

struct IndexedBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::array<Rgb, 256> palette{};
    uint32_t paletteEntries = 0;  // colours the bitmap declares
    std::vector<uint8_t> pixels;  // width * height, top row first

    uint8_t IndexAt(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    Rgb ColourAt(int32_t x, int32_t y) const { return palette[IndexAt(x, y)]; }
};

// Decodes the bytes of a bitmap resource: a 40-byte (or larger) information
// header, the colour table and uncompressed 8-bit rows.
Result<IndexedBitmap> DecodeBitmapResource(const uint8_t* data, size_t bytes);

// A bitmap id as people write them: 255, 0x1403.
std::string BitmapIdText(int32_t id);

// The bytes of bitmap resource `id` of a loaded module.
Result<std::vector<uint8_t>> LoadBitmapResource(const DynamicLibrary& module, int32_t id);

}  // namespace host
