#pragma once
// The attitude sphere's texture: sky above, ground below, the horizon across
// the middle row, the pitch ladder labelled 10, 20 and 30 each way and yellow
// chevrons beyond 30 that point back to the horizon.
#include "host/Bitmap.h"
#include "tools/bitmapgen/CairoCanvas.h"

namespace bitmapgen {

struct SphereColours {
    host::Rgb skyAtHorizon;
    host::Rgb skyAtZenith;
    host::Rgb groundAtHorizon;
    host::Rgb groundAtNadir;
    host::Rgb lines;
    host::Rgb chevrons;
};

// The lit sphere, and its twin for the band under the bank scale.
extern const SphereColours kBrightSphere;
extern const SphereColours kDimmedSphere;

// `pixelsPerDegree` is how far the texture moves for one degree of pitch:
// the sprite's y scale times its y factor, so a pitch of 10 brings the
// ladder's 10 line to the centre of the window.
void PaintSphereTexture(CairoCanvas& canvas, double pixelsPerDegree, const SphereColours& colours);

}  // namespace bitmapgen
