/*
 * Builds complete bitmap files in memory, then writes them in one go. Both encoders start with
 * Headers, which fixes the file size and the pixel offset in advance, so whatever they append
 * afterwards must come to exactly the bytes promised there. Encoding ends before a file is opened,
 * so a refused bitmap leaves an earlier file at its path untouched.
 */
#include "tools/bitmapgen/BmpFile.h"

#include <fstream>

#include "base/LittleEndian.h"

namespace bitmapgen {

using base::AppendU16;
using base::AppendU32;
using host::IndexedBitmap;
using host::Rgb;

namespace {

// The file header and the information header of a bitmap of bottom-up rows
// of `rowBytes`, its colour table of `paletteEntries` to follow; room
// reserved for the whole file.
std::vector<uint8_t> Headers(int32_t width, int32_t height, uint16_t bits, uint32_t paletteEntries, uint32_t rowBytes) {
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    // With 256 colours the pixels start at 14 + 40 + 256 * 4 = 1078; a 24-bit file passes no
    // entries and starts them at 54.
    const uint32_t pixelOffset = kBmpFileHeaderBytes + kBmpInfoHeaderBytes + paletteEntries * 4;
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageBytes);

    out.push_back('B');
    out.push_back('M');
    AppendU32(out, pixelOffset + imageBytes);  // file size
    AppendU32(out, 0);                         // two reserved words
    AppendU32(out, pixelOffset);

    AppendU32(out, kBmpInfoHeaderBytes);
    AppendU32(out, static_cast<uint32_t>(width));
    AppendU32(out, static_cast<uint32_t>(height));  // positive: bottom-up rows
    AppendU16(out, 1);                              // planes
    AppendU16(out, bits);
    AppendU32(out, 0);  // no compression
    AppendU32(out, imageBytes);
    AppendU32(out, 0);  // no resolution either way
    AppendU32(out, 0);
    AppendU32(out, paletteEntries);  // colours used
    AppendU32(out, paletteEntries);  // colours important
    return out;
}

}  // namespace

Result<std::vector<uint8_t>> EncodeBmpFile(const IndexedBitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return Error{"bitmap has no pixels"};
    // Both factors are widened first, so the product cannot overflow 32 bits.
    const size_t pixelCount = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    // The row loop below steps through the pixels by iterator with no check of its own; this test
    // keeps it inside the vector.
    if (bitmap.pixels.size() != pixelCount) {
        return Error{"bitmap holds " + std::to_string(bitmap.pixels.size()) + " pixels, its size needs " +
                     std::to_string(pixelCount)};
    }
    if (bitmap.paletteEntries != kBmpPaletteEntries) return Error{"bitmap does not declare all 256 colours"};

    const uint32_t rowBytes = BmpRowBytes(bitmap.width);
    std::vector<uint8_t> out = Headers(bitmap.width, bitmap.height, 8, kBmpPaletteEntries, rowBytes);
    // A table entry is four bytes, blue first, the last one reserved and zero.
    for (const Rgb& colour : bitmap.palette) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
    // The counter is signed so that the loop can end by passing below row 0.
    for (int32_t row = bitmap.height - 1; row >= 0; --row) {
        const auto first = bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
        out.insert(out.end(), first, first + bitmap.width);
        // Adds 0 to 3 zero bytes: a width of 245 needs rows of 248, so 3.
        out.resize(out.size() + (rowBytes - static_cast<uint32_t>(bitmap.width)), 0);
    }
    return out;
}

Status WriteBmpFile(const IndexedBitmap& bitmap, const std::string& path) {
    Result<std::vector<uint8_t>> bytes = EncodeBmpFile(bitmap);
    // The encoder knows no path, so it is put in front of its message here.
    if (!bytes) return Error{path + ": " + bytes.message()};
    return WriteFileBytes(*bytes, path);
}

std::vector<uint8_t> EncodeBmp24File(const TrueColourPicture& picture) {
    // Three bytes a pixel, rounded up to a multiple of 4: 245 pixels take 735 bytes in a row of
    // 736.
    const uint32_t rowBytes = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out = Headers(picture.width, picture.height, 24, 0, rowBytes);
    for (int32_t row = picture.height - 1; row >= 0; --row) {
        const size_t rowStart = out.size();
        for (int32_t x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.pixels[static_cast<size_t>(row) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        // Measured from the row's own start, because the 54 header bytes are not a multiple of 4.
        out.resize(rowStart + rowBytes, 0);
    }
    return out;
}

Status WriteFileBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail as well, so this one test also catches a path that cannot
    // be opened.
    if (!file) return Error{"cannot write " + path};
    return Ok();
}

}  // namespace bitmapgen
