/*
 * Turns an AdiLayout into the paint functions for the ADI's bitmaps and pairs them with the
 * manifest's ids in AdiBitmapPlans. Path helpers add outlines in gauge coordinates to the current
 * cairo path; paint functions then fill or stroke them. The background and the masks share these
 * helpers: symbol, scale marks and ball wires are painted on the face and cut as holes at the same
 * place in the masks, so they stay in front of the moving parts. Building the plans draws nothing.
 * The lambdas run later, and several refer to the layout, which must outlive the plans.
 */
#include "tools/bitmapgen/AdiArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "adi/AdiDisplay.h"
#include "tools/bitmapgen/ManifestPlans.h"
#include "tools/bitmapgen/SphereTexture.h"

using namespace frame;

namespace bitmapgen {

using host::Rgb;

namespace {

using namespace adi;

constexpr double kPi = 3.14159265358979323846;

// The face's colours: the one thing the two skins change.
struct AdiSkin {
    const char* folder;
    Rgb face;
    Rgb rim;  // the raised ring around the sphere window
};
constexpr AdiSkin kAdiSkins[] = {
    {"blue", {66, 82, 107}, {66, 90, 115}},
    {"grey", {156, 156, 156}, {148, 148, 148}},
};

// Markings, the same in both skins.
constexpr Rgb kMarking{244, 244, 240};
constexpr Rgb kWindowBlack{12, 12, 14};
constexpr Rgb kSymbolOrange{255, 138, 0};
constexpr Rgb kPointerYellow{255, 206, 0};
constexpr Rgb kFlagRed{214, 34, 30};
constexpr Rgb kLampYellow{255, 232, 60};
constexpr double kCornerPixels = 22;  // legs of the black corner triangles
// The symbol's dark outline, which stays in front of the sphere with it.
constexpr double kSymbolOutline = 1.2;

// Marks of a deviation scale, at fractions of its pointer's travel.
enum class MarkShape { kDot, kDash, kLine };
// The fraction is the one SlideStrip::At takes, so a mark lies where the middle of the pointer
// stands at that deviation, not at that share of the strip's length.
struct ScaleMark {
    double fraction;
    MarkShape shape;
};
// On a strip 120 long with a picture 20 long the travel is 100, so these marks lie 10, 35, 60, 85
// and 110 pixels from the strip's start, with the dash in the middle.
constexpr ScaleMark kTwoDotScale[] = {{0, MarkShape::kDot}, {0.25, MarkShape::kDot}, {0.5, MarkShape::kDash},
                                      {0.75, MarkShape::kDot}, {1, MarkShape::kDot}};
constexpr ScaleMark kSpeedScale[] = {{0.25, MarkShape::kDot}, {0.5, MarkShape::kDash}, {0.75, MarkShape::kDot}};
constexpr ScaleMark kRateOfTurnScale[] = {{0.25, MarkShape::kLine}, {0.5, MarkShape::kLine}, {0.75, MarkShape::kLine}};

// ---- geometry derived from the layout ----

double BankScaleRadius(const AdiLayout& layout) {
    // The scale points are whole pixels, so their distances from the pivot differ slightly and the
    // mean is taken. Points 100 across and 71 by 71 away give 100 and 100.4, so 100.2. The
    // division needs at least one mark, which ReadAdiLayout ensures by refusing an empty scale.
    double sum = 0;
    for (const BankMark& mark : layout.bankMarks) sum += std::hypot(mark.point.x - layout.bankPivot.x, mark.point.y - layout.bankPivot.y);
    return sum / static_cast<double>(layout.bankMarks.size());
}

// The sphere window: a circle inside the bank pointer's triangle, cut flat
// where the scales around it begin.
double WindowRadius(const AdiLayout& layout) { return BankScaleRadius(layout) - 12; }

Box WindowBounds(const AdiLayout& layout) {
    const double left = layout.speed.strip.right() + 3, right = layout.glideSlope.strip.x - 3;
    return Box{left, 0, right - left, layout.localizer.strip.y - 3};
}

void WindowPath(cairo_t* cr, const AdiLayout& layout) {
    const Box bounds = WindowBounds(layout);
    const double radius = WindowRadius(layout);
    // The flat edge lies 3 pixels above the localizer's strip, unless the circle ends before that.
    // In that case bottom is the circle's lowest point, half becomes 0 and the path is a full
    // circle.
    const double bottom = std::min(bounds.bottom(), layout.sphereCentre.y + radius);
    // The angle, measured from straight down, at which the circle meets the flat edge. With radius
    // 100 and the edge 80 below the centre it is acos(0.8), about 37 degrees. The clamp keeps the
    // ratio within the domain of acos, which would otherwise give NaN.
    const double half = std::acos(std::clamp((bottom - layout.sphereCentre.y) / radius, -1.0, 1.0));
    // From the bottom right, round over the top, to the bottom left, then flat.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so pi/2 is the bottom and -pi/2 the top, and falling angles run
    // from the bottom right over the top. Taking 2 pi off the end angle keeps it below the start;
    // closing the path then draws the flat edge.
    cairo_arc_negative(cr, layout.sphereCentre.x, layout.sphereCentre.y, radius, kPi / 2 - half, kPi / 2 + half - 2 * kPi);
    cairo_close_path(cr);
}

// The fixed aircraft symbol: two gull wings and the centre dot.
void SymbolPath(cairo_t* cr, const AdiLayout& layout, double grow) {
    const double r = WindowRadius(layout), cx = layout.sphereCentre.x, cy = layout.sphereCentre.y;
    // Sizes follow the window's radius: at 100 the wings run from 30 to 68 pixels either side of
    // the centre, and the foot at the inner end hangs 9 below the bar. The bar gains twice grow
    // because it widens on both sides, so each edge of the symbol moves out by grow, the foot's
    // included.
    const double inner = r * 0.30, outer = r * 0.68, bar = 4 + 2 * grow, drop = r * 0.09;
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + side * (outer + grow), cy - bar / 2);
        cairo_line_to(cr, cx + side * (inner - grow), cy - bar / 2);
        cairo_line_to(cr, cx + side * (inner - grow), cy + bar / 2 + drop);
        cairo_line_to(cr, cx + side * (inner - grow + bar), cy + bar / 2 + drop);
        cairo_line_to(cr, cx + side * (inner - grow + bar), cy + bar / 2);
        cairo_line_to(cr, cx + side * (outer + grow), cy + bar / 2);
        cairo_close_path(cr);
    }
    CirclePath(cr, cx, cy, 3 + grow);
}

