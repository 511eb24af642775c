/*
 * Encodes a canvas as a 24-bit BMP file and writes it to the path, dropping each pixel's alpha on
 * the way.
 */
#include "tests/bench/BmpFixture.h"

#include "tools/bitmapgen/BmpFile.h"

Status WriteBmp24(const std::filesystem::path& path, const bench::Canvas& picture) {
    bitmapgen::TrueColourPicture file{picture.width(), picture.height(), {}};
    for (const bench::Rgba& pixel : picture.pixels()) file.pixels.push_back(host::Rgb{pixel.r, pixel.g, pixel.b});
    return bitmapgen::WriteFileBytes(bitmapgen::EncodeBmp24File(file), path.string());
}
