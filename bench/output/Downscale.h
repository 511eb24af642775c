#pragma once
// Smaller pictures of the panel for the preview and the contact sheet.
#include <cstdint>

#include "bench/render/Canvas.h"

namespace bench {

// The canvas made `factor` times smaller, each pixel the mean of its block
// (rounded down), opaque; right and bottom edges that fill no whole block
// are left out. A factor above the largest gives an empty canvas.
constexpr int32_t kMaxDownscaleFactor = 4096;
Canvas Downscale(const Canvas& source, int32_t factor);

}  // namespace bench