// Adds the marks to the current path without painting, so the same shapes can be filled on the
// face and cut out of a mask. The coordinates are the gauge's; a caller drawing into a mask has to
// shift the origin first, as CutOut does.
void ScaleMarksPath(cairo_t* cr, const SlideStrip& strip, const ScaleMark* marks, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Spot at = strip.At(marks[i].fraction);
        const double across = strip.across();
        switch (marks[i].shape) {
            case MarkShape::kDot: CirclePath(cr, at.x, at.y, 2.6); break;
            case MarkShape::kDash:
            case MarkShape::kLine: {
                // Lines span the full width of the strip and dashes 70 percent of it, but dashes
                // are thicker. Both lie across the travel, so width and height swap with the
                // strip's direction below.
                const double length = marks[i].shape == MarkShape::kDash ? across * 0.7 : across;
                const double thick = marks[i].shape == MarkShape::kDash ? 2.4 : 1.6;
                if (strip.vertical) {
                    cairo_rectangle(cr, at.x - length / 2, at.y - thick / 2, length, thick);
                } else {
                    cairo_rectangle(cr, at.x - thick / 2, at.y - length / 2, thick, length);
                }
                break;
            }
        }
    }
}

// The inclinometer's two wires lie one pixel clear of the centred ball.
void BallMarksPath(cairo_t* cr, const SlideStrip& ball) {
    const double travel = (ball.vertical ? ball.strip.height - ball.picture.height : ball.strip.width - ball.picture.width);
    // Dividing by the travel turns pixels into the fraction At expects. For a ball 14 wide the
    // wire's middle is 7 + 1.8 = 8.8 pixels from the centre; a kLine mark is 1.6 thick, so its
    // inner edge is at 8.0, one pixel from the ball. The 1.8 must change if that thickness does.
    const double offset = (ball.picture.width / 2.0 + 1.8) / travel;
    const ScaleMark wires[] = {{0.5 - offset, MarkShape::kLine}, {0.5 + offset, MarkShape::kLine}};
    ScaleMarksPath(cr, ball, wires, std::size(wires));
}

