/*
 * Draws the radio stack's pictures with cairo and pairs each with its bitmap in the manifest.
 * RadioBitmapPlans registers one background per skin and two states each of the lever and the
 * lamp, every one as a function that paints on a canvas handed to it later or at once.
 * PaintBackground builds the panel from the bottom up: the face, then each head's plate, lettering
 * and windows, then tracks, sockets and knobs. All positions come from the RadioLayout, so the
 * skins differ only in the colour of the face. Levers and lamps get just their track or socket
 * there, since their own pictures are separate bitmaps.
 */
#include "tools/bitmapgen/RadioArt.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frame/Elements.h"
#include "radio/RadioDisplay.h"
#include "tools/bitmapgen/ManifestPlans.h"

using namespace frame;

namespace bitmapgen {

using host::Rgb;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The colour of the panel face: the one thing the two skins change.
struct RadioSkin {
    const char* folder;
    Rgb face;       // the face's darkest tone
    Rgb mottleSpan; // how far the mottle lifts it
};
// The mottle adds between none and all of the span to the face, so tan's red runs from 148 to 156.
// Grey has a span of 0 and comes out flat. Face plus span must stay within 255, because PaintFace
// packs the sums without a clamp.
constexpr RadioSkin kRadioSkins[] = {
    {"tan", {148, 123, 90}, {8, 9, 9}},
    {"grey", {154, 154, 154}, {0, 0, 0}},
};

// Markings and openings, the same in both skins.
constexpr Rgb kLettering{34, 34, 32};
constexpr Rgb kWindowFill{14, 14, 14};
constexpr Rgb kSocketFill{22, 22, 22};
constexpr Rgb kTrackFill{26, 26, 26};
constexpr double kMottlePixels = 26;

// Writes the pixels directly instead of through cairo and overwrites whatever was there, so it has
// to come before all other drawing on the canvas.
void PaintFace(CairoCanvas& canvas, const RadioSkin& skin) {
    cairo_surface_t* surface = canvas.surface();
    // Cairo requires pending drawing to be finished before the memory is touched, and the matching
    // mark_dirty afterwards so that it does not go on using stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < canvas.height(); ++y) {
        // The stride is in bytes and may be larger than a row's pixels, so the row is found on the
        // byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < canvas.width(); ++x) {
            // Stretched so the patches reach both ends of the face's range.
            const double m = std::clamp((Mottle(x, y, kMottlePixels) - 0.5) * 2.2 + 0.5, 0.0, 1.0);
            auto channel = [m](uint8_t base, uint8_t span) { return static_cast<uint32_t>(std::lround(base + span * m)); };
            // One 32-bit word per pixel, with alpha on top, then red, green and blue. At full
            // alpha the premultiplied values cairo expects equal the plain ones.
            row[x] = 0xFF000000u | channel(skin.face.r, skin.mottleSpan.r) << 16 |
                     channel(skin.face.g, skin.mottleSpan.g) << 8 | channel(skin.face.b, skin.mottleSpan.b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// A head's plate: a groove around it and a bevel that catches the light.
void PaintHeadPlate(cairo_t* cr, const RadioHeadSite& head) {
    const Box plate = head.band.Grown(-4);
    // The line is 2 wide and runs 1 inside the band, so it covers the outermost 2 pixels and does
    // not spill into the neighbouring head.
    cairo_rectangle(cr, head.band.x + 1, head.band.y + 1, head.band.width - 2, head.band.height - 2);
    cairo_set_line_width(cr, 2);
    SetColour(cr, Rgb{0, 0, 0}, 0.45);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    // The left and top edges are light, the right and bottom ones below are dark, which puts the
    // light at the upper left.
    cairo_move_to(cr, plate.x, plate.bottom());
    cairo_line_to(cr, plate.x, plate.y);
    cairo_line_to(cr, plate.right(), plate.y);
    SetColour(cr, Rgb{255, 255, 255}, 0.45);
    cairo_stroke(cr);
    cairo_move_to(cr, plate.right(), plate.y);
    cairo_line_to(cr, plate.right(), plate.bottom());
    cairo_line_to(cr, plate.x, plate.bottom());
    SetColour(cr, Rgb{0, 0, 0}, 0.35);
    cairo_stroke(cr);
    const double inset = 13;
    // Fixed slot angles, taken in the order top left, top right, bottom left, bottom right, so the
    // screws look hand-turned yet repeat exactly.
    const double slots[] = {0.5, 2.1, 1.2, 2.7};
    int corner = 0;
    for (double y : {plate.y + inset, plate.bottom() - inset}) {
        for (double x : {plate.x + inset, plate.right() - inset}) Screw(cr, x, y, 5, slots[corner++]);
    }
}

void PaintHeadLettering(cairo_t* cr, const RadioHeadSite& head) {
    SetColour(cr, kLettering);
    // The title sits midway between the top of the band and the first window, 2 pixels lower. A
    // head without windows uses 48 instead, which puts its title at 24 + 2 = 26 below the band's
    // top.
    const double firstWindowTop = head.windows.empty() ? head.band.y + 48 : head.windows.front().y;
    TextCentred(cr, Typeface::kSansBold, 15, head.title, head.band.centreX(), (head.band.y + firstWindowTop) / 2 + 2);
    // The first window is taken as the left one, which relies on ReadRadioLayout having sorted the
    // windows by x.
    if (head.windows.size() == 2) {
        const char* sides[] = {"LEFT", "RIGHT"};
        for (size_t i = 0; i < 2; ++i) {
            const Box& window = head.windows[i];
            TextCentred(cr, Typeface::kSansBold, 11, sides[i], window.centreX(), window.bottom() + 12);
        }
    }
}

void PaintWindow(cairo_t* cr, const Box& window) {
    // The recess is cut 3 pixels larger than the text box, so its edge and the glass line below
    // stay clear of the text.
    Recess(cr, window.Grown(3), 3, kWindowFill);
    // A faint glass edge inside the opening.
    RoundedRectPath(cr, window.Grown(1.5), 2);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Rgb{70, 70, 70}, 0.6);
    cairo_stroke(cr);
}

void PaintLeverTrack(cairo_t* cr, const Box& lever) {
    // The corner radius is half the slot's height of 10, which makes the ends round.
    const Box slot{lever.x + 2, lever.centreY() - 5, lever.width - 4, 10};
    Recess(cr, slot, 5, kTrackFill);
}

// Two columns of children are the coarse and fine steps of one concentric
// knob; more columns are separate knobs side by side, one per column.
void PaintKnobs(cairo_t* cr, const KnobSite& site) {
    const double side = std::min(site.box.width, site.box.height);
    if (site.columns <= 2) {
        Knob(cr, site.box.centreX(), site.box.centreY(), side * 0.44, 0);
        // Drawn second so that it lies on top of the larger knob. Its index is turned by 30
        // degrees to keep the two white lines apart. In a 60 by 40 box the radii are 17.6 and 8.8.
        if (site.columns == 2) Knob(cr, site.box.centreX(), site.box.centreY(), side * 0.22, kPi / 6);
        return;
    }
    const double cell = site.box.width / site.columns;
    for (int i = 0; i < site.columns; ++i) {
        // Each knob is centred in its own cell: a box 120 wide with 4 columns has cells of 30 and
        // centres at 15, 45, 75 and 105. The factor 0.42 makes a knob at most 84% of its cell, so
        // neighbours do not touch.
        Knob(cr, site.box.x + cell * (i + 0.5), site.box.centreY(), std::min(cell, site.box.height) * 0.42, 0);
    }
}

void PaintBackground(CairoCanvas& canvas, const RadioLayout& layout, const RadioSkin& skin) {
    PaintFace(canvas, skin);
    cairo_t* cr = canvas.cr();
    for (const RadioHeadSite& head : layout.heads) {
        PaintHeadPlate(cr, head);
        PaintHeadLettering(cr, head);
        for (const Box& window : head.windows) PaintWindow(cr, window);
    }
    for (const Box& lever : layout.levers) PaintLeverTrack(cr, lever);
    for (const Box& lamp : layout.lamps) Recess(cr, lamp.Grown(2), 4, kSocketFill);
    for (const KnobSite& knob : layout.knobs) PaintKnobs(cr, knob);
}

// The transfer lever: a chromed bat from the pivot in the middle of the
// track out to the active side.
void PaintLever(CairoCanvas& canvas, int towards) {
    cairo_t* cr = canvas.cr();
    const double cy = canvas.height() / 2.0, pivotX = canvas.width() / 2.0;
    // Takes -1 for left or 1 for right. The tip stops 10 pixels from the edge, leaving room for
    // its ball of radius 8.5: on a canvas 60 wide the pivot is at 30 and the tip at 10 or 50.
    const double tipX = pivotX + towards * (pivotX - 10);
    cairo_move_to(cr, pivotX, cy - 3.5);
    cairo_line_to(cr, tipX, cy - 5);
    cairo_line_to(cr, tipX, cy + 5);
    cairo_line_to(cr, pivotX, cy + 3.5);
    cairo_close_path(cr);
    FillGradient(cr, cairo_pattern_create_linear(0, cy - 5, 0, cy + 5),
                 {{0, {242, 242, 242}}, {0.45, {179, 179, 184}}, {1, {77, 77, 82}}});
    // The balls come after the bar to cover its square ends.
    for (const auto& [x, radius] : {std::pair{tipX, 8.5}, std::pair{pivotX, 7.0}}) {
        CirclePath(cr, x, cy, radius);
        FillGradient(cr, RoundShading(x, cy, radius, 0.38), {{0, {255, 255, 255}}, {0.6, {168, 168, 173}}, {1, {71, 71, 77}}});
    }
}

// A push-button lamp: a lens with a fine chequer, lit or dark.
void PaintLamp(CairoCanvas& canvas, bool lit) {
    cairo_t* cr = canvas.cr();
    const Box face{0.5, 0.5, canvas.width() - 1.0, canvas.height() - 1.0};
    const Rgb light = lit ? Rgb{255, 244, 196} : Rgb{84, 84, 78};
    const Rgb shade = lit ? Rgb{232, 206, 120} : Rgb{62, 62, 58};
    RoundedRectPath(cr, face, 6);
    SetColour(cr, Rgb{46, 46, 44});
    cairo_fill(cr);
    const Box lens = face.Grown(-3);
    // The clip trims the chequer squares that overhang the lens and its rounded corners. It stays
    // in force until the restore at the end.
    cairo_save(cr);
    RoundedRectPath(cr, lens, 4);
    cairo_clip(cr);
    SetColour(cr, light);
    cairo_paint(cr);
    constexpr double kCell = 4;
    SetColour(cr, shade);
    for (int row = 0; row * kCell < lens.height; ++row) {
        // Odd rows start one cell further in, which gives the chequer. The squares are gathered
        // into one path and filled together after the loop.
        for (int column = row % 2; column * kCell < lens.width; column += 2) {
            cairo_rectangle(cr, lens.x + column * kCell, lens.y + row * kCell, kCell, kCell);
        }
    }
    cairo_fill(cr);
    // The light falls off towards the edges of the lens.
    RoundedRectPath(cr, lens, 4);
    FillGradient(cr, cairo_pattern_create_radial(lens.centreX(), lens.centreY(), 2, lens.centreX(), lens.centreY(), lens.width * 0.75),
                 {{0, {255, 255, 255}, lit ? 0.35 : 0.08}, {1, {0, 0, 0}, lit ? 0.12 : 0.3}});
    cairo_restore(cr);
}

}  // namespace

Result<std::vector<BitmapPlan>> RadioBitmapPlans(const RadioLayout& layout, const bitmaps::BitmapManifest& manifest) {
    std::vector<std::string> skinFolders;
    for (const RadioSkin& skin : kRadioSkins) skinFolders.push_back(skin.folder);
    ManifestPlans plans(manifest, skinFolders);
    for (const RadioSkin& skin : kRadioSkins) {
        // The painter holds the layout by reference, so the caller's layout must live for as long
        // as the plan may be painted. The skin refers to an entry of the constant table and lasts
        // anyway.
        plans.AddForSkin(skin.folder, layout.backgroundBitmap,
                         [&layout, &skin](CairoCanvas& canvas) { PaintBackground(canvas, layout, skin); });
    }
    // State 0 points left and state 1 right. For the lamp below, state 0 is the lit picture and
    // state 1 the dark one.
    plans.Add(IconStateBitmap(radio::kLeverBitmap, 0), [](CairoCanvas& canvas) { PaintLever(canvas, -1); });
    plans.Add(IconStateBitmap(radio::kLeverBitmap, 1), [](CairoCanvas& canvas) { PaintLever(canvas, 1); });
    plans.Add(IconStateBitmap(radio::kLampBitmap, 0), [](CairoCanvas& canvas) { PaintLamp(canvas, true); });
    plans.Add(IconStateBitmap(radio::kLampBitmap, 1), [](CairoCanvas& canvas) { PaintLamp(canvas, false); });
    return plans.Plans();
}

}  // namespace bitmapgen
