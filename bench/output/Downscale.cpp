#include "bench/output/Downscale.h"

#include <algorithm>
#include <vector>

namespace bench {

namespace {

// Whole-number division of a block's sum by its pixel count as one
// multiplication: with a 56-bit reciprocal rounded up, the quotient is exact
// for every sum of up to 2^24 pixels of 255 (a block of 4096 x 4096), and the
// product stays within 64 bits.
class Divider {
public:
    explicit Divider(uint32_t divisor) : reciprocal_(((uint64_t{1} << 56) + divisor - 1) / divisor) {}
    uint32_t operator()(uint32_t dividend) const { return static_cast<uint32_t>((dividend * reciprocal_) >> 56); }

private:
    uint64_t reciprocal_;
};

// Half size, the preview's: each channel the sum of its four bytes shifted
// down, a straight loop with no buffer that the compiler vectorises.
void Halve(const Canvas& source, Canvas& small) {
    for (int32_t y = 0; y < small.height(); ++y) {
        const uint8_t* top = reinterpret_cast<const uint8_t*>(source.row(2 * y));
        const uint8_t* bottom = reinterpret_cast<const uint8_t*>(source.row(2 * y + 1));
        Rgba* out = small.row(y);
        for (int32_t x = 0; x < small.width(); ++x, top += 2 * sizeof(Rgba), bottom += 2 * sizeof(Rgba)) {
            const auto mean = [&](int channel) {
                return static_cast<uint8_t>((top[channel] + top[channel + 4] + bottom[channel] + bottom[channel + 4]) >> 2);
            };
            out[x] = Rgba{mean(0), mean(1), mean(2), 255};
        }
    }
}

}  // namespace

Canvas Downscale(const Canvas& source, int32_t factor) {
    if (factor <= 1) return source;
    if (factor > kMaxDownscaleFactor) return Canvas();
    Canvas small(source.width() / factor, source.height() / factor);
    if (small.bounds().empty()) return small;
    if (factor == 2) {
        Halve(source, small);
        return small;
    }
    const Divider mean(static_cast<uint32_t>(factor) * static_cast<uint32_t>(factor));
    // One row of blocks at a time: first the block rows' bytes are summed
    // down the columns (a plain loop the compiler vectorises), then each
    // block's columns across.
    const size_t rowBytes = static_cast<size_t>(small.width()) * factor * sizeof(Rgba);
    std::vector<uint32_t> columns(rowBytes);
    for (int32_t y = 0; y < small.height(); ++y) {
        std::fill(columns.begin(), columns.end(), 0u);
        for (int32_t line = 0; line < factor; ++line) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source.row(y * factor + line));
            for (size_t i = 0; i < rowBytes; ++i) columns[i] += bytes[i];
        }
        Rgba* out = small.row(y);
        const uint32_t* block = columns.data();
        for (int32_t x = 0; x < small.width(); ++x) {
            uint32_t r = 0, g = 0, b = 0;
            for (int32_t i = 0; i < factor; ++i, block += sizeof(Rgba)) r += block[0], g += block[1], b += block[2];
            out[x] = Rgba{static_cast<uint8_t>(mean(r)), static_cast<uint8_t>(mean(g)), static_cast<uint8_t>(mean(b)), 255};
        }
    }
    return small;
}

}  // namespace bench