// Refers to a strip inside the AdiLayout rather than owning one, so copying a StripMarks does not
// lengthen the life of the strip it names.
struct StripMarks {
    const SlideStrip& strip;
    const ScaleMark* marks;
    size_t count;
};

// AdiBitmapPlans pairs these entries with its list of pointer bitmaps by index, so the order here
// and there has to stay the same.
std::vector<StripMarks> DeviationScales(const AdiLayout& layout) {
    return {{layout.localizer, kTwoDotScale, std::size(kTwoDotScale)},
            {layout.glideSlope, kTwoDotScale, std::size(kTwoDotScale)},
            {layout.speed, kSpeedScale, std::size(kSpeedScale)},
            {layout.rateOfTurn, kRateOfTurnScale, std::size(kRateOfTurnScale)}};
}

// White markings with a soft dark shadow, so they read on either skin.
void FillMarking(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0.8, 0.8);
    SetColour(cr, Rgb{0, 0, 0}, 0.45);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    SetColour(cr, kMarking);
    // Unlike the fill before it, this one clears the path. PaintScales relies on that to paint the
    // bank scale first and the strips' marks second without painting the former twice.
    cairo_fill(cr);
}

void BankScalePath(cairo_t* cr, const AdiLayout& layout) {
    for (const BankMark& mark : layout.bankMarks) {
        // Each mark is placed on the ray from the pivot through its own scale point: (ux, uy)
        // points outward along it and (-uy, ux) across it. Marks start 2 pixels beyond the point
        // and grow outward, clear of the ring, which ends at the mean radius.
        const double dx = mark.point.x - layout.bankPivot.x, dy = mark.point.y - layout.bankPivot.y;
        const double radius = std::hypot(dx, dy), ux = dx / radius, uy = dy / radius;
        const double start = radius + 2;
        if (mark.degrees == 0) {
            // The zero index: a triangle pointing in at the pointer.
            const double px = -uy, py = ux;
            cairo_move_to(cr, layout.bankPivot.x + ux * start, layout.bankPivot.y + uy * start);
            cairo_line_to(cr, layout.bankPivot.x + ux * (start + 9) + px * 6, layout.bankPivot.y + uy * (start + 9) + py * 6);
            cairo_line_to(cr, layout.bankPivot.x + ux * (start + 9) - px * 6, layout.bankPivot.y + uy * (start + 9) - py * 6);
            cairo_close_path(cr);
            continue;
        }
        // Multiples of 30 degrees get the long mark: 60 or -60 is 11 pixels long and 2.8 wide, 10
        // or 20 is 6 long and 2.2 wide. Zero would pass this test too, but it has been drawn as
        // the index above.
        const bool major = std::fmod(std::fabs(mark.degrees), 30.0) == 0;
        const double length = major ? 11 : 6, half = major ? 1.4 : 1.1;
        const double px = -uy * half, py = ux * half;
        const double x0 = layout.bankPivot.x + ux * start, y0 = layout.bankPivot.y + uy * start;
        const double x1 = layout.bankPivot.x + ux * (start + length), y1 = layout.bankPivot.y + uy * (start + length);
        cairo_move_to(cr, x0 + px, y0 + py);
        cairo_line_to(cr, x1 + px, y1 + py);
        cairo_line_to(cr, x1 - px, y1 - py);
        cairo_line_to(cr, x0 - px, y0 - py);
        cairo_close_path(cr);
    }
}

void CaseOutlinePath(cairo_t* cr, const AdiLayout& layout, double inset) {
    // The 0.4, close to the square root of 2 less 1, moves the diagonal corners inward by about as
    // much as the straight edges. With an inset of 1.5, c is 22.6, and the diagonal shifts by 2.1
    // / 1.414, about 1.5 pixels.
    const double w = layout.size.width, h = layout.size.height, c = kCornerPixels + inset * 0.4;
    cairo_move_to(cr, c, inset);
    cairo_line_to(cr, w - c, inset);
    cairo_line_to(cr, w - inset, c);
    cairo_line_to(cr, w - inset, h - c);
    cairo_line_to(cr, w - c, h - inset);
    cairo_line_to(cr, c, h - inset);
    cairo_line_to(cr, inset, h - c);
    cairo_line_to(cr, inset, c);
    cairo_close_path(cr);
}

// ---- the background ----

