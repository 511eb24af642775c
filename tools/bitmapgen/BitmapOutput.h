#pragma once
// The end of every generator run: each picture reduced to its colour table,
// checked against its colour-key rule and written where the gauge's build
// takes it from, with an optional PNG of the result to look at.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bitmaps/BitmapManifest.h"
#include "tools/bitmapgen/CairoCanvas.h"

namespace bitmapgen {

// A sprite texture's floor: no pixel of it is darker.
constexpr uint8_t kTextureFloor = 16;

struct BitmapPlan {
    int32_t id;
    std::string file;  // relative to the gauge's folder
    frame::Size size;
    bitmaps::BitmapRole role;  // how its pixels are finished and what its colours must obey
    std::function<void(CairoCanvas&)> paint;
};

// Draws, finishes, quantizes and writes every planned bitmap into
// `gaugeFolder`; with a non-empty `previewFolder` also writes each result as
// a PNG there. Stops at the first bitmap that breaks its rule.
Status WriteBitmaps(const std::vector<BitmapPlan>& plans, const std::string& gaugeFolder, const std::string& previewFolder);

}  // namespace bitmapgen
