#pragma once
// Every picture of the ADI: the instrument face in each skin, drawn from the
// layout the gauge's records give, the sphere textures and their masks, the
// pointers and their masks, the flags, the DH light and the bank pointer.
#include <vector>

#include "tools/bitmapgen/AdiLayout.h"
#include "tools/bitmapgen/BitmapOutput.h"

constexpr const char* kAdiFolder = "Vrex_ADI";

// The size of each of the ADI's bitmaps; {0, 0} for an id it does not have.
Size AdiBitmapSize(int32_t bitmapId);

Result<std::vector<BitmapPlan>> AdiBitmapPlans(const AdiLayout& layout);
