/*
 * Draws filled rectangles, outlines and copies of other canvases straight into the pixel rows.
 * Fill and Paste clip to the canvas, Outline draws through Fill, and CopyArea leaves the bounds to
 * its caller.
 */
#include "bench/render/Canvas.h"

#include <algorithm>
#include <cstring>

namespace bench {

// Negative sizes become 0. pixels_ is declared after the two sizes, so it is made from their
// clamped values.
Canvas::Canvas(int32_t width, int32_t height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Canvas::Fill(const PixelRect& rect, Rgba colour) {
    const PixelRect area = Intersect(rect, bounds());
    // Without an area there may be no first row to point at.
    if (area.empty()) return;
    // The first row pixel by pixel, the others copied from it whole.
    Rgba* first = row(area.y) + area.x;
    std::fill_n(first, area.width, colour);
    for (int32_t y = area.y + 1; y < area.bottom(); ++y) {
        std::memcpy(row(y) + area.x, first, sizeof(Rgba) * static_cast<size_t>(area.width));
    }
}

void Canvas::Outline(const PixelRect& box, const PixelRect& clip, Rgba colour) {
    Fill(Intersect(PixelRect{box.x, box.y, box.width, 1}, clip), colour);
    Fill(Intersect(PixelRect{box.x, box.bottom() - 1, box.width, 1}, clip), colour);
    Fill(Intersect(PixelRect{box.x, box.y, 1, box.height}, clip), colour);
    Fill(Intersect(PixelRect{box.right() - 1, box.y, 1, box.height}, clip), colour);
}

void Canvas::Paste(const Canvas& source, int32_t x, int32_t y) {
    const PixelRect area = Intersect(PixelRect{x, y, source.width(), source.height()}, bounds());
    for (int32_t line = area.y; line < area.bottom(); ++line) {
        // At x = -3 the area starts at 0, so copying starts at source column 3.
        std::copy_n(source.row(line - y) + (area.x - x), area.width, row(line) + area.x);
    }
}

void Canvas::CopyArea(const Canvas& source, const PixelRect& area) {
    for (int32_t line = area.y; line < area.bottom(); ++line) {
        std::copy_n(source.row(line) + area.x, area.width, row(line) + area.x);
    }
}

}  // namespace bench
