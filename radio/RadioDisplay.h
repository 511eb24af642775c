#pragma once
// The radio stack's picture: one chain of seventeen elements from the
// background up (nine text windows, four transfer-switch levers, three
// push-button lamps), with their failure and selection lists. Other code
// (tests, the bitmap generator) walks the chain from radioElementList and
// draws the bitmaps these ids name. The gauge's name and size are published
// in frame/PublishedGauges.h.
#include <cstdint>

#include "frame/Elements.h"
#include "radio/RadioHeads.h"

namespace radio {

constexpr uint32_t kRadioElementCount = 17;

// Bitmap ids; an icon's second state lies at id + 3.
using frame::kBackgroundBitmap;
constexpr int32_t kLeverBitmap = 0x1000;  // the lever to the left; to the right at + 3
constexpr int32_t kLampBitmap = 0x1200;   // the lamp lit; dark at + 3

// The gauge's element list: the background element, then null.
extern frame::ElementNode* radioElementList[2];

// The windows the gauge code writes into.
frame::TextElement& FrequencyWindow(RadioHeadIndex head, Side side);
frame::TextElement& TransponderWindow();

}  // namespace radio
