#include "tests/bench/BmpFixture.h"

#include <fstream>
#include <vector>

#include "base/LittleEndian.h"

using namespace bench;

void WriteBmp24(const std::filesystem::path& path, const Canvas& picture) {
    constexpr uint32_t kHeaderBytes = 14 + 40;
    const uint32_t width = static_cast<uint32_t>(picture.width());
    const uint32_t height = static_cast<uint32_t>(picture.height());
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * height;
    std::vector<uint8_t> file(kHeaderBytes + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    base::WriteU32(file.data() + 2, kHeaderBytes + pixelBytes);
    base::WriteU32(file.data() + 10, kHeaderBytes);
    base::WriteU32(file.data() + 14, 40);
    base::WriteU32(file.data() + 18, width);
    base::WriteU32(file.data() + 22, height);
    base::WriteU16(file.data() + 26, 1);   // planes
    base::WriteU16(file.data() + 28, 24);  // bits per pixel
    base::WriteU32(file.data() + 34, pixelBytes);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = file.data() + kHeaderBytes + (height - 1 - y) * rowBytes;
        for (uint32_t x = 0; x < width; ++x) {
            const Rgba pixel = picture.at(static_cast<int32_t>(x), static_cast<int32_t>(y));
            row[3 * x] = pixel.b;
            row[3 * x + 1] = pixel.g;
            row[3 * x + 2] = pixel.r;
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}
