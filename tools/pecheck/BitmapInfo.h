// The BITMAPINFOHEADER of a bitmap: at the start of a bitmap resource, and
// after the 14-byte file header of a .bmp file.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Result.h"

namespace pecheck {

struct BitmapInfo {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // negative for a top-down bitmap
    uint16_t bitsPerPixel = 0;
    uint32_t coloursUsed = 0;  // 0: as many as the bits per pixel allow
};

Result<BitmapInfo> ReadBitmapResourceInfo(const std::vector<uint8_t>& resource);
Result<BitmapInfo> ReadBmpFileInfo(const std::vector<uint8_t>& file);

}  // namespace pecheck
