#pragma once
// A picture scaled to another size, each axis on its own: an area average
// where the axis shrinks (every source pixel counts by how much of it the
// target pixel covers), bilinear where it grows (pixel centres matched, the
// edge pixels held), and a plain copy where it keeps its size.
//
// Colours are filtered premultiplied by their alpha, so a transparent
// pixel's colour does not bleed into its neighbours; an opaque picture stays
// opaque. Weights are whole 1/128ths, those of each target pixel summing to
// one exactly (a flat picture stays flat); results come within half a level
// of the exact filter, and halving averages each 2 x 2 block exactly, to the
// nearest level. Shrinking by more than 128 times averages coarsely.
#include <cstdint>
#include <vector>

#include "bench/render/Canvas.h"

namespace bench {

class Resampler {
public:
    // `target` becomes `source` scaled to width x height (empty when either is
    // 0 or less). The weights and the scratch row are kept for the next call
    // with the same sizes, as a gauge drawn scaled every frame makes it.
    // The caller keeps sizes within what memory holds.
    void Scale(const Canvas& source, int32_t width, int32_t height, Canvas& target);
    // The same for the part of `source` within `area`, which lies inside it.
    void Scale(const Canvas& source, const PixelRect& area, int32_t width, int32_t height, Canvas& target);

    // The taps of one axis: for each target pixel, the first source pixel and
    // the weights of it and the taps - 1 after it, in 1/kOne. Every target
    // pixel has as many taps as the one that needs most; the rest weigh 0.
    struct Axis {
        int32_t sourceSize = -1;
        int32_t targetSize = -1;
        int32_t taps = 0;
        std::vector<int32_t> first;     // per target pixel
        std::vector<uint16_t> weights;  // taps per target pixel, which sum to kOne exactly
    };
    static constexpr uint16_t kOne = 128;
    static Axis Taps(int32_t sourceSize, int32_t targetSize);

private:
    void Halve(const Canvas& source, const PixelRect& area, Canvas& target);

    Axis columns_;
    Axis rows_;
    std::vector<uint16_t> sums_;  // one target row, each column's channels summed down its taps
    std::vector<uint16_t> columnLaneWeights_;  // per column tap, each target pixel's weight for each channel
    std::vector<uint16_t> gathered_;           // one tap's source column of each target pixel, its channels' sums
    std::vector<uint16_t> across_;             // each target pixel's channels, summed across the taps so far
    std::vector<Rgba> premultiplied_;
};

// One call of a Resampler of its own.
Canvas Resample(const Canvas& source, int32_t width, int32_t height);

}  // namespace bench
