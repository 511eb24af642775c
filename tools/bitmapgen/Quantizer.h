#pragma once
// Reducing a full-colour picture to its own 256-entry colour table: the
// colours themselves when there are few enough, else an adaptive table cut
// from the picture's colours in CIE L*a*b* (median cut, each box cut where
// it leaves the least spread) and refined by a few rounds of moving each
// entry to the mean of its colours; each pixel then takes its nearest entry
// in L*a*b*. No dither and nothing random, so the same picture always gives
// the same bytes.
#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "host/Bitmap.h"

namespace bitmapgen {

// A picture in full colour, top row first, before it gets its colour table.
struct TrueColourPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<host::Rgb> pixels;

    host::Rgb& at(int32_t x, int32_t y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

constexpr host::Rgb kKeyBlack{0, 0, 0};   // the transparent colour
constexpr host::Rgb kMaskOpen{1, 1, 1};   // where a mask lets its picture show

// Pure black is the transparent key of every picture drawn with the
// transparent flag, and where a background holds it, it is meant: so pure
// black pixels keep exactly pure black (table entry 0), and no other pixel,
// however dark, is ever given pure black.
Result<host::IndexedBitmap> Quantize(const TrueColourPicture& picture);

}  // namespace bitmapgen
