#pragma once
// An RGBA picture in memory, top row first, that the renderer draws into and
// the writers read from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/PixelRect.h"

namespace bench {

struct Rgba {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
    bool operator==(const Rgba& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};
static_assert(sizeof(Rgba) == 4, "one pixel is four bytes, r g b a");

// A Windows colour value, 0x00BBGGRR, as an opaque pixel.
constexpr Rgba FromColorRef(uint32_t colorRef) {
    return Rgba{static_cast<uint8_t>(colorRef), static_cast<uint8_t>(colorRef >> 8),
                static_cast<uint8_t>(colorRef >> 16), 255};
}

class Canvas {
public:
    Canvas() = default;
    Canvas(int32_t width, int32_t height, Rgba fill = Rgba{0, 0, 0, 255});

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    PixelRect bounds() const { return PixelRect{0, 0, width_, height_}; }

    Rgba& at(int32_t x, int32_t y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& at(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba* row(int32_t y) { return &pixels_[static_cast<size_t>(y) * width_]; }
    const Rgba* row(int32_t y) const { return &pixels_[static_cast<size_t>(y) * width_]; }
    const std::vector<Rgba>& pixels() const { return pixels_; }

    void Fill(const PixelRect& rect, Rgba colour);
    // The one-pixel border just inside `box`, where it lies within `clip`.
    void Outline(const PixelRect& box, const PixelRect& clip, Rgba colour);
    // Copies `source` with its top-left corner at (x, y), clipped to this canvas.
    void Paste(const Canvas& source, int32_t x, int32_t y);
    // Copies `source`'s pixels within `area` to the same place here; both
    // canvases hold the area.
    void CopyArea(const Canvas& source, const PixelRect& area);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Rgba> pixels_;
};

// `cover` (0 to 255) of `over` laid onto `under`.
inline Rgba Blend(Rgba under, Rgba over, uint32_t cover) {
    const uint32_t keep = 255 - cover;
    return Rgba{static_cast<uint8_t>((over.r * cover + under.r * keep + 127) / 255),
                static_cast<uint8_t>((over.g * cover + under.g * keep + 127) / 255),
                static_cast<uint8_t>((over.b * cover + under.b * keep + 127) / 255), 255};
}

}  // namespace bench
