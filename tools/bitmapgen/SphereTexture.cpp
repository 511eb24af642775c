/*
 * Paints the sphere texture in layers, each over the one before: the two gradients, the horizon
 * line, the ladder with its labels, then the chevrons. The horizon is fixed at half the canvas
 * height, and everything else is placed from it by multiplying degrees by pixels per degree.
 * Because the sizes of rungs, labels and chevrons scale with the same factor, a texture of another
 * resolution keeps its proportions.
 */
#include "tools/bitmapgen/SphereTexture.h"

#include <cmath>
#include <string>

#include "tools/bitmapgen/Paint.h"

namespace bitmapgen {

using host::Rgb;

const SphereColours kBrightSphere = {
    {86, 160, 222}, {30, 92, 170}, {112, 76, 44}, {62, 40, 24}, {250, 250, 250}, {255, 214, 0},
};
const SphereColours kDimmedSphere = {
    {44, 84, 122}, {20, 50, 94}, {60, 42, 26}, {34, 24, 18}, {150, 150, 150}, {150, 126, 20},
};

namespace {

// Every 5 degrees a rung: long and labelled at each 10, short between.
constexpr int kRungStepDegrees = 5;
constexpr int kLabelledLimitDegrees = 30;
constexpr int kChevronDegrees[] = {45, 65};

void Gradient(cairo_t* cr, double top, double bottom, Rgb atTop, Rgb atBottom, double width) {
    cairo_rectangle(cr, 0, top, width, bottom - top);
    FillGradient(cr, cairo_pattern_create_linear(0, top, 0, bottom), {{0, atTop}, {1, atBottom}});
}

}  // namespace

void PaintSphereTexture(CairoCanvas& canvas, double pixelsPerDegree, const SphereColours& colours) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width(), height = canvas.height();
    const double cx = width / 2, horizon = height / 2;

    // The second gradient starts on the row where the first ends, so each colour pair is given
    // from top to bottom: zenith before horizon in the sky, horizon before nadir in the ground.
    Gradient(cr, 0, horizon, colours.skyAtZenith, colours.skyAtHorizon, width);
    Gradient(cr, horizon, height, colours.groundAtHorizon, colours.groundAtNadir, width);

    // The horizon: one bright line across the whole texture.
    cairo_rectangle(cr, 0, horizon - 1, width, 2);
    SetColour(cr, colours.lines);
    cairo_fill(cr);

    const double unit = pixelsPerDegree;  // texture pixels per degree
    // The floor of 7 keeps labels legible on small textures: at 2 pixels per degree the size is
    // 13, at 1 it would be 6.5 and becomes 7.
    const double labelSize = std::max(7.0, unit * 6.5);
    for (int degrees = kRungStepDegrees; degrees <= kLabelledLimitDegrees; degrees += kRungStepDegrees) {
        const bool labelled = degrees % 10 == 0;
        const double halfLength = labelled ? unit * 12 : unit * 5;
        for (int side : {-1, 1}) {
            // Cairo's y grows downwards, so side 1 lies in the sky and -1 in the ground. The half
            // pixel puts the one-pixel stroke in the middle of a row instead of blurring it over
            // two: with the horizon at 180 and 2 pixels per degree, the 10 degree sky rung is at
            // 160.5.
            const double y = std::round(horizon - side * degrees * unit) + 0.5;
            cairo_move_to(cr, cx - halfLength, y);
            cairo_line_to(cr, cx + halfLength, y);
            cairo_set_line_width(cr, 1.0);
            SetColour(cr, colours.lines);
            cairo_stroke(cr);
            if (!labelled) continue;
            const std::string text = std::to_string(degrees);
            const double gap = labelSize * 0.9;
            TextCentred(cr, Typeface::kSansBold, labelSize, text, cx - halfLength - gap, y);
            TextCentred(cr, Typeface::kSansBold, labelSize, text, cx + halfLength + gap, y);
        }
    }

    // Chevrons point back to the horizon: down in the sky, up in the ground.
    for (int degrees : kChevronDegrees) {
        for (int side : {-1, 1}) {
            // With the horizon at 180 and 2 pixels per degree, the 45 degree sky chevron has its
            // tip at 90 and its arms at 72, farther from the horizon; the ground one mirrors it at
            // 270 and 288.
            const double tipY = horizon - side * degrees * unit;
            const double armY = tipY - side * unit * 9;
            const double halfWidth = unit * 11;
            cairo_move_to(cr, cx - halfWidth, armY);
            cairo_line_to(cr, cx, tipY);
            cairo_line_to(cr, cx + halfWidth, armY);
            cairo_set_line_width(cr, std::max(2.0, unit * 2.2));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            SetColour(cr, colours.chevrons);
            cairo_stroke(cr);
        }
    }
}

}  // namespace bitmapgen
