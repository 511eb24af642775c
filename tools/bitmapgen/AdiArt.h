#pragma once
// Every picture of the ADI: the instrument face in each skin, drawn from the
// layout the gauge's records give, the sphere textures and their masks, the
// pointers and their masks, the flags, the DH light and the bank pointer.
#include <vector>

#include "bitmaps/BitmapManifest.h"
#include "tools/bitmapgen/AdiLayout.h"
#include "tools/bitmapgen/BitmapOutput.h"

namespace bitmapgen {

// A plan for every row of the ADI's manifest.
Result<std::vector<BitmapPlan>> AdiBitmapPlans(const AdiLayout& layout, const bitmaps::BitmapManifest& manifest);

}  // namespace bitmapgen
