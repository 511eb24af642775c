/*
 * Shrinks a canvas by a whole factor, handing the averaging to the resampler.
 */
#include "bench/output/Downscale.h"

#include "bench/render/Resample.h"

namespace bench {

Canvas Downscale(const Canvas& source, int32_t factor) {
    if (factor <= 1) return source;
    Canvas small(source.width() / factor, source.height() / factor);
    if (small.bounds().empty()) return small;
    // A source 10 wide at factor 4 gives 2 pixels, read from the first 8 columns.
    const PixelRect wholeBlocks{0, 0, small.width() * factor, small.height() * factor};
    Resampler().Scale(source, wholeBlocks, small.width(), small.height(), small);
    return small;
}

}  // namespace bench
