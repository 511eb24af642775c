#pragma once
// Reducing a full-colour picture to its own 256-entry colour table: the
// colours themselves when there are few enough, else an adaptive table by
// median cut in CIE L*a*b*, each pixel taking its nearest entry there. No
// dither and nothing random, so the same picture always gives the same bytes.
#include <cstdint>
#include <vector>

#include "host/Bitmap.h"
#include "host/Result.h"

// A picture in full colour, top row first, before it gets its colour table.
struct TrueColourPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgb> pixels;

    Rgb& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

constexpr Rgb kKeyBlack{0, 0, 0};   // the transparent colour
constexpr Rgb kMaskOpen{1, 1, 1};   // where a mask lets its picture show

enum class ColourKey {
    // A background: pure black is a colour like any other.
    kNone,
    // A picture drawn with the transparent flag: pure black pixels are the
    // key and stay exactly pure black; every other pixel is drawn, and no
    // drawn pixel, however dark, is ever given pure black.
    kPureBlack,
};

Result<IndexedBitmap> Quantize(const TrueColourPicture& picture, ColourKey key);
