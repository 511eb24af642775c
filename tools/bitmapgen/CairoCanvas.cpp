/*
 * Turns what was painted on a cairo surface into plain colours. Convert walks the surface, Unpack
 * undoes cairo's premultiplication, and a rule decides each pixel's final colour; Opaque, Keyed
 * and Mask differ only in the rule they pass.
 */
#include "tools/bitmapgen/CairoCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace bitmapgen {

using host::Rgb;

namespace {

// Cairo keeps ARGB32 premultiplied in native-endian words.
struct Argb {
    double alpha;  // 0 to 1
    double r, g, b;  // unpremultiplied, 0 to 255
};

Argb Unpack(uint32_t word) {
    const double alpha = (word >> 24) / 255.0;
    // An uncovered pixel has no colour to recover, and dividing by its alpha would be a division
    // by zero.
    if (alpha == 0) return {0, 0, 0, 0};
    // For 0x80404040 alpha is 128 / 255, about 0.502, and each channel 64 / 0.502 = 127.5.
    return {alpha, ((word >> 16) & 0xFF) / alpha, ((word >> 8) & 0xFF) / alpha, (word & 0xFF) / alpha};
}

uint8_t Channel(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

}  // namespace

CairoCanvas::CairoCanvas(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

template <typename PixelRule>
TrueColourPicture CairoCanvas::Convert(PixelRule rule) const {
    // Drawing still pending in cairo must reach the memory before it is read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    TrueColourPicture picture;
    picture.width = width_;
    picture.height = height_;
    picture.pixels.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y) {
        // The stride counts bytes, so it is applied before the cast to words.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < width_; ++x) picture.pixels.push_back(rule(Unpack(row[x])));
    }
    return picture;
}

TrueColourPicture CairoCanvas::Opaque() const {
    return Convert([](const Argb& p) { return Rgb{Channel(p.r), Channel(p.g), Channel(p.b)}; });
}

TrueColourPicture CairoCanvas::Keyed() const {
    return Convert([](const Argb& p) {
        if (p.alpha < kKeyCoverage) return kKeyBlack;
        // White at alpha 0.6 gives 255 * 0.6 + 18 * 0.4 = 160.2, stored as 160.
        auto blend = [&p](double colour, uint8_t matte) { return Channel(colour * p.alpha + matte * (1.0 - p.alpha)); };
        const Rgb drawn{blend(p.r, kEdgeMatte.r), blend(p.g, kEdgeMatte.g), blend(p.b, kEdgeMatte.b)};
        // Solid black artwork would otherwise equal the key and turn into a hole.
        return drawn == kKeyBlack ? kMaskOpen : drawn;
    });
}

TrueColourPicture CairoCanvas::Mask() const {
    return Convert([](const Argb& p) { return p.alpha >= 0.5 ? kMaskOpen : kKeyBlack; });
}

}  // namespace bitmapgen
