/*
 * Turns the raw bytes of a bitmap resource into an IndexedBitmap and spells bitmap ids for
 * messages. The decoder checks the header, the format, the size, the colour count and the byte
 * count before it allocates or copies anything. The palette and row loops at the end rely on those
 * checks and test nothing themselves.
 */
#include "host/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/LittleEndian.h"

namespace host {

namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr int32_t kLargestSide = 16384;  // far beyond any gauge; stops absurd allocations

}  // namespace

// A negative id takes the decimal branch as well, so the cast below sees only values from 0x100
// up: 255 gives "255", 256 gives "0x100".
std::string BitmapIdText(int32_t id) {
    if (id < 0x100) return std::to_string(id);
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(id));
    return text;
}

Result<IndexedBitmap> DecodeBitmapResource(const uint8_t* data, size_t bytes) {
    // This minimum also covers the fixed-offset reads below, the last of which ends at byte 36.
    if (data == nullptr || bytes < kInfoHeaderBytes) return Error{"bitmap shorter than its 40-byte header"};
    const uint32_t headerBytes = base::ReadU32(data);
    if (headerBytes < kInfoHeaderBytes || headerBytes > bytes) return Error{"bitmap header size " + std::to_string(headerBytes) + " is invalid"};
    const auto width = static_cast<int32_t>(base::ReadU32(data + 4));
    const auto storedHeight = static_cast<int32_t>(base::ReadU32(data + 8));
    const uint16_t planes = base::ReadU16(data + 12);
    const uint16_t bitsPerPixel = base::ReadU16(data + 14);
    const uint32_t compression = base::ReadU32(data + 16);
    const uint32_t coloursUsed = base::ReadU32(data + 32);
    if (planes != 1 || bitsPerPixel != 8) return Error{"bitmap is not 8 bits per pixel"};
    if (compression != 0) return Error{"bitmap is compressed"};
    // A height of zero counts as top-down here, stays zero through the negation and is refused
    // below.
    const bool bottomUp = storedHeight > 0;
    // A top-down height is negative; its size is taken in 64 bits so the
    // most negative value cannot overflow on the way.
    const int64_t heightRows = bottomUp ? int64_t{storedHeight} : -int64_t{storedHeight};
    // Anything over the limit becomes 16385 before the cast, so the narrowing cannot wrap:
    // -2147483648 gives 2147483648 rows, then 16385, which is refused.
    const int32_t height = heightRows > kLargestSide ? kLargestSide + 1 : static_cast<int32_t>(heightRows);
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return Error{"bitmap size " + std::to_string(width) + " x " + std::to_string(storedHeight) + " is invalid"};
    }
    // A stored count of zero stands for the full table of 256.
    const uint32_t entries = coloursUsed == 0 ? 256 : coloursUsed;
    if (entries > 256) return Error{"bitmap declares " + std::to_string(entries) + " colours"};
    const size_t paletteBytes = static_cast<size_t>(entries) * 4;
    // Stored rows are padded to a multiple of four bytes: width 5 gives 8 & ~3 = 8, width 8 gives
    // 11 & ~3 = 8.
    const size_t stride = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    const size_t pixelOffset = headerBytes + paletteBytes;
    // The first test keeps the subtraction from wrapping; dividing avoids the product of stride
    // and height.
    if (bytes < pixelOffset || (bytes - pixelOffset) / stride < static_cast<size_t>(height)) {
        return Error{"bitmap data ends before its last row"};
    }

    IndexedBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.paletteEntries = entries;
    // Entries past the declared count stay black, and the array holds 256, so a pixel index cannot
    // fall outside it.
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* entry = data + headerBytes + i * 4;  // blue, green, red, 0
        bitmap.palette[i] = Rgb{entry[2], entry[1], entry[0]};
    }
    bitmap.pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t row = 0; row < height; ++row) {
        // With three rows stored bottom-up, output row 0 comes from stored row 2. The padding is
        // left behind.
        const int32_t storedRow = bottomUp ? height - 1 - row : row;
        const uint8_t* source = data + pixelOffset + static_cast<size_t>(storedRow) * stride;
        std::copy(source, source + width, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width);
    }
    return bitmap;
}

}  // namespace host
