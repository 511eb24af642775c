#pragma once
// A cairo drawing surface of one bitmap's size, and the ways its pixels
// become a picture for the quantizer.
#include <cairo.h>

#include <cstdint>

#include "tools/bitmapgen/Quantizer.h"

namespace bitmapgen {

class CairoCanvas {
public:
    // Fully transparent to begin with.
    CairoCanvas(int32_t width, int32_t height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // A background: every pixel as drawn, transparency ignored.
    TrueColourPicture Opaque() const;
    // A picture drawn with the transparent flag. Pixels drawn at less than
    // kKeyCoverage become pure black, the key; the rest are drawn, their
    // anti-aliased edges blended towards kEdgeMatte, and never pure black.
    TrueColourPicture Keyed() const;
    // A mask: exactly (1, 1, 1) where at least half covered, else pure black.
    TrueColourPicture Mask() const;

    static constexpr double kKeyCoverage = 0.3;
    static constexpr host::Rgb kEdgeMatte{18, 18, 18};

private:
    template <typename PixelRule>
    TrueColourPicture Convert(PixelRule rule) const;

    int32_t width_;
    int32_t height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace bitmapgen
