#pragma once
// What the live window makes of the mouse area under the pointer: the cursor
// shape its code asks for, the help text of its control, and the repeats a
// held button sends to areas that take them.
#include <cstdint>
#include <string>

#include "host/MouseTree.h"

namespace bench {

enum class CursorShape : uint8_t { Arrow, Up, Down, Hand };

// The shape for a child area's cursor code (1 up, 2 down, 5 hand); the plain
// arrow off the areas and for codes the host does not know.
CursorShape CursorFor(const host::MouseNode* area);

// The help id of the control an area belongs to: the nearest one set on the
// area or its parents, 0 when none is.
uint32_t HelpIdOf(const host::MouseTree& tree, const host::MouseNode* area);

// The host's text for a help id, or "" for an id it has no text for.
std::string HelpText(uint32_t helpId);

// A held mouse button: after a pause, the host sends the area under the
// pointer a repeat action at a steady rate until the button is let go.
constexpr double kRepeatDelaySeconds = 0.5;
constexpr double kRepeatIntervalSeconds = 0.1;

class MouseRepeat {
public:
    void Press(double nowSeconds);
    void Release() { held_ = false; }
    // Whether a repeat falls due by `nowSeconds`. One at most per call: a
    // host that fell behind sends no burst of repeats to catch up.
    bool Due(double nowSeconds);

private:
    bool held_ = false;
    double nextSeconds_ = 0;
};

}  // namespace bench
