// BMP files fed as bytes: the decoder makes a picture within its limits or
// refuses the file with a message; it never reads past the bytes given
// (AddressSanitizer watches) nor makes an image larger than it allows.
#include <cstddef>
#include <cstdint>

#include "bench/render/BmpImage.h"

using namespace bench;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Result<Canvas> image = DecodeBmp(data, size);
    if (!image.ok()) {
        if (image.message().empty()) __builtin_trap();
        return 0;
    }
    const int64_t width = image->width();
    const int64_t height = image->height();
    if (width < 1 || height < 1 || width > kLargestBmpSide || height > kLargestBmpSide ||
        width * height > kLargestBmpPixels) {
        __builtin_trap();
    }
    if (image->pixels().size() != static_cast<size_t>(width * height)) __builtin_trap();
    return 0;
}