void PaintCase(cairo_t* cr, const AdiLayout& layout, const AdiSkin& skin) {
    // The whole bitmap is filled with the key black first, because the octagon painted next leaves
    // the four corner triangles uncovered and they are to stay black.
    cairo_rectangle(cr, 0, 0, layout.size.width, layout.size.height);
    SetColour(cr, kKeyBlack);
    cairo_fill(cr);
    CaseOutlinePath(cr, layout, 0);
    SetColour(cr, skin.face);
    cairo_fill(cr);
    // A bevel along the case edge: lit from the upper left.
    cairo_set_line_width(cr, 2);
    CaseOutlinePath(cr, layout, 1.5);
    FillGradient(cr, cairo_pattern_create_linear(0, 0, layout.size.width, layout.size.height),
                 {{0, {255, 255, 255}, 0.35}, {0.5, {255, 255, 255}, 0.0}, {1, {0, 0, 0}, 0.45}}, PathUse::kStroke);
}

void PaintWindow(cairo_t* cr, const AdiLayout& layout, const AdiSkin& skin) {
    // The bezel ring the bank pointer sweeps, inside the bank scale.
    CirclePath(cr, layout.sphereCentre.x, layout.sphereCentre.y, BankScaleRadius(layout));
    SetColour(cr, skin.rim);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColour(cr, Rgb{0, 0, 0}, 0.3);
    cairo_stroke(cr);
    // The raised rim, then the opening with a shadow along its upper edge.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    WindowPath(cr, layout);
    // A stroke lies half on each side of its path, and the black fill at the end covers the inner
    // half. What remains is 6 pixels of rim outside the opening, the innermost 2 of them darkened
    // by the second stroke. Filling before stroking would let the rim intrude on the opening.
    cairo_set_line_width(cr, 12);
    SetColour(cr, skin.rim);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColour(cr, Rgb{0, 0, 0}, 0.35);
    cairo_stroke_preserve(cr);
    SetColour(cr, kWindowBlack);
    cairo_fill(cr);
    cairo_restore(cr);

    // The grown symbol goes first and the true one on top, leaving a dark edge 1.2 pixels wide.
    // PaintSphereMask cuts the grown shape, so this edge is kept in front of the sphere as well.
    SymbolPath(cr, layout, kSymbolOutline);
    SetColour(cr, Rgb{20, 14, 6});
    cairo_fill(cr);
    SymbolPath(cr, layout, 0);
    SetColour(cr, kSymbolOrange);
    cairo_fill(cr);
}

void PaintScales(cairo_t* cr, const AdiLayout& layout) {
    BankScalePath(cr, layout);
    FillMarking(cr);
    for (const StripMarks& scale : DeviationScales(layout)) ScaleMarksPath(cr, scale.strip, scale.marks, scale.count);
    FillMarking(cr);

    const Box& speed = layout.speed.strip;
    SetColour(cr, kMarking);
    TextCentred(cr, Typeface::kSansBold, 11, "F", speed.centreX(), speed.y - 7);
    TextCentred(cr, Typeface::kSansBold, 11, "S", speed.centreX(), speed.bottom() + 7);
    const Box& glide = layout.glideSlope.strip;
    TextCentred(cr, Typeface::kSansBold, 11, "GS", glide.centreX(), glide.bottom() + 7);
}

void PaintInclinometer(cairo_t* cr, const AdiLayout& layout) {
    const Box tube = layout.ball.strip.Grown(2);
    Recess(cr, tube, tube.height / 2, Rgb{22, 26, 30});
    // Glass: a faint highlight along the top of the tube.
    RoundedRectPath(cr, {tube.x + 3, tube.y + 1.5, tube.width - 6, 2.5}, 1.2);
    SetColour(cr, Rgb{255, 255, 255}, 0.18);
    cairo_fill(cr);
    // PaintBallMask cuts these same wires out of the ball's mask, so they show in front of the
    // ball as it passes.
    BallMarksPath(cr, layout.ball);
    SetColour(cr, kMarking);
    cairo_fill(cr);
}

void PaintTestKnob(cairo_t* cr, const AdiLayout& layout) {
    const Box& area = layout.testKnob;
    // The knob sits 5 pixels below the middle to leave room for the word. In an area 40 by 40 the
    // radius is 12, so the knob spans 13 to 37 from the top while TEST is centred at 7.
    const double radius = std::min(area.width, area.height) * 0.3;
    SetColour(cr, kMarking);
    TextCentred(cr, Typeface::kSansBold, 10, "TEST", area.centreX(), area.y + 7);
    Knob(cr, area.centreX(), area.centreY() + 5, radius, 0);
}

