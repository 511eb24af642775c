/*
 * Draws the parts that the pictures share, from plain paths up to knobs and screws. The path
 * helpers only lay a path on the context; a later fill or stroke uses it up, so each shape is a
 * path, then a colour or gradient, then the paint. Knob, Screw and Recess stack such shapes from
 * back to front, and their order is what hides the lower ones. The mottle is computed from the
 * coordinates alone, so the same picture comes out on every run.
 */
#include "tools/bitmapgen/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bitmapgen {

using host::Rgb;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Hashes a grid point to a fixed value from 0 to 1. The arithmetic is unsigned, so wrapping is
// well defined and negative coordinates work too.
double Lattice(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFu) / 65535.0;
}

// Flat at both ends, so neighbouring noise cells join without a crease: 0 stays 0, 0.25 becomes
// 0.15625, 1 stays 1.
double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y) {
    // Floor rather than a plain cast, which would round negative values towards zero: -0.25
    // belongs to cell -1 at fraction 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace

void SetColour(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
}

Rgb Mix(Rgb a, Rgb b, double towardsB) {
    auto channel = [towardsB](uint8_t from, uint8_t to) {
        // The difference is taken as int, so mixing towards a darker colour works as well. From 62
        // to 255 at 0.25 gives 62 + 193 * 0.25 = 110.25, stored as 110.
        return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(towardsB, 0.0, 1.0)));
    };
    return Rgb{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Takes over the pattern and releases it at the end, so callers can create it in the argument list
// and must not use it afterwards. The path has to be on the context already; kFillAndKeep leaves
// it there for a following stroke.
void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops, PathUse use) {
    for (const GradientStop& stop : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r / 255.0, stop.colour.g / 255.0,
                                          stop.colour.b / 255.0, stop.alpha);
    }
    cairo_set_source(cr, pattern);
    switch (use) {
        case PathUse::kFill: cairo_fill(cr); break;
        case PathUse::kFillAndKeep: cairo_fill_preserve(cr); break;
        case PathUse::kStroke: cairo_stroke(cr); break;
    }
    cairo_pattern_destroy(pattern);
}

// The light spot sits up and to the left by `highlight` radii on each axis. At 0.4 its centre is
// 0.57 radii out and its edge 0.67, inside the outer circle; a start circle reaching beyond it
// would leave parts of the disc unpainted. The caller owns the pattern until FillGradient takes
// it.
cairo_pattern_t* RoundShading(double cx, double cy, double radius, double highlight) {
    return cairo_pattern_create_radial(cx - radius * highlight, cy - radius * highlight, radius * 0.1, cx, cy, radius);
}

