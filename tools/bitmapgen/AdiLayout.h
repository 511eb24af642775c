#pragma once
// Where the ADI's pictures go, read from the gauge's own records: the sphere
// window about the sprites' turning point, the bank scale at the needle's
// scale points, each deviation scale along its slide's strip, the DH light
// socket under its icon and the TEST knob under its mouse area.
#include <cstdint>
#include <vector>

#include "base/Result.h"
#include "bitmaps/BitmapManifest.h"
#include "frame/Elements.h"
#include "frame/MouseArea.h"
#include "tools/bitmapgen/Paint.h"

namespace bitmapgen {

struct Spot {
    double x, y;
};

// The strip a slide's picture moves in (its mask, at the slide's position).
struct SlideStrip {
    Box strip;
    frame::Size picture;
    bool vertical;  // travels along y

    // Where the middle of the picture lies at `fraction` of its travel, 0 at
    // the left or top end and 1 at the right or bottom end.
    Spot At(double fraction) const;
    // The strip's length across its travel.
    double across() const { return vertical ? strip.width : strip.height; }
};

struct BankMark {
    Spot point;     // where the needle points for the value
    double degrees;
};

struct AdiLayout {
    frame::Size size{};
    Spot sphereCentre{};            // the sprites' turning point
    double pitchPixelsPerDegree = 0;  // of the sphere texture
    Spot bankPivot{};                      // the needle's pivot on the gauge
    frame::Point needlePivot{};            // the pivot inside the needle's bitmap
    std::vector<BankMark> bankMarks;  // the marked values, closing points left out
    SlideStrip localizer{}, glideSlope{}, speed{}, rateOfTurn{}, ball{};
    Box dhLight{};                  // the icon's picture
    Box testKnob{};                 // the mouse area of the other control
};

// The sizes of the bitmaps the records name, which the records do not
// carry, are the manifest's.
Result<AdiLayout> ReadAdiLayout(frame::ElementNode* const* elements, const frame::MouseArea* mouseAreas,
                                const bitmaps::BitmapManifest& bitmaps);

}  // namespace bitmapgen