// The DH light's socket: a dark amber lens in a ring, lettered DH.
void PaintDhLens(cairo_t* cr, const Box& lens, Rgb glass, Rgb lettering, double glow) {
    const double cx = lens.centreX(), cy = lens.centreY(), radius = lens.width / 2 - 0.5;
    CirclePath(cr, cx, cy, radius);
    SetColour(cr, Rgb{40, 40, 40});
    cairo_fill(cr);
    CirclePath(cr, cx, cy, radius - 2);
    FillGradient(cr, RoundShading(cx, cy, radius - 2, 0.2), {{0, Mix(glass, Rgb{255, 255, 255}, glow)}, {1, glass}});
    SetColour(cr, lettering);
    TextCentred(cr, Typeface::kSansBold, 9, "DH", cx, cy);
}

void PaintDhSocket(cairo_t* cr, const AdiLayout& layout) {
    const Box& lamp = layout.dhLight;
    CirclePath(cr, lamp.centreX(), lamp.centreY(), lamp.width / 2 + 3);
    SetColour(cr, Rgb{30, 30, 30});
    cairo_fill(cr);
    PaintDhLens(cr, lamp, Rgb{74, 58, 22}, Rgb{40, 30, 10}, 0.12);
}

void PaintBackground(CairoCanvas& canvas, const AdiLayout& layout, const AdiSkin& skin) {
    cairo_t* cr = canvas.cr();
    // The case has to come first, since it fills the whole canvas. The scales follow the window so
    // that the ring and rim cannot cover them.
    PaintCase(cr, layout, skin);
    PaintWindow(cr, layout, skin);
    PaintScales(cr, layout);
    PaintInclinometer(cr, layout);
    PaintTestKnob(cr, layout);
    PaintDhSocket(cr, layout);
}

// ---- the masks ----

void OpenAll(cairo_t* cr) {
    SetColour(cr, kMaskOpen);
    cairo_paint(cr);
}

// Cuts `path` out of an open mask placed at `origin` on the gauge.
template <typename Path>
void CutOut(cairo_t* cr, Spot origin, Path path) {
    cairo_save(cr);
    // The shift has to precede path(), because cairo fixes a path's position as it is built. With
    // the strip at (100, 200), a mark at (110, 205) on the gauge is cut at (10, 5) in the mask.
    cairo_translate(cr, -origin.x, -origin.y);
    path();
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, 1.0);
    // The fill clears the shape and the one-pixel stroke clears half a pixel more around it, so
    // the moving picture does not touch the marking's soft edge. The restore afterwards brings
    // back the normal operator.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintSphereMask(CairoCanvas& canvas, const AdiLayout& layout) {
    cairo_t* cr = canvas.cr();
    WindowPath(cr, layout);
    SetColour(cr, kMaskOpen);
    cairo_fill(cr);
    // The origin is zero because this mask shares the gauge's coordinates, unlike the strip masks,
    // which begin at their slide's position.
    CutOut(cr, {0, 0}, [&] { SymbolPath(cr, layout, kSymbolOutline); });
}

// The band along the top of the window, under the bank scale.
void PaintBandMask(CairoCanvas& canvas, const AdiLayout& layout) {
    cairo_t* cr = canvas.cr();
    const double radius = WindowRadius(layout), spread = 70 * kPi / 180;
    cairo_save(cr);
    WindowPath(cr, layout);
    // Clipping to the window trims the extra outer pixel of the band, so its upper edge is exactly
    // the window's. The clip also uses up the path, leaving it empty for the band.
    cairo_clip(cr);
    cairo_new_sub_path(cr);
    // The outer arc runs clockwise from 70 degrees left of the top to 70 degrees right, and the
    // inner one returns, enclosing a band 9 pixels deep inside the window. No hole for the symbol
    // is needed: at radius 100 it reaches about 69 from the centre, and the band starts at 91.
    cairo_arc(cr, layout.sphereCentre.x, layout.sphereCentre.y, radius + 1, -kPi / 2 - spread, -kPi / 2 + spread);
    cairo_arc_negative(cr, layout.sphereCentre.x, layout.sphereCentre.y, radius - 9, -kPi / 2 + spread, -kPi / 2 - spread);
    cairo_close_path(cr);
    SetColour(cr, kMaskOpen);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintStripMask(CairoCanvas& canvas, const StripMarks& scale) {
    OpenAll(canvas.cr());
    CutOut(canvas.cr(), {scale.strip.strip.x, scale.strip.strip.y},
           [&] { ScaleMarksPath(canvas.cr(), scale.strip, scale.marks, scale.count); });
}

void PaintBallMask(CairoCanvas& canvas, const AdiLayout& layout) {
    OpenAll(canvas.cr());
    CutOut(canvas.cr(), {layout.ball.strip.x, layout.ball.strip.y}, [&] { BallMarksPath(canvas.cr(), layout.ball); });
}

// ---- pointers, flags, lamp ----

void FillOutlined(cairo_t* cr, Rgb fill) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Mix(fill, Rgb{0, 0, 0}, 0.55));
    cairo_stroke(cr);
}