void RoundedRectPath(cairo_t* cr, const Box& box, double radius) {
    // Corners cannot exceed half the shorter side: a 100 by 60 box asked for 40 gets 30.
    const double r = std::min({radius, box.width / 2, box.height / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    // With y pointing down, growing angles run clockwise; cairo joins each arc to the next with
    // the straight side between them.
    cairo_arc(cr, box.right() - r, box.y + r, r, -kPi / 2, 0);
    cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, kPi / 2);
    cairo_arc(cr, box.x + r, box.bottom() - r, r, kPi / 2, kPi);
    cairo_arc(cr, box.x + r, box.y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void TextCentred(cairo_t* cr, Typeface face, double pixelSize, const std::string& text, double cx, double cy) {
    UseFont(cr, face, pixelSize);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    // Centres the visible ink, not the advance width or the baseline. With a bearing of 1 and a
    // width of 40, text centred on 100 starts at 79. Rounding puts the start on a whole pixel.
    cairo_move_to(cr, std::round(cx - (ink.x_bearing + ink.width / 2)), std::round(cy - (ink.y_bearing + ink.height / 2)));
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind it, which the next path could otherwise connect
    // to.
    cairo_new_path(cr);
}

void Recess(cairo_t* cr, const Box& box, double radius, Rgb fill) {
    // The lit lower-right lip, then the shadowed upper-left, then the opening.
    RoundedRectPath(cr, box.Grown(2), radius + 2);
    SetColour(cr, Rgb{255, 255, 255}, 0.35);
    cairo_fill(cr);
    // Ends exactly at the opening's right and bottom edges, so the light strip below and to the
    // right stays uncovered.
    RoundedRectPath(cr, {box.x - 2, box.y - 2, box.width + 2, box.height + 2}, radius + 1);
    SetColour(cr, Rgb{0, 0, 0}, 0.55);
    cairo_fill(cr);
    RoundedRectPath(cr, box, radius);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void Knob(cairo_t* cr, double cx, double cy, double radius, double indexAngle) {
    // Drop shadow on the panel below and to the right.
    CirclePath(cr, cx + radius * 0.06, cy + radius * 0.09, radius * 1.03);
    SetColour(cr, Rgb{0, 0, 0}, 0.45);
    cairo_fill(cr);

    // The fluted skirt: a dark disc whose rim carries the grip's ridges.
    const int ridges = std::max(16, static_cast<int>(std::lround(radius * 1.6)));
    cairo_new_path(cr);
    // Two points for each ridge, alternating between the full radius and 0.94 of it. A radius of
    // 40 gives 64 ridges, and index 128 comes back to the start at 2 pi.
    for (int i = 0; i <= 2 * ridges; ++i) {
        const double angle = kPi * i / ridges;
        const double r = i % 2 == 0 ? radius : radius * 0.94;
        cairo_line_to(cr, cx + r * std::sin(angle), cy - r * std::cos(angle));
    }
    cairo_close_path(cr);
    FillGradient(cr, cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius),
                 {{0, {92, 92, 94}}, {0.5, {33, 33, 36}}, {1, {18, 18, 20}}});

    // The cap: a slightly domed face inside the grip.
    const double cap = radius * 0.78;
    CirclePath(cr, cx, cy, cap);
    // The path is kept because the dark rim is stroked along the same circle.
    FillGradient(cr, RoundShading(cx, cy, cap, 0.38), {{0, {77, 77, 79}}, {1, {26, 26, 28}}}, PathUse::kFillAndKeep);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.04));
    SetColour(cr, Rgb{8, 8, 8}, 0.8);
    cairo_stroke(cr);

    // The index: a white line on the outer part of the cap, where it stays
    // visible even with a smaller knob mounted in front.
    const double dx = std::sin(indexAngle), dy = -std::cos(indexAngle);
    // Angle 0 points up and grows clockwise: pi / 2 gives (1, 0), to the right.
    cairo_move_to(cr, cx + dx * cap * 0.55, cy + dy * cap * 0.55);
    cairo_line_to(cr, cx + dx * cap * 0.9, cy + dy * cap * 0.9);
    cairo_set_line_width(cr, std::max(2.0, radius * 0.09));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb{236, 236, 228});
    cairo_stroke(cr);
}

void Screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle) {
    CirclePath(cr, cx + 0.6, cy + 0.8, radius);
    SetColour(cr, Rgb{0, 0, 0}, 0.4);
    cairo_fill(cr);
    CirclePath(cr, cx, cy, radius);
    FillGradient(cr, RoundShading(cx, cy, radius, 0.4), {{0, {217, 217, 209}}, {1, {107, 107, 102}}});
    const double dx = std::cos(slotAngle) * radius * 0.8, dy = std::sin(slotAngle) * radius * 0.8;
    cairo_move_to(cr, cx - dx, cy - dy);
    cairo_line_to(cr, cx + dx, cy + dy);
    cairo_set_line_width(cr, std::max(1.2, radius * 0.3));
    // Set explicitly because a context keeps the round caps Knob leaves behind, and those would
    // lengthen the slot.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColour(cr, Rgb{40, 40, 38});
    cairo_stroke(cr);
}

double Mottle(double x, double y, double featurePixels) {
    // Two octaves: broad patches with finer grain over them.
    const double broad = ValueNoise(x / featurePixels, y / featurePixels);
    // The grain has a third of the patch size. The offsets move it to other grid points; without
    // them both octaves would take the same value at the origin.
    const double fine = ValueNoise(x / (featurePixels / 3) + 57.0, y / (featurePixels / 3) + 91.0);
    // The weights add up to 1, so the sum keeps the noise's range of 0 to 1 and the clamp only
    // trims rounding.
    return std::clamp(0.7 * broad + 0.3 * fine, 0.0, 1.0);
}

}  // namespace bitmapgen
