#pragma once
// Every picture of the radio stack: the background in each skin, drawn from
// the layout the gauge's records give, and the levers and lamps.
#include <vector>

#include "bitmaps/BitmapManifest.h"
#include "tools/bitmapgen/BitmapOutput.h"
#include "tools/bitmapgen/RadioLayout.h"

namespace bitmapgen {

// A plan for every row of the radio stack's manifest.
Result<std::vector<BitmapPlan>> RadioBitmapPlans(const RadioLayout& layout, const bitmaps::BitmapManifest& manifest);

}  // namespace bitmapgen