// An arrow across the bitmap: its head at the left end (pointing -1) or the
// right end (+1), its shaft across the rest.
void PaintArrow(CairoCanvas& canvas, int pointing) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height(), cy = h / 2, head = w * 0.55;
    // For a bitmap 20 wide the head is 11 long. Pointing -1 gives tip 0.5, base 11.5 and tail
    // 19.5; pointing +1 gives 19.5, 8.5 and 0.5. The half-pixel margins leave room for the outer
    // 0.4 of the outline.
    const double tip = pointing < 0 ? 0.5 : w - 0.5, base = tip - pointing * head, tail = pointing < 0 ? w - 0.5 : 0.5;
    cairo_move_to(cr, tip, cy);
    cairo_line_to(cr, base, 0.5);
    cairo_line_to(cr, base, cy - 1.5);
    cairo_line_to(cr, tail, cy - 1.5);
    cairo_line_to(cr, tail, cy + 1.5);
    cairo_line_to(cr, base, cy + 1.5);
    cairo_line_to(cr, base, h - 0.5);
    cairo_close_path(cr);
    FillOutlined(cr, kPointerYellow);
}

void PaintUpTriangle(CairoCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    cairo_move_to(cr, w / 2, 0.5);
    cairo_line_to(cr, w - 0.5, h - 0.5);
    cairo_line_to(cr, 0.5, h - 0.5);
    cairo_close_path(cr);
    FillOutlined(cr, kPointerYellow);
}

void PaintBall(CairoCanvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double r = canvas.width() / 2.0;
    CirclePath(cr, r, r, r - 0.3);
    FillGradient(cr, RoundShading(r, r, r, 0.35), {{0, {255, 255, 255}}, {1, {158, 158, 163}}});
}

void PaintBar(CairoCanvas& canvas) {
    SetColour(canvas.cr(), kMarking);
    cairo_paint(canvas.cr());
}

// The bank pointer: a white arrowhead whose tip lies at the far end of the
// bitmap, on the line through the pivot.
void PaintBankPointer(CairoCanvas& canvas, Point pivot) {
    cairo_t* cr = canvas.cr();
    // Half a pixel is added to put the axis through the middle of the pivot's pixel row. The head
    // is as wide as the nearer edge allows, so it stays symmetrical when the pivot is off centre:
    // with height 21 and pivot row 6, cy is 6.5 and half is 6. The rest of the needle stays empty.
    const double tip = canvas.width(), cy = pivot.y + 0.5, half = std::min(cy, canvas.height() - cy) - 0.5;
    cairo_move_to(cr, tip, cy);
    cairo_line_to(cr, tip - 15, cy - half);
    cairo_line_to(cr, tip - 15, cy + half);
    cairo_close_path(cr);
    FillOutlined(cr, kMarking);
}

// A red flag with its word, across or (upright) one letter under the other.
void PaintFlag(CairoCanvas& canvas, const std::string& word, bool upright) {
    cairo_t* cr = canvas.cr();
    const Box flag{0.5, 0.5, canvas.width() - 1.0, canvas.height() - 1.0};
    RoundedRectPath(cr, flag, 2);
    SetColour(cr, kFlagRed);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Mix(kFlagRed, Rgb{0, 0, 0}, 0.5));
    cairo_stroke(cr);
    SetColour(cr, Rgb{255, 255, 255});
    if (!upright) {
        TextCentred(cr, Typeface::kSansBold, std::min(flag.height * 0.8, 15.0), word, flag.centreX(), flag.centreY());
        return;
    }
    // Each character gets an equal share of the height, and a space keeps its share as a gap. SPD
    // DEV on a flag 70 high has steps of 10, with the fourth left blank. The width also limits the
    // letter size, so narrow flags keep their letters inside.
    const double step = flag.height / static_cast<double>(word.size());
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == ' ') continue;
        TextCentred(cr, Typeface::kSansBold, std::min(step * 0.95, flag.width * 0.6), std::string(1, word[i]),
                    flag.centreX(), flag.y + step * (static_cast<double>(i) + 0.5));
    }
}

