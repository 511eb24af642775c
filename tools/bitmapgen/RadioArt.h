#pragma once
// Every picture of the radio stack: the background in each skin, drawn from
// the layout the gauge's records give, and the levers and lamps.
#include <vector>

#include "tools/bitmapgen/BitmapOutput.h"
#include "tools/bitmapgen/RadioLayout.h"

constexpr const char* kRadioFolder = "qv737_Radio";
constexpr Size kRadioBackgroundSize = {458, 1225};
constexpr RadioIconSizes kRadioIcons = {0x1000, {100, 21}, 0x1200, {44, 45}};

std::vector<BitmapPlan> RadioBitmapPlans(const RadioLayout& layout);
