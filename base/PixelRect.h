#pragma once
// A rectangle of whole pixels, as a panel places its gauges and windows and
// a picture is drawn: the drawing and the hit-testing of clicks share it.
#include <algorithm>
#include <cstdint>

struct PixelRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < right() && py < bottom(); }
};

// The part of `a` that lies inside `b`.
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int32_t left = std::max(a.x, b.x);
    const int32_t top = std::max(a.y, b.y);
    const int32_t right = std::min(a.right(), b.right());
    const int32_t bottom = std::min(a.bottom(), b.bottom());
    return PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