void PaintDhLamp(CairoCanvas& canvas) {
    PaintDhLens(canvas.cr(), {0, 0, static_cast<double>(canvas.width()), static_cast<double>(canvas.height())},
                kLampYellow, Rgb{120, 80, 0}, 0.7);
}

}  // namespace

Result<std::vector<BitmapPlan>> AdiBitmapPlans(const AdiLayout& layout, const bitmaps::BitmapManifest& manifest) {
    std::vector<std::string> skinFolders;
    for (const AdiSkin& skin : kAdiSkins) skinFolders.push_back(skin.folder);
    ManifestPlans plans(manifest, skinFolders);
    for (const AdiSkin& skin : kAdiSkins) {
        plans.AddForSkin(skin.folder, kBackgroundBitmap,
                         [&layout, &skin](CairoCanvas& canvas) { PaintBackground(canvas, layout, skin); });
    }
    // Both sphere textures are painted with the same pitch scale, so the dimmed band continues the
    // bright sphere without a step.
    const double pitch = layout.pitchPixelsPerDegree;
    plans.Add(kSphereBitmap, [pitch](CairoCanvas& c) { PaintSphereTexture(c, pitch, kBrightSphere); });
    plans.Add(MaskBitmap(kSphereBitmap), [&layout](CairoCanvas& c) { PaintSphereMask(c, layout); });
    plans.Add(kSphereBandBitmap, [pitch](CairoCanvas& c) { PaintSphereTexture(c, pitch, kDimmedSphere); });
    plans.Add(MaskBitmap(kSphereBandBitmap), [&layout](CairoCanvas& c) { PaintBandMask(c, layout); });

    const std::vector<StripMarks> scales = DeviationScales(layout);
    const int32_t scaleBitmaps[] = {kLocalizerPointerBitmap, kGlideSlopePointerBitmap, kSpeedPointerBitmap,
                                    kRateOfTurnPointerBitmap};
    for (size_t i = 0; i < scales.size(); ++i) {
        // The entry is copied into the lambda because the local vector is gone by the time the
        // plan is painted. Its strip still refers to the caller's layout.
        plans.Add(MaskBitmap(scaleBitmaps[i]), [scale = scales[i]](CairoCanvas& c) { PaintStripMask(c, scale); });
    }
    plans.Add(kLocalizerPointerBitmap, PaintUpTriangle);
    plans.Add(kGlideSlopePointerBitmap, [](CairoCanvas& c) { PaintArrow(c, -1); });
    plans.Add(kSpeedPointerBitmap, [](CairoCanvas& c) { PaintArrow(c, 1); });
    plans.Add(kRateOfTurnPointerBitmap, PaintBar);
    plans.Add(kBallBitmap, PaintBall);
    plans.Add(MaskBitmap(kBallBitmap), [&layout](CairoCanvas& c) { PaintBallMask(c, layout); });
    // The off state is deliberately empty: the unlit lens is already part of the background, and
    // the lamp is drawn only for state 1.
    plans.Add(IconStateBitmap(kDhLightBitmap, 0), [](CairoCanvas&) {});
    plans.Add(IconStateBitmap(kDhLightBitmap, 1), PaintDhLamp);
    plans.Add(kBankPointerBitmap, [pivot = layout.needlePivot](CairoCanvas& c) { PaintBankPointer(c, pivot); });
    plans.Add(kNavFlagBitmap, [](CairoCanvas& c) { PaintFlag(c, "NAV", false); });
    plans.Add(kGlideSlopeFlagBitmap, [](CairoCanvas& c) { PaintFlag(c, "GLDSLP", true); });
    plans.Add(kRateOfTurnFlagBitmap, [](CairoCanvas& c) { PaintFlag(c, "R/T", false); });
    plans.Add(kSpeedDeviationFlagBitmap, [](CairoCanvas& c) { PaintFlag(c, "SPD DEV", true); });
    return plans.Plans();
}

}  // namespace bitmapgen
