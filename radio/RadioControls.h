#pragma once
// Everything the pilot can click on the radio stack: the mouse-area list
// with the tuning, transfer and push-button handlers behind it.
#include <array>
#include <cstddef>

#include "frame/MouseArea.h"

namespace radio {

// One outermost parent; 19 groups (six COMM and NAV knobs of 4 children, two
// ADF knobs of 6, four transfer switches, four transponder knobs, three push
// buttons), each a parent, its children and an end of parent; the outermost
// end of parent; the end of list.
constexpr size_t kRadioMouseAreaCount = 1 + 6 * (4 + 2) + 2 * (6 + 2) + (4 + 4 + 3) * 3 + 1 + 1;

extern std::array<frame::MouseArea, kRadioMouseAreaCount> radioMouseAreas;

}  // namespace radio
