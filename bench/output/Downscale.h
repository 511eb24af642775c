#pragma once
// Smaller pictures of the panel for the preview and the contact sheet.
#include <cstdint>

#include "bench/render/Canvas.h"

namespace bench {

// The canvas made `factor` times smaller by the resampler (Resample.h), which
// gives each pixel the mean of its block; right and bottom edges that fill
// no whole block are left out.
Canvas Downscale(const Canvas& source, int32_t factor);

}  // namespace bench
