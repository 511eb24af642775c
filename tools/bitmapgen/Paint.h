#pragma once
// Drawing helpers shared by the pictures of both gauges: colours, paths,
// lettering, knobs and screws, and the deterministic mottle of a cast panel.
#include <cairo.h>

#include <initializer_list>
#include <string>

#include "host/Bitmap.h"
#include "tools/bitmapgen/Fonts.h"

namespace bitmapgen {

struct Box {
    double x, y, width, height;
    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Box Grown(double margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
};

void SetColour(cairo_t* cr, host::Rgb colour, double alpha = 1.0);
host::Rgb Mix(host::Rgb a, host::Rgb b, double towardsB);

struct GradientStop {
    double offset;
    host::Rgb colour;
    double alpha = 1.0;
};
enum class PathUse { kFill, kFillAndKeep, kStroke };
// Fills or strokes the current path with `pattern` through these stops and
// frees the pattern.
void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops,
                  PathUse use = PathUse::kFill);
// The shading of a round, lit body: a radial gradient about (cx, cy) whose
// brightest point lies up and to the left by `highlight` of the radius.
cairo_pattern_t* RoundShading(double cx, double cy, double radius, double highlight);

void RoundedRectPath(cairo_t* cr, const Box& box, double radius);
void CirclePath(cairo_t* cr, double cx, double cy, double radius);

// One line of text whose ink is centred on (cx, cy).
void TextCentred(cairo_t* cr, Typeface face, double pixelSize, const std::string& text, double cx, double cy);

// A recessed opening: a dark fill with a shadowed upper-left and a lit
// lower-right edge, as a window or socket cut into a lit panel.
void Recess(cairo_t* cr, const Box& box, double radius, host::Rgb fill);

// A black plastic knob seen from the front: a fluted skirt with its grip,
// a domed cap and a white index line pointing at `indexAngle` (radians,
// 0 = up, clockwise).
void Knob(cairo_t* cr, double cx, double cy, double radius, double indexAngle);

// A slotted panel screw.
void Screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle);

// Smooth value noise in [0, 1] from the pixel position alone, so the mottle of
// a panel is the same on every run.
double Mottle(double x, double y, double featurePixels);

}  // namespace bitmapgen
